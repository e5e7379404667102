// GenericListBox: the list control. Its data and every operation on it come from ListBoxModel
// (items, cells, columns, elements, selection, small properties); this class binds them to a
// window: the two creates with their defaults, the member scroll bars and tooltip, the tile and
// detail layouts, the painters (background, border, tiles, header, rows, cell elements, cell
// progress bars, overlay pictures), the message handling with its hit tests, and the in-place
// cell editor (an edit box of its own, edit_box_cell_editor.h).
//
//     GenericListBox list;
//     list.CreateDetailView({.parent = host, .left = 10, .top = 10, .width = 200, .height = 160});
//     list.InsertItem(-1, {.text = "first"});
//     list.SetItemClickHandler([](std::intptr_t id, std::intptr_t item) { ... });
//
// Coordinates: item, cell, column and overlay rectangles are float {x, y, w, h} in list
// coordinates (0, 0 at the list's top-left corner); element, button, picture and progress boxes
// integer {left, top, right, bottom} in list coordinates. Hit tests take host-window client
// coordinates, as mouse messages carry them.
//
// The object can be neither copied nor moved (its window entry points at it); a copy of the data
// goes through ListBoxState.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/graphics.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/edit/edit_box_cell_editor.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/scroll/layered_scroll_bar.h"
#include "toolkit/controls/list/list_box_model.h"
#include "toolkit/controls/list/list_box_view.h"
#include "toolkit/controls/base/tooltip_helper.h"

namespace toolkit {

// The arguments of BeginCellEdit; each not given takes the default noted.
struct CellEditOptions {
    std::optional<int> column{};  // the column under the mouse at the last move
    std::optional<int> item{};    // the item of the last left button down or up
    // The edit box's own key-down and deactivated routines for this edit: how the caller learns
    // of Enter, Escape or a focus loss, and ends the edit (CommitCellEdit) when it chooses.
    EventRoutine keyDownRoutine{};
    EventRoutine deactivatedRoutine{};
    std::optional<int> commitOnScroll{};  // 0
    std::optional<int> backColour{};      // 0xFFFFFF
    std::optional<int> backAlpha{};       // 0
    std::optional<int> border{};          // 1
};

class GenericListBox : public LayeredControl, private ListBoxView, public ListBoxModel {
public:
    GenericListBox();
    ~GenericListBox() override;
    GenericListBox(const GenericListBox&) = delete;
    GenericListBox& operator=(const GenericListBox&) = delete;

    // The list's own double-click routine (item and column), not the common one.
    using ListBoxModel::SetDoubleClickHandler;

    // ---- Creation ---------------------------------------------------------------------------------
    // Creates the list in the tile view (kind 22) or the detail view (kind 46) inside options.parent
    // with its defaults, its tooltip and its hidden member bars (the detail view has both), then
    // lays it out. The control ID; 0 when the list was created already (nothing changes) or the
    // parent is no toolkit window (every later create then answers 0 as well).
    int CreateTileView(const TileViewOptions& options);
    int CreateDetailView(const DetailViewOptions& options);
    // The window's screen rectangle as {left, top, width, height}.
    static RECT GetWindowBounds(HWND window);
    HWND ParentWindow() const { return parentWindow_; }
    POINT ParentOrigin() const { return parentOrigin_; }

    // ---- Overrides --------------------------------------------------------------------------------
    // Paints the whole list into the control's surface; reason 9 also presents it. Nothing while
    // laying out or painting already, or while the list is hidden.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    // A scroll bar moved to position: the open cell edit is committed when asked to, the scroll
    // routine told, the list laid out and redrawn. Skipped while another thread holds the lock.
    void Notify(std::intptr_t position) override;
    // Lays out, refreshes the bars and redraws with presenting: 1. Nothing for a list that is not
    // created (its item operations refresh it): 0.
    int Refresh();
    // Lays out and redraws the list and its bars without presenting. 1.
    int RedrawQuiet();
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- Layouts ----------------------------------------------------------------------------------
    // The tile grid, its gap and the vertical bar.
    void LayoutTiles();
    // Tile rectangles from item first (1 when not given or outside 1..count) and the visible range.
    void PlaceTiles(std::optional<int> first = std::nullopt);
    // The detail view: column 1 of a lone column, both bars, header cells, the rows in view (only
    // row `item` when it is 1..count) with their cells, elements, progress bars and tooltips.
    // keepCurrent non-zero spares the current item from the sweep of selected rows out of view.
    void LayoutDetail(std::optional<int> item = std::nullopt, std::optional<int> keepCurrent = std::nullopt);
    // Fits the two bars to each other (the vertical one down to the horizontal one).
    void FitScrollBars();
    // Moves the vertical bar so that item (the current item when not given) comes into view when it
    // lies wholly outside it; a partly visible item stays.
    void ScrollIntoView(std::optional<int> item = std::nullopt);

