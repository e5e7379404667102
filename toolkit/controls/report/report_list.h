// ReportList: the report list control (kind 30) over a ReportListModel. The model keeps the rows,
// columns, look, layout, hit tests and the answers to the mouse and the keys; the control enters
// the list in a toolkit window with its two member scroll bars, paints it (header, grid, rows,
// the hot and selected rows, check glyphs, cell pictures and texts, the free pictures) and hands
// the window's messages to the model.
//
//     ReportList list;
//     list.Create({.parent = host, .left = 8, .top = 35, .width = 690, .height = 350,
//                  .rowHeight = 30, .headerHeight = 25, .gridStyle = 3, .gridColour = 0xFF0000});
//     list.Model().AddColumn("歌名", {}, 200);
//     list.Model().AddRow("...");
//
// A new list has one untitled column (the model's); columns the caller adds follow it. Cell
// texts are GBK bytes as stored; they are drawn converted with invalid bytes replaced and without
// hot-key prefix processing, so a '&' in a scraped title shows as itself.
//
// The in-place edit: BeginCellEdit opens the list's own edit box (edit_box_cell_editor.h) over the
// cell, or the ReportCellEditor that SetCellEditor gave.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/controls/base/dc_image.h"
#include "toolkit/controls/edit/edit_box_cell_editor.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/scroll/layered_scroll_bar.h"
#include "toolkit/controls/report/report_list_model.h"

namespace drawing {
class GraphicsOperations;
}

namespace toolkit {

struct ReportPaintContext;

// The four check glyphs, cut from the toolkit's check and option strips.
struct ReportGlyphs {
    DcImage CheckBox;      // check strip frame 2: an empty box
    DcImage CheckMark;     // check strip frame 3: the tick
    DcImage OptionCircle;  // option strip frame 1: an empty circle
    DcImage OptionDot;     // option strip frame 3: the dot
    // Loads the four frames; false when a strip lacks one (that glyph stays empty).
    bool Load();
    bool loaded = false;  // Load was called
};

class ReportList : public LayeredControl, public ReportListView {
public:
    ReportList() = default;
    ~ReportList() override;
    // The control owns native handles (its surface, bars, glyph contexts): no copies. A copy of
    // the data is Model().Copy().
    ReportList(const ReportList&) = delete;
    ReportList& operator=(const ReportList&) = delete;

    // Enters the list in options.parent (with its vertical and then its horizontal bar inside
    // it), makes the model's first column and lays out. The glyphs are loaded when first asked
    // for (a list without check columns never draws them). The control ID; the ID
    // when created already; 0 when parent is no toolkit window.
    int Create(const ReportListCreateOptions& options);

    ReportListModel& Model() { return model_; }
    const ReportListModel& Model() const { return model_; }
    LayeredVScrollBar& VBar() { return vBar_; }
    LayeredHScrollBar& HBar() { return hBar_; }
    const ReportGlyphs& Glyphs() const;

    // The editor BeginCellEdit opens: the list's own edit box unless another is given (kept by
    // pointer; null: the list's own again). An edit still open is ended first.
    void SetCellEditor(ReportCellEditor* editor);
    // The list's own in-place edit box (created only while an edit is open in it).
    LayeredEditBox& EditBox() { return ownEditor_.Box(); }
    // Opens the editor over a cell (column 0: column 1; row 0: the row under the mouse), after
    // committing an open edit, and gives it the focus. The routines given become the edit box's
    // key-down and deactivated routines for this edit: the box ends nothing by itself, the
    // caller ends the edit (EndCellEdit) when it chooses. 1, 0 for a bad or hidden cell.
    int BeginCellEdit(int column, int row, EventRoutine keyDownRoutine, EventRoutine deactivatedRoutine,
                      bool endOnScroll);
    int BeginCellEdit(int column, int row, bool endOnScroll) { return BeginCellEdit(column, row, {}, {}, endOnScroll); }
    // Closes the edit, storing a changed text in its cell: 1, 0 when none was open.
    int EndCellEdit() { return model_.EndCellEdit(); }

