/*
 * Writes a control's common properties as one text of labelled parts and reads such texts back.
 * ParsePropertyText splits at separators and classes each part by a key it contains, and the colon
 * readers pull out a part's value. FindInText positions are 1-based, with 0 for not found, and are
 * made 0-based before slicing.
 */
#include "toolkit/controls/base/property_text.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/text_search.h"

namespace toolkit {
namespace {

constexpr char kColon[] = "：";
constexpr char kSeparator[] = "|";

constexpr char kTagKey[] = "|标记_文：";
constexpr char kHandleKey[] = "|句柄_整：";
constexpr char kIdKey[] = "|索引_整：";
constexpr char kLeftKey[] = "|左边_整：";
constexpr char kTopKey[] = "|顶边_整：";
constexpr char kWidthKey[] = "|宽度_整：";
constexpr char kHeightKey[] = "|高度_整：";
constexpr char kTitleKey[] = "|标题_文：";

// The keys an applied part is searched for, in the order they are tried.
struct KeySearch {
    const char* text;
    PropertyKey key;
};
// Tried in this order, and only the first key a part contains counts, so a part yields at most one
// PropertyPart.
constexpr KeySearch kSettableKeys[] = {
    {"标记_", PropertyKey::Tag},   {"左边_", PropertyKey::Left},   {"顶边_", PropertyKey::Top},
    {"宽度_", PropertyKey::Width}, {"高度_", PropertyKey::Height}, {"标题_", PropertyKey::Title},
};

}  // namespace

std::string BuildPropertyText(std::string_view prefix, const PropertyValues& v) {
    std::string text(prefix);
    text.append(kTagKey).append(v.tag);
    text.append(kHandleKey).append(std::to_string(v.hostWindow));
    text.append(kIdKey).append(std::to_string(v.controlId));
    text.append(kLeftKey).append(std::to_string(v.left));
    text.append(kTopKey).append(std::to_string(v.top));
    text.append(kWidthKey).append(std::to_string(v.width));
    text.append(kHeightKey).append(std::to_string(v.height));
    text.append(kTitleKey).append(v.title);
    return text;
}

std::vector<PropertyPart> ParsePropertyText(std::string_view text) {
    std::vector<PropertyPart> parts;
    std::size_t start = 0;
    for (;;) {
        // start + 1 is the 0-based start as a 1-based search position; found - 1 is the
        // separator's 0-based offset.
        const int found = FindInText(text, kSeparator, static_cast<int>(start) + 1);
        const std::size_t end = found > 0 ? static_cast<std::size_t>(found) - 1 : text.size();
        const std::string_view part = text.substr(start, end - start);
        for (const KeySearch& key : kSettableKeys) {
            if (ContainsText(part, key.text)) {
                parts.push_back({key.key, std::string(part)});
                break;
            }
        }
        // The tail after the last separator is classed before the loop ends; the text before the
        // first separator, such as the prefix, is a part too.
        if (found <= 0) break;
        start = end + 1;
    }
    return parts;
}

std::string ValueTextAfterColon(std::string_view text) {
    const int first = FindInText(text, kColon);
    if (first <= 0) return {};
    // Steps over the colon's bytes (the literal's size less its terminator).
    const std::size_t begin = static_cast<std::size_t>(first) - 1 + (sizeof kColon - 1);
    const int second = FindInText(text, kColon, static_cast<int>(begin) + 1);
    // A second colon ends the value: "a：b：c" gives "b".
    const std::size_t end = second > 0 ? static_cast<std::size_t>(second) - 1 : text.size();
    return std::string(text.substr(begin, end - begin));
}

int ValueNumberAfterColon(std::string_view text) {
    const std::string value = ValueTextAfterColon(text);
    if (value.empty()) return 0;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // No leading number, infinity or NaN gives 0; other values are truncated and clamped, e.g.
    // "12.9" → 12, "-3.7" → -3, "1e20" → INT_MAX.
    if (end == value.c_str() || !std::isfinite(number)) return 0;
    const double truncated = std::trunc(number);
    if (truncated >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (truncated <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(truncated);
}

}  // namespace toolkit