    // ---- Hit tests (host-window client coordinates) -------------------------------------------------
    // The item under the point: 1..count, 0 none, -1 the header band, -2 a column edge (its column
    // into *column).
    int ItemAt(int x, int y, int* column = nullptr) const;
    // The column under the point (detail view): over the rows only within the hot row.
    int ColumnAt(int x, int y) const;
    // The element of item under the point (its column into *column); 0 none.
    int ActiveElementAt(int item, int x, int y, int* column = nullptr) const;
    // 1 when the point is on an element's button of item (column and element into the outputs).
    int ElementButtonAt(int item, int* column, int* element, int x, int y) const;
    int PointInItemPicture(int item, int x, int y) const;
    // The public forms: the item (as ItemAt: 0 for none, -1 the header band, -2 a column edge) and
    // the column.
    int ItemFromPoint(int x, int y) const;
    int ColumnFromPoint(int x, int y) const { return ColumnAt(x, y); }

    // ---- Painters ---------------------------------------------------------------------------------
    // Painter mode: into the graphics of a full redraw. Single mode (fromPainter 0): the painter
    // makes its own graphics on the control's surface, clears and repaints only its area.
    void PaintBackground(drawing::Graphics& graphics, const RECT& rect);
    void PaintTiles(drawing::Graphics& graphics);
    void PaintDetail(drawing::Graphics& graphics);
    void PaintHeader(int column, drawing::Graphics* graphics, int fromPainter);
    void PaintItem(int item, drawing::Graphics* graphics, int fromPainter, int skipWhenPending = 0);
    void PaintRow(int row, drawing::Graphics* graphics, int fromPainter, int skipWhenPending = 0, int present = 0);
    int IsRowVisible(int item) const;
    // The surface the last full redraw prepared (null before one).
    HDC GetPaintDC() const { return paintDC_; }
    // How many times a row has been painted so far (full redraws and single repaints alike): what
    // a scroll costs is the rows it paints.
    std::uint64_t PaintedRowCount() const { return paintedRows_; }

    // ---- Small properties -------------------------------------------------------------------------
    // The chosen bar's maximum, position and part rectangles (horizontal non-zero: the horizontal bar).
    int GetScrollMax(int horizontal) const;
    int GetScrollPos(int horizontal);
    std::array<RECT, 4> GetScrollBarInfo(int horizontal) const;
    // The hook sees every message before (timing 0) or after (1) the list's own handling; answers
    // the timing.
    int SetMessageHook(EventRoutine routine, int timing);
    // 1 when the columns together are wider than the list (0 in the tile view).
    int IsContentWider() const;
    LayeredVScrollBar& VScrollBar() { return vBar_; }
    LayeredHScrollBar& HScrollBar() { return hBar_; }
    ToolTipHelper& ToolTip() { return toolTip_; }
    HCURSOR ItemCursor() const { return itemCursor_; }

    // ---- In-place cell editing --------------------------------------------------------------------
    // The editor BeginCellEdit opens: the list's own edit box unless another is given (the caller
    // keeps it alive; null: the list's own again). An edit still open is committed first.
    void SetCellEditor(ListCellEditor* editor);
    // The list's own in-place edit box (created only while an edit is open in it).
    LayeredEditBox& EditBox() { return ownEditor_.Box(); }
    // Detail view: commits an edit still open, then opens the editor over the cell with its text
    // and gives it the focus.
    void BeginCellEdit(const CellEditOptions& options = {});
    // The editor's rectangle over a cell {x, y, w, h}: relative to the host window, or to the
    // list's container with relative 1. All zero outside the detail view.
    drawing::RectF GetCellEditRect(std::optional<int> column = {}, std::optional<int> item = {},
                                   std::optional<int> relative = {});

private:
    // ListBoxView.
    void RefreshList() override { Refresh(); }
    void RedrawList() override { Redraw(9); }
    void RedrawListUnlessPending() override;
    void RepaintItem(int item) override;
    void RepaintHeader(int column) override { PaintHeader(column, nullptr, 0); }
    void ScrollItemIntoView(int item) override { ScrollIntoView(item > 0 ? std::optional<int>(item) : std::nullopt); }
    void ResetVerticalScroll() override;
    void ApplyListBackground(int colour, int alpha) override;
    FontRecord ListFont() const override;
    CRITICAL_SECTION* ListLock() const override { return GetLock(); }
    std::optional<std::string> CellEditorText() const override;
    void CloseCellEditor() override;

