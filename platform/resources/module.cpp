/*
 * Holds the executable's parsed resource entries and serves the Win32 module and resource calls
 * from them. A Module is built from a .res image, either the linked-in bytes or a given one. It
 * keeps its entries and the icon groups loaded so far. HICON values are made-up numbers that index
 * that icon list, and IconOf maps them back. The functions below all work on Module::Current() and
 * refuse a module handle other than its fixed instance.
 */
#include "resources/module.h"

#include <unistd.h>

#include <climits>

#include "kernel/kernel.h"
#include "text/utf.h"
#include <windows.h>

// The executable's compiled resources, linked in by its build; absent in
// executables without resources.
extern "C" {
// These are weak, so they are null when nothing defines them, and Linked() then builds an empty,
// invalid module.
extern const uint8_t ce_module_resources[] __attribute__((weak));
extern const uint8_t ce_module_resources_end[] __attribute__((weak));
}

namespace ce::res {

namespace {
// The module handle: an address no real object lives at, as on the device
// where it is the image's load address.
HINSTANCE const kModuleHandle = reinterpret_cast<HINSTANCE>(0x00010000);
}  // namespace

Module::Module(const uint8_t* data, size_t size) {
    // An absent or empty image leaves the module invalid with no entries, and so does one that
    // ParseResFile rejects.
    if (!data || size == 0) return;
    if (auto entries = ParseResFile(data, size)) {
        entries_ = std::move(*entries);
        valid_ = true;
    }
}

std::unique_ptr<Module> Module::Linked() {
    const uint8_t* begin = ce_module_resources;
    const uint8_t* end = ce_module_resources_end;
    // The size is zero unless both bounds exist and end lies after begin.
    size_t size = begin && end && end > begin ? static_cast<size_t>(end - begin) : 0;
    return std::unique_ptr<Module>(new Module(begin, size));
}

std::unique_ptr<Module> Module::FromImage(const std::vector<uint8_t>& resImage) {
    return std::unique_ptr<Module>(new Module(resImage.data(), resImage.size()));
}

HINSTANCE Module::Instance() const { return kModuleHandle; }

const ResourceEntry* Module::Find(const ResId& type, const ResId& name) const {
    for (const auto& e : entries_)
        if (e.type == type && e.name == name) return &e;
    return nullptr;
}

HICON Module::LoadIcon(const ResId& group) {
    // A group already loaded gets back the handle it first got. Handles are 0x20000 plus four
    // times the index, so the first group is 0x20000 and the third is 0x20008.
    for (size_t i = 0; i < icons_.size(); ++i)
        if (icons_[i]->group == group) return reinterpret_cast<HICON>(0x20000 + 4 * i);
    // Type 14 is the icon group resource type.
    const ResourceEntry* entry = Find(ResId::Ordinal(14), group);
    if (!entry) return nullptr;
    auto images = ParseIconGroup(entry->data);
    if (!images || images->empty()) return nullptr;
    // Each entry is held by a unique_ptr, so a pointer from IconOf keeps pointing at the same
    // LoadedIcon as more groups are added.
    icons_.push_back(std::make_unique<LoadedIcon>(LoadedIcon{group, std::move(*images)}));
    return reinterpret_cast<HICON>(0x20000 + 4 * (icons_.size() - 1));
}

const LoadedIcon* Module::IconOf(HICON icon) const {
    uintptr_t v = reinterpret_cast<uintptr_t>(icon);
    // A value below the base, or not on a step of four from it, is not a handle this module gave
    // out.
    if (v < 0x20000 || (v - 0x20000) % 4) return nullptr;
    size_t i = (v - 0x20000) / 4;
    return i < icons_.size() ? icons_[i].get() : nullptr;
}

}  // namespace ce::res

using ce::res::Module;
using ce::res::ResId;

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
    return lpModuleName ? nullptr : Module::Current().Instance();
}

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    if ((hModule && hModule != Module::Current().Instance()) || !lpFilename || nSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    char path[PATH_MAX];
    // readlink does not terminate its output, so n bounds the view.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return 0;
    auto wide = ce::text::Utf8ToUtf16(std::string_view(path, n)).value_or(u"");
    DWORD count = static_cast<DWORD>(wide.size());
    // A name too long for the buffer is cut to nSize - 1 characters and still terminated, with
    // ERROR_INSUFFICIENT_BUFFER set.
    if (count >= nSize) {
        count = nSize - 1;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
    }
    wide.copy(lpFilename, count);
    lpFilename[count] = 0;
    return count;
}

HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
    Module& module = Module::Current();
    if (hModule && hModule != module.Instance()) return nullptr;
    const auto* entry = module.Find(ResId::From(lpType), ResId::From(lpName));
    if (!entry) SetLastError(ERROR_FILE_NOT_FOUND);
    // The handle is the entry's address, and null when nothing matched.
    return reinterpret_cast<HRSRC>(const_cast<ce::res::ResourceEntry*>(entry));
}

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
    if (ce::Kernel::Get().Trip("LoadIconW")) return nullptr;
    Module& module = Module::Current();
    if (hInstance != module.Instance()) return nullptr;
    return module.LoadIcon(ResId::From(lpIconName));
}

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    Module& module = Module::Current();
    if (hInstance != module.Instance() || !lpBuffer || cchBufferMax <= 0) return 0;
    // Strings live in blocks of 16: block (id / 16 + 1), entry id % 16, each a
    // counted UTF-16 string.
    const auto* block = module.Find(ResId::Ordinal(6), ResId::Ordinal(static_cast<uint16_t>(uID / 16 + 1)));
    lpBuffer[0] = 0;
    if (!block) return 0;
    ce::res::Reader r(block->data.data(), block->data.size());
    // Entries before the wanted one are skipped by their lengths. For id 35 the block is 3, and
    // three strings are skipped.
    for (UINT i = 0; i < uID % 16 && r.ok(); ++i) r.Bytes(r.U16() * 2u);
    uint16_t length = r.U16();
    auto bytes = r.Bytes(length * 2u);
    // A zero length means the string is not defined. Both this case and a short block return 0
    // with the buffer left empty.
    if (!r.ok() || length == 0) return 0;
    // At most cchBufferMax - 1 characters are copied, leaving room for the terminator. A length of
    // 10 into a buffer of 8 copies 7.
    int count = length < cchBufferMax ? length : cchBufferMax - 1;
    for (int i = 0; i < count; ++i) lpBuffer[i] = bytes[2 * i] | (bytes[2 * i + 1] << 8);
    lpBuffer[count] = 0;
    return count;
}
