#include "support/run.h"

#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

extern char** environ;

namespace test {

RunResult RunCommand(const std::vector<std::string>& argv, const std::string& input, const std::vector<std::string>& env) {
    int in[2], out[2], err[2];
    // Close-on-exec, so that a command started at the same time from another
    // thread holds no end of these pipes open.
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) return {};
    // Everything the child needs is made before the fork: another thread may
    // hold the allocator's lock at that moment, and a child of a threaded
    // process that allocates can wait for it for ever.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        std::string_view name(*e, std::strcspn(*e, "="));
        bool replaced = false;
        for (const auto& added : env) replaced |= added.compare(0, name.size() + 1, std::string(name) + "=") == 0;
        if (!replaced) envp.push_back(*e);
    }
    for (const auto& added : env) envp.push_back(const_cast<char*>(added.c_str()));
    envp.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    RunResult r;
    size_t written = 0;
    int inFd = in[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        // A stream already at its end is left out (a negative descriptor):
        // it would report POLLHUP at once, and the loop would spin.
        pollfd fds[3] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}, {inFd, POLLOUT, 0}};
        poll(fds, 3, -1);
        char buffer[65536];
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) (i == 0 ? r.out : r.err).append(buffer, n);
            if (n <= 0) (i == 0 ? outOpen : errOpen) = false;
        }
        if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = write(inFd, input.data() + written, input.size() - written);
            if (n > 0) written += n;
            if (n <= 0 || written == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    if (inFd >= 0) close(inFd);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

TempDir::TempDir() {
    char tmpl[] = "/tmp/terminal-test-XXXXXX";
    path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
}

TempDir::~TempDir() {
    if (path_ != "/tmp") std::system(("rm -rf '" + path_ + "'").c_str());
}

std::string ReadFile(const std::string& path) {
    // Whole, not a character at a time: some files are a program's image.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

int LimitWhereItStarts(const std::string& terminalSim) {
    // From the image's size (text, data and bss, as `size` tells them) up.
    RunResult size = RunCommand({"size", terminalSim});
    size_t line = size.out.find('\n');
    long text = 0, data = 0, bss = 0;
    if (line == std::string::npos || std::sscanf(size.out.c_str() + line + 1, "%ld %ld %ld", &text, &data, &bss) != 3)
        return 0;
    int image = static_cast<int>((text + data + bss) / 1024);
    for (int kib = image; kib < image + 8192; kib += 20)
        if (RunCommand({"prlimit", "--as=" + std::to_string(kib * 1024), terminalSim, "--version"}).status == 0) return kib;
    return 0;
}

}  // namespace test
