// A song name typed on the display's keyboard into the key search box, and Enter, fill the result
// list.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/record_database_fixture.h"

namespace {

// Sets the registry value parameter to "1" under the fixture's flag key before the window starts.
// It then brings the main window to the front, so the display's pointer and keys reach it.
class KeySearchTypingTest : public MainWindowDisplayFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        WriteRegistryText(flagKey, "parameter", "1");
        ASSERT_NO_FATAL_FAILURE(StartInFront());
    }
};

// The library holds a record named night, and the test expects exactly one result row for it.
TEST_F(KeySearchTypingTest, ANameTypedIntoTheKeySearchBoxAndEnterFillTheList) {
    KeyLookupPlace place;
    place.libraryPath = root / "keys.dat";
    place.siteHost = "127.0.0.1:9";
    place.timeoutSeconds = 5;
    ASSERT_TRUE(sbtest::MakeRecordDatabase(place.libraryPath, {"歌曲名", "基调", "音阶", "备注"},
                                           {{"night", "C大调", "(C D)", "x"}, {"sunny", "G大调", "(G A)", "y"}}));
    board->SetKeyLookupPlace(place);
    board->ShowKeySearchPage();
    // Moves the pointer 300, 17 from the window-relative point 58, 41 and clicks there, before
    // typing night with 50 ms between keys.
    ASSERT_TRUE(Run(At({58 + 300, 41 + 17}) + " sleep 0.1 click 1 sleep 0.2 type --delay 50 night"));
    // Typed keys arrive through the display a while later, so messages are pumped until the box
    // shows the name. On failure the message prints what did arrive.
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return board->SongNameEdit.Title() == "night"; }, 5000))
        << board->SongNameEdit.Title();
    ASSERT_TRUE(Run(" key Return"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return board->KeyResultList.Model().GetRowCount() == 1; }, 5000));
    // Rows and columns count from 1: row 1, column 2 is the first result's song name, shown after
    // one leading space.
    EXPECT_EQ(board->KeyResultList.Model().GetCellText(1, 2), " night");
}

}  // namespace
