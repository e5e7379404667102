// The graphic button group: layout, hit tests, clicks, check mode, tooltips.
#include <gtest/gtest.h>

#include <algorithm>

#include <windows.h>
#include <commctrl.h>

#include "embedded/window_artwork.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/button/graphic_button_group.h"
#include "toolkit/window/message_delivery.h"

namespace {

using namespace toolkit;

// The title-button strip of style 1: cells 20 high, 1..3 39 wide, 4..18 28 wide.
drawing::ImageStrip Strip() {
    // Loads the embedded strip into a fresh ImageStrip; SetUp then requires 18 cells, so every
    // cell index the tests use exists.
    const auto bytes = embedded::TitleStripStyle1();
    drawing::ImageStrip strip;
    strip.Load(drawing::Bytes(bytes.begin(), bytes.end()));
    return strip;
}

class GroupTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        // The host is 300 by 200, and the group coordinates used below are in this window's client
        // area.
        host_ = window_.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host_);
        strip_ = Strip();
        ASSERT_EQ(strip_.GetCount(), 18);
    }
    // A group of three buttons (cells 4, 10 and 1: 28, 28 and 39 wide) at (10, 10), 21 high.
    int MakeGroup(GraphicButtonGroup& group, int checkMode = 0) {
        // The three cells are 28 + 28 + 39 = 95 wide, exactly the group's width, so the row starts
        // at the group's left edge; the height of 21 leaves one spare row below the 20-high cells.
        const int id = group.Create(host_, strip_, {.left = 10, .top = 10, .width = 95, .height = 21, .checkMode = checkMode});
        group.AddButton(4, {.hot = 5, .pressed = 6, .tooltip = "一"});
        group.AddButton(10, {.hot = 11, .pressed = 12, .tooltip = "二"});
        group.AddButton(1, {.hot = 2, .pressed = 3, .tooltip = "三"});
        return id;
    }
    // A point inside button index of a group made by MakeGroup, in window coordinates.
    static LPARAM Inside(const GraphicButtonGroup& group, int index) {
        const RECT r = group.ButtonRect(index);
        // ButtonRect is relative to the group, so adding the group's origin (10, 10) gives host
        // coordinates; for example, button 2 (28..56, 0..20) gives (52, 20).
        return MAKELPARAM(10 + (r.left + r.right) / 2, 10 + (r.top + r.bottom) / 2);
    }
    void Send(const GraphicButtonGroup& group, UINT message, LPARAM point) {
        SendControlMessage(group.GetControlId(), host_, message, 0, point);
    }
    // How many pixels of button index, in the group's surface, differ from that cell of the strip
    // (drawn at its own size at the button's corner).
    int DifferingFromCell(const GraphicButtonGroup& group, int index, int cell) const {
        // Reads the surface kept in the host's entry for this control, so the check is on what was
        // drawn, not on the group's own state.
        const HDC surface = ControlEntry(host_, group.GetControlId())->Surface.GetHDC();
        const DecodedPicture picture(strip_.GetBytes(cell));
        const RECT r = group.ButtonRect(index);
        int differing = 0;
        // Only the overlap of cell and button is compared, so a cell larger than its button is cut
        // off at the button's edge.
        for (int y = 0; y < std::min<int>(picture.Height(), r.bottom - r.top); ++y) {
            for (int x = 0; x < std::min<int>(picture.Width(), r.right - r.left); ++x) {
                const drawing::Argb p = picture.Pixel(x, y);
                const std::uint32_t a = p >> 24;
                std::uint32_t stored = a << 24;  // the cell's pixel as a surface keeps it: premultiplied
                // Each colour byte is scaled by alpha; for example, 0x80FF0000 is kept as
                // 0x80800000, because 255 * 128 / 255 = 128.
                for (int shift = 0; shift < 24; shift += 8) stored |= ((p >> shift & 0xFF) * a / 255) << shift;
                differing += !sbtest::Near(sbtest::SurfacePixel(surface, r.left + x, r.top + y), stored, 2);
            }
        }
        return differing;
    }

    LayeredWindow window_;
    HWND host_ = nullptr;
    drawing::ImageStrip strip_;
};

