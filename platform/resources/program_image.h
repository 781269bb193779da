// A program's compiled resources read from its executable file without
// running it. The build links the .res into the image in a section of its
// own, allocated like the program's constant data, so that strip keeps it:
// the resources are wherever the program is, even a stripped copy.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace ce::res {

// The section the build puts a program's .res in (cmake/embed_resources.S.in).
inline constexpr const char* kResourceSection = ".ce_resources";

// The bytes of that section in an ELF image (32- or 64-bit, little-endian),
// or why the image has none.
std::variant<std::span<const uint8_t>, std::string> ResourceSection(std::span<const uint8_t> image);

// The same from a file, reading only the headers and the section; why not,
// in words that follow the file's name ("is not a program: ...").
std::variant<std::vector<uint8_t>, std::string> ReadProgramResources(const std::string& path);
// Whether the file carries the section, its headers read and nothing more;
// why not, if it does not.
std::optional<std::string> CheckProgramImage(const std::string& path);

// The address space the image's loaded segments take, in bytes, each
// rounded to whole pages: what starting it needs before anything runs;
// nothing when its program headers can't be read.
std::optional<uint64_t> ImageAddressSpace(const std::string& path);

}  // namespace ce::res
