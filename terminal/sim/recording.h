// A session on the screen recorded as a script (--record FILE): the file,
// made sure of before anything runs, and the header that lets
// `terminal-sim --script FILE` run the session again: its program, the
// options that shaped it with the device ID it started with, and the state
// it found when that is not a new terminal's. The lines of what the person
// does follow, written by the program as the session goes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sim_config.h"

namespace terminal {

struct Recording {
    std::string path;         // as given
    int fd = -1;              // open for writing; the program inherits it
    std::string stateFolder;  // beside the file: where the state goes if the session needs it
};

// The folder beside the recording FILE for its state: FILE without its
// ".script", then ".state".
std::string RecordingStateFolder(const std::string& path);

// Opens FILE for a recording: a new or empty file, with no state folder of
// its name in the way, so that nothing is written over; why not otherwise.
std::variant<Recording, std::string> OpenRecording(const std::string& path);

// The header's lines. `runArgs` are the options that shaped the run as
// given ("--refuse=FIO1:"); any device ID among them gives way to `startId`,
// the one the session started with. `stateName` is the state folder's name
// when the session needs its state.
std::vector<std::string> RecordingHeader(const std::string& program, const std::vector<std::string>& runArgs,
                                         const DeviceIdBytes& startId, const std::optional<std::string>& stateName);

// Writes the header for `program` (as given) run with `config`, from the
// state as the program will find it (the ID the run brings, else the one
// stored), writing nothing there; the state folder is written when a setting
// other than the ID is not a new terminal's. Why not, if it can't.
std::optional<std::string> WriteRecordingHeader(const Recording& recording, const SimConfig& config,
                                                const std::vector<std::string>& runArgs, const std::string& program);

}  // namespace terminal
