// The list control's message handling and hit tests: the hot item and element under the mouse
// with the tooltip and cursors, element and button presses, selection on click, column drags, the
// wheel, the arrow keys, the overlay regions and every event routine; and the state reset of a
// destroyed window.
//
// Event routines run in the middle of a handler and may change the list (delete items, clear it):
// every number is checked against the list again after a routine returns.
#include <algorithm>
#include <cmath>

#include "toolkit/controls/base/control_lock.h"
#include "toolkit/controls/base/control_point.h"
#include "toolkit/controls/list/generic_list_box.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/private_messages.h"

namespace toolkit {
namespace {

// A private message number; OnMessage answers it by fitting the scroll bars.
constexpr UINT kFitScrollBarsMessage = 0x17CFB;

// The coordinates are cast to short so that points left of or above the window come out negative;
// for example, a low word of 0xFFFF gives -1.
int MouseX(LPARAM lParam) { return static_cast<short>(LOWORD(static_cast<DWORD>(lParam))); }
int MouseY(LPARAM lParam) { return static_cast<short>(HIWORD(static_cast<DWORD>(lParam))); }

// All four edges count as inside, widened by kTolerance on each side.
bool InFloatRect(double x, double y, const drawing::RectF& r) {
    return r.X - kTolerance <= x && x <= r.X + r.Width + kTolerance && r.Y - kTolerance <= y &&
           y <= r.Y + r.Height + kTolerance;
}

// Inclusive on every edge, the right and bottom ones too.
bool InIntRect(int x, int y, const RECT& r) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; }

}  // namespace

// ---- Hit tests ------------------------------------------------------------------------------------

int GenericListBox::ItemAt(int x, int y, int* column) const {
    // Returns -2 on a column grip, with that column in *column; -1 elsewhere on the header, with
    // 0; the item number on a visible item; otherwise 0 with 0.
    const double lx = WindowToLocalX(x);
    const double ly = WindowToLocalY(y);
    const auto setColumn = [&](int value) {
        if (column != nullptr) *column = value;
    };
    if (HeaderShown != 0 && ViewMode == kDetailView) {
        const double headerBottom = MarginY + HeaderHeight + kTolerance;
        for (int c = 1; c <= GetColumnCount(); ++c) {
            const drawing::RectF& r = Columns[static_cast<std::size_t>(c - 1)].Rect;
            const double right = static_cast<double>(r.X) + r.Width;
            // The grip is the last 3 pixels of a header column plus the tolerance. For example, a
            // column at X 10 and 100 wide has its right edge at 110 and a grip from 107 -
            // kTolerance to 110 + kTolerance, between the top margin and the header's bottom.
            if (right - 3 - kTolerance <= lx && lx <= right + kTolerance && MarginY < ly && ly <= headerBottom) {
                setColumn(c);
                return -2;
            }
        }
        if (ly <= headerBottom) {
            setColumn(0);
            return -1;
        }
    }
    // The number of visible items; for example, FirstVisible 3 and LastVisible 7 give 5. With
    // LastVisible 0 the count is not positive and no item is tested.
    const int count = LastVisible - FirstVisible + (LastVisible > 0 ? 1 : 0);
    for (int i = 1; i <= count; ++i) {
        const int n = FirstVisible + i - 1;
        // Stops at the first number that is not laid out or no longer exists, since an event
        // routine may have shrunk the list.
        if (n < 1 || n > LaidOutCount || n > GetItemCount()) {
            setColumn(0);
            return 0;
        }
        if (InFloatRect(lx, ly, Item(n)->Rect)) return n;
    }
    setColumn(0);
    return 0;
}

int GenericListBox::ItemFromPoint(int x, int y) const { return ItemAt(x, y); }

