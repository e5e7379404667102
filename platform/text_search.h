// Searching and replacing in GBK (code page 936) text.
//
// Every search in the program follows the same rules:
// - positions are 1-based byte positions, and a search that fails gives -1;
// - a start position below 1 means 1;
// - the search steps over double-byte characters, so a match never begins on the second byte of
//   a GBK character;
// - bytes are compared exactly unless case is ignored, and then only single-byte ASCII letters
//   fold (the second byte of a double-byte character is never folded);
// - an empty search text is found at position 1 of any non-empty text and nowhere in an empty one.
#pragma once

#include <string>
#include <string_view>

// True for a byte that starts a double-byte GBK character.
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Width in bytes (1 or 2) of the character that starts at text[i]; a lead byte at the very end
// stands alone.
constexpr size_t CharacterWidth(std::string_view text, size_t i) {
    return (IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
}

// Position of needle in text, searched from start; -1 when it is not there.
int FindInText(std::string_view text, std::string_view needle, int start = 1, bool ignoreCase = false);

// True when text holds needle (same rules as FindInText from position 1).
inline bool ContainsText(std::string_view text, std::string_view needle, bool ignoreCase = false) {
    return FindInText(text, needle, 1, ignoreCase) > 0;
}

// Replaces up to count occurrences of find (all when count is below 1) found from start on.
// The default ignores case. An empty text to find leaves the text unchanged.
std::string ReplaceInText(std::string_view text, std::string_view find, std::string_view replacement,
                        int start = 1, int count = 0, bool caseSensitive = false);

// Lower-cases the ASCII letters of a GBK text, leaving double-byte characters alone.
std::string ToLowerAscii(std::string_view text);

// Removes blanks (spaces, tabs, line breaks) from both ends.
std::string TrimBlanks(std::string_view text);

// Cuts text to at most maxBytes without splitting a double-byte character.
std::string_view CutToBytes(std::string_view text, size_t maxBytes);
