#include "sim/options.h"

#include <algorithm>
#include <cstring>

#include "kernel/code_page.h"
#include "text/excerpt.h"
#include "text/join.h"
#include "text/utf.h"
#include <windows.h>

namespace terminal {

namespace {

using ce::text::Quoted;

// `text` in lines of at most `width` columns, each starting with `indent`.
std::string Wrap(const std::string& text, size_t width, const std::string& indent) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
            out += indent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) out += indent + line + "\n";
    return out;
}

std::string SupportedCodePages() {
    std::vector<std::string> list;
    for (UINT cp : ce::CodePages::SupportedList()) list.push_back(std::to_string(cp));
    return ce::text::Join(list, ", ");
}

}  // namespace

std::variant<RunnerOptions, std::string> ParseRunnerOptions(const std::vector<std::string>& args) {
    RunnerOptions o;
    std::optional<std::string> idText, idHex;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return o;
        }
        if (arg == "--version" || arg == "-V") {
            o.version = true;
            return o;
        }
        if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-')
            return "unknown option " + ce::text::Excerpt(arg) + " (terminal-sim --help lists the options)";
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            if (arg == "--") {
                positional.insert(positional.end(), args.begin() + i + 1, args.end());
                break;
            }
            positional.push_back(arg);
            continue;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        static const char* kWithValue[] = {"--state", "--absent", "--refuse", "--device-id", "--device-id-hex",
                                           "--code-page", "--script", "--transcript", "--fail", "--controls",
                                           "--screenshot"};
        bool takesValue = false;
        for (const char* known : kWithValue) takesValue |= name == known;
        if (name == "--fail-startup" && !inlineValue) {
            o.config.failFrameworkStartup = true;
            continue;
        }
        if (name == "--status" && !inlineValue) {
            o.status = true;
            continue;
        }
        if (name == "--wine" && !inlineValue) {
            o.wine = true;
            continue;
        }
        if (name == "--reset" && !inlineValue) {
            o.reset = true;
            continue;
        }
        if (!takesValue) return "unknown option " + ce::text::Excerpt(name) + " (terminal-sim --help lists the options)";
        if (!inlineValue) {
            if (i + 1 >= args.size()) return name + " needs a value";
            value = args[++i];
        }
        if (name == "--state") {
            if (value.empty()) return std::string("--state needs a folder");
            o.config.stateDir = value;
        } else if (name == "--absent" || name == "--refuse") {
            auto parsed = SimConfig::ParseRefusal(value);
            if (auto* error = std::get_if<std::string>(&parsed)) return name + ": " + *error;
            const auto& [device, code] = std::get<0>(parsed);
            if (name == "--refuse")
                o.config.Refuse(device, code);
            else if (code)
                return "--absent " + Quoted(value) + ": an absent driver takes no request at all; drop the code";
            else
                o.config.absent.insert(device);
        } else if (name == "--fail") {
            auto parsed = SimConfig::ParseFailCall(value);
            if (auto* error = std::get_if<std::string>(&parsed)) return "--fail: " + *error;
            o.config.failCalls.push_back(std::get<0>(parsed));
        } else if (name == "--device-id") {
            idText = value;
        } else if (name == "--device-id-hex") {
            idHex = value;
        } else if (name == "--code-page") {
            char* end = nullptr;
            long cp = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end || cp <= 0 || cp > 65535 || !ce::CodePages::Supported(static_cast<unsigned>(cp)))
                return "unsupported code page " + Quoted(value) + " (supported: " + SupportedCodePages() + ")";
            o.config.codePage = static_cast<unsigned>(cp);
        } else if (name == "--script") {
            o.script = value;
        } else if (name == "--transcript") {
            o.transcript = value;
        } else if (name == "--screenshot") {
            if (value.empty()) return std::string("--screenshot needs a folder");
            o.screenshots = value;
        } else if (name == "--controls") {
            o.controls = value;
        }
    }
    for (const auto& n : o.config.absent)
        if (o.config.Refuses(n)) return n + " cannot be both absent and refusing";
    if (idText && idHex) return std::string("give the ID once: --device-id or --device-id-hex, not both");
    if (idText || idHex) {
        auto id = idText ? DeviceIdFromText(*idText, o.config.codePage) : DeviceIdFromHex(*idHex);
        if (auto* error = std::get_if<std::string>(&id)) return *error;
        o.config.deviceId = std::get<DeviceIdBytes>(id);
    }
    bool runs = o.script || o.transcript || !o.config.absent.empty() || !o.config.refusing.empty() ||
                o.config.failFrameworkStartup || !o.config.failCalls.empty();
    if (o.controls) {
        if (!positional.empty() || runs || o.status || o.reset || idText || idHex)
            return std::string("--controls PROGRAM lists that program's controls and takes nothing else");
        return o;
    }
    if (o.reset) {
        if (!positional.empty() || runs || o.status || idText || idHex)
            return std::string("--reset runs no program: it takes only --state");
        return o;
    }
    if (o.status) {
        // The state can be set and shown; nothing runs, so nothing else applies.
        if (!positional.empty()) return "--status runs no program: drop " + Quoted(positional[0]);
        if (o.script || o.transcript || !o.config.absent.empty() || !o.config.refusing.empty() ||
            o.config.failFrameworkStartup || !o.config.failCalls.empty())
            return std::string("--status runs no program: it takes only --state, --code-page and --device-id(-hex)");
        return o;
    }
    // No program: the home screen, which lets the user choose one.
    if (positional.empty()) return o;
    if (positional.size() > 1) return "one program at a time: " + Quoted(positional[1]) + " is one too many";
    o.program = positional[0];
    return o;
}

