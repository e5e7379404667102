// The combo box's creation, items, properties and message handling. The drop-down and the
// painting are in combo_drop_down.cpp.
#include "toolkit/controls/combo/layered_combo_box.h"

#include <algorithm>

#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// Holds the combo box's items and state and answers its window messages; the drop-down and the
// painting live in combo_drop_down.cpp. Items are kept in `items_`, and `currentIndex_` is a
// 1-based index into them, -1 meaning none. Item edits keep that index on the same item and reshow
// the title, icon or edit text through ShowItem and ShowNothing. Create sets the geometry and
// calls Layout, which places the icon, text and arrow rectangles used by hit testing, painting and
// the edit box. Mouse presses decide from the hit part and the drop-down flags whether DropDown
// opens the list.
constexpr char kComboBoxTypeName[] = "分层_组合框";
constexpr int kComboWidth = 120;
constexpr int kComboHeight = 22;
constexpr int kMinimumHeight = 20;

}  // namespace

// Rows times row height plus both borders and 2. Example: 5 rows of 20 with a border of 1 give
// 104. The maximum is applied first; a result of 6 or less, such as 0 rows with a border of 1
// giving 4, becomes 26. The 64-bit sum keeps a large count from overflowing.
int ComboPopupHeight(int count, int itemHeight, int border, int maxHeight) {
    const long long h = static_cast<long long>(count) * itemHeight + 2LL * border + 2;
    if (h >= maxHeight) return maxHeight;
    return h <= 6 ? 26 : static_cast<int>(h);
}

LayeredComboBox::~LayeredComboBox() {
    // Tears down a box that was created and not yet destroyed.
    if (GetControlId() > 0) DestroyControl();
    // The popup member goes after the box's routines: it calls none of them any more.
    popup_.SetDestroyedHandler({});
}

int LayeredComboBox::Create(HWND host, const ComboBoxCreateOptions& o) {
    // A second Create on the same box returns its existing id and changes nothing.
    if (GetControlId() > 0) return GetControlId();
    // Only a host with a window record can hold the box.
    if (!WindowRecordOf(host)) return 0;

    const int width = o.width.value_or(kComboWidth);
    // Heights below 20 are raised to 20.
    const int height = std::max(o.height.value_or(kComboHeight), kMinimumHeight);
    maxListHeight_ = o.maxListHeight.value_or(kDefaultMaxListHeight);
    icon_ = o.icon;
    frameColour_ = o.frameColor;
    const bool skinLoaded = o.skin && o.skin->IsLoaded();
    // A loaded skin sets the border to its inset; otherwise the border is one pixel.
    borderWidth_ = skinLoaded ? o.skin->GetInset() : 1;
    style_ = o.style;
    currentIndex_ = -1;
    arrowSize_ = o.arrowSize;
    itemHeight_ = o.itemHeight.value_or(kDefaultItemHeight);

    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = width,
                                           .height = height,
                                           .title = o.title,
                                           .backColor = o.backColor.value_or(0xFFFFFF),
                                           .backAlpha = o.backAlpha.value_or(200),
                                           .tabStop = 1,
                                           .visible = 1,
                                           .skin = o.skin,
                                           .kind = kKindComboBox,
                                           .typeName = kComboBoxTypeName});
    if (id == 0) return 0;
    // Layout must run before the edit box is made, since the edit box is placed in `textRect_`.
    Layout(width, height);
    selectionColour_ = 0xB26600;
    selectionAlpha_ = 255;

    if (style_ == kComboEditable) {
        // The edit box sits over the text rectangle, transparent and without a border, so the
        // box's own face shows through it.
        editBox_.Create(host, {.container = id,
                               .left = textRect_.left,
                               .top = textRect_.top,
                               .width = textRect_.right - textRect_.left,
                               .height = textRect_.bottom - textRect_.top,
                               .text = GetTitle(),
                               .backColor = -1,
                               .backAlpha = 0,
                               .borderShown = 0,
                               .inputMode = kEditNormal,
                               .selectionColor = selectionColour_,
                               .selectionAlpha = selectionAlpha_});
        editBox_.SetFont(BoxFont());
        editBox_.SetChangedHandler(
            EventRoutine::FromAddress(GetMethodThunk(kEditTextChangedOperation, 1)));
        // Only a right-button handler set before Create reaches the edit box.
        if (editRightUpRoutine_) editBox_.SetRightButtonUpHandler(editRightUpRoutine_);
    }
    return id;
}

