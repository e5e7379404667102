// The board clicked with the display's own pointer: a slot plays its file through the recording
// audio library, an untitled slot plays nothing, the stop button stops, and a drag of the volume
// slider stores the volume.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BoardDisplayTest : public MainWindowDisplayFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        CreateFolder(root / "Music\\常用音效");
        sound = MakeFile("Music\\常用音效\\one.mp3");
        WriteIniText(settings, kSectionSystem, kKeyVolume, "70");
        ASSERT_NO_FATAL_FAILURE(StartInFront());
    }
    // The recorded calls, once some have come (or the time is up).
    std::vector<std::string> CallsWithin(DWORD ms) {
        std::vector<std::string> calls;
        sbtest::PumpMessagesUntil(
            [&] {
                for (auto& call : recorder.TakeCalls()) calls.push_back(call);
                return !calls.empty();
            },
            ms);
        Settle(100);
        for (auto& call : recorder.TakeCalls()) calls.push_back(call);
        return calls;
    }

    std::string sound;
};

TEST_F(BoardDisplayTest, ClickingSlotOnePlaysItsFileAndStopStopsIt) {
    ASSERT_TRUE(Run(At(SlotCentre(1)) + " sleep 0.1 click 1"));
    EXPECT_THAT(CallsWithin(5000),
                ElementsAre("Free()", "Init(1,44100,0,0,0)", "StreamFree(0)", "StreamCreateFile(0," + sound + ",0,0,0)",
                            "ChannelPlay(1001,1)", "ChannelSetAttribute(1001,2,0.699999988)"));

    ASSERT_TRUE(Run(At(SlotCentre(2)) + " sleep 0.1 click 1"));
    EXPECT_THAT(CallsWithin(700), IsEmpty()) << "an untitled slot";

    ASSERT_TRUE(Run(At({465, 467}) + " sleep 0.1 click 1"));
    EXPECT_THAT(CallsWithin(5000), ElementsAre("ChannelStop(1001)"));
}

TEST_F(BoardDisplayTest, DraggingTheVolumeSliderStoresTheVolume) {
    // The slider lies at (545, 458), 220 x 14; its thumb sits at 70 of 0..100.
    const int y = 458 + 7;
    const RECT thumb = board->VolumeSlider.ThumbRect;  // slider coordinates
    const int from = 545 + (thumb.left + thumb.right) / 2;
    ASSERT_TRUE(Run(At({from, y}) + " sleep 0.1 mousedown 1 sleep 0.1" + At({from - 60, y}) + " sleep 0.1" +
                    At({545 + 2, y}) + " sleep 0.1 mouseup 1"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil(
        [&] { return ReadIniText(settings, kSectionSystem, kKeyVolume) == "0"; }, 5000))
        << ReadIniText(settings, kSectionSystem, kKeyVolume);
    EXPECT_EQ(playback.CurrentVolume(), 0);
}

}  // namespace
