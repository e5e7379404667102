// The report list control on a real window: creation with its two member bars and the check
// glyphs, the bars following the layout, the window's mouse, wheel and keys reaching the list, the
// in-place editor, the composed pixels of a list styled as the song-key results list, and
// scrolling by moving the picture.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/control_kind.h"
#include "toolkit/controls/report/report_list.h"
#include "toolkit/controls/scroll/scroll_bar.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using Args = std::vector<std::intptr_t>;

constexpr WPARAM kWheelDown = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
constexpr WPARAM kWheelUp = MAKEWPARAM(0, WHEEL_DELTA);

class ReportListControlTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        CreateOptions o = sbtest::HiddenWindow(720, 400);
        o.backColor = 0x000000;
        host = window.Create(o);
        ASSERT_TRUE(host);
    }
    std::intptr_t Send(UINT message, int x, int y, WPARAM wParam = 0) {
        return SendMessageA(host, message, wParam, MAKELPARAM(x, y));
    }
    void Click(int x, int y) {
        Send(WM_MOUSEMOVE, x, y);
        Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Send(WM_LBUTTONUP, x, y);
    }
    void FirstShow() {
        SendMessageA(host, WM_PAINT, 0, 0);
        ASSERT_EQ(GetPropInt(host, kPropFirstShown), 1);
    }
    std::uint32_t Composed(int x, int y) const { return sbtest::SurfacePixel(window.CompositeDC.GetHDC(), x, y); }

    LayeredWindow window;
    HWND host = nullptr;
};

// The results list of the song-key page: 690 x 350 at (8, 35), rows 30, header 25, boxed blue
// grid, the back at alpha 50, hot and selected rows at alpha 200, no border and 0-pixel bars.
ReportListCreateOptions ResultListOptions(HWND host) {
    return {.parent = host,
            .left = 8,
            .top = 35,
            .width = 690,
            .height = 350,
            .rowHeight = 30,
            .headerHeight = 25,
            .hotAlpha = 200,
            .selectedAlpha = 200,
            .gridStyle = kReportGridBoxes,
            .gridColour = 0xFF0000,
            .backAlpha = 50,
            .scrollBarWidth = 0};
}

TEST_F(ReportListControlTest, CreateEntersTheListThenItsTwoBarsInsideIt) {
    ReportList list;
    const int id = list.Create({.parent = host});
    ASSERT_GT(id, 0);
    EXPECT_EQ(GetControlKind(host, id), kKindReportList);
    EXPECT_EQ(list.VBar().GetControlId(), id + 1);
    EXPECT_EQ(list.HBar().GetControlId(), id + 2);
    EXPECT_EQ(GetControlKind(host, id + 1), kKindVScrollBar);
    EXPECT_EQ(GetControlKind(host, id + 2), kKindHScrollBar);
    EXPECT_EQ(GetContainerControl(host, id + 1), id);
    EXPECT_EQ(GetContainerControl(host, id + 2), id);
    EXPECT_EQ(list.VBar().LayeredControl::Visible(), 0) << "nothing to scroll";
    EXPECT_EQ(list.HBar().LayeredControl::Visible(), 0);

    // 200 x 200 by default, one untitled column 200 - 12 - 4 wide.
    EXPECT_EQ(list.LayeredControl::Width(), 200);
    EXPECT_EQ(list.LayeredControl::Height(), 200);
    ASSERT_EQ(list.Model().GetColumnCount(), 1);
    EXPECT_EQ(list.Model().ColumnWidth(1), 184);
    EXPECT_EQ(list.Model().GetColumnTitle(1), "");
    EXPECT_EQ(list.Model().ControlId(), id);

    EXPECT_EQ(list.Create({.parent = host, .left = 50}), id) << "created already";
    ReportList nowhere;
    EXPECT_EQ(nowhere.Create({.parent = nullptr}), 0);
    EXPECT_EQ(nowhere.Create({.parent = GetDesktopWindow()}), 0);
}

TEST_F(ReportListControlTest, GlyphsAreSingleFramesOfTheStrips) {
    ReportList list;
    list.Create({.parent = host});
    const ReportGlyphs& g = list.Glyphs();
    EXPECT_EQ(g.CheckBox.GetWidth(), 21);
    EXPECT_EQ(g.CheckBox.GetHeight(), 16);
    EXPECT_EQ(g.CheckMark.GetWidth(), 21);
    EXPECT_EQ(g.OptionCircle.GetWidth(), 14);
    EXPECT_EQ(g.OptionCircle.GetHeight(), 14);
    EXPECT_EQ(g.OptionDot.GetWidth(), 14);
    EXPECT_NE(g.CheckBox.GetDc(), g.CheckMark.GetDc());
}

