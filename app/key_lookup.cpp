#include "app/key_lookup.h"

#include <windows.h>

#include <unordered_set>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/http_request.h"
#include "platform/ini.h"
#include "platform/record_database.h"
#include "platform/scraping.h"
#include "platform/text_search.h"

extern const unsigned char kKeyLibrarySeedData[];
extern const std::size_t kKeyLibrarySeedSize;

const char kKeySiteSection[] = "system";
const char kKeySiteKey[] = "KeySiteHost";
const char kDefaultKeySiteHost[] = "songkey.example";
const char kWebNote[] = "互联网";
const char kStoredWebNote[] = "玄鲸电音基调库";

namespace {

constexpr const char* kLibraryFileName = "config.dat";
constexpr const char* kAlias = "songkeys";
constexpr const char* kCloseName = "config";
constexpr const char* kNameField = "歌曲名";
constexpr const char* kKeyField = "基调";
constexpr const char* kScaleField = "音阶";
constexpr const char* kNoteField = "备注";

// Limits on what one web page can put into the key library.
constexpr std::size_t kMaxAnswerBytes = 2 * 1024 * 1024;
constexpr std::size_t kMaxBlocks = 100;
constexpr std::size_t kMaxFieldBytes = 100;

// A scraped text as it may be kept: no control characters, and not longer than the limit.
std::string CleanField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7F) out += c;
    }
    return std::string(CutToBytes(out, kMaxFieldBytes));
}

SongKeyRecord RecordFromBlock(std::string_view block) {
    SongKeyRecord r;
    if (block.empty()) return r;
    r.songName = CleanField(TextBetween(block, "《", "》"));
    r.key = CleanField(TextBetween(block, "基调：", "    "));
    r.scale = CleanField(TextBetween(block, "音阶:", ")")) + ")";
    r.note = kWebNote;
    return r;
}

// The key library opened once for the web results of one query: the song names it holds are read
// in one pass and looked up in memory (an exact name by its index, else a search of all of them),
// and the results it lacks are added in one step. A file that is no key library takes nothing.
class WebResultStore {
public:
    explicit WebResultStore(const std::string& libraryPath) {
        if (!db_.Open(libraryPath, kAlias)) return;
        for (std::string& name : db_.StoredValues(kNameField)) Remember(std::move(name));
        batched_ = db_.BeginWrites();
    }
    ~WebResultStore() {
        if (batched_) db_.EndWrites();
        db_.Close(kCloseName);
    }
    WebResultStore(const WebResultStore&) = delete;
    WebResultStore& operator=(const WebResultStore&) = delete;

    bool IsOpen() const { return db_.IsOpen(); }

    // Whether a stored song name contains songName, as the record search finds it (exact bytes of
    // the stored text, whole characters; an empty name is in every non-empty one).
    bool Contains(const std::string& songName) const {
        if (songName.empty()) return anyNamed_;
        const std::string wanted = AnsiToUtf8(songName);
        return exact_.count(wanted) != 0 || joined_.find(wanted) != std::string::npos;
    }

    // Appends the result with the stored note; its name counts from now on.
    void Add(const SongKeyRecord& r) {
        if (!db_.AddBlank()) return;
        db_.WriteField(kNameField, r.songName);
        db_.WriteField(kKeyField, r.key);
        db_.WriteField(kScaleField, r.scale);
        db_.WriteField(kNoteField, kStoredWebNote);
        Remember(AnsiToUtf8(r.songName));
    }

private:
    void Remember(std::string utf8) {
        if (utf8.empty()) return;
        anyNamed_ = true;
        // Names never hold a NUL, so no match runs across the separator.
        joined_ += utf8;
        joined_ += '\0';
        exact_.insert(std::move(utf8));
    }

    RecordDatabase db_;
    bool batched_ = false;
    bool anyNamed_ = false;
    std::string joined_;                     // every stored name (UTF-8), each ended by a NUL
    std::unordered_set<std::string> exact_;  // the same names, for the exact look-up
};

