/*
 * Works on the bits of the 32-bit DIB section selected into a DC. PixelsOf finds that section, and
 * the other routines address its rows through SurfacePixels::Row whichever way up it is stored.
 * Whole surfaces are copied to and from packed top-down vectors. Rectangles are cleared, filled,
 * copied or blended in place with no clipping here, so callers keep every rectangle inside both
 * surfaces. BlendPixels takes four pixels at a time with SSE2 and finishes each row's remainder
 * with scalar code that uses the same rounding, so both paths give identical pixels.
 */
#include "toolkit/window/pixel_blend.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace toolkit {
namespace {

// x * y / 255, rounded to the nearest, for x and y in 0..255.
inline std::uint32_t Scale(std::uint32_t x, std::uint32_t y) {
    // Adding t >> 8 and shifting again divides by 255 with rounding. For x = y = 255, t = 65153
    // gives 255; for x = y = 128, t = 16512 gives 64 (16384 / 255 = 64.25).
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// One premultiplied source pixel over one destination pixel.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    // The alpha channel goes through the same loop, so the result's alpha is sa + da x (255 - sa)
    // / 255.
    const std::uint32_t keep = 255 - (s >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t c = Channel(s, shift) + Scale(Channel(d, shift), keep);
        // The clamp only matters for source pixels with a colour above their alpha, which are not
        // valid premultiplied pixels.
        if (c > 255) c = 255;
        out |= c << shift;
    }
    return out;
}

// A source pixel at a constant alpha below 255.
inline std::uint32_t Faded(std::uint32_t s, std::uint32_t alpha) {
    std::uint32_t out = 0;
    // Alpha is scaled along with the colours, so the pixel stays premultiplied.
    for (int shift = 0; shift < 32; shift += 8) out |= Scale(Channel(s, shift), alpha) << shift;
    return out;
}

}  // namespace

std::optional<SurfacePixels> PixelsOf(HDC dc) {
    const HGDIOBJ bitmap = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
    DIBSECTION section{};
    // GetObject fills the whole DIBSECTION only for a DIB section; a device-dependent bitmap
    // reports the smaller BITMAP size and is refused here.
    if (!bitmap || GetObjectA(bitmap, sizeof section, &section) != sizeof section) return std::nullopt;
    // BI_BITFIELDS layouts and sections without bits are refused, so every accepted pixel is a
    // plain 32-bit word.
    if (!section.dsBm.bmBits || section.dsBm.bmBitsPixel != 32 || section.dsBmih.biCompression != BI_RGB) {
        return std::nullopt;
    }
    // A positive biHeight marks a bottom-up section; Row flips the row index for it.
    return SurfacePixels{static_cast<std::uint8_t*>(section.dsBm.bmBits), section.dsBm.bmWidth,
                         section.dsBm.bmHeight, section.dsBm.bmWidthBytes, section.dsBmih.biHeight > 0};
}

bool ReadSurfacePixels(HDC dc, SIZE& size, std::vector<std::uint32_t>& pixels) {
    const std::optional<SurfacePixels> surface = PixelsOf(dc);
    if (!surface || surface->width < 1 || surface->height < 1) return false;
    // Pending GDI drawing must reach the bits before they are read, and before they are
    // overwritten in the write below.
    GdiFlush();
    const auto width = static_cast<std::size_t>(surface->width);
    pixels.resize(width * static_cast<std::size_t>(surface->height));
    for (int y = 0; y < surface->height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width, surface->Row(y), width * 4);
    }
    size = SIZE{surface->width, surface->height};
    return true;
}

bool WriteSurfacePixels(HDC dc, SIZE size, const std::vector<std::uint32_t>& pixels) {
    const std::optional<SurfacePixels> surface = PixelsOf(dc);
    const auto width = static_cast<std::size_t>(size.cx);
    // The size and the vector length must match the section exactly, or nothing is written.
    if (!surface || surface->width != size.cx || surface->height != size.cy ||
        pixels.size() != width * static_cast<std::size_t>(size.cy)) {
        return false;
    }
    GdiFlush();
    for (int y = 0; y < size.cy; ++y) {
        std::memcpy(surface->Row(y), pixels.data() + static_cast<std::size_t>(y) * width, width * 4);
    }
    return true;
}