TEST_F(ReportListControlTest, BarsShowAndMoveAsTheLayoutAsks) {
    ReportList list;
    const int id = list.Create({.parent = host, .left = 10, .top = 20, .width = 200, .height = 100});
    ASSERT_GT(id, 0);
    for (int i = 0; i < 3; ++i) list.Model().AddRow("row");
    EXPECT_EQ(list.VBar().LayeredControl::Visible(), 0) << "78 pixels of rows fit in 100";
    list.Model().AddRow("row");
    ASSERT_TRUE(list.Model().Bar(ReportBar::Vertical).Shown);
    EXPECT_EQ(list.VBar().LayeredControl::Visible(), 1);
    const ReportBox place = list.Model().Bar(ReportBar::Vertical).Place;
    const RECT bar = list.VBar().GetAbsoluteBounds();
    EXPECT_EQ(bar.left, 10 + place.x);
    EXPECT_EQ(bar.top, 20 + place.y);
    EXPECT_EQ(bar.right - bar.left, place.width);
    EXPECT_EQ(bar.bottom - bar.top, place.height);
    EXPECT_EQ(list.VBar().GetMaximum(), list.Model().Bar(ReportBar::Vertical).Maximum);

    // Scrolled by the list: the bar shows the position without calling back.
    list.Model().EnsureRowVisible(4);
    EXPECT_EQ(list.VBar().Position(), list.Model().VOffset() + 1);
    // Scrolled by the bar: the list follows.
    list.VBar().Position(1, 0);
    list.VBar().Scroll(0, kScrollModeLineForward);
    EXPECT_EQ(list.Model().VOffset(), list.VBar().Position() - 1);

    // Wide columns bring the horizontal bar.
    list.Model().AddColumn("wide", {}, 300);
    EXPECT_EQ(list.HBar().LayeredControl::Visible(), 1);
    list.Model().DeleteColumn(2);
    list.Model().ClearRows();
    EXPECT_EQ(list.VBar().LayeredControl::Visible(), 0);
    EXPECT_EQ(list.HBar().LayeredControl::Visible(), 0);
}

TEST_F(ReportListControlTest, WindowMouseAndKeysReachTheList) {
    ReportList list;
    const int id = list.Create(ResultListOptions(host));
    ASSERT_GT(id, 0);
    for (int i = 0; i < 20; ++i) list.Model().AddRow("row " + std::to_string(i + 1));
    std::vector<Args> clicks;
    list.Model().SetCellClickHandler([&](std::intptr_t a, std::intptr_t b, std::intptr_t c) {
        clicks.push_back({a, b, c});
    });
    // Row 2 spans control y 57..87 (window y 92..122).
    Send(WM_MOUSEMOVE, 100, 100);
    EXPECT_EQ(list.Model().HotRow(), 2);
    Click(100, 100);
    EXPECT_EQ(list.Model().SelectedRow(), 2);
    EXPECT_EQ(clicks, (std::vector<Args>{{id, 2, 1}}));
    Click(100, 100);
    EXPECT_EQ(clicks.size(), 1u) << "the selected row fires nothing";

    // The focused list gets the arrow keys.
    ASSERT_EQ(window.SetFocusControl(id), 1);
    SendMessageA(host, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(host, WM_KEYUP, VK_DOWN, 0);
    EXPECT_EQ(list.Model().SelectedRow(), 3);

    // The application's 0-pixel bars still scroll by wheel: one row per notch.
    ASSERT_TRUE(list.Model().Bar(ReportBar::Vertical).Shown);
    SendMessageA(host, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(100, 100));
    EXPECT_EQ(list.Model().VOffset(), 30);
    EXPECT_EQ(list.Model().HotRow(), 0);
    SendMessageA(host, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(100, 100));
    EXPECT_EQ(list.Model().VOffset(), 0);
}

// Over a column's right edge the list shows the sizing cursor; off the edge the window's own
// cursor is back at once, also while the pointer stays over the list.
TEST_F(ReportListControlTest, TheSizingCursorShowsOnlyOverAColumnEdge) {
    ReportList list;
    ASSERT_GT(list.Create(ResultListOptions(host)), 0);
    list.Model().ColumnResizing(1);
    list.Model().AddColumn("b", {}, 100);
    for (int i = 0; i < 3; ++i) list.Model().AddRow("row");
    const ReportColumn* first = list.Model().Column(1);
    ASSERT_TRUE(first);
    const int edgeX = 8 + first->Left + first->Width - 2;  // within its last 5 pixels
    const int headerY = 35 + 10;
    const auto windowCursor = reinterpret_cast<HCURSOR>(GetPropValue(host, kPropWindowCursor));
    const HCURSOR sizing = LoadCursorA(nullptr, MAKEINTRESOURCEA(32644));  // IDC_SIZEWE
    ASSERT_TRUE(windowCursor);
    ASSERT_NE(windowCursor, sizing);
    // The cursor the window shows once the pointer has moved to (x, y): a pointer's move comes
    // with WM_SETCURSOR, which shows the class cursor.
    const auto shownAt = [&](int x, int y) {
        Send(WM_MOUSEMOVE, x, y);
        SendMessageA(host, WM_SETCURSOR, reinterpret_cast<WPARAM>(host), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(shownAt(edgeX, headerY), sizing) << "over the edge";
    EXPECT_EQ(shownAt(100, 100), windowCursor) << "over a cell";
    EXPECT_EQ(shownAt(60, headerY), windowCursor) << "over a header cell";
    EXPECT_EQ(shownAt(edgeX, headerY), sizing) << "over the edge again";
    EXPECT_EQ(shownAt(60, headerY), windowCursor);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(host, GCLP_HCURSOR)), windowCursor);
}

// An editor that keeps its text and place.
class RecordingEditor : public ReportCellEditor {
public:
    bool Open(const Placement& placement) override {
        open = true;
        last = placement;
        text = placement.text;
        ++opens;
        return true;
    }
    bool IsOpen() const override { return open; }
    std::string Text() const override { return text; }
    void Close() override { open = false; }
    void Follow(std::optional<RECT> bounds) override { follows.push_back(bounds); }

    bool open = false;
    std::vector<std::optional<RECT>> follows;  // where the list asked it to go, in order
    Placement last;
    std::string text;
    int opens = 0;
};

TEST_F(ReportListControlTest, EditorOpensOverTheCellInWindowCoordinates) {
    RecordingEditor editor;
    ReportList list;
    list.Create(ResultListOptions(host));
    list.Model().AddRow("一");
    list.Model().AddRow("二");

    list.SetCellEditor(&editor);
    Send(WM_MOUSEMOVE, 100, 100);
    ASSERT_EQ(list.BeginCellEdit(0, 0, false), 1);
    ASSERT_TRUE(editor.open);
    EXPECT_EQ(editor.last.host, host);
    EXPECT_EQ(editor.last.container, 0) << "a control of the window, not of the list";
    EXPECT_EQ(editor.text, "二");
    const RECT cell = *list.Model().GetCellRect(2, 1);
    EXPECT_EQ(editor.last.left, 8 + cell.left);
    EXPECT_EQ(editor.last.top, 35 + cell.top);
    EXPECT_EQ(editor.last.width, list.Model().ColumnWidth(1));
    EXPECT_EQ(editor.last.height, 30);
    EXPECT_FALSE(editor.last.backColour.has_value()) << "the edit box's own look";
    EXPECT_FALSE(editor.last.border.has_value());

    // Another cell commits the open edit first.
    editor.text = "二二";
    ASSERT_EQ(list.BeginCellEdit(1, 1, false), 1);
    EXPECT_EQ(list.Model().GetCellText(2, 1), "二二");
    EXPECT_EQ(editor.opens, 2);
    EXPECT_EQ(list.EndCellEdit(), 1);
    EXPECT_EQ(list.Model().GetCellText(1, 1), "一") << "unchanged";
    EXPECT_FALSE(editor.open);

    // The caller's routines go to the editor, which ends nothing itself: the caller's routine
    // ends the edit through the list.
    list.BeginCellEdit(1, 2, [&](EventArgsView) { return list.EndCellEdit(); }, {}, false);
    editor.text = "改";
    ASSERT_TRUE(editor.last.keyDownRoutine);
    EXPECT_FALSE(editor.last.deactivatedRoutine);
    editor.last.keyDownRoutine({0, VK_RETURN, 0});
    EXPECT_EQ(list.Model().GetCellText(2, 1), "改");
    EXPECT_FALSE(editor.open);

    list.BeginCellEdit(1, 1, false);
    list.DestroyControl();
    EXPECT_FALSE(editor.open) << "the list's end closes its edit";
}

// dst (opaque) with colour at alpha over it, per channel.
int Over(int dst, int src, int alpha) { return (src * alpha + dst * (255 - alpha) + 127) / 255; }

struct Rgb {
    int r, g, b;
};

// The composed colour of the list's back (white at 50 over the black window) under a fill.
Rgb OverBack(COLORREF fill, int alpha) {
    const int back = Over(0, 255, 50);
    return {Over(back, GetRValue(fill), alpha), Over(back, GetGValue(fill), alpha), Over(back, GetBValue(fill), alpha)};
}

bool NearRgb(std::uint32_t pixel, Rgb c, int tolerance = 3) {
    return std::abs(static_cast<int>((pixel >> 16) & 0xFF) - c.r) <= tolerance &&
           std::abs(static_cast<int>((pixel >> 8) & 0xFF) - c.g) <= tolerance &&
           std::abs(static_cast<int>(pixel & 0xFF) - c.b) <= tolerance;
}

bool IsWhite(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) > 200;
}

