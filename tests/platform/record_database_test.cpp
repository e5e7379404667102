// The record database: opening only its own files, walking, reading, appending.
#include "platform/record_database.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/code_page.h"
#include "tests/support/record_database_fixture.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

namespace {

// Unknown field names read as "" and refuse writes, as later tests check.
const std::vector<std::string> kFields{"歌曲名", "基调", "音阶", "备注"};

class RecordDatabaseTest : public ::testing::Test {
protected:
    // Each test gets a fresh two-record file in its own temporary folder, so appends and writes in
    // one test never reach another.
    void SetUp() override {
        ASSERT_TRUE(sbtest::MakeRecordDatabase(path_, kFields, {{"夜曲", "C大调", "(C D)", "一"}, {"稻香", "D大调", "(D E)", "二"}}));
    }
    sbtest::TempFolder folder_;
    std::string path_ = folder_ / "config.dat";
};

TEST_F(RecordDatabaseTest, WalksEveryRecordInOrder) {
    RecordDatabase db;
    // The second argument is an alias, and Close accepts either that alias or the file's title.
    ASSERT_TRUE(db.Open(path_, "songkeys"));
    EXPECT_EQ(db.RecordCount(), 2);
    EXPECT_EQ(db.ReadField("歌曲名"), "夜曲");
    EXPECT_EQ(db.ReadField("基调"), "C大调");
    // Skip returns false once it moves past the last record and leaves the cursor at the end,
    // where every read gives "".
    EXPECT_TRUE(db.Skip());
    EXPECT_EQ(db.ReadField("备注"), "二");
    EXPECT_FALSE(db.Skip());
    EXPECT_TRUE(db.AtEnd());
    EXPECT_EQ(db.ReadField("歌曲名"), "");
    EXPECT_FALSE(db.Skip());
    EXPECT_TRUE(db.GoFirst());
    EXPECT_EQ(db.ReadField("歌曲名"), "夜曲");
    EXPECT_TRUE(db.GoLast());
    EXPECT_EQ(db.ReadField("歌曲名"), "稻香");
    EXPECT_EQ(db.ReadField("no such field"), "");
}

TEST_F(RecordDatabaseTest, AppendedRecordsStayAfterReopening) {
    {
        RecordDatabase db;
        ASSERT_TRUE(db.Open(path_, "songkeys"));
        ASSERT_TRUE(db.GoLast());
        // AddBlank appends a record with empty fields and makes it the current one; the count then
        // goes from 2 to 3.
        ASSERT_TRUE(db.AddBlank());
        EXPECT_EQ(db.ReadField("歌曲名"), "");
        // Both kinds of quote plus GBK text check that the value comes back unchanged even after
        // the file is reopened.
        EXPECT_TRUE(db.WriteField("歌曲名", "晴天 'x\" 中"));
        EXPECT_TRUE(db.WriteField("备注", "三"));
        EXPECT_FALSE(db.WriteField("no such field", "x"));
        EXPECT_EQ(db.ReadField("歌曲名"), "晴天 'x\" 中");
        EXPECT_EQ(db.RecordCount(), 3);
        EXPECT_TRUE(db.Close("CONFIG"));  // the file's title, any case
        EXPECT_FALSE(db.IsOpen());
    }
    RecordDatabase db;
    ASSERT_TRUE(db.Open(path_, "songkeys"));
    ASSERT_TRUE(db.GoLast());
    EXPECT_EQ(db.ReadField("歌曲名"), "晴天 'x\" 中");
    EXPECT_EQ(db.ReadField("基调"), "");
    EXPECT_EQ(db.ReadField("备注"), "三");
}

TEST_F(RecordDatabaseTest, WriteInTheMiddleOfAWalkKeepsTheWalk) {
    RecordDatabase db;
    ASSERT_TRUE(db.Open(path_, "songkeys"));
    // Writing to the current record must not move the cursor, so Skip still reaches the second
    // record.
    EXPECT_TRUE(db.WriteField("基调", "E大调"));
    EXPECT_TRUE(db.Skip());
    EXPECT_EQ(db.ReadField("歌曲名"), "稻香");
    EXPECT_TRUE(db.GoFirst());
    EXPECT_EQ(db.ReadField("基调"), "E大调");
}

TEST_F(RecordDatabaseTest, FindForwardStopsAtEachRecordThatContainsTheText) {
    RecordDatabase db;
    ASSERT_TRUE(db.Open(path_, "songkeys"));
    // The search starts at the current record: 夜曲's 音阶 "(C D)" holds a D, so it stays there, and
    // Skip is needed before searching on.
    ASSERT_TRUE(db.FindForward("音阶", "D"));
    EXPECT_EQ(db.ReadField("歌曲名"), "夜曲");
    ASSERT_TRUE(db.Skip());
    ASSERT_TRUE(db.FindForward("音阶", "D"));
    EXPECT_EQ(db.ReadField("歌曲名"), "稻香");
    EXPECT_FALSE(db.Skip());
    // At the end there is nothing left to search, so FindForward fails.
    EXPECT_FALSE(db.FindForward("音阶", "D"));

    const struct {
        const char* text;
        const char* first;
    } cases[] = {
        {"香", "稻香"}, {"", "夜曲"}, {"c大调", ""}, {"C大调", "夜曲"},
        {"\xB9\xC7", ""},  // the bytes across 夜|曲
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        db.GoFirst();
        // If the name field has no match, the search rewinds and tries 基调. The match is
        // case-sensitive, so "c大调" finds nothing. An empty text matches the first record, and the
        // bytes that span two characters match nowhere.
        const bool found = db.FindForward("歌曲名", c.text) || (db.GoFirst() && db.FindForward("基调", c.text));
        EXPECT_EQ(found ? db.ReadField("歌曲名") : std::string(), c.first);
    }
    db.GoFirst();
    // An unknown field fails the search and leaves the cursor at the end.
    EXPECT_FALSE(db.FindForward("no such field", ""));
    EXPECT_TRUE(db.AtEnd());
}

TEST_F(RecordDatabaseTest, ClosesByAliasOrTitleOnly) {
    RecordDatabase db;
    ASSERT_TRUE(db.Open(path_, "songkeys"));
    EXPECT_FALSE(db.Close("other"));
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.Close("songkeys"));
    // A second Close fails because nothing is open any more.
    EXPECT_FALSE(db.Close("songkeys"));
}