// With a hot row, only that row's cells are tested: column 1 spans GetColumnWidth(1) from the
// row's left, and cell k of the row is column k + 1. Without a hot row, the column rectangles
// decide.
int GenericListBox::ColumnAt(int x, int y) const {
    if (ViewMode != kDetailView) return 0;
    const double lx = WindowToLocalX(x);
    const double ly = WindowToLocalY(y);
    if (const ListItem* row = HotItem > 0 ? Item(HotItem) : nullptr) {
        const drawing::RectF first(row->Rect.X, row->Rect.Y, static_cast<float>(GetColumnWidth(1)), row->Rect.Height);
        if (InFloatRect(lx, ly, first)) return 1;
        for (int k = 1; k <= static_cast<int>(row->Cells.size()); ++k) {
            if (InFloatRect(lx, ly, row->Cells[static_cast<std::size_t>(k - 1)].Rect)) return k + 1;
        }
        return 0;
    }
    // A hot number whose item no longer exists gives 0 rather than falling back to the column
    // rectangles.
    if (HotItem > 0) return 0;
    for (int c = 1; c <= GetColumnCount(); ++c) {
        if (InFloatRect(lx, ly, Columns[static_cast<std::size_t>(c - 1)].Rect)) return c;
    }
    return 0;
}

// The first element whose box holds the point decides. If that element is unused or hidden, the
// result is 0 without looking further, though *column is already set.
int GenericListBox::ActiveElementAt(int item, int x, int y, int* column) const {
    if (Item(item) == nullptr) return 0;
    const int lx = WindowToLocalX(x);
    const int ly = WindowToLocalY(y);
    for (int c = 1; c <= GetColumnCount(); ++c) {
        const ListCellContent* cell = CellContent(item, c);
        if (cell == nullptr) continue;
        for (int j = 1; j <= cell->ElementCount(); ++j) {
            if (!InIntRect(lx, ly, *cell->ElementRect(j))) continue;
            if (column != nullptr) *column = c;
            const ListElement* e = cell->Element(j);
            return e->InUse != 0 && e->Hidden == 0 ? j : 0;
        }
    }
    return 0;
}

// Returns 1 with the column and element of the first button box holding the point; only elements
// with HasButton are tested.
int GenericListBox::ElementButtonAt(int item, int* column, int* element, int x, int y) const {
    if (Item(item) == nullptr) return 0;
    const int lx = WindowToLocalX(x);
    const int ly = WindowToLocalY(y);
    for (int c = 1; c <= GetColumnCount(); ++c) {
        const ListCellContent* cell = CellContent(item, c);
        if (cell == nullptr) continue;
        for (int j = 1; j <= cell->ElementCount(); ++j) {
            const ListElement* e = cell->Element(j);
            if (e->HasButton == 0 || !InIntRect(lx, ly, e->ButtonRect)) continue;
            if (column != nullptr) *column = c;
            if (element != nullptr) *element = j;
            return 1;
        }
    }
    return 0;
}

int GenericListBox::PointInItemPicture(int item, int x, int y) const {
    const ListItem* row = Item(item);
    if (row == nullptr) return 0;
    return InIntRect(WindowToLocalX(x), WindowToLocalY(y), row->PictureBounds) ? 1 : 0;
}

// The vertical bar is tested before the horizontal one; -1 means neither shown bar is under the
// point.
int GenericListBox::ShownBarPartAt(int x, int y) const {
    int part = -1;
    if (VScrollShown != 0 && vBar_.IsCreated() && vBar_.GetVisibleFlag() != 0) part = vBar_.HitTest(x, y);
    if (part < 0 && HScrollShown != 0 && hBar_.IsCreated() && hBar_.GetVisibleFlag() != 0) part = hBar_.HitTest(x, y);
    return part < 0 ? -1 : part;
}

// ---- Helpers --------------------------------------------------------------------------------------

void GenericListBox::FireRoutine(const EventRoutine& routine, std::initializer_list<std::intptr_t> args) {
    // An empty routine is skipped; the arguments reach the routine as one list.
    if (!routine) return;
    const EventRoutine copy = routine;  // the routine may replace itself
    copy(args);
}

