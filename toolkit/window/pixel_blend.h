// The composition's pixel work done on the bits of 32-bit DIB sections directly: clearing, copying
// and premultiplied source-over blending with a constant alpha, as GdiAlphaBlend does it
// (dst = src + dst x (255 - src alpha) / 255, each product rounded), without its per-call cost.
// Callers flush GDI (GdiFlush) before touching bits that GDI drew.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace toolkit {

// The pixels of the 32-bit DIB section selected into a device context.
struct SurfacePixels {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool bottomUp = true;

    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(bits + static_cast<std::ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride);
    }
    RECT Area() const { return RECT{0, 0, width, height}; }
};

// None when the DC holds no 32-bit DIB section (a device-dependent bitmap, a window DC).
std::optional<SurfacePixels> PixelsOf(HDC dc);

// The pixels of the 32-bit DIB section selected into dc, rows top-down, as stored (0xAARRGGBB,
// premultiplied), with its size; false (nothing read) when dc holds no such section.
bool ReadSurfacePixels(HDC dc, SIZE& size, std::vector<std::uint32_t>& pixels);
// Writes pixels read by ReadSurfacePixels into the 32-bit DIB section selected into dc; false
// (nothing written) when dc holds no such section of that size.
bool WriteSurfacePixels(HDC dc, SIZE size, const std::vector<std::uint32_t>& pixels);

// The rectangle (inside the surface) becomes transparent black.
void ClearPixels(const SurfacePixels& surface, const RECT& rect);
// Every pixel of the rectangle (inside the surface) becomes pixel.
void FillPixels(const SurfacePixels& surface, const RECT& rect, std::uint32_t pixel);
// The source's pixels from (sourceX, sourceY) copied onto the rectangle `to`; both inside their surfaces.
void CopyPixels(const SurfacePixels& destination, const RECT& to, const SurfacePixels& source, int sourceX, int sourceY);
// The source's premultiplied pixels from (sourceX, sourceY) blended over the rectangle `to` at the
// constant alpha (0..255); both inside their surfaces.
void BlendPixels(const SurfacePixels& destination, const RECT& to, const SurfacePixels& source, int sourceX,
                 int sourceY, int alpha);

}  // namespace toolkit
