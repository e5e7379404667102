// Reads of one INI file answered from memory while the file stays as it was. A value is read from
// the file (ReadIniText) the first time it is asked for; later asks take the kept answer until the
// file's size, last write time or creation time change (an edit by another program, a copy put in
// its place), or until this program writes any file through WriteIniText, DeleteIniKey,
// WriteWholeFile or ReplaceFileContent. A missing file reads as ReadIniText reads it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class IniFileReads {
public:
    explicit IniFileReads(std::string file) : file_(std::move(file)) {}

    // What ReadIniText(file, section, key, defaultText) answers now.
    std::string Read(const std::string& section, const std::string& key, const std::string& defaultText = "");

    const std::string& File() const { return file_; }

private:
    struct Stamp {
        bool exists = false;
        std::uint64_t size = 0;
        FILETIME written{};
        FILETIME created{};
        std::uint64_t ownWrites = 0;
        bool operator==(const Stamp& other) const;
    };
    Stamp Current() const;

    std::string file_;
    bool stamped_ = false;
    Stamp stamp_;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

// One section of an INI file taken with one read of the file, for a run of reads of its keys:
// Read answers what ReadIniText(file, section, key, defaultText) answered when the object was
// made. A key with one plain entry (no other entry whose key differs from it only in case, a value
// not in quotes, within kIniValueLimit) is answered from that read, a missing key with a plain
// default (no blanks at its ends) as the default; any other read goes to the file itself.
//
// The section's lines are taken as a read of one key takes them, however they were handed out
// (Windows gives them as written, Wine tidied): blanks around the line, the key
// and the value are no part of them, empty lines and comments (a line beginning with ";") are
// skipped, and a line without "=" is an entry without a value.
class IniSectionReads {
public:
    IniSectionReads(const std::string& file, const std::string& section);
    // The section as already read: sectionText holds its lines each ended by a NUL, as
    // GetPrivateProfileSectionA hands them out. Reads that the text cannot answer go to file.
    IniSectionReads(const std::string& file, const std::string& section, std::string_view sectionText);

    std::string Read(const std::string& key, const std::string& defaultText = "") const;
    // Whether the section, when read, held exactly one entry of key with this value, neither
    // quoted nor blank at an end: WriteIniText of the same again would change nothing.
    bool Holds(const std::string& key, const std::string& value) const;

private:
    void TakeLines(std::string_view sectionText);

    struct Entry {
        std::string key;
        std::wstring foldedKey;  // the key as the private-profile functions compare it
        std::string value;
        bool hasValue = false;   // an entry without "=" has none
    };
    // How a key stands in the section as read: missing, one plain entry (the key as written, its
    // value neither quoted nor blank at an end, within kIniValueLimit; *plain names it), or for
    // the file itself to answer.
    enum class KeyStanding { kMissing, kPlain, kAskTheFile };
    KeyStanding Look(const std::string& key, const Entry** plain) const;

    std::string file_;
    std::string section_;
    bool taken_ = false;  // the whole section was read
    std::vector<Entry> entries_;
};
