/*
 * Builds look keys by appending each value's raw bytes to a string, and keeps up to kLooks painted
 * surfaces in a most-recently-used vector. A key is built with LookKey and passed to CopyInto or
 * Keep. CopyInto moves a hit to the front. Keep replaces an entry with the same key and drops the
 * last entry when the list is full.
 */
#include "toolkit/controls/base/kept_looks.h"

#include <algorithm>
#include <cstring>

#include "toolkit/window/pixel_blend.h"

namespace toolkit {

// The value goes in as its eight raw bytes, so every integer argument takes the same fixed width.
LookKey& LookKey::Add(std::int64_t value) {
    text_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
}

// The length goes first, so ("ab", "c") and ("a", "bc") give different keys.
LookKey& LookKey::Add(std::string_view text) {
    Add(static_cast<std::int64_t>(text.size()));
    text_.append(text);
    return *this;
}

// For example, 2000 bytes go in as -2000 and then two digests. A whole block's length is never
// negative, so the two forms cannot be confused.
LookKey& LookKey::Add(std::span<const std::uint8_t> bytes) {
    if (bytes.size() <= kWholeBytes) {
        return Add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // A large picture goes in as its length and two independent 64-bit digests (FNV-1a from two
    // starting values, one over the bytes reversed), so that a control's few keys stay small.
    std::uint64_t forward = 0xCBF29CE484222325ull, backward = 0x84222325CBF29CE4ull;
    constexpr std::uint64_t kPrime = 0x100000001B3ull;
    for (std::size_t i = 0, n = bytes.size(); i < n; ++i) {
        forward = (forward ^ bytes[i]) * kPrime;
        // Both digests advance in the same pass, with the second one reading from the last byte
        // backwards.
        backward = (backward ^ bytes[n - 1 - i]) * kPrime;
    }
    Add(-static_cast<std::int64_t>(bytes.size()));
    return Add(static_cast<std::int64_t>(forward)).Add(static_cast<std::int64_t>(backward));
}

LookKey& LookKey::Add(const FontRecord& font) {
    Add(font.FaceName).Add(font.Size).Add(font.Style).Add(font.TextColour);
    return Add(font.GlowOn).Add(font.GlowColour).Add(font.GlowBlur);
}

LookKey& LookKey::Add(const drawing::SkinImage& skin) {
    const auto addRect = [this](const drawing::RectF& r) {
        for (const float v : {r.X, r.Y, r.Width, r.Height}) {
            // A float goes in as its exact bit pattern, so 0.0 and -0.0 give different keys.
            std::int32_t bits = 0;
            static_assert(sizeof bits == sizeof v);
            std::memcpy(&bits, &v, sizeof bits);
            Add(bits);
        }
    };
    Add(skin.IsLoaded() ? 1 : 0);
    for (int state = 0; state < drawing::SkinImage::kStates; ++state) {
        const drawing::SkinStateRecord& record = skin.GetState(state);
        const SIZE size = skin.GetSize(state);
        Add(record.image).Add(record.noGrid).Add(record.drawMode).Add(size.cx).Add(size.cy);
        Add(record.margins.left).Add(record.margins.top).Add(record.margins.right).Add(record.margins.bottom);
        addRect(record.marginRect);
        // The cell count precedes the cells, so lists of different lengths stay apart.
        Add(static_cast<std::int64_t>(record.cells.size()));
        for (const drawing::RectF& cell : record.cells) addRect(cell);
    }
    return *this;
}

bool KeptLooks::CopyInto(const std::string& key, HDC dc) {
    const auto found = std::find_if(looks_.begin(), looks_.end(), [&](const Look& look) { return look.key == key; });
    // A failed write returns false and leaves the entry where it was.
    if (found == looks_.end() || !WriteSurfacePixels(dc, found->size, found->pixels)) return false;
    // This moves the hit to the front and keeps the order of the others.
    std::rotate(looks_.begin(), found, found + 1);
    return true;
}

void KeptLooks::Keep(std::string key, HDC dc) {
    Look look{std::move(key), SIZE{}, {}};
    // An unreadable surface keeps nothing, and any entry already held for the key stays.
    if (!ReadSurfacePixels(dc, look.size, look.pixels)) return;
    const auto same = std::find_if(looks_.begin(), looks_.end(), [&](const Look& l) { return l.key == look.key; });
    // The old entry goes before the size check. With four kept and a repeated key, the list drops
    // to three and nothing else is evicted.
    if (same != looks_.end()) looks_.erase(same);
    if (looks_.size() >= kLooks) looks_.pop_back();
    looks_.insert(looks_.begin(), std::move(look));
}

}  // namespace toolkit
