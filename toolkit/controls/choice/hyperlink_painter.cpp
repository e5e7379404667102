/*
 * Draws the link in one pass: the background fill, then the title, then the skin frame or border,
 * so the frame lies over the text and the fill. The LinkBox rectangle shapes both the background
 * path and the title's box.
 */
#include "toolkit/controls/choice/hyperlink_painter.h"

#include "toolkit/window/layered_output.h"

namespace toolkit {

// Example: width 100, height 30 and BorderWidth 2 give (2, 2, 96, 26); the result is not clamped,
// so a border wider than half the size gives a negative extent.
drawing::RectF LinkBox(const HyperlinkState& link, int width, int height) {
    const float b = float(link.BorderWidth);
    return drawing::RectF(b, b, width - 2 * b, height - 2 * b);
}

void PaintHyperlink(drawing::GraphicsOperations& g, HyperlinkState& link, const HyperlinkPicture& picture) {
    const drawing::RectF box = LinkBox(link, picture.width, picture.height);
    const bool skinned = picture.skin && picture.skin->IsLoaded();
    drawing::GraphicsPath path;
    if (!path.Create()) return;
    // The corners are rounded only when a skin is loaded and the radius is positive; otherwise a
    // plain rectangle is used, even with a skin.
    if (skinned && link.CornerRadius > 0) {
        AddRoundRectToPath(path, box.X, box.Y, box.Width, box.Height, float(link.CornerRadius));
    } else {
        path.AddRectangle(box.X, box.Y, box.Width, box.Height);
    }
    FillSolid(g, path, static_cast<COLORREF>(picture.backColor), static_cast<BYTE>(picture.backAlpha));
    // The default is written back into link, so it stays for later paints.
    if (link.TextHint == 0) link.TextHint = Gdiplus::TextRenderingHintAntiAliasGridFit;
    g.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(link.TextHint));
    const drawing::StringFormat format = ChoiceFormat(0x1000, Gdiplus::StringAlignmentNear,
                                                      Gdiplus::StringAlignmentCenter,
                                                      Gdiplus::StringTrimmingEllipsisCharacter);
    DrawChoiceTitle(g, picture.title, picture.font, link.TextColour(static_cast<COLORREF>(picture.font.TextColour)),
                    format, box, box, EffectLayout{.mode = picture.font.GlowBlur, .format = &format});
    if (skinned) {
        picture.skin->SetDestRect(0, 0, picture.width, picture.height);
        picture.skin->DrawState0(g);
    } else if (link.BorderWidth > 0) {
        OutlinePath(g, path, link.BorderColor, 150);
        path.Reset();
        path.AddRectangle(box.X + 1, box.Y + 1, box.Width - 2, box.Height - 2);
        OutlinePath(g, path, 0xFFFFFF, 150);
    }
}

}  // namespace toolkit