// Whether some pixel of the window rectangle is white.
bool AnyWhite(const ReportListControlTest*, HDC dc, RECT r) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (IsWhite(sbtest::SurfacePixel(dc, x, y))) return true;
        }
    }
    return false;
}

TEST_F(ReportListControlTest, ResultListPixels) {
    ReportList list;
    const int id = list.Create(ResultListOptions(host));
    ASSERT_GT(id, 0);
    // Inserted before the created column, as the application does.
    const char* titles[] = {"歌名", "歌手", "调号", "速度", "来源"};
    for (int i = 0; i < 5; ++i) list.Model().AddColumn(titles[i], {}, 120, i + 1);
    for (int i = 0; i < 4; ++i) list.Model().AddRow("WWWWWWWW");
    FirstShow();
    const HDC composite = window.CompositeDC.GetHDC();

    // Rows begin at control y 27 (window 62), 30 high; boxes drawn on their edges.
    const int x = 8 + 300, plainY = 35 + 27 + 95;  // row 4, column 3: no text, no lines
    EXPECT_TRUE(NearRgb(Composed(x, plainY), {Over(0, 255, 50), Over(0, 255, 50), Over(0, 255, 50)}))
        << std::hex << Composed(x, plainY);
    EXPECT_TRUE(NearRgb(Composed(x, 35 + 27 + 30), {0, 0, 255})) << "the grid in blue " << std::hex
                                                                 << Composed(x, 35 + 27 + 30);

    // Hover over row 1: orange at alpha 200 over the back.
    const int rowOneY = 35 + 27 + 20;
    Send(WM_MOUSEMOVE, 600, rowOneY);
    ASSERT_EQ(list.Model().HotRow(), 1);
    EXPECT_TRUE(NearRgb(Composed(600, rowOneY), OverBack(RGB(255, 128, 0), 200))) << std::hex << Composed(600, rowOneY);
    EXPECT_TRUE(NearRgb(Composed(x, plainY), {Over(0, 255, 50), Over(0, 255, 50), Over(0, 255, 50)}))
        << "other rows stay";

    // Selecting row 2: blue at alpha 200 with white text; row 3's text is not white.
    list.Model().SelectRow(2);
    const int rowTwoY = 35 + 27 + 30 + 20;
    EXPECT_TRUE(NearRgb(Composed(600, rowTwoY), OverBack(RGB(0, 102, 178), 200))) << std::hex << Composed(600, rowTwoY);
    const RECT textTwo{8 + 2, 35 + 57 + 2, 8 + 100, 35 + 87 - 2};
    const RECT textThree{8 + 2, 35 + 87 + 2, 8 + 100, 35 + 117 - 2};
    EXPECT_TRUE(AnyWhite(this, composite, textTwo));
    EXPECT_FALSE(AnyWhite(this, composite, textThree));

    // The parts repainted alone equal a whole redraw.
    std::vector<std::uint32_t> parts;
    for (int y = 35; y < 35 + 200; y += 3) parts.push_back(Composed(600, y));
    // (Hidden, the list keeps no picture: shown again it is painted whole.)
    list.Visible(0);
    list.Visible(1);
    list.Refresh();
    std::vector<std::uint32_t> whole;
    for (int y = 35; y < 35 + 200; y += 3) whole.push_back(Composed(600, y));
    EXPECT_EQ(parts, whole);
}

