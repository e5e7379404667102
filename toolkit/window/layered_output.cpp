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
    if (!dc) return surface;
    HGDIOBJ old = SelectObject(dc.get(), bitmap.get());
    if (old == nullptr || old == HGDI_ERROR) return surface;
    surface.oldBitmap_ = old;
    surface.dc_ = dc.release();
    surface.bitmap_ = bitmap.release();
    DIBSECTION section{};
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
    GdiFlush();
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

namespace {

// The 32-bit DIB section selected into dc: its first row as stored, the step from one row to the
// next from the top down, and its size; null when there is none.
std::uint8_t* SectionOf(HDC dc, std::ptrdiff_t& step, SIZE& size) {
    const HGDIOBJ bitmap = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
    DIBSECTION section{};
    if (!bitmap || GetObjectA(bitmap, sizeof section, &section) != sizeof section || !section.dsBm.bmBits ||
        section.dsBm.bmBitsPixel != 32) {
        return nullptr;
    }
    size = SIZE{section.dsBm.bmWidth, section.dsBm.bmHeight};
    auto* bits = static_cast<std::uint8_t*>(section.dsBm.bmBits);
    const std::ptrdiff_t stride = section.dsBm.bmWidthBytes;
    if (section.dsBmih.biHeight > 0) {  // bottom-up
        step = -stride;
        return bits + stride * (size.cy - 1);
    }
    step = stride;
    return bits;
}

}  // namespace

bool ReadSurfacePixels(HDC dc, SIZE& size, std::vector<std::uint32_t>& pixels) {
    std::ptrdiff_t step = 0;
    SIZE found{};
    const std::uint8_t* row = SectionOf(dc, step, found);
    if (!row || found.cx < 1 || found.cy < 1) return false;
    GdiFlush();
    const auto width = static_cast<std::size_t>(found.cx);
    pixels.resize(width * static_cast<std::size_t>(found.cy));
    for (std::size_t y = 0; y < static_cast<std::size_t>(found.cy); ++y, row += step) {
        std::memcpy(pixels.data() + y * width, row, width * 4);
    }
    size = found;
    return true;
}

bool WriteSurfacePixels(HDC dc, SIZE size, const std::vector<std::uint32_t>& pixels) {
    std::ptrdiff_t step = 0;
    SIZE found{};
    std::uint8_t* row = SectionOf(dc, step, found);
    const auto width = static_cast<std::size_t>(size.cx);
    if (!row || found.cx != size.cx || found.cy != size.cy ||
        pixels.size() != width * static_cast<std::size_t>(size.cy)) {
        return false;
    }
    GdiFlush();
    for (std::size_t y = 0; y < static_cast<std::size_t>(size.cy); ++y, row += step) {
        std::memcpy(row, pixels.data() + y * width, width * 4);
    }
    return true;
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
    if (std::fabs(corner) <= kTolerance) return path.AddRectangle(x, y, width, height);
    if (corner < 1 - kTolerance) corner = 1;
    if (corner > 100 + kTolerance) corner = 100;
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
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(update.alpha.value_or(255) & 0xFF), AC_SRC_ALPHA};
    return UpdateLayeredWindow(window, nullptr, &position, &size, source, &sourcePoint, 0, &blend, ULW_ALPHA) != FALSE;
}

}  // namespace toolkit