TEST(RecordDatabaseFilesTest, OpensNothingButItsOwnFiles) {
    sbtest::TempFolder folder;
    RecordDatabase db;
    EXPECT_FALSE(db.Open(folder / "missing.dat", "a"));
    EXPECT_FALSE(db.Open("", "a"));

    // Another program's settings file and another program's SQLite database stay as they are.
    const std::string ini = folder / "config.dat";
    const std::string iniBytes = "[system]\r\nvolume=50\r\n";
    ASSERT_TRUE(WriteWholeFile(ini, iniBytes));
    // A text file is refused, and its bytes are unchanged, so Open must not write anything before
    // it has checked the file.
    EXPECT_FALSE(db.Open(ini, "a"));
    EXPECT_EQ(ReadWholeFile(ini), iniBytes);

    const std::string other = folder / "other.db";
    sqlite3* raw = nullptr;
    // The path goes through AnsiToUtf8 because sqlite3_open takes UTF-8 file names.
    ASSERT_EQ(sqlite3_open(AnsiToUtf8(other).c_str(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "CREATE TABLE records (a TEXT); INSERT INTO records VALUES ('x');", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    const std::string otherBytes = ReadWholeFile(other);
    // A real SQLite file that the fixture did not make is refused too, and its bytes stay the
    // same.
    EXPECT_FALSE(db.Open(other, "a"));
    EXPECT_EQ(ReadWholeFile(other), otherBytes);
    EXPECT_FALSE(db.IsOpen());
    // After the failed opens, the object acts as closed: the count is 0 and AddBlank is refused.
    EXPECT_EQ(db.RecordCount(), 0);
    EXPECT_FALSE(db.AddBlank());
}

TEST(RecordDatabaseFilesTest, EmptyDatabase) {
    sbtest::TempFolder folder;
    ASSERT_TRUE(sbtest::MakeRecordDatabase(folder / "empty.dat", kFields, {}));
    RecordDatabase db;
    ASSERT_TRUE(db.Open(folder / "empty.dat", "a"));
    EXPECT_EQ(db.RecordCount(), 0);
    EXPECT_TRUE(db.AtEnd());
    // With no records there is no last record and no current record to write into, but AddBlank
    // still works.
    EXPECT_FALSE(db.GoLast());
    EXPECT_FALSE(db.WriteField("歌曲名", "x"));
    EXPECT_TRUE(db.AddBlank());
    EXPECT_EQ(db.RecordCount(), 1);
}

}  // namespace
