// What saving in the slot editor stores in the settings file, and what the editor reads back: a
// slot's name, file and key, re-binding and unbinding, a key shared by two slots, and names that
// are no plain INI keys.
#include "app/slot_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ini_key.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "tests/app/app_test_support.h"
#include "tests/support/test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kSlot = 20;
const std::vector<int> kOtherSlots{19, 21, 22};

class SlotEntriesTest : public ::testing::Test {
protected:
    SlotEntriesTest() { CreateSettingsFolder(folder.Path()); }
    std::string Read(const char* section, const std::string& key) { return ReadIniText(settings, section, key, "?"); }
    bool Save(const SlotEntries& entries) { return WriteSlotEntries(settings, kSlot, entries, kOtherSlots); }

    sbtest::TempFolder folder;
    std::string settings = SettingsFilePath(folder.Path());
    std::string boom = folder / "Music\\boom.mp3";
    std::string bell = folder / "Music\\bell.mp3";
};

TEST_F(SlotEntriesTest, AFirstSaveWritesTheFourEntries) {
    ASSERT_TRUE(Save({"Boom", boom, "F5"}));
    EXPECT_EQ(Read(kSectionTitle, "20"), "Boom");
    EXPECT_EQ(Read(kSectionFilePath, "Boom"), boom);
    EXPECT_EQ(Read(kSectionHotkey, "20"), "F5");
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F5"), boom);

    const SlotEntries read = ReadSlotEntries(settings, kSlot);
    EXPECT_EQ(read.title, "Boom");
    EXPECT_EQ(read.path, boom);
    EXPECT_EQ(read.key, "F5");
}

TEST_F(SlotEntriesTest, ANewKeyTakesTheOldKeysEntryAway) {
    ASSERT_TRUE(Save({"Boom", boom, "F5"}));
    ASSERT_TRUE(Save({"Boom", boom, "F6"}));
    EXPECT_THAT(SectionKeys(settings, kSectionHotkeyIndex), ElementsAre("F6"));
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F6"), boom);
    EXPECT_EQ(Read(kSectionHotkey, "20"), "F6");
}

TEST_F(SlotEntriesTest, AnEmptyKeyRemovesTheBinding) {
    ASSERT_TRUE(Save({"Boom", boom, "F5"}));
    WriteIniText(settings, kSectionHotkey, "switch", "1");
    ASSERT_TRUE(Save({"Boom", boom, ""}));
    EXPECT_EQ(Read(kSectionHotkey, "20"), "?");
    EXPECT_THAT(SectionKeys(settings, kSectionHotkeyIndex), IsEmpty());
    EXPECT_EQ(Read(kSectionHotkey, "switch"), "1") << "the switch stays";
    EXPECT_EQ(ReadSlotEntries(settings, kSlot).key, "");

    // Saving an unbound slot again changes nothing.
    ASSERT_TRUE(Save({"Boom", boom, ""}));
    EXPECT_EQ(Read(kSectionTitle, "20"), "Boom");
}

TEST_F(SlotEntriesTest, SavingTheSameKeyAgainPointsItAtTheNewFile) {
    ASSERT_TRUE(Save({"Boom", boom, "F5"}));
    ASSERT_TRUE(Save({"Bell", bell, "F5"}));
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F5"), bell);
    // The old name keeps its path: another slot may show it.
    EXPECT_EQ(Read(kSectionFilePath, "Boom"), boom);
    EXPECT_EQ(Read(kSectionFilePath, "Bell"), bell);
}

TEST_F(SlotEntriesTest, AKeyAnotherSlotIsBoundToKeepsItsEntry) {
    // Slot 21 took F5 later: the later save won the key.
    ASSERT_TRUE(Save({"Boom", boom, "F5"}));
    ASSERT_TRUE(WriteSlotEntries(settings, 21, {"Bell", bell, "F5"}, {19, 20, 22}));
    ASSERT_EQ(Read(kSectionHotkeyIndex, "F5"), bell);

    ASSERT_TRUE(Save({"Boom", boom, "F6"}));
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F5"), bell) << "slot 21 still plays on F5";
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F6"), boom);

    // Once slot 21 lets F5 go, nothing is bound to it.
    ASSERT_TRUE(WriteSlotEntries(settings, 21, {"Bell", bell, ""}, {19, 20, 22}));
    EXPECT_EQ(Read(kSectionHotkeyIndex, "F5"), "?");
}

