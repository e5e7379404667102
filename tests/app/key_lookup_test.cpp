// The song key lookup against a key library in a temporary folder and a song-key site on
// 127.0.0.1 run by the test.
#include "app/key_lookup.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "platform/code_page.h"
#include "platform/record_database.h"
#include "tests/support/http_test_server.h"
#include "tests/support/record_database_fixture.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

using sbtest::HttpTestReply;
using sbtest::HttpTestRequest;
using sbtest::HttpTestServer;

namespace {

const std::vector<std::string> kFields{"歌曲名", "基调", "音阶", "备注"};

// The result list as a test sees it.
class RecordedRows : public KeyResultRows {
public:
    void ClearRows() override { rows.clear(); }
    void AddRow() override { rows.emplace_back(5); }
    void SetCell(int row, int column, const std::string& text) override {
        rows.at(static_cast<size_t>(row) - 1).at(static_cast<size_t>(column) - 1) = text;
    }
    std::vector<std::vector<std::string>> rows;
};

// A result block of the song-key page, as GBK text.
std::string Block(const std::string& name, const std::string& key, const std::string& scale) {
    return "<div class=\"Stext\">《" + name + "》 基调：" + key + "    音阶:" + scale + ")<br/>\r\n";
}

class KeyLookupTest : public ::testing::Test {
protected:
    KeyLookupTest()
        : server_([this](const HttpTestRequest&) { return HttpTestReply::Make(AnsiToUtf8(page_)); }) {
        place_.libraryPath = folder_ / "config.dat";
        place_.siteHost = server_.HostPort();
        // the test's own server answers at once: 10 s is a limit on waiting, scaled where emulated
        place_.timeoutSeconds = static_cast<int>(sbtest::TestTime(10000) / 1000);
    }
    void MakeLibrary(const std::vector<std::vector<std::string>>& rows) {
        ASSERT_TRUE(sbtest::MakeRecordDatabase(place_.libraryPath, kFields, rows));
    }
    std::vector<std::vector<std::string>> Library() {
        std::vector<std::vector<std::string>> rows;
        RecordDatabase db;
        if (!db.Open(place_.libraryPath, "check")) return rows;
        for (bool more = db.GoFirst(); more; more = db.Skip()) {
            rows.push_back({db.ReadField("歌曲名"), db.ReadField("基调"), db.ReadField("音阶"), db.ReadField("备注")});
        }
        return rows;
    }

    sbtest::TempFolder folder_;
    std::string page_;
    HttpTestServer server_;
    KeyLookupPlace place_;
};

TEST_F(KeyLookupTest, LocalHitAsksNoWebPage) {
    MakeLibrary({{"夜曲钢琴版", "C大调", "(C D)", "一"}, {"稻香", "D大调", "(D E)", "二"}, {"夜曲", "a小调", "(A B)", "三"}});
    RecordedRows list;
    RunKeyQuery("夜曲", list, place_);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0], (std::vector<std::string>{"    第 01列", " 夜曲钢琴版", "       C大调", "   (C D)", "    来自网络"}));
    EXPECT_EQ(list.rows[1][1], " 夜曲");
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(KeyLookupTest, SearchIsCaseSensitiveAndNeverFromATrailByte) {
    MakeLibrary({{"Love Story", "C大调", "(C)", ""}, {"中文", "D大调", "(D)", ""}});
    std::vector<SongKeyRecord> results;
    LookupSongKey("Story", results, place_);
    EXPECT_EQ(results.size(), 1u);
    results.clear();
    page_ = "";
    LookupSongKey("story", results, place_);  // not found locally: the (empty) page is asked
    LookupSongKey("\xD0\xCE", results, place_);  // the bytes across 中|文
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(server_.Requests().size(), 2u);
}

TEST_F(KeyLookupTest, WebRowsCarryTheExactCellTexts) {
    MakeLibrary({{"稻香", "D大调", "(D E)", "二"}});
    page_ = "<html>\r\n";
    for (int i = 1; i <= 10; ++i) {
        page_ += i == 3 ? "<div class=\"Stext\"><br/>\r\n" : Block("歌" + std::to_string(i), "C大调", "(C D E");
    }
    RecordedRows list;
    RunKeyQuery("歌", list, place_);
    ASSERT_EQ(list.rows.size(), 10u);
    EXPECT_EQ(list.rows[0], (std::vector<std::string>{"    第 01列", " 歌1", "       C大调", "   (C D E)", "    来自网络"}));
    // An empty block gives an empty row.
    EXPECT_EQ(list.rows[2], (std::vector<std::string>{"    第 03列", " ", "       ", "   ", "    来自网络"}));
    EXPECT_EQ(list.rows[9][0], "    第 010列");
    EXPECT_EQ(list.rows[9][1], " 歌10");
}

TEST_F(KeyLookupTest, QueryReachesTheSiteAsItsPercentEncodedGbkBytes) {
    MakeLibrary({});
    std::vector<SongKeyRecord> results;
    LookupSongKey("夜曲 ../a?b#c", results, place_);
    ASSERT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(server_.Requests()[0].target, "/so.php/%D2%B9%C7%FA%20..%2Fa%3Fb%23c.html");
    EXPECT_EQ(KeySiteAddress("http://h:1/", "a b"), "http://h:1/so.php/a%20b.html");
    EXPECT_EQ(KeySiteAddress("h", "x"), "http://h/so.php/x.html");
}

