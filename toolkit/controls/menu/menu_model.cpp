/*
 * Keeps a popup menu's items and look, stacks the items top to bottom, and answers hit tests,
 * accelerator lookups and hot-tracking changes. Create must run before InsertItem adds anything,
 * and Reset returns the model to the uncreated state. SetLook, InsertItem, DeleteItem and Hidden
 * with a value rerun Layout, which rewrites every item's rect and the total height and passes
 * width and height to the layout handler. The hot, last-hot and pressed numbers are 1-based with 0
 * meaning none, and they are zeroed whenever the item count drops below them.
 */
#include "toolkit/controls/menu/menu_model.h"

#include <utility>

#include "toolkit/controls/base/glyph_images.h"
#include "toolkit/controls/base/tick_image.h"
#include "platform/text_search.h"

namespace toolkit {

namespace {

// The look of a menu that has not been created (or whose window is gone): every size, colour
// and alpha 0, the default font "宋体", black, regular, 12.
MenuLook UncreatedLook() {
    MenuLook look;
    look.alpha = 0;
    look.outlineColour = 0;
    look.cornerRadius = 0;
    look.border = 0;
    look.itemHeight = 0;
    look.separatorHeight = 0;
    look.highlightColour = 0;
    look.backgroundColour = 0;
    look.stripWidth = 0;
    look.hotTextColour = 0;
    look.stripShown = false;
    look.flat = false;
    look.stripColour = 0;
    look.stripAlpha = 0;
    look.highlightAlpha = 0;
    return look;
}

// The byte after the first "&"; none when the text has no "&" or ends with it.
std::string AcceleratorOf(const std::string& text) {
    // "&File" gives "F", while "Save&" and "Save" give an empty string. Only the first "&" is
    // looked at, so "a&&b" gives "&".
    const size_t at = text.find('&');
    if (at == std::string::npos || at + 1 >= text.size()) return {};
    return text.substr(at + 1, 1);
}

// An item the mouse or a key can choose.
bool Choosable(const MenuItem& item) { return !item.separator && !item.disabled && !item.hidden; }

// Leaves the field untouched when no value is given, so a change struct can update only some
// fields.
template <class T>
void SetIfGiven(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

}  // namespace

// A new model starts with every look value zeroed until Create runs.
MenuModel::MenuModel() : look_(UncreatedLook()) {}

// Copies all state except layoutHandler_, so a copy starts with no handler.
MenuModel::MenuModel(const MenuModel& other)
    : created_(other.created_),
      width_(other.width_),
      look_(other.look_),
      icons_(other.icons_),
      backgroundPicture_(other.backgroundPicture_),
      items_(other.items_),
      hot_(other.hot_),
      lastHot_(other.lastHot_),
      pressed_(other.pressed_),
      height_(other.height_),
      arrowGlyph_(other.arrowGlyph_),
      tickGlyph_(other.tickGlyph_) {}

// Saves this model's handler before assigning from a temporary copy, which carries no handler.
// Without the save and restore, assigning would silently drop the handler.
MenuModel& MenuModel::operator=(const MenuModel& other) {
    if (this != &other) {
        auto handler = std::move(layoutHandler_);
        *this = MenuModel(other);
        layoutHandler_ = std::move(handler);
    }
    return *this;
}

// Unlike copies, moves carry the layout handler along.
MenuModel::MenuModel(MenuModel&&) noexcept = default;
MenuModel& MenuModel::operator=(MenuModel&&) noexcept = default;
MenuModel::~MenuModel() = default;

// ---- Life cycle -----------------------------------------------------------------------------------

void MenuModel::Create(const MenuCreateOptions& options) {
    // Clearing the items first lets ForgetItemsPastEnd zero hot, last-hot and pressed against a
    // count of 0. Layout is not run here, so height_ keeps its old value until the first insert.
    items_.clear();
    ForgetItemsPastEnd();
    look_ = MenuLook{};
    look_.itemHeight = options.itemHeight;
    look_.flat = options.flat;
    width_ = options.width;
    // Without icons in the options, the strip is empty.
    icons_ = options.icons ? drawing::ImageStrip(*options.icons) : drawing::ImageStrip();
    arrowGlyph_ = MakeArrowGlyph();
    tickGlyph_ = MakeTickImage();
    created_ = true;
}

// Reset does not call the layout handler.
void MenuModel::Reset() {
    created_ = false;
    width_ = 0;
    icons_.Clear();
    backgroundPicture_.Clear();
    look_ = UncreatedLook();
    items_.clear();
    hot_ = 0;
    lastHot_ = 0;
    pressed_ = 0;
    height_ = 0;
}

// ---- Look ---------------------------------------------------------------------------------------

void MenuModel::SetLook(const MenuLookChange& change) {
    SetIfGiven(look_.itemHeight, change.itemHeight);
    if (change.backgroundPicture) backgroundPicture_ = drawing::SkinImage(*change.backgroundPicture);
    SetIfGiven(look_.outlineColour, change.outlineColour);
    SetIfGiven(look_.cornerRadius, change.cornerRadius);
    SetIfGiven(look_.highlightColour, change.highlightColour);
    SetIfGiven(look_.backgroundColour, change.backgroundColour);
    SetIfGiven(look_.hotTextColour, change.hotTextColour);
    SetIfGiven(look_.alpha, change.alpha);
    SetIfGiven(look_.stripShown, change.stripShown);
    SetIfGiven(look_.stripColour, change.stripColour);
    SetIfGiven(look_.stripAlpha, change.stripAlpha);
    SetIfGiven(look_.highlightAlpha, change.highlightAlpha);
    // A loaded background picture overrides the corner radius and border, even ones given in this
    // same change. The following Layout then places the items inside the new border.
    if (backgroundPicture_.IsLoaded()) {
        look_.cornerRadius = backgroundPicture_.GetCornerSize();
        look_.border = backgroundPicture_.GetInset();
    }
    Layout();
}

bool MenuModel::SetItemFont(std::optional<int> index, const MenuFontChange& change) {
    auto apply = [&change](MenuItem& item) {
        SetIfGiven(item.fontName, change.fontName);
        SetIfGiven(item.fontSize, change.fontSize);
        SetIfGiven(item.fontStyle, change.fontStyle);
        SetIfGiven(item.textColour, change.textColour);
        SetIfGiven(item.effectColour, change.effectColour);
        // effectOn is set on every call, so a change that gives no effect colour turns the effect
        // off.
        item.effectOn = change.effectColour && *change.effectColour != kMenuNoEffect;
    };
    // With no index the change applies to every item and reports true, even when there are no
    // items.
    if (!index) {
        for (MenuItem& item : items_) apply(item);
        return true;
    }
    MenuItem* item = MutableItem(*index);
    if (!item) return false;
    apply(*item);
    return true;
}

// ---- Items --------------------------------------------------------------------------------------

int MenuModel::InsertItem(const MenuItemOptions& options) {
    // Returns 0 before Create, leaving the items unchanged.
    if (!created_) return 0;
    MenuItem item;
    item.userData = options.userData;
    item.iconIndex = options.iconIndex;
    item.text = options.text;
    item.accelerator = AcceleratorOf(item.text);
    item.submenu = options.submenu;
    item.fontName = look_.defaultFontName;
    item.textColour = look_.defaultTextColour;
    item.fontSize = look_.defaultFontSize;
    item.fontStyle = look_.defaultFontStyle;
    item.separator = options.separator;
    item.ticked = options.ticked;
    item.radio = options.radio;
    item.disabled = options.disabled;
    item.hidden = options.hidden;
    // Returns the position when it falls within 1..count. With 3 items, position 3 inserts before
    // the old third item, while position 4, 0 or a negative value appends and returns -1.
    int result = -1;
    if (options.position >= 1 && options.position <= GetItemCount()) {
        items_.insert(items_.begin() + (options.position - 1), std::move(item));
        result = options.position;
    } else {
        items_.push_back(std::move(item));
    }
    Layout();
    return result;
}

int MenuModel::DeleteItem(int index) {
    if (!Item(index)) return 0;
    items_.erase(items_.begin() + (index - 1));
    // Only numbers past the new count are zeroed.
    ForgetItemsPastEnd();
    Layout();
    return 1;
}

// Layout is not rerun here, so height_ and the handler keep the last laid-out size.
void MenuModel::ClearItems() {
    items_.clear();
    ForgetItemsPastEnd();
}

// Without a value this reads the tick as 1 or 0. With a value it returns the value as given, for
// example 5 returns 5. A nonzero value on a radio item ticks it through CheckRadioItem, and 0 on a
// radio item only unticks that item.
int MenuModel::Checked(int index, std::optional<int> value) {
    MenuItem* item = MutableItem(index);
    if (!item) return 0;
    if (!value) return item->ticked ? 1 : 0;
    if (item->radio && *value != 0) {
        CheckRadioItem(index);
    } else {
        item->ticked = *value != 0;
    }
    return *value;
}

int MenuModel::Disabled(int index, std::optional<int> value) { return ItemFlag(index, &MenuItem::disabled, value); }

// Relayout happens only when setting the flag on an existing item, since hiding changes that
// item's height to 0.
int MenuModel::Hidden(int index, std::optional<int> value) {
    const int result = ItemFlag(index, &MenuItem::hidden, value);
    if (value && Item(index)) Layout();
    return result;
}

// A pointer to member lets disabled and hidden share one read/write path: no value reads the flag,
// a value sets it to value != 0 and is returned unchanged.
int MenuModel::ItemFlag(int index, bool MenuItem::*flag, std::optional<int> value) {
    MenuItem* item = MutableItem(index);
    if (!item) return 0;
    if (!value) return item->*flag ? 1 : 0;
    item->*flag = *value != 0;
    return *value;
}

// A radio group is the run of items between separators. For items 1 radio, 2 radio, 3 separator, 4
// radio, ticking 2 unticks 1 and stops at 3, leaving 4 alone. Non-radio items in the run keep
// their ticks.
bool MenuModel::CheckRadioItem(int index) {
    if (!Item(index)) return false;
    auto untick = [](MenuItem& item) {
        if (item.radio) item.ticked = false;
    };
    const int at = index - 1;
    for (int i = at - 1; i >= 0 && !items_[i].separator; --i) untick(items_[i]);
    for (int i = at + 1; i < GetItemCount() && !items_[i].separator; ++i) untick(items_[i]);
    items_[at].ticked = true;
    return true;
}

// Returns 1 for any existing item, even when neither text nor icon is given. New text also
// re-derives the accelerator.
int MenuModel::SetItem(int index, std::optional<std::string> text, std::optional<int> iconIndex) {
    MenuItem* item = MutableItem(index);
    if (!item) return 0;
    if (text) {
        item->text = std::move(*text);
        item->accelerator = AcceleratorOf(item->text);
    }
    SetIfGiven(item->iconIndex, iconIndex);
    return 1;
}

std::string MenuModel::GetItemText(int index) const {
    const MenuItem* item = Item(index);
    return item ? item->text : std::string();
}

int MenuModel::GetItemIcon(int index) const {
    const MenuItem* item = Item(index);
    return item ? item->iconIndex : 0;
}

RECT MenuModel::GetItemRect(int index) const {
    const MenuItem* item = Item(index);
    return item ? item->rect : RECT{};
}

std::string MenuModel::GetItemAccelerator(int index) const {
    const MenuItem* item = Item(index);
    return item ? item->accelerator : std::string();
}

HWND MenuModel::GetItemSubmenu(int index) const {
    const MenuItem* item = Item(index);
    return item ? item->submenu : nullptr;
}

int MenuModel::SetItemData(int index, std::intptr_t value) {
    MenuItem* item = MutableItem(index);
    if (!item) return 0;
    item->userData = value;
    return 1;
}

std::intptr_t MenuModel::GetItemData(int index) const {
    const MenuItem* item = Item(index);
    return item ? item->userData : 0;
}

// Every index lookup in the model goes through this 1-based range check.
const MenuItem* MenuModel::Item(int index) const {
    if (index < 1 || index > GetItemCount()) return nullptr;
    return &items_[static_cast<size_t>(index - 1)];
}

// Reuses the const lookup so the range check lives in one place.
MenuItem* MenuModel::MutableItem(int index) { return const_cast<MenuItem*>(std::as_const(*this).Item(index)); }

void MenuModel::ForgetItemsPastEnd() {
    for (int* number : {&hot_, &lastHot_, &pressed_}) {
        if (*number > GetItemCount()) *number = 0;
    }
}

// ---- Layout and hit tests -------------------------------------------------------------------------

int MenuModel::Layout() {
    // Items stack from b + 3, each with height 0 when hidden, the separator height, or the item
    // height, spanning x from b + 3 to width - b - 3. For b = 2 and heights 20, 20, 6, the rects
    // span 5-25, 25-45 and 45-51, and height_ is 4 + 46 + 6 = 56, leaving a margin of b + 3 below
    // as well.
    const int b = look_.border;
    int total = 0;
    int top = b + 3;
    for (MenuItem& item : items_) {
        const int height = item.hidden ? 0 : item.separator ? look_.separatorHeight : look_.itemHeight;
        item.rect = RECT{b + 3, top, width_ - b - 3, top + height};
        top += height;
        total += height;
    }
    height_ = 2 * b + total + 6;
    if (layoutHandler_) layoutHandler_(width_, height_);
    return height_;
}

// Edges are inclusive, so a y on the shared boundary of two rows goes to the earlier item. Hidden
// items, with zero height, are skipped through Choosable.
int MenuModel::HitTest(int x, int y) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        const MenuItem& item = items_[i];
        if (!Choosable(item)) continue;
        if (x >= item.rect.left && x <= item.rect.right && y >= item.rect.top && y <= item.rect.bottom) return i + 1;
    }
    return 0;
}

