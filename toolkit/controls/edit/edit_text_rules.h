// The edit box's rules about characters, free of any window: how characters are counted against
// the maximum length, which control characters a box keeps, which typed characters each input mode
// takes, and how a pasted text is cut to the room that is left.
//
// Texts in the program's code page are GBK (code page 936): a byte 0x81..0xFE leads a two-byte
// character, any other byte is a character of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/text_search.h"

// Modifier bits held while a key or character message is handled.
enum EditModifier : unsigned { kEditCtrl = 1, kEditShift = 2, kEditAlt = 4 };

// Input modes.
enum EditInputMode : int {
    kEditNormal = 0,
    kEditReadOnly = 1,
    kEditPassword = 2,
    kEditDigits = 3,   // 0..9, "." and "-"
    kEditLetters = 4,  // A..Z and a..z
};

// The second byte of a two-byte character: 0x40..0xFE without 0x7F.
inline bool IsGbkTrailByte(unsigned code) { return code >= 0x40 && code <= 0xFE && code != 0x7F; }

// Characters of a GBK text as the maximum length counts them: a two-byte character and a printable
// single-byte character (space to tilde) count 1 each, any other single byte one half, and the
// total is truncated. So CR LF counts 1, a lone CR nothing.
int CountChars(std::string_view text);
// The same count in halves, before the truncation (texts that are counted together add these).
long long CountHalfChars(std::string_view text);
// The longest head of a GBK text of at most `halves` halves (never half a character).
std::string HeadWithinHalves(std::string_view text, long long halves);

// The halves of a UTF-16 surrogate pair (one character of two code units).
inline bool IsHighSurrogateUnit(wchar_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogateUnit(wchar_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Control characters: C0 codes and DEL.
inline bool IsControlUnit(wchar_t u) { return u < 0x20 || u == 0x7F; }

// A text as an edit box may hold it. Multi-line: a lone CR or LF becomes CR LF; every other
// control character except Tab is dropped. Single-line: every control character is dropped
// (line breaks included).
std::wstring CleanInsertedText(std::wstring_view units, bool multiLine);

// The GBK bytes of a character code as the keyboard delivers it: a code above 0xFF is the
// two-byte character (high byte first), any other code its low byte.
std::string GbkBytesOfCode(unsigned code);

// The input-mode filter on the whole code: mode 3 takes 0..9, "." and "-", mode 4 A..Z and a..z
// (so no two-byte character passes either); other modes take every code.
bool ModeAcceptsCode(int inputMode, unsigned code);

// What becomes of one typed character before it reaches the text.
struct TypedChar {
    int result = 0;    // the answer of the character handling: 1 taken (or dropped), 0 refused
    std::string text;  // GBK bytes to insert; empty: nothing is inserted
};

// The acceptance rule of a typed character of an enabled box. `buffered` is the input-method path
// (lParam exactly 1); `accept` is the application's character routine (none: every character);
// it is asked before the mode filters, as for a typed key.
// - Ctrl held: Ctrl+Enter's line feed (10) becomes 13; any other code is refused. Alt: refused.
// - Read-only: taken, nothing inserted. Tab: refused.
// - Buffered: codes 0x80..0xFF are dropped (half a character); in modes 3 and 4 two-byte
//   characters are dropped and single bytes pass the mode filter.
// - At once: Backspace (8), 16 and 17 are taken and do nothing; the mode filter refuses.
// - Both paths: control characters are dropped, except CR in a multi-line box; a single lead byte
//   (0x81..0xFE) is dropped.
TypedChar FilterTypedChar(unsigned code, bool buffered, int inputMode, unsigned modifiers, bool multiLine,
                          const std::function<bool(unsigned)>& accept);
