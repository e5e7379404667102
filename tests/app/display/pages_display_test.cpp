// The pages beside the board driven with the display's own pointer: the tabs switch the pages,
// the options page's boxes store their settings, and the about page's link opens its address.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "app/web_addresses.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "platform/shell_open.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using ::testing::ElementsAre;

class PagesDisplayTest : public MainWindowDisplayFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Written before StartInFront, so the value is already in the registry when the window
        // starts.
        WriteRegistryText(flagKey, "parameter", "1");
        ASSERT_NO_FATAL_FAILURE(StartInFront());
    }
    // Clicks a client point of the main window and waits until done() holds.
    bool ClickUntil(POINT p, const std::function<bool()>& done) {
        // If the pointer command cannot be started, this returns false at once without waiting;
        // otherwise it pumps messages for up to 5000 ms until done() holds.
        if (!Run(At(p) + " sleep 0.1 click 1")) return false;
        return sbtest::PumpMessagesUntil(done, 5000);
    }
    // Tabs stand 62 pixels apart from y 48, and 29 more reaches a point inside each one; for
    // example, Tab(6) is {32, 48 + 310 + 29} = {32, 387}.
    static POINT Tab(int n) { return {32, 48 + 62 * (n - 1) + 29}; }
    // Page coordinates are shifted by the page's offset in the client area; for example,
    // OnPage(110, 171) is {168, 212}.
    static POINT OnPage(int x, int y) { return {58 + x, 41 + y}; }
};

TEST_F(PagesDisplayTest, TheTabsSwitchPagesAndTheOptionBoxesStoreTheirSettings) {
    ASSERT_TRUE(ClickUntil(Tab(6), [&] { return board->OptionsPage.Visible() == 1; }));
    EXPECT_EQ(board->OptionsTab.Disabled(), 1);
    EXPECT_EQ(board->BoardPage.Visible(), 0);

    // The wait is on the stored setting rather than the box, so the checks below run only once the
    // write has landed.
    ASSERT_TRUE(ClickUntil(OnPage(110, 171), [&] {
        return ReadIniText(settings, kSectionHotkey, kKeyHotkeySwitch) == "1";
    }));
    EXPECT_EQ(board->HotkeySwitch[0].Checked(), 1);
    EXPECT_EQ(board->HotkeySwitch[1].Checked(), 0);

    ASSERT_TRUE(ClickUntil(OnPage(110, 276), [&] { return RegistryValueExists(autostartKey, kAutostartValue); }));
    EXPECT_EQ(board->AutostartSwitch[0].Checked(), 1);
    // The second autostart box removes the value that the first one created.
    ASSERT_TRUE(ClickUntil(OnPage(236, 276), [&] { return !RegistryValueExists(autostartKey, kAutostartValue); }));
    EXPECT_EQ(board->AutostartSwitch[1].Checked(), 1);

    ASSERT_TRUE(ClickUntil(Tab(3), [&] { return form.Browser().IsVisible(); }));
    EXPECT_EQ(form.Browser().Address(), kSoftwarePageAddress);
    ASSERT_TRUE(ClickUntil(Tab(1), [&] { return board->BoardPage.Visible() == 1; }));
    EXPECT_FALSE(form.Browser().IsVisible());
}

TEST_F(PagesDisplayTest, TheMakersLinkOpensItsAddress) {
    std::vector<std::string> opened;
    // The replacement records each address instead of opening it, for as long as `opener` lives.
    const auto opener = ReplaceWebAddressOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    ASSERT_TRUE(ClickUntil(Tab(5), [&] { return board->AboutPage.Visible() == 1; }));
    ASSERT_TRUE(ClickUntil(OnPage(177 + 60, 148 + 7), [&] { return !opened.empty(); }));
    // Exactly one address was opened: the maker's.
    EXPECT_THAT(opened, ElementsAre(kMakerSiteAddress));
}

}  // namespace
