// How a run of the simulated terminal is set up. The runner fills it from
// its options and hands it to the program through the environment; a
// program started directly finds nothing there and runs with the defaults.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "devices/terminal_devices.h"
#include "state/device_id_store.h"

namespace terminal {

struct SimConfig {
    std::string stateDir;            // empty: the default folder
    std::set<std::string> absent;    // driver names ("FIO1:") or "HAL"
    // Refusing drivers, each with the control codes it refuses; none listed: every request.
    std::map<std::string, std::set<uint32_t>> refusing;
    unsigned codePage = 936;
    std::optional<DeviceIdBytes> deviceId;  // stored once the whole state is found sound
    std::vector<std::pair<std::string, uint64_t>> failCalls;  // the N-th call of each fails
    int scriptFd = -1;               // the script, read whole; -1: interactive
    std::string scriptName;          // how messages name it: its path, or "(standard input)"
    int transcriptFd = -1;           // JSON Lines transcript; -1: none
    bool emptyTranscript = false;    // a file the run empties once it goes ahead
    int narrationFd = -1;            // readable account of the run; -1: none
    std::string screenshotDir;       // a folder for pictures of the screen; empty: none
    int recordFd = -1;               // the screen's session written as a script, its header there already; -1: none
    int driverFd = -1;               // a socket the program is driven on (a WebDriver session); -1: none
    bool realTime = false;           // a driven program's waits take real time
    bool personDrives = false;       // a driven program's driver is a person at a page: a suspend waits to be woken
    bool failFrameworkStartup = false;

    // The calls that --fail can make fail.
    static const std::vector<std::string>& FailableCalls();

    // A device of the table, to be made absent or refusing: "FIO1:" (every
    // request) or "FIO1:0xF0072120" (that code only; "HAL:CODE" for the HAL).
    static std::variant<std::pair<std::string, std::optional<uint32_t>>, std::string> ParseRefusal(
        const std::string& text, const DeviceTable& table = TerminalDevices());
    // "CreateFileW:2": the second call of CreateFileW.
    static std::variant<std::pair<std::string, uint64_t>, std::string> ParseFailCall(const std::string& text);

    // Makes `name` refuse `code`, or every request; every request wins.
    void Refuse(const std::string& name, std::optional<uint32_t> code);
    // A control code as it is written in options and messages: "0xF0072120".
    static std::string CodeText(uint32_t code);
    bool Refuses(const std::string& device) const { return refusing.count(device) > 0; }
    // A run with a script; without one the user acts on the screen.
    bool Scripted() const { return scriptFd >= 0; }
    bool Driven() const { return driverFd >= 0; }
    std::string StatePath() const;
    // Fills in the default state folder when none is given; why not, when
    // the user has no home to put it under.
    std::optional<std::string> ResolveStateDir();
    // The environment variables that carry it to the program: each with its
    // value, or none for one to clear.
    std::vector<std::pair<std::string, std::optional<std::string>>> Variables() const;
    void Export() const;
    // `base` (an environ) with the configuration in place of its own
    // variables, for a program started without changing this process's.
    std::vector<std::string> Environment(char** base) const;
    static std::variant<SimConfig, std::string> FromEnvironment(const DeviceTable& table = TerminalDevices());
};

}  // namespace terminal
