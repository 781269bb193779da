/*
 * Reads, creates and replaces the 64-byte device ID file through a StateDir. Load first reads
 * without locking, and only when no file exists does it take the folder's lock, read again and
 * write the factory ID, so two runs starting on an empty folder end up sharing one ID. Stored
 * turns a file of the wrong length into an error message instead of a value. Save and
 * CheckReplaceable go straight to the folder without parsing anything.
 */
#include "state/device_id_store.h"

#include <cstring>

#include "text/excerpt.h"

namespace terminal {

std::optional<DeviceIdBytes> ParseDeviceId(std::string_view content) {
    DeviceIdBytes id;
    // Any length other than exactly 64 bytes, an empty file included, is refused rather than
    // padded or cut: a 63-byte file gives nothing.
    if (content.size() != id.size()) return std::nullopt;
    std::memcpy(id.data(), content.data(), id.size());
    return id;
}

DeviceIdBytes DeviceIdStore::Factory() {
    // Zero-initialized so the bytes after the 8-character ID stay zero; sizeof kId - 1 leaves out
    // the terminating NUL.
    DeviceIdBytes id{};
    const char kId[] = "SIM00001";
    std::memcpy(id.data(), kId, sizeof kId - 1);
    return id;
}

std::variant<DeviceIdBytes, std::string> DeviceIdStore::Load(bool* created) const {
    // Cleared first so that a caller sees false on every error path.
    if (created) *created = false;
    auto stored = Stored();
    if (auto* error = std::get_if<std::string>(&stored)) return *error;
    if (const auto& id = std::get<std::optional<DeviceIdBytes>>(stored)) return *id;
    // A new terminal: another run on the same folder may be making it too.
    auto lock = dir_.Lock();
    if (auto* error = std::get_if<std::string>(&lock)) return *error;
    // Read again under the lock: another run may have written its ID between the first read and
    // the lock, and that ID is then returned instead of overwritten.
    stored = Stored();
    if (auto* error = std::get_if<std::string>(&stored)) return *error;
    if (const auto& id = std::get<std::optional<DeviceIdBytes>>(stored)) return *id;
    DeviceIdBytes id = Factory();
    // Stores with the lock already held; the lock is released when `lock` goes out of scope on
    // return.
    if (auto error = dir_.Replace(std::get<StateLock>(lock), fileName_, std::vector<uint8_t>(id.begin(), id.end())))
        return *error;
    if (created) *created = true;
    return id;
}

std::variant<std::optional<DeviceIdBytes>, std::string> DeviceIdStore::Stored() const {
    auto read = dir_.Read(fileName_);
    // A missing file is no error: the empty optional tells Load to create one.
    if (read.status == StateDir::ReadStatus::Missing) return std::optional<DeviceIdBytes>();
    if (read.status == StateDir::ReadStatus::Unreadable) return read.error;
    if (auto id = ParseDeviceId(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size())))
        return id;
    // The message carries the size found, e.g. "(65 bytes; it must hold exactly 64)", and the file
    // stays as it is.
    return "the stored device ID " + ce::text::Excerpt(dir_.FilePath(fileName_)) + " is damaged (" +
           std::to_string(read.bytes.size()) +
           " bytes; it must hold exactly 64): store a new one with --device-id, or remove the file "
           "to start from the factory ID";
}

std::optional<std::string> DeviceIdStore::CheckReplaceable() const {
    auto read = dir_.Read(fileName_);
    // Only an unreadable file stops a replace; a missing file, or one of the wrong length, passes.
    if (read.status == StateDir::ReadStatus::Unreadable) return read.error;
    return std::nullopt;
}

std::optional<std::string> DeviceIdStore::Save(const DeviceIdBytes& id) const {
    // This Replace takes and releases the folder's lock itself, for this one store.
    return dir_.Replace(fileName_, std::vector<uint8_t>(id.begin(), id.end()));
}

}  // namespace terminal
