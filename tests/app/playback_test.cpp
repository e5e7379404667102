#include "app/playback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "app/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/unique_handle.h"
#include "tests/app/app_test_support.h"
#include "tests/support/test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A program folder of its own with a settings file, a sound file and the recording library.
class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() {
        CreateSettingsFolder(folder.Path());
        WriteWholeFile(sound, "sound");
        WriteIniText(settings, kSectionTitle, "101", "提示音");
        WriteIniText(settings, kSectionFilePath, "提示音", sound);
        playback.SetCurrentDevice(2);
        playback.SetCurrentVolume(55);
    }

    sbtest::TempFolder folder;
    std::string settings = SettingsFilePath(folder.Path());
    std::string sound = folder / "提示音.mp3";
    RecordingAudioLibrary recorder;
    Playback playback{recorder.Library(), folder.Path()};
};

TEST_F(PlaybackTest, PlaySlotRunsThePlaySequence) {
    playback.PlaySlot(101);
    EXPECT_THAT(recorder.TakeCalls(),
                ElementsAre("Free()", "Init(2,44100,0,0,0)", "StreamFree(0)",
                            "StreamCreateFile(0," + sound + ",0,0,0)", "ChannelPlay(1001,1)",
                            "ChannelSetAttribute(1001,2,0.550000012)"));
    EXPECT_EQ(playback.CurrentStream(), 1001u);

    // The same slot again: the previous stream is freed, a new one starts from the beginning.
    playback.PlaySlot(101);
    EXPECT_THAT(recorder.TakeCalls(),
                ElementsAre("Free()", "Init(2,44100,0,0,0)", "StreamFree(1001)",
                            "StreamCreateFile(0," + sound + ",0,0,0)", "ChannelPlay(1002,1)",
                            "ChannelSetAttribute(1002,2,0.550000012)"));
}

TEST_F(PlaybackTest, SlotsWithoutTitlePathOrFileMakeNoCallAtAll) {
    WriteIniText(settings, kSectionTitle, "102", "");
    WriteIniText(settings, kSectionTitle, "103", "空路径");
    WriteIniText(settings, kSectionTitle, "104", "没有文件");
    WriteIniText(settings, kSectionFilePath, "没有文件", folder / "missing.mp3");
    WriteIniText(settings, kSectionTitle, "105", "文件夹");
    WriteIniText(settings, kSectionFilePath, "文件夹", folder.Path());
    for (int slot : {102, 103, 104, 105, 999, 0, -1}) {
        playback.PlaySlot(slot);
        EXPECT_THAT(recorder.TakeCalls(), IsEmpty()) << slot;
    }
}

TEST_F(PlaybackTest, AFileTheLibraryCannotOpenIsNotStartedAndLeavesNoStream) {
    playback.PlayPath(folder / "gone.mp3");
    EXPECT_THAT(recorder.TakeCalls(),
                ElementsAre("Free()", "Init(2,44100,0,0,0)", "StreamFree(0)",
                            "StreamCreateFile(0," + folder / "gone.mp3" + ",0,0,0)",
                            "ChannelSetAttribute(0,2,0.550000012)"));
    EXPECT_EQ(playback.CurrentStream(), 0u);
}

TEST_F(PlaybackTest, StopAndVolumeAddressTheCurrentStream) {
    playback.StopPlayback();  // nothing playing: stops handle 0, which the library refuses
    EXPECT_THAT(recorder.TakeCalls(), ElementsAre("ChannelStop(0)"));
    playback.PlaySlot(101);
    recorder.TakeCalls();
    playback.OnStopClicked(7);
    playback.OnVolumeChanged(8, 20);
    playback.OnVolumeChanged(8, 0);
    playback.OnVolumeChanged(8, 150);
    EXPECT_THAT(recorder.TakeCalls(),
                ElementsAre("ChannelStop(1001)", "ChannelSetAttribute(1001,2,0.200000003)",
                            "ChannelSetAttribute(1001,2,0)", "ChannelSetAttribute(1001,2,1)"));
    EXPECT_EQ(ReadIniText(settings, kSectionSystem, kKeyVolume), "100");
    playback.OnVolumeChanged(8, 0);
    EXPECT_EQ(ReadIniText(settings, kSectionSystem, kKeyVolume), "0");
    EXPECT_EQ(playback.CurrentVolume(), 0);
    recorder.TakeCalls();
    // A volume of 0 keeps the next play silent too.
    playback.PlaySlot(101);
    EXPECT_EQ(recorder.TakeCalls().back(), "ChannelSetAttribute(1002,2,0)");
}

