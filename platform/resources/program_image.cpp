/*
 * Finds the resource section in an ELF executable, from bytes in memory or from a file read piece
 * by piece with pread. It also measures the address space the loadable segments need. Both sources
 * sit behind ImageReader, whose Fits check keeps every read inside the image, so Locate parses the
 * ELF header, the section table and the name table the same way for either. Failures come back as
 * reasons in words. The file functions open the path themselves, and Closed closes the descriptor
 * on every return.
 */
#include "resources/program_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace ce::res {

namespace {

// More than any program's resources; a section claiming more is damage.
constexpr uint64_t kLargestSection = 64u << 20;
// A table claiming more sections than this is taken as damage before any room is made for it.
constexpr uint64_t kMostSections = 1u << 16;
constexpr uint32_t kNoBits = 8;  // SHT_NOBITS: a section with no bytes in the file

// Reads n bytes as a little-endian number: the bytes 0x34 0x12 give 0x1234.
uint64_t Little(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = n; i-- > 0;) v = v << 8 | p[i];
    return v;
}

// Reads `size` bytes at `offset` of the image into `out`; false past its end.
struct ImageReader {
    virtual ~ImageReader() = default;
    virtual uint64_t Size() const = 0;
    virtual bool Read(uint64_t offset, void* out, size_t size) const = 0;
    // The check is written as size <= Size() - offset so that a huge size cannot overflow offset +
    // size.
    bool Fits(uint64_t offset, uint64_t size) const { return offset <= Size() && size <= Size() - offset; }
};

struct SpanReader : ImageReader {
    std::span<const uint8_t> image;
    uint64_t Size() const override { return image.size(); }
    bool Read(uint64_t offset, void* out, size_t size) const override {
        if (!Fits(offset, size)) return false;
        std::memcpy(out, image.data() + offset, size);
        return true;
    }
};

