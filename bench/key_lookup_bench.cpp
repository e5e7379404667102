// Benchmarks of the song key lookup:
// - a substring lookup in a key library of 100,000 records (the local search, from opening the
//   file to closing it), median of the runs;
// - a hostile page: the query is not in the library, and the site answers 2 MB holding 100 result
//   blocks, every one new to the library. The lookup (request, scrape, library check and store of
//   every block) against its goal of 1 s; beside it, in the same run and on a copy of the same
//   library, the way it was done before: the library opened, searched and closed for each block
//   and opened again to store each new one;
// - a page of 2 MB of result blocks, every one new to the library, all on one line (the lookup
//   keeps the first 100), against its goal of 1 s; beside it, in the same run, the same blocks one
//   per line.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/key_lookup.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/http_request.h"
#include "platform/record_database.h"
#include "tests/support/http_test_server.h"
#include "tests/support/record_database_fixture.h"
#include "tests/support/test_support.h"

namespace {

const std::vector<std::string> kFields{"歌曲名", "基调", "音阶", "备注"};

double MsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER end, frequency;
    QueryPerformanceCounter(&end);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// LookupSongKey for the query; the milliseconds it took.
double TimedLookup(const std::string& query, const KeyLookupPlace& place, std::vector<SongKeyRecord>& results) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    LookupSongKey(query, results, place);
    return MsSince(start);
}

double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0.0 : ms[ms.size() / 2];
}

// A library of count records, one of them named unique.
std::vector<std::vector<std::string>> LibraryRows(int count, const std::string& unique) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<std::size_t>(count));
    const char* names[] = {"夜曲", "稻香", "晴天", "七里香", "Love Story", "青花瓷", "告白气球", "Canon in D"};
    for (int i = 0; i < count; ++i) {
        rows.push_back({std::string(names[i % 8]) + " 第" + std::to_string(i) + "版", "C大调", "(C D E F G A B)",
                        "玄鲸电音基调库"});
    }
    if (count > 0 && !unique.empty()) rows[static_cast<std::size_t>(count / 2)][0] = unique;
    return rows;
}

int LocalSearch() {
    constexpr int kRecords = 100000;
    constexpr int kRuns = 15;
    sbtest::TempFolder folder;
    KeyLookupPlace place;
    place.libraryPath = folder / "config.dat";
    place.siteHost = "127.0.0.1:1";  // never asked: the query is found locally
    if (!sbtest::MakeRecordDatabase(place.libraryPath, kFields, LibraryRows(kRecords, "独一无二的歌"))) {
        std::fprintf(stderr, "cannot make the key library\n");
        return 1;
    }
    std::vector<double> ms;
    size_t found = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<SongKeyRecord> results;
        ms.push_back(TimedLookup("一无二", place, results));
        found = results.size();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("substring lookup over %d records: %zu found, median %.1f ms (min %.1f, max %.1f, %d runs)\n",
                kRecords, found, Median(ms), ms.front(), ms.back(), kRuns);
    return found == 1 ? 0 : 1;
}

// The page: 100 result blocks with new names, padded with markup to 2 MB (UTF-8).
std::string HostilePage() {
    std::string gbk;
    for (int i = 0; i < 100; ++i) {
        gbk += "<div class=\"Stext\">《网络新歌" + std::to_string(i) + "》 基调：C大调    音阶:(C D E F G A B)<br/>\r\n";
        gbk += "<p>" + std::string(20000, 'x') + "</p>\r\n";
    }
    std::string page = AnsiToUtf8(gbk);
    page.resize(2 * 1024 * 1024 - 64, ' ');
    return page;
}

// The web part as it was: each block checked with the library opened, searched and closed, and each
// new one stored with the library opened again.
void StoreBlockByBlock(const std::string& page, const std::string& libraryPath) {
    for (const SongKeyRecord& r : ScrapeKeyPage(page)) {
        if (KeyLibraryContains(r, libraryPath) != 0) continue;
        RecordDatabase db;
        if (!db.Open(libraryPath, "songkeys")) continue;
        db.GoLast();
        if (db.AddBlank()) {
            db.WriteField("歌曲名", r.songName);
            db.WriteField("基调", r.key);
            db.WriteField("音阶", r.scale);
            db.WriteField("备注", kStoredWebNote);
        }
        db.Close("config");
    }
}

// Where a lookup goes: the site on the server, a key library of records in folder, made from
// master.dat there before each lookup. False when the library cannot be made.
bool PrepareLookup(const sbtest::TempFolder& folder, const sbtest::HttpTestServer& server, int records,
                   KeyLookupPlace& place, std::string& master) {
    place.libraryPath = folder / "config.dat";
    place.siteHost = server.HostPort();
    place.timeoutSeconds = 30;
    master = folder / "master.dat";
    if (sbtest::MakeRecordDatabase(master, kFields, LibraryRows(records, ""))) return true;
    std::fprintf(stderr, "cannot make the key library\n");
    return false;
}

