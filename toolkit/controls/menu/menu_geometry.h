// The popup menu's placement and the numbers of its painting, worked out from the model alone:
// where the menu and a sub-menu open inside the work area, and where the painter puts the body,
// the strip, each item's fill, separator line, mark or icon, sub-menu arrow and text.
//
// Item numbers are 1-based; an index outside 1..count gives zero rectangles and points. W x H is
// the menu window's client size, b the border, s the strip width, R an item's rectangle.
#pragma once

#include <windows.h>

#include <optional>

#include "drawing/gdiplus_api.h"
#include "toolkit/controls/menu/menu_model.h"

namespace toolkit {

// The icons' size and the starting size of marks.
inline constexpr int kMenuMarkSize = 17;
// A disabled item's text: 0x606060 at alpha 240; every other text is drawn at alpha 254.
inline constexpr COLORREF kMenuDisabledTextColour = 0x606060;
inline constexpr int kMenuDisabledTextAlpha = 240;
inline constexpr int kMenuTextAlpha = 254;

// Where a menu of `menu` size opens for the point `at` (screen coordinates): at the point, or
// left of it (x - width) when it would pass the work area's right edge, and above it (y - height)
// when it would pass the bottom. The left and top edges are not tested.
POINT MenuPopupPosition(POINT at, SIZE menu, const RECT& workArea);

// Where the sub-menu of `submenu` size opens beside the item `item` (client coordinates) of the
// menu whose window rectangle is `menuWindow`: right of the item, overlapping the outline (x =
// left + R.right - b + 2), or left of it (left + R.left - width + b - 2) when there is no room on
// the right of the menu; level with the item (y = top + R.top - b), or bottom-aligned with it
// (top + R.bottom - height + b) when it would pass the bottom.
POINT SubmenuPosition(const RECT& menuWindow, SIZE submenu, const RECT& item, int border, const RECT& workArea);

// The body: (b, b, W - 2b - 1, H - 2b - 1), with corners of the corner radius when it is above 0.
struct MenuBodyShape {
    drawing::RectF bounds;
    float radius = 0;  // 0: a plain rectangle
};
MenuBodyShape MenuBody(const MenuModel& menu, int clientWidth, int clientHeight);

// The strip: (b + 2, b + 2, s, H - 2b - 4).
drawing::RectF MenuStripRect(const MenuModel& menu, int clientHeight);

// What a single-item paint clears: (R.left, R.top, width + 1, height + 1).
drawing::RectF ItemClearRect(const MenuModel& menu, int index);
// The hot item's fill: (R.left, R.top, width, height).
drawing::RectF ItemHotRect(const MenuModel& menu, int index);

// A separator's line, one pixel high, from (R.left + s + 1, y) to (R.right - 2, y) with
// y = R.top + height / 2 - 1 (not rounded); none for an item that is no separator.
struct MenuLine {
    drawing::PointF from;
    drawing::PointF to;
};
std::optional<MenuLine> SeparatorLine(const MenuModel& menu, int index);

// What an item shows in the strip: a ticked item its mark (the dot for a radio item, else the
// tick), else its icon when the icon index is above 0.
enum class MenuMark { None, Tick, RadioDot, Icon };
MenuMark ItemMark(const MenuModel& menu, int index);
// Top-left corner of a mark of that size, centred in the strip and the item height:
// (R.left + (s - width) / 2, R.top + (item height - height) / 2), each truncated towards zero.
POINT MarkPosition(const MenuModel& menu, int index, int markWidth, int markHeight);
// An icon, stretched to 17 x 17: (R.left + (s - 17) / 2 - 2, R.top + (item height - 17) / 2).
drawing::RectF IconRect(const MenuModel& menu, int index);
// Top-left corner of the turned sub-menu arrow (width x height after turning it to point right):
// (R.right - width - 5, R.top + (item height - height) / 2 truncated).
POINT SubmenuArrowPosition(const MenuModel& menu, int index, int arrowWidth, int arrowHeight);

// The text's layout rectangle: (R.left + s + 1, R.top + 1, R.right - R.left - s, R.bottom -
// R.top), narrower by arrowWidth + 10 for an item with a sub-menu.
drawing::RectF ItemTextRect(const MenuModel& menu, int index, int arrowWidth);

// The text's colour and alpha: the hot text colour for the hot item, else 0x606060 at 240 for a
// disabled item, else the item's own colour.
struct MenuTextColour {
    COLORREF colour = 0;
    int alpha = kMenuTextAlpha;
    bool operator==(const MenuTextColour&) const = default;
};
MenuTextColour ItemTextColour(const MenuModel& menu, int index);

}  // namespace toolkit