TEST_F(SlotEntriesTest, NamesThatAreNoPlainKeysRoundTrip) {
    struct Case {
        std::string title;
        std::string key;
    };
    const Case cases[] = {{"a=b", "="}, {";note", "["}, {"[Title]", "%"}, {" 鼓声 ", "F5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(Save({c.title, boom, c.key}));
        const SlotEntries read = ReadSlotEntries(settings, kSlot);
        EXPECT_EQ(read.title, c.title);
        EXPECT_EQ(read.path, boom);
        EXPECT_EQ(read.key, c.key);
        // The hotkeys find the file under the key's INI form.
        EXPECT_EQ(Read(kSectionHotkeyIndex, IniKeyFor(c.key)), boom);
    }
    // Each re-binding took the previous key's entry with it.
    EXPECT_THAT(SectionKeys(settings, kSectionHotkeyIndex), ElementsAre("F5"));
    // No section header was planted by a name.
    EXPECT_THAT(SectionKeys(settings, kSectionTitle), ElementsAre("20"));
}

TEST_F(SlotEntriesTest, AnEmptyNameStoresNoPath) {
    ASSERT_TRUE(Save({"", boom, "F5"}));
    EXPECT_EQ(Read(kSectionTitle, "20"), "");
    EXPECT_THAT(SectionKeys(settings, kSectionFilePath), IsEmpty());
    const SlotEntries read = ReadSlotEntries(settings, kSlot);
    EXPECT_EQ(read.title, "");
    EXPECT_EQ(read.path, "");
}

// Whether saving a title would change what another slot plays: slot 21 shows 叮咚 with the bell,
// the edited slot 20 is saved with the title and file of each case.
TEST_F(SlotEntriesTest, ATitleAnotherSlotShowsWithAnotherFileIsTaken) {
    ASSERT_TRUE(WriteSlotEntries(settings, 21, {"叮咚", bell, ""}, {19, 20, 22}));
    ASSERT_TRUE(WriteSlotEntries(settings, 22, {"Bell", bell, ""}, {19, 20, 21}));
    WriteIniText(settings, kSectionTitle, "19", "Nothing yet");  // a title without a stored file
    const std::string bellInOtherCase = folder / "MUSIC\\BELL.mp3";
    // Slot 23 shows a title in full-width letters: the same title in their other case is taken
    // when the settings file finds the one under the other.
    const std::string opener = folder / "Music\\ＤＪ开场.mp3";
    ASSERT_TRUE(WriteSlotEntries(settings, 23, {"ＤＪ开场", opener, ""}, {19, 20, 21, 22}));
    const bool foundInOtherCase = ReadIniText(settings, kSectionFilePath, "ｄｊ开场") == opener;
    const std::vector<int> withOpener{19, 21, 22, 23};
    struct Case {
        const char* what;
        SlotEntries entries;
        std::vector<int> others;
        bool taken;
    };
    const Case cases[] = {
        {"another slot's title with another file", {"叮咚", boom, ""}, kOtherSlots, true},
        {"the same title in other letter case", {"bell", boom, ""}, kOtherSlots, true},
        {"another slot's title with its own file", {"叮咚", bell, ""}, kOtherSlots, false},
        {"its file's path in other letter case", {"Bell", bellInOtherCase, ""}, kOtherSlots, false},
        {"a full-width title in other letter case", {"ｄｊ开场", boom, ""}, withOpener, foundInOtherCase},
        {"a full-width title's file in other letter case", {"ｄｊ开场", folder / "MUSIC\\ｄｊ开场.MP3", ""}, withOpener,
         false},
        {"a title no other slot shows", {"叮咚", boom, ""}, {19, 22}, false},
        {"a title with no file stored yet", {"Nothing yet", boom, ""}, kOtherSlots, false},
        {"a new title", {"Boom", boom, ""}, kOtherSlots, false},
        {"no title", {"", boom, ""}, kOtherSlots, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TitleTakenByOtherSlot(settings, c.entries, c.others), c.taken) << c.what;
    }
}

TEST_F(SlotEntriesTest, AMissingSettingsFolderReportsFailure) {
    const std::string nowhere = folder / "gone\\config.dat";
    EXPECT_FALSE(WriteSlotEntries(nowhere, kSlot, {"Boom", boom, "F5"}, kOtherSlots));
    EXPECT_FALSE(WriteSlotEntries(nowhere, kSlot, {"Boom", boom, ""}, kOtherSlots));
    EXPECT_FALSE(FileExists(nowhere));
    const SlotEntries read = ReadSlotEntries(nowhere, kSlot);
    EXPECT_EQ(read.title + read.path + read.key, "");
}

}  // namespace
