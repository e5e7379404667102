// ReportListModel: everything of the report list (the multi-column list with a header, check
// columns, hot and selected rows, column resizing and in-place cell editing) that needs no window.
// The rows, cells, columns, the look, the options and event routines, the free pictures, the
// layout (content rectangle, which scroll bars show, the bars' values, the rows in view, scrolling
// a row into view), the hit tests and the answers to the mouse, the wheel and the keys.
//
// The report list control owns one model and puts its window side on top of it:
// - Its Create runs Create here with the same options (the model resolves the defaults, the
//   border width and the first column; the control takes its background from backColour and
//   backAlpha), makes the control with the model's BorderWidth and its two member bars (width
//   ScrollBarWidth, arrows BarArrowSize, style BarStyle, colour ScrollBarColour), then hands the
//   model its control ID (SetControlId) and its view (SetView) and lays it out (Layout), which
//   gives the bars their values and places. WM_DESTROY -> FreeRows. Copy: the model's Copy.
// - It implements ReportListView, through which the model asks for what needs a window: a full
//   redraw, single rows and header cells repainted, the bars' values applied and the bars moved,
//   the bars refreshed, running fades stopped, the mouse captured and released, the sizing
//   cursor, and the in-place edit box opened, read and closed.
// - It forwards, with points in control coordinates: WM_MOUSEMOVE -> OnMouseMove,
//   WM_LBUTTONDOWN -> OnLeftButtonDown, WM_LBUTTONUP -> OnLeftButtonUp, WM_LBUTTONDBLCLK ->
//   OnLeftDoubleClick, WM_RBUTTONDOWN/UP -> OnRightButtonDown/Up, WM_MOUSELEAVE -> OnMouseLeave,
//   WM_MOUSEWHEEL -> OnMouseWheel (the signed high word of wParam), WM_SIZE -> OnSize,
//   WM_KEYDOWN -> OnKey. The vertical bar's position routine -> Notify, the horizontal bar's ->
//   OnHScroll. The control's Refresh -> Refresh.
// - It keeps what needs a window: the bars, the edit box (with the key-down and deactivated
//   routines its BeginCellEdit is given; the box's text is its whole title), the glyph images,
//   the surface, the painters (which paint FirstVisible..LastVisible from the cells, columns and
//   Look, place them with GetRowRect, GetCellRect, GetHeaderCellRect, CheckGlyphPosition and
//   CellTextOffset, draw cell texts converted with GbkToWideReplacingInvalid (platform/code_page.h)
//   and without hot-key prefixes, and report the free pictures' drawn sizes with SetPictureSizes),
//   and calls the draw hook (DrawHook). The message hook is the control's common one
//   (LayeredControl::SetMessageHook), called around the list's own handling of every message;
//   like the draw hook it stays when the list is destroyed.
//
// Rows and columns are numbered from 1; 0 means none. Every operation checks the numbers it is
// given: one outside 1..count changes nothing and answers the refusal value it documents. The
// row and column numbers the model keeps (selected, hot, checked, pressed, edited ...) follow the
// rows and columns they name when earlier ones are inserted or deleted, and become 0 when theirs
// is deleted.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/conversions.h"
#include "drawing/skin_image.h"
#include "toolkit/window/event_routine.h"

