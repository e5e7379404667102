/*
 * Implements GBK-aware searching, replacing, lower-casing, trimming and cutting of byte strings.
 * Every loop steps through the text with CharacterWidth, so it only stops at the first byte of a
 * character and never looks at a trail byte on its own. ReplaceInText is built on FindInText: it
 * searches repeatedly and copies the unmatched stretches in between.
 */
#include "platform/text_search.h"

#include <cstring>

namespace {

constexpr unsigned char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Compares needle with text at i, folding single-byte letters only.
bool MatchesIgnoringCase(std::string_view text, size_t i, std::string_view needle) {
    size_t j = 0;
    while (j < needle.size()) {
        const auto n = static_cast<unsigned char>(needle[j]);
        const auto t = static_cast<unsigned char>(text[i + j]);
        // A lead byte with a byte after it in the needle is compared exactly together with that
        // byte, so a trail byte in the 'A'..'Z' range is never folded.
        if (IsGbkLeadByte(n) && j + 1 < needle.size()) {
            if (n != t || needle[j + 1] != text[i + j + 1]) return false;
            j += 2;
        } else {
            if (FoldAscii(n) != FoldAscii(t)) return false;
            ++j;
        }
    }
    return true;
}

}  // namespace

int FindInText(std::string_view text, std::string_view needle, int start, bool ignoreCase) {
    if (text.empty()) return -1;
    if (needle.empty()) return 1;
    if (start < 1) start = 1;
    // This also keeps last from underflowing: a 3-byte needle in 2-byte text returns -1 here
    // instead of wrapping text.size() - needle.size().
    if (static_cast<size_t>(start) > text.size() || needle.size() > text.size()) return -1;
    const size_t last = text.size() - needle.size();
    const char first = needle[0];
    // Stepping by character width skips trail bytes: in "\xB0\x41" a search for "A" tests only
    // i=0, then i=2 is past last=1, so the result is -1.
    for (size_t i = static_cast<size_t>(start) - 1; i <= last; i += CharacterWidth(text, i)) {
        if (ignoreCase) {
            if (MatchesIgnoringCase(text, i, needle)) return static_cast<int>(i) + 1;
        } else if (text[i] == first && std::memcmp(text.data() + i, needle.data(), needle.size()) == 0) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

std::string ReplaceInText(std::string_view text, std::string_view find, std::string_view replacement,
                        int start, int count, bool caseSensitive) {
    if (find.empty()) return std::string(text);
    if (start < 1) start = 1;
    std::string out;
    size_t copied = 0;  // bytes of text already moved to out
    int done = 0;
    int from = start;
    while (count < 1 || done < count) {
        // caseSensitive is inverted here because FindInText takes ignoreCase.
        const int p = FindInText(text, find, from, !caseSensitive);
        if (p < 0) break;
        const size_t at = static_cast<size_t>(p) - 1;
        out.append(text.substr(copied, at - copied));
        out.append(replacement);
        copied = at + find.size();
        // The next search starts just after the replaced match, so matches never overlap and the
        // replacement is never searched: "aaa" with find "aa" gives one replacement, and the next
        // search starts at position 3.
        from = static_cast<int>(copied) + 1;
        ++done;
    }
    out.append(text.substr(copied));
    return out;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    // Only the first byte of each character is folded, so trail bytes keep their values.
    for (size_t i = 0; i < out.size(); i += CharacterWidth(out, i)) {
        out[i] = static_cast<char>(FoldAscii(static_cast<unsigned char>(out[i])));
    }
    return out;
}

std::string TrimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t b = text.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    const size_t e = text.find_last_not_of(blanks);
    return std::string(text.substr(b, e - b + 1));
}

std::string_view CutToBytes(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t i = 0;
    while (i < text.size()) {
        const size_t w = CharacterWidth(text, i);
        // The loop stops before a character that would cross the limit. For "a\xB0\xA1\xB0\xA1"
        // with maxBytes 3, i goes 0→1→3, then 3+2>3 stops it, so 3 bytes are kept.
        if (i + w > maxBytes) break;
        i += w;
    }
    return text.substr(0, i);
}
