/*
 * Finds the *.script files under the given PATHs, keeps one shard of them, and runs each in a
 * forked child, at most `jobs` at once, with the child's standard output and standard error sent
 * to files in that run's own folder. RunSuite prepares the JUnit file, the working folder, the TAP
 * plan and the stop-signal handlers, then Suite::Run starts children through Start and reaps them
 * with waitpid. Each reaped status goes to Finish, which reads the run's files into a
 * ScriptOutcome, keeps a failed run's transcript and account, and calls Told to print the script's
 * line. The stop signal's global is shared by the handler, Run and Finish: once it is set, no new
 * run starts and runs that the signal killed count as not run. Afterwards RunSuite writes the
 * JUnit report from the finished outcomes, prints the summary and picks the exit status.
 */
#include "sim/test_suite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <optional>
#include <set>

#include "sim/suite_reports.h"
#include "temp_folder.h"
#include "text/excerpt.h"

namespace terminal {

namespace {

using ce::text::Excerpt;
using Clock = std::chrono::steady_clock;

// Reads errno as the call just made left it, so it must come before anything else can change
// errno; the path is shortened by Excerpt.
std::string Because(const std::string& what, const std::string& path) {
    return what + " " + Excerpt(path) + ": " + std::strerror(errno);
}

// The scripts under `folder` (its path under the PATH being `under`), into `found`.
std::optional<std::string> Walk(const std::string& folder, const std::string& under, std::vector<std::string>& found) {
    // Reads every entry and closes the folder before recursing, so only one directory handle is
    // open at a time however deep the tree goes. Entries keep readdir's order, which FindScripts
    // sorts later. The first folder that cannot be opened ends the whole walk with its reason.
    DIR* d = opendir(folder.c_str());
    if (!d) return Because("cannot read the folder", folder);
    std::vector<std::pair<std::string, bool>> entries;
    errno = 0;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        std::string path = folder + "/" + name;
        // A link to a folder is not followed (no loops); a link to a script is a script.
        if (lstat(path.c_str(), &st) != 0) continue;
        // lstat reports a symlink as a link and never as a folder, so only real folders are
        // descended into. The script test then uses stat, so a link to a regular file counts. The
        // name must be longer than ".script" (7 characters), so a file named just ".script" is
        // skipped.
        if (S_ISDIR(st.st_mode)) entries.emplace_back(name, true);
        else if (name.size() > 7 && name.ends_with(".script") && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            entries.emplace_back(name, false);
    }
    closedir(d);
    for (const auto& [name, isFolder] : entries) {
        // At the top level `under` is empty, so the name stands alone: folder "a" holding
        // "b.script" gives "a/b.script".
        std::string relative = under.empty() ? name : under + "/" + name;
        if (!isFolder) {
            found.push_back(relative);
        } else if (auto error = Walk(folder + "/" + name, relative, found)) {
            return error;
        }
    }
    return std::nullopt;
}

// Avoids a doubled slash when the PATH was given with a trailing one: "t/" and "x.script" give
// "t/x.script".
std::string Joined(const std::string& root, const std::string& relative) {
    return root.ends_with('/') ? root + relative : root + "/" + relative;
}

// Prefers the CPUs this process may run on (its affinity mask), which can be fewer than those
// online. It falls back to the online count, and to 1 if that fails too.
unsigned Processors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 1;
}

// The signal that asks the suite to stop, once one has come.
volatile sig_atomic_t g_stopSignal = 0;

// Runs as a signal handler, so it only stores the number in the sig_atomic_t; a later signal
// overwrites an earlier one.
void AskToStop(int signal) { g_stopSignal = signal; }

// Names the three signals RunSuite installs AskToStop for; any other is shown by its number.
std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "signal " + std::to_string(signal);
    }
}

