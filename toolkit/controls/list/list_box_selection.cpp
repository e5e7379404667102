// The selection: selecting by number, by click (plain, Ctrl, Shift) and by arrow key. Selection
// and the items' Selected flags change together: an item is listed exactly when it is selected.
#include <algorithm>

#include "toolkit/controls/list/list_box_model.h"

namespace toolkit {

// Sets the Selected flag and lists the item at most once, keeping both halves of the invariant. An
// unknown item changes neither.
void ListBoxModel::SelectAppend(int item) {
    ListItem* row = Item(item);
    if (row == nullptr) return;
    row->Selected = 1;
    if (std::find(Selection.begin(), Selection.end(), item) == Selection.end()) Selection.push_back(item);
}

// std::erase drops every copy of item. The flag is cleared only if the item still exists.
void ListBoxModel::RemoveFromSelection(int item) {
    std::erase(Selection, item);
    if (ListItem* row = Item(item)) row->Selected = 0;
}

// Repaints a row whose selection changed; a list whose current row has a height of its own is
// laid out again instead.
void ListBoxModel::RepaintUnlessTall(int item) {
    // A RowHeight that differs from CurrentRowHeight means the current row's height changes the
    // layout, so one row cannot be repainted in place.
    if (IsDetail() && RowHeight != CurrentRowHeight) {
        View().RefreshList();
    } else {
        View().RepaintItem(item);
    }
}

// Returns 0 for an unknown item, else 1; an omitted select selects. In single-select mode,
// selecting a different item first unselects and repaints PreviousItem, so at most one item stays
// selected.
int ListBoxModel::SelectItem(int item, std::optional<int> select) {
    ListItem* row = Item(item);
    if (row == nullptr) return 0;
    const bool on = select.value_or(1) != 0;
    const bool was = row->Selected != 0;
    if (MultiSelect == 0 && on && Item(PreviousItem) != nullptr && PreviousItem != item) {
        const int previous = PreviousItem;
        RemoveFromSelection(previous);
        View().RepaintItem(previous);
    }
    if (on) {
        CurrentItem = item;
        SelectAppend(item);
        PreviousItem = SelectionAnchor = item;
    } else {
        // The flag is cleared here already; the list entry goes, through RemoveFromSelection, only
        // when the flag was set before.
        if (ListItem* r = Item(item)) r->Selected = 0;
        if (MultiSelect == 0) {
            CurrentItem = PreviousItem = SelectionAnchor = 0;
        } else if (CurrentItem == item) {
            CurrentItem = GetFirstSelected();
            PreviousItem = SelectionAnchor = CurrentItem;
        }
        if (was) RemoveFromSelection(item);
    }
    // With AutoScroll on, scrolling the current item into view takes the place of repainting item.
    if (AutoScroll != 0) {
        View().ScrollItemIntoView(0);
    } else {
        View().RepaintItem(item);
    }
    return 1;
}

// Always 0 in single-select mode, whatever is selected. Otherwise the lowest selected item number,
// scanning from 1.
int ListBoxModel::GetFirstSelected() const {
    if (MultiSelect == 0) return 0;
    for (int i = 1; i <= GetItemCount(); ++i) {
        if (Item(i)->Selected != 0) return i;
    }
    return 0;
}

// Every flag and the list are reset. A redraw follows only when redraw is given and nonzero.
void ListBoxModel::ClearSelection(std::optional<int> redraw) {
    NoteUnpaintedChange();
    for (ListItem& row : Items) row.Selected = 0;
    Selection.clear();
    if (redraw.value_or(0) == 0) return;
    if (IsDetail()) {
        View().RedrawListUnlessPending();
    } else {
        View().RedrawList();
    }
}

// A hit past the item count becomes 0, meaning no item. In single-select mode the previous item is
// unselected and the clicked one selected. In multi-select mode, Ctrl toggles the clicked item and
// Shift selects the range from the anchor. A plain click selects only the clicked item, and a
// click on no item and off the vertical bar clears everything.
void ListBoxModel::ClickSelect(WPARAM wParam, int hit, bool onVerticalBar) {
    CurrentItem = hit > GetItemCount() ? 0 : hit;
    const bool onItem = Item(CurrentItem) != nullptr;
    const bool tiles = !IsDetail();
    // A tile marked at the button down shows the mark until it is next painted.
    const auto clearMark = [&] {
        ListItem* current = Item(CurrentItem);
        if (current != nullptr && tiles && CurrentTileMark != 0 && current->Marked != 0) {
            View().RepaintItem(CurrentItem);
            if (ListItem* again = Item(CurrentItem)) again->Marked = 0;
        }
    };
    const auto mark = [&] {
        if (CurrentTileMark != 0 && onItem) Item(CurrentItem)->Marked = 1;
    };

    if (MultiSelect == 0) {
        mark();
        if (CurrentItem != PreviousItem) {
            if (Item(PreviousItem) != nullptr) {
                const int previous = PreviousItem;
                RemoveFromSelection(previous);
                if (tiles || RowHeight == CurrentRowHeight) View().RepaintItem(previous);
            }
            if (onItem) {
                SelectAppend(CurrentItem);
                if (tiles) {
                    View().RepaintItem(CurrentItem);
                    if (ListItem* current = Item(CurrentItem)) current->Marked = 0;
                } else {
                    RepaintUnlessTall(CurrentItem);
                }
            }
        }
        clearMark();
        return;
    }

    if (wParam == kControlClick) {
        if (onItem) {
            const int clicked = CurrentItem;
            if (Item(clicked)->Selected != 0) {
                RemoveFromSelection(clicked);
                // Unselecting the current item makes the last listed selection current; when none
                // is left, CurrentItem stays on the clicked item.
                if (!Selection.empty()) CurrentItem = Selection.back();
            } else {
                SelectAppend(clicked);
            }
            // The clicked item shows its new state also when another item became current.
            if (CurrentItem != clicked && !(IsDetail() && RowHeight != CurrentRowHeight)) View().RepaintItem(clicked);
            RepaintUnlessTall(CurrentItem);
        }
        // The anchor follows CurrentItem even when the click hit no item.
        SelectionAnchor = CurrentItem;
        return;
    }

    if (wParam == kShiftClick) {
        if (!onItem) return;
        // The anchor names an item: below 1 it is the first, past the last (items were deleted
        // since it was set) the last.
        SelectionAnchor = std::clamp(SelectionAnchor, 1, GetItemCount());
        // No redraw is asked here, since RefreshList follows.
        ClearSelection();
        SelectAppend(CurrentItem);
        // The clicked item was appended first, so an anchor equal to it still leaves it selected.
        // With the anchor at 7 and a click on 4, step is -1 and 7, 6 and 5 are appended.
        const int anchor = SelectionAnchor;
        const int step = anchor < CurrentItem ? 1 : anchor > CurrentItem ? -1 : 0;
        for (int i = anchor; step != 0 && i != CurrentItem; i += step) SelectAppend(i);
        PreviousItem = CurrentItem;
        View().RefreshList();
        return;
    }

    mark();
    // A plain click on the item already current changes no selection.
    if (CurrentItem != PreviousItem && onItem) {
        ClearSelection();
        SelectAppend(CurrentItem);
        if (IsDetail() && RowHeight != CurrentRowHeight) {
            View().RefreshList();
        } else {
            View().RedrawListUnlessPending();
        }
    }
    if (!onItem && !onVerticalBar) ClearSelection(1);
    SelectionAnchor = CurrentItem;
    clearMark();
}

// Up and down move by one row of items: 1 in the detail view, ItemsPerRow otherwise, clamped to
// 1..count. Left and right move only outside the detail view. With 4 per row and 10 items, Down
// from 3 goes to 7, and from 9 to 10.
void ListBoxModel::OnArrowKey(WPARAM virtualKey) {
    if (Item(CurrentItem) == nullptr) return;
    const int count = GetItemCount();
    const int row = IsDetail() ? 1 : ItemsPerRow;
    int n;
    switch (virtualKey) {
    case VK_UP: n = std::max(CurrentItem - row, 1); break;
    case VK_DOWN: n = std::min(CurrentItem + row, count); break;
    case VK_LEFT:
        if (IsDetail()) return;
        n = std::max(CurrentItem - 1, 1);
        break;
    case VK_RIGHT:
        if (IsDetail()) return;
        n = std::min(CurrentItem + 1, count);
        break;
    default: return;
    }
    PreviousItem = CurrentItem;
    CurrentItem = n;
    if (CurrentItem != PreviousItem) {
        // Only the item moved from is unselected; any other selected items stay listed.
        RemoveFromSelection(PreviousItem);
        SelectAppend(CurrentItem);
        if (IsDetail()) {
            View().RedrawList();
        } else {
            View().RepaintItem(PreviousItem);
            View().RepaintItem(CurrentItem);
        }
    }
    PreviousItem = CurrentItem;
}

}  // namespace toolkit
