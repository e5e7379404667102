/*
 * Measures and draws text with fonts kept in a most-recently-used list, so each face, size and
 * style is built once. MeasureTextSize measures on a one-pixel canvas made on first use.
 * DrawTextBlock builds a layout when none is given. It makes a glow by shrinking a text layer by
 * the blur divisor and stretching it back, then draws four outline copies and the text over it.
 */
#include "toolkit/window/effect_text.h"

#include <cmath>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/brush.h"
#include "drawing/conversions.h"
#include "drawing/dib_canvas.h"
#include "drawing/graphics.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {
namespace {

// At most this many fonts are kept; when a new one would go past it, the least recently used one
// is dropped first.
constexpr std::size_t kKeptFonts = 32;

struct FontEntry {
    std::string face;
    float size = 0;
    int style = 0;
    std::shared_ptr<const drawing::Font> font;  // null: no font could be made
};

// Most recently used last. Never destroyed: fonts outlive every painter, to the end of the process.
std::vector<FontEntry>& KeptFonts() {
    static auto* fonts = new std::vector<FontEntry>();
    return *fonts;
}

// The context every measurement is made on (no draw hook: measuring draws nothing).
drawing::DibCanvas* MeasuringContext() {
    static drawing::DibCanvas* context = [] {
        auto* canvas = new drawing::DibCanvas();
        // If the one-pixel canvas cannot be made, it is still kept, and every measurement then
        // gets null below and measures an empty box.
        if (canvas->Create(1, 1)) canvas->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        return canvas;
    }();
    return context->IsCreated() ? context : nullptr;
}

const drawing::StringFormat* UsableFormat(const drawing::StringFormat* format) {
    return format && format->IsCreated() ? format : nullptr;
}

// The layout DrawTextBlock builds when the caller gives none: a copy of the generic typographic
// format (the generic one itself may be shared by the whole process, so it is never changed).
drawing::StringFormat BuildFormat(const TextBlockOptions& o) {
    drawing::StringFormat generic;
    drawing::StringFormat format;
    // When the generic format cannot be had or copied, the uncreated format is returned;
    // UsableFormat then turns it into null and GDI+ lays out the text with its default.
    if (!generic.GetGenericTypographic() || !generic.Clone(format)) return format;
    if (o.ellipsis != 0) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    if (o.wrap.value_or(1) == 0) format.SetFlags(format.GetFlags() | kNoWrap);
    format.SetAlign(static_cast<Gdiplus::StringAlignment>(o.horizontalAlignment));
    format.SetLineAlign(static_cast<Gdiplus::StringAlignment>(o.verticalAlignment));
    return format;
}

// The glow layer: the text in the effect colour drawn into a layer of the box's size, scaled down
// into the reduced layer and up again one pixel right and down. Empty when a layer cannot be made.
drawing::Bitmap MakeGlow(const std::string& text, const drawing::Font& font, const drawing::StringFormat* format,
                         const TextBlockLayers& layers, int blur, int effectColor,
                         Gdiplus::TextRenderingHint hint) {
    drawing::Bitmap glow;
    drawing::Bitmap textLayer;
    if (!textLayer.CreateBlank(layers.width, layers.height)) return glow;
    {
        drawing::Graphics g;
        if (!g.CreateFromImage(textLayer)) return glow;
        g.SetTextRenderingHint(hint);
        drawing::SolidBrush brush;
        brush.Create(drawing::RgbToArgb(static_cast<COLORREF>(effectColor), 254));
        g.DrawString(text, font, brush,
                     drawing::RectF(0, 0, static_cast<float>(layers.width), static_cast<float>(layers.height)), format);
        g.Delete();
    }
    drawing::Bitmap reduced;
    if (!reduced.CreateBlank(layers.reducedWidth, layers.reducedHeight)) return glow;
    {
        drawing::Graphics g;
        if (!g.CreateFromImage(reduced)) return glow;
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
        g.SetTextRenderingHint(hint);
        const float s = static_cast<float>(blur);
        // The layer is shrunk by the blur divisor: with a 100 x 40 box and blur 4 the text lands
        // in 25 x 10, and stretching it back later blurs it.
        g.DrawImageRect(textLayer, 0, 0, static_cast<float>(layers.width) / s, static_cast<float>(layers.height) / s);
        g.Delete();
    }
    // The full-size text layer is freed before the full-size glow layer is allocated.
    textLayer.Dispose();
    if (!glow.CreateBlank(layers.width, layers.height)) return glow;
    drawing::Graphics g;
    if (g.CreateFromImage(glow)) {
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
        // Stretched back to full size, one pixel right and down, so the glow lines up with the
        // text that DrawTextBlock draws at (x + 1, y + 1).
        g.DrawImageRect(reduced, 1, 1, static_cast<float>(layers.width), static_cast<float>(layers.height));
        g.Delete();
    }
    return glow;
}

}  // namespace

SIZE MeasuredSize(const drawing::RectF& box) {
    return SIZE{static_cast<LONG>(std::floor(box.Width)) + 1, static_cast<LONG>(std::floor(box.Height)) + 1};
}

bool CreateFontFromFaces(drawing::Font& font, std::initializer_list<std::string> faces, float size, int style,
                         Gdiplus::Unit unit) {
    for (const std::string& face : faces) {
        // Empty names are skipped; the first face that makes a font wins, in the order given.
        if (!face.empty() && font.CreateFromName(face, size, style, unit)) return true;
    }
    drawing::FontFamily generic;
    if (!generic.GetGenericSansSerif()) return false;
    // A style the family lacks (no bold face of its own) is drawn in its regular face.
    const bool made = font.Create(generic, size, style, unit) || (style != 0 && font.Create(generic, size, 0, unit));
    generic.Delete();
    return made;
}

