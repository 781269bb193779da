// A folder of a run's own under $TMPDIR (else /tmp), removed with what it
// holds when it goes: a run's copy of a state, a suite's working files.
#pragma once
#include <optional>
#include <string>
#include <variant>

namespace terminal {

class TempFolder {
public:
    // A new folder "PREFIX.XXXXXX"; why not otherwise.
    static std::variant<TempFolder, std::string> Make(const std::string& prefix);

    TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TempFolder& operator=(TempFolder&&) = delete;
    ~TempFolder() { Remove(); }

    const std::string& path() const { return path_; }
    // Removes it now, with what it holds.
    void Remove();
    // Leaves it where it is, for the user to see; its path.
    std::string Keep();

private:
    explicit TempFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// Removes `path` and, when it is a folder, what it holds, following no link.
void RemoveTree(const std::string& path);

}  // namespace terminal
