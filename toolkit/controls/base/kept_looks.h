// The pictures a control painted, each kept with the text of everything it was painted from (its
// look key): a look painted again from the same inputs is copied in instead (a board slot going
// between its normal, hot and pressed looks). Keys hold the values themselves (pictures over 1 KB
// as their length and two 64-bit digests), so a changed skin, size, title, font or state does not
// find a stale picture.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/skin_image.h"
#include "toolkit/window/toolkit_startup.h"

namespace toolkit {

// Builds a look key. Each value goes in with its length, so that two different lists of values
// never give the same text.
class LookKey {
public:
    // Byte blocks up to this size go in whole; larger ones as their length and digests.
    static constexpr std::size_t kWholeBytes = 1024;

    LookKey& Add(std::int64_t value);
    LookKey& Add(std::string_view text);
    LookKey& Add(std::span<const std::uint8_t> bytes);
    LookKey& Add(const FontRecord& font);
    // Every state's picture, cells, draw mode and margins.
    LookKey& Add(const drawing::SkinImage& skin);
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// A control's kept looks: a few, the least recently used going first.
class KeptLooks {
public:
    static constexpr std::size_t kLooks = 4;

    // Copies the picture kept for key into the 32-bit surface selected into dc when it has that
    // picture's size; false (dc untouched) when none is kept.
    bool CopyInto(const std::string& key, HDC dc);
    // Keeps the picture of the 32-bit surface selected into dc for key.
    void Keep(std::string key, HDC dc);
    void Clear() { looks_.clear(); }
    std::size_t Count() const { return looks_.size(); }

private:
    struct Look {
        std::string key;
        SIZE size{};
        std::vector<std::uint32_t> pixels;
    };
    std::vector<Look> looks_;  // most recently used first
};

}  // namespace toolkit
