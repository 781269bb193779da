// terminal-sim-serve: what `terminal-sim --serve` runs. Reads the same
// command line, listens, says the base URL on its first line, and serves
// WebDriver until SIGINT or SIGTERM.
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "serve/access_token.h"
#include "serve/http_server.h"
#include "serve/webdriver_endpoints.h"
#include "sim/options.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "terminal-sim: %s\n", message.c_str());
    return 2;
}

bool IsLoopback(const std::string& address) { return address.starts_with("127.") || address == "::1" || address == "localhost"; }

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    auto parsed = terminal::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) return Fail(*error);
    const auto& options = std::get<terminal::RunnerOptions>(parsed);
    if (options.mode != terminal::Mode::Serve) return Fail("terminal-sim-serve serves: start it as terminal-sim --serve [ADDR:]PORT");

    auto token = terminal::serve::NewAccessToken();
    if (!token) return Fail("--serve: no randomness from the kernel for the access token");
    // The programs are beside the server, in a build and installed alike.
    std::string self = argv[0];
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) self.assign(path, static_cast<size_t>(n));
    std::string folder = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
    unsigned sessions = options.serve.sessions ? options.serve.sessions : std::max(1u, std::thread::hardware_concurrency());
    terminal::serve::WebDriverService service(folder, sessions);
    terminal::serve::Router router(terminal::serve::WebDriverEndpoints(service));
    terminal::serve::HttpServer server(*token, [&router](std::string_view method, std::string_view path, std::string_view body) {
        return router.Handle(method, path, body);
    });
    if (auto error = server.Listen(options.serve.address, options.serve.port)) return Fail("--serve: " + *error);
    if (!IsLoopback(options.serve.address))
        std::fprintf(stderr, "terminal-sim: serving on %s, which other machines may reach: anyone with the URL drives the terminal\n",
                     options.serve.address.c_str());

    // The signals that end the server are taken by this thread alone.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    std::printf("%s\n", server.BaseUrl().c_str());
    if (std::fflush(stdout) != 0) return Fail("--serve: cannot write the base URL to standard output");
    std::thread serving([&server] { server.Run(); });
    int sig = 0;
    sigwait(&ending, &sig);
    server.Stop();
    serving.join();
    service.CloseAll();
    return 0;
}
