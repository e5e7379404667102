/*
 * Paints an option box in one of two looks. The strip look takes ring and dot cells from the
 * shared option glyph strip and draws the title after the glyph in the typographic format, with an
 * optional focus mark. The picture look draws one or more of the caller's four pictures for the
 * state and a plain-format title after them. Both looks clip to the look's rectangle and pass the
 * font's glow mode through TitleEffect. The state rules sit in OptionGlyphCells and
 * OptionImageSequence, apart from any drawing.
 */
#include "toolkit/controls/choice/option_box_painter.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

// Only the picture look uses this colour. The strip look keeps the font's colour when disabled.
constexpr COLORREF kDisabledPictureText = 0x606060;

void ClipToLook(drawing::GraphicsOperations& g, const ChoiceLook& look) {
    // The extra pixel on the width and height keeps the right and bottom edge rows inside the
    // clip.
    g.SetClipRect(float(look.left), float(look.top), look.width + 1.0f, look.height + 1.0f);
}

// A title with the effect: the record's effect mode as it is (0 draws no glow), laid out by
// DrawTextBlock's own format (it wraps), near and centred.
EffectLayout TitleEffect(const FontRecord& font) {
    return EffectLayout{.mode = font.GlowBlur, .horizontal = 0, .vertical = 1};
}

}  // namespace

std::pair<int, int> OptionGlyphCells(bool hot, bool checked, bool disabled) {
    // Disabled wins over hot, and pressed never changes the cells. For example, hot, checked and
    // disabled gives {5, 2}.
    if (disabled) return {5, checked ? 2 : 0};
    if (hot) return {4, checked ? 3 : 0};
    return {1, checked ? 2 : 0};
}

// The states trace as follows: hot gives {1}, hot and pressed gives {1, 2}, pressed alone gives
// {2, 0}, and disabled and not hot gives {3}. Later pictures are drawn over earlier ones.
std::vector<int> OptionImageSequence(bool hot, bool checked, bool pressed, bool disabled) {
    std::vector<int> drawn;
    if (hot && !disabled) drawn.push_back(1);
    if (pressed && !disabled) drawn.push_back(2);
    if (!hot) drawn.push_back(disabled ? 3 : 0);
    (void)checked;  // the set (checked or not) is chosen by the caller
    return drawn;
}

void PaintDrawnOption(drawing::GraphicsOperations& g, const ChoiceLook& look, bool focused, int focusMark) {
    ClipToLook(g, look);
    const auto [ring, dot] = OptionGlyphCells(look.hot, look.checked, look.disabled);
    const drawing::ImageStrip& strip = Toolkit().OptionGlyphStrip;
    // The returned size feeds the title's x position.
    SIZE glyph = DrawPictureCentred(g, strip.GetBytes(ring), float(look.left), float(look.top), look.height);
    // When a dot is drawn, its width replaces the ring's as the glyph width.
    if (dot) glyph = DrawPictureCentred(g, strip.GetBytes(dot), float(look.left), float(look.top), look.height);
    ClipToLook(g, look);
    const drawing::StringFormat format =
        ChoiceFormat(kNoWrap, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
    // For example, a left of 10 and a glyph 13 wide put the title at 25.
    const float textX = float(look.left + glyph.cx + 2);
    // The plain rectangle is one pixel taller than the effect rectangle.
    const drawing::RectF plain(textX, float(look.top), float(look.width), look.height + 1.0f);
    const drawing::RectF effect(textX, float(look.top), float(look.width), float(look.height));
    DrawChoiceTitle(g, look.title, look.font, look.font.TextColour, format, plain, effect, TitleEffect(look.font));
    // The focus mark uses the title's own format and plain rectangle, so it lines up with the
    // text.
    if (focused && focusMark) DrawFocusMark(g, look.title, look.font, format, plain);
}

void PaintImageOption(drawing::GraphicsOperations& g, const ChoiceLook& look, const FourPictures& checked,
                      const FourPictures& unchecked) {
    ClipToLook(g, look);
    // 13 is the width used when no picture is drawn or every drawn picture reports a width of 0.
    int glyphWidth = 13;
    const FourPictures& set = look.checked ? checked : unchecked;
    for (const int index : OptionImageSequence(look.hot, look.checked, look.pressed, look.disabled)) {
        // Indices 0 to 3 select the normal, hot, pressed and disabled pictures of the chosen set.
        const SIZE size = DrawPictureCentred(g, set[static_cast<std::size_t>(index)], float(look.left),
                                             float(look.top), look.height);
        // The last drawn picture with a nonzero width decides where the title starts.
        if (size.cx > 0) glyphWidth = size.cx;
    }
    // The plain title is laid out by a plainly created format (GDI+'s padding before the text),
    // not by the typographic one of the drawn look.
    const drawing::StringFormat format =
        PlainChoiceFormat(kNoWrap, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
    const float textX = float(look.left + glyphWidth + 2);
    const COLORREF colour = look.disabled ? kDisabledPictureText : look.font.TextColour;
    // The plain title sits 2 pixels lower; the effect title starts at the top in a rectangle 2
    // pixels taller.
    DrawChoiceTitle(g, look.title, look.font, colour, format,
                    drawing::RectF(textX, look.top + 2.0f, float(look.width), float(look.height)),
                    drawing::RectF(textX, float(look.top), float(look.width), look.height + 2.0f),
                    TitleEffect(look.font));
}

}  // namespace toolkit