// Ignores x and matches the row by y alone.
int MenuModel::HitTestEnabled(int, int y) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        const MenuItem& item = items_[i];
        if (Choosable(item) && y >= item.rect.top && y <= item.rect.bottom) return i + 1;
    }
    return 0;
}

int MenuModel::AcceleratorItem(std::uintptr_t key) const {
    // Only keys 1..255 are considered, and a byte that IsGbkLeadByte accepts gives 0. The match is
    // an exact byte compare, so 'f' does not match an accelerator "F".
    if (key == 0 || key > 0xFF) return 0;
    const auto byte = static_cast<unsigned char>(key);
    if (IsGbkLeadByte(byte)) return 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        const MenuItem& item = items_[i];
        if (Choosable(item) && item.accelerator.size() == 1 && static_cast<unsigned char>(item.accelerator[0]) == byte)
            return i + 1;
    }
    return 0;
}

// ---- Hot tracking ---------------------------------------------------------------------------------

MenuHotChange MenuModel::OnMouseMove(int x, int y) {
    MenuHotChange change;
    // hot_ is updated on every move, but a change is reported only when it differs from lastHot_.
    hot_ = HitTest(x, y);
    if (hot_ == lastHot_) return change;
    if (const MenuItem* last = Item(lastHot_)) {
        change.unhot = lastHot_;
        // The row-only test keeps the sub-menu open while the pointer stays in the item's row
        // outside its x range, for example past its right edge towards the sub-menu.
        if (last->submenu && HitTestEnabled(x, y) != lastHot_) change.hideSubmenuOf = lastHot_;
    }
    change.hot = hot_;
    lastHot_ = hot_;
    return change;
}

int MenuModel::OnMouseLeave() {
    hot_ = 0;
    // lastHot_ is kept, so the caller receives the item to repaint as no longer hot.
    return Item(lastHot_) ? lastHot_ : 0;
}

int MenuModel::HotSubmenuItem() const {
    // Reports the hot item only when it has a sub-menu, otherwise 0.
    const MenuItem* item = Item(hot_);
    return item && item->submenu ? hot_ : 0;
}

}  // namespace toolkit
