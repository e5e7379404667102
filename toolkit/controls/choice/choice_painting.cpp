/*
 * Small drawing steps the choice painters share. Each helper makes its own pen, brush, bitmap,
 * format or font for the one call. When that creation or a picture decode fails, the helper draws
 * nothing or returns an empty or zero result, so one failed resource skips one step and the rest
 * of the paint goes on. Pictures are decoded from their bytes through DecodedImageCache. A title
 * goes through a plain DrawString, or through DrawTextBlock when the font record has its glow on.
 * DrawFocusMark measures the title with the format it is given, so callers pass it the same format
 * and box the title was drawn with.
 */
#include "toolkit/controls/choice/choice_painting.h"

#include "drawing/conversions.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/gradient_brush.h"
#include "toolkit/window/effect_text.h"

namespace toolkit {

// The pen is one pixel wide, and colour and alpha are joined into one ARGB value; if the pen
// cannot be created, nothing is outlined.
void OutlinePath(drawing::GraphicsOperations& g, const drawing::GraphicsPath& path, COLORREF colour, BYTE alpha) {
    drawing::Pen pen;
    if (pen.Create(drawing::RgbToArgb(colour, alpha), 1.0f)) g.DrawPath(pen, path);
}

void FillSolid(drawing::GraphicsOperations& g, const drawing::GraphicsPath& path, COLORREF colour, BYTE alpha) {
    drawing::SolidBrush brush;
    if (brush.Create(drawing::RgbToArgb(colour, alpha))) g.FillPath(brush, path);
}

void FillLinear(drawing::GraphicsOperations& g, const drawing::GraphicsPath& path, drawing::PointF from,
                drawing::PointF to, drawing::Argb fromColour, drawing::Argb toColour) {
    drawing::LinearGradientBrush brush;
    if (brush.Create(from, to, fromColour, toColour)) g.FillPath(brush, path);
}

// Empty bytes return {0, 0} before any decode is tried; otherwise the result is the decoded pixel
// size.
SIZE PictureSize(const drawing::Bytes& picture) {
    drawing::Bitmap image;
    if (picture.empty() || !drawing::DecodedImageCache::Decode(picture, image)) return SIZE{0, 0};
    return SIZE{static_cast<LONG>(image.GetWidth()), static_cast<LONG>(image.GetHeight())};
}

SIZE DrawPictureCentred(drawing::GraphicsOperations& g, const drawing::Bytes& picture, float x, float top, int height,
                        float scale) {
    drawing::Bitmap image;
    if (picture.empty() || !drawing::DecodedImageCache::Decode(picture, image)) return SIZE{0, 0};
    // The picture shrinks or grows round its own centre. Example: a 20x16 picture with x 0, top 0,
    // height 24 and scale 0.5 is drawn 10x8 at (5, 8), and the answer is still the unscaled 20x16.
    const float w = static_cast<float>(image.GetWidth()), h = static_cast<float>(image.GetHeight());
    const float sw = w * scale, sh = h * scale;
    g.DrawImageRect(image, x + (w - sw) / 2, top + (height - sh) / 2, sw, sh);
    return SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
}

drawing::StringFormat ChoiceFormat(INT flags, Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign,
                                   std::optional<Gdiplus::StringTrimming> trimming) {
    drawing::StringFormat generic, format;
    // If the generic format cannot be fetched or cloned, the format comes back as it was
    // default-constructed, with none of these settings applied.
    if (!generic.GetGenericTypographic() || !generic.Clone(format)) return format;
    format.SetFlags(flags);
    format.SetAlign(align);
    format.SetLineAlign(lineAlign);
    // Trimming is set only when given; otherwise the clone keeps the generic format's trimming.
    if (trimming) format.SetTrimming(*trimming);
    return format;
}

drawing::StringFormat TypographicChoiceFormat(Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign) {
    drawing::StringFormat generic, format;
    // No flags are set here, so the generic format's own flags stay in force.
    if (!generic.GetGenericTypographic() || !generic.Clone(format)) return format;
    format.SetAlign(align);
    format.SetLineAlign(lineAlign);
    return format;
}

drawing::StringFormat PlainChoiceFormat(INT flags, Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign) {
    drawing::StringFormat format;
    if (!format.Create(flags)) return format;
    format.SetAlign(align);
    format.SetLineAlign(lineAlign);
    return format;
}

drawing::Font ChoiceFont(const FontRecord& font) {
    drawing::Font result;
    // An empty face name falls back to kDefaultFontFace, and a size of 0 or less falls back to 12
    // pixels (Size -3 gives 12); callers check IsCreated.
    const std::string face = font.FaceName.empty() ? drawing::kDefaultFontFace : font.FaceName;
    CreateToolkitFont(result, face, static_cast<float>(font.Size > 0 ? font.Size : 12), font.Style, Gdiplus::UnitPixel);
    return result;
}

void DrawChoiceTitle(drawing::GraphicsOperations& g, const std::string& title, const FontRecord& font,
                     COLORREF colour, const drawing::StringFormat& format, const drawing::RectF& plainBox,
                     const drawing::RectF& effectBox, const EffectLayout& effect) {
    // An empty title draws nothing on either path.
    if (title.empty()) return;
    // On the glow path the colour, format and plainBox arguments are not used: the colours come
    // from the record, and the layout from effect and effectBox.
    if (font.GlowOn) {
        TextBlockOptions options;
        options.blur = effect.mode;
        options.face = font.FaceName.empty() ? std::string(drawing::kDefaultFontFace) : font.FaceName;
        options.style = font.Style;
        options.size = static_cast<float>(font.Size > 0 ? font.Size : 12);
        options.format = effect.format;
        options.horizontalAlignment = effect.horizontal;
        options.verticalAlignment = effect.vertical;
        DrawTextBlock(g, title, effectBox, font.TextColour, font.GlowColour, options);
        return;
    }
    const drawing::Font face = ChoiceFont(font);
    drawing::SolidBrush brush;
    // If the font or the brush is missing, the title is skipped without any sign.
    if (!face.IsCreated() || !brush.Create(drawing::RgbToArgb(colour, 254))) return;
    g.DrawString(title, face, brush, plainBox, &format);
}

void DrawFocusMark(drawing::GraphicsOperations& g, const std::string& title, const FontRecord& font,
                   const drawing::StringFormat& format, drawing::RectF box) {
    // The box moves up one pixel before measuring, and the rectangle is drawn one pixel above
    // that.
    box.Y -= 1;
    const drawing::Font face = ChoiceFont(font);
    drawing::RectF bounds;
    if (!face.IsCreated() || !g.MeasureString(title, face, box, &format, bounds)) return;
    // The measured size placed in the box as the format places the drawn caption: the measured
    // place itself does not follow the line alignment everywhere (Wine gives the box's top).
    const auto place = [](Gdiplus::StringAlignment align, float start, float room, float size) {
        if (align == Gdiplus::StringAlignmentCenter) return start + (room - size) / 2.0f;
        if (align == Gdiplus::StringAlignmentFar) return start + room - size;
        return start;
    };
    // Example: with centre alignment, a box at X 10 with width 100 and a measured width of 40
    // gives X 40; with far alignment it gives 70.
    bounds.X = place(format.GetAlign(), box.X, box.Width, bounds.Width);
    bounds.Y = place(format.GetLineAlign(), box.Y, box.Height, bounds.Height);
    if (font.GlowOn) bounds.Width += 2;
    drawing::Pen pen;
    // The mark is a one-pixel dotted line in black at alpha 200.
    if (!pen.Create(drawing::RgbToArgb(0, 200), 1.0f)) return;
    pen.SetDashStyle(Gdiplus::DashStyleDot);
    g.DrawRectangle(pen, bounds.X, bounds.Y - 1, bounds.Width, bounds.Height);
}

}  // namespace toolkit
