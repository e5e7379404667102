// Cell elements: adding them (the placeholder first), their flags, queries and boxes, and the
// layout of one cell.
#include <cmath>

#include "drawing/decoded_image_cache.h"
#include "toolkit/controls/base/control_lock.h"
#include "toolkit/controls/base/grey_image.h"
#include "toolkit/controls/list/list_box_model.h"
#include "toolkit/controls/list/list_cell_layout.h"

namespace toolkit {

namespace {

// The button of an element from what the caller gave: missing state images are the normal one,
// a size of 0 or less that of the decoded normal image.
ListElementButton MakeButton(const ListElementButton& given) {
    ListElementButton b = given;
    for (drawing::Bytes* image : {&b.HotImage, &b.PressedImage, &b.DisabledImage}) {
        if (image->empty()) *image = b.Image;
    }
    // Decoding happens only when a side is missing, and only that side is changed. For example, a
    // given width of 0 and height of 16 takes the width of the decoded normal image and keeps 16.
    // If decoding fails, the missing side is left at 0.
    if (b.Width <= 0 || b.Height <= 0) {
        drawing::Bitmap decoded;
        const bool ok = drawing::DecodedImageCache::Decode(b.Image, decoded);
        if (b.Width <= 0) b.Width = ok ? static_cast<int>(decoded.GetWidth()) : 0;
        if (b.Height <= 0) b.Height = ok ? static_cast<int>(decoded.GetHeight()) : 0;
    }
    return b;
}

}  // namespace

// Returns -1 if the list is not in detail view, the item or column does not exist, or face kind 2
// comes without a face image. Otherwise it returns the 1-based number of the element it filled.
int ListBoxModel::AddElement(int item, int column, const ListElementOptions& o) {
    NoteUnpaintedChange();
    ListItem* row = Item(item);
    const ListColumn* col = Column(column);
    if (!IsDetail() || row == nullptr || col == nullptr) return -1;
    const int faceKind = o.faceKind.value_or(0);
    if (faceKind == 2 && (!o.faceImage || o.faceImage->empty())) return -1;

    ListCellContent& cell = *CellContent(item, column);
    // Only columns from 2 on have a ListCell in the row; that cell holds the per-element offsets,
    // parallel to the content's elements. Column 1 keeps no offsets.
    ListCell* other = column >= 2 ? row->Cell(column) : nullptr;
    int n = cell.ElementCount();
    // A cell whose only element has InUse 0 is a placeholder. The new element overwrites it rather
    // than being appended, so the first real element of such a cell gets number 1, not 2.
    if (!(n == 1 && cell.Elements.front().InUse == 0)) {
        ++n;
        cell.Elements.emplace_back();
    }
    // The boxes, and the offsets of a column from 2 on, are resized to n so they stay parallel to
    // Elements. Only the last offset, the new element's, is set from the options.
    cell.ElementRects.resize(static_cast<std::size_t>(n));
    if (other != nullptr) {
        other->ElementOffsets.resize(static_cast<std::size_t>(n));
        other->ElementOffsets.back() = o.offset.value_or(ElementOffset{});
    }

    ListElement& e = cell.Elements[static_cast<std::size_t>(n - 1)];
    e.Picture = o.picture.value_or(drawing::Bytes{});
    if (!e.Picture.empty()) e.GreyPicture = MakeGreyImage(e.Picture);
    e.Text = o.text.value_or(std::string{});
    // The default width is the column width less 6, truncated. For example, a column 100.5 wide
    // gives 94.
    e.Width = o.width.value_or(static_cast<int>(std::trunc(col->Width - 6.0)));
    e.Height = o.height.value_or(18);
    e.InUse = 1;
    e.ToolTip = o.toolTip.value_or(std::string{});
    // The layout is stored as given; no position beside a text is registered for it here, unlike
    // the layout setter.
    e.Layout = o.layout.value_or(0);
    e.TextColour = o.textColour.value_or(0);
    e.FaceSkin = o.faceSkin.value_or(ButtonSkin{});
    // These fields take fixed starting values or the column's element colour, not values from the
    // options.
    e.HighlightColour = col->ElementColour;
    e.DisabledTextColour = 0x606060;
    e.UnderlineOnHover = 1;
    e.WordWrap = o.wordWrap.value_or(0);
    e.FaceKind = faceKind;
    e.TextAlign = 1;
    if (faceKind == 2) {
        e.FaceImage = *o.faceImage;
        e.FaceHotImage = o.faceHotImage.value_or(e.FaceImage);
        e.FacePressedImage = o.facePressedImage.value_or(e.FaceImage);
        e.FaceDisabledImage = o.faceDisabledImage.value_or(e.FaceImage);
    }
    // A button is made only when one is given with a non-empty normal image; otherwise HasButton
    // stays as the element had it.
    if (o.button && !o.button->Image.empty()) {
        e.HasButton = 1;
        e.Button = MakeButton(*o.button);
    }
    // Relayout defaults to on. When it is 0, the cell is neither laid out nor repainted here.
    if (o.relayout.value_or(1) != 0) {
        LayoutCell(item, column);
        View().RepaintItem(item);
    }
    return n;
}

// ---- Element targets ------------------------------------------------------------------------------

ListBoxModel::Target ListBoxModel::ChooseTarget(int column, int item, int element) const {
    // Item 0 with element 0 targets that column in every item. A negative or 0 element in an
    // existing cell targets the whole cell. A number past the cell's element count (for example 5
    // in a cell of 3) gives Beyond, which every caller refuses like Refused.
    if (Column(column) == nullptr) return Target::Refused;
    if (item == 0 && element == 0) return Target::AllItems;
    const ListCellContent* cell = CellContent(item, column);
    if (cell == nullptr) return Target::Refused;
    if (element < 1) return Target::OneItem;
    return element > cell->ElementCount() ? Target::Beyond : Target::OneElement;
}

// Calls fn with 1-based element numbers. For all items, items without content in the column are
// skipped. For one item or one element, the cell is used unchecked, so the target must come from
// ChooseTarget. Refused and Beyond call nothing.
void ListBoxModel::ForEachTargetElement(Target target, int column, int item, int element,
                                        const std::function<void(ListCellContent& cell, int k)>& fn) {
    const auto all = [&](ListCellContent& cell) {
        for (int k = 1; k <= cell.ElementCount(); ++k) fn(cell, k);
    };
    switch (target) {
    case Target::AllItems:
        for (int i = 1; i <= GetItemCount(); ++i) {
            if (ListCellContent* cell = CellContent(i, column)) all(*cell);
        }
        break;
    case Target::OneItem: all(*CellContent(item, column)); break;
    case Target::OneElement: fn(*CellContent(item, column), element); break;
    default: break;
    }
}

// A change in every item refreshes the whole list; any other target repaints only that item.
void ListBoxModel::RepaintTarget(Target target, int item) {
    if (target == Target::AllItems) {
        View().RefreshList();
    } else {
        View().RepaintItem(item);
    }
}

int ListBoxModel::SetElementHidden(int column, int item, int element, std::optional<int> value) {
    NoteUnpaintedChange();
    const Target target = ChooseTarget(column, item, element);
    if (target == Target::Refused || target == Target::Beyond) return 0;
    // A missing value hides. The change is stored even when the lock is busy; only the repaint is
    // skipped then.
    const int v = value.value_or(1);
    ForEachTargetElement(target, column, item, element, [v](ListCellContent& cell, int k) { cell.Element(k)->Hidden = v; });
    const ControlLockAttempt lock(View().ListLock());
    if (lock.Held()) {
        if (target == Target::AllItems) {
            View().RedrawList();
        } else {
            View().RepaintItem(item);
        }
    }
    return 1;
}

int ListBoxModel::SetElementUnderlineOnHover(int column, int item, int element, std::optional<int> value) {
    NoteUnpaintedChange();
    const Target target = ChooseTarget(column, item, element);
    if (target == Target::Refused || target == Target::Beyond) return 0;
    // Stored only; nothing is repainted, so the change shows on the next paint of the row.
    const int v = value.value_or(1);
    ForEachTargetElement(target, column, item, element,
                         [v](ListCellContent& cell, int k) { cell.Element(k)->UnderlineOnHover = v; });
    return 1;
}

// ---- Element queries ------------------------------------------------------------------------------

int ListBoxModel::IsElementDisabled(int column, int item, int element) const {
    const ListElement* e = ElementAt(column, item, element);
    // Returns -1 for a missing element; any non-zero Disabled is reported as 1.
    return e == nullptr ? -1 : (e->Disabled != 0 ? 1 : 0);
}

int ListBoxModel::IsElementButtonDisabled(int column, int item, int element) const {
    const ListElement* e = ElementAt(column, item, element);
    // An element without a button answers -1, the same as a missing element.
    if (e == nullptr || e->HasButton == 0) return -1;
    return e->ButtonDisabled != 0 ? 1 : 0;
}

std::string ListBoxModel::GetElementContent(int column, int item, int element, drawing::Bytes* picture) const {
    const ListElement* e = ElementAt(column, item, element);
    // A missing element answers the text "-1" and leaves the caller's picture as it was.
    if (e == nullptr) return "-1";
    if (picture != nullptr) *picture = e->Picture;
    return e->Text;
}

RECT ListBoxModel::GetElementBox(int column, int item, int element) const {
    const ListCellContent* cell = CellContent(item, column);
    // A missing cell or element box gives an all-zero rectangle.
    const RECT* box = cell != nullptr ? cell->ElementRect(element) : nullptr;
    return box != nullptr ? *box : RECT{};
}

int ListBoxModel::SetElementBox(int column, int item, int element, const RECT& box) {
    NoteUnpaintedChange();
    ListCellContent* cell = CellContent(item, column);
    RECT* stored = cell != nullptr ? cell->ElementRect(element) : nullptr;
    // The box is stored as given, with no layout or repaint; 0 means there was no such box.
    if (stored == nullptr) return 0;
    *stored = box;
    return 1;
}

int ListBoxModel::GetElementTextColour(int column, int item, int element) const {
    const ListElement* e = ElementAt(column, item, element);
    return e != nullptr ? e->TextColour : -1;
}

int ListBoxModel::GetElementHighlightColour(int column, int item, int element) const {
    const ListElement* e = ElementAt(column, item, element);
    return e != nullptr ? e->HighlightColour : -1;
}

std::string ListBoxModel::GetElementToolTip(int column, int item, int element) const {
    const ListElement* e = ElementAt(column, item, element);
    return e != nullptr ? e->ToolTip : "-1";
}

int ListBoxModel::GetElementCount(int column, int item) const {
    const ListCellContent* cell = CellContent(item, column);
    return cell != nullptr ? cell->ElementCount() : -1;
}

// ---- Cell layout ----------------------------------------------------------------------------------

void ListBoxModel::LayoutCell(int item, int column, std::optional<int> element) {
    // Column 1's content lives in the row itself, so it is laid out on the row; other columns use
    // the row's ListCell. With an element, only that element is laid out. A column with no
    // ListCell is left alone.
    ListItem* row = Item(item);
    if (row == nullptr || Column(column) == nullptr) return;
    const auto layOut = [&](auto& cell) {
        if (element) {
            toolkit::LayoutCellElement(cell, *element);
        } else {
            toolkit::LayoutCell(cell);
        }
    };
    if (column == 1) {
        layOut(*row);
    } else if (ListCell* cell = row->Cell(column)) {
        layOut(*cell);
    }
}

int ListBoxModel::GetBesideTextElementWidth(int item, int column, int layout) const {
    const ListCellContent* cell = CellContent(item, column);
    // A missing cell gives width 0, which the layout setter reads as a free position.
    return cell != nullptr ? BesideTextElementWidth(*cell, layout) : 0;
}

}  // namespace toolkit
