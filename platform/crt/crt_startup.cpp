// The host's stand-in for the C runtime's start-up routine. Static
// initialisers (the program's application object and exit-time objects) have
// run when main starts; main brings the terminal up and calls WinMain. The
// destructions the program registered run when main returns, last registered
// first, while the terminal's services stay alive; the exit report below is
// constructed before every other static object, so it runs after them all.
#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>

#include "afxwin.h"
#include "crt/oem.h"
#include "process/process.h"
#include "text/utf.h"
#include "trace/events.h"

namespace {

// Said once the screen, if there was one, has given the terminal back.
const char kOutOfMemory[] = "terminal-sim: not enough memory to go on; the program ends here\n";

class ExitReport {
public:
    void Arm(int code) {
        armed_ = true;
        code_ = code;
    }

    ~ExitReport() {
        if (!armed_) return;
        ce::Process& process = ce::Process::Get();
        ce::FrontEnd* frontEnd = process.frontEnd();
        try {
            if (frontEnd) frontEnd->ProgramEnded();
        } catch (const std::bad_alloc&) {
            process.kernel.ShortOfMemory();
        }
        bool shortOfMemory = process.kernel.shortOfMemory;
        if (shortOfMemory) std::fputs(kOutOfMemory, stderr);
        ce::trace::Transcript& transcript = process.kernel.transcript;
        // A scripted run that stopped short, left a window open or failed a
        // check ends with its own status; one short of memory with 2.
        int status = shortOfMemory ? 2 : frontEnd ? frontEnd->FailureStatus() : 0;
        try {
            transcript.Emit(ce::trace::Event(ce::trace::ev::exit)
                                .Num("code", code_)
                                .Num("status", status ? status : code_)
                                .Num("openHandles", static_cast<int64_t>(process.kernel.handles.OpenCount()))
                                .Num("windows", static_cast<int64_t>(process.windows.WindowCount())));
            transcript.Flush();
        } catch (const std::bad_alloc&) {
            if (!shortOfMemory) std::fputs(kOutOfMemory, stderr);
            status = 2;
        }
        transcript.DetachAll();
        std::fflush(nullptr);
        if (status) _exit(status);
    }

private:
    bool armed_ = false;
    int code_ = 0;
};

ExitReport g_exitReport __attribute__((init_priority(101)));

}  // namespace

int main(int argc, char** argv) {
    // A terminal that could not come up runs nothing of the program, not
    // even its exit-time code.
    int status = 2;
    try {
        status = OEMInit(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs(kOutOfMemory, stderr);
    }
    if (status) {
        std::fflush(nullptr);
        _exit(status);
    }
    std::u16string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += u' ';
        commandLine += ce::text::Utf8ToUtf16(argv[i]).value_or(u"");
    }
    g_exitReport.Arm(0);
    int code = 2;
    try {
        code = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOW);
    } catch (const std::bad_alloc&) {
        // The program's exit-time code still runs: its power-down request is made.
        ce::Process::Get().kernel.ShortOfMemory();
    }
    g_exitReport.Arm(code);
    return code;
}