struct FileReader : ImageReader {
    int fd = -1;
    uint64_t size = 0;
    uint64_t Size() const override { return size; }
    bool Read(uint64_t offset, void* out, size_t n) const override {
        if (!Fits(offset, n)) return false;
        auto* to = static_cast<uint8_t*>(out);
        // pread may return fewer bytes than asked. The loop keeps reading until all n are in,
        // retries on EINTR, and fails on an error or at end of file.
        while (n > 0) {
            ssize_t got = pread(fd, to, n, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            to += got, offset += static_cast<uint64_t>(got), n -= static_cast<size_t>(got);
        }
        return true;
    }
};

struct Found {
    uint64_t offset = 0, size = 0;
};

// Where the resource section lies in the image, or why there is none. The
// section headers and their names are read at once, not one by one.
std::variant<Found, std::string> Locate(const ImageReader& image) {
    // The first 16 bytes hold the magic, the class and the byte order; only after reading them is
    // the full header's length known.
    uint8_t header[64] = {};
    if (!image.Read(0, header, 16) || std::memcmp(header, "\x7f" "ELF", 4) != 0)
        return std::string("not an executable of this system (no ELF header)");
    // Class 2 is 64-bit and class 1 is 32-bit. Encoding 1 is little-endian, the only order Little
    // reads.
    bool wide = header[4] == 2;
    if ((header[4] != 1 && !wide) || header[5] != 1) return std::string("an ELF image of a kind this reader does not know");
    if (!image.Read(0, header, wide ? 64 : 52)) return std::string("its ELF header is cut short");
    // The section table offset, entry size, count and names index sit at 0x28, 0x3A, 0x3C and 0x3E
    // in a 64-bit header, and at 0x20, 0x2E, 0x30 and 0x32 in a 32-bit one.
    uint64_t tableAt = wide ? Little(header + 0x28, 8) : Little(header + 0x20, 4);
    size_t entrySize = static_cast<size_t>(Little(header + (wide ? 0x3A : 0x2E), 2));
    uint64_t count = Little(header + (wide ? 0x3C : 0x30), 2);
    uint64_t namesIndex = Little(header + (wide ? 0x3E : 0x32), 2);
    size_t minimumEntry = wide ? 64 : 40;
    if (tableAt == 0) return std::string("it has no section headers");
    if (entrySize < minimumEntry) return std::string("its section headers are damaged");

    // Counts too large for the header are kept in the first section's header.
    if (count == 0 || namesIndex == 0xFFFF) {
        uint8_t first[64];
        if (!image.Read(tableAt, first, minimumEntry)) return std::string("its section headers are cut short");
        // In that case the count is the first header's size field and the names index is its link
        // field.
        if (count == 0) count = wide ? Little(first + 32, 8) : Little(first + 20, 4);
        if (namesIndex == 0xFFFF) namesIndex = wide ? Little(first + 40, 4) : Little(first + 24, 4);
    }
    // namesIndex must name a section that exists. An entry over 1024 bytes is taken as damage,
    // which bounds the table at 65536 entries of 1 KiB.
    if (count > kMostSections || namesIndex >= count || entrySize > 1024) return std::string("its section headers are damaged");
    // Room is made only for a table the file holds.
    if (!image.Fits(tableAt, count * entrySize)) return std::string("its section headers are cut short");
    std::vector<uint8_t> table(static_cast<size_t>(count) * entrySize);
    if (!image.Read(tableAt, table.data(), table.size())) return std::string("its section headers are cut short");
    auto entry = [&](uint64_t i) { return table.data() + i * entrySize; };
    // A section header's file offset and size sit at 24 and 32 in 64-bit headers, and at 16 and 20
    // in 32-bit ones.
    auto section = [&](const uint8_t* h) {
        return Found{wide ? Little(h + 24, 8) : Little(h + 16, 4), wide ? Little(h + 32, 8) : Little(h + 20, 4)};
    };
    Found namesAt = section(entry(namesIndex));
    if (namesAt.size > kLargestSection || !image.Fits(namesAt.offset, namesAt.size))
        return std::string("its section names run past the end of the file");
    std::string names(static_cast<size_t>(namesAt.size), '\0');
    if (!image.Read(namesAt.offset, names.data(), names.size())) return std::string("its section names are cut short");
    const std::string wanted = kResourceSection;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* h = entry(i);
        uint64_t nameAt = Little(h, 4);
        // Comparing wanted.size() + 1 characters includes the terminating zero, so a name that
        // only starts with the wanted one does not match. A name cut off by the end of the table
        // fails too, because compare stops at the string's end. The nameAt check keeps compare
        // from throwing.
        if (nameAt >= names.size() || names.compare(nameAt, wanted.size() + 1, wanted.c_str(), wanted.size() + 1) != 0)
            continue;
        Found found = section(h);
        // Only the first section with the wanted name is considered. If it has no bytes in the
        // file or does not fit, the search ends with a reason.
        if (Little(h + 4, 4) == kNoBits || found.size == 0) return "its " + wanted + " section is empty";
        if (found.size > kLargestSection || !image.Fits(found.offset, found.size))
            return "its " + wanted + " section runs past the end of the file";
        return found;
    }
    return "it carries none of the resources that the terminal's programs carry (no " + wanted + " section)";
}

}  // namespace

std::variant<std::span<const uint8_t>, std::string> ResourceSection(std::span<const uint8_t> image) {
    SpanReader reader;
    reader.image = image;
    auto located = Locate(reader);
    if (auto* error = std::get_if<std::string>(&located)) return *error;
    const Found& f = std::get<Found>(located);
    // Locate has already checked that the section fits, so the subspan lies inside image.
    return image.subspan(static_cast<size_t>(f.offset), static_cast<size_t>(f.size));
}