// A file's bytes, at most `limit` of them; empty when it cannot be read.
std::string ReadFile(const std::string& path, size_t limit, bool* cut = nullptr) {
    std::string text;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    // Reads in 64 KiB chunks and stops once at least `limit` bytes are in, so it can read up to
    // one chunk past the limit. That excess is what sets `cut`, and it is then dropped. With a
    // limit of npos the whole file is read.
    char buffer[65536];
    size_t n;
    while (text.size() < limit && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    if (cut) *cut = text.size() > limit;
    if (text.size() > limit) text.resize(limit);
    return text;
}

// The one line a failed run gave: the line that names its script (the
// failed check, the rejected action), without the script's path, which its
// line gives already; else its last line, else its status.
std::string Reason(const std::string& errors, int status, const std::string& script) {
    // A matching line may take either form, "script X rest" or "script X: rest". For example,
    // "terminal-sim: script a.script: check 3 failed" first loses its 14-character program prefix
    // and then yields "check 3 failed". A later matching line replaces an earlier one, and empty
    // lines never count as the last line.
    const std::string named = "script " + Excerpt(script);
    std::string found, last;
    size_t start = 0;
    while (start < errors.size()) {
        size_t end = errors.find('\n', start);
        if (end == std::string::npos) end = errors.size();
        std::string line = errors.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        if (line.starts_with("terminal-sim: ")) line.erase(0, 14);
        last = line;
        if (line.starts_with(named + " ") || line.starts_with(named + ": "))
            found = line.substr(named.size() + (line[named.size()] == ':' ? 2 : 1));
    }
    if (!found.empty()) return found;
    if (!last.empty()) return last;
    // With no message at all, the wait status decides between death by a signal and an exit code.
    if (WIFSIGNALED(status)) return "the run was ended by signal " + std::to_string(WTERMSIG(status));
    return "the run ended with status " + std::to_string(WEXITSTATUS(status)) + " and said nothing";
}

// A script's run, from its start to what it left.
struct Running {
    // Position in scripts_, outcomes_ and done_.
    size_t index;
    // The run's own folder under runs/, removed once the run is reaped.
    std::string folder;
    // Taken in the parent just after fork, for the outcome's seconds.
    Clock::time_point started;
};

// The most of a run's account or errors read into its outcome (1 MiB); the kept .txt file holds
// them uncut.
constexpr size_t kAccountInReport = 1u << 20;

// Owns the working folder and the per-script results of one suite run. options_ and runOne_ are
// references, so the caller's objects must outlive it, as they do in RunSuite.
class Suite {
public:
    Suite(const RunnerOptions::Suite& options, const RunOneScript& runOne, std::vector<SuiteScript> scripts, TempFolder work)
        : options_(options), runOne_(runOne), scripts_(std::move(scripts)), work_(std::move(work)),
          outcomes_(scripts_.size()), done_(scripts_.size(), false) {}

    // Runs them all, or until a signal asks to stop; the lines go out as they end.
    void Run() {
        // A jobs value of 0 means as many runs at once as there are usable processors.
        unsigned jobs = options_.jobs ? options_.jobs : Processors();
        size_t next = 0;
        // Goes on while there is something to start and no stop was asked, and in every case while
        // any child is still running, so each started run is reaped.
        while ((next < scripts_.size() && !g_stopSignal) || !running_.empty()) {
            while (next < scripts_.size() && running_.size() < jobs && !g_stopSignal) Start(next++);
            if (running_.empty()) break;
            int status = 0;
            // Blocks for any child. The stop handler is installed without SA_RESTART, so a stop
            // signal makes this fail with EINTR.
            pid_t pid = waitpid(-1, &status, 0);
            if (pid < 0) {
                if (errno == EINTR) {
                    // The runs that have not heard it yet (a signal sent to the suite alone) are told.
                    if (g_stopSignal)
                        for (const auto& [child, run] : running_) kill(child, g_stopSignal);
                    // Waits again: with g_stopSignal set no new run starts, but the running ones
                    // are still reaped.
                    continue;
                }
                // Any other wait error ends the loop, leaving the remaining runs unreaped and
                // counted as not run.
                break;
            }
            auto it = running_.find(pid);
            // A pid the suite did not start is ignored.
            if (it == running_.end()) continue;
            // Copied before erase frees the map entry.
            Running run = it->second;
            running_.erase(it);
            Finish(run, status);
        }
        // Counts the scripts never started plus the runs the stop killed, which Finish leaves not
        // done.
        notRun_ = scripts_.size() - std::count(done_.begin(), done_.end(), true);
    }

    const std::vector<ScriptOutcome>& outcomes() const { return outcomes_; }
    const std::vector<bool>& done() const { return done_; }
    size_t notRun() const { return notRun_; }
    size_t failed() const { return failed_; }
    // With TAP, standard output carries only the TAP stream, so the readable lines go to standard
    // error.
    std::FILE* lines() const { return options_.tap ? stderr : stdout; }

    // Removes the runs' folders, and the working folder unless a failed
    // script's files are in it: where they are kept, if anywhere.
    std::string Close() {
        // Each reaped run's folder is already gone; this clears whatever is left under runs/.
        RemoveTree(work_.path() + "/runs");
        if (kept_.empty()) {
            work_.Remove();
            return "";
        }
        work_.Keep();
        return kept_;
    }

private:
    void Start(size_t index) {
        std::string folder = work_.path() + "/runs/" + std::to_string(index);
        ScriptRunPlace place{folder + "/state", folder + "/transcript.jsonl"};
        // Flushes before fork so output still buffered in the parent is not written a second time
        // by the child.
        std::fflush(stdout);
        std::fflush(stderr);
        // The state folder must exist before the run. If either mkdir fails, fork is not tried and
        // the failure takes the pid < 0 path with mkdir's errno.
        bool made = mkdir(folder.c_str(), 0700) == 0 && mkdir(place.stateDir.c_str(), 0700) == 0;
        pid_t pid = made ? fork() : -1;
        // The child leaves with _exit, so none of the parent's atexit handlers or static
        // destructors run; InChild flushes its own streams first.
        if (pid == 0) _exit(InChild(scripts_[index], place, folder));
        if (pid < 0) {
            // Failing to start is the script's failure, with its reason.
            ScriptOutcome& o = outcomes_[index];
            o.script = scripts_[index];
            o.reason = Because("cannot start a run in", folder);
            o.account = o.reason;
            Told(index);
            return;
        }
        // Keyed by pid so Run can find the run that waitpid reports.
        running_[pid] = Running{index, folder, Clock::now()};
    }

    // In the new process: its outputs to the run's folder, and the run.
    int InChild(const SuiteScript& script, const ScriptRunPlace& place, const std::string& folder) {
        // Handlers survive fork, so the defaults are put back: a stop signal then kills the child,
        // and Finish takes that as a run the stop ended.
        for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
        int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        int out = open((folder + "/account.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int err = open((folder + "/errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // Standard input becomes /dev/null, standard output account.txt and standard error
        // errors.txt. The original descriptors are close-on-exec, while dup2's copies on 0, 1 and
        // 2 are not. The child exits with status 2 if any of this fails.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) return 2;
        int status = 2;
        try {
            // Running out of memory becomes a message in errors.txt and status 2; no other
            // exception is caught here.
            status = runOne_(script, place);
        } catch (const std::bad_alloc&) {
            std::fputs("terminal-sim: not enough memory to go on\n", stderr);
        }
        std::fflush(stdout);
        std::fflush(stderr);
        return status;
    }

    void Finish(const Running& run, int status) {
        // A run the suite's stop ended did not fail: it did not run.
        if (g_stopSignal && WIFSIGNALED(status)) {
            RemoveTree(run.folder);
            return;
        }
        ScriptOutcome& o = outcomes_[run.index];
        o.script = scripts_[run.index];
        // Measured when the run is reaped, so it includes any delay before the parent notices the
        // exit.
        o.seconds = std::chrono::duration<double>(Clock::now() - run.started).count();
        // Only a normal exit with status 0 passes.
        o.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!o.passed) {
            // The files are read, and Keep moves the transcript out, before RemoveTree below
            // deletes the folder.
            std::string errors = ReadFile(run.folder + "/errors.txt", kAccountInReport);
            bool cut = false;
            o.reason = Reason(errors, status, o.script.path);
            o.account = ReadFile(run.folder + "/account.txt", kAccountInReport, &cut);
            if (cut) o.account += "\n… (cut at 1 MiB)";
            // The outcome's account is standard output, cut at 1 MiB, followed by standard error,
            // with a newline between them when both are present.
            if (!errors.empty()) o.account += (o.account.empty() ? "" : "\n") + errors;
            Keep(run, o);
        }
        RemoveTree(run.folder);
        Told(run.index);
    }

    // The transcript and the whole account of a failed run, under the path
    // it has under its PATH (and the PATH's number, when there are several).
    void Keep(const Running& run, const ScriptOutcome& o) {
        // The failed folder is fixed at the first failure; a non-empty kept_ also tells Close to
        // keep the working folder.
        if (kept_.empty()) kept_ = work_.path() + "/failed";
        // With several PATHs, the PATH's 1-based number keeps equal relative paths apart: a failed
        // "x/y.script" from the second PATH goes to failed/2/x/y.script.jsonl and
        // failed/2/x/y.script.txt.
        std::string relative = (options_.paths.size() > 1 ? std::to_string(o.script.root + 1) + "/" : "") + o.script.relative;
        std::string base = kept_ + "/" + relative;
        mkdir(kept_.c_str(), 0755);
        // Makes each intermediate folder after kept_, one slash at a time; a mkdir that fails on a
        // folder that already exists is ignored.
        for (size_t slash = base.find('/', kept_.size() + 1); slash != std::string::npos; slash = base.find('/', slash + 1))
            mkdir(base.substr(0, slash).c_str(), 0755);
        std::rename((run.folder + "/transcript.jsonl").c_str(), (base + ".jsonl").c_str());
        std::string all = ReadFile(run.folder + "/account.txt", std::string::npos);
        all += ReadFile(run.folder + "/errors.txt", std::string::npos);
        if (std::FILE* f = std::fopen((base + ".txt").c_str(), "wb")) {
            std::fwrite(all.data(), 1, all.size(), f);
            std::fclose(f);
        }
    }

    // The script's line goes out as it ends; TAP's in the order found.
    void Told(size_t index) {
        // Marks the script finished whether it passed, failed or could not start, and counts it if
        // it did not pass.
        done_[index] = true;
        failed_ += !outcomes_[index].passed;
        std::fprintf(lines(), "%s\n", OutcomeLine(outcomes_[index]).c_str());
        std::fflush(lines());
        if (!options_.tap) return;
        // TAP results must come in script order, so only the unbroken stretch of finished scripts
        // from nextTap_ on is printed. For example, with three scripts ending in the order 3, 1,
        // 2, nothing comes after 3, result 1 after 1, and results 2 and 3 after 2.
        while (nextTap_ < done_.size() && done_[nextTap_]) {
            std::fputs(TapResult(nextTap_ + 1, outcomes_[nextTap_]).c_str(), stdout);
            ++nextTap_;
        }
        std::fflush(stdout);
    }

    const RunnerOptions::Suite& options_;
    const RunOneScript& runOne_;
    std::vector<SuiteScript> scripts_;
    TempFolder work_;
    std::vector<ScriptOutcome> outcomes_;
    std::vector<bool> done_;
    std::map<pid_t, Running> running_;
    // nextTap_ is the first script whose TAP result is not yet out; notRun_ is set at the end of
    // Run; failed_ counts failures so far.
    size_t nextTap_ = 0, notRun_ = 0, failed_ = 0;
    std::string kept_;  // where the failed scripts' transcripts and accounts go, once one failed
};

// Prints the message under the test command's prefix and returns 2, the status for a usage or
// setup error.
int Usage(const std::string& message) {
    std::fprintf(stderr, "terminal-sim: test: %s\n", message.c_str());
    return 2;
}

}  // namespace

// stat decides what each PATH is. A folder is walked and its scripts sorted, so the order does not
// depend on readdir, while a file is taken by itself with its base name as its relative path. The
// set of device and inode pairs spans all PATHs, so the first PATH to reach a script keeps it. A
// missing PATH, an unreadable folder or a folder without scripts ends the search with its reason.
std::variant<std::vector<SuiteScript>, std::string> FindScripts(const std::vector<std::string>& paths) {
    std::vector<SuiteScript> scripts;
    std::set<std::pair<dev_t, ino_t>> seen;
    for (size_t root = 0; root < paths.size(); ++root) {
        const std::string& path = paths[root];
        struct stat st;
        if (path.empty() || stat(path.c_str(), &st) != 0) return Because("no script or folder", path);
        std::vector<std::string> found;
        if (S_ISDIR(st.st_mode)) {
            if (auto error = Walk(path, "", found)) return *error;
            if (found.empty()) return "no *.script under " + Excerpt(path);
            std::sort(found.begin(), found.end());
        } else if (S_ISREG(st.st_mode)) {
            // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the
            // name.
            found.push_back(path.substr(path.rfind('/') + 1));
        } else {
            return Excerpt(path) + " is neither a script nor a folder";
        }
        for (const std::string& relative : found) {
            std::string full = S_ISDIR(st.st_mode) ? Joined(path, relative) : path;
            struct stat file;
            // A script reached twice (a PATH within another) runs once.
            if (stat(full.c_str(), &file) == 0 && !seen.insert({file.st_dev, file.st_ino}).second) continue;
            scripts.push_back({full, relative, root});
        }
    }
    return scripts;
}

std::vector<SuiteScript> Shard(const std::vector<SuiteScript>& scripts, unsigned shard, unsigned shards) {
    std::vector<SuiteScript> part;
    // Takes every shards-th script starting at index shard - 1: with 7 scripts, shard 2 of 3 gets
    // indices 1 and 4.
    for (size_t i = shard - 1; i < scripts.size(); i += shards) part.push_back(scripts[i]);
    return part;
}

int RunSuite(const RunnerOptions::Suite& options, const RunOneScript& runOne) {
    auto found = FindScripts(options.paths);
    if (auto* error = std::get_if<std::string>(&found)) return Usage(*error);
    auto scripts = Shard(std::get<std::vector<SuiteScript>>(found), options.shard, options.shards);
    // Added to the TAP plan's reason and the suite's name only when there are several shards.
    std::string shardName = options.shards > 1 ? " shard " + std::to_string(options.shard) + "/" + std::to_string(options.shards) : "";

    // The report's file is opened first, so a bad path stops the suite before it runs.
    int junit = -1;
    if (options.junit) {
        // No O_TRUNC here: an existing report is only emptied by ftruncate at the end, when the
        // new one is ready.
        junit = open(options.junit->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (junit < 0) return Usage(Because("cannot write the JUnit report", *options.junit));
    }
    auto work = TempFolder::Make("terminal-sim-test");
    if (auto* error = std::get_if<std::string>(&work)) return Usage(*error);
    TempFolder& folder = std::get<TempFolder>(work);
    // runs/ must exist before Start makes the per-index folders inside it.
    if (mkdir((folder.path() + "/runs").c_str(), 0700) != 0) return Usage(Because("cannot make", folder.path() + "/runs"));

    if (options.tap) {
        // The plan goes out before any result; with no scripts, as in an empty shard, it carries a
        // reason instead.
        std::fputs(TapPlan(scripts.size(), scripts.empty() ? "no scripts in" + shardName : "").c_str(), stdout);
        std::fflush(stdout);
    }
    struct sigaction stop {};
    stop.sa_handler = AskToStop;  // no SA_RESTART: the wait ends, and the suite stops starting runs
    sigemptyset(&stop.sa_mask);
    struct sigaction before[3];
    int signals[] = {SIGINT, SIGTERM, SIGHUP};
    // The previous handlers are saved so they can be put back when the suite is done.
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &stop, &before[i]);

    SuiteRun run{"terminal-sim test" + shardName, std::time(nullptr), 0};
    auto started = Clock::now();
    // The Suite gets its own copy of scripts; this copy stays, so its indices line up with done()
    // and outcomes().
    Suite suite(options, runOne, scripts, std::move(folder));
    suite.Run();
    run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &before[i], nullptr);

    std::FILE* lines = suite.lines();
    // Only finished scripts go into the report, in script order; scripts not run are left out.
    std::vector<ScriptOutcome> ran;
    for (size_t i = 0; i < scripts.size(); ++i)
        if (suite.done()[i]) ran.push_back(suite.outcomes()[i]);
    // Close runs before the summary so `kept` says whether a failure's files survive.
    std::string kept = suite.Close();
    // 1 when any script failed. A report error below makes it 2, and a stop signal then overrides
    // both with 128 plus the signal number, as shells report it.
    int status = suite.failed() ? 1 : 0;
    if (junit >= 0) {
        std::string xml = JUnitXml(ran, run);
        bool written = ftruncate(junit, 0) == 0;
        // Writes until the whole XML is out, retrying on EINTR; a zero-byte write or any other
        // error stops with written false.
        for (size_t done = 0; written && done < xml.size();) {
            ssize_t n = write(junit, xml.data() + done, xml.size() - done);
            if (n < 0 && errno == EINTR) continue;
            written = n > 0;
            done += written ? static_cast<size_t>(n) : 0;
        }
        if (!written || close(junit) != 0) status = Usage(Because("cannot write the JUnit report", *options.junit));
    }
    if (kept.empty())
        std::fprintf(lines, "%s\n", suite.failed() ? "no transcripts kept" : "no script failed: no transcripts kept");
    else
        std::fprintf(lines, "the failed scripts' transcripts and accounts: %s\n", ce::text::Shown(kept).c_str());
    // SIGINT, for example, gives status 130.
    if (g_stopSignal) {
        std::fprintf(stderr, "terminal-sim: test: stopped by %s; %zu of %zu scripts not run\n",
                     SignalName(g_stopSignal).c_str(), suite.notRun(), scripts.size());
        status = 128 + g_stopSignal;
    }
    std::fprintf(lines, "%zu passed, %zu failed\n", ran.size() - suite.failed(), suite.failed());
    // Checks that everything printed to standard output got out; a failure here returns 2 whatever
    // the status was.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Usage("cannot write to standard output");
    return status;
}

}  // namespace terminal
