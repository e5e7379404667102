// The title-bar buttons of a toolkit window: the group, its buttons and looks, the clicks that
// reach the window's actions, the window's size limits and method thunks.
#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/title_buttons.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;

// A 775 x 490 form taken over as a window painted by BitBlt, whose own procedure swallows the
// system commands (the toolkit's bookkeeping runs; nothing is really maximised or minimised).
class TitleButtonsTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        form_ = std::make_unique<sbtest::PlainWindow>(
            RECT{0, 0, 775, 490}, false, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (message == WM_SYSCOMMAND) return 0;
                return std::nullopt;
            });
    }
    // Takes the form over as a non-layered window with the given title-button flags and style, and
    // keeps its handle in host_. Any non-zero flags must leave an owned button set behind. Flags 0
    // are allowed to leave none.
    void Adopt(int flags, int style) {
        AdoptOptions o;
        o.layered = 0;
        o.titleButtonFlags = flags;
        o.titleButtonStyle = style;
        ASSERT_EQ(window_.AdoptTopLevelWindow(*form_, o), form_->get());
        host_ = *form_;
        if (flags != 0) {
            ASSERT_TRUE(window_.OwnedTitleButtons);
        }
    }
    // Dereferences the owned button set, so it is only usable after Adopt with non-zero flags.
    GraphicButtonGroup& Group() { return window_.OwnedTitleButtons->Group(); }
    // The centre of button index in the window's client area.
    LPARAM Centre(int index) {
        const RECT r = Group().ButtonRect(index);
        // The x coordinate is the middle of the button's rectangle, moved by the group's absolute
        // left. The y coordinate is 10 pixels below the group's top, inside the 20-pixel cells.
        // For example, button 3 spans 56 to 95, so x is the group's left plus 75.
        return MAKELPARAM(Group().GetAbsoluteLeft() + (r.left + r.right) / 2, Group().GetAbsoluteTop() + 10);
    }
    // A move, press, drag with the button held, and release, in that order. When press and release
    // differ, this models a drag from one button to another, which TheButtonUnderTheReleaseActs
    // relies on.
    void Click(LPARAM press, LPARAM release) {
        SendMessageA(host_, WM_MOUSEMOVE, 0, press);
        SendMessageA(host_, WM_LBUTTONDOWN, MK_LBUTTON, press);
        SendMessageA(host_, WM_MOUSEMOVE, MK_LBUTTON, release);
        SendMessageA(host_, WM_LBUTTONUP, 0, release);
    }

    std::unique_ptr<sbtest::PlainWindow> form_;
    LayeredWindow window_;
    HWND host_ = nullptr;
};

TEST_F(TitleButtonsTest, MenuMinimiseAndCloseInStyleOne) {
    // Flags 13 in style 1 give three buttons, in the order menu, minimise, close.
    Adopt(13, 1);
    const int b = window_.BorderWidth;
    EXPECT_EQ(Group().GetControlId(), 1) << "the title group is the window's first control";
    sbtest::ProbeControl next;
    // A control created after adoption gets id 2, which confirms that the title group took id 1.
    EXPECT_EQ(next.Create(host_, {0, 0, 10, 10}), 2);

    // 95 is the sum of the three cell widths: 28 + 28 + 39.
    EXPECT_EQ(window_.TitleButtons->Width(), 95);
    EXPECT_EQ(Group().LayeredObject::Height(), 21);
    const struct {
        int left, right;
        const char* tooltip;
        int cell;
    } buttons[] = {{0, 28, "菜单", 13}, {28, 56, "最小化", 10}, {56, 95, "关闭", 1}};
    ASSERT_EQ(Group().ButtonCount(), 3);
    // Button indices start at 1.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const RECT r = Group().ButtonRect(i);
        EXPECT_EQ(r.left, buttons[i - 1].left);
        EXPECT_EQ(r.right, buttons[i - 1].right);
        EXPECT_EQ(r.top, 0) << "20-pixel cells in a 21-pixel group";
        EXPECT_EQ(r.bottom, 20);
        EXPECT_EQ(window_.TitleButtons->Tooltip(i), buttons[i - 1].tooltip);
        EXPECT_EQ(Group().Button(i)->NormalCell, buttons[i - 1].cell);
    }

    MINMAXINFO info{};
    SendMessageA(host_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The minimum tracking width is the buttons' width plus the border on both sides. For example,
    // with BorderWidth 0 it is 95.
    EXPECT_EQ(info.ptMinTrackSize.x, 95 + 2 * b);
    EXPECT_EQ(info.ptMinTrackSize.y, 30);
    EXPECT_EQ(window_.SizeLimits.LimitsOn, 1);
    const RECT rect = window_.GetTitleButtonsRect();
    EXPECT_EQ(rect.right - rect.left, 95);
}