TEST_F(GroupTest, ButtonsAreLaidOutInARowCentredAcrossTheGroup) {
    GraphicButtonGroup group;
    const int id = MakeGroup(group);
    // Ids follow creation order on the host, starting at 1.
    ASSERT_EQ(id, 1);
    EXPECT_EQ(GetControlKind(host_, id), kKindGraphicButtonGroup);
    EXPECT_TRUE(ControlEntry(host_, id)->TabStop);
    // Each rect is 20 high, the cells' height, inside the 21-high group, and each button starts
    // where the previous one ends.
    const RECT expected[] = {{0, 0, 28, 20}, {28, 0, 56, 20}, {56, 0, 95, 20}};
    for (int i = 1; i <= 3; ++i) {
        const RECT r = group.ButtonRect(i);
        EXPECT_TRUE(EqualRect(&r, &expected[i - 1])) << i;
    }

    GraphicButtonGroup column;
    column.Create(host_, strip_, {.top = 100, .width = 40, .height = 90, .spacing = 3, .vertical = 1});
    column.AddButton(4);
    column.AddButton(1);
    EXPECT_EQ(column.ButtonRect(1).left, 6) << "(40 - 28) / 2";
    // The second top is the first button's height of 20 plus spacing 3; the 39-wide cell sits at
    // left 0 because (40 - 39) / 2 rounds down to 0.
    EXPECT_EQ(column.ButtonRect(2).top, 23);
    EXPECT_EQ(column.ButtonRect(2).left, 0);

    GraphicButtonGroup natural;
    natural.Create(host_, strip_);
    EXPECT_EQ(natural.LayeredObject::Width(), 554) << "the strip's size when none is given";
    EXPECT_EQ(natural.LayeredObject::Height(), 20);
}

TEST_F(GroupTest, PositionsOfAddButton) {
    GraphicButtonGroup group;
    MakeGroup(group);
    // Positions 0 and below are refused with 0, as the count of 5 after the two successful adds
    // shows; a position past the end appends and returns index 5.
    EXPECT_EQ(group.AddButton(13, {.position = 0}), 0);
    EXPECT_EQ(group.AddButton(13, {.position = -5}), 0);
    EXPECT_EQ(group.AddButton(13, {.tooltip = "first", .position = 1}), 1);
    EXPECT_EQ(group.GetTooltip(2), "一");
    EXPECT_EQ(group.AddButton(16, {.position = 99}), 5);
    EXPECT_EQ(group.ButtonCount(), 5);
    EXPECT_EQ(group.Button(1)->HotCell, 13) << "cells not given are the normal cell";
    EXPECT_EQ(group.Button(1)->DisabledCell, 13);

    // An update carrying only a tooltip keeps the cells; index 6 is past the 5 buttons and gives
    // 0, and out-of-range removes, tooltip reads and value reads answer 0 or empty too.
    EXPECT_EQ(group.UpdateButton(1, {.tooltip = "new"}), 1);
    EXPECT_EQ(group.Button(1)->NormalCell, 13);
    EXPECT_EQ(group.GetTooltip(1), "new");
    EXPECT_EQ(group.UpdateButton(6, {}), 0);
    EXPECT_EQ(group.RemoveButton(1), 1);
    EXPECT_EQ(group.RemoveButton(0), 0);
    EXPECT_EQ(group.GetTooltip(9), "");
    EXPECT_EQ(group.SetButtonValue(2, 77), 1);
    EXPECT_EQ(group.GetButtonValue(2), 77);
    EXPECT_EQ(group.GetButtonValue(9), 0);
}

TEST_F(GroupTest, HitTestsCountEdgesAndSkipDisabledButtons) {
    GraphicButtonGroup group;
    MakeGroup(group);
    // Right and bottom edges count as inside: x 38 is button 1's right edge and y 30 is button 2's
    // bottom edge (10 + 20), while y 31 misses.
    EXPECT_EQ(group.HitTest(10 + 28, 15), 1) << "a shared edge goes to the first button";
    EXPECT_EQ(group.HitTest(10 + 29, 10 + 20), 2);
    EXPECT_EQ(group.HitTest(10 + 29, 10 + 21), 0);
    EXPECT_EQ(group.HitTest(9, 15), 0);
    group.SetButtonDisabled(2);
    EXPECT_EQ(group.HitTest(10 + 40, 15), 0) << "a disabled button is never hit";
    // SetButtonDisabled with no second argument disables; passing 0 re-enables and returns 1, and
    // an index past the three buttons returns 0.
    EXPECT_EQ(group.SetButtonDisabled(2, 0), 1);
    EXPECT_EQ(group.HitTest(10 + 40, 15), 2);
    EXPECT_EQ(group.SetButtonDisabled(7), 0);
}

