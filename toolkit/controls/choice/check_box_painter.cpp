/*
 * Paints the check box's three own looks onto a GDI+ graphics context from a ChoiceLook and the
 * model's fields, and decides which redraws fade. The glyph look takes its box and tick pictures
 * from a shared image strip. The drawn look either builds a box from paths or draws one of eight
 * state pictures. The switch draws a pill-shaped track and a round knob from the rectangles
 * LayoutSwitch stored. The glyph and drawn looks keep the width of the last picture that decoded
 * and start the title from it, so pictures of other widths move the text.
 */
#include "toolkit/controls/choice/check_box_painter.h"

#include "drawing/conversions.h"
#include "drawing/gradient_brush.h"
#include "platform/numbers.h"
#include "toolkit/controls/base/pill_path.h"
#include "toolkit/controls/base/tick_image.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

using drawing::RgbToArgb;

// The knob's rings use this colour at low alpha.
constexpr COLORREF kKnobRing = 0xFF8800;
// This grey fills a disabled switch track in either state.
constexpr COLORREF kDisabledTrack = 0x808080;

void ClipToLook(drawing::GraphicsOperations& g, const ChoiceLook& look) {
    // One extra pixel each way keeps the right and bottom edge lines, which are drawn at width and
    // height, inside the clip.
    g.SetClipRect(float(look.left), float(look.top), look.width + 1.0f, look.height + 1.0f);
}

// The title's format: created with the box's flags (no wrap when none), so GDI+ pads the text.
drawing::StringFormat TitleFormat(int flags) {
    // Flags of 0 mean no wrapping (kNoWrap); any other value is used as it stands.
    return PlainChoiceFormat(flags ? flags : kNoWrap, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
}

void OutlineEllipse(drawing::GraphicsOperations& g, float x, float y, float w, float h, COLORREF colour, BYTE alpha) {
    drawing::GraphicsPath path;
    // A path that fails to build or to take the ellipse draws nothing.
    if (path.Create() && path.AddEllipse(x, y, w, h)) OutlinePath(g, path, colour, alpha);
}

}  // namespace

bool CheckRedrawFades(int reason, const CheckBoxState& box) {
    // Only hover (1) and leave (2) can fade. Example: Animated 1 with FaceMode 0 and ImageMode 0
    // gives false for reason 1, while FaceMode 1 gives true.
    return (reason == 1 || reason == 2) && (box.FaceMode || !box.Animated || box.ImageMode);
}

void PaintAnimatedCheck(drawing::GraphicsOperations& g, const ChoiceLook& look, bool animating, int frame,
                        bool focused, int focusMark, int formatFlags) {
    ClipToLook(g, look);
    const drawing::ImageStrip& strip = Toolkit().CheckGlyphStrip;
    const float x = look.left - 1.0f, top = float(look.top);
    // 21 is used when no strip picture decodes; with it the title starts at left - 1 + 21 - 2,
    // that is left + 18.
    int glyphWidth = 21;
    const auto draw = [&](int index, float scale = 1.0f) {
        const SIZE size = DrawPictureCentred(g, strip.GetBytes(index), x, top, look.height, scale);
        if (size.cx > 0) glyphWidth = size.cx;
    };
    if (animating) {
        // During a run the box is always picture 5, whatever the hot or disabled state.
        draw(5);
        if (frame == kTickSmall) {
            // The small tick is scaled by 0.6 when the look is checked and by 0.5 when it is not.
            // Frame 0 draws no tick at all.
            draw(kTickSmall, look.checked ? 0.6f : 0.5f);
        } else if (frame != kTickNone) {
            draw(frame);
        }
    } else {
        draw(look.disabled ? 6 : look.hot ? 2 : 5);
        if (look.checked) draw(3);
    }
    ClipToLook(g, look);
    const drawing::StringFormat format = TitleFormat(formatFlags);
    const float textX = x + glyphWidth - 2;
    // The plain title sits 2 pixels below the effect title's box, which starts at the top.
    const drawing::RectF plain(textX, top + 2, float(look.width), look.height + 1.0f);
    const drawing::RectF effect(textX, top, float(look.width), look.height + 1.0f);
    DrawChoiceTitle(g, look.title, look.font, look.font.TextColour, format, plain, effect,
                    EffectLayout{.mode = look.font.GlowBlur, .format = &format});
    // The focus mark needs both keyboard focus and the box's FocusMark field set.
    if (focused && focusMark) DrawFocusMark(g, look.title, look.font, format, drawing::RectF(textX, top + 2,
                                                                                            float(look.width),
                                                                                            look.height + 1.0f));
}