TEST_F(TitleButtonsTest, TheMaximiseButtonSwitchesBetweenItsLooks) {
    // Flags 2 alone give a single maximise button at index 1, 28 pixels wide.
    Adopt(2, 1);
    EXPECT_EQ(window_.MaximizeButtonIndex, 1);
    EXPECT_EQ(window_.TitleButtons->Width(), 28);
    // The form's procedure swallows the system command, yet the toolkit still switches the button
    // to its restore cells 7 to 9 and its restore tooltip.
    SendMessageA(host_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    const GroupButtonItem* button = Group().Button(1);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->NormalCell, 7);
    EXPECT_EQ(button->HotCell, 8);
    EXPECT_EQ(button->PressedCell, 9);
    EXPECT_EQ(button->Tooltip, "还原");
    // Restoring twice checks that a second restore leaves the maximise look (cells 4 to 6)
    // unchanged.
    for (int i = 0; i < 2; ++i) {
        SendMessageA(host_, WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_EQ(button->NormalCell, 4);
        EXPECT_EQ(button->HotCell, 5);
        EXPECT_EQ(button->PressedCell, 6);
        EXPECT_EQ(button->Tooltip, "最大化");
    }
}

TEST_F(TitleButtonsTest, TheButtonUnderTheReleaseActs) {
    Adopt(13, 1);
    std::vector<std::string> calls;
    window_.MinimizeButtonRoutine = [&] {
        calls.push_back("minimise");
        return 1;  // the routine keeps the window as it is
    };
    window_.CloseButtonRoutine = [&] {
        calls.push_back("close");
        return 1;
    };
    // The press lands on minimise and the release on close. Only the close routine runs, so the
    // button under the release decides.
    Click(Centre(2), Centre(3));
    EXPECT_EQ(calls, std::vector<std::string>{"close"}) << "a press on minimise released on close closes";
    Click(Centre(3), Centre(2));
    EXPECT_EQ(calls.back(), "minimise");
    // A press and release on the same button acts once, which brings the count to three calls.
    Click(Centre(2), Centre(2));
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), "minimise");
}

TEST_F(TitleButtonsTest, ButtonsMadeAgainReplaceTheOldSet) {
    Adopt(13, 1);
    // The first argument is the flags and the second the style, as the two getters below confirm.
    // Close only, in style 0.
    window_.SetTitleButtonStyle(1, 0);
    EXPECT_EQ(window_.GetTitleButtonStyle(), 0);
    EXPECT_EQ(window_.GetTitleButtonFlags(), 1);
    // The group keeps control id 1. Only its buttons and strip are replaced.
    EXPECT_EQ(Group().GetControlId(), 1) << "the same group";
    ASSERT_EQ(Group().ButtonCount(), 1);
    EXPECT_EQ(Group().GetTooltip(1), "关闭");
    EXPECT_EQ(Group().Button(1)->NormalCell, 27) << "style 0 cells";
    EXPECT_EQ(Group().Strip().GetCount(), 30) << "the style 0 strip";
    // In the style 0 strip the last four cells, 27 to 30, are 42 wide. The single close button
    // therefore makes the group 42 wide, and the minimum tracking width follows from it.
    EXPECT_EQ(window_.TitleButtons->Width(), 42);
    EXPECT_EQ(window_.SizeLimits.MinTrackWidth, 42 + 2 * window_.BorderWidth);
}

