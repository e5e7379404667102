// Small drawing steps shared by the choice controls' painters: one-pen outlines, solid and
// gradient fills, pictures drawn from their bytes at their own size, and a title in a control's
// font (plain or as effect text).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "drawing/graphics_operations.h"
#include "toolkit/window/toolkit_startup.h"

namespace toolkit {

// Where and how a choice control is drawn: its rectangle, title, state and font.
struct ChoiceLook {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string title;
    bool hot = false;
    bool checked = false;
    bool pressed = false;
    bool disabled = false;
    FontRecord font;
    HDC clearSurface = nullptr;  // the clear surface drawn on, when the face may copy kept pictures in
};

void OutlinePath(drawing::GraphicsOperations& g, const drawing::GraphicsPath& path, COLORREF colour, BYTE alpha);
void FillSolid(drawing::GraphicsOperations& g, const drawing::GraphicsPath& path, COLORREF colour, BYTE alpha);
void FillLinear(drawing::GraphicsOperations& g, const drawing::GraphicsPath& path, drawing::PointF from,
                drawing::PointF to, drawing::Argb fromColour, drawing::Argb toColour);

// Draws picture bytes at (x, top + (height - picture height) / 2) at their own size (scaled by
// scale); the picture's size, {0, 0} when the bytes do not decode (nothing drawn).
SIZE DrawPictureCentred(drawing::GraphicsOperations& g, const drawing::Bytes& picture, float x, float top, int height,
                        float scale = 1.0f);
// The size of a picture, {0, 0} when it does not decode.
SIZE PictureSize(const drawing::Bytes& picture);

// A copy of the generic typographic layout with these flags and alignments.
drawing::StringFormat ChoiceFormat(INT flags, Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign,
                                   std::optional<Gdiplus::StringTrimming> trimming = std::nullopt);
// A copy of the generic typographic layout with these alignments and its own flags (unclipped,
// whole lines only; it wraps).
drawing::StringFormat TypographicChoiceFormat(Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign);
// A format created afresh with these flags and alignments: GDI+'s default layout, which pads the
// text on both sides (the generic typographic one does not).
drawing::StringFormat PlainChoiceFormat(INT flags, Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign);
// The font record's face at its size in pixels with its style; empty when the face is missing.
drawing::Font ChoiceFont(const FontRecord& font);
// How a title with the effect is laid out: by a format of the painter's, or, without one, by
// DrawTextBlock's own, which wraps, with these alignments (0 near, 1 centre, 2 far).
struct EffectLayout {
    int mode = 4;                                   // the glow's divisor; 0: no glow
    const drawing::StringFormat* format = nullptr;  // the painter's format, when it gives one
    int horizontal = 0;
    int vertical = 0;
};
// The title: plain in colour at alpha 254 into plainBox by format; with the record's effect
// through DrawTextBlock into effectBox in the record's text colour and effect colour, laid out as
// effect says.
void DrawChoiceTitle(drawing::GraphicsOperations& g, const std::string& title, const FontRecord& font,
                     COLORREF colour, const drawing::StringFormat& format, const drawing::RectF& plainBox,
                     const drawing::RectF& effectBox, const EffectLayout& effect);
// The dotted focus mark round the title as laid out in box (one pixel higher), two pixels wider
// with an effect.
void DrawFocusMark(drawing::GraphicsOperations& g, const std::string& title, const FontRecord& font,
                   const drawing::StringFormat& format, drawing::RectF box);

}  // namespace toolkit