namespace {

// The file opened for reading its headers, never blocking on a FIFO nor
// taking a terminal as the controlling one; why not otherwise.
std::variant<Found, std::string> LocateInFile(const std::string& path, FileReader& reader) {
    reader.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (reader.fd < 0) return std::string(std::strerror(errno));
    struct stat st;
    if (fstat(reader.fd, &st) != 0) return std::string(std::strerror(errno));
    // Folders and other non-regular files are refused before any read, since their st_size is no
    // length to read within.
    if (S_ISDIR(st.st_mode)) return std::string("a folder, not a program");
    if (!S_ISREG(st.st_mode)) return std::string("not a regular file");
    // The file's size at this point bounds every Fits check that follows.
    reader.size = static_cast<uint64_t>(st.st_size);
    return Locate(reader);
}

// Closed holds a reference to the reader's fd, so a descriptor opened after Closed is made is
// still closed when the function returns.
struct Closed {
    int& fd;
    ~Closed() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

std::optional<std::string> CheckProgramImage(const std::string& path) {
    FileReader reader;
    Closed closed{reader.fd};
    auto located = LocateInFile(path, reader);
    if (auto* error = std::get_if<std::string>(&located)) return *error;
    return std::nullopt;
}

std::optional<uint64_t> ImageAddressSpace(const std::string& path) {
    FileReader reader;
    Closed closed{reader.fd};
    reader.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st;
    if (reader.fd < 0 || fstat(reader.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    reader.size = static_cast<uint64_t>(st.st_size);
    uint8_t header[64] = {};
    if (!reader.Read(0, header, 16) || std::memcmp(header, "\x7f" "ELF", 4) != 0) return std::nullopt;
    bool wide = header[4] == 2;
    if (!reader.Read(0, header, wide ? 64 : 52)) return std::nullopt;
    // The program table offset, entry size and count sit at 0x20, 0x36 and 0x38 in a 64-bit
    // header, and at 0x1C, 0x2A and 0x2C in a 32-bit one.
    uint64_t tableAt = wide ? Little(header + 0x20, 8) : Little(header + 0x1C, 4);
    size_t entrySize = static_cast<size_t>(Little(header + (wide ? 0x36 : 0x2A), 2));
    uint64_t count = Little(header + (wide ? 0x38 : 0x2C), 2);
    // An entry shorter than a program header (56 or 32 bytes) or over 1024 bytes means damage. The
    // count is at most 65535, so count * entrySize cannot overflow.
    if (entrySize < (wide ? 56u : 32u) || entrySize > 1024 || !reader.Fits(tableAt, count * entrySize)) return std::nullopt;
    std::vector<uint8_t> table(static_cast<size_t>(count) * entrySize);
    if (!reader.Read(tableAt, table.data(), table.size())) return std::nullopt;
    constexpr uint64_t kPage = 4096, kLoad = 1;
    uint64_t total = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* h = table.data() + i * entrySize;
        // Only PT_LOAD segments, type 1, take address space.
        if (Little(h, 4) != kLoad) continue;
        // The segment's virtual address and its size in memory, which also counts zero-filled
        // space beyond its bytes in the file.
        uint64_t address = wide ? Little(h + 0x10, 8) : Little(h + 0x08, 4);
        uint64_t size = wide ? Little(h + 0x28, 8) : Little(h + 0x14, 4);
        // Each segment is rounded out to whole pages. Address 0x1234 with size 0x100 spans 0x1000
        // to 0x2000, one page.
        uint64_t first = address / kPage * kPage, end = (address + size + kPage - 1) / kPage * kPage;
        // An end below its start means the rounding wrapped past 2^64.
        if (end < first) return std::nullopt;
        total += end - first;
    }
    return total;
}

std::variant<std::vector<uint8_t>, std::string> ReadProgramResources(const std::string& path) {
    FileReader reader;
    Closed closed{reader.fd};
    auto located = LocateInFile(path, reader);
    if (auto* error = std::get_if<std::string>(&located)) return *error;
    const Found& f = std::get<Found>(located);
    std::vector<uint8_t> bytes(static_cast<size_t>(f.size));
    // A read that stops short gives a reason instead of partial bytes.
    if (!reader.Read(f.offset, bytes.data(), bytes.size())) return std::string("the file could not be read whole");
    return bytes;
}

}  // namespace ce::res
