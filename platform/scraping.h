// Cutting texts out of web pages: the text between two markers, the text before a marker, and
// every text between two markers on a page. Positions and case rules are those of text_search.h.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The text between the first left found from start and the next right after it; "" when either is
// missing. "#引号" in a marker stands for a double quote. The default ignores case.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right, int start = 1,
                        bool caseSensitive = false);

// The text before the first marker found from start; "" when it is missing.
std::string TextBefore(std::string_view text, std::string_view marker, int start = 1, bool ignoreCase = false);

// Puts a backslash before ? * + [ ] ( ) { } so that a marker can stand in a pattern.
std::string EscapeRegex(std::string_view text);

// One find/replace pair of ReplaceSeveral.
struct Replacement {
    std::string_view find;
    std::string_view replacement;
};
// Applies each pair in order, each to the result of the one before, with the same start, count
// (all when below 1) and case rule.
std::string ReplaceSeveral(std::string_view text, int count, int start, bool caseSensitive,
                           std::initializer_list<Replacement> pairs);

// How ExtractAllBetween dresses each text it finds.
struct ExtractOptions {
    int maxLength = 0;       // non-zero: texts longer than this are skipped
    std::string prefix;      // put before each text
    std::string suffix;      // put after each text
    bool addLeft = false;    // put the left marker in front
    bool addRight = false;   // put the right marker behind (with maxLength: only when addLeft is off)
};

// Every text between left and right, in page order: the text between them stands on one line
// (no line feed), case is ignored (ASCII letters), each text is the shortest one between them, and
// the markers are plain text (no character in them has a special meaning). Results are replaced;
// returns their count. An empty marker, or one holding a NUL byte, finds nothing. The time taken
// grows with the text's length, whatever the text holds.
int ExtractAllBetween(std::string_view text, std::string_view left, std::string_view right,
                      std::vector<std::string>& results, const ExtractOptions& options = {});