void PaintDrawnCheck(drawing::GraphicsOperations& g, const ChoiceLook& look, int imageMode,
                     const FourPictures& checked, const FourPictures& unchecked,
                     std::optional<COLORREF> tickColour, int formatFlags) {
    const COLORREF tint = tickColour.value_or(kDefaultTickColour);
    const float left = float(look.left), top = float(look.top);
    // Centres the 12-pixel box vertically: for a height of 25, y0 = top + 6.5.
    const float y0 = top + (look.height - 12) / 2.0f;
    ClipToLook(g, look);
    int glyphWidth = 0;
    // The title follows the last picture drawn; one that does not decode draws nothing.
    const auto picture = [&](const drawing::Bytes& bytes) {
        const SIZE size = DrawPictureCentred(g, bytes, left, top, look.height);
        if (size.cx > 0) glyphWidth = size.cx;
    };
    drawing::GraphicsPath box;
    if (!imageMode && box.Create()) {
        drawing::GraphicsPath face;
        // The face is an 11-pixel white square, shaded from faint black at the top to white at the
        // bottom, set one pixel inside the box outline.
        if (face.Create() && face.AddRectangle(left + 3, y0 + 1, 11, 11)) {
            FillSolid(g, face, kWhite, 254);
            FillLinear(g, face, drawing::PointF(left, y0), drawing::PointF(left, y0 + 12), RgbToArgb(kBlack, 40),
                       RgbToArgb(kWhite, 254));
        }
        box.AddRectangle(left + 2, y0, 12, 12);
        // The drawn box reserves 13 pixels before the title. Picture mode starts at 0 and takes
        // the width of the last picture that decodes.
        glyphWidth = 13;
    }
    if (look.hot && !look.disabled) {
        if (imageMode) {
            // Picture sets are indexed 0 normal, 1 hot, 2 pressed and 3 disabled; while hot, only
            // the hot picture is drawn.
            picture(look.checked ? checked[1] : unchecked[1]);
        } else {
            drawing::GraphicsPath halo;
            if (halo.Create() && AddRoundRectToPath(halo, left - 1, y0 - 3, 18, 18, 6)) {
                // Clipping to the box XOR the halo leaves only the ring around the box, so the
                // glow never covers the box itself.
                g.SetClipPath(box);
                g.SetClipPath(halo, Gdiplus::CombineModeXor);
                // There are two glows: white at a focus scale of 0.4, then the tick tint at 0.3,
                // each fading to transparent white at the rounded rectangle's edge.
                const std::pair<COLORREF, std::pair<BYTE, float>> layers[] = {{kWhite, {254, 0.4f}},
                                                                              {tint, {255, 0.3f}}};
                for (const auto& [colour, rest] : layers) {
                    drawing::PathGradientBrush glow;
                    if (!glow.CreateFromPath(halo)) continue;
                    glow.SetCenterColor(RgbToArgb(colour, rest.first));
                    glow.SetSurroundColorsWithCount({RgbToArgb(kWhite, 0)});
                    glow.SetFocusScales(rest.second, rest.second);
                    g.FillPath(glow, halo);
                }
                g.ResetClip();
                const float gy = top + (look.height - 11) / 2.0f;
                // After the clip is reset, the box itself gets a diagonal tint-to-white wash.
                FillLinear(g, box, drawing::PointF(left, gy), drawing::PointF(left + 12, gy + 12),
                           RgbToArgb(tint, 90), RgbToArgb(kWhite, 30));
            }
        }
    }
    if (!imageMode) {
        OutlinePath(g, box, kBlack, 100);
        drawing::GraphicsPath inner;
        if (inner.Create() && inner.AddRectangle(left + 4, y0 + 1, 9, 9)) OutlinePath(g, inner, kWhite, 254);
    }
    // The pressed picture is drawn over whatever came before it.
    if (look.pressed && imageMode) picture(look.checked ? checked[2] : unchecked[2]);
    if (look.checked) {
        if (!imageMode) {
            drawing::Bitmap tick;
            const drawing::Bytes tinted = TintImage(tint);
            // If tinting yields no bytes, or the bitmap fails to load, the box is left without a
            // tick.
            if (!tinted.empty() && tick.CreateFromBytes(tinted)) g.DrawImageRect(tick, left + 2, y0, 13.0f, 12.0f);
        } else if (!look.hot) {
            picture(look.disabled ? checked[3] : checked[0]);
        }
    } else if (imageMode && !look.hot) {
        picture(look.disabled ? unchecked[3] : unchecked[0]);
    }
    ClipToLook(g, look);
    const drawing::StringFormat format = TitleFormat(formatFlags);
    // The plain title's box starts 2 pixels right of the glyph. For example, with the drawn box
    // (13) it begins at left + 15, and the effect box one pixel further right.
    DrawChoiceTitle(g, look.title, look.font, look.font.TextColour, format,
                    drawing::RectF(left + glyphWidth + 2, top + 1, float(look.width - glyphWidth + 2),
                                   float(look.height)),
                    drawing::RectF(left + glyphWidth + 3, top - 1, float(look.width), look.height + 1.0f),
                    EffectLayout{.mode = 4});  // DrawTextBlock's own layout: near, at the top, wrapping
}