namespace toolkit {

// What HitTest finds under a point.
enum ReportHitPart : int {
    kReportHitNothing = 0,
    kReportHitCell = 1,
    kReportHitCheckGlyph = 2,
    kReportHitHeader = 3,
    kReportHitResizeGrip = 4,  // the last 5 pixels at the right edge of a header cell
};

// Check modes of a column.
inline constexpr int kReportNoChecks = 0;
inline constexpr int kReportOptionChecks = 1;  // one checked row per column, option circles
inline constexpr int kReportCheckBoxes = 2;    // independent check boxes
// Only option and check-box columns show a glyph. A column of any other non-zero mode leaves the
// glyph's room free (its text starts 20 pixels in) and a click there still toggles the cell's check.
inline constexpr bool ShowsCheckGlyph(int checkMode) {
    return checkMode == kReportOptionChecks || checkMode == kReportCheckBoxes;
}

// Grid styles.
inline constexpr int kReportGridNone = 0;
inline constexpr int kReportGridHorizontal = 1;
inline constexpr int kReportGridVertical = 2;
inline constexpr int kReportGridBoxes = 3;

// Region event codes (RegionRoutine's second argument).
enum ReportRegionCode : int {
    kRegionMouseInside = 1,
    kRegionMouseLeft = 2,
    kRegionLeftDown = 3,
    kRegionLeftUp = 4,
    kRegionDoubleClick = 5,
    kRegionRightDown = 6,
    kRegionRightUp = 7,
};

struct ReportCell {
    std::string Text;        // GBK bytes as given
    drawing::Bytes Picture;  // an encoded picture; empty = none
    int Check = 0;           // 0 unchecked, any other state checked
    COLORREF BackColour = 0;
    int BackAlpha = 0;  // 0..255; a new cell's fill is fully transparent
    bool operator==(const ReportCell&) const = default;
};

struct ReportRow {
    std::vector<ReportCell> Cells;  // one per column, in column order
    std::intptr_t Data = 0;         // free for the caller
    bool operator==(const ReportRow&) const = default;
};

struct ReportColumn {
    std::string Title;
    drawing::Bytes Picture;  // drawn beside the title
    int HeaderAlign = 0;     // 0 near, 1 centre, 2 far
    int Left = 0;            // x of the left edge in control coordinates, before horizontal scrolling
    int Width = 0;
    int CheckMode = kReportNoChecks;
    int CheckedRow = 0;  // the checked row of an option column; 0 = none
    int CellAlign = 0;   // horizontal alignment of the cells (0 near, 1 centre, 2 far)
    int CellLineAlign = 1;  // vertical alignment of the cells (same values)
    bool operator==(const ReportColumn&) const = default;
};

struct ReportHit {
    ReportHitPart part = kReportHitNothing;
    int row = 0;     // 0 for nothing and for the header
    int column = 0;  // 0 for nothing
    bool operator==(const ReportHit&) const = default;
};

// A rectangle {x, y, width, height} in control coordinates: a free picture as last drawn, or
// where a scroll bar goes.
struct ReportBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ReportBox&) const = default;
};

enum class ReportBar { Vertical, Horizontal };

// A scroll bar as the layout wants it. Positions run from 1 (offset 0) to Maximum.
struct ReportScrollBar {
    bool Shown = false;
    int Position = 1;
    int Maximum = 1;
    int PageStep = 0;
    int SmallStep = 1;  // also the wheel step: one row of the vertical bar
    int ThumbLength = 10;
    ReportBox Place{};    // where the bar goes (while shown)
    bool Placed = false;  // the bar has been moved to Place since that changed or the list was sized
    bool operator==(const ReportScrollBar&) const = default;
};

// The look and options. Colours are 0x00BBGGRR, alphas 0..255.
struct ReportListLook {
    int RowHeight = 0;
    int HeaderHeight = 0;  // 0: no header
    COLORREF HeaderColour = 0;
    int HeaderAlpha = 0;
    int HeaderGloss = 0;
    int HotTracking = 0;
    int BorderWidth = 0;  // inset of everything from the control's edge
    COLORREF BorderColour = 0;
    int ScrollBarWidth = 0;
    COLORREF ScrollBarColour = 0;
    int BarStyle = 0;
    int BarArrowSize = 0;  // length of the bars' arrow buttons
    int GridStyle = kReportGridNone;
    COLORREF GridColour = 0;
    COLORREF SelectedColour = 0;
    int SelectedAlpha = 0;  // 0: the selected row is not drawn as selected
    int SelectionGradient = 0;
    COLORREF HotColour = 0;
    int HotAlpha = 0;
    int HotGradient = 0;
    COLORREF SelectedTextColour = 0;
    COLORREF HotTextColour = 0;
    int ColumnResizing = 0;
    int CellGloss = 0;
    int RowFade = 0;
    int HeaderSeparators = 0;
    int TextTrimming = 0;  // GDI+ string trimming of header and cell texts
    bool operator==(const ReportListLook&) const = default;
};