// Maps the operation numbers used with GetMethodThunk to member functions; the argument count
// matches the number of arguments each event passes (1, or 2 for an item click). Other numbers go
// to the base control.
MethodThunk LayeredComboBox::MakeOwnMethodThunk(int n, int argumentCount) {
    const auto count = static_cast<std::size_t>(argumentCount);
    switch (n) {
        case kCloseUpOperation:
            return MakeMethodThunk(count, this, &LayeredComboBox::CloseUp);
        case kEditTextChangedOperation:
            return MakeMethodThunk(count, this, &LayeredComboBox::OnEditTextChanged);
        case kBuildDropListOperation:
            return MakeMethodThunk(count, this, &LayeredComboBox::BuildDropList);
        case kItemPickedOperation:
            return MakeMethodThunk(count, this, &LayeredComboBox::OnItemPicked);
        case kListGoneOperation:
            return MakeMethodThunk(count, this, &LayeredComboBox::OnListGone);
        default:
            return LayeredControl::MakeOwnMethodThunk(n, argumentCount);
    }
}

// ---- Items ------------------------------------------------------------------------------------

int LayeredComboBox::AddItem(const std::string& text, const drawing::Bytes& icon, int data,
                             std::optional<int> position) {
    ComboItem item{icon, text, data};
    const int count = GetItemCount();
    // No position, or -1, appends the item; the return value is always the item's 1-based
    // position.
    if (!position || *position == -1) {
        items_.push_back(std::move(item));
        return count + 1;
    }
    // Positions are clamped into 1..count+1. Example: with 3 items, 10 gives 4 and 0 gives 1.
    const int at = std::clamp(*position, 1, count + 1);
    items_.insert(items_.begin() + (at - 1), std::move(item));
    // The current item keeps being the same item.
    if (currentIndex_ >= at) ++currentIndex_;
    return at;
}

int LayeredComboBox::DeleteItem(int index) {
    const int count = GetItemCount();
    // An out-of-range index deletes nothing and returns the unchanged count.
    if (index < 1 || index > count) return count;
    items_.erase(items_.begin() + (index - 1));
    // Deleting the current item of three: current 2, deleting 2 keeps 2, which now shows the
    // former third item. With current 3 of 3, deleting 3 moves the index to 2 by the first branch.
    const bool currentGone = currentIndex_ == index;
    // The current index follows its item and never lies past the last one: the current item
    // deleted as the last one left leaves 0.
    if (currentIndex_ > index) {
        --currentIndex_;
    } else if (currentIndex_ > GetItemCount()) {
        currentIndex_ = GetItemCount();
    }
    // The box shows its current item: the one that took the deleted one's place, or nothing.
    if (currentGone) {
        // With no item left the index is 0, so the box is emptied.
        if (currentIndex_ >= 1) {
            ShowItem(currentIndex_, GetControlId() > 0 ? 1 : 0);
        } else {
            ShowNothing();
        }
    }
    return GetItemCount();
}

void LayeredComboBox::ClearItems() {
    items_.clear();
    // Only the items and the index are reset; the title and the icon on show are left as they are.
    currentIndex_ = -1;
}

int LayeredComboBox::GetItemData(int index) const {
    // An out-of-range index gives -1.
    if (index < 1 || index > GetItemCount()) return -1;
    return items_[static_cast<std::size_t>(index - 1)].Data;
}

int LayeredComboBox::SetItemData(int index, int data) {
    if (index < 1 || index > GetItemCount()) return 0;
    items_[static_cast<std::size_t>(index - 1)].Data = data;
    return 1;
}