// Turns a rectangle in list coordinates into absolute ones by shifting it by the list's absolute
// top-left.
RECT GenericListBox::ToAbsolute(const RECT& rect) const {
    const RECT bounds = GetAbsoluteBounds();
    RECT r = rect;
    OffsetRect(&r, bounds.left, bounds.top);
    return r;
}

void GenericListBox::SetToolTip(const RECT& rect, const std::string& text) {
    // The control's id is the tool id, so each list has one tool; every call replaces both its
    // text and its rectangle.
    const UINT_PTR tool = static_cast<UINT_PTR>(GetControlId());
    toolTip_.SetToolText(tool, text);
    toolTip_.SetToolRect(tool, rect);
}

// Detail view repaints the whole row and passes present on. Other views repaint the item's tile
// and pass the skip flag. A missing item paints nothing.
void GenericListBox::RepaintForMouse(int item, bool present, bool skipTileWhenPending) {
    if (Item(item) == nullptr) return;
    if (ViewMode == kDetailView) {
        PaintRow(item, nullptr, 0, 0, present ? 1 : 0);
    } else {
        PaintItem(item, nullptr, 0, skipTileWhenPending ? 1 : 0);
    }
}

// Regions are numbered from 1 and the first hit wins. A move (code 1) reports (region, 1) on each
// move over a region, and (old, 2) once when the pointer leaves all regions. Moving straight from
// one region to another reports only the new one. Other codes are reported only over a region.
void GenericListBox::OverlayEvent(LPARAM lParam, int code) {
    if (!OverlayRoutine) return;
    // The list's absolute place, so that a list inside a container hits its regions too.
    const POINT p = ToControlPoint(std::nullopt, std::nullopt, GetAbsoluteLeft(), GetAbsoluteTop(), lParam);
    int region = 0;
    for (std::size_t i = 0; i < OverlayRects.size(); ++i) {
        if (PointInRectF(p, OverlayRects[i]) != 0) {
            region = static_cast<int>(i) + 1;
            break;
        }
    }
    if (code == 1) {
        if (region > 0) {
            HotOverlay = region;
            FireRoutine(OverlayRoutine, {region, 1});
        } else if (HotOverlay != 0) {
            const int left = HotOverlay;
            HotOverlay = 0;
            FireRoutine(OverlayRoutine, {left, 2});
        }
    } else if (region > 0) {
        FireRoutine(OverlayRoutine, {region, code});
    }
}

// ---- Messages -------------------------------------------------------------------------------------

std::optional<std::intptr_t> GenericListBox::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message except the wheel answers nullopt, so the common processing still runs after
    // this handling.
    switch (message) {
    case WM_MOUSEMOVE: OnMouseMove(window, MouseX(lParam), MouseY(lParam)); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_SIZE: OnSize(); break;
    case WM_LBUTTONDOWN: OnLeftButtonDown(window, wParam, MouseX(lParam), MouseY(lParam)); break;
    case WM_LBUTTONUP: OnLeftButtonUp(window, MouseX(lParam), MouseY(lParam)); break;
    case WM_LBUTTONDBLCLK: {
        OverlayEvent(lParam, 5);
        const int x = MouseX(lParam);
        const int y = MouseY(lParam);
        // The double-click routine gets the id, item and column, and does not fire over a shown
        // scroll bar.
        if (ShownBarPartAt(x, y) < 0) FireRoutine(DoubleClickRoutine, {GetControlId(), ItemAt(x, y), ColumnAt(x, y)});
        break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        const bool down = message == WM_RBUTTONDOWN;
        OverlayEvent(lParam, down ? 6 : 7);
        // The right-button routines fire even over the scroll bars, with the item under the point
        // (or 0, -1 or -2).
        FireRoutine(down ? RightDownRoutine : RightUpRoutine, {GetControlId(), ItemAt(MouseX(lParam), MouseY(lParam))});
        break;
    }
    case WM_KEYDOWN: OnArrowKey(wParam); break;
    case WM_MOUSEWHEEL:
        // The list scrolls itself; the common processing would hand the turn to the vertical bar
        // (its child) a second time. The after-hook still sees it.
        OnWheel(wParam);
        LayeredControl::CallAfterHook(window, message, wParam, lParam);
        return 0;
    case WM_SHOWWINDOW:
        // A redraw put off while the window was hidden is done once, when the window is shown.
        if (wParam != 0 && redrawPending_) {
            redrawPending_ = false;
            vBar_.Refresh();
            if (ViewMode == kDetailView) hBar_.Refresh();
            Redraw(9);
        }
        break;
    case kFitScrollBarsMessage: FitScrollBars(); break;
    case WM_DESTROY:
        // An open edit goes with the list, its text unstored.
        if (editor_ != nullptr) editor_->Close();
        ResetState();
        break;
    default: break;
    }
    return std::nullopt;
}