TEST_F(GroupTest, TheReleaseReportsTheEnabledButtonUnderIt) {
    GraphicButtonGroup group;
    const int id = MakeGroup(group);
    std::vector<std::pair<std::intptr_t, std::intptr_t>> clicks;
    // The handler receives the group's control id and the reported index, which is 0 when the
    // release is over no enabled button.
    group.SetClickHandler([&](std::intptr_t control, std::intptr_t index) { clicks.emplace_back(control, index); });

    Send(group, WM_LBUTTONDOWN, Inside(group, 2));
    EXPECT_EQ(group.GetPressedButton(), 2);
    Send(group, WM_LBUTTONUP, Inside(group, 3));  // pressed on 2, released on 3
    EXPECT_EQ(DifferingFromCell(group, 3, 2), 0) << "the button under the release is drawn hot";
    Send(group, WM_LBUTTONDOWN, Inside(group, 3));
    Send(group, WM_LBUTTONUP, Inside(group, 3));
    Send(group, WM_LBUTTONUP, Inside(group, 1));  // no press before
    Send(group, WM_LBUTTONDOWN, Inside(group, 1));
    Send(group, WM_LBUTTONUP, MAKELPARAM(200, 150));  // outside every button
    group.SetButtonDisabled(2);
    Send(group, WM_LBUTTONDOWN, Inside(group, 1));
    Send(group, WM_LBUTTONUP, Inside(group, 2));  // over a disabled button
    // Five releases give five reports: the release point decides, not the press point, and a
    // release with no press before it still reports button 1.
    const std::vector<std::pair<std::intptr_t, std::intptr_t>> expected{{id, 3}, {id, 3}, {id, 1}, {id, 0}, {id, 0}};
    EXPECT_EQ(clicks, expected);
    EXPECT_EQ(group.GetPressedButton(), 0) << "every release clears the press";
}

