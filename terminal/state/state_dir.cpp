/*
 * Implements the state folder: bounded, non-blocking reads of single files, a lock taken with
 * flock on the folder's ".lock" file, replacement through an exclusively created temporary file,
 * and removal and copying of named files. The Replace that takes a held StateLock is the core of
 * each store: it sweeps temporaries left by killed runs, writes and flushes its own temporary,
 * keeps the old file's permissions and renames over the target. Paths that reach a state file
 * check its type with lstat or fstatat, and Read checks again on the open descriptor, so
 * non-regular files come back as error text.
 */
#include "state/state_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "text/excerpt.h"
#include "user_folders.h"

namespace terminal {

namespace {

// Read gives up once more than 1 MiB has been gathered.
constexpr size_t kMaxStateFile = 1u << 20;
// Temporary names are "<name>.new." followed by six characters; Replace builds them and
// IsTemporaryName recognizes them from these two constants.
constexpr char kTemporaryMark[] = ".new.";
constexpr size_t kTemporarySuffix = 6;

std::string Shown(const std::string& path) { return ce::text::Excerpt(path); }

std::string Because(const std::string& what, const std::string& path, int error) {
    return what + " " + Shown(path) + ": " + std::strerror(error);
}

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string NotRegular(const std::string& path, mode_t mode) {
    return Shown(path) + " is " + KindOf(mode) + ", not a regular file: the terminal leaves it alone; remove it";
}

// The folder, opened so that every file in it is reached relative to it.
int OpenFolder(const std::string& path) { return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// Closes its descriptor when it leaves scope; setting fd to -1 first hands the close to someone
// else.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

// write may take fewer bytes than asked, so the loop goes on from `done` until all are written,
// retries on EINTR, and returns false on any other error with errno left for the caller.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string RandomSuffix() {
    // 62 characters; sizeof kChars - 1 leaves out the NUL, so the index stays within 0 to 61.
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded from the kernel once: a name no other run picks at the same moment.
    static std::mt19937_64 rng([] {
        uint64_t seed = 0;
        if (getrandom(&seed, sizeof seed, 0) != sizeof seed)
            seed = static_cast<uint64_t>(time(nullptr)) ^ static_cast<uint64_t>(getpid()) << 32;
        return seed;
    }());
    std::string s;
    for (size_t i = 0; i < kTemporarySuffix; ++i) s += kChars[rng() % (sizeof kChars - 1)];
    return s;
}

void SleepMs(int ms) {
    // Splits milliseconds, e.g. 5 ms into 0 s and 5,000,000 ns; on EINTR nanosleep writes the time
    // still left into ts, so the loop sleeps only the rest.
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

}  // namespace

StateLock::~StateLock() {
    if (fd_ >= 0) close(fd_);  // closing the lock file's descriptor releases the lock
}

std::optional<std::string> StateDir::DefaultPath() {
    auto base = XdgFolder("XDG_STATE_HOME", ".local/state");
    if (!base) return std::nullopt;
    return *base + "/terminal-sim";
}

bool StateDir::IsTemporaryName(const std::string& name) {
    // rfind takes the last ".new.", and a mark at 0 leaves no file name before it. For
    // "device-id.new.aB3x9Z" the mark is at 9 and the suffix starts at 14, leaving 20 - 14 = 6
    // characters, so it counts as a temporary.
    size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    size_t suffix = mark + sizeof kTemporaryMark - 1;
    if (name.size() - suffix != kTemporarySuffix) return false;
    // The name before the mark may hold only lowercase letters and hyphens, so a name like
    // "Notes.new.abcdef" is not taken as a temporary and deleted.
    for (size_t i = 0; i < mark; ++i)
        if (!((name[i] >= 'a' && name[i] <= 'z') || name[i] == '-')) return false;
    for (size_t i = suffix; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Creates each prefix in turn: for "/a/b" the search from pos + 1 gives "/a", then npos gives
// "/a/b". EEXIST is accepted so existing parents pass, and the closing stat checks that the whole
// path really is a folder, since a plain file of that name also gives EEXIST.
std::optional<std::string> EnsureFolder(const std::string& path) {
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return Because("cannot create", partial, errno);
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Shown(path) + " is not a folder";
    return std::nullopt;
}

std::optional<std::string> StateDir::Ensure() const { return EnsureFolder(path_); }

StateDir::ReadResult StateDir::Read(const std::string& name) const {
    std::string file = FilePath(name);
    auto unreadable = [&](std::string why) { return ReadResult{ReadStatus::Unreadable, {}, std::move(why)}; };
    struct stat st;
    // lstat does not follow a link, so a link in the file's place is reported instead of read.
    if (lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return {ReadStatus::Missing, {}, {}};
        return unreadable(Because("cannot read", file, errno));
    }
    if (!S_ISREG(st.st_mode)) return unreadable(NotRegular(file, st.st_mode));
    // Checked again on the open file: something else may have taken its place.
    Fd f{open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (f.fd < 0) {
        // The file went away between lstat and open, so it counts as never stored.
        if (errno == ENOENT) return {ReadStatus::Missing, {}, {}};
        return unreadable(errno == ELOOP ? NotRegular(file, S_IFLNK) : Because("cannot read", file, errno));
    }
    if (fstat(f.fd, &st) != 0) return unreadable(Because("cannot read", file, errno));
    if (!S_ISREG(st.st_mode)) return unreadable(NotRegular(file, st.st_mode));
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    while (true) {
        ssize_t n = read(f.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(Because("cannot read", file, errno));
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        // Checked after each chunk, so the error comes once the size passes 1 MiB, at most one
        // 4096-byte buffer beyond it.
        if (bytes.size() > kMaxStateFile) return unreadable(Shown(file) + " is far too large for a state file");
    }
    return {ReadStatus::Ok, std::move(bytes), {}};
}

std::variant<StateLock, std::string> StateDir::Lock() const {
    std::string file = FilePath(kLockFile);
    struct stat st;
    // A .lock that is not a regular file is refused before open; the fstat after open checks again
    // what was actually opened.
    if (lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return NotRegular(file, st.st_mode);
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ELOOP ? NotRegular(file, S_IFLNK) : Because("cannot lock the state folder with", file, errno);
    // Wrapped right after open so that every return below closes the descriptor, unless the lock
    // itself is returned.
    StateLock lock(fd);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return NotRegular(file, st.st_mode);
    // Another run holds it only for the length of one store: wait, but not forever.
    for (int waited = 0;; waited += 5) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return lock;
        if (errno != EWOULDBLOCK && errno != EINTR) return Because("cannot lock the state folder with", file, errno);
        if (waited >= kLockWaitMs)
            return "another run has held the state folder's lock " + Shown(file) + " for " +
                   std::to_string(kLockWaitMs / 1000) + " s: is one stuck?";
        SleepMs(5);
    }
}

std::optional<std::string> StateDir::Replace(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // The lock lives until this function returns, covering the whole store.
    auto lock = Lock();
    if (auto* error = std::get_if<std::string>(&lock)) return *error;
    return Replace(std::get<StateLock>(lock), name, bytes);
}

std::variant<std::vector<std::string>, std::string> StateDir::Remove(const std::vector<std::string>& names) const {
    std::vector<std::string> removed;
    struct stat st;
    // A folder that does not exist gives an empty list and is not created; other lstat errors are
    // left to the open below.
    if (lstat(path_.c_str(), &st) != 0 && errno == ENOENT) return removed;
    Fd dir{OpenFolder(path_)};
    if (dir.fd < 0) return Because("cannot open the state folder", path_, errno);
    auto lock = Lock();
    if (auto* error = std::get_if<std::string>(&lock)) return *error;
    // Everything is checked before anything goes, so a reset is whole or nothing.
    for (const auto& name : names)
        if (fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
            return NotRegular(FilePath(name), st.st_mode) + "; nothing was reset";
    // Stale temporaries go first and lead the list of removed names.
    removed = RemoveStaleTemporaries(dir.fd);
    for (const auto& name : names) {
        // ENOENT is passed over, so names that were never stored are no error.
        if (unlinkat(dir.fd, name.c_str(), 0) == 0) {
            removed.push_back(name);
        } else if (errno != ENOENT) {
            return Because("cannot remove", FilePath(name), errno);
        }
    }
    // Flushing the folder makes the unlinks durable.
    fsync(dir.fd);
    return removed;
}

std::optional<std::string> StateDir::CopyTo(const std::vector<std::string>& names, const std::string& to) const {
    struct stat st;
    // stat follows links, so a folder reached through a link is accepted here, while Read checks
    // each file inside without following one.
    if (stat(path_.c_str(), &st) != 0) return Because("cannot read the state folder", path_, errno);
    if (!S_ISDIR(st.st_mode)) return Shown(path_) + " is no folder";
    for (const auto& name : names) {
        ReadResult read = Read(name);
        if (read.status == ReadStatus::Missing) continue;
        if (read.status == ReadStatus::Unreadable) return read.error;
        std::string copy = to + "/" + name;
        // O_EXCL fails when `to` already holds the name, and O_NOFOLLOW refuses a link there.
        Fd out{open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
        if (out.fd < 0 || !WriteAll(out.fd, read.bytes)) return Because("cannot write", copy, errno);
    }
    return std::nullopt;
}

std::vector<std::string> StateDir::RemoveStaleTemporaries(int dirFd) const {
    std::vector<std::string> removed;
    // Duplicated because closedir closes the descriptor that fdopendir took, while the caller goes
    // on using dirFd.
    int scan = dup(dirFd);
    if (scan < 0) return removed;
    DIR* d = fdopendir(scan);
    if (!d) {
        close(scan);
        return removed;
    }
    // Under the lock no live run has a temporary file here: any is a killed run's.
    while (dirent* e = readdir(d))
        if (IsTemporaryName(e->d_name) && unlinkat(dirFd, e->d_name, 0) == 0) removed.emplace_back(e->d_name);
    closedir(d);
    return removed;
}

std::optional<std::string> StateDir::Replace(const StateLock&, const std::string& name,
                                             const std::vector<uint8_t>& bytes) const {
    std::string file = FilePath(name);
    // The fault hook is asked before the folder is touched, so a store made to fail leaves no
    // temporary.
    if (storeFault_ && storeFault_()) return "cannot store " + Shown(file) + ": the store was made to fail (--fail Store:N)";
    Fd dir{OpenFolder(path_)};
    if (dir.fd < 0) return Because("cannot open the state folder", path_, errno);
    // The caller holds the lock, as the StateLock parameter requires, so the sweep runs under it.
    RemoveStaleTemporaries(dir.fd);

    // A name of our own that nothing else holds: never an existing file or link.
    std::string temp;
    Fd f;
    // With O_CREAT and O_EXCL, a random name that is taken fails with EEXIST and a new suffix is
    // drawn; after 102 failed attempts the error is returned.
    for (int attempt = 0; f.fd < 0; ++attempt) {
        temp = name + kTemporaryMark + RandomSuffix();
        f.fd = openat(dir.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
        if (f.fd < 0 && (errno != EEXIST || attempt > 100)) return Because("cannot write", FilePath(temp), errno);
    }
    // On failure the temporary goes, and the old file stays as it was.
    auto discard = [&](const char* what, const std::string& path) {
        // errno is saved before unlinkat can change it.
        int e = errno;
        unlinkat(dir.fd, temp.c_str(), 0);
        return Because(what, path, e);
    };
    if (!WriteAll(f.fd, bytes)) return discard("cannot write", FilePath(temp));
    // The new file keeps the old one's permissions (a user's chmod 600 stays).
    struct stat old;
    // The mode is copied only from a regular old file; when there is none, the file keeps the 0644
    // given to openat, less the umask.
    if (fstatat(dir.fd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode) &&
        fchmod(f.fd, old.st_mode & 07777) != 0)
        return discard("cannot keep the permissions of", file);
    if (fsync(f.fd) != 0) return discard("cannot flush", FilePath(temp));
    // f.fd is cleared before close so that Fd's destructor does not close the descriptor a second
    // time when close fails.
    int fd = f.fd;
    f.fd = -1;
    if (close(fd) != 0) return discard("cannot flush", FilePath(temp));
    // A folder or other non-file in the way is damage to report, not to replace.
    struct stat st;
    // Checked just before the rename, since renameat would put the file in place of a link or FIFO
    // at that name.
    if (fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
        unlinkat(dir.fd, temp.c_str(), 0);
        return NotRegular(file, st.st_mode);
    }
    if (renameat(dir.fd, temp.c_str(), dir.fd, name.c_str()) != 0) return discard("cannot replace", file);
    // Make the rename itself durable.
    fsync(dir.fd);
    return std::nullopt;
}

}  // namespace terminal