// Mouse state kept between messages.
struct ReportMouseState {
    int ButtonDown = 0;
    int ButtonRow = 0;  // row and column under the mouse at the last left press
    int ButtonColumn = 0;
    int MouseRow = 0;  // row and column under the mouse at the last move
    int MouseColumn = 0;
    int ResizeLastX = 0;
    int Resizing = 0;
    int ResizeColumn = 0;  // the column whose right edge was pressed
    int CursorRestored = 0;
    int PressedHeaderColumn = 0;
    int CurrentRegion = 0;
    bool operator==(const ReportMouseState&) const = default;
};

inline constexpr COLORREF kReportBackColour = 0xFFFFFF;
inline constexpr int kReportBackAlpha = 220;

// The arguments of the report list's Create; a value left empty takes the default shown.
struct ReportListCreateOptions {
    HWND parent = nullptr;  // a toolkit window (the control's part)
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};             // 200
    std::optional<int> height{};            // 200
    std::optional<int> rowHeight{};         // 26; 0 or less also gives 26
    int headerHeight = 0;                   // 0: no header
    std::optional<int> hotTracking{};       // 1
    std::optional<COLORREF> hotColour{};    // 0x0080FF
    std::optional<int> hotAlpha{};          // 160
    std::optional<COLORREF> selectedColour{};  // 0xB26600
    std::optional<int> selectedAlpha{};     // 230
    std::optional<int> gridStyle{};         // 0
    std::optional<COLORREF> gridColour{};   // 0x808080
    std::optional<COLORREF> backColour{};   // kReportBackColour (the control's common background)
    std::optional<int> backAlpha{};         // kReportBackAlpha
    int borderFlag = 0;                     // non-zero without a skin: a 2-pixel border
    COLORREF borderColour = 0;
    const drawing::SkinImage* skin = nullptr;  // a loaded skin sets the border width to its inset
    std::optional<int> scrollBarWidth{};    // 12
    COLORREF scrollBarColour = 0;
    std::optional<int> barStyle{};          // 1
    std::optional<int> barArrows{};         // given as 0: bars without arrow buttons
    int firstColumnWidth = 0;               // 0: the control's width less borders, bar and 4
    std::optional<int> textTrimming{};      // 3
};

// Where the in-place edit box goes: control coordinates (the control adds its own left and top).
struct ReportEditRequest {
    int row = 0;
    int column = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string text;
    bool operator==(const ReportEditRequest&) const = default;
};

// What the model asks of the control that shows it.
class ReportListView {
public:
    virtual ~ReportListView() = default;
    // Paint the whole control and present it (a redraw with reason 9).
    virtual void Redraw() = 0;
    // Repaint one row alone into the cached surface, fading it in when fade is set.
    virtual void RepaintRow(int row, bool fade) = 0;
    // Repaint one header cell alone.
    virtual void RepaintHeader(int column) = 0;
    // Show or hide the bar and give it the values of state (its position without calling the
    // bar's position routine); move it to state.Place when place is set.
    virtual void ApplyScrollBar(ReportBar bar, const ReportScrollBar& state, bool place) = 0;
    // Lay the bar out again and redraw it.
    virtual void RefreshScrollBar(ReportBar bar) = 0;
    // Stop every running row fade of the control.
    virtual void StopFades() = 0;
    // Keep the mouse while the left button is held, and let it go.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // The west-east sizing cursor (true) or the host window's own cursor back (false).
    virtual void ShowSizingCursor(bool sizing) = 0;
    // The in-place edit box.
    virtual bool IsEditOpen() const = 0;
    virtual std::string EditText() const = 0;
    virtual void OpenEdit(const ReportEditRequest& request) = 0;
    virtual void CloseEdit() = 0;
    // The open edit's cell moved to cell (control coordinates; its column's width and the row
    // height), or went out of view (none): the edit box follows it.
    virtual void PlaceEdit(std::optional<RECT> cell) = 0;
};

class ReportListModel {
public:
    // Copies are deep copies of the data: rows, cells, columns, look, layout, mouse and edit state,
    // pictures, routines. The view and the control ID stay with their owner: a new copy has
    // neither, and a model assigned to keeps its own.
    ReportListModel Copy() const { return *this; }

