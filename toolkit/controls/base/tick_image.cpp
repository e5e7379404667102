/*
 * Builds the default tick from a list of glyph points, and recolours any picture through the
 * drawing bitmap wrapper. The picture is decoded, cloned to 32-bit ARGB, locked for reading and
 * writing, tinted pixel by pixel and saved again as PNG.
 */
#include "toolkit/controls/base/tick_image.h"

#include <cstring>

#include "drawing/bitmap.h"
#include "toolkit/controls/base/glyph_images.h"

namespace toolkit {

namespace {

drawing::Argb TintPixel(drawing::Argb pixel, COLORREF tint) {
    // A transparent pixel shows nothing and stays so (recolouring it would give it alpha 255
    // minus its grey, an opaque block behind the tick).
    if ((pixel >> 24) == 0) return pixel;
    const COLORREF colour = drawing::ArgbToRgb(pixel);
    // An exactly white pixel is left untouched, alpha included.
    if (colour == 0xFFFFFF) return pixel;
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    // With the default tint, whose red, green and blue are 34, 202 and 221, a pixel (100, 60, 40)
    // has a grey of 66 and so alpha 189. Its parts become 100/255*34 = 13, 60/255*202 = 47 and
    // 40/255*221 = 34.
    const int grey = (r + g + b) / 3;
    const auto scaled = [](int part, int tintPart) { return static_cast<int>(part / 255.0 * tintPart); };
    const COLORREF tinted = RGB(scaled(r, GetRValue(tint)), scaled(g, GetGValue(tint)), scaled(b, GetBValue(tint)));
    return drawing::RgbToArgb(tinted, static_cast<BYTE>(255 - grey));
}

}  // namespace

drawing::Bytes MakeTickImage() {
    const GlyphPoint tick[] = {
        MakeGlyphPoint(3, 5, RGB(85, 129, 78)),  MakeGlyphPoint(3, 6, RGB(71, 133, 66)),
        MakeGlyphPoint(3, 7, RGB(66, 136, 66)),  MakeGlyphPoint(4, 6, RGB(70, 145, 62)),
        MakeGlyphPoint(4, 7, RGB(54, 148, 51)),  MakeGlyphPoint(4, 8, RGB(65, 144, 61)),
        MakeGlyphPoint(5, 7, RGB(53, 152, 44)),  MakeGlyphPoint(5, 8, RGB(54, 150, 50)),
        MakeGlyphPoint(5, 9, RGB(85, 133, 83)),  MakeGlyphPoint(6, 6, RGB(72, 139, 62)),
        MakeGlyphPoint(6, 7, RGB(57, 152, 52)),  MakeGlyphPoint(6, 8, RGB(54, 140, 51)),
        MakeGlyphPoint(7, 5, RGB(59, 152, 63)),  MakeGlyphPoint(7, 6, RGB(48, 148, 50)),
        MakeGlyphPoint(7, 7, RGB(61, 135, 60)),  MakeGlyphPoint(8, 4, RGB(67, 137, 72)),
        MakeGlyphPoint(8, 5, RGB(42, 141, 50)),  MakeGlyphPoint(8, 6, RGB(58, 150, 65)),
        MakeGlyphPoint(9, 3, RGB(83, 130, 75)),  MakeGlyphPoint(9, 4, RGB(72, 133, 64)),
        MakeGlyphPoint(9, 5, RGB(75, 130, 75)),
    };
    return RenderGlyphPoints(13, 12, tick);
}

drawing::Bytes TintImage(std::optional<COLORREF> tint, std::optional<std::span<const std::uint8_t>> picture) {
    // The built-in tick is made only when no picture is given; it must live on, because the span
    // at the next step points into it.
    const drawing::Bytes tick = picture ? drawing::Bytes() : MakeTickImage();
    drawing::Bitmap decoded, pixels;
    if (!decoded.CreateFromBytes(picture ? *picture : std::span<const std::uint8_t>(tick))) return {};
    const int w = static_cast<int>(decoded.GetWidth()), h = static_cast<int>(decoded.GetHeight());
    // Worked on as 32-bit ARGB whatever the picture's own format.
    if (!decoded.CloneAreaI(drawing::Rect(0, 0, w, h), PixelFormat32bppARGB, pixels)) return {};
    Gdiplus::BitmapData data{};
    if (!pixels.LockBits(drawing::Rect(0, 0, w, h), Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                         PixelFormat32bppARGB, data)) {
        return {};
    }
    // The top byte of the tint is masked off.
    const COLORREF colour = tint.value_or(kDefaultTickColour) & 0xFFFFFF;
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by the locked stride, which can exceed 4 * w.
        auto* row = static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
        for (int x = 0; x < w; ++x) {
            drawing::Argb pixel;
            // memcpy reads and writes the 32-bit value without relying on the row bytes being
            // aligned as an Argb.
            std::memcpy(&pixel, row + 4 * x, 4);
            pixel = TintPixel(pixel, colour);
            std::memcpy(row + 4 * x, &pixel, 4);
        }
    }
    // The bits are unlocked before saving, so the tinted pixels are what gets encoded.
    pixels.UnlockBits(data);
    return pixels.SaveToBytes(drawing::kPngFormat);
}

}  // namespace toolkit