TEST_F(TitleButtonsTest, TheClickRoutineIsOneKeptThunkOfTheWindow) {
    Adopt(1, 1);
    // The first call makes the thunk and stores it in ThunkCache. The second call returns the same
    // address without adding an entry. An operation number with no thunk gives 0.
    const std::uintptr_t thunk = window_.GetMethodThunk(1, 2);
    ASSERT_NE(thunk, 0u);
    EXPECT_EQ(window_.GetMethodThunk(1, 2), thunk);
    EXPECT_EQ(window_.ThunkCache.size(), 1u) << "made once";
    EXPECT_EQ(window_.GetMethodThunk(2, 2), 0u) << "no such operation";
}

TEST_F(TitleButtonsTest, NoFlagsNoButtons) {
    // With no flags there is no button set at all, and the button rectangle is empty.
    Adopt(0, 1);
    EXPECT_EQ(window_.TitleButtons, nullptr);
    EXPECT_FALSE(window_.OwnedTitleButtons);
    const RECT rect = window_.GetTitleButtonsRect();
    EXPECT_TRUE(IsRectEmpty(&rect));
}

// The cells of the menu, minimise and close buttons as the composed picture shows them, the group
// at (left, top) of the client area: pixels outside the client area are not looked at.
void ExpectCellsAt(LayeredWindow& window, int left, int top) {
    // Repaint composes the picture into CompositeDC, which the comparison reads back.
    ASSERT_TRUE(window.Repaint(1, 1)) << "composed and shown";
    ASSERT_TRUE(window.CompositeDC);
    const int width = window.CompositeDC.GetWidth();
    const struct {
        int cell;
        int left;
    } cells[] = {{13, 0}, {10, 28}, {1, 56}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.cell);
        const DibSurface picture = CreateMemoryDC(0, 0, window.TitleButtonStrip.GetBytes(c.cell));
        ASSERT_TRUE(picture);
        int opaque = 0;
        for (int y = 0; y < picture.GetHeight(); ++y) {
            for (int x = 0; x < picture.GetWidth(); ++x) {
                const int atX = left + c.left + x;
                const int atY = top + y;
                const std::uint32_t expected = picture.GetPixel(x, y);
                // Pixels left of or above the picture, or past its right edge, are skipped. Glyph
                // pixels that are not fully opaque are skipped too, because they blend with
                // whatever lies behind them.
                if (atX < 0 || atY < 0 || atX >= width || expected >> 24 != 0xFF) continue;
                ++opaque;
                const std::uint32_t composed = sbtest::SurfacePixel(window.CompositeDC.GetHDC(), atX, atY);
                ASSERT_TRUE(sbtest::Near(composed, expected, 8)) << std::hex << composed << " " << expected << " at " << x
                                                                 << "," << y;
            }
        }
        // Counting compared pixels makes sure that a cell lying wholly off the picture cannot pass
        // unchecked.
        EXPECT_GT(opaque, 0) << "the glyph has opaque pixels";
    }
}

TEST_F(TitleButtonsTest, TheGroupOfAPaintedWindowShowsItsCellsAtTheRightEdge) {
    Adopt(13, 1);
    ASSERT_EQ(window_.BorderWidth, 0);
    const struct {
        const char* when;
        bool resized;
    } steps[] = {{"as made", false}, {"after a resize to the same size", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.when);
        // A WM_SIZE to the unchanged size must not move the group.
        if (step.resized) SendMessageA(host_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(775, 490));
        const RECT rect = window_.GetTitleButtonsRect();
        // The group's left edge is 775 - 95 = 680. It runs one row above the client area (top -1)
        // down to row 19, which makes 21 rows, the group's height.
        EXPECT_EQ(rect.left, 680);
        EXPECT_EQ(rect.right - 1, 774);
        EXPECT_EQ(rect.top, -1);
        EXPECT_EQ(rect.bottom - 1, 19);
        ExpectCellsAt(window_, 680, -1);
    }
}