TEST_F(KeyLookupTest, NewNamesAreStoredAndFoundLocallyNextTime) {
    MakeLibrary({{"夜曲钢琴版", "C大调", "(C D)", "一"}});
    page_ = Block("晴天", "G大调", "(G A B") + Block("夜曲", "C大调", "(C D") + Block("晴天", "G大调", "(G A B");
    std::vector<SongKeyRecord> results;
    LookupSongKey("晴天", results, place_);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].note, "互联网");
    EXPECT_EQ(results[0].scale, "(G A B)");

    // "夜曲" is part of a stored name and the second "晴天" is stored by then: one record is new.
    const auto library = Library();
    ASSERT_EQ(library.size(), 2u);
    EXPECT_EQ(library[1], (std::vector<std::string>{"晴天", "G大调", "(G A B)", "玄鲸电音基调库"}));

    results.clear();
    LookupSongKey("晴", results, place_);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].note, "玄鲸电音基调库");
    EXPECT_EQ(server_.Requests().size(), 1u);

    EXPECT_EQ(KeyLibraryContains({"钢琴", "", "", ""}, place_.libraryPath), 1);
    EXPECT_EQ(KeyLibraryContains({"雨天", "", "", ""}, place_.libraryPath), 0);
    EXPECT_EQ(KeyLibraryContains({"", "", "", ""}, place_.libraryPath), 1);
}

// A web name is new unless a stored name holds it as the record search finds it: exact bytes of
// whole characters (not across two GBK characters), case kept, the empty name in any stored one,
// and names stored from the same page count.
TEST_F(KeyLookupTest, WebNamesAreStoredUnlessTheLibraryHoldsThem) {
    MakeLibrary({{"中文", "C大调", "(C)", ""}, {"Love Story", "D大调", "(D)", ""}});
    struct Case {
        const char* name;
        bool stored;
    };
    const Case cases[] = {
        {"形", true},         // GBK D0 CE: the bytes across 中|文, no character of it
        {"Story", false},     // inside "Love Story"
        {"story", true},      // another case
        {"文", false},        // a whole character of 中文
        {"", false},          // an empty name is in every non-empty one
        {"新歌", true},
        {"新歌", false},      // stored a moment ago
        {"新", false},        // inside the name stored a moment ago
    };
    page_.clear();
    for (const Case& c : cases) page_ += Block(c.name, "E大调", "(E");
    std::vector<SongKeyRecord> results;
    LookupSongKey("zzz", results, place_);
    ASSERT_EQ(results.size(), std::size(cases));
    std::vector<std::string> expected{"中文", "Love Story"};
    for (const Case& c : cases) {
        if (c.stored) expected.push_back(c.name);
    }
    std::vector<std::string> names;
    for (const auto& row : Library()) names.push_back(row[0]);
    EXPECT_EQ(names, expected);
}

TEST_F(KeyLookupTest, HostilePageCannotBloatTheLibrary) {
    MakeLibrary({});
    page_ = "<div class=\"Stext\">《" + std::string(5000, 'x') + "》 基调：A\x01\x1B大调    音阶:(A)<br/>\r\n";
    for (int i = 0; i < 300; ++i) page_ += Block("n" + std::to_string(i), "C", "(C");
    std::vector<SongKeyRecord> results;
    LookupSongKey("zzz", results, place_);
    ASSERT_EQ(results.size(), 100u);
    EXPECT_LE(results[0].songName.size(), 100u);
    EXPECT_EQ(results[0].key, "A大调");
    const auto library = Library();
    EXPECT_EQ(library.size(), 100u);
    EXPECT_LE(library[0][0].size(), 100u);
}

TEST_F(KeyLookupTest, MissingLibraryIsMadeFromTheCarriedCopy) {
    std::vector<SongKeyRecord> results;
    LookupSongKey("卡农", results, place_);
    EXPECT_EQ(ReadWholeFile(place_.libraryPath), std::string(KeyLibrarySeed()));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].key, "D大调");
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(KeyLookupTest, ForeignConfigFileStaysUntouchedAndGivesNothing) {
    const std::string foreign = "[system]\r\nvolume=80\r\n卡农=1\r\n";
    ASSERT_TRUE(WriteWholeFile(place_.libraryPath, foreign));
    RecordedRows list;
    list.rows.push_back({"old"});
    RunKeyQuery("卡农", list, place_);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(ReadWholeFile(place_.libraryPath), foreign);
    EXPECT_TRUE(server_.Requests().empty());
}

// A hostile page: one line of almost 2 MB full of block starts that never end, then one real
// block. The lookup reads it in one pass.
TEST_F(KeyLookupTest, AHostilePageEndsTheLookupQuickly) {
    MakeLibrary({});
    std::string page;
    while (page.size() < 2 * 1024 * 1024 - 1000) page += "<div class=\"Stext\">x ";
    page += "\r\n" + Block("夜曲", "C大调", "(C");
    page_ = page;
    auto list = std::make_shared<RecordedRows>();
    const KeyLookupPlace place = place_;
    ASSERT_TRUE(sbtest::FinishesWithin(60000, [list, place] { RunKeyQuery("夜曲", *list, place); }))
        << "the lookup is still scraping the page";
    ASSERT_EQ(list->rows.size(), 1u);
    EXPECT_EQ(list->rows[0][1], " 夜曲");
}

TEST(KeyLookupPlaceTest, SiteHostComesFromTheSettingsFile) {
    sbtest::TempFolder folder;
    const std::string settings = folder / "config.dat";
    EXPECT_EQ(KeyLookupPlaceFrom(settings).siteHost, kDefaultKeySiteHost);
    ASSERT_TRUE(WriteWholeFile(settings, "[system]\r\nKeySiteHost=127.0.0.1:8123\r\n"));
    const KeyLookupPlace place = KeyLookupPlaceFrom(settings);
    EXPECT_EQ(place.siteHost, "127.0.0.1:8123");
    EXPECT_EQ(place.libraryPath.substr(place.libraryPath.size() - 11), "\\config.dat");
}

}  // namespace
