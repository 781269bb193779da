// The terminal's persisted state: one small file per device in a folder.
//
// Every store writes a temporary file of its own (created exclusively, never
// through a link), flushes it, renames it over the old file and flushes the
// folder, so a store cut short leaves the old file and a reader never sees a
// partial one. One lock file per folder serializes the stores of every run
// on it, and the read-modify-writes (the suspend count). A state file that is
// not a regular file (a link, a FIFO, a device, a folder) is never opened in
// a way that could block or write through it: it reads as unusable.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace terminal {

class StateDir;

// The folder's lock, held from Lock() until destroyed.
class StateLock {
public:
    StateLock(StateLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    StateLock& operator=(StateLock&&) = delete;
    ~StateLock();

private:
    friend class StateDir;
    explicit StateLock(int fd) : fd_(fd) {}
    int fd_;
};

class StateDir {
public:
    // True when the store about to be made is to fail, as a terminal short
    // of memory would fail it (--fail Store:N); none: every store is tried.
    using StoreFault = std::function<bool()>;

    explicit StateDir(std::string path, StoreFault storeFault = {})
        : path_(std::move(path)), storeFault_(std::move(storeFault)) {}

    // The default folder: $XDG_STATE_HOME/terminal-sim, else
    // ~/.local/state/terminal-sim; nothing when the user has no home.
    static std::optional<std::string> DefaultPath();
    // The lock file in the folder, and the pattern of the temporary files.
    static constexpr const char* kLockFile = ".lock";
    static bool IsTemporaryName(const std::string& name);
    // How long a store waits for a lock that another run holds.
    static constexpr int kLockWaitMs = 10000;

    const std::string& path() const { return path_; }
    std::string FilePath(const std::string& name) const { return path_ + "/" + name; }

    // Creates the folder and its parents; the reason on failure.
    std::optional<std::string> Ensure() const;

    enum class ReadStatus { Ok, Missing, Unreadable };
    struct ReadResult {
        ReadStatus status;
        std::vector<uint8_t> bytes;
        std::string error;  // Unreadable: why, naming the file
    };
    // Reads a whole state file without following a link or blocking.
    ReadResult Read(const std::string& name) const;

    // Waits for the folder's lock (the folder must exist); why not otherwise.
    std::variant<StateLock, std::string> Lock() const;

    // Replaces a file with `bytes`, holding the lock for this one store.
    std::optional<std::string> Replace(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // The same, for a caller that holds the lock already.
    std::optional<std::string> Replace(const StateLock& held, const std::string& name,
                                       const std::vector<uint8_t>& bytes) const;

    // Removes the named files (and any temporaries a killed run left), under
    // the lock: the names removed, temporaries first, or why not. A non-regular file in the way
    // stops it before anything goes; a missing folder or file is nothing to remove.
    std::variant<std::vector<std::string>, std::string> Remove(const std::vector<std::string>& names) const;

    // Copies the named files that are here into the folder `to` (which must
    // exist and hold none of them), as they are: a run that starts from the
    // copy starts where this folder is, and changes nothing here. Why not
    // otherwise (a file that cannot be read or written, or is no regular file).
    std::optional<std::string> CopyTo(const std::vector<std::string>& names, const std::string& to) const;

private:
    // Removes temporary files that a run killed during a store left behind;
    // the names removed.
    std::vector<std::string> RemoveStaleTemporaries(int dirFd) const;

    std::string path_;
    StoreFault storeFault_;
};

// Creates a folder and its parents; the reason on failure.
std::optional<std::string> EnsureFolder(const std::string& path);

}  // namespace terminal