int LayeredComboBox::SetItem(int index, std::optional<std::string> text, std::optional<drawing::Bytes> icon,
                             int redraw) {
    if (index < 1 || index > GetItemCount()) return 0;
    ComboItem& item = items_[static_cast<std::size_t>(index - 1)];
    if (text) item.Text = std::move(*text);
    if (icon) item.Icon = std::move(*icon);
    // Only the current item's change reaches the title and the edit box; the others wait until
    // they are shown.
    if (index == currentIndex_) {
        SetTitleText(item.Text);
        // The editable box shows its text in the edit box.
        if (HasEdit()) editBox_.Title(item.Text, redraw == 1 ? 1 : 0);
        if (redraw == 1) Redraw(9);
    }
    return 1;
}

std::string LayeredComboBox::GetItemText(int index) const {
    if (index < 1 || index > GetItemCount()) return {};
    return items_[static_cast<std::size_t>(index - 1)].Text;
}

drawing::Bytes LayeredComboBox::GetItemIcon(int index) const {
    if (index < 1 || index > GetItemCount()) return {};
    return items_[static_cast<std::size_t>(index - 1)].Icon;
}

int LayeredComboBox::FindPrefix(const std::string& text) {
    for (int i = 1; i <= GetItemCount(); ++i) {
        const std::string& itemText = items_[static_cast<std::size_t>(i - 1)].Text;
        // Matches the first item whose text starts with `text`, byte for byte; an empty `text`
        // matches the first item. An item shorter than `text` never matches.
        if (itemText.compare(0, text.size(), text) != 0) continue;
        // The icon is left as it was; only the index and the text change.
        currentIndex_ = i;
        if (style_ == kComboEditable) {
            if (HasEdit()) editBox_.Title(itemText);
        } else {
            Title(itemText, 1);
        }
        return i;
    }
    return -1;
}

int LayeredComboBox::CurrentIndex(std::optional<int> index, int redraw) {
    // With no index this only reads; an out-of-range index returns 0 and changes nothing.
    if (!index) return currentIndex_;
    if (*index < 1 || *index > GetItemCount()) return 0;
    currentIndex_ = *index;
    ShowItem(*index, redraw);
    return *index;
}

// The caller ensures `index` is in range, since it is not checked here.
void LayeredComboBox::ShowItem(int index, int redraw) {
    const ComboItem& item = items_[static_cast<std::size_t>(index - 1)];
    // SetIcon with 0 only lays out again; the repaint, if any, comes with the title.
    SetIcon(item.Icon, 0);
    const std::string text = item.Text;
    if (style_ == kComboEditable) {
        SetTitleText(text);
        if (HasEdit()) editBox_.Title(text, redraw);
    } else if (redraw == 1) {
        Title(text, 1);
    } else {
        SetTitleText(text);
    }
}

void LayeredComboBox::ShowNothing() {
    SetIcon(drawing::Bytes{}, 0);
    if (style_ == kComboEditable) {
        SetTitleText({});
        if (HasEdit()) editBox_.Title(std::string{}, 1);
    } else if (GetControlId() > 0) {
        Title(std::string{}, 1);
    } else {
        SetTitleText({});
    }
}

// ---- Properties -------------------------------------------------------------------------------

void LayeredComboBox::SetIcon(std::optional<drawing::Bytes> icon, int redraw) {
    // No value keeps the icon; empty bytes remove it, and Layout then gives the text the icon's
    // space.
    if (!icon) return;
    icon_ = std::move(*icon);
    if (GetControlId() <= 0) return;
    Layout();
    MoveEdit();
    if (redraw == 1) Redraw(9);
}

int LayeredComboBox::SetSelectionColour(int colour, std::optional<int> alpha, std::optional<int> selectAll) {
    selectionColour_ = colour;
    if (alpha) selectionAlpha_ = *alpha;
    if (selectAll) selectAllOnPick_ = *selectAll != 0;
    if (HasEdit()) editBox_.SetSelectionColor(selectionColour_, selectionAlpha_);
    // Returns whether a pick selects all of the edit box's text.
    return selectAllOnPick_ ? 1 : 0;
}

