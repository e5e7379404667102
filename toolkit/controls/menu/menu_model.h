// MenuModel: everything of the popup menu that needs no window. The items with their texts,
// accelerators, marks, flags, fonts and rectangles, the look (colours, alphas, sizes, the
// background skin, the icon list, the mark glyphs), the layout, the hit tests, the key choice,
// the radio groups and the hot, last-hot and pressed item numbers.
//
// The popup menu class owns one model and puts its window on top of it:
// - Its Create makes the window; Create here stores the defaults first (IsCreated is what lets
//   items in). When no window can be made, Reset. WM_NCDESTROY -> Reset.
// - It sets the layout handler once: every layout reports the menu's width and height
//   (2 x border + the items' heights + 6), which the window takes with
//   SetWindowPos(window, 0, 0, 0, width, height, SWP_NOMOVE).
// - InsertItem with a sub-menu window: the window side marks that window with its parent (the
//   model keeps the handle only as a value and never calls anything on it).
// - It forwards the mouse: WM_MOUSEMOVE -> OnMouseMove (repaint what it names, hide the
//   sub-menu it names, open the new hot item's sub-menu), WM_MOUSELEAVE -> OnMouseLeave (repaint
//   the item it names), WM_LBUTTONDOWN -> OnPress, WM_LBUTTONUP -> OnRelease (the chosen item:
//   keep this number for the event, the close may pump messages that move the hot item),
//   WM_KEYUP -> AcceleratorItem, WM_ACTIVATE -> HotSubmenuItem.
// - It keeps what needs a window: the window, its class and window-list entry, the window
//   procedure, the picture DC, the routines and hooks, the tracking, hover, hidden and
//   close-on-leave flags, showing, popping up and closing, and the painter (menu_geometry.h has
//   its numbers).
//
// Items are numbered from 1. Every operation checks the index it is given: an index outside
// 1..count changes nothing and answers 0 (an empty text, a zero rectangle). The hot, last-hot and
// pressed numbers never point past the last item.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/conversions.h"
#include "drawing/image_strip.h"
#include "drawing/skin_image.h"

namespace toolkit {

// An effect colour that switches an item's glow off (-1 as a colour value).
inline constexpr COLORREF kMenuNoEffect = 0xFFFFFFFF;

struct MenuItem {
    std::intptr_t userData = 0;
    int iconIndex = 0;  // 1-based into the menu's icon list; 0 or less: no icon
    std::string text{};   // the caption, "&" included
    HWND submenu = nullptr;
    std::string fontName{};
    COLORREF textColour = 0;
    int fontSize = 12;
    int fontStyle = 0;  // GDI+ style bits: 1 bold, 2 italic, 4 underline, 8 strikeout
    bool effectOn = false;
    COLORREF effectColour = 0;
    bool separator = false;  // never hot, never chosen
    bool ticked = false;
    bool radio = false;  // the mark is a dot; a member of its radio group
    bool disabled = false;
    bool hidden = false;  // no height, not painted, never hit
    // The byte after the first "&" of the text; empty when there is none. After a double-byte
    // character's "&" it is that character's lead byte, which no key chooses.
    std::string accelerator{};
    RECT rect{};  // client coordinates, from the last layout
};

// What InsertItem is given; a field left as it is counts as not given.
struct MenuItemOptions {
    int position = 0;  // within 1..count: inserted before that item; anything else appends
    std::string text{};
    int iconIndex = 0;
    bool separator = false;
    bool radio = false;
    bool ticked = false;
    HWND submenu = nullptr;
    bool disabled = false;
    bool hidden = false;
    std::intptr_t userData = 0;
};

// The creation values that reach the model.
struct MenuCreateOptions {
    int width = 180;
    int itemHeight = 22;
    const drawing::ImageStrip* icons = nullptr;  // copied; none: an empty list
    bool flat = false;
};

// The look. Colours are 0x00BBGGRR, alphas 0..255. The values here are those Create stores.
struct MenuLook {
    int alpha = 230;  // of the body's fill
    COLORREF outlineColour = 0xA8A82B;
    int cornerRadius = 8;  // 0 or less: square corners
    int border = 2;        // inset of the outline from the window's edge
    int itemHeight = 22;
    int separatorHeight = 10;
    COLORREF highlightColour = 0xA8A82B;  // the hot item's fill; the separator's second line
    COLORREF backgroundColour = 0xFFFFFF;
    int stripWidth = 26;  // the strip on the left that holds marks and icons
    COLORREF hotTextColour = 0xFFFFFF;
    bool stripShown = true;
    bool flat = false;  // no black shading under the strip and the hot item
    COLORREF stripColour = 0xA8A82B;
    int stripAlpha = 60;
    int highlightAlpha = 120;
    // What new items take.
    std::string defaultFontName = "宋体";
    COLORREF defaultTextColour = 0;
    int defaultFontStyle = 0;
    int defaultFontSize = 12;