void GenericListBox::OnSize() {
    // A size change before the vertical bar exists is ignored.
    if (!vBar_.IsCreated()) return;
    HScrollPlaced = VScrollPlaced = 0;
    LayOut();
    if (ViewMode == kDetailView) hBar_.RedrawQuiet();
    vBar_.RedrawQuiet();
}

void GenericListBox::OnWheel(WPARAM wParam) {
    if (VScrollShown == 0 || !vBar_.IsCreated()) return;
    // The rows and the bar that follows them reach the screen together.
    const PresentBatch batch(GetHostWindow());
    // The wheel delta is the signed high word. A positive turn scrolls toward position 1 and a
    // negative one toward the maximum, each only when not already there.
    const int delta = static_cast<short>(HIWORD(static_cast<DWORD>(wParam)));
    if (delta > 0) {
        if (vBar_.Position() != 1) vBar_.Scroll(0, kScrollModeWheel);
    } else if (vBar_.Position() != vBar_.GetMaximum()) {
        vBar_.Scroll(1, kScrollModeWheel);
    }
}

void GenericListBox::OnMouseMove(HWND, int x, int y) {
    // Set before the lock is tried, so the header column follows the mouse even while the list is
    // busy.
    MouseHeaderColumn = ColumnAt(x, y);
    const ControlLockAttempt lock(GetLock());
    if (!lock.Held()) return;
    OverlayEvent(MAKELPARAM(x, y), 1);
    const int part = ShownBarPartAt(x, y);
    // During a column drag, HotItem and GripColumn keep the values from the press, so the drag
    // goes on when the pointer leaves the grip.
    if (Resizing == 0) {
        GripColumn = 0;
        HotItem = ItemAt(x, y, &GripColumn);
    }
    int found = 0;
    const int id = GetControlId();
    if (ViewMode == kDetailView) {
        if ((HotItem == -2 && ColumnsResizable != 0) || Resizing == 1) {
            ::SetCursor(Toolkit().SizeWECursor);
            if (ButtonDown == 1 && GripColumn >= 1 && GripColumn <= GetColumnCount()) {
                // A drag past the column's left edge gives width 0, never a negative one.
                const int width = std::max(static_cast<int>(std::trunc(ResizeStartWidth + x - ResizeStartX)), 0);
                bool apply = true;
                // The resize routine may veto: the width is applied only when it returns 1. The
                // column number is checked again because the routine may have removed columns.
                if (ColumnResizeRoutine) {
                    const EventRoutine routine = ColumnResizeRoutine;
                    apply = routine({id, GripColumn, width, 0, 0}) == 1;
                }
                if (apply && GripColumn <= GetColumnCount()) SetColumnWidth(GripColumn, width);
            }
        } else {
            int column = 0;
            int e = 0;
            // A button hit wins; the element box is tested only when no button is under the point.
            // The last field of MouseElement records whether it was a button.
            found = ElementButtonAt(HotItem, &column, &e, x, y);
            if (found <= 0) e = ActiveElementAt(HotItem, x, y, &column);
            MouseElement = ListElementRef{HotItem, column, e, found};
            if (PointInItemPicture(HotItem, x, y) != 0 && ItemCursorShown != 0) ::SetCursor(itemCursor_);
            if (e >= 1) {
                if (const ListElement* element = TrackedElement(MouseElement)) {
                    if (element->Disabled == 0 && part < 0) ::SetCursor(itemCursor_);
                    // The button's tip is set on every move over it. The element's tip is set only
                    // when the element or column differs from the hot one, so moves within one
                    // element leave the tool alone.
                    if (found >= 1) {
                        SetToolTip(ToAbsolute(element->ButtonRect), element->Button.ToolTip);
                    } else if (e != HotElement.ElementIndex || column != HotElement.ColumnIndex) {
                        const ListCellContent* cell = CellContent(HotItem, column);
                        SetToolTip(ToAbsolute(*cell->ElementRect(e)), element->ToolTip);
                    }
                }
            } else {
                SetToolTip(RECT{}, "");
            }
        }
    }

    // Over a shown scroll bar, all hot state is dropped and the last hot row repainted, so no row
    // or element stays highlighted under the bar.
    if (part >= 0) {
        ClearHotElement();
        if (ListItem* last = Item(LastHotItem)) {
            last->Hot = 0;
            RepaintForMouse(LastHotItem, true, false);
        }
        HotItem = LastHotItem = 0;
        HotElement = MouseElement = ListElementRef{};
        return;
    }

    // A move onto the header (-1) keeps the hot row as it was; any other change of hot number is
    // handled here and ends the move.
    if (LastHotItem != HotItem && HotItem != -1) {
        const bool detail = ViewMode == kDetailView;
        if (ListItem* last = Item(LastHotItem)) {
            last->Hot = 0;
            ClearHotElement();
            // In detail view the old row is painted without presenting; the new hot row's repaint
            // below presents the frame.
            RepaintForMouse(LastHotItem, !detail, true);
        }
        if (ListItem* hot = HotItem > 0 ? Item(HotItem) : nullptr) {
            const RECT a = GetAbsoluteBounds();
            const drawing::RectF& r = hot->Rect;
            // The row's tip covers the row in absolute coordinates, in detail view only the first
            // column's width. For example, a left of 50 with X 4.7 gives 54, and with a first
            // column 100 wide, a right of 154.
            const int left = static_cast<int>(std::trunc(a.left + static_cast<double>(r.X)));
            const int top = static_cast<int>(std::trunc(a.top + static_cast<double>(r.Y)));
            const int right = static_cast<int>(
                std::trunc(left + (detail ? static_cast<double>(GetColumnWidth(1)) : static_cast<double>(r.Width))));
            SetToolTip(RECT{left, top, right, static_cast<int>(std::trunc(top + static_cast<double>(r.Height)))},
                       hot->TipText);
            hot->Hot = 1;
            if (MouseElement.ElementIndex > 0) {
                if (ListElement* element = TrackedElement(MouseElement)) {
                    element->Hot = 1;
                    element->ButtonHot = found > 0 ? 1 : 0;
                    // Entered straight onto an element: its tip, not the row's (the next moves
                    // over the same element leave the tool alone).
                    const ListCellContent* cell = CellContent(MouseElement.ItemIndex, MouseElement.ColumnIndex);
                    if (found > 0) {
                        SetToolTip(ToAbsolute(element->ButtonRect), element->Button.ToolTip);
                    } else if (cell != nullptr) {
                        SetToolTip(ToAbsolute(*cell->ElementRect(MouseElement.ElementIndex)), element->ToolTip);
                    }
                }
            }
            RepaintForMouse(HotItem, true, true);
        } else {
            SetToolTip(RECT{}, "");
        }
        const int previous = LastHotItem;
        // The routine sees the new and previous hot items; LastHotItem and HotElement follow only
        // after it returns.
        FireRoutine(HotItemRoutine, {id, HotItem, previous});
        LastHotItem = HotItem;
        HotElement.ItemIndex = MouseElement.ItemIndex;
        HotElement.ColumnIndex = MouseElement.ColumnIndex;
        HotElement.ElementIndex = MouseElement.ElementIndex;
        return;
    }

    // Within the same hot row, only detail view tracks element changes.
    if (HotItem > 0 && ViewMode == kDetailView) {
        if (HotElement.ElementIndex != MouseElement.ElementIndex || MouseElement.ElementIndex == 0 ||
            HotElement.ColumnIndex != MouseElement.ColumnIndex) {
            const ListElementRef old = HotElement;
            const ListElement* oldElement = TrackedElement(old);
            // Read before ClearHotElement resets the flags, so a repaint is only done for an
            // element that showed a hot look.
            const bool wasHot = oldElement != nullptr && (oldElement->Hot != 0 || oldElement->ButtonHot != 0);
            ClearHotElement();
            if (MouseElement.ElementIndex > 0) {
                if (ListElement* element = TrackedElement(MouseElement)) {
                    element->Hot = 1;
                    element->ButtonHot = found > 0 ? 1 : 0;
                }
                RepaintForMouse(MouseElement.ItemIndex, true, false);
            } else if (wasHot) {
                // The element the mouse left shows its normal look again.
                RepaintForMouse(old.ItemIndex, true, false);
            }
            HotElement = MouseElement;
        } else if (MouseElement.ElementIndex > 0) {
            if (ListElement* element = TrackedElement(MouseElement)) {
                const int buttonHot = found > 0 ? 1 : 0;
                if (element->ButtonHot != buttonHot) {
                    element->ButtonHot = buttonHot;
                    RepaintForMouse(MouseElement.ItemIndex, true, false);
                }
            }
        }
    }
}

