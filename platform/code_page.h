// Conversions between the code pages the program meets: its own ANSI code page (GBK, 936),
// UTF-8 (65001), UTF-16, Big5 (950), and traditional to simplified Chinese.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text in the given code page as UTF-16 and back (the whole view, zero bytes included); a text
// the code page cannot read gives the empty text; units it lacks become its default character.
std::wstring CodePageToWide(std::string_view text, unsigned codePage);
std::string WideToCodePage(std::wstring_view wide, unsigned codePage);

// A text from outside (a web page, a file) in the given code page as UTF-16, character by
// character: every byte that begins no character of the code page (a lead byte without a valid
// trail byte, a single byte the code page does not use or maps to a private-use character)
// becomes U+FFFD and reading goes on with the next byte. The whole view, zero bytes included.
std::wstring CodePageToWideReplacingInvalid(std::string_view text, unsigned codePage);
inline std::wstring GbkToWideReplacingInvalid(std::string_view text) {
    return CodePageToWideReplacingInvalid(text, 936);
}

// UTF-16LE bytes of a text (terminating zero included), read in the given code page.
std::string MultiByteToWide(std::string_view text, unsigned codePage = 65001);
// Text in the given code page of UTF-16LE bytes, up to their terminating zero.
std::string WideToMultiByte(std::string_view wide, unsigned codePage = 0 /* CP_ACP */);

// UTF-8 bytes to code page 936, up to the first zero byte.
std::string Utf8ToGbk(std::string_view text);
// Big5 bytes to code page 936; the result ends before the first character 936 cannot hold.
std::string Big5ToGbk(std::string_view text);
// Traditional characters of a GBK text mapped to their simplified forms.
std::string ToSimplifiedChinese(std::string_view text);
// Big5 bytes to simplified-Chinese GBK.
std::string Big5ToSimplified(std::string_view text);

// count zero bytes; count blanks.
std::string RepeatBytes(int count);
std::string RepeatSpaces(int count);

// The program's ANSI text as UTF-16 and back (towards COM and the wide APIs).
std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view wide);
// The program's ANSI text as UTF-16 with every letter, of whatever script, in one case: two texts
// that differ only in the case of letters (Ａ and ａ as well as A and a) give the same: the
// widest way the private-profile functions may match keys.
std::wstring CaseFolded(std::string_view text);
// The program's ANSI text as UTF-8 and back (towards stores that keep UTF-8).
std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);

// Double-byte characters of the ANSI code page read as one: a GBK trail byte (淺 is 9C 5C) is
// never taken for the single-byte character of the same value.
// Position of the last character of the text that is one of `characters` (single-byte
// characters such as "\\/"); npos when there is none.
std::size_t FindLastAnsiCharacter(std::string_view text, std::string_view characters);
// The longest start of the text of at most maxBytes bytes that does not cut a character in two.
std::string_view AnsiPrefix(std::string_view text, std::size_t maxBytes);