TEST_F(ReportListControlTest, CheckGlyphsAreDrawnInTheirColumn) {
    ReportList list;
    list.Create({.parent = host, .width = 300, .height = 200, .backColour = 0x000000, .backAlpha = 255});
    list.Model().ColumnHasCheckBoxes(1, kReportCheckBoxes);
    list.Model().AddRow("");
    list.Model().AddRow("");
    list.Model().SetCellCheck(2, 1, 1);
    FirstShow();
    const HDC composite = window.CompositeDC.GetHDC();
    const RECT one = *list.Model().GetCellRect(1, 1);
    const RECT two = *list.Model().GetCellRect(2, 1);
    const POINT a = ReportListModel::CheckGlyphPosition(one, kReportCheckBoxes);
    const POINT b = ReportListModel::CheckGlyphPosition(two, kReportCheckBoxes);
    int differing = 0, drawn = 0;
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 21; ++dx) {
            const std::uint32_t p = sbtest::SurfacePixel(composite, a.x + dx, a.y + dy);
            const std::uint32_t q = sbtest::SurfacePixel(composite, b.x + dx, b.y + dy);
            if ((p & 0xFFFFFF) != 0) ++drawn;
            if (p != q) ++differing;
        }
    }
    EXPECT_GT(drawn, 20) << "the empty box";
    EXPECT_GT(differing, 5) << "the tick on the checked row";
}

// Option columns show circles and check-box columns boxes; a column of any other check mode shows
// nothing where a glyph would be: its checked cell looks as in a column without checks.
TEST_F(ReportListControlTest, OnlyOptionAndCheckBoxColumnsShowAGlyph) {
    struct Case {
        int mode;
        bool glyph;
    };
    const Case cases[] = {
        {kReportOptionChecks, true}, {kReportCheckBoxes, true}, {3, false}, {7, false}, {-1, false},
    };
    constexpr int kSpacing = 110;
    // The list without checks first, then one list per case to its right, each with one checked row.
    std::vector<std::unique_ptr<ReportList>> lists;
    for (int i = 0; i <= static_cast<int>(std::size(cases)); ++i) {
        auto& list = *lists.emplace_back(std::make_unique<ReportList>());
        ASSERT_GT(list.Create({.parent = host, .left = i * kSpacing, .width = 100, .height = 80,
                               .backColour = 0x000000, .backAlpha = 255}), 0);
        list.Model().AddRow("");
        if (i > 0) {
            list.Model().ColumnHasCheckBoxes(1, cases[i - 1].mode);
            ASSERT_EQ(list.Model().SetCellCheck(1, 1, 1), 1);
        }
    }
    FirstShow();
    const HDC composite = window.CompositeDC.GetHDC();
    // Both glyphs lie within the 18 x 18 pixels from the check box's top left corner.
    const RECT cell = *lists[0]->Model().GetCellRect(1, 1);
    const POINT from = ReportListModel::CheckGlyphPosition(cell, kReportCheckBoxes);
    for (int i = 1; i <= static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i - 1].mode);
        int differing = 0;
        for (int dy = 0; dy < 18; ++dy) {
            for (int dx = 0; dx < 18; ++dx) {
                const std::uint32_t plain = sbtest::SurfacePixel(composite, from.x + dx, from.y + dy);
                const std::uint32_t p = sbtest::SurfacePixel(composite, i * kSpacing + from.x + dx, from.y + dy);
                if (p != plain) ++differing;
            }
        }
        if (cases[i - 1].glyph) {
            EXPECT_GT(differing, 20);
        } else {
            EXPECT_EQ(differing, 0);
        }
        EXPECT_EQ(lists[i]->Model().CellTextOffset(1), 20) << "the glyph's room stays free";
    }
}