std::string CellText(int n, int column, const SongKeyRecord& r) {
    switch (column) {
        case 1: return "    第 0" + std::to_string(n) + "列";
        case 2: return " " + r.songName;
        case 3: return "       " + r.key;
        case 4: return "   " + r.scale;
        default: return "    来自网络";
    }
}

}  // namespace

KeyLookupPlace KeyLookupPlaceFrom(const std::string& settingsFile) {
    KeyLookupPlace place;
    const std::string appData = AppDataFolder();
    place.libraryPath = appData.empty() ? std::string() : appData + kLibraryFileName;
    place.siteHost = TrimBlanks(ReadIniText(settingsFile, kKeySiteSection, kKeySiteKey, kDefaultKeySiteHost));
    return place;
}

std::string_view KeyLibrarySeed() {
    return std::string_view(reinterpret_cast<const char*>(kKeyLibrarySeedData), kKeyLibrarySeedSize);
}

std::string KeySiteAddress(const std::string& siteHost, const std::string& query) {
    std::string base = siteHost;
    if (FindInText(base, "http://", 1, true) != 1 && FindInText(base, "https://", 1, true) != 1) base = "http://" + base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Every byte of the GBK query outside the unreserved set is percent-encoded, so that "?", "#",
    // "/" or "../" in a song name cannot change what is asked for.
    return base + "/so.php/" + PercentEncode(query) + ".html";
}

void RunKeyQuery(const std::string& query, KeyResultRows& rows, const KeyLookupPlace& place) {
    rows.ClearRows();
    std::vector<SongKeyRecord> results;
    LookupSongKey(query, results, place);
    for (size_t i = 0; i < results.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        rows.AddRow();
        for (int column = 1; column <= 5; ++column) rows.SetCell(n, column, CellText(n, column, results[i]));
    }
}

void LookupSongKey(const std::string& query, std::vector<SongKeyRecord>& results, const KeyLookupPlace& place) {
    const std::string& path = place.libraryPath;
    if (path.empty()) return;
    if (!FileExists(path)) WriteWholeFile(path, std::string(KeyLibrarySeed()));

    RecordDatabase db;
    if (!db.Open(path, kAlias)) return;
    // Every record from the first whose song name contains the query, in order.
    for (bool found = db.FindForward(kNameField, query); found; found = db.Skip() && db.FindForward(kNameField, query)) {
        results.push_back({db.ReadField(kNameField), db.ReadField(kKeyField), db.ReadField(kScaleField),
                           db.ReadField(kNoteField)});
    }
    db.Close(kCloseName);
    if (!results.empty()) return;

    std::string address = KeySiteAddress(place.siteHost, query);
    HttpRequestOptions options;
    options.timeoutSeconds = place.timeoutSeconds;
    options.maxBodyBytes = kMaxAnswerBytes;
    const size_t first = results.size();
    for (SongKeyRecord& record : ScrapeKeyPage(SendHttpRequest(address, options))) results.push_back(std::move(record));

    if (first == results.size()) return;
    WebResultStore library(path);
    if (!library.IsOpen()) return;
    for (size_t i = first; i < results.size(); ++i) {
        if (!library.Contains(results[i].songName)) library.Add(results[i]);
    }
}

std::vector<SongKeyRecord> ScrapeKeyPage(std::string_view answer) {
    const std::string text = Utf8ToGbk(answer.substr(0, kMaxAnswerBytes));
    std::vector<std::string> blocks;
    ExtractAllBetween(text, "div class=\"Stext\">", "<br/>", blocks);
    if (blocks.size() > kMaxBlocks) blocks.resize(kMaxBlocks);
    std::vector<SongKeyRecord> records;
    records.reserve(blocks.size());
    for (const std::string& block : blocks) records.push_back(RecordFromBlock(block));
    return records;
}

int KeyLibraryContains(const SongKeyRecord& record, const std::string& libraryPath) {
    RecordDatabase db;
    if (!db.Open(libraryPath, kAlias)) return 0;
    db.GoFirst();
    const bool found = db.FindForward(kNameField, record.songName);
    db.Close(kCloseName);
    return found ? 1 : 0;
}
