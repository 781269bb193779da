/*
 * Wraps POSIX reads and writes: ReadScript appends a script chunk by chunk while checking the line
 * and total limits, WriteAll loops until every byte is written, and EmptyFile truncates regular
 * files only.
 */
#include "fd_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "wm/script.h"

namespace terminal {

std::optional<std::string> ReadScript(int fd, std::string& out) {
    // A file's size is known: the text is read into room made once.
    struct stat st;
    // Only a regular file within the limit gets its room up front; a pipe's text grows as it is
    // read.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && static_cast<size_t>(st.st_size) <= ce::kMaxScriptBytes)
        out.reserve(out.size() + static_cast<size_t>(st.st_size));
    char buffer[65536];
    size_t lineStart = out.size();
    int line = 1;
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::string("cannot be read: ") + std::strerror(errno);
        if (n == 0) return std::nullopt;
        size_t before = out.size();
        out.append(buffer, static_cast<size_t>(n));
        // Only the new bytes are scanned, and lineStart carries over between chunks, so a line
        // split across two reads is measured whole.
        for (size_t i = before; i < out.size(); ++i) {
            if (out[i] != '\n') continue;
            // The break keeps lineStart at the long line's start, so the check below reports it by
            // its number.
            if (i - lineStart > ce::kMaxScriptLineBytes) break;
            lineStart = i + 1;
            ++line;
        }
        if (out.size() - lineStart > ce::kMaxScriptLineBytes)
            return "line " + std::to_string(line) + " is over 1 MiB, the most one line of a script may hold";
        // Checked after each chunk, so no more than one 64 KiB buffer past the limit is ever held.
        if (out.size() > ce::kMaxScriptBytes) return std::string("is over 16 MiB, the most a script may hold");
    }
}

bool EmptyFile(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    // A pipe or terminal counts as emptied without any call.
    return !S_ISREG(st.st_mode) || ftruncate(fd, 0) == 0;
}

bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace terminal
