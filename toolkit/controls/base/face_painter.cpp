#include "toolkit/controls/base/face_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "drawing/bitmap.h"
#include "drawing/brush.h"
#include "drawing/conversions.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/gradient_brush.h"
#include "drawing/graphics.h"
#include "drawing/graphics_path.h"
#include "drawing/pen.h"
#include "platform/unique_handle.h"
#include "toolkit/controls/base/kept_skin_states.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {
namespace {

constexpr COLORREF kNoAccent = 0xFFFFFF;
constexpr float kEpsilon = 1e-7f;

// One painting: the target, the arguments with their defaults settled, and the path every
// rounded rectangle is built in.
class FaceRun {
public:
    FaceRun(drawing::GraphicsOperations& g, const FaceArguments& a, const ButtonSkin& skin)
        : g_(g), a_(a), skin_(skin), clear_(KeptSkinFits(a)) {
        path_.Create();
    }

    // Rounded rectangle (x, y, w, h) with corner c, offsets from the face's corner.
    drawing::GraphicsPath& Rounded(float dx, float dy, float dw, float dh, float corner) {
        path_.Reset();
        AddRoundRectToPath(path_, static_cast<float>(a_.Left) + dx, static_cast<float>(a_.Top) + dy,
                           static_cast<float>(a_.Width) + dw, static_cast<float>(a_.Height) + dh, corner);
        return path_;
    }
    void Fill(drawing::Argb colour) {
        clear_ = false;
        drawing::SolidBrush brush;
        if (brush.Create(colour)) g_.FillPath(brush, path_);
    }
    // Vertical gradient from (Left, Top + fromY) to (Left, Top + toY).
    void FillGradient(float fromY, float toY, drawing::Argb start, drawing::Argb end) {
        clear_ = false;
        const float x = static_cast<float>(a_.Left), y = static_cast<float>(a_.Top);
        drawing::LinearGradientBrush brush;
        if (brush.Create(drawing::PointF(x, y + fromY), drawing::PointF(x, y + toY), start, end)) {
            g_.FillPath(brush, path_);
        }
    }
    void Stroke(drawing::Argb colour, float width) {
        clear_ = false;
        drawing::Pen pen;
        if (pen.Create(colour, width)) g_.DrawPath(pen, path_);
    }
    // Skin values at first: colour, alpha.
    drawing::Argb SkinColour(int first) const { return Colour(skin_[first], skin_[first + 1]); }
    void FillSkin(int look, int value) { Fill(SkinColour(look + value)); }
    void StrokeSkin(int look, int value) {
        Stroke(SkinColour(look + value), static_cast<float>(skin_[look + value + 2]));
    }
    void FillSkinGradient(int look, float fromY, float toY) {
        FillGradient(fromY, toY, SkinColour(look + kSkinGradientStart), SkinColour(look + kSkinGradientEnd));
    }

    // The skin's state over the face: copied in from the kept pictures while the surface is
    // still clear, else drawn.
    void SkinState(int state) {
        const bool copied = clear_ && CopyKeptSkinState(*a_.SkinImage, state, SIZE{a_.Width, a_.Height},
                                                        a_.FaceKind != kFaceImages, a_.ClearSurface);
        clear_ = false;
        if (copied) {
            // What the drawing leaves behind.
            g_.SetSmoothingMode(Gdiplus::SmoothingModeNone);
            return;
        }
        a_.SkinImage->SetDestRect(a_.Left, a_.Top, a_.Width, a_.Height);
        a_.SkinImage->DrawState(state, g_);
    }

private:
    // A kept picture stands for the drawing on a clear surface of the face's size with the face at
    // its corner, clipped to no less than the surface.
    static bool KeptSkinFits(const FaceArguments& a) {
        if (!a.ClearSurface || a.Left != 0 || a.Top != 0 || a.NoClip == 1 || !a.ClipRect) return false;
        const RECT& c = *a.ClipRect;
        return c.left <= 0 && c.top <= 0 && c.right >= a.Width && c.bottom >= a.Height;
    }