TEST_F(GroupTest, HoverTracksTheButtonUnderTheMouse) {
    GraphicButtonGroup group;
    MakeGroup(group);
    // Every button is drawn in its normal look before any hover, so the baseline comparison holds.
    group.Redraw(0);
    const auto normalLooks = [&] {
        return DifferingFromCell(group, 1, 4) + DifferingFromCell(group, 2, 10) + DifferingFromCell(group, 3, 1);
    };
    EXPECT_EQ(normalLooks(), 0) << "every button shows its normal cell";

    Send(group, WM_MOUSEMOVE, Inside(group, 2));
    EXPECT_EQ(group.GetHotButton(), 2);
    EXPECT_EQ(group.FindAnimation(2), 1) << "the hot look fades in";
    EXPECT_GT(DifferingFromCell(group, 2, 10), 0) << "the first frame is on its way to the hot cell";
    EXPECT_GT(DifferingFromCell(group, 2, 11), 0) << "and not there yet";
    // StopFade with an index ends that button's fade at its final look; with no index it ends
    // every fade.
    group.StopFade(2);
    EXPECT_EQ(DifferingFromCell(group, 2, 11), 0) << "the hot cell once the fade is over";
    EXPECT_GT(DifferingFromCell(group, 2, 10), 0);
    EXPECT_EQ(DifferingFromCell(group, 1, 4), 0) << "the others are left alone";
    EXPECT_EQ(DifferingFromCell(group, 3, 1), 0);

    Send(group, WM_MOUSEMOVE, Inside(group, 3));
    EXPECT_EQ(group.GetHotButton(), 3);
    group.StopFade();
    EXPECT_EQ(DifferingFromCell(group, 2, 10), 0) << "the button left goes back to its normal cell";
    EXPECT_EQ(DifferingFromCell(group, 3, 2), 0) << "the button entered shows its hot cell";

    // WM_MOUSELEAVE is sent straight to the control, so no real pointer movement is needed to
    // clear the hot button.
    SendControlMessage(group.GetControlId(), host_, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(group.GetHotButton(), 0);
    group.StopFade();
    EXPECT_EQ(normalLooks(), 0) << "all normal once the mouse has left";
}

TEST_F(GroupTest, CheckModeKeepsCheckedValues) {
    GraphicButtonGroup plain;
    MakeGroup(plain);
    // Without check mode, the checked calls change nothing and answer 0.
    EXPECT_EQ(plain.SetChecked(1, 1), 0);
    EXPECT_EQ(plain.GetChecked(1), 0);
    EXPECT_EQ(plain.Uncheck(), 0);

    GraphicButtonGroup checks;
    MakeGroup(checks, 1);
    EXPECT_EQ(checks.SetChecked(2, 1), 1);
    EXPECT_EQ(checks.GetChecked(2), 1);
    // Button 4 does not exist and Uncheck with an out-of-range index gives 0; Uncheck() with no
    // index clears every check and answers 1.
    EXPECT_EQ(checks.SetChecked(4, 1), 0);
    EXPECT_EQ(checks.Uncheck(9), 0);
    EXPECT_EQ(checks.Uncheck(), 1);
    EXPECT_EQ(checks.GetChecked(2), 0);
    EXPECT_EQ(checks.Uncheck(), 1) << "nothing checked: nothing to do";

    // A checked button shows its pressed cell: the blue plate of style 1 under the glyph.
    checks.SetChecked(1, 1);
    const HDC surface = ControlEntry(host_, checks.GetControlId())->Surface.GetHDC();
    // Pixel (1, 1) lies in button 1 (0..28 across), which is drawn from its pressed cell 6 because
    // it is checked; (29, 1) lies in button 2, which shows its normal cell 10.
    const std::uint32_t corner = sbtest::SurfacePixel(surface, 1, 1);
    EXPECT_EQ(corner >> 24, 0xFFu) << "the pressed cell's plate is opaque";
    EXPECT_EQ(sbtest::SurfacePixel(surface, 29, 1) >> 24, 0u) << "button 2 shows its clear normal cell";
}

TEST_F(GroupTest, TheTooltipIsMadeOnTheFirstHoverWrapsAt600AndGoesWithTheGroup) {
    GraphicButtonGroup group;
    MakeGroup(group);
    EXPECT_EQ(group.Tooltip().GetWindow(), nullptr) << "no tooltip window before a button is hot";
    Send(group, WM_MOUSEMOVE, MAKELPARAM(250, 150));
    EXPECT_EQ(group.Tooltip().GetWindow(), nullptr) << "a move outside the buttons makes none";

    Send(group, WM_MOUSEMOVE, Inside(group, 2));
    const HWND tip = group.Tooltip().GetWindow();
    ASSERT_TRUE(tip);
    EXPECT_EQ(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), 600);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1) << "one tool for the whole group";
    // The tool is registered on the host under the group's control id, and its rectangle is moved
    // onto the hot button, shifted by the group's origin.
    const sbtest::HeldTool tool = sbtest::ToolOf(tip, host_, static_cast<UINT_PTR>(group.GetControlId()));
    ASSERT_TRUE(tool.found);
    EXPECT_EQ(tool.text, "二");
    const RECT button = group.ButtonRect(2);
    EXPECT_EQ(tool.rect.left, 10 + button.left);
    EXPECT_EQ(tool.rect.right, 10 + button.right);
    EXPECT_TRUE(tool.flags & TTF_SUBCLASS) << "the tip watches the host's mouse itself";

    Send(group, WM_MOUSEMOVE, Inside(group, 3));
    EXPECT_EQ(group.Tooltip().GetWindow(), tip) << "the same window serves every button";
    // DestroyControl clears the buttons and the strip and takes the tooltip window with it.
    group.DestroyControl();
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(group.ButtonCount(), 0);
    EXPECT_EQ(group.Strip().GetCount(), 0);
}

}  // namespace