namespace {

// How many single-character edits make a into b, ignoring case.
size_t EditDistance(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> UnknownProgram(const std::string& name, const std::vector<ProgramSpec>& programs) {
    std::vector<std::string> names;
    const ProgramSpec* nearest = nullptr;
    size_t best = 3;  // no more than two edits away
    for (const auto& p : programs) {
        if (p.name == name) return std::nullopt;
        names.push_back(p.name);
        size_t d = EditDistance(name, p.name);
        if (d < best) {
            best = d;
            nearest = &p;
        }
    }
    std::string message = names.empty() ? "no program " + Quoted(name) + ": no programs are beside terminal-sim"
                                        : "no program " + Quoted(name) + "; the programs are " + ce::text::Join(names, ", ", " and ");
    if (nearest) message += " (did you mean " + nearest->name + "?)";
    return message;
}

std::string RunnerHelp(const DeviceTable& devices, const std::vector<ProgramSpec>& programs) {
    const std::string kIndent(23, ' ');
    std::vector<std::string> programList, deviceList;
    for (const auto& p : programs) programList.push_back(p.name + " (" + p.about + ")");
    std::string stateFiles;
    size_t fileColumn = 0;
    for (const auto& d : devices) fileColumn = std::max(fileColumn, d.file.size() + 2);
    for (const auto& d : devices) {
        deviceList.push_back(d.name + " (" + d.role + ")");
        std::string file = d.file;
        file.resize(fileColumn, ' ');
        stateFiles += kIndent + "  " + file + d.keeps + "\n";
    }
    return R"(terminal-sim: run a program on the simulated handheld terminal.

usage: terminal-sim [options] [PROGRAM]
       terminal-sim [--state DIR] [--code-page N] [--device-id TEXT] --status

)" + Wrap("PROGRAM is " + ce::text::Join(programList, ", ", " or ") +
                    ", found beside terminal-sim, or the path of a program built for the simulated terminal. The "
                    "program runs as on the terminal: its dialog, its driver requests and, when it ends, the "
                    "power-down request to the terminal's HAL.", 77, "") +
           R"(
The screen
  In a text terminal (at least 80 x 28), without --script, the terminal is
  drawn with its screen and a panel of its hardware. Without PROGRAM it opens
  on the home screen, which starts either program and comes back when it
  ends; with PROGRAM that program starts at once and the shell comes back
  when it ends. Keys: Tab and Shift-Tab move the focus, Space or Enter press
  the focused button, Enter elsewhere is OK, Esc is Cancel, the arrows move
  among buttons; the mouse clicks buttons, the edit box and the caption's
  [OK] and [x]. F1 (or ? outside the edit box) shows the keys of the screen
  in front; Ctrl-L redraws. While the program waits, a busy bar shows how
  long, and input is dropped. At exit the terminal suspends: a key wakes it.
  Ctrl-C stops the program. The time is real: "GPRS Power On" takes 9.5 s.

Scripting a run
  --script FILE        take the user's actions from FILE ('-': standard input),
                       one a line; '#' starts a comment, texts are JSON strings:
                         set-text ID "TEXT"  type TEXT into edit box ID
                         click ID            press button ID
                         focus ID            move the focus to control ID (Tab)
                         ok                  the caption bar's OK button
                         cancel              the close button, or Esc
                         dismiss             press OK on the message box in front
                         wait MS             idle for MS milliseconds
                         key NAME            press a key as on the screen: Tab,
                                             Shift-Tab, Enter, Esc, Space, Up,
                                             Down, Left, Right, Home, End,
                                             Backspace, Delete, or one printable
                                             character ("#" in quotes)
                       and checks, which stop the run with status 1 when they
                       do not hold:
                         expect-text ID "TEXT"   control ID's whole text
                         expect-focus ID         the focus is on control ID
                         expect-box "TEXT"       a message box says TEXT
                         expect-no-box           no message box is up
                         expect-state NAME VALUE a setting as its state file
                                                 has it (the files below;
                                                 device-id as text)
                       Checks after the program's end see what it left. An
                       action that doesn't fit the screen stops the run; a
                       script that ends with a window open closes it as Cancel
                       would. Both end with status 2.
  --controls PROGRAM   list PROGRAM's dialog controls (id, class, tab stop,
                       place in dialog units, text) and run nothing
  --transcript FILE    write every event of the run as JSON Lines to FILE
                       ('-': standard output). Without it, a readable account
                       of the run goes to standard output.
  Scripted runs use terminal time: waits cost no real time. Without a text
  terminal a run needs --script.