// One lookup of a song missing from a fresh copy of the library: its time, results and the
// records it stored.
struct LookupRun {
    double ms = 0;
    size_t results = 0;
    int stored = 0;
};
LookupRun RunLookup(const KeyLookupPlace& place, const std::string& master, int records) {
    CopyFileA(master.c_str(), place.libraryPath.c_str(), FALSE);
    LookupRun run;
    std::vector<SongKeyRecord> found;
    run.ms = TimedLookup("不在库里的歌", place, found);
    run.results = found.size();
    RecordDatabase check;
    if (check.Open(place.libraryPath, "check")) run.stored = check.RecordCount() - records;
    return run;
}

int HostilePageLookup() {
    constexpr int kRuns = 3;
    const std::string page = HostilePage();
    sbtest::HttpTestServer server([&page](const sbtest::HttpTestRequest&) { return sbtest::HttpTestReply::Make(page); });
    int failures = 0;
    for (const int records : {6, 10000}) {
        sbtest::TempFolder folder;
        KeyLookupPlace place;
        std::string master;
        if (!PrepareLookup(folder, server, records, place, master)) return 1;
        std::vector<double> now, before;
        LookupRun last;
        for (int run = 0; run < kRuns; ++run) {
            last = RunLookup(place, master, records);
            now.push_back(last.ms);

            // The baseline: the same request and scrape, then block by block.
            CopyFileA(master.c_str(), place.libraryPath.c_str(), FALSE);
            LARGE_INTEGER start;
            QueryPerformanceCounter(&start);
            HttpRequestOptions options;
            options.timeoutSeconds = 30;
            options.maxBodyBytes = 2 * 1024 * 1024;
            std::string address = KeySiteAddress(place.siteHost, "不在库里的歌");
            StoreBlockByBlock(SendHttpRequest(address, options), place.libraryPath);
            before.push_back(MsSince(start));
        }
        const double median = Median(now);
        const bool met = median < 1000.0 && last.results == 100 && last.stored == 100;
        std::printf("hostile 2 MB page, 100 new blocks, library of %d records: %zu results, %d stored\n", records,
                    last.results, last.stored);
        std::printf("  lookup %8.1f ms   block by block (before) %8.1f ms   medians of %d   goal under 1 s: %s\n",
                    median, Median(before), kRuns, met ? "met" : "NOT met");
        if (!met) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// Result blocks with new names one after another up to 2 MB (UTF-8): all on one line, or one per line.
std::string PageOfBlocks(bool oneLine) {
    std::string gbk;
    for (int i = 0; gbk.size() < 2 * 1024 * 1024 - 128; ++i) {
        gbk += "<div class=\"Stext\">《网络新歌" + std::to_string(i) + "》 基调：C大调    音阶:(C D E F G A B)<br/>";
        if (!oneLine) gbk += "\r\n";
    }
    return AnsiToUtf8(gbk);
}

int OneLinePageLookup() {
    constexpr int kRuns = 3;
    constexpr int kRecords = 10000;
    const std::string oneLine = PageOfBlocks(true);
    const std::string lineBroken = PageOfBlocks(false);
    const std::string* page = &oneLine;
    sbtest::HttpTestServer server([&page](const sbtest::HttpTestRequest&) { return sbtest::HttpTestReply::Make(*page); });
    sbtest::TempFolder folder;
    KeyLookupPlace place;
    std::string master;
    if (!PrepareLookup(folder, server, kRecords, place, master)) return 1;
    // The median time of the lookups over the page, with the last one's results and records stored.
    const auto measure = [&](const std::string& answer) {
        page = &answer;
        std::vector<double> ms;
        LookupRun last;
        for (int run = 0; run < kRuns; ++run) {
            last = RunLookup(place, master, kRecords);
            ms.push_back(last.ms);
        }
        last.ms = Median(ms);
        return last;
    };
    const LookupRun broken = measure(lineBroken);
    const LookupRun one = measure(oneLine);
    const bool met = one.ms < 1000.0 && one.results == 100 && one.stored == 100;
    std::printf("2 MB page of result blocks on one line, library of %d records: %zu results, %d stored\n", kRecords,
                one.results, one.stored);
    std::printf("  lookup %8.1f ms   same blocks one per line %8.1f ms   medians of %d   goal under 1 s: %s\n", one.ms,
                broken.ms, kRuns, met ? "met" : "NOT met");
    return met ? 0 : 1;
}

}  // namespace

int main() {
    const int local = LocalSearch();
    const int hostile = HostilePageLookup();
    const int oneLine = OneLinePageLookup();
    return local != 0 || hostile != 0 || oneLine != 0 ? 1 : 0;
}