TEST_F(PlaybackTest, ADeviceChangeIsStoredAndUsedFromTheNextPlay) {
    playback.OnDeviceChanged(9, 3);
    EXPECT_THAT(recorder.TakeCalls(), IsEmpty());
    EXPECT_EQ(ReadIniText(settings, kSectionSystem, kKeyDeviceIndex), "3");
    EXPECT_EQ(playback.CurrentDevice(), 3);
    playback.PlaySlot(101);
    EXPECT_EQ(recorder.TakeCalls().at(1), "Init(3,44100,0,0,0)");
}

TEST_F(PlaybackTest, EveryPluginIsLoadedOnEveryPlay) {
    CreateFolder(folder / "plugins");
    for (const char* name : {"bass_aac.dll", "bassflac.dll", "readme.txt", "other.dll"}) {
        WriteWholeFile(folder / "plugins\\" + name, "x");
    }
    CreateFolder(folder / "plugins\\bassdir.dll");
    for (int play = 0; play < 2; ++play) {
        playback.PlaySlot(101);
        auto calls = recorder.TakeCalls();
        ASSERT_GE(calls.size(), 4u);
        std::vector<std::string> plugins(calls.begin() + 1, calls.begin() + 3);
        std::sort(plugins.begin(), plugins.end());
        EXPECT_THAT(plugins, ElementsAre("PluginLoad(" + folder / "plugins\\bass_aac.dll" + ",0)",
                                         "PluginLoad(" + folder / "plugins\\bassflac.dll" + ",0)"));
        EXPECT_EQ(calls[3], "Init(2,44100,0,0,0)");
    }
}

TEST_F(PlaybackTest, DeviceNamesComeFromTheLibrary) {
    EXPECT_EQ(playback.GetAudioDeviceName(0), "No sound");
    EXPECT_EQ(playback.GetAudioDeviceName(3), "设备 3");
    EXPECT_EQ(playback.GetAudioDeviceName(4), "");
    EXPECT_EQ(playback.GetAudioDeviceName(-1), "");
}