The terminal's drivers
  --absent NAME        the driver NAME is not there: opening it fails
  --refuse NAME        the driver NAME opens but refuses every request
  --refuse NAME:CODE   it refuses only the control code CODE (hex after 0x, or
                       decimal) and takes the others:
                       --refuse FIO1:0xF0072120 refuses the read of the ID
)" + Wrap("NAME is a driver name: " + ce::text::Join(deviceList, ", ", ", or ") + ". All may be repeated.", 78, kIndent) +
           R"(  --code-page N        the terminal's ANSI code page (default 936; 1252 and the
                       other Windows code pages the host can convert)

The terminal's state
  --state DIR          where the terminal keeps its state (default:
                       $XDG_STATE_HOME/terminal-sim, else
                       ~/.local/state/terminal-sim): a file for each device,
                       persisting from run to run:
)" + stateFiles + R"(                       Runs on one folder at once take turns through its lock
                       file DIR/.lock. A file that holds anything else, or is
                       not a regular file, is damaged: the run stops with one
                       line and leaves it alone.
  --device-id TEXT     store the ID TEXT, in the code page, zero-filled to 64
                       bytes, once the state is found sound, before the
                       program's dialog opens
  --device-id-hex HEX  the same, given as hex bytes ("414243")
  --wine               run PROGRAM.exe, the program's Win32 build, under Wine
                       (/usr/lib/wine/wine64) on the same terminal; the other
                       options mean the same, but for --fail
  --screenshot DIR     with --wine and --script: DIR/001.png, 002.png, ... the
                       screen when the dialog appears and after each action
  --status             show what the state holds, device by device (the ID as
                       text in the code page and as hex), and run nothing;
                       status 1 when a file of it is damaged
  --reset              put the terminal back to its factory state: remove its
                       state files (nothing else) under the folder's lock

Testing the program's own failures
  --fail CALL:N        make the N-th call of CALL fail, as a terminal short of
                       memory would (0, FALSE, NULL or INVALID_HANDLE_VALUE,
                       with ERROR_NOT_ENOUGH_MEMORY); CALL is CreateFileW,
                       DeviceIoControl, CloseHandle (the handle is still
                       released), KernelIoControl, WideCharToMultiByte,
                       MultiByteToWideChar, LoadIconW, DialogBoxParamW, or
                       Store (a driver's or the HAL's store in the state
                       folder). Calls count from the program's start; may be
                       repeated. The transcript records each as a fault event.
  --fail-startup       make the framework's start-up (AfxWinInit) fail

  --help, -h           this text
  --version, -V        terminal-sim's version and each program's

Bad input (an unknown option or driver, bad hex, an ID over 64 bytes, an
unsupported code page, an unreadable file, a program that cannot start, a
malformed script line, a script over 16 MiB or a line over 1 MiB, a damaged
state file) is reported in one line on standard error with status 2, quoting
at most 200 characters of it with control characters escaped, and the state
is left untouched. A reader of the account or transcript that goes away ends
only that output, with one line; the run goes on to its power-down.
A check that fails ends the run with status 1. Otherwise the status is the
program's exit code. A signal that ends or stops
the screen gives the terminal back first.

Example:
  terminal-sim --refuse FIO1: --script - Velkin <<'EOF'
  set-text 1000 "NEW-ID-42"
  click 1001
  dismiss
  ok
  EOF
)";
}

}  // namespace terminal