    // ---- Life cycle -----------------------------------------------------------------------------
    // The state of a new list: no rows, one untitled column as wide as the control less twice the
    // border, the bar width and 4 (or firstColumnWidth), the defaults of the options, both bars
    // hidden; lays out. The mouse, edit and scroll state start again; the routines, the hooks, the
    // free pictures, the view and the control ID stay.
    void Create(const ReportListCreateOptions& options);
    void SetControlId(int id) { owner_.controlId = id; }
    int ControlId() const { return owner_.controlId; }
    // The control that shows the list; nullptr: nothing is shown (the model works alone).
    void SetView(ReportListView* view) { owner_.view = view; }
    // On WM_DESTROY: rows and columns freed; the look (but the row fade, header separators,
    // trimming and bar style), the offsets, the rows in view, the mouse state, every kept row
    // number and the click, check, hot-row and header routines cleared. The free pictures, the
    // draw hook and the scrolled, mouse-move, region and column-resized routines stay. Create keeps
    // them too.
    void FreeRows();

    // ---- Rows -----------------------------------------------------------------------------------
    // Adds a row whose first cell holds the text and the picture; appended without a position, else
    // inserted at the position brought into 1..count + 1. The new row's number. Lays out; redraws
    // when the row is in view and redraw is set.
    int AddRow(const std::string& text = {}, const drawing::Bytes& picture = {}, std::intptr_t data = 0,
               std::optional<int> position = std::nullopt, bool redraw = true);
    // 1, or 0 for a bad row. Lays out; redraws when redraw is set.
    int DeleteRow(int row, bool redraw = true);
    // No rows; the selected and hot rows 0. Columns and offsets stay. Lays out; refreshes unless
    // redraw is false.
    void ClearRows(bool redraw = true);
    // Without a row: the selected row. With one: brought into 1..count (0 on an empty list),
    // selected, the old and new rows repainted, the new one scrolled into view. The selected row.
    int SelectRow(std::optional<int> row = std::nullopt);
    int SelectedRow() const { return selectedRow_; }
    int HotRow() const { return hotRow_; }
    int SetRowData(int row, std::intptr_t data);  // 1, 0 for a bad row
    std::intptr_t GetRowData(int row) const;       // 0 for a bad row
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    int GetRowCountAgain() const { return GetRowCount(); }
    const ReportRow* Row(int row) const;  // nullptr for a bad row

    // ---- Columns --------------------------------------------------------------------------------
    // Where a column number is optional, 0 means column 1.
    // Adds a column (width 60 when not given; below 0 becomes 0) with an empty cell in every row;
    // appended without a position, else inserted at the position brought into 1..count + 1. The
    // column's number. Lays out; redraws when redraw is set.
    int AddColumn(const std::string& title = {}, const drawing::Bytes& picture = {},
                  std::optional<int> width = std::nullopt, std::optional<int> position = std::nullopt,
                  bool redraw = true);
    // 1, or 0 for a bad column or the only column. Lays out; redraws when redraw is set.
    int DeleteColumn(int column, bool redraw = true);
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    const ReportColumn* Column(int column) const;  // nullptr for a bad column
    // The width, 0 for a bad column. A given width (below 0 becomes 0) is stored and the list laid
    // out; redraw non-zero then redraws and refreshes the horizontal bar.
    int ColumnWidth(int column = 1, std::optional<int> width = std::nullopt, int redraw = 0);
    // The check mode (storing a given one first), -1 for a bad column. No repaint.
    int ColumnHasCheckBoxes(int column = 1, std::optional<int> mode = std::nullopt);
    // The given parts replace the column's; the header cell is repainted. 1, 0 for a bad column.
    int SetColumnHeader(int column = 1, std::optional<std::string> title = std::nullopt,
                        std::optional<drawing::Bytes> picture = std::nullopt);
    std::string GetColumnTitle(int column = 1) const;        // "" for a bad column
    drawing::Bytes GetColumnPicture(int column = 1) const;   // empty for a bad column
    int SetColumnHeaderAlign(int column, int align);         // repaints the header cell; 0 for a bad column
    // Stores the given alignments; no repaint. 1, 0 for a bad column.
    int SetColumnStyle(int column = 1, std::optional<int> cellAlign = std::nullopt,
                       std::optional<int> cellLineAlign = std::nullopt);
    // Left edges: column 1 at the left of the content rectangle, each further one after the
    // previous. The number of columns.
    int LayoutColumns();