std::string LayeredComboBox::Title(std::optional<std::string> text, std::optional<int> notify) {
    if (!text) return GetTitle();
    SetTitleText(*text);
    // `notify` is used as the redraw flag and defaults to 1.
    const int redraw = notify.value_or(1);
    if (HasEdit()) editBox_.Title(*text, redraw);
    if (redraw == 1) Redraw(9);
    return *text;
}

// ---- Layout and hit test ----------------------------------------------------------------------

void LayeredComboBox::Layout(std::optional<int> width, std::optional<int> height) {
    // Example: w 120, h 22, b 1 and an arrow size of 12 with no icon give text {2, 2, 104, 20} and
    // arrow {106, 5, 117, 17}. An icon adds the square {2, 2, 20, 20}, and the text then starts at
    // 22.
    const int w = width.value_or(LayeredObject::Width());
    const int h = height.value_or(LayeredObject::Height());
    const int b = borderWidth_;
    iconRect_ = icon_.empty() ? RECT{} : RECT{b + 1, b + 1, h - b - 1, h - b - 1};
    const int a = arrowSize_ > 0 ? arrowSize_ : kDefaultArrowArea;
    textRect_ = RECT{icon_.empty() ? b + 1 : iconRect_.right + 2, b + 1, w - b - a - 3, h - 2 * b};
    arrowRect_.left = textRect_.right + 2;
    arrowRect_.top = (h - a) / 2;
    arrowRect_.right = arrowRect_.left + a - 1;
    arrowRect_.bottom = arrowRect_.top + a;
}

int LayeredComboBox::HitTest(int x, int y) const {
    const RECT bounds = GetAbsoluteBounds();
    // Host coordinates are made relative to the box; the edges of each rectangle count as inside.
    const POINT p{x - bounds.left, y - bounds.top};
    const auto inside = [&p](const RECT& r) {
        return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    };
    // The arrow is tested before the icon, so a point in both counts as the arrow.
    if (inside(arrowRect_)) return kComboHitArrow;
    if (inside(iconRect_)) return kComboHitIcon;
    return kComboHitNone;
}

void LayeredComboBox::MoveEdit() {
    if (!HasEdit()) return;
    editBox_.Move({.left = textRect_.left,
                   .top = textRect_.top,
                   .width = textRect_.right - textRect_.left,
                   .height = textRect_.bottom - textRect_.top,
                   .repaint = 1});
}

// ---- Messages ---------------------------------------------------------------------------------

std::optional<std::intptr_t> LayeredComboBox::OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
    // Used only by the mouse messages.
    const int x = PointX(lParam);
    const int y = PointY(lParam);
    switch (message) {
        case WM_DESTROY:
            OnDestroyMessage();
            break;
        case WM_SIZE:
            // The new client size comes in lParam.
            Layout(LOWORD(lParam), HIWORD(lParam));
            if (HasEdit()) {
                editBox_.Move({.left = textRect_.left,
                               .top = textRect_.top,
                               .width = textRect_.right - textRect_.left,
                               .height = textRect_.bottom - textRect_.top});
            }
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(x, y);
            break;
        case WM_LBUTTONDOWN:
            if (!buttonsIgnored_) OnLeftButtonDown(x, y);
            break;
        case WM_LBUTTONUP:
            if (!buttonsIgnored_) OnLeftButtonUp(x, y);
            break;
        case WM_MOUSEHOVER:
            hovering_ = true;
            Redraw(9);
            break;
        case WM_MOUSELEAVE:
            if (hotPart_ == kComboHitArrow) hotPart_ = kComboHitNone;
            // Leaving the box clears every hover and press state, so no arrow stays lit.
            arrowHot_ = arrowPressed_ = hovering_ = false;
            Redraw(9);
            break;
        case WM_SETFOCUS:
            // With the built-in arrow, focus is shown as the pressed face.
            if (arrowSize_ == 0) pressedLook_ = true;
            // The keyboard belongs to the edit box: it takes the window's focus from the box, so
            // that it also loses it when another control takes it.
            if (HasEdit()) FocusEdit();
            break;
        case WM_KILLFOCUS:
            pressedLook_ = false;
            break;
        default:
            break;
    }
    // No message gets a result from here.
    return std::nullopt;
}