    // Reasons 0 (render only) and 9 (render and present). When the surface holds the list's last
    // picture and only the rows changed (scrolled, selected, hot, edited), the rows that stay are
    // moved and only what changed is painted: the pixels are those of a full paint.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    // How many rows have been painted so far (full paints and repaints alike).
    std::uint64_t PaintedRowCount() const { return paintedRows_; }
    // Layout, both bars refreshed, redraw and present.
    int Refresh() {
        model_.Refresh();
        return GetControlId() > 0 ? 1 : 0;
    }
    // The vertical bar's position.
    void Notify(std::intptr_t position) override { model_.Notify(static_cast<int>(position)); }
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // ReportListView.
    void Redraw() override { Redraw(9); }
    void RepaintRow(int row, bool fade) override;
    void RepaintHeader(int column) override;
    void ApplyScrollBar(ReportBar bar, const ReportScrollBar& state, bool place) override;
    void RefreshScrollBar(ReportBar bar) override;
    void StopFades() override { StopFade(); }
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void ShowSizingCursor(bool sizing) override;
    bool IsEditOpen() const override { return editor_->IsOpen(); }
    std::string EditText() const override { return editor_->Text(); }
    void OpenEdit(const ReportEditRequest& request) override;
    void CloseEdit() override;
    void PlaceEdit(std::optional<RECT> cell) override;

private:
    // Everything the painters read, as the surface shows it after a paint of the whole list.
    struct ShownPicture {
        bool valid = false;
        HDC surface = nullptr;
        int width = 0;
        int height = 0;
        ReportListLook look{};
        std::vector<ReportColumn> columns;
        RECT content{};
        int hOffset = 0;
        int vOffset = 0;
        int rowCount = 0;
        int pressedHeader = 0;  // the mouse state the header's picture shows
        int resizing = 0;
        FontRecord font{};
        COLORREF backColour = 0;
        int backAlpha = 0;
        bool disabled = false;
        int first = 0;
        std::vector<ReportRow> rows;  // first .. the last row in view
        std::vector<int> looks;       // of each of those rows: 1 selected, 2 hot
        // The same list but for the rows and where they stand.
        bool SameFrame(const ShownPicture& other) const;
    };
    ShownPicture TakePicture(HDC surface);
    // The kept picture after a single repaint of a row: that row as it is now, or no picture
    // kept when the list was laid out anew since.
    void NoteRowRepainted(int row);
    // Redraw by moving the rows that stay and painting the rest; false when the picture cannot be
    // had that way (nothing is changed then).
    bool RedrawByMoving(const ShownPicture& now);
    // No check glyph reaches out of its row (a row lower than the glyph gets part of it painted
    // over its neighbour's lines, which the rows moved with it would not show).
    bool GlyphsInsideRows() const;
    // Some column shows check glyphs.
    bool HasCheckColumn() const;
    // Copies the surface into frame_ (the whole paint calls it once the back and the border are
    // drawn).
    void KeepFrame(drawing::GraphicsOperations& g, HDC surface);
    ReportPaintContext PaintContext(HDC surface);
    // Repaints the part of the cached surface inside clip (control coordinates) and presents it;
    // with a fade id the new part fades in over the old one as that animation.
    template <class Paint>
    void RepaintPart(const RECT& clip, Paint&& paint, std::optional<int> fadeId = std::nullopt);

    ReportListModel model_;
    LayeredVScrollBar vBar_;
    LayeredHScrollBar hBar_;
    mutable ReportGlyphs glyphs_;  // through Glyphs()
    EditBoxCellEditor ownEditor_;
    ReportCellEditor* editor_ = &ownEditor_;
    // The routines of the edit BeginCellEdit is opening.
    EventRoutine editKeyDownRoutine_;
    EventRoutine editDeactivatedRoutine_;
    bool redrawing_ = false;
    ShownPicture shown_{};
    // The back colour and the border as the last whole paint drew them, before the header and the
    // rows (empty when that paint was watched by a draw hook): the lines a scroll paints afresh
    // start from a copy of them.
    DibSurface frame_;
    std::uint64_t paintedRows_ = 0;
};

}  // namespace toolkit