// The mouse is captured and the clicked item, column and HotItem are recorded before the lock is
// tried. Then the first matching case wins: column grip, header, scroll bar, item picture,
// element, and otherwise selection.
void GenericListBox::OnLeftButtonDown(HWND window, WPARAM wParam, int x, int y) {
    const int id = GetControlId();
    SetCapturedControl(window, id);
    OverlayEvent(MAKELPARAM(x, y), 3);
    ClickedColumn = ColumnAt(x, y);
    ClickedItem = ItemFromPoint(x, y);
    ButtonDown = 1;
    GripColumn = 0;
    HotItem = ItemAt(x, y, &GripColumn);
    const ControlLockAttempt lock(GetLock());
    if (!lock.Held()) return;
    const bool detail = ViewMode == kDetailView;
    if (detail && HotItem == -2 && ColumnsResizable != 0) {
        if (const ListColumn* column = Column(GripColumn)) {
            ResizeStartX = x;
            ResizeStartWidth = column->Width;
            Resizing = 1;
            ::SetCursor(Toolkit().SizeWECursor);
            SetCapturedControl(window, id);
        }
        return;
    }
    if (detail && HotItem == -1) {
        FireRoutine(MouseDownRoutine, {id, ColumnAt(x, y)});
        return;
    }
    if (ShownBarPartAt(x, y) >= 0) return;

    int column = 0;
    int e = 0;
    const int found = ElementButtonAt(HotItem, &column, &e, x, y);
    // ElementButtonAt writes the element only on a hit, so 0 here means no button was under the
    // point.
    if (e == 0) e = ActiveElementAt(HotItem, x, y, &column);
    MouseElement = ListElementRef{HotItem, column, e, found};

    if (PointInItemPicture(HotItem, x, y) != 0 && ItemCursorShown != 0) {
        ::SetCursor(itemCursor_);
        FireRoutine(RowClickRoutine, {id, HotItem});
        return;
    }
    if (e > 0) {
        // A button press keeps its hit flag in PressedElement, while an element press stores 0.
        // The release uses this to know which pressed flag to clear.
        ListElement* element = TrackedElement(MouseElement);
        if (element == nullptr) return;
        if (element->Disabled == 0) ::SetCursor(itemCursor_);
        const ListElementRef pressed = MouseElement;
        if (found > 0) {
            PressedElement = pressed;
            element->ButtonPressed = 1;
            // Enabled is read before the repaint. A disabled button or element still shows
            // pressed, but fires no routine.
            const bool enabled = element->ButtonDisabled == 0;
            RepaintForMouse(pressed.ItemIndex, true, false);
            if (enabled) FireRoutine(ElementDownRoutine, {id, pressed.ItemIndex, pressed.ColumnIndex, e});
        } else {
            PressedElement = ListElementRef{pressed.ItemIndex, pressed.ColumnIndex, e, 0};
            element->Pressed = 1;
            const bool enabled = element->Disabled == 0;
            RepaintForMouse(pressed.ItemIndex, true, false);
            if (enabled) FireRoutine(ElementClickRoutine, {id, pressed.ItemIndex, pressed.ColumnIndex, e});
        }
        return;
    }

    const bool onVerticalBar = VScrollShown != 0 && vBar_.IsCreated() && vBar_.HitTest(x, y) >= 0;
    // The item routine fires only for a real item. The current-item routine fires only when the
    // current item differs from the one after the last click that got this far.
    ClickSelect(wParam, ItemAt(x, y), onVerticalBar);
    if (HotItem > 0) FireRoutine(ItemClickRoutine, {id, HotItem});
    if (CurrentItem != PreviousItem) FireRoutine(CurrentItemClickRoutine, {id, CurrentItem});
    PreviousItem = CurrentItem;
}

