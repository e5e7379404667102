/*
 * Checks how LoadSettingsIntoUi fills a recording board view and the playback from a temporary
 * settings file, the recording audio library's device list and the autostart registry value. Each
 * fixture test writes or removes stored values, calls Load and compares what the view shows with
 * the playback's own state. Table tests run several cases through one fixture, so each case
 * overwrites the value the case before it stored. The last test checks that the settings file can
 * only be written once its folder exists.
 */
#include "app/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/playback.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "tests/app/app_test_support.h"
#include "tests/support/test_support.h"

namespace {

using ::testing::ElementsAre;

class LoadSettingsTest : public ::testing::Test {
protected:
    LoadSettingsTest() { CreateSettingsFolder(folder.Path()); }

    void Write(const char* section, const std::string& key, const std::string& value) {
        ASSERT_TRUE(WriteIniText(settings, section, key, value));
    }
    // Stores a [system] value, or leaves the settings file out when there is none.
    void StoreSystemValue(const char* key, const std::optional<std::string>& value) {
        if (value) {
            Write(kSectionSystem, key, *value);
        } else {
            RemoveFile(settings);
        }
    }
    void Load() { LoadSettingsIntoUi(view, playback); }

    sbtest::TempFolder folder;
    // The file itself is not created here; only CreateSettingsFolder in the constructor runs
    // before a test writes to it.
    std::string settings = SettingsFilePath(folder.Path());
    RecordingAudioLibrary recorder;
    Playback playback{recorder.Library(), folder.Path()};
    RecordingBoardView view;
};

TEST_F(LoadSettingsTest, AnEmptySettingsFileGivesTheDefaults) {
    Load();
    // Slots are numbered 1 to kBoardSlotCount, and their titles are stored under keys 100 plus the
    // slot number, so slot 1 is key "101".
    ASSERT_EQ(view.titles.size(), 54u);
    for (const auto& [slot, title] : view.titles) EXPECT_EQ(title, "") << slot;
    EXPECT_THAT(view.devices, ElementsAre("设备 1", "设备 2", "设备 3"));
    EXPECT_EQ(view.currentDevice, 1);
    EXPECT_EQ(playback.CurrentDevice(), 1);
    EXPECT_EQ(view.volume, 100);
    EXPECT_EQ(playback.CurrentVolume(), 100);
    EXPECT_EQ(view.hotkeysOn, 0);
    EXPECT_EQ(playback.SettingsPath(), folder / "config\\config.dat");
}

TEST_F(LoadSettingsTest, TitlesOfAllSlotsAreLoaded) {
    for (int slot = 1; slot <= kBoardSlotCount; ++slot) Write(kSectionTitle, std::to_string(100 + slot), "效果" + std::to_string(slot));
    Load();
    ASSERT_EQ(view.titles.size(), 54u);
    for (int slot = 1; slot <= kBoardSlotCount; ++slot) EXPECT_EQ(view.titles[slot], "效果" + std::to_string(slot));
}

TEST_F(LoadSettingsTest, VolumeTable) {
    struct Case { std::optional<std::string> stored; int volume; };
    // Non-numbers fall back to 100; numbers are cut to whole values and kept within 0..100, so
    // "55.9" gives 55, "7x" gives 7, "150" gives 100 and "-5" gives 0. The last string is 5050
    // nines times 10^-5049, just under 10, and must load as 10.
    const Case cases[] = {{std::nullopt, 100},
                          {"", 100},
                          {"abc", 100},
                          {"0", 0},
                          {"55", 55},
                          {"55.9", 55},
                          {"7x", 7},
                          {"150", 100},
                          {"-5", 0},
                          {" 30", 30},
                          {std::string(5050, '9') + "e-5049", 10}};  // a mantissa past long double's range
    for (const Case& c : cases) {
        StoreSystemValue(kKeyVolume, c.stored);
        Load();
        // Cut to 20 characters so the five-thousand-character case does not flood a failure
        // message.
        const std::string shown = c.stored.value_or("(missing)").substr(0, 20);
        EXPECT_EQ(view.volume, c.volume) << shown;
        EXPECT_EQ(playback.CurrentVolume(), c.volume) << shown;
    }
}

TEST_F(LoadSettingsTest, DeviceIndexTable) {
    struct Case { std::optional<std::string> stored; int device; };
    // Out-of-range values fall back to device 1: with three devices, "4", "0" and "-1" do, as does
    // the overflowing "99999999999". "2.7" is cut to 2.
    const Case cases[] = {{std::nullopt, 1}, {"2", 2}, {"3", 3}, {"4", 1}, {"0", 1},
                          {"abc", 1},        {"-1", 1}, {"2.7", 2}, {"99999999999", 1}};
    for (const Case& c : cases) {
        StoreSystemValue(kKeyDeviceIndex, c.stored);
        Load();
        EXPECT_EQ(playback.CurrentDevice(), c.device) << c.stored.value_or("(missing)");
        EXPECT_EQ(view.currentDevice, c.device) << c.stored.value_or("(missing)");
    }
}

// Each load must replace the device list instead of adding to it; with no devices, playback falls
// back to 1 while the view reports -1.
TEST_F(LoadSettingsTest, RepeatedLoadsListEachDeviceOnce) {
    Load();
    recorder.SetDeviceCount(2);
    Load();
    Load();
    EXPECT_THAT(view.devices, ElementsAre("设备 1", "设备 2"));
    recorder.SetDeviceCount(0);
    Write(kSectionSystem, kKeyDeviceIndex, "2");
    // Cleared so that any selection the next load makes on the empty list shows up.
    view.selectedDevices.clear();
    Load();
    EXPECT_TRUE(view.devices.empty());
    EXPECT_TRUE(view.selectedDevices.empty()) << "an item of the empty list was selected";
    EXPECT_EQ(playback.CurrentDevice(), 1);
    EXPECT_EQ(view.currentDevice, -1);
}

TEST_F(LoadSettingsTest, HotkeySwitchTable) {
    struct Case { const char* stored; int before; int after; };
    // Only "0" and "1" change the switch; any other stored text leaves the view's state as it was
    // before loading.
    const Case cases[] = {{"0", 1, 0}, {"1", 0, 1}, {"2", 1, 1}, {"2", 0, 0}, {"", 1, 1}, {"on", 0, 0}};
    for (const Case& c : cases) {
        Write(kSectionHotkey, kKeyHotkeySwitch, c.stored);
        view.hotkeysOn = c.before;
        Load();
        EXPECT_EQ(view.hotkeysOn, c.after) << "'" << c.stored << "' from " << c.before;
    }
}

TEST_F(LoadSettingsTest, AutostartFollowsTheRunValue) {
    const sbtest::KeptRegistryValue kept(kAutostartKey, kAutostartValue);
    ASSERT_TRUE(WriteRegistryText(kAutostartKey, kAutostartValue, "soundboard.exe"));
    Load();
    EXPECT_EQ(view.autostartOn, 1);
    ASSERT_TRUE(DeleteRegistryValue(kAutostartKey, kAutostartValue));
    Load();
    EXPECT_EQ(view.autostartOn, 0);
}

TEST(SettingsFolderTest, CreateSettingsFolderMakesSettingsWritable) {
    sbtest::TempFolder folder;
    const std::string settings = SettingsFilePath(folder.Path());
    // Writing fails until the folder exists, and creating a folder that is already there still
    // reports success.
    EXPECT_FALSE(WriteIniText(settings, kSectionSystem, kKeyVolume, "10"));
    EXPECT_TRUE(CreateSettingsFolder(folder.Path()));
    EXPECT_TRUE(CreateSettingsFolder(folder.Path()));
    EXPECT_TRUE(WriteIniText(settings, kSectionSystem, kKeyVolume, "10"));
}

}  // namespace