    // ---- Cells ----------------------------------------------------------------------------------
    // The given parts replace the cell's (texts are stored as given: GBK bytes); the row is
    // repainted when redraw is set. 1, 0 for a bad row or column.
    int SetCell(int row, int column = 1, std::optional<std::string> text = std::nullopt,
                std::optional<drawing::Bytes> picture = std::nullopt, bool redraw = true);
    std::string GetCellText(int row, int column = 1) const;       // "" when bad
    drawing::Bytes GetCellPicture(int row, int column = 1) const;  // empty when bad
    // Stores the state as given (any non-zero state checks); in an option column checking a row
    // unchecks every other row of the column. Changed rows are repainted; no event. 1, or 0 for a
    // bad row or column or a column without checks.
    int SetCellCheck(int row, int column = 1, int state = 1);
    int GetCellCheck(int row, int column = 1) const;  // 0 when bad
    // The cell's fill: the colour and the low 8 bits of alpha; refreshes when redraw is exactly 1.
    // 1, 0 for a bad row or column.
    int SetCellBackground(int row, int column, COLORREF colour, int alpha, int redraw = 1);
    const ReportCell* Cell(int row, int column) const;  // nullptr when bad

    // ---- Look and options (each: the value after storing a given one; no repaint) ---------------
    const ReportListLook& Look() const { return look_; }
    COLORREF SelectedTextColour(std::optional<COLORREF> value = std::nullopt);
    COLORREF HotTextColour(std::optional<COLORREF> value = std::nullopt);
    int ColumnResizing(std::optional<int> value = std::nullopt);
    int CellGloss(std::optional<int> value = std::nullopt);
    int HeaderGloss(std::optional<int> value = std::nullopt);
    int HotGradient(std::optional<int> value = std::nullopt);
    int HotTracking(std::optional<int> value = std::nullopt);
    int SelectionGradient(std::optional<int> value = std::nullopt);
    int RowFade(std::optional<int> value = std::nullopt);
    int HeaderOption(std::optional<int> value = std::nullopt);  // the header separators
    // Stores the given header colour, alpha and gloss; the header gloss.
    int SetColours(std::optional<COLORREF> headerColour = std::nullopt, std::optional<int> headerAlpha = std::nullopt,
                   std::optional<int> headerGloss = std::nullopt);
    int GetHScrollPos() const { return hBar_.Position; }
    int GetVScrollPos() const { return vBar_.Position; }
    // which 1: at the last left press; anything else: at the last mouse move.
    int GetMouseRow(int which) const { return which == 1 ? mouse_.ButtonRow : mouse_.MouseRow; }
    int GetMouseColumn(int which) const { return which == 1 ? mouse_.ButtonColumn : mouse_.MouseColumn; }
    const ReportMouseState& Mouse() const { return mouse_; }

    // ---- Event routines (an empty routine removes one) ------------------------------------------
    void SetCellClickHandler(EventRoutine r) { cellClick_ = std::move(r); }            // {id, row, column}
    void SetCellDoubleClickHandler(EventRoutine r) { cellDoubleClick_ = std::move(r); }  // {id, row, column}
    void SetCellRightClickHandler(EventRoutine r) { cellRightClick_ = std::move(r); }  // {id, row, column}
    void SetCheckToggledHandler(EventRoutine r) { checkToggled_ = std::move(r); }  // {id, row, column, checked}
    void SetHotRowHandler(EventRoutine r) { hotRowChanged_ = std::move(r); }        // {id, previous, new}
    void SetHeaderClickHandler(EventRoutine r) { headerClick_ = std::move(r); }     // {id, column}
    void SetScrolledHandler(EventRoutine r) { scrolled_ = std::move(r); }  // {offset, position, 1 vertical / 0}
    void SetRegionHandler(EventRoutine r) { region_ = std::move(r); }      // {region, code}
    void SetMouseMoveHandler(EventRoutine r) { mouseMove_ = std::move(r); }  // {id, row, column, x, y}
    // {id, column, proposed width}; the width is applied only when it answers 1.
    void SetColumnResizedHandler(EventRoutine r) { columnResized_ = std::move(r); }
    // The draw hook and its mode, handed to every graphics context the control draws with. (The
    // message hook is the control's own: LayeredControl::SetMessageHook.)
    void SetDrawHook(std::uintptr_t routine, int mode) {
        drawHook_ = routine;
        drawHookMode_ = mode;
    }
    std::uintptr_t DrawHook() const { return drawHook_; }
    int DrawHookMode() const { return drawHookMode_; }

