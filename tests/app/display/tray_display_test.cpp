// The tray menu and the title-bar buttons with the display's own pointer: the menu opens at the
// cursor (turned to stay inside the work area), closes when the pointer leaves it after a right
// click on the icon, and the title bar's menu and close buttons clicked for real.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui_support.h"

namespace {

class TrayDisplayTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Start();
        SetForegroundWindow(form.Handle());
        Settle(150);
    }
    void TearDown() override {
        if (board) board->TrayMenu.Close(1);
        MoveTo(5, 5);
    }
    static bool Run(const std::string& words) { return sbtest::StartHostProgram("/usr/bin/xdotool" + words); }
    // Puts the pointer on a screen point and waits until the program sees it there.
    static void MoveTo(int x, int y) {
        ASSERT_TRUE(Run(" mousemove " + std::to_string(x) + " " + std::to_string(y)));
        EXPECT_TRUE(sbtest::PumpMessagesUntil(
            [&] {
                POINT at{};
                GetCursorPos(&at);
                return at.x == x && at.y == y;
            },
            3000));
    }
    // Clicks a client point of the main window.
    static bool ClickClient(POINT p) {
        return Run(" mousemove " + std::to_string(kMainFormBounds.left + p.x) + " " +
                   std::to_string(kMainFormBounds.top + p.y) + " sleep 0.1 click 1");
    }
    HWND Menu() const { return board->TrayMenu.GetWindow(); }
    RECT MenuPlace() const {
        RECT place{};
        GetWindowRect(Menu(), &place);
        return place;
    }
    void RightClickOnIcon() {
        SendMessageA(form.Tray().NotifyWindow(), TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_RBUTTONUP);
    }
};

TEST_F(TrayDisplayTest, RightClickOpensTheMenuAtTheCursorTurnedNearTheWorkAreasEdges) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        POINT cursor;
        POINT topLeft;
    };
    const Case cases[] = {
        {{400, 300}, {400, 300}},
        {{work.right - 10, 300}, {work.right - 10 - 120, 300}},
        {{400, work.bottom - 10}, {400, work.bottom - 10 - 228}},
        {{work.right - 10, work.bottom - 10}, {work.right - 10 - 120, work.bottom - 10 - 228}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cursor.x) + "," + std::to_string(c.cursor.y));
        MoveTo(c.cursor.x, c.cursor.y);
        RightClickOnIcon();
        ASSERT_TRUE(IsWindowVisible(Menu()));
        const RECT place = MenuPlace();
        EXPECT_EQ(place.left, c.topLeft.x);
        EXPECT_EQ(place.top, c.topLeft.y);
        EXPECT_EQ(place.right - place.left, 120);
        EXPECT_EQ(place.bottom - place.top, 228);
        board->TrayMenu.Close(1);
    }
}

TEST_F(TrayDisplayTest, AfterARightClickTheMenuClosesWhenThePointerLeavesIt) {
    MoveTo(400, 300);
    RightClickOnIcon();
    ASSERT_TRUE(IsWindowVisible(Menu()));
    MoveTo(460, 340);
    Settle(200);
    EXPECT_TRUE(IsWindowVisible(Menu())) << "the pointer is inside";
    MoveTo(700, 700);
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !IsWindowVisible(Menu()); }, 3000));
}

TEST_F(TrayDisplayTest, TheMenuButtonOpensTheTrayMenuAtTheCursor) {
    ASSERT_TRUE(ClickClient({694, 9}));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return IsWindowVisible(Menu()) != FALSE; }, 5000));
    const RECT place = MenuPlace();
    EXPECT_EQ(place.left, kMainFormBounds.left + 694);
    EXPECT_EQ(place.top, kMainFormBounds.top + 9);
}

TEST_F(TrayDisplayTest, TheCloseButtonHidesTheMainWindowAndItLivesOn) {
    ASSERT_TRUE(ClickClient({755, 9}));
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return !IsWindowVisible(form.Handle()); }, 5000));
    Settle(300);
    EXPECT_TRUE(IsWindow(form.Handle()));
}

}  // namespace