void PaintSwitchFace(drawing::GraphicsOperations& g, const CheckBoxState& box, const ChoiceLook& look) {
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Both pictures are needed; with only one, the switch is drawn from paths. A picture face
    // shows no text.
    if (!box.OnImage.empty() && !box.OffImage.empty()) {
        drawing::Bitmap picture;
        if (picture.CreateFromBytes(look.checked ? box.OnImage : box.OffImage)) g.DrawImageRect(picture, 0, 0);
        return;
    }
    const RECT& t = box.TrackRect;
    const float tx = float(t.left), ty = float(t.top), tw = float(t.right - t.left), th = float(t.bottom - t.top);
    drawing::GraphicsPath track;
    if (track.Create() && AddPillPath(track, tx, ty, tw, th)) {
        FillSolid(g, track, kWhite, 200);
        // The state colour is laid over a white layer, both at alpha 200.
        FillSolid(g, track, look.disabled ? kDisabledTrack : look.checked ? box.OnColor : box.OffColor, 200);
        // A faint black-to-white gradient from top to bottom shades the track.
        FillLinear(g, track, drawing::PointF(tx, ty), drawing::PointF(tx, ty + th), RgbToArgb(kBlack, 50),
                   RgbToArgb(kWhite, 50));
        OutlinePath(g, track, kBlack, 130);
        drawing::GraphicsPath inner;
        if (inner.Create() && AddPillPath(inner, tx + 1, ty + 1, tw - 2, th - 2)) OutlinePath(g, inner, kWhite, 80);
    }
    const RECT& k = box.KnobRect;
    const float kx = float(k.left), ky = float(k.top), kw = float(k.right - k.left), kh = float(k.bottom - k.top);
    drawing::GraphicsPath knob;
    // The knob is drawn 3 pixels inside its square, so a 26-pixel knob rectangle gives a 20-pixel
    // circle.
    if (knob.Create() && knob.AddEllipse(kx + 3, ky + 3, kw - 6, kh - 6)) {
        FillSolid(g, knob, kWhite, 254);
        FillSolid(g, knob, box.KnobColor, 200);
        drawing::PathGradientBrush shine;
        if (shine.CreateFromPath(knob)) {
            shine.SetCenterColor(look.checked ? RgbToArgb(kWhite, 220) : RgbToArgb(kBlack, 20));
            shine.SetSurroundColorsWithCount({look.checked ? RgbToArgb(kBlack, 80) : RgbToArgb(kWhite, 220)});
            shine.SetLinearBlend(1.0f, 1.0f);
            shine.SetFocusScales(0.6f, 0.6f);
            g.FillPath(shine, knob);
        }
        // A checked knob gets an extra white outline and a coloured ring one pixel further out.
        if (look.checked) {
            OutlinePath(g, knob, kWhite, 50);
            OutlineEllipse(g, kx + 1, ky + 1, kw - 2, kh - 2, kKnobRing, 80);
        }
        // Three rings follow at 2, 3 and 4 pixels in: coloured, dark, then coloured again.
        OutlineEllipse(g, kx + 2, ky + 2, kw - 4, kh - 4, kKnobRing, 80);
        OutlineEllipse(g, kx + 3, ky + 3, kw - 6, kh - 6, kBlack, 180);
        OutlineEllipse(g, kx + 4, ky + 4, kw - 8, kh - 8, kKnobRing, 80);
    }
    // The plain text centred in its box; the effect text in DrawTextBlock's own layout (near, at
    // the top, wrapping).
    const drawing::StringFormat format =
        TypographicChoiceFormat(Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
    const drawing::RectF text = SwitchTextBox(box, look.width, look.checked);
    // The same box serves both the plain and the effect text.
    DrawChoiceTitle(g, look.checked ? box.OnText : box.OffText, look.font, look.font.TextColour, format, text, text,
                    EffectLayout{.mode = look.font.GlowBlur});
}

drawing::RectF SwitchTextBox(const CheckBoxState& box, int width, bool checked) {
    const RECT& t = box.TrackRect;
    const RECT& k = box.KnobRect;
    const float knobWidth = float(k.right - k.left), trackHeight = float(t.bottom - t.top);
    // Example for a 65 x 26 box with track {5, 4, 60, 22}: when checked, with knob {0, 0, 26, 26},
    // the box is (26, 5, 29, 18); when unchecked, with knob {39, 0, 65, 26}, it is (5, 5, 39, 18).
    return checked ? drawing::RectF(float(k.right), t.top + 1.0f, (t.right - t.left) - knobWidth, trackHeight)
                   : drawing::RectF(float(t.left), t.top + 1.0f, width - knobWidth, trackHeight);
}

}  // namespace toolkit
