/*
 * Prepares a --record file and writes the header that lets the session be replayed. OpenRecording
 * comes first: it makes sure neither the file nor its state folder would be written over, and
 * keeps the file open. WriteRecordingHeader then reads the state as the program will find it,
 * copies the state beside the recording when a setting differs from a new terminal's, and writes
 * the header's lines ahead of the action lines the program appends.
 */
#include "sim/recording.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "devices/identity_kind.h"
#include "fd_io.h"
#include "devices/terminal_devices.h"
#include "terminal.h"
#include "text/excerpt.h"
#include "wm/user_action.h"

namespace terminal {

namespace {

using ce::text::Excerpt;

constexpr std::string_view kScriptSuffix = ".script";

// The ID as --device-id-hex takes it: its bytes up to the last that is not
// zero (the option fills the rest with zeros), at least one.
std::string CompactHex(const DeviceIdBytes& id) {
    // Trailing zero bytes are dropped, but the loop stops at one byte, so the text is never empty:
    // the bytes 0A 3F 00 00 give "0A3F".
    size_t used = id.size();
    while (used > 1 && id[used - 1] == 0) --used;
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (size_t i = 0; i < used; ++i) {
        hex += kDigits[id[i] >> 4];
        hex += kDigits[id[i] & 15];
    }
    return hex;
}

std::string HeaderLine(const char* verb, std::vector<std::string> words) {
    ce::UserAction a;
    a.kind = ce::UserAction::Kind::Header;
    a.name = verb;
    a.words = std::move(words);
    return a.Describe(ce::UserAction::kWhole);
}

// The identity device is recognised by the dynamic type of its kind. Its ID is handled apart from
// the other devices, both when the start ID is read and when the state is copied.
bool IsIdentity(const DeviceSpec& spec) { return dynamic_cast<const IdentityKind*>(spec.kind.get()) != nullptr; }

}  // namespace

std::string RecordingStateFolder(const std::string& path) {
    // "run.script" gives "run.state", while "run.txt" gives "run.txt.state".
    std::string stem = path.ends_with(kScriptSuffix) ? path.substr(0, path.size() - kScriptSuffix.size()) : path;
    return stem + ".state";
}

std::variant<Recording, std::string> OpenRecording(const std::string& path) {
    Recording r{path, -1, RecordingStateFolder(path)};
    std::string named = "--record " + Excerpt(path);
    struct stat st;
    // lstat does not follow links, so any entry at that name counts as in the way, even a dangling
    // link. The check runs before open, so a refusal creates nothing.
    if (lstat(r.stateFolder.c_str(), &st) == 0)
        return named + ": " + Excerpt(r.stateFolder) + " is there already, and the recording may need that name for "
                       "its state; remove it or record to another file";
    // O_NOFOLLOW refuses a symbolic link at the path, and the 0644 mode applies only when the file
    // is created.
    r.fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0644);
    if (r.fd < 0) return named + ": " + std::strerror(errno);
    // Only a regular, empty file is accepted, so nothing already in the file is appended to.
    if (fstat(r.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 0) {
        bool regular = S_ISREG(st.st_mode);
        close(r.fd);
        if (!regular) return named + ": not a regular file";
        return named + " holds " + std::to_string(st.st_size) +
               " bytes already: record to a new or empty file, so that nothing is written over";
    }
    return r;
}

std::vector<std::string> RecordingHeader(const std::string& program, const std::vector<std::string>& runArgs,
                                         const DeviceIdBytes& startId, const std::optional<std::string>& stateName) {
    std::vector<std::string> options;
    for (const std::string& arg : runArgs) {
        size_t equals = arg.find('=');
        std::string name = arg.substr(0, equals);
        // Both ID options are dropped in either form, because the ID the session started with is
        // added after them. "--x=v" splits into two words, while an option without '=' stays one
        // word.
        if (name == "--device-id" || name == "--device-id-hex") continue;
        options.push_back(name);
        if (equals != std::string::npos) options.push_back(arg.substr(equals + 1));
    }
    options.push_back("--device-id-hex");
    options.push_back(CompactHex(startId));
    std::vector<std::string> lines = {
        // A folder given with --state replaces the header's state.
        stateName ? "# A session on the screen, recorded by terminal-sim. terminal-sim --script FILE runs it again, "
                    "from a copy of its state."
                  : "# A session on the screen, recorded by terminal-sim. terminal-sim --state NEW-FOLDER --script FILE "
                    "runs it again on a new terminal.",
        HeaderLine("program", {program}),
        HeaderLine("options", options),
    };
    if (stateName) lines.push_back(HeaderLine("state", {*stateName}));
    return lines;
}

std::optional<std::string> WriteRecordingHeader(const Recording& recording, const SimConfig& config,
                                                const std::vector<std::string>& runArgs, const std::string& program) {
    // Read as the program will find it, writing nothing: the ID the run
    // brings, else the one stored, else a new terminal's.
    const DeviceTable& table = TerminalDevices();
    StateDir state(config.StatePath());
    ShowContext context{config.codePage};
    // The start ID is the run's own, if given. Otherwise it is the identity device's stored ID,
    // and failing that the factory ID.
    DeviceIdBytes startId = config.deviceId.value_or(DeviceIdStore::Factory());
    bool needsState = false;
    for (const DeviceSpec& spec : table) {
        if (IsIdentity(spec)) {
            if (config.deviceId) continue;
            auto stored = DeviceIdStore(state, spec.file).Stored();
            if (auto* error = std::get_if<std::string>(&stored)) return *error;
            startId = std::get<std::optional<DeviceIdBytes>>(stored).value_or(startId);
            continue;
        }
        auto loaded = spec.kind->Load(spec, state, config);
        if (auto* error = std::get_if<std::string>(&loaded)) return *error;
        auto made = std::get<DeviceMaker>(loaded)();
        if (auto* error = std::get_if<std::string>(&made)) return *error;
        // needsState is set when any device's setting, shown under the code page, differs from a
        // detached default device's.
        needsState |= std::get<std::unique_ptr<Device>>(made)->Setting(context) !=
                      spec.kind->Detached(spec, std::nullopt)->Setting(context);
    }

    std::optional<std::string> stateName;
    if (needsState) {
        // mkdir fails if the folder has appeared since OpenRecording checked, so an existing
        // folder is never filled.
        if (mkdir(recording.stateFolder.c_str(), 0755) != 0)
            return "--record: cannot make " + Excerpt(recording.stateFolder) + ": " + std::strerror(errno);
        std::vector<std::string> files;
        for (const DeviceSpec& spec : table)
            if (!IsIdentity(spec)) files.push_back(spec.file);
        if (auto error = state.CopyTo(files, recording.stateFolder)) return "--record: the state: " + *error;
        // Only the last name of the folder goes into the header. With no slash, npos plus one is
        // zero and the whole name is kept.
        stateName = recording.stateFolder.substr(recording.stateFolder.rfind('/') + 1);
    }

    std::string word = program;
    // A bare name is kept as a program name. A path is made absolute when realpath succeeds, and
    // is left as given otherwise.
    if (program.find('/') != std::string::npos) {
        // A path, made whole: the recording may be run from another folder.
        if (char* resolved = realpath(program.c_str(), nullptr)) {
            word = resolved;
            free(resolved);
        }
    }
    std::string text;
    for (const std::string& line : RecordingHeader(word, runArgs, startId, stateName)) text += line + "\n";
    if (!WriteAll(recording.fd, text))
        return "--record: cannot write to " + Excerpt(recording.path) + ": " + std::strerror(errno);
    return std::nullopt;
}

}  // namespace terminal