// The library readied on a thread of its own (the program's start goes on meanwhile): its end is
// told from that thread; the plays, stops and volume changes asked for until the caller finishes
// the preparation are held back and made then, in their order, after the routine given for the
// finish (where the current device is set); the first device listing is the one made there.
TEST(PlaybackPreparedAheadTest, CallsMadeMeanwhileAreHeldBackUntilTheFinishAndTheListingIsTheOneMadeThere) {
    sbtest::TempFolder folder;
    RecordingAudioLibrary recorder;
    AudioLibrary library;  // loaded by the preparation only
    std::atomic<DWORD> preparingThread{0};
    std::atomic<DWORD> tellingThread{0};
    const UniqueHandle told(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    {
        Playback playback(library, folder.Path());
        playback.PrepareAhead(
            [&] {
                preparingThread = GetCurrentThreadId();
                library.Load(RecordingAudioLibrary::Path());
            },
            [&] {
                tellingThread = GetCurrentThreadId();
                SetEvent(told.get());
            });
        const std::string sound = folder / "a.wav";
        WriteWholeFile(sound, "x");
        playback.PlayPath(sound);
        playback.ApplyVolume(30);
        playback.StopPlayback();
        EXPECT_TRUE(playback.Preparing());
        ASSERT_EQ(WaitForSingleObject(told.get(), sbtest::TestTime(10000)), WAIT_OBJECT_0) << "the end is told";
        EXPECT_NE(preparingThread.load(), GetCurrentThreadId());
        EXPECT_EQ(tellingThread.load(), preparingThread.load());
        EXPECT_TRUE(playback.Preparing()) << "until the caller finishes it";
        EXPECT_THAT(recorder.TakeCalls(), ElementsAre("Init(1,44100,0,0,0)", "Free()"))
            << "nothing but the output's opening ahead reached the library before the finish";

        std::size_t callsBeforeFirst = 99;
        playback.FinishPreparation([&] {
            callsBeforeFirst = recorder.TakeCalls().size();
            playback.SetCurrentDevice(2);
        });
        EXPECT_FALSE(playback.Preparing());
        EXPECT_EQ(callsBeforeFirst, 0u);
        EXPECT_THAT(recorder.TakeCalls(),
                    ElementsAre("Free()", "Init(2,44100,0,0,0)", "StreamFree(0)", "StreamCreateFile(0," + sound + ",0,0,0)",
                                "ChannelPlay(1001,1)", "ChannelSetAttribute(1001,2,1)",
                                "ChannelSetAttribute(1001,2,0.300000012)", "ChannelStop(1001)"));
        playback.StopPlayback();
        EXPECT_THAT(recorder.TakeCalls(), ElementsAre("ChannelStop(1001)")) << "made at once from then on";

        // The listing was made with three devices; the next one asks again.
        recorder.SetDeviceCount(2);
        EXPECT_THAT(playback.AudioDeviceNames(), ElementsAre("设备 1", "设备 2", "设备 3"));
        EXPECT_THAT(playback.AudioDeviceNames(), ElementsAre("设备 1", "设备 2"));
        EXPECT_EQ(playback.GetAudioDeviceName(2), "设备 2");
    }
    recorder.SetDeviceCount(3);
    library.Unload();
}

// A listing asked for before the finish waits for the work; the held-back calls still wait for
// the finish.
// The preparation opens the output the first play will use, initialising the device the settings
// name and releasing it again (the library keeps that output for the next initialisation of the
// same device): device 1 when the stored one is missing, not a number or not listed; nothing
// without a listed device.
TEST(PlaybackPreparedAheadTest, ThePreparationOpensTheStoredDevicesOutputForTheFirstPlay) {
    struct Case {
        const char* stored;  // null: no stored device
        int devices;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {nullptr, 3, {"Init(1,44100,0,0,0)", "Free()"}},
        {"3", 3, {"Init(3,44100,0,0,0)", "Free()"}},
        {"2", 2, {"Init(2,44100,0,0,0)", "Free()"}},
        {"4", 3, {"Init(1,44100,0,0,0)", "Free()"}},
        {"0", 3, {"Init(1,44100,0,0,0)", "Free()"}},
        {"二", 3, {"Init(1,44100,0,0,0)", "Free()"}},
        {"1", 0, {}},
    };
    for (const Case& c : cases) {
        sbtest::TempFolder folder;
        CreateSettingsFolder(folder.Path());
        if (c.stored) WriteIniText(SettingsFilePath(folder.Path()), kSectionSystem, kKeyDeviceIndex, c.stored);
        RecordingAudioLibrary recorder;
        recorder.SetDeviceCount(c.devices);
        AudioLibrary library;
        Playback playback(library, folder.Path());
        playback.PrepareAhead([&] { library.Load(RecordingAudioLibrary::Path()); });
        playback.FinishPreparation();
        EXPECT_THAT(recorder.TakeCalls(), ElementsAreArray(c.calls))
            << (c.stored ? c.stored : "none stored") << ", " << c.devices << " devices";
        library.Unload();
    }
}

TEST(PlaybackPreparedAheadTest, AListingAskedForMeanwhileWaitsForTheWork) {
    sbtest::TempFolder folder;
    RecordingAudioLibrary recorder;
    AudioLibrary library;
    Playback playback(library, folder.Path());
    playback.PrepareAhead([&] {
        Sleep(100);  // a slow write: the listing below must not come before the load
        library.Load(RecordingAudioLibrary::Path());
    });
    playback.StopPlayback();
    EXPECT_THAT(playback.AudioDeviceNames(), ElementsAre("设备 1", "设备 2", "设备 3"));
    EXPECT_TRUE(playback.Preparing());
    EXPECT_THAT(recorder.TakeCalls(), ElementsAre("Init(1,44100,0,0,0)", "Free()")) << "the stop is still held back";
    playback.FinishPreparation();
    EXPECT_THAT(recorder.TakeCalls(), ElementsAre("ChannelStop(0)"));
    library.Unload();
}

TEST(PlaybackPreparedAheadTest, ThePlaybackWaitsForThePreparationBeforeItGoes) {
    sbtest::TempFolder folder;
    AudioLibrary none;
    std::atomic<bool> done{false};
    {
        Playback playback(none, folder.Path());
        playback.PrepareAhead([&] {
            Sleep(100);
            done = true;
        });
    }
    EXPECT_TRUE(done) << "the preparation outlived the playback it works for";
}

TEST(PlaybackPreparedAheadTest, AFailedLoadLeavesNoDevicesAndCallsFailQuietly) {
    sbtest::TempFolder folder;
    AudioLibrary library;
    Playback playback(library, folder.Path());
    playback.PrepareAhead([&] { library.Load(folder / "missing.dll"); });
    EXPECT_THAT(playback.AudioDeviceNames(), IsEmpty());
    WriteWholeFile(folder / "a.wav", "x");
    playback.PlayPath(folder / "a.wav");
    playback.FinishPreparation();
    EXPECT_EQ(playback.CurrentStream(), 0u);
}

TEST(PlaybackWithoutLibraryTest, EveryCallFailsQuietly) {
    sbtest::TempFolder folder;
    AudioLibrary none;
    Playback playback(none, folder.Path());
    WriteWholeFile(folder / "a.wav", "x");
    playback.PlayPath(folder / "a.wav");
    playback.StopPlayback();
    playback.ApplyVolume(50);
    EXPECT_EQ(playback.PlayFile(folder / "a.wav"), 0);
    EXPECT_EQ(playback.CurrentStream(), 0u);
    EXPECT_EQ(playback.GetAudioDeviceName(1), "");
}

}  // namespace
