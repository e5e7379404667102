// The list control's creation, its overrides of the common control operations, the window side
// its data asks for, the scroll-bar queries, the message hook and the in-place cell editor.
#include "toolkit/controls/list/generic_list_box.h"

#include <cmath>

#include "toolkit/controls/base/control_lock.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr char kListTypeName[] = "分层_通用列表框";
constexpr int kListBoxWidth = 200;
constexpr int kListBoxHeight = 100;
constexpr int kDefaultBarThickness = 12;
constexpr int kArrowSize = 15;

}  // namespace

// The model is built with this object as its view. The cast picks the ListBoxView base, so the
// model's window-side requests come back to this class's overrides.
GenericListBox::GenericListBox() : ListBoxModel(static_cast<ListBoxView&>(*this)) {}

GenericListBox::~GenericListBox() {
    // The bars, the tooltip and the editor are still whole here: the list's own part of
    // WM_DESTROY runs with them.
    if (GetControlId() > 0) DestroyControl();
}

// The returned RECT holds the width and height in its right and bottom fields. A window at
// (100,50)-(400,350) gives {100,50,300,300}, and a failed GetWindowRect gives all zeros.
RECT GenericListBox::GetWindowBounds(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return RECT{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// ---- Creation -------------------------------------------------------------------------------------

int GenericListBox::CreateCommon(HWND parent, std::optional<int> container, std::optional<int> left,
                                 std::optional<int> top, int width, int height, std::optional<int> backColour,
                                 std::optional<int> backAlpha, int kind) {
    // The parent is recorded before creation, and CreateTileView and CreateDetailView test it to
    // refuse a later call.
    parentWindow_ = parent;
    const int id = LayeredControl::Create({.host = parent,
                                           .container = container.value_or(0),
                                           .left = left.value_or(0),
                                           .top = top.value_or(0),
                                           .width = width,
                                           .height = height,
                                           .title = {},
                                           .backColor = ListBackColour(backColour),
                                           .backAlpha = backAlpha.value_or(0),
                                           .tabStop = 1,
                                           .visible = 1,
                                           .disabled = 0,
                                           .skin = nullptr,
                                           .kind = kind,
                                           .typeName = kListTypeName});
    if (id == 0) return 0;
    toolTip_.Create(parent);
    // The tool starts with empty text, keyed by the control ID over the list's absolute bounds.
    toolTip_.AddTool(GetAbsoluteBounds(), "", static_cast<UINT_PTR>(id));
    return id;
}

// The bars sit inside the list (their container is its ID), so left and top are relative to the
// list. The colour defaults to 0 and the style to rounded (1). Arrows are 15 pixels unless arrows
// is given as 0.
ScrollBarCreateOptions GenericListBox::BarOptions(int left, int top, std::optional<int> width,
                                                  std::optional<int> height, std::optional<int> colour,
                                                  std::optional<int> style, std::optional<int> arrows) const {
    ScrollBarCreateOptions bar;
    bar.container = GetControlId();
    bar.left = left;
    bar.top = top;
    bar.width = width;
    bar.height = height;
    bar.baseColor = static_cast<COLORREF>(colour.value_or(0));
    bar.roundedStyle = style.value_or(1);
    bar.arrowSize = arrows.value_or(1) != 0 ? kArrowSize : 0;
    return bar;
}

int GenericListBox::CreateTileView(const TileViewOptions& o) {
    if (parentWindow_ != nullptr || GetControlId() > 0) return 0;
    const int width = o.width.value_or(kListBoxWidth);
    const int height = o.height.value_or(kListBoxHeight);
    const int id = CreateCommon(o.parent, o.container, o.left, o.top, width, height, o.backColour, o.backAlpha,
                                kKindTileListBox);
    if (id == 0) return 0;
    SetUpTileView(o, BuildFontRecord().TextColour);

    const int thickness = o.barThickness.value_or(kDefaultBarThickness);
    // For a width of 200 the vertical bar's left is 184, at top 2. Its height is left to the bar's
    // own default.
    vBar_.Create(parentWindow_, BarOptions(Truncate(width - 16.0), 2, thickness, std::nullopt, o.barColour,
                                           o.barStyle, o.barArrows));
    // The bar stays hidden until the layout shows it. Every position change of it goes to Notify.
    vBar_.Visible(0);
    vBar_.SetPositionChangedHandler(EventRoutine([this](std::intptr_t position) { Notify(position); }));

    // Tiles are laid out and placed before returning, so the first paint has their positions.
    LayoutTiles();
    PlaceTiles();
    return id;
}

int GenericListBox::CreateDetailView(const DetailViewOptions& o) {
    if (parentWindow_ != nullptr || GetControlId() > 0) return 0;
    const int width = o.width.value_or(kListBoxWidth);
    const int height = o.height.value_or(kListBoxHeight);
    // parentOrigin_ becomes the parent's screen top-left only for a real window.
    if (o.parent != nullptr && IsWindow(o.parent)) {
        const RECT bounds = GetWindowBounds(o.parent);
        parentOrigin_ = POINT{bounds.left, bounds.top};
    }
    const int id = CreateCommon(o.parent, o.container, o.left, o.top, width, height, o.backColour, o.backAlpha,
                                kKindDetailListBox);
    if (id == 0) return 0;
    SetUpDetailView(o, Width(), BuildFontRecord().TextColour);
    // The skin is cleared, then copied from o.skin only when SkinGiven is non-zero.
    skin_ = drawing::SkinImage();
    if (SkinGiven != 0) skin_ = drawing::SkinImage(*o.skin);
    itemCursor_ = Toolkit().HandCursor;

    const int thickness = o.barThickness.value_or(kDefaultBarThickness);
    // The horizontal bar lies along the bottom: for a height of 100 and a thickness of 12 its top
    // is 88. Its width is left to the bar's default.
    hBar_.Create(parentWindow_, BarOptions(0, Truncate(height - static_cast<double>(thickness)), std::nullopt,
                                           thickness, o.barColour, o.barStyle, o.barArrows));
    hBar_.Visible(0);
    hBar_.SetPositionChangedHandler(EventRoutine([this](std::intptr_t position) { Notify(position); }));
    vBar_.Create(parentWindow_, BarOptions(Truncate(width - static_cast<double>(thickness)), 2, thickness,
                                           std::nullopt, o.barColour, o.barStyle, o.barArrows));
    // The vertical bar at left width - thickness (188 for 200 and 12) stays visible only when
    // VScrollAlwaysShown is set.
    if (VScrollAlwaysShown == 0) vBar_.Visible(0);
    vBar_.SetPositionChangedHandler(EventRoutine([this](std::intptr_t position) { Notify(position); }));

    LayoutDetail();
    return id;
}

// ---- Overrides ------------------------------------------------------------------------------------

void GenericListBox::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // A redraw during layout or inside a running paint is dropped. The guard clears painting_ on
    // every return, the early ones included.
    if (layingOut_ || painting_) return;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(painting_);
    // Both flags are cleared before the surface is taken, so a failed paint leaves painted_
    // invalid.
    redrawPending_ = false;
    painted_.valid = false;
    paintDC_ = ReuseSurface(reason);
    if (paintDC_ == nullptr) return;
    drawing::Graphics graphics;
    if (!graphics.CreateFromHDC(paintDC_, std::nullopt, DrawHookRoutine, GetControlId(), DrawHookMode)) return;
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    const RECT bounds = GetAbsoluteBounds();
    PaintBackground(graphics, RECT{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top});
    if (ViewMode == kDetailView) {
        PaintDetail(graphics);
    } else {
        PaintTiles(graphics);
    }
    CallDrawHookPainted(DrawHookRoutine, DrawHookMode, GetControlId(),
                        reinterpret_cast<std::intptr_t>(graphics.graphicsNative()), paintDC_);
    graphics.Flush(Gdiplus::FlushIntentionSync);
    graphics.Delete();
    NotePaintedWhole();
    // Only reason 9 presents the surface.
    if (reason == 9) Present();
}

void GenericListBox::Notify(std::intptr_t value) {
    // When the lock is held elsewhere, the bar change is dropped rather than waited for.
    const ControlLockAttempt lock(GetLock());
    if (!lock.Held() || parentWindow_ == nullptr) return;
    const int position = static_cast<int>(value);
    if (ViewMode != kDetailView) {
        LayoutTiles();
        PlaceTiles();
        Redraw(9);
        return;
    }
    if (CommitOnScroll == 1 && editor_ != nullptr && editor_->IsOpen()) CommitCellEdit();
    if (ScrollRoutine) {
        int flag;
        // The flag is 0 when the position equals HScrollPos, else 1. For example, position 5 with
        // HScrollPos 1 and VScrollPos 5 gives 1. When all three are 1 the case is ambiguous, so a
        // previous 1 is kept and anything else becomes 0.
        if (position == 1 && HScrollPos == 1 && VScrollPos == 1) {
            flag = ScrollFlag == 1 ? 1 : 0;
        } else {
            flag = position == HScrollPos ? 0 : 1;
        }
        ScrollFlag = flag;
        // The routine is copied before the call, so the handler may replace ScrollRoutine safely.
        const EventRoutine routine = ScrollRoutine;
        routine({position, HScrollPos, VScrollPos, flag});
    }
    // The rows shown before the new layout are taken first, so RedrawScrolled can compare them
    // with the rows shown after it.
    const ShownRows before = TakeShownRows();
    LayoutDetail();
    RedrawScrolled(before, 9);
}

void GenericListBox::LayOut() {
    if (ViewMode == kDetailView) {
        LayoutDetail();
    } else {
        LayoutTiles();
        PlaceTiles();
    }
}

int GenericListBox::Refresh() {
    if (!IsCreated()) return 0;
    LayOut();
    // Filling a list in a window not shown yet paints once, when the window shows.
    if (parentWindow_ != nullptr && !IsWindowVisible(parentWindow_)) {
        redrawPending_ = true;
        return 1;
    }
    // In a shown window the bars are refreshed before the list is painted.
    vBar_.Refresh();
    if (ViewMode == kDetailView) hBar_.Refresh();
    Redraw(9);
    return 1;
}

int GenericListBox::RedrawQuiet() {
    if (!IsCreated()) return 0;
    LayOut();
    // The list is laid out again but passed to SetBounds with repaint 0 and redraw 1.
    SetBounds({.repaint = 0, .redraw = 1});
    return 1;
}

// ---- The window side of the data ------------------------------------------------------------------

void GenericListBox::RedrawListUnlessPending() {
    const HWND host = GetHostWindow();
    RECT update{};
    // When the host already has a non-empty update region, the list is left for that paint.
    // Otherwise, or with no host, it is redrawn and presented now.
    if (host == nullptr || !GetUpdateRect(host, &update, FALSE) || IsRectEmpty(&update)) Redraw(9);
}

void GenericListBox::RepaintItem(int item) {
    if (ViewMode == kDetailView) {
        PaintRow(item, nullptr, 0, 0, 1);
    } else {
        PaintItem(item, nullptr, 0);
    }
}

void GenericListBox::ResetVerticalScroll() {
    // Only a created bar is moved; position 1 is where a scroll starts.
    if (vBar_.IsCreated()) vBar_.Position(1);
}

void GenericListBox::ApplyListBackground(int colour, int alpha) {
    SetBackground(colour, alpha);
    SetBounds({});
}

FontRecord GenericListBox::ListFont() const {
    return const_cast<GenericListBox*>(this)->BuildFontRecord();
}

// ---- Scroll bars and hooks ------------------------------------------------------------------------

int GenericListBox::GetScrollMax(int horizontal) const {
    return horizontal != 0 ? hBar_.GetMaximum() : vBar_.GetMaximum();
}

int GenericListBox::GetScrollPos(int horizontal) {
    return horizontal != 0 ? hBar_.Position() : vBar_.Position();
}

std::array<RECT, 4> GenericListBox::GetScrollBarInfo(int horizontal) const {
    return horizontal != 0 ? hBar_.GetPartRects() : vBar_.GetPartRects();
}

int GenericListBox::SetMessageHook(EventRoutine routine, int timing) {
    LayeredControl::SetMessageHook(routine, timing);
    return ListBoxModel::SetMessageHook(std::move(routine), timing);
}

int GenericListBox::IsContentWider() const {
    if (ViewMode != kDetailView) return 0;
    long long total = 0;
    for (int c = 1; c <= GetColumnCount(); ++c) total += GetColumnWidth(c);
    // The sum is kept in long long so that many wide columns cannot overflow. Columns of 120 and
    // 100 in a list 200 wide give 1. Tile view always gives 0.
    return total > const_cast<GenericListBox*>(this)->Width() ? 1 : 0;
}

// ---- In-place cell editing ------------------------------------------------------------------------

std::optional<std::string> GenericListBox::CellEditorText() const {
    if (editor_ == nullptr || !editor_->IsOpen()) return std::nullopt;
    return editor_->Text();
}

void GenericListBox::CloseCellEditor() {
    if (editor_ != nullptr) editor_->Close();
    // The parent is asked to redraw even when there is no editor.
    if (parentWindow_ != nullptr) SendWindowMessage(parentWindow_, kRedrawWindowMessage, 0, 0);
}

void GenericListBox::SetCellEditor(ListCellEditor* editor) {
    // Null selects the list's own editor. Choosing the current one does nothing. Otherwise any
    // open edit is committed with the old editor before the switch.
    ListCellEditor* next = editor != nullptr ? editor : &ownEditor_;
    if (next == editor_) return;
    CommitCellEdit();
    editor_ = next;
}

void GenericListBox::BeginCellEdit(const CellEditOptions& o) {
    if (editor_ == nullptr || !IsCreated()) return;
    // OpenCellEdit decides whether the cell may be edited and sets EditItem, EditColumn and
    // EditOriginalText. The editor covers the cell one pixel to its left, one column wide and one
    // row high.
    if (!OpenCellEdit(o.column, o.item, o.commitOnScroll)) return;
    const RECT cell = GetCellRect(EditItem, EditColumn);
    ListCellEditor::Placement placement;
    placement.host = parentWindow_;
    placement.container = GetControlId();
    placement.left = cell.left - 1;
    placement.top = cell.top;
    placement.width = GetColumnWidth(EditColumn);
    placement.height = RowHeight;
    placement.text = EditOriginalText;
    placement.backColour = o.backColour.value_or(0xFFFFFF);
    placement.backAlpha = o.backAlpha.value_or(0);
    placement.border = o.border.value_or(1);
    placement.keyDownRoutine = o.keyDownRoutine;
    placement.deactivatedRoutine = o.deactivatedRoutine;
    editor_->Open(placement);
}

void GenericListBox::FollowCellEdit() {
    if (editor_ == nullptr || !editor_->IsOpen()) return;
    const ListItem* row = EditItem >= FirstVisible && EditItem <= LastVisible ? Item(EditItem) : nullptr;
    // The editor is hidden when the edited row is outside FirstVisible..LastVisible, has no
    // height, or the cell has no content.
    if (row == nullptr || row->Rect.Height <= 0 || CellContent(EditItem, EditColumn) == nullptr) {
        editor_->Follow(std::nullopt);
        return;
    }
    // Where BeginCellEdit opens it.
    const RECT cell = GetCellRect(EditItem, EditColumn);
    editor_->Follow(RECT{cell.left - 1, cell.top, cell.left - 1 + GetColumnWidth(EditColumn), cell.top + RowHeight});
}

drawing::RectF GenericListBox::GetCellEditRect(std::optional<int> column, std::optional<int> item,
                                               std::optional<int> relative) {
    if (ViewMode != kDetailView) return drawing::RectF{};
    // A column or item left empty or given as 0 falls back to MouseHeaderColumn and ClickedItem.
    // The rectangle adds the list's Left and Top, and relative 1 takes them off again.
    const int c = column.value_or(0) != 0 ? *column : MouseHeaderColumn;
    const int i = item.value_or(0) != 0 ? *item : ClickedItem;
    const float left = static_cast<float>(Left());
    const float top = static_cast<float>(Top());
    const bool rel = relative.value_or(0) == 1;
    const auto rectFor = [&](int row, bool addLeft) {
        const RECT cell = GetCellRect(row, c);
        drawing::RectF r(static_cast<float>(cell.left) + (addLeft ? left : 0.0f) - 1.0f,
                         static_cast<float>(cell.top) + top, static_cast<float>(GetColumnWidth(c)),
                         static_cast<float>(RowHeight));
        if (rel) {
            r.X -= left;
            r.Y -= top;
        }
        return r;
    };
    drawing::RectF result = rectFor(i, true);
    // A negative X marks a cell with no place on screen. For item 10 with row 8 placed at Y 40, k
    // is 2 and the result is at Y 40 + 2 * RowHeight. When no earlier row has a place, row 0 is
    // used, shifted by i rows.
    if (result.X < -1e-7f) {
        // A cell with no place on screen: below the nearest earlier row that has one.
        int k = 1;
        for (; k <= i; ++k) {
            const drawing::RectF earlier = rectFor(i - k, false);
            if (earlier.X > 1e-7f) {
                result = earlier;
                result.Y += static_cast<float>(k * RowHeight);
                return result;
            }
        }
        result = rectFor(0, false);
        result.Y += static_cast<float>(i * RowHeight);
    }
    return result;
}

}  // namespace toolkit
