// Unicode's blocks, in code point order.
#pragma once

#include <span>
#include <string_view>

namespace typeglass {

struct UnicodeBlock {
    char32_t first;
    char32_t last;
    std::string_view name;
};

std::span<const UnicodeBlock> UnicodeBlocks();

} // namespace typeglass