// A cell's text follows its picture: a picture that does not decode takes no room, and the text
// then starts where it would after a picture 0 pixels wide, 4 pixels right of a cell without one.
TEST_F(ReportListControlTest, ACellTextFollowsItsPictureEvenOneThatDoesNotDecode) {
    ReportList list;
    ASSERT_GT(list.Create({.parent = host, .width = 300, .height = 200, .backColour = 0xFFFFFF, .backAlpha = 255}), 0);
    const drawing::Bytes undecodable{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    const drawing::Bytes clear10 = MakeFilledPicture(10, 10, 0x00000000);  // 10 wide, nothing drawn
    list.Model().AddRow("WW");
    list.Model().AddRow("WW", undecodable);
    list.Model().AddRow("WW", clear10);
    FirstShow();
    // The first x of the row's cell where something differs from the white back.
    const auto firstInk = [&](int row) {
        const RECT cell = *list.Model().GetCellRect(row, 1);
        for (int x = cell.left; x < cell.right; ++x) {
            for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
                if (!sbtest::Near(Composed(x, y), 0xFFFFFFFFu, 60)) return x;
            }
        }
        return -1;
    };
    const int plain = firstInk(1);
    ASSERT_GE(plain, 0) << "no text drawn";
    EXPECT_EQ(firstInk(2) - plain, 4) << "after a picture that does not decode";
    EXPECT_EQ(firstInk(3) - plain, 14) << "after a picture 10 pixels wide";
}

// Scrolling by moving the picture: a wheel notch paints the rows that came into view and the row
// that lost its hot look, the picture equals a whole paint after every scroll and change, and the
// bar's thumb follows the wheel.
class ReportListScrollingTest : public ReportListControlTest {
protected:
    // The results list with a 12-pixel bar, 500 wide; 329 high: ten 30-pixel rows fill the lines
    // under the 25-pixel header exactly.
    // adjust changes the options before the list is made.
    void Make(int height, const std::function<void(ReportListCreateOptions&)>& adjust = {}) {
        ReportListCreateOptions options = ResultListOptions(host);
        options.width = 500;
        options.height = height;
        options.scrollBarWidth = 12;
        options.firstColumnWidth = 100;  // the columns fit: no horizontal bar
        if (adjust) adjust(options);
        ASSERT_GT(list.Create(options), 0);
        ReportListModel& m = list.Model();
        m.AddColumn("歌名", {}, 200, 1, false);
        m.AddColumn("调号", {}, 120, 2, false);
        for (int i = 1; i <= 120; ++i) {
            m.AddRow("第 " + std::to_string(i) + " 首", {}, 0, std::nullopt, false);
            m.SetCell(i, 2, std::to_string(i * 7), std::nullopt, false);
            if (i % 4 == 2) m.SetCellBackground(i, 2, 0x30A0F0, 120, 0);
        }
        m.Refresh();
    }
    std::intptr_t Wheel(WPARAM wheel) { return SendControlMessage(list.GetControlId(), host, WM_MOUSEWHEEL, wheel, 0); }
    HDC Surface(int id) const { return ControlEntry(host, id)->Surface.GetHDC(); }
    std::vector<std::uint32_t> Pixels(int id) const { return sbtest::SurfacePixels(Surface(id)); }
    // The first line where the list's surface differs from a whole paint of it ("" when none).
    std::string DifferenceFromWholePaint() {
        const std::vector<std::uint32_t> shown = Pixels(list.GetControlId());
        // A hidden list keeps no surface: shown again it is painted whole.
        list.Visible(0);
        list.Visible(1);
        list.Redraw(0);
        const std::vector<std::uint32_t> whole = Pixels(list.GetControlId());
        if (shown.size() != whole.size()) return "sizes differ";
        const int width = ControlEntry(host, list.GetControlId())->Surface.GetWidth();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] != whole[i]) {
                return std::to_string(i % width) + "," + std::to_string(i / width) + ": " + std::to_string(shown[i]) +
                       " vs " + std::to_string(whole[i]);
            }
        }
        return "";
    }
    // Notches down and up and jumps of the bar, each compared with a whole paint: the first
    // difference ("" when none).
    std::string ScrollsDifferingFromWholePaints() {
        for (int notch = 0; notch < 3; ++notch) {
            Wheel(kWheelDown);
            if (std::string d = DifferenceFromWholePaint(); !d.empty()) return "down " + std::to_string(notch) + ": " + d;
        }
        Wheel(kWheelUp);
        if (std::string d = DifferenceFromWholePaint(); !d.empty()) return "up: " + d;
        for (int position : {400, 421, 2000}) {
            list.Notify(position);
            if (std::string d = DifferenceFromWholePaint(); !d.empty()) return "to " + std::to_string(position) + ": " + d;
        }
        return "";
    }
    std::uint64_t RowsPaintedBy(WPARAM wheel) {
        const std::uint64_t before = list.PaintedRowCount();
        Wheel(wheel);
        return list.PaintedRowCount() - before;
    }

    ReportList list;
};

TEST_F(ReportListScrollingTest, ANotchPaintsTheRowsThatCameIntoViewAndTheOneThatWasHot) {
    Make(329);
    const int y = 35 + 27 + 3 * 30 + 10;  // row 4, in window coordinates
    SendMessageA(host, WM_MOUSEMOVE, 0, MAKELPARAM(100, y));
    ASSERT_EQ(list.Model().HotRow(), 4);
    EXPECT_EQ(RowsPaintedBy(kWheelDown), 2u) << "the row below, and row 4 losing its hot look";
    EXPECT_EQ(RowsPaintedBy(kWheelDown), 1u);
    EXPECT_EQ(RowsPaintedBy(kWheelDown), 1u);
    EXPECT_EQ(RowsPaintedBy(kWheelUp), 1u);
    EXPECT_LT(RowsPaintedBy(kWheelDown), 3u) << "never every row in view";
}

