/*
 * Owns memory device contexts with their 32-bit sections selected. Create builds a section with
 * CreateDib32, and Adopt selects it into a new context and reads its size, stride and row order
 * from GetObjectA. GetPixel reads those stored bits directly, and Reset undoes the selection
 * before deleting the context and then the bitmap. The same file also adds rounded outlines to a
 * path and pushes a context's picture to a layered window.
 */
#include "toolkit/window/layered_output.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "drawing/dib_canvas.h"

namespace toolkit {

DibSurface::DibSurface(DibSurface&& other) noexcept {
    *this = std::move(other);
}

DibSurface& DibSurface::operator=(DibSurface&& other) noexcept {
    if (this != &other) {
        // Anything this surface already holds is released first; the exchanges then leave the
        // source empty, so its destructor frees nothing.
        Reset();
        dc_ = std::exchange(other.dc_, nullptr);
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        oldBitmap_ = std::exchange(other.oldBitmap_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bits_ = std::exchange(other.bits_, nullptr);
        stride_ = std::exchange(other.stride_, 0);
        bottomUp_ = std::exchange(other.bottomUp_, true);
    }
    return *this;
}

DibSurface DibSurface::Create(int width, int height) {
    return Adopt(CreateDib32(width, height));
}

DibSurface DibSurface::Adopt(UniqueGdi<HBITMAP> bitmap) {
    DibSurface surface;
    if (!bitmap) return surface;
    UniqueDC dc(CreateCompatibleDC(nullptr));
    // On each early return the surface is still empty, and the UniqueGdi and UniqueDC locals free
    // what was made.
    if (!dc) return surface;
    HGDIOBJ old = SelectObject(dc.get(), bitmap.get());
    if (old == nullptr || old == HGDI_ERROR) return surface;
    // The displaced bitmap is kept so Reset can select it back before DeleteDC.
    surface.oldBitmap_ = old;
    surface.dc_ = dc.release();
    surface.bitmap_ = bitmap.release();
    DIBSECTION section{};
    // Only a DIB section fills a whole DIBSECTION; any other bitmap falls back to BITMAP for its
    // size, and bits_ stays null so GetPixel answers 0.
    if (GetObjectA(surface.bitmap_, sizeof section, &section) == sizeof section) {
        surface.width_ = section.dsBm.bmWidth;
        surface.height_ = section.dsBm.bmHeight;
        if (section.dsBm.bmBits && section.dsBm.bmBitsPixel == 32) {
            surface.bits_ = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
            surface.stride_ = section.dsBm.bmWidthBytes;
            surface.bottomUp_ = section.dsBmih.biHeight > 0;
        }
    } else {
        BITMAP plain{};
        if (GetObjectA(surface.bitmap_, sizeof plain, &plain)) {
            surface.width_ = plain.bmWidth;
            surface.height_ = plain.bmHeight;
        }
    }
    return surface;
}

std::uint32_t DibSurface::GetPixel(int x, int y) const {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Pending GDI drawing is flushed so the bits read are current.
    GdiFlush();
    // Bottom-up rows are flipped: with height 10, y 0 reads stored row 9.
    const int row = bottomUp_ ? height_ - 1 - y : y;
    std::uint32_t pixel;
    std::memcpy(&pixel, bits_ + static_cast<std::size_t>(row) * stride_ + static_cast<std::size_t>(x) * 4,
                sizeof pixel);
    return pixel;
}

void DibSurface::Reset() {
    if (dc_) {
        if (oldBitmap_) SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    oldBitmap_ = nullptr;
    width_ = 0;
    height_ = 0;
    bits_ = nullptr;
    stride_ = 0;
    bottomUp_ = true;
}

UniqueGdi<HBITMAP> CreateDib32(int width, int height, void** bits) {
    if (bits) *bits = nullptr;
    if (width < 1 || height < 1) return UniqueGdi<HBITMAP>();
    return UniqueGdi<HBITMAP>(drawing::CreateDibSection32(width, height, bits));
}

DibSurface CreateDibDC(const RECT& rectangle) {
    return DibSurface::Create(rectangle.right - rectangle.left, rectangle.bottom - rectangle.top);
}

bool AddRoundRectToPath(drawing::GraphicsPath& path, float x, float y, float width, float height, float corner) {
    constexpr float kTolerance = 1e-7f;
    // A corner of 0.5 becomes 1, and 150 becomes 100.
    if (std::fabs(corner) <= kTolerance) return path.AddRectangle(x, y, width, height);
    if (corner < 1 - kTolerance) corner = 1;
    if (corner > 100 + kTolerance) corner = 100;
    // With x 0, width 50 and corner 10, r is 40: the arcs run clockwise from the top-right at 270
    // degrees.
    const float r = (x + width) - corner;
    const float b = (y + height) - corner;
    path.AddArc(r, y, corner, corner, 270, 90);
    path.AddArc(r - 1, b - 1, corner + 1, corner + 1, 0, 90);
    path.AddArc(x, b, corner, corner, 90, 90);
    path.AddArc(x, y, corner, corner, 180, 90);
    return path.CloseFigure();
}

bool UpdateLayeredFromDC(HWND window, HDC source, const LayeredUpdate& update) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT position{update.x.value_or(r.left), update.y.value_or(r.top)};
    SIZE size{update.width.value_or(r.right - r.left), update.height.value_or(r.bottom - r.top)};
    POINT sourcePoint{update.sourceX.value_or(0), update.sourceY.value_or(0)};
    // AC_SRC_ALPHA expects premultiplied pixels. Only the low byte of alpha is kept: 300 becomes
    // 44.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(update.alpha.value_or(255) & 0xFF), AC_SRC_ALPHA};
    return UpdateLayeredWindow(window, nullptr, &position, &size, source, &sourcePoint, 0, &blend, ULW_ALPHA) != FALSE;
}

}  // namespace toolkit