    bool operator==(const MenuLook&) const = default;
};

// SetLook's arguments; each one given replaces its field.
struct MenuLookChange {
    std::optional<int> itemHeight{};
    const drawing::SkinImage* backgroundPicture = nullptr;  // copied when given
    std::optional<COLORREF> outlineColour{};
    std::optional<int> cornerRadius{};
    std::optional<COLORREF> highlightColour{};
    std::optional<COLORREF> backgroundColour{};
    std::optional<COLORREF> hotTextColour{};
    std::optional<int> alpha{};
    std::optional<bool> stripShown{};
    std::optional<COLORREF> stripColour{};
    std::optional<int> stripAlpha{};
    std::optional<int> highlightAlpha{};
};

// SetItemFont's arguments; each one given replaces its field. The effect colour switches the
// glow on with that colour; kMenuNoEffect, or no effect colour at all, switches it off.
struct MenuFontChange {
    std::optional<std::string> fontName{};
    std::optional<int> fontSize{};
    std::optional<int> fontStyle{};
    std::optional<COLORREF> textColour{};
    std::optional<COLORREF> effectColour{};
};

// What a mouse move changed: the items to repaint and the sub-menu to hide (0: none). The window
// repaints `unhot`, hides the sub-menu window of `hideSubmenuOf`, then repaints `hot` and opens
// its sub-menu.
struct MenuHotChange {
    int unhot = 0;
    int hideSubmenuOf = 0;
    int hot = 0;
    bool operator==(const MenuHotChange&) const = default;
};

class MenuModel {
public:
    MenuModel();
    // Deep: the items, texts, icon list, background picture and glyphs are the copy's own; the
    // plain values (sub-menu handles, numbers, flags) are copied as they are. The layout handler
    // stays with its owner.
    explicit MenuModel(const MenuModel& other);
    MenuModel& operator=(const MenuModel& other);
    MenuModel(MenuModel&&) noexcept;
    MenuModel& operator=(MenuModel&&) noexcept;
    ~MenuModel();
    MenuModel Copy() const { return MenuModel(*this); }

    // ---- Life cycle -----------------------------------------------------------------------------
    // The defaults of a new menu: no items, hot item 0, the look of MenuLook with the given item
    // height and flat flag, the width, a copy of the icon list, the arrow and tick glyphs. The
    // background picture stays. (The window's Create runs it only while it has no window.)
    void Create(const MenuCreateOptions& options);
    bool IsCreated() const { return created_; }
    // Back to the state before Create: no items, width, sizes, colours, alphas and hot numbers 0,
    // the icon list and the background picture emptied, the default font "宋体" 0 0 12. The glyphs
    // stay.
    void Reset();
    // Called with (width, height) after every layout.
    void SetLayoutHandler(std::function<void(int width, int height)> handler) { layoutHandler_ = std::move(handler); }

    // ---- Look -----------------------------------------------------------------------------------
    int Width() const { return width_; }
    const MenuLook& Look() const { return look_; }
    // Each given value replaces its field. Then a loaded background picture sets the corner
    // radius to its corner size and the border to its inset. Lays the menu out.
    void SetLook(const MenuLookChange& change);
    // With an index the one item (false when it is outside 1..count), without every item.
    bool SetItemFont(std::optional<int> index, const MenuFontChange& change);
    drawing::SkinImage& BackgroundPicture() { return backgroundPicture_; }
    const drawing::SkinImage& BackgroundPicture() const { return backgroundPicture_; }
    const drawing::ImageStrip& Icons() const { return icons_; }
    // PNG bytes of the sub-menu arrow (pointing down, as made) and of the tick; empty before the
    // first Create.
    const drawing::Bytes& ArrowGlyph() const { return arrowGlyph_; }
    const drawing::Bytes& TickGlyph() const { return tickGlyph_; }

