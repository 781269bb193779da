/*
 * Makes uniquely named folders under $TMPDIR, else /tmp, with mkdtemp, and removes them with what
 * they hold through nftw. A TempFolder owns its path until Remove or Keep clears it, and the
 * destructor's Remove does nothing on an empty path.
 */
#include "temp_folder.h"

#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/excerpt.h"

namespace terminal {

std::variant<TempFolder, std::string> TempFolder::Make(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    // An unset, empty or relative TMPDIR falls back to /tmp.
    std::string folder = tmp && *tmp == '/' ? tmp : "/tmp";
    std::string pattern = folder + "/" + prefix + ".XXXXXX";
    if (!mkdtemp(pattern.data()))
        return "cannot make a folder in " + ce::text::Excerpt(folder) + " (TMPDIR): " + std::strerror(errno);
    return TempFolder(pattern);
}

void TempFolder::Remove() {
    if (!path_.empty()) RemoveTree(path_);
    path_.clear();
}

std::string TempFolder::Keep() {
    std::string kept = path_;
    path_.clear();
    return kept;
}

void RemoveTree(const std::string& path) {
    // Deepest first, links removed as links.
    nftw(
        path.c_str(), [](const char* file, const struct stat*, int, struct FTW*) {
            // FTW_DEPTH visits a folder's contents before the folder, so each folder is empty by
            // the time std::remove reaches it; FTW_PHYS removes links themselves. Errors are
            // ignored and the walk goes on.
            std::remove(file);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace terminal
