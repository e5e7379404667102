/*
 * Decodes background pictures through the decoded-image cache and inspects or reworks them with
 * GDI+. It tests for nine-grid mark pixels, samples a one-pixel colour, and re-encodes the picture
 * as PNG with faded edge bands. Source chooses between the given bytes and a file's bytes for the
 * last two. Each routine returns its neutral result (0 or empty bytes) at the first step that
 * fails.
 */
#include "toolkit/window/picture_helpers.h"

#include <cmath>

#include "drawing/bitmap.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/gradient_brush.h"
#include "drawing/graphics.h"
#include "drawing/image_encoders.h"
#include "platform/files.h"

namespace toolkit {
namespace {

// Opaque magenta in the 0xAARRGGBB form that GetPixel returns.
constexpr drawing::Argb kMarkColour = 0xFFFF00FF;

// The picture's bytes, or those of the file when a name is given.
drawing::Bytes Source(const drawing::Bytes& picture, const std::string& fileName) {
    // An empty name means the given bytes are used as they are.
    if (fileName.empty()) return picture;
    const std::string bytes = ReadWholeFile(fileName);
    return drawing::Bytes(bytes.begin(), bytes.end());
}

bool IsMark(const drawing::Bitmap& bitmap, int x, int y, int width, int height) {
    // This bounds check keeps the mirrored positions harmless; for i = 1, w - i + 1 is w, which
    // lies outside and gives false.
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return bitmap.GetPixel(x, y) == kMarkColour;
}

}  // namespace

int IsNineGridPicture(const drawing::Bytes& picture) {
    // The size limit is checked before any decoding.
    if (picture.size() >= kNineGridPictureLimit) return 0;
    drawing::Bitmap bitmap;
    if (!drawing::DecodedImageCache::Decode(picture, bitmap)) return 0;
    // A picture in any other format answers 0 even when it carries the marks.
    if (bitmap.GetRawFormat() != drawing::kPngFormat) return 0;
    const int w = static_cast<int>(bitmap.GetWidth());
    const int h = static_cast<int>(bitmap.GetHeight());
    // For w = 10, i runs 1..5 and tests x = 1..5 and x = 10..6, so x = 1..9 are covered, since x =
    // 10 is outside.
    for (int i = 1; i <= w / 2; ++i) {
        if (IsMark(bitmap, i, 1, w, h) || IsMark(bitmap, w - i + 1, 1, w, h)) return 1;
    }
    for (int i = 1; i <= h / 2; ++i) {
        if (IsMark(bitmap, 1, i, w, h) || IsMark(bitmap, 1, h - i + 1, w, h)) return 1;
    }
    return 0;
}

COLORREF PictureSampleColour(const drawing::Bytes& picture, const std::string& fileName) {
    drawing::Bitmap source;
    if (!drawing::DecodedImageCache::Decode(Source(picture, fileName), source)) return 0;
    drawing::Bitmap pixel;
    if (!pixel.CreateBlank(1, 1)) return 0;
    drawing::Graphics graphics;
    if (!graphics.CreateFromImage(pixel)) return 0;
    // Nearest neighbour takes one source pixel rather than averaging the whole picture.
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.DrawImageRect(source, 0, 0, 1.0f, 1.0f);
    graphics.Delete();
    // The alpha is dropped, giving 0x00BBGGRR.
    return drawing::ArgbToRgb(pixel.GetPixel(0, 0));
}

drawing::Bytes FadePictureEdges(const drawing::Bytes& picture, std::optional<int> band, COLORREF colour,
                                std::optional<int> rightSide, const std::string& fileName) {
    drawing::Bitmap source;
    if (!drawing::DecodedImageCache::Decode(Source(picture, fileName), source)) return {};
    const int w = static_cast<int>(source.GetWidth());
    const int h = static_cast<int>(source.GetHeight());
    drawing::Bitmap faded;
    if (!faded.CreateBlank(w, h)) return {};
    drawing::Graphics graphics;
    if (!graphics.CreateFromImage(faded)) return {};
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
    // The picture is first copied unchanged onto the blank bitmap; the gradients are painted over
    // it.
    graphics.DrawImageRect(source, 0, 0, static_cast<float>(w), static_cast<float>(h));

    // The default band for a width of 200 is floor(60.0) = 60.
    const int b = band ? *band : static_cast<int>(std::floor(w * 0.3));
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float fb = static_cast<float>(b);
    const drawing::Argb solid = drawing::RgbToArgb(colour, 255);
    const drawing::Argb clear = drawing::RgbToArgb(colour, 0);
    constexpr drawing::Argb kTransparentWhite = 0x00FFFFFF;

    drawing::LinearGradientBrush side;
    // No rightSide, or any non-zero value, fades the right side.
    if (rightSide.value_or(1) != 0) {
        // With w 200 and b 60, the gradient runs over x 140..200 while the fill starts at 141 and
        // spans 60 pixels.
        side.Create({fw - fb, 0}, {fw, 0}, kTransparentWhite, solid);
        graphics.FillRectangle(side, fw - fb + 1, 0, fb, fh);
    } else {
        side.Create({0, 0}, {fb, 0}, solid, kTransparentWhite);
        graphics.FillRectangle(side, 0, 0, fb, fh);
    }
    drawing::LinearGradientBrush bottom;
    // The bottom band starts from the colour at alpha 0, whereas the side band starts from
    // transparent white.
    bottom.Create({0, fh - fb}, {0, fh}, clear, solid);
    graphics.FillRectangle(bottom, 0, fh - fb + 1, fw, fb);
    graphics.Delete();
    // The result is always PNG, whatever the source format.
    return faded.SaveToBytes(drawing::kPngFormat);
}

}  // namespace toolkit
