/*
 * Keeps the page's one feed and the program the person at the page runs. Home fills the feed with
 * the program list and the hardware. Input checks each JSON input and either starts a program or
 * turns it into a line for the running program. Start spawns a ProgramSession and a Read thread,
 * which copies the session's own feed into the page's feed until the program ends and then returns
 * to Home. mutex_ guards session_, stopping_ and every line told to the program, and Start runs
 * with it held.
 */
#include "serve/page_terminal.h"

#include <unistd.h>

#include "wm/dialog_key.h"
#include "hardware_json.h"
#include "programs.h"
#include "sim/status.h"
#include "text/excerpt.h"

namespace terminal::serve {

namespace {

using json = nlohmann::json;

// How long the reader waits for a line before looking again.
constexpr int kReadMs = 1000;

// Options that store a device ID: given once, for the first program.
bool StoresId(const std::string& arg) { return arg.starts_with("--device-id"); }

}  // namespace

// The feed is in the home phase from the start, before any page opens or program runs.
PageTerminal::PageTerminal(PageSetup setup) : setup_(std::move(setup)) { Home(""); }

PageTerminal::~PageTerminal() { Stop(); }

// When --serve named a program, it is the only one listed; with no state folder the hardware is an
// empty object and the state problem replaces any status given.
void PageTerminal::Home(const std::string& status) {
    json programs = json::array();
    for (const auto& p : ProgramsIn(setup_.programFolder))
        if (setup_.program.empty() || p.name == setup_.program) programs.push_back({{"name", p.name}, {"about", p.about}});
    // The rows as --status reads them.
    json hardware = setup_.stateProblem.empty()
                        ? HardwareJson(ReadStatus(setup_.config).rows, StoredSettings(setup_.config))
                        : json::object();
    // screen, png and busy are nulled so a finished program's last screen is not shown on the home
    // page.
    feed_->Update([&](json& state) {
        state["phase"] = "home";
        state["program"] = nullptr;
        state["programs"] = programs;
        state["screen"] = nullptr;
        state["png"] = nullptr;
        state["busy"] = nullptr;
        state["hardware"] = hardware;
        state["status"] = setup_.stateProblem.empty() ? status : setup_.stateProblem;
    });
}

void PageTerminal::Status(const std::string& line) {
    feed_->Update([&](json& state) { state["status"] = line; });
}

// Called with mutex_ held and no session running; returns why the program did not start.
std::optional<std::string> PageTerminal::Start(const std::string& program) {
    if (!setup_.stateProblem.empty()) return setup_.stateProblem;
    bool known = false;
    // Known only when it is in the program folder and, if --serve named one, is that one.
    for (const auto& p : ProgramsIn(setup_.programFolder))
        known |= p.name == program && (setup_.program.empty() || p.name == setup_.program);
    if (!known) return "no program " + ce::text::Excerpt(program) + " on this terminal";

    SessionCapabilities caps;
    caps.program = program;
    caps.options = setup_.runArgs;
    caps.state = setup_.config.StatePath();
    caps.realTime = true;
    SpawnExtras extras;
    extras.transcriptFd = setup_.transcriptFd;
    extras.personDrives = true;
    // The recording takes the first program started, and only that one.
    std::string recordNote;
    if (setup_.recording) {
        // The file name after the last '/'; with no '/', rfind gives npos and npos + 1 wraps to 0,
        // so the whole path is kept.
        std::string file = ce::text::Excerpt(setup_.recording->path.substr(setup_.recording->path.rfind('/') + 1));
        if (recorded_) {
            recordNote = program + " is not recorded: " + file + " has the first program started only.";
        } else if (auto error = WriteRecordingHeader(*setup_.recording, setup_.config, setup_.runArgs, program)) {
            recordNote = program + " is not recorded: " + *error;
        } else {
            extras.recordFd = setup_.recording->fd;
            recordNote = "Its session is recorded in " + file + ".";
        }
    }
    auto started = ProgramSession::Start(caps, setup_.programFolder, extras);
    // Also reached when the header could not be written: the recording is spent either way, and
    // the server's descriptor is closed whether or not the spawn succeeded.
    if (extras.recordFd >= 0 || (setup_.recording && !recorded_)) {
        // The program has its own copy; the server's is done with.
        recorded_ = true;
        if (setup_.recording->fd >= 0) close(setup_.recording->fd);
        setup_.recording->fd = -1;
    }
    // On failure runArgs and deviceId are left alone, so the next program started still stores the
    // ID.
    if (auto* failure = std::get_if<Failure>(&started)) return failure->message;
    // The ID given to --serve is stored once, by the first program.
    std::erase_if(setup_.runArgs, StoresId);
    setup_.config.deviceId.reset();

    // The unique_ptr becomes shared, so the reader thread keeps the session alive after session_
    // is reset.
    session_ = std::move(std::get<std::unique_ptr<ProgramSession>>(started));
    std::shared_ptr<EventFeed> own = session_->feed();
    // The page starts from the program's first screen; status becomes the recording note, which is
    // empty without a recording.
    json first = own->State();
    feed_->Update([&](json& state) {
        for (const char* key : {"screen", "phase", "busy", "hardware", "debug"})
            if (first.contains(key)) state[key] = first[key];
        state["program"] = program;
        state["status"] = recordNote;
    });
    // Start only runs once session_ is empty, and the earlier reader resets it under the lock it
    // then gives up, so only that thread's return is left to wait for.
    if (reader_.joinable()) reader_.join();
    reader_ = std::thread(&PageTerminal::Read, this, session_, program);
    return std::nullopt;
}

void PageTerminal::Read(std::shared_ptr<ProgramSession> session, std::string program) {
    // A picture of each new screen; one asked at a time, and again when the
    // screen changed while it was painted.
    uint64_t screens = 1, pictured = 0;
    bool asked = false;
    auto ask = [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        // asked follows Tell's result, so a send that fails leaves no picture outstanding.
        asked = session->Tell("picture");
    };
    ask();
    while (true) {
        auto line = session->Next(kReadMs);
        // A timeout only loops again; the loop ends when the session has ended.
        if (!line) {
            if (session->ended()) break;
            continue;
        }
        if (line->contains("screen")) ++screens;
        if (line->contains("png")) {
            asked = false;
            pictured = screens;
        }
        // A new screen is shown with its picture, in one event.
        if (line->contains("screen") && !line->contains("png")) {
            if (!asked) ask();
            continue;
        }
        // The session's own feed has taken the line in: the page shows what it has.
        json seen = session->feed()->State();
        feed_->Update([&seen, &line](json& state) {
            for (const char* key : {"screen", "phase", "busy", "hardware", "debug", "png"})
                if (seen.contains(key)) state[key] = seen[key];
            // A status is said once, when the program says it.
            if (line->contains("status")) state["status"] = (*line)["status"];
        });
        if (!asked && pictured < screens && !session->ended()) ask();
    }
    // Close waits for the process before the page goes home.
    session->Close();
    std::lock_guard<std::mutex> lock(mutex_);
    // Only this reader's own session is cleared.
    if (session_ == session) session_.reset();
    if (!stopping_) Home(program + " has ended.");
}

std::optional<std::string> PageTerminal::Input(const json& input) {
    if (!input.is_object()) return "an input is a JSON object";
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) return "the server is ending";
    if (input.contains("start")) {
        if (!input["start"].is_string()) return "start: a program's name";
        if (session_) return "a program is running: it starts when this one has ended";
        return Start(input["start"].get<std::string>());
    }
    if (!session_) return "no program is running: start one";
    // The phase is read from the page's feed, which Read keeps in step with the program.
    std::string phase = feed_->State().value("phase", "");
    if (phase == "suspended") {
        // Any key or click wakes the terminal; it does nothing else.
        session_->Tell("wake");
        return std::nullopt;
    }
    if (phase == "busy") {
        feed_->Update([](json& state) { state["status"] = "The program is busy: the input is dropped, as the terminal would."; });
        return std::nullopt;
    }
    std::string line;
    if (input.contains("key") && input["key"].is_string()) {
        std::string name = input["key"].get<std::string>();
        if (!ce::KeyFromName(name)) return "no key " + ce::text::Excerpt(name) + "; the keys are " + ce::KeyNames();
        line = "key " + name;
    } else if (input.contains("text") && input["text"].is_string()) {
        // The text is sent as a quoted JSON string, non-ASCII kept and invalid UTF-8 replaced:
        // text a"b becomes type "a\"b".
        line = "type " + input["text"].dump(-1, ' ', false, json::error_handler_t::replace);
    } else if (input.contains("point") && input["point"].is_array() && input["point"].size() == 2 &&
               input["point"][0].is_number_integer() && input["point"][1].is_number_integer()) {
        line = "point " + std::to_string(input["point"][0].get<int>()) + " " + std::to_string(input["point"][1].get<int>());
    } else if (input.contains("check")) {
        line = "check";
    } else if (input.contains("wake")) {
        return std::nullopt;  // awake already
    } else {
        return "an input is one of key, text, point, check, wake and start";
    }
    // A status is cleared by the next input taken; the update is skipped when there is none,
    // sparing the page an event.
    if (!feed_->State().value("status", "").empty()) feed_->Update([](json& state) { state["status"] = ""; });
    // Tell fails once the program has ended.
    if (!session_->Tell(line)) return "the program has ended";
    return std::nullopt;
}

void PageTerminal::Opened() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first opened page starts the program, and only when --serve named one.
    if (opened_ || stopping_ || session_ || setup_.program.empty()) return;
    opened_ = true;
    if (auto why = Start(setup_.program)) Status("cannot start " + setup_.program + ": " + *why);
}

// The lock is released before the join: Read takes mutex_ at its end, and holding the lock through
// the join would block both threads forever.
void PageTerminal::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        // Ending the input makes the program close as Cancel would, which lets Read see its end.
        if (session_) session_->EndInput();
    }
    if (reader_.joinable()) reader_.join();
    feed_->Stop();
}

}  // namespace terminal::serve
