// The edit box's picture helpers: the selection's rows, fractions and rectangles, the bevelled clip
// outline and the soft-shadow text run.
#include "toolkit/controls/edit/edit_box_painting.h"

#include <algorithm>
#include <cmath>

#include "drawing/bitmap.h"
#include "drawing/brush.h"
#include "drawing/graphics.h"
#include "drawing/graphics_path.h"
#include "drawing/text_objects.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {

// ---- Selection geometry -----------------------------------------------------------------------

std::optional<EditSelectionSpan> SelectionSpanOf(const EditTextModel& model) {
    // first and last are 1-based unit positions on their own lines, and no range gives no span.
    const std::optional<EditTextRange> range = model.SelectedRange();
    if (!range) return std::nullopt;
    const EditLines& lines = model.Lines();
    EditSelectionSpan span;
    span.startLine = range->startLine;
    span.endLine = range->endLine;
    int row = 1, column = 0;
    // The position before the first unit is located: with rows 1..5 and 6..10, first = 3 gives
    // offset 2, row 1, column 2 and startColumn 3. first = 1 finds no row, and the fallback row 1,
    // column 0 gives startColumn 1.
    lines.OffsetToRowColumn(range->startLine, range->first - 1, row, column);
    // The position before the first character may end the row above it.
    if (const EditRow* r = lines.Row(range->startLine, row);
        r && column >= r->count && row < lines.RowCount(range->startLine)) {
        // first = 6 lands at the end of row 1 (column 5 = count), so the start moves to row 2 and
        // startColumn becomes 1. On the last row the column stays past the count, which marks a
        // start at the line break.
        ++row;
        column = 0;
    }
    span.startRow = row;
    span.startColumn = column + 1;
    // These are reset because the call leaves them untouched for a missing line.
    row = 1;
    column = 0;
    // last is passed as the offset itself, so the column is that of the last selected unit; last =
    // 0 gives column 0.
    lines.OffsetToRowColumn(range->endLine, range->last, row, column);
    span.endRow = row;
    span.endColumn = column;
    return span;
}

// -1 outside the span and on rows of no width lets the caller tell "no highlight" from a start at
// the left edge, which is 0.
float SelectionStartRatio(const EditTextModel& model, const EditSelectionSpan& s, int line, int row) {
    if (line < s.startLine || line > s.endLine) return -1;
    const EditRect r = model.GetRowRect(line, row);
    if (r.Width() == 0) return -1;
    if (line == s.startLine) {
        if (row == s.startRow) {
            const EditRow* er = model.Lines().Row(line, row);
            // A column past the count starts at the right edge (ratio 1). Otherwise a row left of
            // 10, width 100 and a unit x of 35 give (35 - 10) / 100 = 0.25.
            const int x = er && s.startColumn > er->count ? r.right
                                                           : model.GetCharX(line, row, s.startColumn, false);
            return static_cast<float>(x - r.left) / static_cast<float>(r.Width());
        }
        // Later rows of the start line are highlighted from their left edge, but only up to endRow
        // when the selection also ends on this line.
        if (s.startLine == s.endLine) return row > s.startRow && row <= s.endRow ? 0.0f : -1.0f;
        return row > s.startRow ? 0.0f : -1.0f;
    }
    // On the end line, rows up to endRow start at 0; lines strictly between the start and end
    // lines give 0 for every row.
    if (line == s.endLine) return row > s.endRow ? -1.0f : 0.0f;
    return 0;
}