// The close button under the mouse (its hot look faded in) shows its red cell whole in the
// corner of the composed picture: columns 736 to 774 and rows 0 to 18, its top row lying above
// the client area.
void ExpectWholeHotCloseCell(LayeredWindow& window, GraphicButtonGroup& group) {
    // The point (755, 9) lies in the close button's columns, 680 + 56 = 736 through 774.
    SendMessageA(window.WindowHandle, WM_MOUSEMOVE, 0, MAKELPARAM(755, 9));
    ASSERT_EQ(group.GetHotButton(), 3) << "the close button is under the mouse";
    // Waits until no animation is running for button 3, so the composed picture shows the finished
    // hot look rather than a blend.
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return group.FindAnimation(3) == 0; }, 5000))
        << "its hot look faded in";
    ASSERT_TRUE(window.CompositeDC);
    // Cell 2 of the style 1 strip is the close button's hot cell, 39 x 20.
    const DibSurface cell = CreateMemoryDC(0, 0, window.TitleButtonStrip.GetBytes(2));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell.GetWidth(), 39);
    ASSERT_EQ(cell.GetHeight(), 20);
    int red = 0;
    // Row 0 of the cell falls at client row -1, off the picture, so rows 1 to 19 are compared with
    // composed rows 0 to 18.
    for (int y = 1; y < 20; ++y) {
        for (int x = 0; x < 39; ++x) {
            const std::uint32_t expected = cell.GetPixel(x, y);
            if (expected >> 24 != 0xFF) continue;  // the rounded corner's edge
            const std::uint32_t composed = sbtest::SurfacePixel(window.CompositeDC.GetHDC(), 736 + x, y - 1);
            ASSERT_TRUE(sbtest::Near(composed, expected, 8))
                << std::hex << composed << " for " << expected << std::dec << " at " << 736 + x << "," << y - 1;
            if (expected == 0xFFE81123) ++red;
        }
    }
    // 600 of the 39 x 19 = 741 compared pixels must be the plate colour exactly.
    EXPECT_GT(red, 600) << "the red plate shows";
}

// The main window's set-up (style 1, flags 13, no border, 775 wide, painted by BitBlt), shown:
// its first picture has the close button's cell whole in the corner, and so has the picture
// after a real minimise and restore; the mouse finds the buttons there too.
TEST_F(TitleButtonsTest, TheHoveredCloseCellIsWholeInTheCornerFromTheFirstPictureOn) {
    Adopt(13, 1);
    ASSERT_EQ(window_.BorderWidth, 0);
    // Shown without activation so the test does not take focus. The first picture is signalled
    // through the kPropFirstShown property.
    ShowWindow(host_, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return GetPropInt(host_, kPropFirstShown) == 1; }, 5000))
        << "the first picture";
    {
        SCOPED_TRACE("the first picture");
        ASSERT_NO_FATAL_FAILURE(ExpectWholeHotCloseCell(window_, Group()));
    }

    ShowWindow(host_, SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(IsIconic(host_));
    // A real minimise and restore, after which the client area must keep its 775 width and the
    // group its position.
    ShowWindow(host_, SW_SHOWNOACTIVATE);
    ASSERT_FALSE(IsIconic(host_));
    RECT client{};
    GetClientRect(host_, &client);
    ASSERT_EQ(client.right, 775) << "the size it had";
    // Waits for the pending repaint caused by the restore before reading the composed picture.
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return window_.RepaintPending == 0; }, 5000)) << "painted again";
    {
        SCOPED_TRACE("minimised and restored");
        ASSERT_NO_FATAL_FAILURE(ExpectWholeHotCloseCell(window_, Group()));
    }
    const RECT rect = window_.GetTitleButtonsRect();
    EXPECT_EQ(rect.left, 680);
    EXPECT_EQ(rect.top, -1);
}

}  // namespace
