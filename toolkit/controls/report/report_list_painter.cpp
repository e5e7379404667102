/*
 * Paints the report list from its model through a graphics context. PaintReportList draws the
 * frame, then each header cell inside the header band, then the rows in view inside the content
 * rectangle (each row painting its own cells), then the free pictures. All painters share one
 * ReportPaintContext. It can narrow the rows' clip, count rows, leave out alpha-0 fills, and
 * gather boxed-grid rectangles into gridBoxes so that PaintReportGridBoxes draws them after the
 * rows, writing straight into the surface's pixels where it can. Check glyphs are drawn through a
 * device context on c.dc, so the graphics is flushed before each of those GDI steps.
 */
#include "toolkit/controls/report/report_list_painter.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/brush.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/device_context.h"
#include "drawing/gradient_brush.h"
#include "drawing/graphics_path.h"
#include "drawing/pen.h"
#include "drawing/text_objects.h"
#include "platform/code_page.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/pixel_blend.h"

namespace toolkit {
namespace {

constexpr COLORREF kDisabledText = 0x808080;

// The alpha is clamped before the byte cast, so 300 becomes 255 and -5 becomes 0 instead of
// wrapping around.
drawing::Argb ClampedColour(COLORREF colour, int alpha) {
    return drawing::RgbToArgb(colour, static_cast<BYTE>(std::clamp(alpha, 0, 255)));
}

void Fill(drawing::GraphicsOperations& g, COLORREF colour, int alpha, int x, int y, int w, int h) {
    drawing::SolidBrush brush;
    // If the brush cannot be created, nothing is filled and no failure is reported.
    if (brush.Create(ClampedColour(colour, alpha))) g.FillRectangleI(brush, x, y, w, h);
}

void FillGradient(drawing::GraphicsOperations& g, drawing::Argb top, drawing::Argb bottom, int x, int y, int w, int h) {
    // An empty or inverted rectangle draws nothing. The gradient runs from the top edge to the
    // bottom edge at one x, so the colour changes only with y.
    if (w <= 0 || h <= 0) return;
    drawing::LinearGradientBrush brush;
    const float fx = static_cast<float>(x);
    if (brush.Create(drawing::PointF(fx, static_cast<float>(y)), drawing::PointF(fx, static_cast<float>(y + h)), top,
                     bottom)) {
        g.FillRectangleI(brush, x, y, w, h);
    }
}

// A 1-pixel opaque pen in the given colour. When the pen fails to create, every drawing call on it
// does nothing.
class GridPen {
public:
    GridPen(drawing::GraphicsOperations& g, COLORREF colour) : g_(g) { ok_ = pen_.Create(ClampedColour(colour, 255), 1.0f); }
    void Line(int x1, int y1, int x2, int y2) {
        if (ok_) g_.DrawLineI(pen_, x1, y1, x2, y2);
    }
    void Box(int x, int y, int w, int h) {
        if (ok_) g_.DrawRectangleI(pen_, x, y, w, h);
    }
    void Boxes(const std::vector<drawing::Rect>& boxes) {
        if (ok_ && !boxes.empty()) g_.DrawRectanglesI(pen_, boxes);
    }

private:
    drawing::GraphicsOperations& g_;
    drawing::Pen pen_;
    bool ok_ = false;
};

// 1 maps to centre and 2 to far. Anything else, including 0 and values out of range, maps to near.
Gdiplus::StringAlignment Alignment(int value) {
    if (value == 1) return Gdiplus::StringAlignmentCenter;
    if (value == 2) return Gdiplus::StringAlignmentFar;
    return Gdiplus::StringAlignmentNear;
}

// One line, never wrapped, with no hot-key prefix processing.
drawing::StringFormat TextFormat(int trimming, int lineAlign, int align) {
    drawing::StringFormat generic, format;
    // When the generic typographic format cannot be obtained or cloned, a default format is
    // returned without the flags set below.
    if (!generic.GetGenericTypographic() || !generic.Clone(format)) return format;
    format.SetFlags(kNoWrap);
    // The trimming value is cast straight to the enumeration without any range check.
    format.SetTrimming(static_cast<Gdiplus::StringTrimming>(trimming));
    format.SetLineAlign(Alignment(lineAlign));
    format.SetAlign(Alignment(align));
    format.SetHotkeyPrefix(Gdiplus::HotkeyPrefixNone);
    return format;
}

std::shared_ptr<const drawing::Font> FontOf(const FontRecord& font) {
    // The record's integer size becomes the font's float size.
    return SharedFont(font.FaceName, static_cast<float>(font.Size), font.Style);
}

// A stored text drawn as plain text (invalid GBK bytes shown as replacement characters) or, with
// the record's glow, as effect text.
void DrawText(drawing::GraphicsOperations& g, const std::string& text, const drawing::RectF& box,
              const drawing::StringFormat& format, const FontRecord& font) {
    // Both paths start from this wide string, so invalid bytes are already replaced even when the
    // glow path converts the text back to ANSI.
    const std::wstring wide = GbkToWideReplacingInvalid(text);
    if (font.GlowOn != 0) {
        TextBlockOptions options;
        options.blur = font.GlowBlur;
        options.face = font.FaceName;
        options.style = font.Style;
        options.size = static_cast<float>(font.Size);
        options.format = &format;
        // The glow path draws the text and its glow through DrawTextBlock, which takes the format
        // by pointer.
        DrawTextBlock(g, WideToAnsi(wide), box, font.TextColour, font.GlowColour, options);
        return;
    }
    const std::shared_ptr<const drawing::Font> face = FontOf(font);
    drawing::SolidBrush brush;
    // Nothing is drawn when the font cannot be obtained or the brush fails.
    if (face && brush.Create(ClampedColour(static_cast<COLORREF>(font.TextColour), 254))) {
        g.DrawStringW(wide, *face, brush, box, &format);
    }
}

drawing::RectF Box(int x, int y, int w, int h) {
    return drawing::RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

// A cell's or header cell's picture and text.
void DrawCellContent(drawing::GraphicsOperations& g, int x, int y, int width, int height, const drawing::Bytes& picture,
                     const std::string& text, int lineAlign, int align, const FontRecord& font, int trimming) {
    // Without a picture, only the text is drawn. It gets the cell's whole height, a width one
    // pixel less than the cell, and the column's own alignments.
    if (picture.empty()) {
        if (text.empty()) return;
        DrawText(g, text, Box(x, y, width - 1, height), TextFormat(trimming, lineAlign, align), font);
        return;
    }
    int textWidth = 0;
    if (!text.empty()) {
        // The text is measured left-aligned and then padded by 4. For example, text measuring 40
        // pixels gives textWidth 44, which is used below to centre or right-align picture and text
        // together.
        const drawing::StringFormat measure = TextFormat(3, lineAlign, 0);
        textWidth = MeasureTextSize(WideToAnsi(GbkToWideReplacingInvalid(text)), font.FaceName, font.Size, font.Style,
                                    &measure) +
                    4;
    }
    // A picture that does not decode has no size: the text is placed as after a picture 0 wide.
    drawing::Bitmap image;
    int pw = 0, ph = 0;
    if (drawing::DecodedImageCache::Decode(picture, image)) {
        pw = static_cast<int>(image.GetWidth());
        ph = static_cast<int>(image.GetHeight());
    }
    // A picture taller than height - 6 is drawn square at that size. With height 20, a 32 x 24
    // image is drawn 14 x 14. A height under 6 gives 0, and then no picture is drawn.
    if (ph > height - 6) pw = ph = std::max(0, height - 6);
    // lineAlign 1 centres the picture one pixel high, 2 puts it 2 pixels above the bottom, and
    // anything else puts it 2 pixels below the top. For example, y 0, height 20 and ph 14 give a
    // centred top of 2.
    const int top = lineAlign == 1 ? y + (height - ph) / 2 - 1 : lineAlign == 2 ? y + height - ph - 2 : y + 2;
    // align 1 centres the block of picture, 2-pixel gap and text. For example, width 100, pw 14
    // and textWidth 44 give x + 20. align 2 ends that block at the right edge, and anything else
    // starts it 2 pixels in.
    const int left = align == 1 ? x + (width - pw - textWidth - 2) / 2 : align == 2 ? x + width - pw - textWidth : x + 2;
    if (pw > 0) g.DrawImageRectI(image, left, top, pw, ph);
    if (!text.empty()) {
        // The text starts 2 pixels after the picture and is left-aligned within the rest of the
        // cell.
        DrawText(g, text, Box(left + pw + 2, y, width - pw - 2, height), TextFormat(3, lineAlign, 0), font);
    }
}

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{};
    // When the rectangles do not overlap, IntersectRect leaves r empty, so later clips to it paint
    // nothing.
    IntersectRect(&r, &a, &b);
    return r;
}

void ClipTo(drawing::GraphicsOperations& g, const RECT& r) {
    // Converts the RECT's edges to the origin-and-size form the graphics clip takes.
    g.SetClipRectI(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The rectangle the rows paint in: the content, within the limit when one is given.
RECT RowsClip(const ReportPaintContext& c) {
    return c.limit ? Intersect(c.model.ContentRect(), *c.limit) : c.model.ContentRect();
}

// A fill under a row or a cell, left out when it changes nothing and the context allows that.
void FillUnder(drawing::GraphicsOperations& g, const ReportPaintContext& c, COLORREF colour, int alpha, int x, int y,
               int w, int h) {
    // Only when the context allows it. An alpha at or below 0 clamps to 0 and so changes no pixel.
    if (c.skipBlankFills && alpha <= 0) return;
    Fill(g, colour, alpha, x, y, w, h);
}

void PaintCell(drawing::GraphicsOperations& g, const ReportPaintContext& c, int row, int column) {
    const ReportListModel& m = c.model;
    const std::optional<RECT> rect = m.GetCellRect(row, column);
    const ReportCell* cell = m.Cell(row, column);
    const ReportColumn* col = m.Column(column);
    // A missing rectangle, cell or column means the cell is out of view or unknown, and nothing is
    // painted.
    if (!rect || !cell || !col) return;
    const ReportListLook& look = m.Look();
    const int x = rect->left, y = rect->top, w = rect->right - rect->left, h = rect->bottom - rect->top;
    const RECT content = RowsClip(c);

    FillUnder(g, c, cell->BackColour, cell->BackAlpha, x, y, w, h);
    // The gloss runs from translucent white to faint black over the cell, above the cell's own
    // back colour.
    if (look.CellGloss != 0) FillGradient(g, ClampedColour(kWhite, 100), ClampedColour(0, 10), x, y, w, h);

    if (ShowsCheckGlyph(col->CheckMode)) {
        // Pending GDI+ drawing is flushed first so that the back fills land before the GDI glyphs
        // are blended over them.
        g.Flush(Gdiplus::FlushIntentionSync);
        drawing::DeviceContext dc(c.dc);
        // The glyphs are clipped to the rows' rectangle, not to the cell.
        dc.ClipRect(content.left, content.top, content.right - content.left, content.bottom - content.top);
        const POINT at = ReportListModel::CheckGlyphPosition(*rect, col->CheckMode);
        // kReportCheckBoxes uses the box and check mark, and any other shown mode uses the circle
        // and dot. The empty glyph is drawn first and the mark over it only when Check is nonzero.
        // A glyph without a dc is skipped.
        const bool box = col->CheckMode == kReportCheckBoxes;
        const DcImage& empty = box ? c.glyphs.CheckBox : c.glyphs.OptionCircle;
        const DcImage& mark = box ? c.glyphs.CheckMark : c.glyphs.OptionDot;
        if (empty.GetDc()) dc.DrawImageAt(empty, at.x, at.y);
        if (cell->Check != 0 && mark.GetDc()) dc.DrawImageAt(mark, at.x, at.y);
        dc.ResetClip();
    }

    // The context's font is copied so per-cell colour changes never reach other cells. The
    // selected colour wins over the hot one, and disabled overrides both.
    FontRecord font = c.font;
    if (row == m.SelectedRow()) {
        font.TextColour = static_cast<int>(look.SelectedTextColour);
    } else if (row == m.HotRow()) {
        font.TextColour = static_cast<int>(look.HotTextColour);
    }
    if (c.disabled) font.TextColour = kDisabledText;

    const int offset = m.CellTextOffset(column);
    // The content is clipped to the cell within the rows' rectangle, then the clip goes back to
    // the whole rectangle so grid lines can reach cell edges.
    ClipTo(g, Intersect(*rect, content));
    DrawCellContent(g, x + offset, y, w - offset, h + 1, cell->Picture, cell->Text, col->CellLineAlign, col->CellAlign,
                    font, look.TextTrimming);
    ClipTo(g, content);

    // While boxes are being gathered, a boxed cell only records its rectangle and skips the pen
    // entirely.
    if (look.GridStyle == kReportGridBoxes && c.gridBoxes) {
        c.gridBoxes->emplace_back(x, y, w, h);
        return;
    }
    GridPen pen(g, look.GridColour);
    switch (look.GridStyle) {
    case kReportGridBoxes:
        pen.Box(x, y, w, h);
        break;
    case kReportGridHorizontal:
        // Horizontal grids draw each cell's top and bottom line. Vertical grids draw each cell's
        // right edge and only column 1's left edge, so neighbouring cells share one line.
        pen.Line(x, y + h, x + w, y + h);
        pen.Line(x, y, x + w, y);
        break;
    case kReportGridVertical:
        pen.Line(x + w, y, x + w, y + h);
        if (column == 1) pen.Line(x, y, x, y + h);
        break;
    default:
        break;
    }
}

}  // namespace

void PaintReportBackground(drawing::GraphicsOperations& g, const ReportPaintContext& c, const RECT& rect) {
    // Everything inside the current clip becomes transparent before the back colour is laid over
    // the rectangle.
    g.Clear(0);
    Fill(g, c.backColour, c.backAlpha, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void PaintReportHeader(drawing::GraphicsOperations& g, const ReportPaintContext& c, int column) {
    const ReportListModel& m = c.model;
    const std::optional<RECT> rect = m.GetHeaderCellRect(column);
    const ReportColumn* col = m.Column(column);
    if (!rect || !col) return;
    const ReportListLook& look = m.Look();
    const int x = rect->left, y = rect->top, w = rect->right - rect->left, h = rect->bottom - rect->top;
    // Columns are numbered from 1, so last is both the count and the last column's number.
    const int last = m.GetColumnCount();

    Fill(g, look.HeaderColour, look.HeaderAlpha, x, y, w, h);
    // A pressed header that is not being resized gets the gloss reversed, dark to light, instead
    // of the normal gloss.
    if (m.Mouse().PressedHeaderColumn == column && m.Mouse().Resizing == 0) {
        FillGradient(g, ClampedColour(0, 20), ClampedColour(kWhite, 100), x, y, w, h);
    } else if (look.HeaderGloss != 0) {
        FillGradient(g, ClampedColour(kWhite, 100), ClampedColour(0, 20), x, y, w, h);
    }
    // Header content is always vertically centred (lineAlign 1) and starts 2 pixels in.
    DrawCellContent(g, x + 2, y, w - 2, h, col->Picture, col->Title, 1, col->HeaderAlign, c.font, look.TextTrimming);

    GridPen pen(g, look.GridColour);
    const bool separators = look.HeaderSeparators != 0;
    switch (look.GridStyle) {
    case kReportGridBoxes:
        pen.Box(x, y, w, h);
        break;
    case kReportGridHorizontal:
        pen.Line(x, y + h, x + w, y + h);
        pen.Line(x, y, x + w, y);
        // Separators are short lines inset 3 pixels from the top and 4 from the bottom. They go on
        // the right edge of every column but the last and the left edge of every column but the
        // first.
        if (separators) {
            if (column < last) pen.Line(x + w, y + 3, x + w, y + h - 4);
            if (column > 1) pen.Line(x, y + 3, x, y + h - 4);
        }
        break;
    case kReportGridVertical:
        pen.Line(x + w, y, x + w, y + h);
        if (column == 1) pen.Line(x, y, x, y + h);
        break;
    default:
        // With no grid style, separators run from the top to 3 pixels above the bottom.
        if (separators) {
            if (column < last) pen.Line(x + w, y, x + w, y + h - 3);
            if (column > 1) pen.Line(x, y, x, y + h - 3);
        }
        break;
    }
}

void PaintReportRow(drawing::GraphicsOperations& g, const ReportPaintContext& c, int row) {
    const ReportListModel& m = c.model;
    const std::optional<RECT> rect = m.GetRowRect(row);
    if (!rect) return;
    const ReportListLook& look = m.Look();
    const int x = rect->left, y = rect->top, w = rect->right - rect->left, h = rect->bottom - rect->top;
    // The count goes up for every row that has a rectangle, before any of it is drawn.
    if (c.rowsPainted) ++*c.rowsPainted;
    // A selected row counts as selected only with a positive SelectedAlpha. Otherwise it falls
    // through to the hot check. The selected fill uses Fill, so skipBlankFills never leaves it
    // out.
    if (row == m.SelectedRow() && look.SelectedAlpha > 0) {
        Fill(g, look.SelectedColour, look.SelectedAlpha, x, y, w, h);
        if (look.SelectionGradient != 0) FillGradient(g, ClampedColour(kWhite, 100), ClampedColour(0, 20), x, y, w, h);
    } else if (row == m.HotRow() && look.HotTracking != 0) {
        FillUnder(g, c, look.HotColour, look.HotAlpha, x, y, w, h);
        if (look.HotGradient != 0) FillGradient(g, ClampedColour(kWhite, 100), ClampedColour(0, 20), x, y, w, h);
    }
    // Cells are painted in column order from 1, each over the row's background.
    for (int column = 1; column <= m.GetColumnCount(); ++column) PaintCell(g, c, row, column);
}

void PaintReportGridBoxes(drawing::GraphicsOperations& g, const ReportPaintContext& c,
                          const std::vector<drawing::Rect>& boxes) {
    if (boxes.empty()) return;
    const RECT clip = RowsClip(c);
    const COLORREF colour = c.model.Look().GridColour;
    // A 1-pixel opaque box at whole coordinates covers the lines x .. x + w and y .. y + h of its
    // edges with the colour itself: on the surface's own pixels that is four plain fills, where
    // one GDI+ call costs about a millisecond here. A box of no width or height goes to GDI+.
    std::vector<drawing::Rect> drawn;
    // Without direct pixel access, every box goes to GDI+. area is the rows' clip limited to the
    // surface.
    const std::optional<SurfacePixels> pixels = PixelsOf(c.dc);
    RECT area{};
    if (pixels) {
        const RECT surface = pixels->Area();
        IntersectRect(&area, &clip, &surface);
        // Both GDI+ and GDI are flushed so that all pending drawing lands before the pixels are
        // written directly and cannot land over the grid afterwards.
        g.Flush(Gdiplus::FlushIntentionSync);
        GdiFlush();
    }
    // COLORREF keeps red in its low byte, while the pixel wants opaque alpha, then red, green and
    // blue from high to low. For example, COLORREF 0x0000FF gives 0xFFFF0000.
    const std::uint32_t pixel = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
                                (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
    for (const drawing::Rect& b : boxes) {
        if (!pixels || b.Width <= 0 || b.Height <= 0) {
            drawn.push_back(b);
            continue;
        }
        // Right and bottom edges are exclusive, hence the +1. For example, a box at 10,5 of 20 x 8
        // gives a top row 10..30 at y 5, a bottom row at y 13, and side columns at x 10 and x 30
        // covering y 6..12.
        const int right = b.X + b.Width, bottom = b.Y + b.Height;
        const RECT edges[] = {{b.X, b.Y, right + 1, b.Y + 1},
                              {b.X, bottom, right + 1, bottom + 1},
                              {b.X, b.Y + 1, b.X + 1, bottom},
                              {right, b.Y + 1, right + 1, bottom}};
        for (const RECT& edge : edges) {
            RECT part{};
            // Only the part of each edge inside the clipped surface is written. An edge wholly
            // outside is skipped.
            if (IntersectRect(&part, &edge, &area)) FillPixels(*pixels, part, pixel);
        }
    }
    if (drawn.empty()) return;
    // Boxes left for GDI+ are clipped like the rows and drawn in one call.
    ClipTo(g, clip);
    GridPen(g, colour).Boxes(drawn);
}

void PaintReportFrame(drawing::GraphicsOperations& g, const ReportPaintContext& c) {
    const ReportListModel& m = c.model;
    const ReportListLook& look = m.Look();
    const int width = m.Width(), height = m.Height(), b = look.BorderWidth;

    // A skinned list is always painted whole (it never scrolls by moving its picture).
    const bool skinned = c.skin != nullptr && c.skin->IsLoaded();
    // The back is clipped to a rounded rectangle inset by the border width, using the skin's
    // corner size. If the path cannot be built, the back fills unclipped.
    if (skinned) {
        drawing::GraphicsPath inside;
        const float inset = static_cast<float>(b);
        if (inside.Create() && AddRoundRectToPath(inside, inset, inset, static_cast<float>(width - 2 * b),
                                                  static_cast<float>(height - 2 * b),
                                                  static_cast<float>(c.skin->GetCornerSize()))) {
            g.SetClipPath(inside);
        }
    }
    // The back colour covers the whole control, within whatever clip is active.
    Fill(g, c.backColour, c.backAlpha, 0, 0, width, height);
    if (skinned) {
        // The skin is drawn over the whole control, not just its inside.
        g.ResetClip();
        drawing::SkinImage face(*c.skin);
        face.SetDestRect(0, 0, width, height);
        face.DrawState(c.skinState, g);
    } else if (b > 0) {
        drawing::Pen pen;
        if (pen.Create(ClampedColour(look.BorderColour, 200), 1.0f)) g.DrawRectangleI(pen, 0, 0, width - 1, height - 1);
        drawing::Pen inner;
        if (inner.Create(ClampedColour(kWhite, 100), 1.0f)) g.DrawRectangleI(inner, 1, 1, width - 3, height - 3);
    }
}

std::vector<SIZE> PaintReportList(drawing::GraphicsOperations& g, const ReportPaintContext& c,
                                  const std::function<void()>& framed) {
    const ReportListModel& m = c.model;
    const ReportListLook& look = m.Look();
    const int b = look.BorderWidth;

    PaintReportFrame(g, c);
    // The callback sees the back and border already drawn and nothing else.
    if (framed) framed();

    const RECT content = m.ContentRect();
    if (look.HeaderHeight > 0) {
        // The header band is clipped across the content's width, starting 2 pixels below the
        // border.
        g.SetClipRectI(content.left, b + 2, content.right - content.left, look.HeaderHeight);
        for (int column = 1; column <= m.GetColumnCount(); ++column) PaintReportHeader(g, c, column);
    }

    ClipTo(g, content);
    // A LastVisible of 0 or less means no rows are in view.
    if (m.LastVisible() > 0) {
        for (int row = m.FirstVisible(); row <= m.LastVisible(); ++row) PaintReportRow(g, c, row);
    }

    std::vector<SIZE> sizes;
    // Pictures are numbered from 1. Each gets an entry, 0 x 0 if it does not decode, so index i -
    // 1 in the result matches picture i. Each is drawn at its own size, clipped to the content.
    for (int i = 1; i <= m.GetPictureCount(); ++i) {
        drawing::Bitmap image;
        SIZE size{0, 0};
        if (drawing::DecodedImageCache::Decode(m.Picture(i), image)) {
            size = {static_cast<LONG>(image.GetWidth()), static_cast<LONG>(image.GetHeight())};
            const POINT at = m.PicturePosition(i);
            g.DrawImageRectI(image, at.x, at.y, size.cx, size.cy);
        }
        sizes.push_back(size);
    }
    // The clip is cleared so later drawing on the same graphics is not limited to the content.
    g.ResetClip();
    return sizes;
}

}  // namespace toolkit