    // ---- Free pictures --------------------------------------------------------------------------
    // Appends a copy of the picture to be drawn at position (control coordinates) from the next
    // redraw on; the number of pictures.
    int AddPicture(const drawing::Bytes& picture, POINT position);
    // Replaces picture index (and its position when given); 1, 0 for an index outside 1..count.
    int ReplacePicture(const drawing::Bytes& picture, int index, std::optional<POINT> position = std::nullopt);
    int GetPictureCount() const { return static_cast<int>(pictures_.size()); }
    const drawing::Bytes& Picture(int index) const;  // empty for a bad index
    POINT PicturePosition(int index) const;          // {0, 0} for a bad index
    // The painter's report after a redraw: the drawn size of every picture, in order (a picture
    // that does not decode: 0 x 0). Region i becomes {position i, size i}: one per picture.
    void SetPictureSizes(const std::vector<SIZE>& sizes);
    const std::vector<ReportBox>& HotRegions() const { return hotRegions_; }
    // The first region holding the point (edges inside), 0 for none.
    int RegionAt(int x, int y) const;

    // ---- Layout ---------------------------------------------------------------------------------
    // The control's size; OnSize also makes both bars move into place again and lays out.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void OnSize(int width, int height);
    // The content rectangle, the bars, the offsets and the rows in view (see the source); the bars'
    // values go to the view.
    void Layout();
    RECT ContentRect() const { return contentRect_; }
    int ContentWidth() const { return contentRect_.right - contentRect_.left; }
    int ContentHeight() const { return contentRect_.bottom - contentRect_.top; }
    int HOffset() const { return hOffset_; }
    int VOffset() const { return vOffset_; }
    int FirstVisible() const { return firstVisible_; }
    int LastVisible() const { return lastVisible_; }  // the last row at least partly in view
    int TotalWidth() const { return totalWidth_; }
    const ReportScrollBar& Bar(ReportBar bar) const { return bar == ReportBar::Vertical ? vBar_ : hBar_; }
    // A row in FirstVisible..LastVisible whose rectangle touches the content rectangle: {content
    // left - HOffset, its top, + TotalWidth, + RowHeight}. nullopt otherwise.
    std::optional<RECT> GetRowRect(int row) const;
    // A cell of a row in view that overlaps the content rectangle horizontally: {column Left -
    // HOffset, the row's top, + column Width, + RowHeight}. nullopt otherwise or for a bad column.
    std::optional<RECT> GetCellRect(int row, int column = 1) const;
    // A header cell {column Left - HOffset, border + 2, + Width, + HeaderHeight}; nullopt without a
    // header, for a bad column or when the cell lies wholly left or right of the content rectangle.
    std::optional<RECT> GetHeaderCellRect(int column) const;
    // Where the painter draws a cell's check glyph (box: mode 2; circle: mode 1)
    // and how far right of the cell's left edge its text starts (2, or 20 in a check column).
    static POINT CheckGlyphPosition(const RECT& cell, int checkMode);
    int CellTextOffset(int column) const;
    // Scrolls a row into view (see the source): 1, 0 for a row outside 1..count.
    int EnsureRowVisible(int row);
    // The bars' position routines: new offset, the end of an open edit when the list was asked to
    // end it on scrolling, the scrolled event, layout, redraw.
    void Notify(int position);
    void OnHScroll(int position);
    // One wheel step of the vertical bar: up for direction 0, down otherwise (clamped to the bar).
    void ScrollStep(int direction);
    // Layout, both bars refreshed, redraw.
    void Refresh();

