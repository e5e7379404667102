// The pieces of the edit box's picture that are pure geometry or plain drawing routines: where
// the selection lies on the rows (as the highlight's rectangles and as fractions of a row for the
// white selected text), the left-bevelled clip outline, and the soft-shadow text run.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/gdiplus_api.h"
#include "toolkit/controls/edit/edit_text_model.h"

namespace drawing {
class GraphicsOperations;
class GraphicsPath;
}  // namespace drawing

namespace toolkit {

// The selection as rows: the first selected character is column startColumn (1-based) of
// (startLine, startRow) (one past the row's count when the selection begins with the line
// break); the last is column endColumn of (endLine, endRow) (0: none on that row).
struct EditSelectionSpan {
    int startLine = 0;
    int startRow = 0;
    int startColumn = 0;
    int endLine = 0;
    int endRow = 0;
    int endColumn = 0;
    bool operator==(const EditSelectionSpan&) const = default;
};

// The model's selection inside the text; none without one.
std::optional<EditSelectionSpan> SelectionSpanOf(const EditTextModel& model);
// Where the highlight starts and ends on a row, as a fraction of the row's width; -1 where the
// row holds none of it (and on a row of width 0).
float SelectionStartRatio(const EditTextModel& model, const EditSelectionSpan& span, int line, int row);
float SelectionEndRatio(const EditTextModel& model, const EditSelectionSpan& span, int line, int row);
// The highlight's rectangles over the visible rows, one per row, each row's height plus 2 when
// the box has a border; an empty line inside the selection shows a block of half the font size.
// Empty without a visible selection.
std::vector<EditRect> SelectionRectangles(const EditTextModel& model, int borderWidth);

// An open figure of three lines: the top edge, the left edge and the bottom edge of a rectangle
// whose two left corners are cut by diagonals of b / 2. As a clip it closes along the right side.
void AddLeftBevelRectToPath(drawing::GraphicsPath& path, int x, int y, int w, int h, int b);

struct TextRunFont {
    std::string face = "宋体";
    float size = 12;
    int style = 0;
    int shrinkFactor = 4;
};

// Text drawn at its glyph points with a soft shadow one pixel right of and below it: the text in
// the shadow colour is drawn over the whole width x height, shrunk by the factor and stretched
// back, then the text in its colour over it.
void PaintTextRun(drawing::GraphicsOperations& graphics, const std::wstring& text, int width, int height,
                  std::span<const drawing::PointF> points, COLORREF textColour, COLORREF shadowColour,
                  const TextRunFont& font);

}  // namespace toolkit
