// The browser page's files (serve/page/), carried in the server.
#pragma once
#include <string_view>
#include <vector>

namespace terminal::serve {

struct PageAsset {
    std::string_view name;  // "handheld.js"
    std::string_view text;
};

const std::vector<PageAsset>& PageAssets();

}  // namespace terminal::serve