    drawing::GraphicsOperations& g_;
    const FaceArguments& a_;
    const ButtonSkin& skin_;
    drawing::GraphicsPath path_;
    bool clear_;  // nothing drawn yet on a clear surface given by the caller
};

drawing::Bitmap Decode(std::span<const std::uint8_t> bytes) {
    drawing::Bitmap picture;
    if (!bytes.empty()) drawing::DecodedImageCache::Decode(bytes, picture);
    return picture;
}

Gdiplus::StringAlignment AlignFrom(int textAlign) {
    if (textAlign == 1) return Gdiplus::StringAlignmentCenter;
    if (textAlign == 2) return Gdiplus::StringAlignmentFar;
    return Gdiplus::StringAlignmentNear;
}

drawing::StringFormat CaptionFormat(INT flags, Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign) {
    drawing::StringFormat format;
    if (format.Create(flags)) {
        format.SetAlign(align);
        format.SetLineAlign(lineAlign);
        format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        format.SetHotkeyPrefix(Gdiplus::HotkeyPrefixShow);
    }
    return format;
}

// GDI+'s box of the text in the font of face, size and style, laid out in (0, 0, maxWidth,
// maxHeight) with the format (null: none); empty when no font can be made.
drawing::RectF MeasureFaceBox(const std::string& text, const std::string& face, int size, int style, float maxWidth,
                              float maxHeight, const drawing::StringFormat* format) {
    drawing::RectF box(0, 0, 0, 0);
    const std::shared_ptr<const drawing::Font> font = SharedFont(face, static_cast<float>(size), style);
    UniqueDC dc(CreateCompatibleDC(nullptr));
    drawing::Graphics graphics;
    if (!font || !dc || !graphics.CreateFromHDC(dc.get())) return box;
    const drawing::StringFormat* usable = format && format->IsCreated() ? format : nullptr;
    if (!graphics.MeasureString(text, *font, drawing::RectF(0, 0, maxWidth, maxHeight), usable, box)) {
        box = drawing::RectF(0, 0, 0, 0);
    }
    graphics.Delete();
    return box;
}

// Where and how a caption is laid out.
struct CaptionLayout {
    drawing::StringFormat format;
    drawing::RectF box;
};

// A wrapped, centred caption taller than its box. The box holds as many lines as have at least
// half their height inside it, and at least one: two lines a little taller than the box both
// show, and a box shorter than one line shows part of it. A caption of no more lines than that is
// drawn as given, centred and cut at the box's edges. A longer one shows its first lines, as many
// as the box holds: it is laid out, whole lines only, from the top of a box exactly as tall as
// those lines and centred where the caption's box is. (Centred as given, its block would start
// far above the box, so that its middle lines would show, or none at all where the system lays
// out only the lines that fit from the block's top.) Null when the format and box stand.
std::optional<CaptionLayout> LayoutForOverflow(const FaceArguments& a, const drawing::RectF& box,
                                               const drawing::StringFormat& format, int style) {
    if (!format.IsCreated() || (format.GetFlags() & kNoWrap) != 0 ||
        format.GetLineAlign() == Gdiplus::StringAlignmentNear) {
        return std::nullopt;
    }
    const float height = MeasureFaceBox(a.Text, a.FontFace, a.FontSize, style, box.Width, 0, &format).Height;
    if (height <= box.Height) return std::nullopt;
    const float line = MeasureFaceBox("A", a.FontFace, a.FontSize, style, box.Width, 0, &format).Height;
    if (line <= 0) return std::nullopt;
    const int lines = static_cast<int>(std::lround(height / line));
    const int held = std::max(1, static_cast<int>(std::lround(box.Height / line)));
    if (lines <= held) return std::nullopt;
    CaptionLayout layout;
    if (!format.Clone(layout.format)) return std::nullopt;
    layout.format.SetFlags(format.GetFlags() | Gdiplus::StringFormatFlagsLineLimit);
    layout.format.SetLineAlign(Gdiplus::StringAlignmentNear);
    // Half a pixel to spare, so that rounding never drops the last line held.
    const float shown = static_cast<float>(held) * line + 0.5f;
    layout.box = drawing::RectF(box.X, box.Y + (box.Height - shown) / 2, box.Width, shown);
    return layout;
}

// A caption: plain text, or effect text when TextEffect is set.
void DrawCaption(drawing::GraphicsOperations& g, const FaceArguments& a, const drawing::RectF& givenBox,
                 const drawing::StringFormat& given, int style, COLORREF colour) {
    if (a.Text.empty()) return;
    const std::optional<CaptionLayout> fitted = LayoutForOverflow(a, givenBox, given, style);
    const drawing::StringFormat& format = fitted ? fitted->format : given;
    const drawing::RectF& box = fitted ? fitted->box : givenBox;
    if (a.TextEffect != 0) {
        TextBlockOptions options;
        options.blur = a.EffectBlur;
        options.face = a.FontFace;
        options.style = style;
        options.size = static_cast<float>(a.FontSize);
        options.format = &format;
        DrawTextBlock(g, a.Text, box, static_cast<int>(colour), static_cast<int>(a.EffectColor), options);
        return;
    }
    const std::shared_ptr<const drawing::Font> font = SharedFont(a.FontFace, static_cast<float>(a.FontSize), style);
    drawing::SolidBrush brush;
    if (font && brush.Create(drawing::RgbToArgb(colour, 254))) g.DrawString(a.Text, *font, brush, box, &format);
}

drawing::RectF Box(int x, int y, int w, int h) {
    return drawing::RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

// Kind 2: one state picture (or skin-image state) and, when asked, the caption.
void PaintImages(drawing::GraphicsOperations& g, const FaceArguments& a, FaceRun& run) {
    const bool pressed = a.Pressed || (a.Selected && a.SelectedPressed);
    const bool hot = a.Hot || a.Selected;
    const int state = a.Disabled ? 3 : pressed ? 2 : hot ? 1 : 0;
    if (a.SkinImage) {
        run.SkinState(state);
    } else {
        const std::span<const std::uint8_t> images[] = {a.NormalImage, a.HotImage, a.PressedImage, a.DisabledImage};
        const drawing::Bitmap picture = Decode(images[state]);
        int w = static_cast<int>(picture.GetWidth()), h = static_cast<int>(picture.GetHeight());
        if (w == h) {
            if (w > a.Height) w = h = a.Height;
            if (w > a.Width) w = h = a.Width;
        } else {
            if (h > a.Height) h = a.Height;
            if (w > a.Width) w = a.Width;
        }
        if (w > 0 && h > 0) g.DrawImageRectI(picture, a.Left, a.Top, w, h);
    }
    if (a.ShowText) {
        const drawing::StringFormat format = CaptionFormat(0, AlignFrom(a.TextAlign), Gdiplus::StringAlignmentCenter);
        DrawCaption(g, a, Box(a.Left + 3, a.Top, a.Width - 6, a.Height), format, a.FontStyle, a.TextColor);
    }
}

// Kind 1's normal look, or the plain frame under an icon of the other kinds.
void PaintBase(const FaceArguments& a, FaceRun& run) {
    if (a.FaceKind == kFaceColourSkin) {
        if (a.SkinImage) {
            if (a.Disabled) run.SkinState(3);
            else if (!a.Hot && !a.Pressed) run.SkinState(0);
            return;
        }
        if (a.Hot) return;
        run.Rounded(1, 1, -2, -2, 3.0f);
        run.FillSkin(kSkinNormal, kSkinFirstFill);
        run.FillSkin(kSkinNormal, kSkinSecondFill);
        run.FillSkinGradient(kSkinNormal, -1, static_cast<float>(a.Height));
        run.Rounded(0, 0, -1, -1, 5.0f);
        run.StrokeSkin(kSkinNormal, kSkinOuterPen);
        if (a.Selected) run.Stroke(Colour(static_cast<std::int32_t>(a.HighlightColor), 100), 1);
        run.Rounded(1, 1, -3, -3, 3.0f);
        run.StrokeSkin(kSkinNormal, kSkinInnerPen);
        return;
    }
    if (!a.PlainFrame || a.Icon.empty()) return;
    if (a.SkinImage) {
        if (a.Disabled) run.SkinState(3);
        else if (!a.Hot && !a.Pressed) run.SkinState(0);
        return;
    }
    const auto highlight = [&](int alpha) { return Colour(static_cast<std::int32_t>(a.HighlightColor), alpha); };
    run.Rounded(0, 0, -1, -1, 5.0f);
    run.Stroke(Colour(0x000000, 80), 1);
    if (a.Hot || a.Selected) run.Stroke(highlight(100), 1);
    run.Rounded(1, 1, -3, -3, 3.0f);
    run.Fill(Colour(0xFFFFFF, 100));
    if (a.Disabled) run.FillGradient(-1, static_cast<float>(a.Height), Colour(0x808080, 80), Colour(0x606060, 60));
    else run.FillGradient(-1, static_cast<float>(a.Height), highlight(60), highlight(60));
    run.Stroke(Colour(0xFFFFFF, 100), 1);
}

void PaintPressed(const FaceArguments& a, COLORREF accent, FaceRun& run) {
    const float h = static_cast<float>(a.Height);
    if (a.FaceKind == kFaceColourSkin) {
        if (a.SkinImage) return run.SkinState(2);
        run.Rounded(0, 0, -1, -1, 5.0f);
        run.FillSkin(kSkinPressed, kSkinFirstFill);
        run.FillSkin(kSkinPressed, kSkinSecondFill);
        run.FillSkinGradient(kSkinPressed, 0, h);
        run.StrokeSkin(kSkinPressed, kSkinOuterPen);
        run.Rounded(1, 1, -3, -3, 4.0f);
        run.StrokeSkin(kSkinPressed, kSkinInnerPen);
        if (accent != kNoAccent) run.Stroke(Colour(static_cast<std::int32_t>(accent), 30), 1);
        return;
    }
    if (!a.HoverFrame || a.Icon.empty()) return;
    if (a.SkinImage) return run.SkinState(2);
    run.Rounded(0, 0, -1, -1, 5.0f);
    run.Fill(Colour(0xFFFFFF, 100));
    run.FillGradient(0, h, Colour(0x000000, 50), Colour(0xFFFFFF, 0));
    run.Stroke(Colour(0x000000, 60), 1);
    run.Rounded(1, 1, -3, -3, 3.0f);
    run.Stroke(Colour(0xFFFFFF, 100), 1);
}

void PaintHot(const FaceArguments& a, COLORREF accent, FaceRun& run) {
    const float h = static_cast<float>(a.Height);
    if (a.FaceKind == kFaceColourSkin) {
        if (a.SkinImage) return run.SkinState(1);
        run.Rounded(2, 2, -4, -4, 2.0f);
        run.FillSkin(kSkinHot, kSkinFirstFill);
        run.FillSkin(kSkinHot, kSkinSecondFill);
        run.FillSkinGradient(kSkinHot, 0, h - 1);
        run.Rounded(0, 0, -1, -1, 8.0f);
        run.StrokeSkin(kSkinHot, kSkinOuterPen);
        if (accent != kNoAccent) run.StrokeSkin(kSkinHot, kSkinOuterPen);
        run.Rounded(1, 1, -3, -3, 5.0f);
        run.StrokeSkin(kSkinHot, kSkinInnerPen);
        run.Rounded(2, 2, -5, -5, 6.0f);
        run.StrokeSkin(kSkinHot, kSkinInnerPen);
        return;
    }
    if (!a.HoverFrame || a.Icon.empty()) return;
    if (a.SkinImage) return run.SkinState(1);
    const auto highlight = [&](int alpha) { return Colour(static_cast<std::int32_t>(a.HighlightColor), alpha); };
    run.Rounded(1, 1, -2, -2, 3.0f);
    run.Fill(Colour(0xFFFFFF, 100));
    run.FillGradient(0, h, highlight(30), highlight(60));
    run.Rounded(0, 0, -1, -1, 5.0f);
    run.Stroke(Colour(0x000000, 80), 1);
    run.Rounded(1, 1, -3, -3, 3.0f);
    run.Stroke(Colour(0xFFFFFF, 120), 1);
}

// An icon without a caption that reaches a side of the face is cut to that side less 4; a square
// icon stays square.
void FitIconAlone(int& w, int& h, int faceWidth, int faceHeight) {
    if (w == h) {
        if (h >= faceHeight) w = h = faceHeight - 4;
        if (w >= faceWidth) w = h = faceWidth - 4;
    } else {
        if (h >= faceHeight) h = faceHeight - 4;
        if (w >= faceWidth) w = faceWidth - 4;
    }
}

// Kinds 0 and 1: the icon and caption.
void PaintIconAndCaption(drawing::GraphicsOperations& g, const FaceArguments& a) {
    if (a.Icon.empty()) {
        Gdiplus::StringAlignment align = AlignFrom(a.TextAlign);
        COLORREF colour = a.TextColor;
        int style = a.FontStyle;
        if (a.Disabled) {
            colour = a.DisabledTextColor;
        } else if (a.FaceKind == kFacePlain) {
            align = a.PlainAlign == 1   ? Gdiplus::StringAlignmentNear
                    : a.PlainAlign == 2 ? Gdiplus::StringAlignmentFar
                                        : Gdiplus::StringAlignmentCenter;
            if (a.Hot || a.Selected) style = a.HoverFrame ? Gdiplus::FontStyleUnderline : Gdiplus::FontStyleRegular;
        }
        const drawing::StringFormat format = CaptionFormat(kNoWrap, align, Gdiplus::StringAlignmentCenter);
        DrawCaption(g, a, Box(a.Left + 2, a.Top - 1, a.Width - 4, a.Height + 4), format, style, colour);
        return;
    }
    const drawing::Bitmap icon = Decode(a.Disabled ? a.DisabledIcon : a.Icon);
    int iw = static_cast<int>(icon.GetWidth()), ih = static_cast<int>(icon.GetHeight());
    if (a.Text.empty()) {
        FitIconAlone(iw, ih, a.Width, a.Height);
        if (iw > 0 && ih > 0) {
            g.DrawImageRectI(icon, a.Left + (a.Width - iw) / 2, a.Top + (a.Height - ih) / 2, iw + 1, ih + 1);
        }
        return;
    }
    int x = 0, y = 0;
    drawing::RectF box;
    drawing::StringFormat format;
    if (a.IconAbove) {
        const SIZE text = MeasureFaceText(a.Text, a.FontFace, a.FontSize, a.FontStyle, a.Width, a.Height);
        const int th = static_cast<int>(text.cy);
        if (static_cast<float>(ih - (a.Height - 12 - th)) > kEpsilon) iw = ih = a.Height - 12 - th;
        if (iw >= a.Width) iw = ih = a.Width - 8;
        x = a.Left + (a.Width - iw) / 2;
        y = a.Top + (a.Height - ih - th - 4) / 2;
        box = Box(a.Left + 2, y + ih + 4, a.Width - 4, a.Height - ih - 8);
        format = CaptionFormat(0, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentNear);
    } else {
        if (static_cast<float>(ih - (a.Height - 8)) > kEpsilon) iw = ih = a.Height - 8;
        if (iw >= a.Width) iw = ih = a.Width - 8;
        const int tw = MeasureTextSize(a.Text, a.FontFace, a.FontSize, a.FontStyle);
        x = static_cast<float>((tw + iw + 2) - (a.Width - 4)) > kEpsilon ? a.Left + 3
                                                                          : a.Left + (a.Width - (tw + iw + 3)) / 2;
        y = a.Top + (a.Height - ih) / 2;
        box = Box(x + iw + 2, a.Top, a.Width - iw - 4, a.Height + 4);
        format = CaptionFormat(kNoWrap, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
    }
    DrawCaption(g, a, box, format, a.FontStyle, a.TextColor);
    if (iw > 0 && ih > 0) g.DrawImageRectI(icon, x, y, iw, ih);
}

}  // namespace

void FacePainter(drawing::GraphicsOperations& g, FaceArguments& a) {
    if (a.NoClip != 1) {
        if (!a.ClipRect) a.ClipRect = RECT{a.Left, a.Top, a.Left + a.Width + 1, a.Top + a.Height + 1};
        const RECT& c = *a.ClipRect;
        g.SetClipRectI(c.left, c.top, c.right - c.left, c.bottom - c.top);
    }
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (a.FontFace.empty()) a.FontFace = "宋体";
    if (!a.Skin) a.Skin = DefaultButtonSkin();
    const COLORREF accent = a.AccentColor.value_or(static_cast<COLORREF>((*a.Skin)[0]));

    FaceRun run(g, a, *a.Skin);
    if (a.FaceKind == kFaceImages) {
        PaintImages(g, a, run);
    } else {
        if (a.SkinImage) {
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        }
        const bool pressedLook = (a.Pressed && !a.Disabled) || (a.Selected && a.SelectedPressed);
        const bool hotLook = !pressedLook && (a.Hot || a.Selected) && !a.Disabled;
        PaintBase(a, run);
        if (pressedLook) PaintPressed(a, accent, run);
        if (hotLook) PaintHot(a, accent, run);
        PaintIconAndCaption(g, a);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeDefault);
    }
    if (a.NoClip != 1) g.ResetClip();
}

SIZE MeasureFaceText(const std::string& text, const std::string& face, int size, int style, int maxWidth,
                     int maxHeight, const drawing::StringFormat* format) {
    const drawing::RectF box = MeasureFaceBox(text, face, size, style, static_cast<float>(maxWidth),
                                              static_cast<float>(maxHeight), format);
    return SIZE{static_cast<LONG>(box.Width), static_cast<LONG>(box.Height)};
}

}  // namespace toolkit