void GenericListBox::OnLeftButtonUp(HWND window, int x, int y) {
    OverlayEvent(MAKELPARAM(x, y), 4);
    ReleaseCapturedControl(window);
    ClickedColumn = ColumnAt(x, y);
    ClickedItem = ItemFromPoint(x, y);
    ButtonDown = 0;
    Resizing = 0;
    // In tile views with a tile mark, the hot tile is repainted on release.
    if (ViewMode != kDetailView && CurrentTileMark != 0 && HotItem > 0) PaintItem(HotItem, nullptr, 0);
    // Only the button's pressed flag and ButtonHit are cleared; the rest of PressedElement stays.
    if (PressedElement.ButtonHit > 0) {
        if (ListElement* element = TrackedElement(PressedElement)) element->ButtonPressed = 0;
        RepaintForMouse(PressedElement.ItemIndex, true, false);
        PressedElement.ButtonHit = 0;
    } else if (PressedElement.ElementIndex > 0) {
        // Released first, so that the repaint shows the element's normal look.
        const int row = PressedElement.ItemIndex;
        ClearPressedElement();
        RepaintForMouse(row, true, false);
    }
}

// Leaving the window drops the press, the hot row and the hot and mouse elements. A pressed
// element is released without a further repaint.
void GenericListBox::OnMouseLeave() {
    ButtonDown = 0;
    ListItem* last = Item(LastHotItem);
    if (last != nullptr) last->Hot = 0;
    ClearHotElement();
    // The row loses its hot look, and an element under the pointer its own with it.
    if (last != nullptr) RepaintForMouse(LastHotItem, true, false);
    LastHotItem = HotItem = 0;
    HotElement = MouseElement = ListElementRef{};
    if (PressedElement.ElementIndex > 0) ClearPressedElement();
}

// Runs when the window is destroyed. The tooltip window goes, and the stored window, device
// context, cursor and skin are dropped, so that a new window of this list starts from empty state.
void GenericListBox::ResetState() {
    toolTip_.DestroyWindow();
    ResetRunTimeState();
    parentWindow_ = nullptr;
    paintDC_ = nullptr;
    itemCursor_ = nullptr;
    skin_ = drawing::SkinImage();
    painting_ = paintingRow_ = layingOut_ = false;
    redrawPending_ = false;
}

}  // namespace toolkit