TEST_F(ReportListScrollingTest, AMovedPictureEqualsAWholePaint) {
    Make(311);  // rows cut at the bottom
    list.Model().SelectRow(5);
    for (int notch = 0; notch < 8; ++notch) {
        Wheel(kWheelDown);
        ASSERT_EQ(DifferenceFromWholePaint(), "") << "down, notch " << notch;
    }
    Wheel(kWheelUp);
    ASSERT_EQ(DifferenceFromWholePaint(), "") << "up";
    for (int position : {400, 395, 1, 2000}) {
        list.Notify(position);
        ASSERT_EQ(DifferenceFromWholePaint(), "") << "to " << position;
    }
    // A change made without a redraw shows at the next one.
    list.Model().SetCell(list.Model().FirstVisible() + 2, 1, "改过的", std::nullopt, false);
    Wheel(kWheelDown);
    EXPECT_EQ(DifferenceFromWholePaint(), "") << "changed row";
}

// The lines a scroll paints afresh start from the back and border the whole paint drew, and their
// rows leave out fills that change nothing and draw a boxed grid in one go: in every look the
// picture stays that of a whole paint.
TEST_F(ReportListScrollingTest, AMovedPictureEqualsAWholePaintInEveryLook) {
    struct Look {
        const char* name;
        std::function<void(ReportListCreateOptions&)> options;
        std::function<void(ReportListModel&)> dress;
        bool moves = true;  // a notch moves the picture (else the list is painted whole)
    };
    const auto cellFills = [](ReportListModel& m) {
        for (int i = 1; i <= m.GetRowCount(); ++i) {
            if (i % 3 == 0) m.SetCellBackground(i, 1, 0x2020C0, 90, 0);
            if (i % 5 == 1) m.SetCellBackground(i, 3, 0x00FF00, 0, 0);  // a colour at alpha 0
        }
    };
    const auto checkBoxes = [&](ReportListModel& m) {
        cellFills(m);
        m.ColumnHasCheckBoxes(1, kReportCheckBoxes);
        for (int i = 1; i <= m.GetRowCount(); i += 3) m.SetCellCheck(i, 1, 1);
    };
    const Look looks[] = {
        {"bordered, columns wider than the list, scrolled sideways",
         [](ReportListCreateOptions& o) {
             o.borderFlag = 1;
             o.borderColour = 0x336699;
             o.firstColumnWidth = 0;
         },
         [](ReportListModel& m) {
             m.OnHScroll(37);
             m.SelectRow(7);
         }},
        {"horizontal grid, cell fills and gloss",
         [](ReportListCreateOptions& o) {
             o.gridStyle = kReportGridHorizontal;
             o.borderFlag = 1;
         },
         [&](ReportListModel& m) {
             cellFills(m);
             m.CellGloss(1);
         }},
        {"vertical grid, cell fills, check boxes",
         [](ReportListCreateOptions& o) { o.gridStyle = kReportGridVertical; },
         checkBoxes},
        // A 16-pixel box in a 15-pixel row reaches into the row above it.
        {"check boxes taller than the rows",
         [](ReportListCreateOptions& o) { o.rowHeight = 15; },
         checkBoxes,
         false},
        // A column whose check mode shows no glyph has none to reach out of the rows.
        {"a check mode without glyphs in rows lower than the glyphs",
         [](ReportListCreateOptions& o) { o.rowHeight = 12; },
         [](ReportListModel& m) {
             m.ColumnHasCheckBoxes(1, 3);
             for (int i = 1; i <= m.GetRowCount(); i += 3) m.SetCellCheck(i, 1, 1);
         }},
        {"boxes, cell fills, option circles, selection gradient",
         [](ReportListCreateOptions& o) { o.rowHeight = 17; },
         [&](ReportListModel& m) {
             cellFills(m);
             m.ColumnHasCheckBoxes(2, kReportOptionChecks);
             m.SetCellCheck(9, 2, 1);
             m.SelectionGradient(1);
             m.SelectRow(8);
         }},
        {"no grid, a hot row at alpha 0",
         [](ReportListCreateOptions& o) {
             o.gridStyle = kReportGridNone;
             o.hotAlpha = 0;
         },
         [](ReportListModel& m) { m.HotGradient(1); }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        list.DestroyControl();
        Make(311, look.options);
        look.dress(list.Model());
        list.Refresh();
        const std::uint64_t painted = RowsPaintedBy(kWheelDown);
        EXPECT_EQ(painted <= 2u, look.moves) << painted << " rows painted";
        // A hot row moves with the rows on the bar's jumps (a wheel notch drops it).
        SendMessageA(host, WM_MOUSEMOVE, 0, MAKELPARAM(100, 35 + 27 + 2 * list.Model().Look().RowHeight + 5));
        EXPECT_EQ(ScrollsDifferingFromWholePaints(), "");
    }
}

TEST_F(ReportListScrollingTest, TheThumbFollowsTheWheel) {
    Make(329);
    const int bar = list.VBar().GetControlId();
    ASSERT_NE(list.VBar().LayeredControl::Visible(), 0);
    const std::vector<std::uint32_t> before = Pixels(bar);
    for (int notch = 0; notch < 10; ++notch) Wheel(kWheelDown);
    EXPECT_NE(Pixels(bar), before);
}

}  // namespace

