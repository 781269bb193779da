// terminal-sim-serve: what `terminal-sim --serve` runs. Reads the same
// command line, listens, says the base URL on its first line, and serves
// the browser page and WebDriver until SIGINT or SIGTERM.
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <signal.h>

#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "programs.h"
#include "serve/access_token.h"
#include "serve/http_server.h"
#include "serve/page_service.h"
#include "serve/page_terminal.h"
#include "serve/webdriver_endpoints.h"
#include "sim/options.h"
#include "sim/recording.h"
#include "text/excerpt.h"

namespace {

// Writes the message to standard error after the "terminal-sim:" prefix and returns 2, the exit
// status main gives back for every startup failure.
int Fail(const std::string& message) {
    std::fprintf(stderr, "terminal-sim: %s\n", message.c_str());
    return 2;
}

// Only decides whether to print the warning below, and goes by the text alone: an address starting
// "127.", "::1" or "localhost" counts, so any other host name gets the warning even if it names
// this machine.
bool IsLoopback(const std::string& address) { return address.starts_with("127.") || address == "::1" || address == "localhost"; }

}  // namespace

int main(int argc, char** argv) {
    // With SIGPIPE ignored, a browser or client that drops its connection mid-reply makes the
    // write fail with an error instead of ending the whole server.
    signal(SIGPIPE, SIG_IGN);
    // The same parser as terminal-sim reads the command line, so any mode other than Serve is
    // refused below.
    auto parsed = terminal::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) return Fail(*error);
    auto options = std::get<terminal::RunnerOptions>(parsed);
    if (options.mode != terminal::Mode::Serve) return Fail("terminal-sim-serve serves: start it as terminal-sim --serve [ADDR:]PORT");

    // One token is made before anything else, and both the HTTP server and the page service are
    // given it.
    auto token = terminal::serve::NewAccessToken();
    if (!token) return Fail("--serve: no randomness from the kernel for the access token");
    // The programs are beside the server, in a build and installed alike.
    std::string self = argv[0];
    char path[4096];
    // readlink writes no terminating NUL, so only its n bytes are taken. If it fails, argv[0]
    // stays. For example "/opt/ts/bin/terminal-sim-serve" gives the folder "/opt/ts/bin", and a
    // bare name gives ".".
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) self.assign(path, static_cast<size_t>(n));
    std::string folder = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
    // A sessions option of 0 falls back to hardware_concurrency, which may itself report 0, hence
    // the floor of 1.
    unsigned sessions = options.serve.sessions ? options.serve.sessions : std::max(1u, std::thread::hardware_concurrency());

    // The browser page's own terminal: its program, state, transcript and recording.
    using ce::text::Excerpt;
    terminal::serve::PageSetup page;
    page.programFolder = folder;
    if (!options.program.empty()) {
        if (options.program.find('/') != std::string::npos)
            return Fail("--serve " + Excerpt(options.program) + ": the page runs the programs beside the server: name one");
        if (auto unknown = terminal::UnknownProgram(options.program, terminal::ProgramsIn(folder))) return Fail(*unknown);
        page.program = options.program;
    }
    // WebDriver sessions bring their own state: a page without one says why.
    if (auto error = options.config.ResolveStateDir()) page.stateProblem = *error;
    page.config = options.config;
    page.runArgs = options.suite.runArgs;
    if (options.transcript) {
        if (*options.transcript == "-")
            return Fail("--transcript - with --serve: standard output says the base URL; give a file");
        // O_TRUNC empties an existing file. O_CLOEXEC keeps programs started later from inheriting
        // the descriptor.
        page.transcriptFd = open(options.transcript->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (page.transcriptFd < 0)
            return Fail("cannot write the transcript " + Excerpt(*options.transcript) + ": " + std::strerror(errno));
    }
    if (options.record) {
        auto opened = terminal::OpenRecording(*options.record);
        if (auto* error = std::get_if<std::string>(&opened)) return Fail(*error);
        page.recording = std::get<terminal::Recording>(opened);
        // OpenRecording opened this descriptor, so close-on-exec is set on it here.
        fcntl(page.recording->fd, F_SETFD, FD_CLOEXEC);
        struct stat written, transcript;
        // Matching device and inode of the two open descriptors catches one file reached by two
        // different paths or links.
        if (page.transcriptFd >= 0 && fstat(page.recording->fd, &written) == 0 && fstat(page.transcriptFd, &transcript) == 0 &&
            written.st_dev == transcript.st_dev && written.st_ino == transcript.st_ino)
            return Fail("--record " + Excerpt(*options.record) + " is the transcript too: give each a file of its own");
    }

    // The service is built first, because the page service and the router's handlers keep
    // references to it. Each request goes to the page service first and reaches the WebDriver
    // router only if the page service returns no reply.
    terminal::serve::WebDriverService service(folder, sessions);
    terminal::serve::PageTerminal terminal(std::move(page));
    terminal::serve::PageService pages(*token, terminal, service);
    terminal::serve::Router router(terminal::serve::WebDriverEndpoints(service));
    terminal::serve::HttpServer server(*token, [&](std::string_view method, std::string_view path, std::string_view body) {
        if (auto reply = pages.Handle(method, path, body)) return *reply;
        return router.Handle(method, path, body);
    });
    // The server listens before anything is printed, so the base URL appears only once the port is
    // bound.
    if (auto error = server.Listen(options.serve.address, options.serve.port)) return Fail("--serve: " + *error);
    if (!IsLoopback(options.serve.address))
        std::fprintf(stderr, "terminal-sim: serving on %s, which other machines may reach: anyone with the URL drives the terminal\n",
                     options.serve.address.c_str());

    // The signals that end the server are taken by this thread alone.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    // These signals are blocked before the serving thread starts, so that thread inherits the mask
    // and SIGINT or SIGTERM stays pending for sigwait here.
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    std::printf("%s\n", server.BaseUrl().c_str());
    // Standard output may be a pipe that buffers. Flushing makes the URL reach whoever reads the
    // first line now.
    if (std::fflush(stdout) != 0) return Fail("--serve: cannot write the base URL to standard output");
    std::thread serving([&server] { server.Run(); });
    int sig = 0;
    sigwait(&ending, &sig);
    // Shutdown order: stop accepting requests, end the page's streams, wait for the serving
    // thread, then close every WebDriver session's program.
    server.Stop();
    // The page's streams end, and its program closes as Cancel would.
    terminal.Stop();
    serving.join();
    service.CloseAll();
    return 0;
}