float SelectionEndRatio(const EditTextModel& model, const EditSelectionSpan& s, int line, int row) {
    if (line < s.startLine || line > s.endLine) return -1;
    const EditRect r = model.GetRowRect(line, row);
    if (r.Width() == 0) return -1;
    if (line == s.endLine) {
        if (row == s.endRow) {
            // An end column of 0 or less ends the highlight at the row's left edge, ratio 0.
            const int x = s.endColumn <= 0 ? r.left : model.GetCharX(line, row, s.endColumn, true);
            return static_cast<float>(x - r.left) / static_cast<float>(r.Width());
        }
        if (s.startLine == s.endLine) return row >= s.startRow && row < s.endRow ? 1.0f : -1.0f;
        return row < s.endRow ? 1.0f : -1.0f;
    }
    if (line == s.startLine) return row < s.startRow ? -1.0f : 1.0f;
    return 1;
}

// Only visible rows are covered. A first visible line below 1, or a selection wholly above or
// below the visible lines, gives no rectangles.
std::vector<EditRect> SelectionRectangles(const EditTextModel& model, int borderWidth) {
    std::vector<EditRect> rects;
    const std::optional<EditSelectionSpan> span = SelectionSpanOf(model);
    if (!span) return rects;
    int firstLine = 0, firstRow = 0, lastLine = 0, lastRow = 0;
    model.GetVisibleRows(firstLine, firstRow, lastLine, lastRow);
    if (firstLine < 1 || lastLine < span->startLine || span->endLine < firstLine) return rects;
    const EditLines& lines = model.Lines();
    const EditRect& area = model.TextArea();

    // The two ends, brought inside the visible rows.
    int sl = span->startLine, sr = span->startRow, sc = span->startColumn;
    // A start above the visible lines moves to row 1, column 1 of the first visible line. A start
    // on that line but above its first visible row moves to that row's first column.
    if (sl < firstLine) {
        sl = firstLine;
        sr = 1;
        sc = 1;
    } else if (sl == firstLine && sr < firstRow) {
        sr = firstRow;
        sc = 1;
    }
    int el = span->endLine, er = span->endRow, ec = span->endColumn;
    const auto rowCount = [&](int line, int row) {
        const EditRow* r = lines.Row(line, row);
        return r ? r->count : 0;
    };
    // An end past the last visible row moves to that row's last unit, so that row is highlighted
    // to its end.
    if (el > lastLine || (el == lastLine && er > lastRow)) {
        el = lastLine;
        er = lastRow;
        ec = rowCount(el, er);
    }

    const auto add = [&](int line, int row, std::optional<int> from, std::optional<int> to, bool emptyBlock) {
        const EditRect r = model.GetRowRect(line, row);
        int left = r.left;
        int right = r.right;
        // A from past the row's count puts the left at the row's right edge, and a to of 0 or less
        // puts the right at its left edge; a missing from or to keeps the row's own edge.
        if (from) left = *from > rowCount(line, row) ? r.right : model.GetCharX(line, row, *from, false);
        if (to) right = *to <= 0 ? r.left : model.GetCharX(line, row, *to, true);
        // Only rows of whole lines inside the selection get this block: font size 16 makes it 8
        // wide.
        if (emptyBlock && std::abs(r.right - r.left) == 0)
            right = left + static_cast<int>(model.FontSize() / 2);
        // A row from 20 to 38 with a border of at least 1 gives a rectangle from 20 to 40.
        const int height = r.bottom - r.top + (borderWidth >= 1 ? 2 : 0);
        rects.push_back({left, r.top, right, r.top + height});
    };

    for (int line = sl; line <= el; ++line) {
        const int rows = lines.RowCount(line);
        // On a single line, one rectangle is made per row from sr to er, only the first and last
        // being cut, and the function returns after this line.
        if (sl == el) {
            if (sr == er) {
                add(line, sr, sc, ec, false);
            } else {
                for (int row = sr; row <= er; ++row) {
                    add(line, row, row == sr ? std::optional<int>(sc) : std::nullopt,
                        row == er ? std::optional<int>(ec) : std::nullopt, false);
                }
            }
            return rects;
        }
        if (line == sl) {
            for (int row = sr; row <= rows; ++row)
                add(line, row, row == sr ? std::optional<int>(sc) : std::nullopt, std::nullopt, false);
        } else if (line == el) {
            for (int row = 1; row <= er; ++row)
                add(line, row, std::nullopt, row == er ? std::optional<int>(ec) : std::nullopt, false);
        } else {
            for (int row = 1; row <= rows; ++row) add(line, row, std::nullopt, std::nullopt, true);
        }
        // Stops after a line whose last rectangle begins below the text area.
        if (!rects.empty() && rects.back().top > area.bottom) break;
    }
    return rects;
}

