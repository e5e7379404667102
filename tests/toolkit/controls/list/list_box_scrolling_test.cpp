// Scrolling the detail view: a wheel notch moves the picture and paints only the rows that came
// into view, and the picture (and the painter's bounds of the rows) equals a full redraw's after
// every kind of scroll, down, up, by a bar drag and after a change made without a repaint.
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/controls/list/generic_list_fixture.h"

namespace {

using namespace toolkit;

constexpr WPARAM kWheelDown = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
constexpr WPARAM kWheelUp = MAKEWPARAM(0, WHEEL_DELTA);

class ListScrollingTest : public GenericListTest {
protected:
    // Every pixel of the list's surface, row by row.
    std::vector<std::uint32_t> Pixels() const { return sbtest::SurfacePixels(Surface()); }
    // The first pixel where the surface differs from a full redraw of it, as "x,y: shown vs full".
    std::string DifferenceFromFullRedraw() {
        const std::vector<std::uint32_t> shown = Pixels();
        const std::vector<RECT> boxes = ElementBoxes();
        list_.Redraw(0);
        const std::vector<std::uint32_t> full = Pixels();
        const int width = list_.GetBounds().right - list_.GetBounds().left;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] != full[i]) {
                char text[96];
                std::snprintf(text, sizeof text, "%d,%d: %08X vs %08X", static_cast<int>(i % width),
                              static_cast<int>(i / width), shown[i], full[i]);
                return text;
            }
        }
        const std::vector<RECT> fullBoxes = ElementBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (!EqualRect(&boxes[i], &fullBoxes[i])) return "element box " + std::to_string(i);
        }
        return "";
    }
    // The boxes of the elements of the rows in view.
    std::vector<RECT> ElementBoxes() {
        std::vector<RECT> boxes;
        for (int i = std::max(list_.FirstVisible, 1); i <= list_.LastVisible; ++i) {
            for (int column = 1; column <= 2; ++column) boxes.push_back(list_.GetElementBox(column, i, 1));
        }
        return boxes;
    }
    // A list of `items` rows whose rows fill its inside exactly (seven rows under the header) when
    // `height` is 204.
    void MakeRows(int items, int height, bool rich) {
        ASSERT_GT(MakeDetail({.left = 10, .top = 10, .width = 300, .height = height, .gridLineStyle = rich ? 3 : 0,
                              .backColour = 0xF0E0D0, .backAlpha = 200}),
                  0);
        list_.InsertColumn({.width = 150, .title = "值"});
        list_.SetColumnWidth(1, 120);
        for (int i = 0; i < items; ++i) {
            list_.InsertItem(-1, {.text = Name(i), .subText = rich && i % 3 == 0 ? std::optional<std::string>("子") : std::nullopt},
                             0);
            list_.SetCell(i + 1, {.column = 2, .text = "第 " + std::to_string(i) + " 项", .repaint = 0});
            if (!rich) continue;
            if (i % 4 == 1) list_.SetCellColours(i + 1, {.column = 2, .backColour = 0x3060C0, .backAlpha = 90, .repaint = 0});
            if (i % 5 == 2) {
                list_.AddElement(i + 1, 2, {.text = "按", .width = 20, .relayout = 0, .layout = kElementRightOfText});
                list_.AddElement(i + 1, 1, {.text = "左", .width = 16, .relayout = 0, .layout = kElementLeftOfText});
            }
            if (i % 6 == 3) list_.ShowCellProgress(i + 1, {.column = 2, .value = i % 100});
        }
        if (rich) {
            list_.SelectItem(4);
            list_.Item(6)->Hot = 1;
        }
        list_.Refresh();
        Paint();
    }
    std::uint64_t RowsPaintedBy(WPARAM wheel) {
        const std::uint64_t before = list_.PaintedRowCount();
        Send(WM_MOUSEWHEEL, wheel);
        return list_.PaintedRowCount() - before;
    }
};

TEST_F(ListScrollingTest, ANotchPaintsOnlyTheRowsThatCameIntoView) {
    struct Case {
        int height;
        WPARAM wheel;
        std::uint64_t rows;  // painted per notch
        const char* what;
    };
    const Case cases[] = {
        {204, kWheelDown, 1, "rows that fill the view: the one row below"},
        {191, kWheelDown, 2, "a row cut at the bottom: it and the next"},
        {204, kWheelUp, 2, "back up: the row above, and the line of the next that the header's edge hid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (list_.GetControlId() > 0) list_.DestroyControl();
        MakeRows(200, c.height, false);
        if (c.wheel == kWheelUp) {
            for (int notch = 0; notch < 5; ++notch) Send(WM_MOUSEWHEEL, kWheelDown);
        }
        const int inView = list_.LastVisible - list_.FirstVisible + 1;
        ASSERT_GE(inView, 7);
        for (int notch = 0; notch < 3; ++notch) EXPECT_EQ(RowsPaintedBy(c.wheel), c.rows) << "notch " << notch;
    }
}

TEST_F(ListScrollingTest, AMovedPictureEqualsAFullRedraw) {
    MakeRows(120, 191, true);
    for (int notch = 0; notch < 12; ++notch) {
        Send(WM_MOUSEWHEEL, kWheelDown);
        ASSERT_EQ(DifferenceFromFullRedraw(), "") << "down, notch " << notch;
    }
    for (int notch = 0; notch < 5; ++notch) {
        Send(WM_MOUSEWHEEL, kWheelUp);
        ASSERT_EQ(DifferenceFromFullRedraw(), "") << "up, notch " << notch;
    }
    // A drag of the bar by a few pixels.
    for (int step : {7, -3, 40, -1}) {
        LayeredVScrollBar& bar = list_.VScrollBar();
        bar.Position(bar.Position() + step, 0);
        list_.Notify(bar.Position());
        ASSERT_EQ(DifferenceFromFullRedraw(), "") << "moved by " << step;
    }
}

TEST_F(ListScrollingTest, AChangeNotYetPaintedShowsAfterTheScroll) {
    MakeRows(60, 204, false);
    const std::uint64_t before = list_.PaintedRowCount();
    list_.SetCell(list_.FirstVisible + 3, {.column = 2, .text = "改过的", .repaint = 0});
    Send(WM_MOUSEWHEEL, kWheelDown);
    EXPECT_GT(list_.PaintedRowCount() - before, 1u) << "the list is painted whole";
    EXPECT_EQ(DifferenceFromFullRedraw(), "");
    EXPECT_EQ(RowsPaintedBy(kWheelDown), 1u) << "and moved again afterwards";
}

}  // namespace
