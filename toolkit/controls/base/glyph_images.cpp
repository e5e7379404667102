#include "toolkit/controls/base/glyph_images.h"

#include <cmath>
#include <utility>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/png_writer.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

COLORREF Grey(int g) { return RGB(g, g, g); }

// The largest side of a glyph's picture.
constexpr int kMaxGlyphSide = 4096;

// A point that stands for "no point": the origin with colour 0.
bool IsEmptyPoint(const GlyphPoint& p) {
    return std::fabs(p.Point.X) <= kTolerance && std::fabs(p.Point.Y) <= kTolerance && p.Color == 0;
}

}  // namespace

GlyphPoint MakeGlyphPoint(float x, float y, COLORREF colour) { return GlyphPoint{drawing::PointF(x, y), colour}; }

drawing::Bytes RenderGlyphPoints(int width, int height, std::span<const GlyphPoint> points) {
    if (width < 1 || height < 1 || width > kMaxGlyphSide || height > kMaxGlyphSide) return {};
    // The pixels are set in memory and written out as they are: every scroll bar, menu and check
    // box asks for its glyphs, and the system's encoder would cost each of them milliseconds.
    std::vector<drawing::Argb> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // Each point is exactly one pixel: no rasteriser decides which pixels a point covers.
    for (const GlyphPoint& p : points) {
        if (IsEmptyPoint(p) || !std::isfinite(p.Point.X) || !std::isfinite(p.Point.Y)) continue;
        const double x = std::trunc(p.Point.X), y = std::trunc(p.Point.Y);
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            drawing::RgbToArgb(p.Color, 255);
    }
    return drawing::EncodeArgbPng(width, height, reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                  width * static_cast<int>(sizeof(drawing::Argb)));
}

drawing::Bytes MakeArrowGlyph() {
    const GlyphPoint arrow[] = {
        MakeGlyphPoint(0, 0, Grey(102)), MakeGlyphPoint(1, 0, Grey(51)), MakeGlyphPoint(2, 0, Grey(51)),
        MakeGlyphPoint(3, 0, Grey(51)),  MakeGlyphPoint(4, 0, Grey(51)), MakeGlyphPoint(5, 0, Grey(51)),
        MakeGlyphPoint(6, 0, Grey(87)),  MakeGlyphPoint(1, 1, Grey(66)), MakeGlyphPoint(2, 1, Grey(60)),
        MakeGlyphPoint(3, 1, Grey(51)),  MakeGlyphPoint(4, 1, Grey(61)), MakeGlyphPoint(5, 1, Grey(63)),
        MakeGlyphPoint(2, 2, Grey(60)),  MakeGlyphPoint(3, 2, Grey(51)), MakeGlyphPoint(4, 2, Grey(61)),
        MakeGlyphPoint(3, 3, Grey(65)),
    };
    return RenderGlyphPoints(7, 5, arrow);
}

drawing::Bytes MakeChevronGlyph() {
    // One-pixel bars (left, row, width): each covers the columns left .. left + width.
    struct Bar {
        int left, row, width;
    };
    constexpr Bar bars[] = {{2, 5, 2}, {3, 6, 2}, {4, 7, 5}, {5, 8, 3}, {6, 9, 1}, {9, 5, 2}, {8, 6, 2}};
    const COLORREF colour = RGB(152, 193, 214);
    std::vector<GlyphPoint> points;
    for (const Bar& bar : bars) {
        for (int x = bar.left; x <= bar.left + bar.width; ++x) {
            points.push_back(MakeGlyphPoint(static_cast<float>(x), static_cast<float>(bar.row), colour));
        }
    }
    return RenderGlyphPoints(14, 14, points);
}

bool DecodeGlyph(std::span<const std::uint8_t> bytes, Gdiplus::RotateFlipType turn, drawing::Bitmap& target) {
    drawing::Bitmap shared;
    if (bytes.empty() || !drawing::DecodedImageCache::Decode(bytes, shared)) {
        target.Dispose();
        return false;
    }
    if (turn == Gdiplus::RotateNoneFlipNone) {
        target = std::move(shared);
        return true;
    }
    // The cached picture is shared: only a copy may be turned.
    if (!shared.Clone(target) || !target.RotateFlip(turn)) {
        target.Dispose();
        return false;
    }
    return true;
}

}  // namespace toolkit
