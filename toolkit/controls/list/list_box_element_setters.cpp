// The per-column element setters: colours, face, layout, removal, disabled state and content of
// the elements of one column, in every item, in one item's cell or one element.
//
// The positions beside the texts (TextLeftElement ...) always name an element of their cell
// whose Layout is that position, or nothing: an element that takes a new position leaves its old
// one, a layout without a code changes nothing, and removing an element moves the positions
// behind it up with their elements.
#include "toolkit/controls/base/control_lock.h"
#include "toolkit/controls/base/grey_image.h"
#include "toolkit/controls/list/list_box_model.h"
#include "toolkit/controls/list/list_cell_layout.h"

namespace toolkit {

namespace {

// Element k gives up the position beside a text that it holds.
void ReleasePosition(ListCellContent& cell, int k) {
    int* index = cell.PositionIndex(cell.Element(k)->Layout);
    if (index != nullptr && *index == k) *index = 0;
}

// A new layout code for element k. A position beside a text (3..6) is taken only while it is free
// (no element registered there has a width).
void ApplyLayoutCode(ListCellContent& cell, int k, int code) {
    ListElement& e = *cell.Element(k);
    if (IsBesideTextLayout(code)) {
        if (BesideTextElementWidth(cell, code) != 0) return;
        ReleasePosition(cell, k);
        e.Layout = code;
        *cell.PositionIndex(code) = k;
    } else {
        ReleasePosition(cell, k);
        e.Layout = code;
    }
}

}  // namespace

int ListBoxModel::SetColumnElement(int column, int item, int element, const ElementColourChange& c) {
    NoteUnpaintedChange();
    const Target target = ChooseTarget(column, item, element);
    if (target == Target::Refused || target == Target::Beyond) return 0;
    ForEachTargetElement(target, column, item, element, [&c](ListCellContent& cell, int k) {
        ListElement& e = *cell.Element(k);
        TakeGiven(e.HighlightColour, c.highlightColour);
        TakeGiven(e.TextColour, c.textColour);
        TakeGiven(e.DisabledTextColour, c.disabledTextColour);
    });
    if (c.repaint.value_or(1) != 0) {
        const ControlLockAttempt lock(View().ListLock());
        if (lock.Held()) RepaintTarget(target, item);
    }
    return 1;
}

int ListBoxModel::SetColumnElementFace(int column, int item, int element, const ElementFaceChange& c) {
    NoteUnpaintedChange();
    if (Column(column) == nullptr) return 0;
    const bool images = c.faceKind.value_or(0) == 2;
    if (images && c.faceImage.empty()) return 0;
    const Target target = ChooseTarget(column, item, element);
    if (target == Target::Refused || target == Target::Beyond) return 0;
    ForEachTargetElement(target, column, item, element, [&](ListCellContent& cell, int k) {
        ListElement& e = *cell.Element(k);
        TakeGiven(e.FaceKind, c.faceKind);
        if (!images) return;
        e.FaceImage = c.faceImage;
        e.FaceHotImage = c.hotImage.value_or(c.faceImage);
        e.FacePressedImage = c.pressedImage.value_or(c.faceImage);
        e.FaceDisabledImage = c.disabledImage.value_or(c.faceImage);
    });
    RepaintTarget(target, item);
    return 1;
}

int ListBoxModel::SetColumnElementLayout(int column, int item, int element, const ElementLayoutChange& c) {
    NoteUnpaintedChange();
    const Target target = ChooseTarget(column, item, element);
    if (target == Target::Refused || target == Target::Beyond) return 0;
    const auto cellFields = [&c](ListCellContent& cell) {
        TakeGiven(cell.ElementAlign, c.elementAlign);
        TakeGiven(cell.ElementDirection, c.elementDirection);
        TakeGiven(cell.ElementSpacing, c.elementSpacing);
    };
    if (target == Target::AllItems) {
        for (int i = 1; i <= GetItemCount(); ++i) cellFields(*CellContent(i, column));
    } else if (target == Target::OneItem) {
        cellFields(*CellContent(item, column));
    }
    if (c.layout) {
        ForEachTargetElement(target, column, item, element,
                             [code = *c.layout](ListCellContent& cell, int k) { ApplyLayoutCode(cell, k, code); });
    }
    if (c.repaint.value_or(0) == 0) return 1;
    if (target == Target::AllItems) {
        const ControlLockAttempt lock(View().ListLock());
        if (lock.Held()) View().RefreshList();
        return 1;
    }
    if (target == Target::OneItem) {
        LayoutCell(item, column);
    } else {
        LayoutCell(item, column, element);
    }
    const ControlLockAttempt lock(View().ListLock());
    if (lock.Held()) {
        if (column == 1) {
            View().RepaintItem(item);
        } else {
            View().RedrawList();
        }
    }
    return 1;
}

int ListBoxModel::RemoveColumnElement(int column, int item, std::optional<int> element) {
    NoteUnpaintedChange();
    ListCellContent* cell = CellContent(item, column);
    if (cell == nullptr) return 0;
    ListCell* other = column >= 2 ? Item(item)->Cell(column) : nullptr;
    const int k = element.value_or(0);
    if (k < 1) {
        cell->TextLeftElement = cell->TextRightElement = cell->SubTextLeftElement = cell->SubTextRightElement = 0;
        cell->Elements.clear();
        cell->ElementRects.clear();
        if (other != nullptr) other->ElementOffsets.clear();
    } else {
        if (k > cell->ElementCount()) return 0;
        ReleasePosition(*cell, k);
        cell->Elements.erase(cell->Elements.begin() + (k - 1));
        cell->ElementRects.erase(cell->ElementRects.begin() + (k - 1));
        if (other != nullptr && k <= static_cast<int>(other->ElementOffsets.size())) {
            other->ElementOffsets.erase(other->ElementOffsets.begin() + (k - 1));
        }
        for (int* index : {&cell->TextLeftElement, &cell->TextRightElement, &cell->SubTextLeftElement,
                           &cell->SubTextRightElement}) {
            if (*index > k) --*index;
        }
        LayoutCell(item, column);
    }
    // The hot, pressed and mouse elements of this cell: the removed ones are forgotten, later
    // ones move up with their elements.
    for (ListElementRef* ref : {&HotElement, &PressedElement, &MouseElement}) {
        if (ref->ItemIndex != item || ref->ColumnIndex != column || ref->ElementIndex <= 0) continue;
        if (k < 1 || ref->ElementIndex == k) {
            *ref = ListElementRef{};
        } else if (ref->ElementIndex > k) {
            --ref->ElementIndex;
        }
    }
    const ControlLockAttempt lock(View().ListLock());
    if (lock.Held()) View().RedrawList();
    return 1;
}

int ListBoxModel::SetColumnElementState(int column, int item, int element, std::optional<int> disabled,
                                        std::optional<int> buttonDisabled) {
    NoteUnpaintedChange();
    const Target target = ChooseTarget(column, item, element);
    if (target == Target::Refused || target == Target::Beyond) return 0;
    // Without a value both the element and its button are disabled.
    const int d = disabled.value_or(1);
    const int b = disabled ? buttonDisabled.value_or(0) : 1;
    ForEachTargetElement(target, column, item, element, [d, b](ListCellContent& cell, int k) {
        ListElement& e = *cell.Element(k);
        e.Disabled = d;
        if (e.HasButton != 0) e.ButtonDisabled = b;
    });
    const ControlLockAttempt lock(View().ListLock());
    if (lock.Held()) RepaintTarget(target, item);
    return 1;
}

int ListBoxModel::SetColumnElementContent(int column, int item, int element, const ElementContentChange& c) {
    NoteUnpaintedChange();
    const Target target = ChooseTarget(column, item, element);
    if (target == Target::Refused || target == Target::Beyond) return 0;
    const bool newPicture = c.picture && !c.picture->empty();
    const drawing::Bytes grey = newPicture ? MakeGreyImage(*c.picture) : drawing::Bytes{};
    ForEachTargetElement(target, column, item, element, [&](ListCellContent& cell, int k) {
        ListElement& e = *cell.Element(k);
        TakeGiven(e.Text, c.text);
        TakeGiven(e.Picture, c.picture);
        TakeGiven(e.TextAlign, c.textAlign);
        if (newPicture) e.GreyPicture = grey;
    });
    if (c.repaint.value_or(1) != 0) {
        const ControlLockAttempt lock(View().ListLock());
        if (lock.Held()) {
            if (target == Target::AllItems && column == 1) {
                View().RedrawList();
            } else {
                RepaintTarget(target, item);
            }
        }
    }
    return 1;
}

}  // namespace toolkit
