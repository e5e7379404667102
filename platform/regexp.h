// Regular expressions through the COM object "VBScript.RegExp".
#pragma once

#include <string>
#include <string_view>

#include "platform/com_object.h"

// Each object initialises COM on its thread for its whole life (one CoInitialize at construction,
// one CoUninitialize at destruction). Texts are the program's ANSI text.
class RegExp {
public:
    RegExp();
    ~RegExp();
    // A copy refers to the same COM objects (each holding its own reference) and keeps its own
    // copy of the subject.
    RegExp(const RegExp& other);
    RegExp& operator=(const RegExp& other);

    // Compiles pattern and runs it over subject. The defaults ignore case, let "^" and "$" match at
    // every line and find every match; "." never matches a line feed. False when the pattern is
    // rejected or the COM object is missing; a run without a match is true.
    bool Execute(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
                 bool multiline = true, bool global = true);
    // The compiled pattern; "" before the first Execute.
    std::string GetPattern() const;
    // The subject of the last Execute with every match replaced ("$1" names sub-matches).
    std::string Replace(std::string_view replacement) const;

    int MatchCount() const;
    // Match index (1-based); position receives its 0-based byte offset in the subject. "" (and
    // position -1) when there is no such match.
    std::string MatchText(int index, int* position = nullptr) const;
    // Sub-match subIndex (1-based) of match matchIndex (1-based).
    std::string SubMatchText(int matchIndex, int subIndex, int* position = nullptr) const;
    // The number of sub-matches of the first match.
    int SubMatchCount() const;

private:
    void Release();
    ComObject Match(int index) const;
    int BytePosition(const ComObject& match, const std::string& text) const;

    bool comReady_ = false;
    ComObject engine_;
    ComObject matches_;
    std::string subject_;
};