void LayeredComboBox::OnMouseMove(int x, int y) {
    const int part = HitTest(x, y);
    // The arrow is redrawn only when the part under the mouse changes.
    if (part == hotPart_) return;
    if (part == kComboHitArrow) {
        arrowHot_ = true;
        DrawArrow(true, false, nullptr, false);
    } else {
        DrawArrow(false, false, nullptr, false);
        arrowHot_ = false;
    }
    hotPart_ = part;
}

void LayeredComboBox::OnLeftButtonDown(int x, int y) {
    const int part = HitTest(x, y);
    const bool dropList = style_ != kComboEditable;
    if (part == kComboHitArrow) {
        DrawArrow(false, true, nullptr, false);
        arrowPressed_ = true;
    } else if (part == kComboHitNone) {
        if (dropList) {
            arrowPressed_ = true;
            DrawArrow(false, true, nullptr, false);
        }
    } else {
        arrowHot_ = arrowPressed_ = false;
    }
    // A press that took the activation from the open popup closed it: it opens nothing again.
    const bool justClosed = closedByDeactivation_ && popup_.WindowHandle && IsWindow(popup_.WindowHandle);
    closedByDeactivation_ = false;
    if (dropList) {
        // The drop-list style opens on a press anywhere in the box; the editable one only on the
        // arrow.
        if (!dropped_ && !justClosed) DropDown();
        return;
    }
    FocusEdit();
    if (part == kComboHitArrow && !dropped_ && !justClosed) DropDown();
}

void LayeredComboBox::OnLeftButtonUp(int x, int y) {
    const int part = HitTest(x, y);
    if (part == kComboHitArrow) {
        DrawArrow(true, false, nullptr, false);
        arrowHot_ = true;
    } else if (part == kComboHitNone) {
        if (style_ != kComboEditable) {
            DrawArrow(false, false, nullptr, false);
            arrowPressed_ = false;
        }
    } else {
        arrowHot_ = arrowPressed_ = false;
    }
}

// Copies the box's font, colour and glow into the settings used by the edit box and the drop list.
FontSettings LayeredComboBox::BoxFont() {
    const FontRecord font = BuildFontRecord();
    return {.face = font.FaceName,
            .textColor = font.TextColour,
            .size = font.Size,
            .style = font.Style,
            .textEffect = font.GlowOn,
            .effectColor = font.GlowColour,
            .effectBlur = font.GlowBlur};
}

void LayeredComboBox::FocusEdit() {
    if (HasEdit() && editBox_.IsFocused() == 0) editBox_.TakeFocus();
}

void LayeredComboBox::OnDestroyMessage() {
    // A popup of a box that is gone has nothing to show.
    if (popup_.WindowHandle && IsWindow(popup_.WindowHandle)) DestroyWindow(popup_.WindowHandle);
    style_ = maxListHeight_ = borderWidth_ = frameColour_ = arrowSize_ = 0;
    hotPart_ = kComboHitNone;
    dropped_ = closedByDeactivation_ = false;
    icon_.clear();
    arrowRect_ = iconRect_ = textRect_ = RECT{};
    // 0, not -1, is left as the current index here.
    currentIndex_ = 0;
    textChangedRoutine_ = selectedRoutine_ = dropDownRoutine_ = closeUpRoutine_ = listGoneRoutine_ = EventRoutine{};
    arrowHot_ = arrowPressed_ = hovering_ = pressedLook_ = false;
    selectionColour_ = selectionAlpha_ = 0;
    selectAllOnPick_ = false;
    items_.clear();
}

}  // namespace toolkit