namespace {

// The list's own cached picture, as the fades and repaints leave it (premultiplied ARGB).
std::uint32_t ListPixel(const ReportList& list, int x, int y) {
    const ControlRecord* entry = ControlEntry(list.GetHostWindow(), list.GetControlId());
    return entry != nullptr ? entry->Surface.GetPixel(x, y) : 0;
}

}  // namespace

TEST_F(ReportListControlTest, MessageHookRunsBeforeOrAfterTheListsOwnHandling) {
    ReportList list;
    const int id = list.Create(ResultListOptions(host));
    ASSERT_GT(id, 0);
    for (int i = 0; i < 20; ++i) list.Model().AddRow("row");
    struct Seen {
        std::vector<std::intptr_t> args;
        int mouseRow = 0;  // the list's row under the mouse when the hook ran
        int vOffset = 0;
    };
    std::vector<Seen> seen;
    const auto hook = [&](EventArgsView a) {
        seen.push_back({{a.begin(), a.end()}, list.Model().GetMouseRow(0), list.Model().VOffset()});
        return std::intptr_t{0};
    };
    const auto find = [&](UINT message) -> const Seen* {
        for (const Seen& s : seen) {
            if (s.args.size() == 5 && s.args[2] == static_cast<std::intptr_t>(message)) return &s;
        }
        return nullptr;
    };

    // Before: the list has not seen the move yet. Row 2 lies at window y 92..122.
    list.SetMessageHook(hook, 0);
    Send(WM_MOUSEMOVE, 100, 100);
    const Seen* before = find(WM_MOUSEMOVE);
    ASSERT_NE(before, nullptr) << "a real window message reaches the hook";
    EXPECT_EQ(before->args, (std::vector<std::intptr_t>{ToArg(host), id, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100)}));
    EXPECT_EQ(before->mouseRow, 0);
    EXPECT_EQ(list.Model().GetMouseRow(0), 2);

    // After: the list has handled it, the wheel (which the list answers itself) included.
    seen.clear();
    list.SetMessageHook(hook, 1);
    Send(WM_MOUSEMOVE, 100, 130);
    ASSERT_NE(find(WM_MOUSEMOVE), nullptr);
    EXPECT_EQ(find(WM_MOUSEMOVE)->mouseRow, 3);
    SendMessageA(host, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(100, 130));
    ASSERT_NE(find(WM_MOUSEWHEEL), nullptr);
    EXPECT_EQ(find(WM_MOUSEWHEEL)->vOffset, 30);

    seen.clear();
    list.SetMessageHook({}, 0);
    Send(WM_MOUSEMOVE, 100, 100);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ReportListControlTest, TheMessageHookStaysWhenTheListIsDestroyed) {
    ReportList list;
    ASSERT_GT(list.Create(ResultListOptions(host)), 0);
    struct Seen {
        std::intptr_t message;
        int mouseRow;  // the list's row under the mouse when the hook ran
    };
    std::vector<Seen> seen;
    list.SetMessageHook(
        [&](EventArgsView a) {
            seen.push_back({a[2], list.Model().GetMouseRow(0)});
            return std::intptr_t{0};
        },
        1);
    list.DestroyControl();
    ASSERT_GT(list.Create(ResultListOptions(host)), 0);
    for (int i = 0; i < 5; ++i) list.Model().AddRow("row");
    seen.clear();
    // Row 2 lies at window y 92..122.
    Send(WM_MOUSEMOVE, 100, 100);
    ASSERT_FALSE(seen.empty()) << "the hook outlives the list's rows";
    EXPECT_EQ(seen.front().message, WM_MOUSEMOVE);
    EXPECT_EQ(seen.front().mouseRow, 2) << "and runs after the list's own handling still";
}