bool CreateToolkitFont(drawing::Font& font, const std::string& face, float size, int style, Gdiplus::Unit unit) {
    return CreateFontFromFaces(font, {face, kFallbackFaceYaHei, kFallbackFaceSongTi}, size, style, unit);
}

std::shared_ptr<const drawing::Font> SharedFont(const std::string& face, float size, int style) {
    std::vector<FontEntry>& fonts = KeptFonts();
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
        // Matches on the exact face text, the exact float size and the style, so 12 and 12.5 are
        // separate entries.
        if (it->face == face && it->size == size && it->style == style) {
            // A hit moves the entry to the back, keeping the list ordered from least to most
            // recently used.
            FontEntry entry = std::move(*it);
            fonts.erase(it);
            fonts.push_back(std::move(entry));
            return fonts.back().font;
        }
    }
    auto font = std::make_shared<drawing::Font>();
    std::shared_ptr<const drawing::Font> made;
    // A failed font is kept too, as null: later calls with the same key return null at once
    // without trying again.
    if (CreateToolkitFont(*font, face, size, style)) made = std::move(font);
    // Evicts the front entry, the least recently used; callers still holding its shared_ptr keep
    // that font alive.
    if (fonts.size() >= kKeptFonts) fonts.erase(fonts.begin());
    fonts.push_back(FontEntry{face, size, style, made});
    return made;
}

int MeasureTextSize(const std::string& text, const std::string& face, int size, int style,
                    const drawing::StringFormat* format, int* height) {
    drawing::RectF box(0, 0, 0, 0);
    const std::shared_ptr<const drawing::Font> font = SharedFont(face, static_cast<float>(size), style);
    if (drawing::DibCanvas* context = MeasuringContext(); context && font) {
        // A failed measurement is treated like no font: an empty box, which MeasuredSize turns
        // into 1 x 1.
        if (!context->MeasureString(text, *font, drawing::RectF(0, 0, 0, 0), UsableFormat(format), box)) {
            box = drawing::RectF(0, 0, 0, 0);
        }
    }
    const SIZE measured = MeasuredSize(box);
    if (height) *height = measured.cy;
    return measured.cx;
}

TextBlockLayers TextBlockLayerSizes(const drawing::RectF& box, int blur) {
    TextBlockLayers layers;
    layers.width = static_cast<int>(box.Width);
    layers.height = static_cast<int>(box.Height);
    // A blur of 0, or a box under one pixel, leaves the reduced sizes at 0 and gives no glow; blur
    // 8 on a 30 x 6 box gives 3 x 0, also no glow.
    if (blur >= 1 && layers.width >= 1 && layers.height >= 1) {
        layers.reducedWidth = layers.width / blur;
        layers.reducedHeight = layers.height / blur;
        layers.hasGlow = layers.reducedWidth >= 1 && layers.reducedHeight >= 1;
    }
    return layers;
}

void DrawTextBlock(drawing::GraphicsOperations& target, const std::string& text, const drawing::RectF& box,
                   int textColor, int effectColor, const TextBlockOptions& o) {
    // An omitted blur is 4. The font comes from SharedFont, so repeated draws with the same face,
    // size and style do not rebuild it.
    const int blur = o.blur.value_or(4);
    const std::shared_ptr<const drawing::Font> font =
        SharedFont(o.face.value_or(drawing::kDefaultFontFace), o.size.value_or(12.0f), o.style.value_or(0));
    drawing::StringFormat built;
    const drawing::StringFormat* format = o.format;
    if (!format) {
        built = BuildFormat(o);
        format = &built;
    }
    // A caller's format that was never created counts as none: the GDI+ default layout is used,
    // not one built from the options.
    format = UsableFormat(format);
    const Gdiplus::TextRenderingHint hint =
        o.clearType != 0 ? Gdiplus::TextRenderingHintClearTypeGridFit : Gdiplus::TextRenderingHintAntiAliasGridFit;
    const TextBlockLayers layers = TextBlockLayerSizes(box, blur);

    drawing::Bitmap glow;
    if (font && layers.hasGlow) glow = MakeGlow(text, *font, format, layers, blur, effectColor, hint);
    target.SetTextRenderingHint(hint);
    // The glow goes at the box corner; its content was already shifted one pixel inside the layer.
    if (glow.IsCreated()) target.DrawImageAt(glow, box.X, box.Y);
    glow.Dispose();
    if (!font) return;

    const float w = static_cast<float>(layers.width);
    const float h = static_cast<float>(layers.height);
    drawing::SolidBrush outline;
    outline.Create(drawing::RgbToArgb(static_cast<COLORREF>(effectColor), 100));
    // Left, right, up and down of the text position (1, 1), forming a one-pixel outline.
    const drawing::PointF offsets[] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    for (const drawing::PointF& d : offsets) {
        target.DrawString(text, *font, outline, drawing::RectF(box.X + d.X, box.Y + d.Y, w, h), format);
    }
    drawing::SolidBrush ink;
    ink.Create(drawing::RgbToArgb(static_cast<COLORREF>(textColor), 254));
    target.DrawString(text, *font, ink, drawing::RectF(box.X + 1, box.Y + 1, w, h), format);
}

}  // namespace toolkit
