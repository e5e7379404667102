/*
 * Turns the menu model's look and item rectangles into screen positions for opening menus and
 * sub-menus, and into float rectangles, points, marks and colours for the painter. Each per-item
 * function first looks the item up through MenuModel::Item and returns a zero-initialised value
 * for an index outside 1..count, so callers need no range check of their own. The rectangles come
 * from MenuItem::rect, which MenuModel::Layout writes, so they reflect the last layout.
 */
#include "toolkit/controls/menu/menu_geometry.h"

#include <cmath>
#include <cstdint>

#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

// Takes long so that int and LONG fields both convert without a cast at each call.
float Float(long value) { return static_cast<float>(value); }

}  // namespace

POINT MenuPopupPosition(POINT at, SIZE menu, const RECT& workArea) {
    POINT position = at;
    // The int64 arithmetic keeps the difference from overflowing int at extreme coordinates. For
    // example, right 1920, x 1800 and width 200 give -80, so x becomes 1600.
    if (std::int64_t{workArea.right} - at.x - menu.cx < 0) position.x = at.x - menu.cx;
    if (std::int64_t{workArea.bottom} - at.y - menu.cy < 0) position.y = at.y - menu.cy;
    return position;
}

POINT SubmenuPosition(const RECT& menuWindow, SIZE submenu, const RECT& item, int border, const RECT& workArea) {
    POINT position;
    // Compares the sub-menu width with the room right of the menu window. With 100 pixels of room
    // and a width of 150 the result is positive, so the sub-menu flips to the left.
    if (submenu.cx - (std::int64_t{workArea.right} - menuWindow.right) > 0) {
        position.x = menuWindow.left + item.left - submenu.cx + border - 2;
    } else {
        position.x = menuWindow.left + item.right - border + 2;
    }
    position.y = menuWindow.top + item.top - border;
    // The bottom test uses the level y just computed, so room is measured from the item's row
    // rather than from the window's top.
    if (submenu.cy - (std::int64_t{workArea.bottom} - position.y) > 0) {
        position.y = menuWindow.top + item.bottom - submenu.cy + border;
    }
    return position;
}

MenuBodyShape MenuBody(const MenuModel& menu, int clientWidth, int clientHeight) {
    const int b = menu.Look().border;
    MenuBodyShape body;
    // The width and height subtract the border on both sides plus one pixel. For W = 200 and b = 2
    // this gives (2, 2, 195, ...).
    body.bounds = drawing::RectF(Float(b), Float(b), Float(clientWidth - 2 * b - 1), Float(clientHeight - 2 * b - 1));
    // A zero or negative corner radius both yield a plain rectangle.
    body.radius = menu.Look().cornerRadius > 0 ? Float(menu.Look().cornerRadius) : 0.0f;
    return body;
}

drawing::RectF MenuStripRect(const MenuModel& menu, int clientHeight) {
    const int b = menu.Look().border;
    return drawing::RectF(Float(b + 2), Float(b + 2), Float(menu.Look().stripWidth), Float(clientHeight - 2 * b - 4));
}

drawing::RectF ItemClearRect(const MenuModel& menu, int index) {
    if (!menu.Item(index)) return {};
    const RECT r = menu.GetItemRect(index);
    // This rectangle is one pixel wider and taller than ItemHotRect, so clearing also covers the
    // right and bottom edge pixels.
    return drawing::RectF(Float(r.left), Float(r.top), Float(r.right - r.left + 1), Float(r.bottom - r.top + 1));
}

drawing::RectF ItemHotRect(const MenuModel& menu, int index) {
    if (!menu.Item(index)) return {};
    const RECT r = menu.GetItemRect(index);
    return drawing::RectF(Float(r.left), Float(r.top), Float(r.right - r.left), Float(r.bottom - r.top));
}

std::optional<MenuLine> SeparatorLine(const MenuModel& menu, int index) {
    const MenuItem* item = menu.Item(index);
    if (!item || !item->separator) return std::nullopt;
    const RECT& r = item->rect;
    // For top 10 and bottom 17 this gives 10 + 3.5 - 1 = 12.5, a fractional y that is kept as is.
    const float y = Float(r.top) + Float(r.bottom - r.top) / 2.0f - 1.0f;
    return MenuLine{drawing::PointF(Float(r.left + menu.Look().stripWidth + 1), y), drawing::PointF(Float(r.right - 2), y)};
}

MenuMark ItemMark(const MenuModel& menu, int index) {
    const MenuItem* item = menu.Item(index);
    if (!item) return MenuMark::None;
    // A tick outranks an icon, so a ticked item with an icon shows only the tick or dot.
    if (item->ticked) return item->radio ? MenuMark::RadioDot : MenuMark::Tick;
    return item->iconIndex > 0 ? MenuMark::Icon : MenuMark::None;
}

POINT MarkPosition(const MenuModel& menu, int index, int markWidth, int markHeight) {
    const MenuItem* item = menu.Item(index);
    if (!item) return {};
    const MenuLook& look = menu.Look();
    // The division is in double before truncation. With a strip of 24 and a mark of 13, the offset
    // is 5.5 added to the left edge.
    return POINT{Truncate(item->rect.left + (look.stripWidth - markWidth) / 2.0),
                 Truncate(item->rect.top + (look.itemHeight - markHeight) / 2.0)};
}

drawing::RectF IconRect(const MenuModel& menu, int index) {
    const MenuItem* item = menu.Item(index);
    if (!item) return {};
    const MenuLook& look = menu.Look();
    // The extra -2 shifts the icon left of the strip's true centre. The top offset has no such
    // shift.
    return drawing::RectF(Float(item->rect.left) + Float(look.stripWidth - kMenuMarkSize) / 2.0f - 2.0f,
                          Float(item->rect.top) + Float(look.itemHeight - kMenuMarkSize) / 2.0f, Float(kMenuMarkSize),
                          Float(kMenuMarkSize));
}

POINT SubmenuArrowPosition(const MenuModel& menu, int index, int arrowWidth, int arrowHeight) {
    const MenuItem* item = menu.Item(index);
    if (!item) return {};
    // The arrow is inset 5 pixels from the item's right edge. For right 180 and arrow width 8, x
    // is 167.
    return POINT{item->rect.right - arrowWidth - 5,
                 Truncate(item->rect.top + (menu.Look().itemHeight - arrowHeight) / 2.0)};
}

drawing::RectF ItemTextRect(const MenuModel& menu, int index, int arrowWidth) {
    const MenuItem* item = menu.Item(index);
    if (!item) return {};
    const RECT& r = item->rect;
    const int s = menu.Look().stripWidth;
    int width = r.right - r.left - s;
    // The 10 pixels beyond the arrow width match the arrow's 5-pixel inset plus a gap, so the text
    // stops short of the arrow.
    if (item->submenu) width -= arrowWidth + 10;
    return drawing::RectF(Float(r.left + s + 1), Float(r.top + 1), Float(width), Float(r.bottom - r.top));
}

MenuTextColour ItemTextColour(const MenuModel& menu, int index) {
    const MenuItem* item = menu.Item(index);
    if (!item) return {};
    // The hot test comes before the disabled test, so a hot item always gets the hot colour.
    if (index == menu.HotItem()) return {menu.Look().hotTextColour, kMenuTextAlpha};
    if (item->disabled) return {kMenuDisabledTextColour, kMenuDisabledTextAlpha};
    return {item->textColour, kMenuTextAlpha};
}

}  // namespace toolkit