TEST_F(ReportListControlTest, RowsFadeInWhenAskedAndTheLeavingEndsTheFade) {
    ReportList list;
    const int id = list.Create({.parent = host, .width = 300, .height = 200, .rowHeight = 30, .headerHeight = 25,
                                .hotColour = 0x0000FF, .hotAlpha = 255, .backColour = 0x000000, .backAlpha = 255});
    ASSERT_GT(id, 0);
    for (int i = 0; i < 3; ++i) list.Model().AddRow("");
    FirstShow();
    // Row 1 spans control y 27..57; the hot colour is pure red at full strength.
    const std::uint32_t plain = ListPixel(list, 150, 40);
    const std::uint32_t hot = 0xFFFF0000;
    ASSERT_TRUE(sbtest::Near(plain, 0xFF000000)) << std::hex << plain;

    // Without the option the hot row is there at once.
    Send(WM_MOUSEMOVE, 150, 40);
    EXPECT_TRUE(sbtest::Near(ListPixel(list, 150, 40), hot)) << std::hex << ListPixel(list, 150, 40);
    EXPECT_TRUE(list.Animations().empty());
    Send(WM_MOUSEMOVE, 150, 100);  // row 3: row 1 is plain again

    // With it the row comes in over several frames of the animation timer, each nearer the end.
    list.Model().RowFade(1);
    Send(WM_MOUSEMOVE, 150, 40);
    ASSERT_EQ(list.Model().HotRow(), 1);
    ASSERT_EQ(list.Animations().size(), 2u) << "row 3 fading out, row 1 in";
    EXPECT_EQ(list.FindAnimation(1), 2);
    int red = static_cast<int>((ListPixel(list, 150, 40) >> 16) & 0xFF);
    EXPECT_GT(red, 0);
    EXPECT_LT(red, 128) << "the first frame is faint";
    int frames = 0;
    while (!list.Animations().empty() && frames < 20) {
        list.OnAnimationTimer(host, WM_TIMER, list.AnimationTimerId, 0);
        const int next = static_cast<int>((ListPixel(list, 150, 40) >> 16) & 0xFF);
        EXPECT_GE(next, red);
        red = next;
        ++frames;
    }
    EXPECT_GT(frames, 3);
    EXPECT_TRUE(sbtest::Near(ListPixel(list, 150, 40), hot)) << "the last frame is the row itself";

    // Leaving stops the running fades and shows the row without its highlight at once.
    Send(WM_MOUSEMOVE, 150, 70);
    ASSERT_FALSE(list.Animations().empty());
    SendMessageA(host, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(list.FindAnimation(2), 0);
    EXPECT_TRUE(sbtest::Near(ListPixel(list, 150, 70), plain)) << std::hex << ListPixel(list, 150, 70);
    EXPECT_TRUE(sbtest::Near(ListPixel(list, 150, 40), plain));
}

TEST_F(ReportListControlTest, SkinClipsTheBackToItsRoundedInsideAndShowsTheState) {
    // Four one-colour states, 12 x 12, drawn at the control's top left (read at (1, 2), inside
    // the inset, where the header does not reach); inset 3, corners 16.
    drawing::SkinImage skin;
    ASSERT_TRUE(skin.Load(MakeFilledPicture(12, 12, 0xFF0000FF), MakeFilledPicture(12, 12, 0xFF00FF00),
                          MakeFilledPicture(12, 12, 0xFFFF0000), MakeFilledPicture(12, 12, 0xFFFFFF00), 16, 3));
    ReportList list;
    const int id = list.Create({.parent = host, .width = 200, .height = 120, .headerHeight = 25,
                                .backColour = 0xFFFFFF, .backAlpha = 255, .skin = &skin});
    ASSERT_GT(id, 0);
    ASSERT_EQ(list.Model().Look().BorderWidth, 3);
    FirstShow();
    EXPECT_EQ(ListPixel(list, 1, 2), 0xFF0000FFu) << "state 0: normal";
    // The back fills the rounded inside: the middle of the bottom edge, not the corner beyond it.
    EXPECT_EQ(ListPixel(list, 100, 120 - 3 - 2), 0xFFFFFFFFu);
    EXPECT_EQ(ListPixel(list, 200 - 3 - 1, 120 - 3 - 1), 0u) << std::hex << ListPixel(list, 196, 116);
    EXPECT_EQ(ListPixel(list, 1, 100), 0u) << "outside the inset";

    Send(WM_MOUSEMOVE, 100, 60);
    ASSERT_EQ(list.IsHot(), 1);
    list.Refresh();
    EXPECT_EQ(ListPixel(list, 1, 2), 0xFF00FF00u) << "state 1: the mouse over it";
    ASSERT_EQ(window.SetFocusControl(id), 1);
    list.Refresh();
    EXPECT_EQ(ListPixel(list, 1, 2), 0xFFFF0000u) << "state 2: focused";
    list.Disabled(1);
    list.Refresh();
    EXPECT_EQ(ListPixel(list, 1, 2), 0xFFFFFF00u) << "state 3: disabled";
}

TEST_F(ReportListControlTest, EditBoxFollowsItsCellAndHidesWhileItIsOutOfView) {
    ReportList list;
    list.Create(ResultListOptions(host));
    for (int i = 1; i <= 20; ++i) list.Model().AddRow("row " + std::to_string(i));
    ASSERT_EQ(list.BeginCellEdit(1, 2, false), 1);
    LayeredEditBox& box = list.EditBox();
    ASSERT_GT(box.GetControlId(), 0);
    const auto boxAtCell = [&](int row) {
        const std::optional<RECT> cell = list.Model().GetCellRect(row, 1);
        if (!cell) return false;
        const RECT b = box.GetAbsoluteBounds();
        return b.left == 8 + cell->left && b.top == 35 + cell->top && b.right - b.left == cell->right - cell->left &&
               b.bottom - b.top == 30;
    };
    ASSERT_TRUE(boxAtCell(2));

    // A row inserted above moves the cell (and the edit with it) one row down.
    list.Model().AddRow("new", {}, 0, 1);
    EXPECT_EQ(list.Model().EditRow(), 3);
    EXPECT_TRUE(boxAtCell(3));
    list.Model().DeleteRow(1);
    EXPECT_TRUE(boxAtCell(2));

    // Scrolled out of view (the edit stays open): hidden; back in view: shown over its cell.
    list.Model().EnsureRowVisible(20);
    EXPECT_TRUE(box.GetControlId() > 0) << "no commit on scrolling was asked";
    EXPECT_EQ(box.LayeredControl::Visible(), 0);
    list.Model().EnsureRowVisible(1);
    EXPECT_EQ(box.LayeredControl::Visible(), 1);
    EXPECT_TRUE(boxAtCell(2));
    list.Model().EnsureRowVisible(3);
    list.Model().Notify(16);  // half a row down: the box moves up with its cell
    EXPECT_TRUE(boxAtCell(2));

    // The text goes to the cell the box was opened on.
    box.Title("edited");
    EXPECT_EQ(list.EndCellEdit(), 1);
    EXPECT_EQ(list.Model().GetCellText(2, 1), "edited");
    EXPECT_EQ(list.Model().GetCellText(3, 1), "row 3");
}