    // Creation steps both creates share.
    int CreateCommon(HWND parent, std::optional<int> container, std::optional<int> left, std::optional<int> top,
                     int width, int height, std::optional<int> backColour, std::optional<int> backAlpha, int kind);
    ScrollBarCreateOptions BarOptions(int left, int top, std::optional<int> width, std::optional<int> height,
                                      std::optional<int> colour, std::optional<int> style,
                                      std::optional<int> arrows) const;
    // Lays out by view mode.
    void LayOut();
    // After a detail layout: an open edit's box over its cell again, hidden while the cell is out
    // of view or gone.
    void FollowCellEdit();
    // The surface of the last full redraw, made by one when there is none; false while hidden.
    bool EnsureSurface();
    // Opens a graphics context with the draw hook on the paint surface (single mode).
    bool OpenSingle(drawing::Graphics& graphics);
    // The overlay pictures at the end of both view painters.
    void PaintOverlays(drawing::Graphics& graphics);
    void PaintBorder(drawing::Graphics& graphics);
    void PaintRowContent(int row, drawing::Graphics& graphics, const RECT& visible);
    // The part of the list that the painting of a row with that rectangle covers (the rectangle
    // cut to the rows' area).
    RECT RowVisibleRect(const drawing::RectF& rect) const;
    // Element `element` of a cell moved beside the cell's measured text when its layout puts it
    // there, as the row painter places it.
    void PlaceBesideText(ListItem& row, int column, int element);

    // ---- Scrolling by moving the picture (list_box_scrolling.cpp) ----
    // What the surface shows when it shows one layout of the whole list throughout.
    struct PaintedState {
        bool valid = false;
        std::uint64_t layoutSerial = 0;
        std::uint64_t unpaintedChanges = 0;
        int width = 0;
        int height = 0;
        int backColour = 0;
        int backAlpha = 0;
        FontRecord font{};
    };
    // The rows in view with their rectangles, as a layout left them.
    struct ShownRows {
        bool current = false;  // the surface shows exactly this layout
        int hScroll = 0;
        int vShown = 0;
        int hShown = 0;
        std::vector<std::pair<int, drawing::RectF>> rows;
    };
    // The picture as it stands now: whole and of the current layout, or not.
    PaintedState CurrentPaintedState();
    void NotePaintedWhole();
    // A single repaint is about to paint into the surface: a picture of an older layout becomes
    // a mixture, which only a full redraw mends.
    void NoteSinglePaint();
    ShownRows TakeShownRows();
    // After a layout that followed `before`: the picture's rows moved by the scroll distance and
    // only the rows that came into view painted, or a full redraw when the picture cannot be
    // moved (a different layout, overlay pictures, a draw hook, changes not yet painted). Reason
    // 9 presents.
    void RedrawScrolled(const ShownRows& before, int reason);
    // The lines [top, bottom) below the header and inside the border: rows aside, every line of
    // them is the same. Rows whose top lies under the header start at `clamp`.
    struct RowBand {
        int top = 0;
        int clamp = 0;
        int bottom = 0;
    };
    RowBand RowLines() const;
    // The painter's bounds of a row that was moved rather than painted, moved with it.
    void MoveRowBounds(int row, int dy);
    // Keeps the surface as painted so far (the background and the border) in chrome_.
    void KeepChrome(drawing::Graphics& graphics);
    void PaintCellElement(int item, int column, int element, drawing::Graphics& graphics, const RECT& clip);
    void PaintCellProgress(int item, int column, drawing::Graphics& graphics);
    // Mouse handling.
    void OnMouseMove(HWND window, int x, int y);
    void OnLeftButtonDown(HWND window, WPARAM wParam, int x, int y);
    void OnLeftButtonUp(HWND window, int x, int y);
    void OnMouseLeave();
    void OnWheel(WPARAM wParam);
    void OnSize();
    void ResetState();
    // The overlay region under the point and the routine told of it.
    void OverlayEvent(LPARAM lParam, int code);
    // The part of a shown bar under the point; -1 none.
    int ShownBarPartAt(int x, int y) const;
    // Repaints one item after a mouse change: rows without presenting when asked, tiles unless an
    // update is pending when asked.
    void RepaintForMouse(int item, bool present, bool skipTileWhenPending);
    void SetToolTip(const RECT& rect, const std::string& text);
    RECT ToAbsolute(const RECT& rect) const;
    void FireRoutine(const EventRoutine& routine, std::initializer_list<std::intptr_t> args);

    HWND parentWindow_ = nullptr;
    POINT parentOrigin_{};
    LayeredVScrollBar vBar_;
    LayeredHScrollBar hBar_;
    ToolTipHelper toolTip_;
    drawing::SkinImage skin_;
    HCURSOR itemCursor_ = nullptr;
    HDC paintDC_ = nullptr;
    bool painting_ = false;
    bool paintingRow_ = false;
    bool layingOut_ = false;
    // A refresh while the host window was hidden laid out but left the painting for the show.
    bool redrawPending_ = false;
    std::uint64_t layoutSerial_ = 0;
    std::uint64_t paintedRows_ = 0;
    PaintedState painted_{};
    // The background and the border as the last full redraw of the detail view painted them,
    // under the lines that a scroll paints afresh.
    DibSurface chrome_;
    EditBoxCellEditor ownEditor_;
    ListCellEditor* editor_ = &ownEditor_;
};

}  // namespace toolkit
