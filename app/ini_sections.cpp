/*
 * Removes named sections from INI text line by line. Each line is tested as a header; a header
 * decides whether it and the lines after it are dropped, and every other line is copied with its
 * line end. Lines before the first header are kept, since dropping starts false.
 */
#include "app/ini_sections.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only A to Z are lowered, so GBK bytes compare exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The section name of a header line ("[" after any blanks, the name up to the line's last "]"),
// or false for a line that is no header.
bool HeaderName(std::string_view line, std::string_view& name) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size() || line[start] != '[') return false;
    const std::size_t end = line.rfind(']');
    // This check rejects a line whose only "]" comes before the "[", e.g. "] [x", where end 0 is
    // not beyond start 2.
    if (end == std::string_view::npos || end <= start) return false;
    // Inner blanks stay in the name, so "[ a ]" names " a " and does not match "a".
    name = line.substr(start + 1, end - start - 1);
    return true;
}

}  // namespace

std::string RemoveIniSections(std::string_view text, std::initializer_list<std::string_view> names) {
    std::string kept;
    kept.reserve(text.size());
    bool dropping = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t newline = text.find('\n', at);
        // A last line without "\n" runs to the end of the text and is copied unchanged.
        const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        const std::string_view line = text.substr(at, next - at);
        if (std::string_view name; HeaderName(line, name)) {
            // Every header resets the flag, so a kept section after a dropped one is copied again.
            dropping = std::any_of(names.begin(), names.end(), [&](std::string_view n) { return SameName(name, n); });
        }
        if (!dropping) kept.append(line);
        at = next;
    }
    return kept;
}