    // ---- Items ----------------------------------------------------------------------------------
    // 0 before Create (nothing added); the position when the item went before an existing one;
    // -1 when it was appended. Lays the menu out.
    int InsertItem(const MenuItemOptions& options);
    // 1 after removing the item (hot numbers past the new count become 0; lays out), else 0.
    int DeleteItem(int index);
    // No items; the hot numbers become 0. No layout.
    void ClearItems();
    // With a value: a radio item takes a non-zero value as CheckRadioItem and 0 as untick; any
    // other item's tick becomes the value. Answers the value given, else the tick.
    int Checked(int index, std::optional<int> value = std::nullopt);
    // Set (answering the value given) or read the flag. Hidden lays the menu out.
    int Disabled(int index, std::optional<int> value = std::nullopt);
    int Hidden(int index, std::optional<int> value = std::nullopt);
    // Unticks every radio item of the index's group (the run between the separators around it)
    // and ticks the item itself, radio or not; false for an index outside 1..count.
    bool CheckRadioItem(int index);
    // Replaces what is given; a new text takes its own accelerator. 1, or 0 out of range.
    int SetItem(int index, std::optional<std::string> text, std::optional<int> iconIndex = std::nullopt);
    std::string GetItemText(int index) const;
    int GetItemIcon(int index) const;
    RECT GetItemRect(int index) const;
    std::string GetItemAccelerator(int index) const;
    HWND GetItemSubmenu(int index) const;
    int SetItemData(int index, std::intptr_t value);
    std::intptr_t GetItemData(int index) const;
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // The item, or nullptr outside 1..count.
    const MenuItem* Item(int index) const;

    // ---- Layout and hit tests -------------------------------------------------------------------
    // Item rectangles from (border + 3) to width - border - 3 across, stacked from y = border + 3
    // (a hidden item has no height, a separator the separator height, any other item the item
    // height); answers the height 2 x border + the sum + 6 and hands it to the layout handler.
    int Layout();
    // The height of the last layout; 0 before it.
    int Height() const { return height_; }
    // The first item whose rectangle holds (x, y), all four edges included, that is neither a
    // separator nor disabled nor hidden; 0 for none. A point on the edge two items share belongs
    // to the upper one.
    int HitTest(int x, int y) const;
    // The same with the rows only (x is ignored).
    int HitTestEnabled(int x, int y) const;
    // The item a key-up of virtual-key code `key` chooses: the first one that is neither a
    // separator nor disabled nor hidden whose accelerator is that one byte (case-sensitive, so
    // letters match capitals only). A code of 0x80 and above matches only a single-byte
    // accelerator, never a double-byte character's lead byte. 0 for none.
    int AcceleratorItem(std::uintptr_t key) const;

    // ---- Hot tracking ---------------------------------------------------------------------------
    int HotItem() const { return hot_; }
    int LastHotItem() const { return lastHot_; }
    int PressedItem() const { return pressed_; }
    // The hot item becomes the hit item under (x, y); when it differs from the last hot item the
    // answer names what to repaint and hide, and the last hot item follows.
    MenuHotChange OnMouseMove(int x, int y);
    // No hot item; answers the last hot item, to be repainted as not hot (0: none).
    int OnMouseLeave();
    void OnPress() { pressed_ = hot_; }
    // The chosen item: the hot item when it is the pressed one, else 0.
    int OnRelease() const { return pressed_ == hot_ && hot_ > 0 ? hot_ : 0; }
    // The hot item when it has a sub-menu (the menu then stays open), else 0.
    int HotSubmenuItem() const;

private:
    MenuItem* MutableItem(int index);
    // Sets (answering the value given) or reads one flag; 0 outside 1..count.
    int ItemFlag(int index, bool MenuItem::*flag, std::optional<int> value);
    void ForgetItemsPastEnd();

    bool created_ = false;
    int width_ = 0;
    MenuLook look_;
    drawing::ImageStrip icons_;
    drawing::SkinImage backgroundPicture_;
    std::vector<MenuItem> items_;
    int hot_ = 0;
    int lastHot_ = 0;
    int pressed_ = 0;
    int height_ = 0;
    drawing::Bytes arrowGlyph_;
    drawing::Bytes tickGlyph_;
    std::function<void(int width, int height)> layoutHandler_;
};

}  // namespace toolkit