// With x = 0, y = 0, w = 50, h = 20 and b = 6, the top runs from (50,0) to (3,0), the left from
// (0,3) to (0,17) and the bottom from (3,20) to (50,20); the gaps between them are the diagonals.
void AddLeftBevelRectToPath(drawing::GraphicsPath& path, int x, int y, int w, int h, int b) {
    const float half = static_cast<float>(b) / 2;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    path.AddLine(fx + static_cast<float>(w), fy, fx + half, fy);
    path.AddLine(fx, fy + half, fx, fy + static_cast<float>(h) - half);
    path.AddLine(fx + half, fy + static_cast<float>(h), fx + static_cast<float>(w), fy + static_cast<float>(h));
}

void PaintTextRun(drawing::GraphicsOperations& graphics, const std::wstring& text, int width, int height,
                  std::span<const drawing::PointF> points, COLORREF textColour, COLORREF shadowColour,
                  const TextRunFont& font) {
    if (width < 1 || height < 1 || text.empty()) return;
    // Width 200, height 40 and factor 4 pass the shadow through a 50 x 10 bitmap; a size that
    // truncates to 0 becomes 1.
    const double factor = font.shrinkFactor > 0 ? font.shrinkFactor : 4;
    const double sw = width / factor;
    const double sh = height / factor;
    // A font and brush are made on each call, and if either fails that pass draws nothing.
    const auto drawText = [&](drawing::GraphicsOperations& target, COLORREF colour) {
        drawing::Font f;
        drawing::SolidBrush brush;
        if (CreateToolkitFont(f, font.face, font.size, font.style) && brush.Create(drawing::RgbToArgb(colour, kTextAlpha)))
            target.DrawDriverStringW(text, f, brush, points);
    };
    const auto smooth = [](drawing::Graphics& g) {
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.SetCompositingQuality(Gdiplus::CompositingQualityAssumeLinear);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
    };

    // The shadow: the text in the shadow colour, shrunk and stretched back one pixel off, which
    // blurs it.
    drawing::Bitmap full;
    // If the full-size bitmap or its Graphics fails, nothing is drawn, the text included; later
    // failures drop only the shadow.
    if (!full.CreateBlank(width, height)) return;
    {
        drawing::Graphics g;
        if (!g.CreateFromImage(full)) return;
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        drawText(g, shadowColour);
        g.Delete();
    }
    drawing::Bitmap small;
    if (small.CreateBlank(std::max(TruncToInt(sw), 1), std::max(TruncToInt(sh), 1))) {
        drawing::Graphics g;
        if (g.CreateFromImage(small)) {
            smooth(g);
            g.DrawImageRect(full, 0, 0, static_cast<float>(sw), static_cast<float>(sh));
            g.Delete();
        }
        drawing::Bitmap blurred;
        if (blurred.CreateBlank(width, height)) {
            drawing::Graphics b;
            if (b.CreateFromImage(blurred)) {
                smooth(b);
                // Stretching back to full size at (1,1) gives the shadow its one-pixel offset
                // right and down.
                b.DrawImageRect(small, 1, 1, static_cast<float>(width), static_cast<float>(height));
                b.Delete();
            }
            // This hint stays set on the caller's graphics and also governs the text drawn next.
            graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            graphics.DrawImageAt(blurred, 0, 0);
        }
    }
    // The text goes last so that it lies over its own shadow.
    drawText(graphics, textColour);
}

}  // namespace toolkit