    // ---- Hit tests and input (points in control coordinates) -----------------------------------
    ReportHit HitTest(int x, int y) const;
    ReportHit CellAt(int x, int y) const { return HitTest(x, y); }
    void OnMouseMove(int x, int y);
    void OnLeftButtonDown(int x, int y);
    void OnLeftButtonUp(int x, int y);
    void OnLeftDoubleClick(int x, int y);
    void OnRightButtonDown(int x, int y);
    void OnRightButtonUp(int x, int y);
    void OnMouseLeave();
    // Only while the vertical bar is shown: no hot row, one wheel step up for a positive delta.
    void OnMouseWheel(int delta);
    // VK_UP and VK_DOWN move the selection; other keys do nothing.
    void OnKey(std::uintptr_t key);

    // ---- In-place editing -----------------------------------------------------------------------
    // Opens the edit box over a cell (column 0: column 1; row 0: the row under the mouse) after
    // committing an edit that is open. 1, or 0 for a bad row or column or a cell out of view.
    int BeginCellEdit(int column, int row, bool endOnScroll);
    // Closes an open edit, storing its text in the cell when it changed: 1, 0 when none was open.
    int EndCellEdit();
    int EditRow() const { return editRow_; }
    int EditColumn() const { return editColumn_; }
    const std::string& EditOriginalText() const { return editOriginalText_; }
    bool EndEditOnScroll() const { return endEditOnScroll_; }

private:
    ReportRow* MutableRow(int row);
    ReportColumn* MutableColumn(int column);
    ReportCell* MutableCell(int row, int column);
    bool ValidRow(int row) const { return row >= 1 && row <= GetRowCount(); }
    bool ValidColumn(int column) const { return column >= 1 && column <= GetColumnCount(); }
    // Keeps the kept row numbers on their rows: a row inserted at `row` (delta 1) or row `row`
    // deleted (delta -1).
    void ShiftRowNumbers(int row, int delta);
    void ShiftColumnNumbers(int column, int delta);
    // The column whose span [Left - HOffset, + Width] holds x (edges inside), 0 for none.
    int ColumnAt(int x) const;
    // The top of a row in control coordinates (it may lie outside the content).
    int RowTop(int row) const;
    void ApplyBar(ReportBar bar, ReportScrollBar& state, bool shown, const ReportBox& place);
    // An open edit's box over its cell again (after every layout), hidden while the cell is out
    // of view or gone.
    void FollowEdit();
    void Scrolled(int position, bool vertical);
    void FireRegion(int x, int y, int code);
    void CheckClicked(int row, int column);
    void SetHotRow(int row);
    void ReleasePressedHeader();

    // View requests (nothing without a view).
    void Redraw();
    void RepaintRow(int row, bool fade);
    void RepaintHeader(int column);

    // The view and the control ID, which copies do not take.
    struct Owner {
        ReportListView* view = nullptr;
        int controlId = 0;
        Owner() = default;
        Owner(const Owner&) {}
        Owner& operator=(const Owner&) { return *this; }
    };

    Owner owner_;
    int width_ = 0;
    int height_ = 0;
    std::vector<ReportRow> rows_;
    std::vector<ReportColumn> columns_;
    ReportListLook look_;
    int hotRow_ = 0;
    int selectedRow_ = 0;
    RECT contentRect_{};
    ReportScrollBar vBar_;
    ReportScrollBar hBar_;
    int hOffset_ = 0;
    int vOffset_ = 0;
    int firstVisible_ = 0;
    int lastVisible_ = 0;
    int totalWidth_ = 0;
    ReportMouseState mouse_;
    std::vector<drawing::Bytes> pictures_;
    std::vector<POINT> picturePositions_;
    std::vector<ReportBox> hotRegions_;
    int editRow_ = 0;
    int editColumn_ = 0;
    std::string editOriginalText_;
    bool endEditOnScroll_ = false;
    bool endingEdit_ = false;  // closing the edit box can come back to EndCellEdit

    EventRoutine cellClick_;
    EventRoutine cellDoubleClick_;
    EventRoutine cellRightClick_;
    EventRoutine checkToggled_;
    EventRoutine hotRowChanged_;
    EventRoutine headerClick_;
    EventRoutine scrolled_;
    EventRoutine region_;
    EventRoutine mouseMove_;
    EventRoutine columnResized_;
    std::uintptr_t drawHook_ = 0;
    int drawHookMode_ = 0;
};

}  // namespace toolkit
