/*
 * Keeps drawn skin-state pictures in one module-wide vector, most recently used first, with at
 * most 16 entries. Each entry is matched by its copied state record, size and pixel-offset mode.
 * CopyKeptSkinState looks for a match, draws and inserts on a miss, moves the picture to the front
 * and copies it out. The two query functions only look and never reorder the entries.
 */
#include "toolkit/controls/base/kept_skin_states.h"

#include <algorithm>
#include <vector>

#include "drawing/graphics.h"
#include "toolkit/window/layered_output.h"

namespace toolkit {
namespace {

constexpr std::size_t kKeptPictures = 16;

struct KeptState {
    drawing::SkinStateRecord record;
    SIZE size{};
    bool halfPixelOffset = false;
    DibSurface picture;

    // The size and flags are compared first, and the picture bytes last.
    bool Matches(const drawing::SkinStateRecord& r, SIZE s, bool offset) const {
        return size.cx == s.cx && size.cy == s.cy && halfPixelOffset == offset && record.noGrid == r.noGrid &&
               record.drawMode == r.drawMode && record.margins == r.margins &&
               SameRect(record.marginRect, r.marginRect) && SameCells(record.cells, r.cells) &&
               record.image == r.image;
    }

private:
    static bool SameRect(const drawing::RectF& a, const drawing::RectF& b) {
        // Floats must be exactly equal.
        return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
    }
    static bool SameCells(const std::vector<drawing::RectF>& a, const std::vector<drawing::RectF>& b) {
        // The four-iterator form makes cell lists of different lengths unequal.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameRect);
    }
};

// Most recently used first.
std::vector<KeptState>& Kept() {
    // The vector is built on first use and shared by every face.
    static std::vector<KeptState> kept;
    return kept;
}

// The picture kept for the state record at size, or the end of the kept ones.
std::vector<KeptState>::iterator FindKept(const drawing::SkinStateRecord& record, SIZE size, bool halfPixelOffset) {
    std::vector<KeptState>& kept = Kept();
    return std::find_if(kept.begin(), kept.end(),
                        [&](const KeptState& k) { return k.Matches(record, size, halfPixelOffset); });
}

// The state drawn as FacePainter draws a skin first on a clear surface: the face's clip, its text
// and smoothing modes, the pixel offset of its kind.
DibSurface DrawState(drawing::SkinImage& skin, int state, SIZE size, bool halfPixelOffset) {
    DibSurface picture = DibSurface::Create(size.cx, size.cy);
    drawing::Graphics graphics;
    if (!picture || !graphics.CreateFromHDC(picture.GetHDC())) return DibSurface();
    // The clip is one pixel wider and taller than the picture, as with the face's default clip.
    graphics.SetClipRectI(0, 0, size.cx + 1, size.cy + 1);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (halfPixelOffset) graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    // This leaves the skin's destination rectangle at (0, 0, size).
    skin.SetDestRect(0, 0, size.cx, size.cy);
    skin.DrawState(state, graphics);
    // Both flushes make sure the GDI+ and GDI writes have reached the surface before it is copied.
    graphics.Flush(Gdiplus::FlushIntentionSync);
    graphics.Delete();
    GdiFlush();
    return picture;
}

}  // namespace

bool CopyKeptSkinState(drawing::SkinImage& skin, int state, SIZE size, bool halfPixelOffset, HDC target) {
    // Bad arguments are rejected before anything is drawn or kept.
    if (!target || state < 0 || state >= drawing::SkinImage::kStates || size.cx < 1 || size.cy < 1) return false;
    const drawing::SkinStateRecord& record = skin.GetState(state);
    std::vector<KeptState>& kept = Kept();
    auto found = FindKept(record, size, halfPixelOffset);
    if (found == kept.end()) {
        DibSurface picture = DrawState(skin, state, size, halfPixelOffset);
        if (!picture) return false;
        // With 16 kept, the last one goes first, then the new picture brings the count back to 16.
        if (kept.size() >= kKeptPictures) kept.pop_back();
        // The record is copied, so later matches do not depend on the skin object.
        kept.insert(kept.begin(), KeptState{record, size, halfPixelOffset, std::move(picture)});
        found = kept.begin();
    } else if (found != kept.begin()) {
        std::rotate(kept.begin(), found, found + 1);
        found = kept.begin();
    }
    // If the copy fails, the picture still stays kept at the front.
    return BitBlt(target, 0, 0, size.cx, size.cy, found->picture.GetHDC(), 0, 0, SRCCOPY) != FALSE;
}

std::size_t KeptSkinStateCount() { return Kept().size(); }

bool SkinStateKept(const drawing::SkinImage& skin, int state, SIZE size, bool halfPixelOffset) {
    if (state < 0 || state >= drawing::SkinImage::kStates) return false;
    return FindKept(skin.GetState(state), size, halfPixelOffset) != Kept().end();
}

}  // namespace toolkit
