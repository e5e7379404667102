// The report list's pictures: the whole list, one header cell and one row, drawn from the model
// into a graphics context over the list's surface (control coordinates).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "drawing/graphics_operations.h"
#include "toolkit/controls/report/report_list.h"
#include "toolkit/window/toolkit_startup.h"

namespace toolkit {

// What a painting needs besides the model.
struct ReportPaintContext {
    const ReportListModel& model;
    const ReportGlyphs& glyphs;
    HDC dc = nullptr;  // the surface the graphics draws on (the glyphs are blended into it)
    FontRecord font;
    COLORREF backColour = 0;
    int backAlpha = 0;
    bool disabled = false;
    // A loaded skin: the back is clipped to its rounded inside and the skin drawn over the whole
    // control in skinState (0 normal, 1 hot, 2 focused, 3 disabled). Null or not loaded: the
    // drawn border of BorderWidth.
    const drawing::SkinImage* skin = nullptr;
    int skinState = 0;
    // Rows paint only inside this rectangle too (the painters clip to the content otherwise).
    std::optional<RECT> limit{};
    // Counts the rows painted, when given.
    std::uint64_t* rowsPainted = nullptr;
    // For a painting no draw hook watches (a GDI+ call costs much the same whatever it draws):
    // fills of alpha 0, which change no pixel, are left out; and a boxed grid's boxes are
    // gathered here instead of drawn cell by cell, for PaintReportGridBoxes to draw after the
    // rows. Drawn last they give the same pixels: the grid is opaque, and wherever a later cell
    // or row paints over a box's line, that cell's or row's own box draws the line again.
    bool skipBlankFills = false;
    std::vector<drawing::Rect>* gridBoxes = nullptr;
};

// The back colour over the whole control and the border; the clip decides what changes.
void PaintReportFrame(drawing::GraphicsOperations& g, const ReportPaintContext& c);
// The whole list on a cleared surface: back colour, border, header, the rows in view and the free
// pictures. framed, when given, runs once the back colour and the border are drawn, before the
// rest. The free pictures' drawn sizes (0 x 0 for one that does not decode), in order.
std::vector<SIZE> PaintReportList(drawing::GraphicsOperations& g, const ReportPaintContext& c,
                                  const std::function<void()>& framed = {});
// The control's back colour over a rectangle (the clip decides what changes): cleared to
// transparent first.
void PaintReportBackground(drawing::GraphicsOperations& g, const ReportPaintContext& c, const RECT& rect);
// One header cell; nothing without a header or for a cell out of view.
void PaintReportHeader(drawing::GraphicsOperations& g, const ReportPaintContext& c, int column);
// One row (background, cells, grid), clipped to the content rectangle; nothing for a row out of
// view.
void PaintReportRow(drawing::GraphicsOperations& g, const ReportPaintContext& c, int row);
// The grid boxes the rows gathered (ReportPaintContext::gridBoxes), clipped to the content as the
// rows are, written straight into the surface's pixels.
void PaintReportGridBoxes(drawing::GraphicsOperations& g, const ReportPaintContext& c,
                          const std::vector<drawing::Rect>& boxes);

}  // namespace toolkit
