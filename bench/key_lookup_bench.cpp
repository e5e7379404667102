// Benchmark: a substring lookup in a key library of 100,000 records (the local search of the song
// key lookup, from opening the file to closing it). Prints the median of the runs in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/key_lookup.h"
#include "tests/support/record_database_fixture.h"
#include "tests/support/test_support.h"

int main() {
    constexpr int kRecords = 100000;
    constexpr int kRuns = 15;
    sbtest::TempFolder folder;
    KeyLookupPlace place;
    place.libraryPath = folder / "config.dat";
    place.siteHost = "127.0.0.1:1";  // never asked: the query is found locally

    std::vector<std::vector<std::string>> rows;
    rows.reserve(kRecords);
    const char* names[] = {"夜曲", "稻香", "晴天", "七里香", "Love Story", "青花瓷", "告白气球", "Canon in D"};
    for (int i = 0; i < kRecords; ++i) {
        rows.push_back({std::string(names[i % 8]) + " 第" + std::to_string(i) + "版", "C大调", "(C D E F G A B)",
                        "玄鲸电音基调库"});
    }
    rows[kRecords / 2][0] = "独一无二的歌";
    if (!sbtest::MakeRecordDatabase(place.libraryPath, {"歌曲名", "基调", "音阶", "备注"}, rows)) {
        std::fprintf(stderr, "cannot make the key library\n");
        return 1;
    }

    std::vector<double> ms;
    size_t found = 0;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (int run = 0; run < kRuns; ++run) {
        std::vector<SongKeyRecord> results;
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        LookupSongKey("一无二", results, place);
        QueryPerformanceCounter(&end);
        found = results.size();
        ms.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("substring lookup over %d records: %zu found, median %.1f ms (min %.1f, max %.1f, %d runs)\n",
                kRecords, found, ms[ms.size() / 2], ms.front(), ms.back(), kRuns);
    return found == 1 ? 0 : 1;
}