void ClearPixels(const SurfacePixels& surface, const RECT& rect) {
    // An empty or inverted rectangle copies nothing: zero bytes per row, or no rows at all.
    const std::size_t bytes = static_cast<std::size_t>(rect.right - rect.left) * 4;
    for (int y = rect.top; y < rect.bottom; ++y) std::memset(surface.Row(y) + rect.left, 0, bytes);
}

void FillPixels(const SurfacePixels& surface, const RECT& rect, std::uint32_t pixel) {
    for (int y = rect.top; y < rect.bottom; ++y) std::fill(surface.Row(y) + rect.left, surface.Row(y) + rect.right, pixel);
}

void CopyPixels(const SurfacePixels& destination, const RECT& to, const SurfacePixels& source, int sourceX,
                int sourceY) {
    const std::size_t bytes = static_cast<std::size_t>(to.right - to.left) * 4;
    for (int y = to.top; y < to.bottom; ++y) {
        // Destination row y takes source row sourceY + (y - to.top), so the source rectangle keeps
        // the destination's size.
        std::memcpy(destination.Row(y) + to.left, source.Row(sourceY + (y - to.top)) + sourceX, bytes);
    }
}

namespace {

// Four premultiplied source pixels over four destination pixels, each channel
// s + round(d x (255 - source alpha) / 255), saturated: the same as Over, four at a time.
inline __m128i OverFour(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    auto scaleHalf = [&](__m128i dHalf, __m128i sHalf) {
        // The source alpha of each of the two pixels in all four of its channels.
        __m128i alpha = _mm_shufflelo_epi16(sHalf, _MM_SHUFFLE(3, 3, 3, 3));
        alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
        // d x (255 - a) + 128 is at most 65153, which fits an unsigned 16-bit lane, and the shifts
        // are logical, so no lane overflows.
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(dHalf, _mm_sub_epi16(full, alpha)), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i low = scaleHalf(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
    const __m128i high = scaleHalf(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
    // The saturating add matches the clamp to 255 in Over.
    return _mm_adds_epu8(s, _mm_packus_epi16(low, high));
}

// Four source pixels at a constant alpha: each channel round(s x alpha / 255).
inline __m128i FadeFour(__m128i s, __m128i alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    auto scaleHalf = [&](__m128i sHalf) {
        // alpha is the constant in every 16-bit lane, alpha lanes included, as in Faded.
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(sHalf, alpha), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    return _mm_packus_epi16(scaleHalf(_mm_unpacklo_epi8(s, zero)), scaleHalf(_mm_unpackhi_epi8(s, zero)));
}

}  // namespace

void BlendPixels(const SurfacePixels& destination, const RECT& to, const SurfacePixels& source, int sourceX,
                 int sourceY, int alpha) {
    // A constant of 0 or below leaves the destination untouched; above 255 it is clamped to 255.
    if (alpha <= 0) return;
    const int width = to.right - to.left;
    const auto constant = static_cast<std::uint32_t>(alpha > 255 ? 255 : alpha);
    const __m128i constantWide = _mm_set1_epi16(static_cast<short>(constant));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (int y = to.top; y < to.bottom; ++y) {
        std::uint32_t* d = destination.Row(y) + to.left;
        const std::uint32_t* s = source.Row(sourceY + (y - to.top)) + sourceX;
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            if (constant != 255) sv = FadeFour(sv, constantWide);
            const __m128i zero = _mm_setzero_si128();
            // Four pixels that are all zero after fading would add nothing, so the destination is
            // left as it is.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;  // nothing over anything
            __m128i* dp = reinterpret_cast<__m128i*>(d + x);
            // When all four alphas are 255, Over reduces to s + d x 0 = s, so the source is stored
            // directly.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, alphaMask), alphaMask)) == 0xFFFF) {
                _mm_storeu_si128(dp, sv);  // all opaque: the source alone
            } else {
                _mm_storeu_si128(dp, OverFour(sv, _mm_loadu_si128(dp)));
            }
        }
        // The scalar tail takes the rest of each row; for a width of 10, eight pixels go through
        // SSE2 and two through here.
        for (; x < width; ++x) {
            std::uint32_t pixel = s[x];
            if (constant != 255) pixel = Faded(pixel, constant);
            if (pixel == 0) continue;
            // The same two shortcuts as above apply, one pixel at a time.
            d[x] = (pixel >> 24) == 255 ? pixel : Over(pixel, d[x]);
        }
    }
}

}  // namespace toolkit
