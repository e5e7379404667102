// The song key lookup: a song's musical key and scale, first from the local key library, then
// from one page of the song-key site, whose new names are added to the key library.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One result: four texts.
struct SongKeyRecord {
    std::string songName;
    std::string key;
    std::string scale;
    std::string note;
};

// The result list as the lookup fills it (1-based rows and columns).
class KeyResultRows {
public:
    virtual ~KeyResultRows() = default;
    virtual void ClearRows() = 0;
    // Appends an empty row.
    virtual void AddRow() = 0;
    virtual void SetCell(int row, int column, const std::string& text) = 0;
};

// Where a lookup looks.
struct KeyLookupPlace {
    std::string libraryPath;             // the key library file
    std::string siteHost;                // the song-key site: host, host:port, or an address with its scheme
    std::optional<int> timeoutSeconds;   // the web request's time-out; 60 seconds when not given
};

// The settings key (section "system") naming the song-key site, and its default.
extern const char kKeySiteSection[];
extern const char kKeySiteKey[];
extern const char kDefaultKeySiteHost[];
// Notes of the results: scraped from the web, and stored from the web into the key library.
extern const char kWebNote[];
extern const char kStoredWebNote[];

// The key library in the user's application-data folder and the site named by the settings file.
KeyLookupPlace KeyLookupPlaceFrom(const std::string& settingsFile);

// The key library the program carries, written to the key library path when that file is missing.
std::string_view KeyLibrarySeed();

// The web address asked for a query.
std::string KeySiteAddress(const std::string& siteHost, const std::string& query);

// Fills the result list with the results for a query. The web request pumps messages while it
// waits: the key search page (BoardWindow::RunSongKeyQuery) refuses a query started from there.
void RunKeyQuery(const std::string& query, KeyResultRows& rows, const KeyLookupPlace& place);

// Appends the results for a query (local ones, else the web's). Web results whose song name no
// stored name contains are added to the key library (opened once for all of them).
void LookupSongKey(const std::string& query, std::vector<SongKeyRecord>& results, const KeyLookupPlace& place);

// The results on a song-key page, from the site's answer (UTF-8, read up to 2 MB): the text of
// every block, at most 100, each field at most 100 bytes without control characters.
std::vector<SongKeyRecord> ScrapeKeyPage(std::string_view answer);

// 1 when a song name in the key library contains the record's song name, else 0 (also when the
// file is no key library). Opens the library for this one question.
int KeyLibraryContains(const SongKeyRecord& record, const std::string& libraryPath);
