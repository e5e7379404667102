/*
 * Builds 32-bit DibSurfaces and blends device contexts for the toolkit's painters. A surface comes
 * from nothing, from encoded bytes, or from a decoded Bitmap. SurfaceOfPicture on bytes first
 * takes the section the decoded-image cache made ahead, then falls back to the Bitmap overload,
 * which tries GDI+'s direct copy and only then draws the picture through DrawPictureOn. Both
 * public blends go through one GdiAlphaBlend wrapper and differ only in the alpha format they
 * pass. The remaining routines are stand-alone: the draw hook's call and rectangle arithmetic over
 * window rectangles.
 */
#include "toolkit/window/painter_helpers.h"

#include <algorithm>
#include <array>
#include <utility>

#include "drawing/bitmap.h"
#include "drawing/call_with_arguments.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/graphics.h"

namespace toolkit {
namespace {

// AlphaBlendDC passes AC_SRC_ALPHA as format and BlendDCConstantAlpha passes 0; nothing else
// differs between them.
BOOL Blend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
           int sourceHeight, std::optional<int> alpha, BYTE format) {
    // Only the low byte of the constant alpha is kept, so 256 becomes 0 and -1 becomes 255; no
    // alpha means 255, fully opaque.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha.value_or(255) & 0xFF), format};
    return GdiAlphaBlend(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, blend);
}

}  // namespace

DibSurface CreateMemoryDC(int width, int height, const std::optional<drawing::Bytes>& picture) {
    // Only this path uses width and height.
    if (!picture) return DibSurface::Create(width, height);
    drawing::Bitmap decoded;
    // A picture that does not decode gives a default-constructed, empty surface.
    if (!drawing::DecodedImageCache::Decode(*picture, decoded)) return DibSurface();
    // The surface takes ownership of the returned handle through UniqueGdi.
    return DibSurface::Adopt(UniqueGdi<HBITMAP>(decoded.GetHBITMAP(0)));
}

DibSurface SurfaceOfPicture(drawing::Bitmap& picture) {
    // GDI+ writes the pixels straight into a new section; the draw below is only the fallback.
    if (UniqueGdi<HBITMAP> copied(picture.CopyToSection()); copied) return DibSurface::Adopt(std::move(copied));
    // A picture GDI+ cannot hand over in that format is drawn instead, onto a clean section.
    DibSurface surface =
        DibSurface::Create(static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()));
    // When Create fails, the empty surface is returned without drawing.
    if (surface) DrawPictureOn(surface, picture);
    return surface;
}

DibSurface SurfaceOfPicture(std::span<const std::uint8_t> bytes, drawing::Bitmap& decoded) {
    // The ahead-made section is taken once, so a second call for the same bytes falls through to
    // the Bitmap overload.
    if (UniqueGdi<HBITMAP> ahead = drawing::DecodedImageCache::TakeSectionAhead(bytes)) {
        return DibSurface::Adopt(std::move(ahead));
    }
    return SurfaceOfPicture(decoded);
}

void DrawPictureOn(const DibSurface& surface, drawing::Bitmap& picture, double angle) {
    const float width = static_cast<float>(picture.GetWidth());
    const float height = static_cast<float>(picture.GetHeight());
    drawing::Graphics graphics;
    // When GDI+ cannot wrap the surface's DC, the surface is left as it was (transparent for a
    // fresh section).
    if (!graphics.CreateFromHDC(surface.GetHDC())) return;
    // The turn is about the picture's centre, for example (50, 30) for a 100 x 60 picture; parts
    // turned outside the surface are cut off.
    if (angle != 0) graphics.RotateWorldTransformAt(static_cast<float>(angle), drawing::PointF(width / 2, height / 2));
    graphics.DrawImageRect(picture, 0, 0, width, height);
    // A synchronous flush puts the pixels into the section before callers read its bits or blend
    // from it.
    graphics.Flush(Gdiplus::FlushIntentionSync);
    graphics.Delete();
}

BOOL AlphaBlendDC(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, std::optional<int> alpha) {
    return Blend(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, alpha,
                 AC_SRC_ALPHA);
}

BOOL BlendDCConstantAlpha(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                          int sourceWidth, int sourceHeight, std::optional<int> alpha) {
    return Blend(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, alpha, 0);
}

bool CallDrawHookPainted(std::uintptr_t routine, int mode, std::intptr_t userValue, std::intptr_t graphics, HDC dc) {
    // Returning true here counts as "painted" to the caller.
    if (routine == 0 || mode == 1 || mode == 2) return true;
    // The argument order the routine receives: user value, graphics, dc, two zeros, then the
    // picture-finished code.
    const std::array<std::intptr_t, 6> args{userValue, graphics, reinterpret_cast<std::intptr_t>(dc),
                                            0,         0,        kDrawHookPictureDone};
    // Only an answer of exactly 0 counts as painted.
    return drawing::CallWithArguments(routine, args) == 0;
}

bool GetRegionBox(const RECT& a, const RECT& b, RECT& out) {
    RECT overlap;
    // IntersectRect reports no overlap for rectangles that only share an edge, so out keeps its
    // old value.
    if (!IntersectRect(&overlap, &a, &b)) return false;
    out = overlap;
    return true;
}

RECT GetRelativeWindowRect(HWND window, HWND reference) {
    RECT r{};
    RECT ref{};
    GetWindowRect(window, &r);
    GetWindowRect(reference, &ref);
    // Window (110, 220, 310, 420) against reference (100, 200, 300, 400) gives (10, 20, 210, 220);
    // a failed GetWindowRect leaves that rectangle at zeros.
    return RECT{r.left - ref.left, r.top - ref.top, r.right - ref.left, r.bottom - ref.top};
}

RECT GetVisibleChildRect(HWND window, HWND parent) {
    if (!parent) parent = GetParent(window);
    RECT child{};
    RECT p{};
    GetWindowRect(window, &child);
    GetWindowRect(parent, &p);
    // Left and top clamp to 0, right and bottom to the parent's edges. Parent (100, 100, 300, 300)
    // and child (80, 150, 350, 200) give (0, 50, 200, 100).
    return RECT{child.left < p.left ? 0 : child.left - p.left, child.top < p.top ? 0 : child.top - p.top,
                std::min(p.right, child.right) - p.left, std::min(p.bottom, child.bottom) - p.top};
}

}  // namespace toolkit
