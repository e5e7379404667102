// The pages beside the board driven with the display's own pointer and keyboard: the tabs switch
// the pages, the options page's boxes store their settings, a name typed into the key search box
// and Enter fill the result list, and the about page's link opens its address.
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
#include "tests/support/record_database_fixture.h"

namespace {

using ::testing::ElementsAre;

class PagesDisplayTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        WriteRegistryText(flagKey, "parameter", "1");
        Start();
        SetForegroundWindow(form.Handle());
        Settle(150);
    }
    void TearDown() override {
        sbtest::StartHostProgram("/usr/bin/xdotool mousemove 5 5");
        Settle(200);
    }
    static std::string At(POINT p) {
        return " mousemove " + std::to_string(kMainFormBounds.left + p.x) + " " +
               std::to_string(kMainFormBounds.top + p.y);
    }
    static bool Run(const std::string& words) { return sbtest::StartHostProgram("/usr/bin/xdotool" + words); }
    // Clicks a client point of the main window and waits until done() holds.
    bool ClickUntil(POINT p, const std::function<bool()>& done) {
        if (!Run(At(p) + " sleep 0.1 click 1")) return false;
        return sbtest::PumpMessagesUntil(done, 5000);
    }
    static POINT Tab(int n) { return {32, 48 + 62 * (n - 1) + 29}; }
    static POINT OnPage(int x, int y) { return {58 + x, 41 + y}; }
};

TEST_F(PagesDisplayTest, TheTabsSwitchPagesAndTheOptionBoxesStoreTheirSettings) {
    ASSERT_TRUE(ClickUntil(Tab(6), [&] { return board->OptionsPage.Visible() == 1; }));
    EXPECT_EQ(board->OptionsTab.Disabled(), 1);
    EXPECT_EQ(board->BoardPage.Visible(), 0);

    ASSERT_TRUE(ClickUntil(OnPage(110, 171), [&] {
        return ReadIniText(settings, kSectionHotkey, kKeyHotkeySwitch) == "1";
    }));
    EXPECT_EQ(board->HotkeySwitch[0].Checked(), 1);
    EXPECT_EQ(board->HotkeySwitch[1].Checked(), 0);

    ASSERT_TRUE(ClickUntil(OnPage(110, 276), [&] { return RegistryValueExists(autostartKey, kAutostartValue); }));
    EXPECT_EQ(board->AutostartSwitch[0].Checked(), 1);
    ASSERT_TRUE(ClickUntil(OnPage(236, 276), [&] { return !RegistryValueExists(autostartKey, kAutostartValue); }));
    EXPECT_EQ(board->AutostartSwitch[1].Checked(), 1);

    ASSERT_TRUE(ClickUntil(Tab(3), [&] { return form.Browser().IsVisible(); }));
    EXPECT_EQ(form.Browser().Address(), kSoftwarePageAddress);
    ASSERT_TRUE(ClickUntil(Tab(1), [&] { return board->BoardPage.Visible() == 1; }));
    EXPECT_FALSE(form.Browser().IsVisible());
}

TEST_F(PagesDisplayTest, ANameTypedIntoTheKeySearchBoxAndEnterFillTheList) {
    KeyLookupPlace place;
    place.libraryPath = root / "keys.dat";
    place.siteHost = "127.0.0.1:9";
    place.timeoutSeconds = 5;
    ASSERT_TRUE(sbtest::MakeRecordDatabase(place.libraryPath, {"歌曲名", "基调", "音阶", "备注"},
                                           {{"night", "C大调", "(C D)", "x"}, {"sunny", "G大调", "(G A)", "y"}}));
    board->SetKeyLookupPlace(place);
    ASSERT_TRUE(ClickUntil(Tab(2), [&] { return board->KeySearchPage.Visible() == 1; }));
    ASSERT_TRUE(Run(At(OnPage(300, 17)) + " sleep 0.1 click 1 sleep 0.2 type --delay 50 night"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return board->SongNameEdit.Title() == "night"; }, 5000))
        << board->SongNameEdit.Title();
    ASSERT_TRUE(Run(" key Return"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return board->KeyResultList.Model().GetRowCount() == 1; }, 5000));
    EXPECT_EQ(board->KeyResultList.Model().GetCellText(1, 2), " night");
}

TEST_F(PagesDisplayTest, TheMakersLinkOpensItsAddress) {
    std::vector<std::string> opened;
    const auto opener = ReplaceWebAddressOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    ASSERT_TRUE(ClickUntil(Tab(5), [&] { return board->AboutPage.Visible() == 1; }));
    ASSERT_TRUE(ClickUntil(OnPage(177 + 60, 148 + 7), [&] { return !opened.empty(); }));
    EXPECT_THAT(opened, ElementsAre(kMakerSiteAddress));
}

}  // namespace
