/*
 * Counts GBK text in half-characters, cuts it to a limit in halves, cleans inserted UTF-16 text of
 * control units, and decides what one typed character inserts. CharAt is the single step that
 * CountHalfChars and HeadWithinHalves share, so the count and the cut agree on where each
 * character ends. FilterTypedChar builds its answer from ModeAcceptsCode and GbkBytesOfCode.
 */
#include "toolkit/controls/edit/edit_text_rules.h"

#include <climits>

namespace {

bool IsPrintableByte(unsigned char b) { return b >= 0x20 && b <= 0x7E; }

// Halves of the character at text[i] and its length in bytes.
int CharAt(std::string_view text, size_t i, int& halves) {
    const auto b = static_cast<unsigned char>(text[i]);
    // A lead byte that is the last byte has no second byte, so it is read as one non-printable
    // byte: one half, length 1.
    if (IsGbkLeadByte(b) && i + 1 < text.size()) {
        halves = 2;
        return 2;
    }
    halves = IsPrintableByte(b) ? 2 : 1;
    return 1;
}

}  // namespace

long long CountHalfChars(std::string_view text) {
    long long halves = 0;
    // For "A\r\n": A gives 2, CR 1 and LF 1, so 4 halves.
    for (size_t i = 0; i < text.size();) {
        int h = 0;
        i += static_cast<size_t>(CharAt(text, i, h));
        halves += h;
    }
    return halves;
}

int CountChars(std::string_view text) {
    // Integer division truncates, so a lone "\r" (1 half) counts 0 characters.
    const long long n = CountHalfChars(text) / 2;
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

std::string HeadWithinHalves(std::string_view text, long long limit) {
    long long halves = 0;
    size_t i = 0;
    while (i < text.size()) {
        int h = 0;
        const int len = CharAt(text, i, h);
        // Stops at the first character that would pass the limit. With limit 3 and "A" followed by
        // a two-byte character: 2, then 2 + 2 = 4 > 3, so only "A" is returned and the pair is
        // never split.
        if (halves + h > limit) break;
        halves += h;
        i += static_cast<size_t>(len);
    }
    return std::string(text.substr(0, i));
}

std::wstring CleanInsertedText(std::wstring_view units, bool multiLine) {
    std::wstring out;
    // Only a lone CR or LF grows the text (into two units); the rest keeps or shrinks it.
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const wchar_t u = units[i];
        if (!IsControlUnit(u)) {
            out += u;
        } else if (multiLine && u == L'\r') {
            out += L"\r\n";
            // A CR followed by LF consumes that LF, so "a\rb\n" becomes "a\r\nb\r\n" and an
            // existing CR LF is not doubled.
            if (i + 1 < units.size() && units[i + 1] == L'\n') ++i;
        } else if (multiLine && u == L'\n') {
            out += L"\r\n";
        } else if (multiLine && u == L'\t') {
            out += u;
        }
    }
    return out;
}

std::string GbkBytesOfCode(unsigned code) {
    if (code > 0xFF) return {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
    return std::string(1, static_cast<char>(code & 0xFF));
}

bool ModeAcceptsCode(int inputMode, unsigned code) {
    if (inputMode == kEditLetters) return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    if (inputMode == kEditDigits) return (code >= '0' && code <= '9') || code == '.' || code == '-';
    return true;
}

TypedChar FilterTypedChar(unsigned code, bool buffered, int inputMode, unsigned modifiers, bool multiLine,
                          const std::function<bool(unsigned)>& accept) {
    if (modifiers & kEditCtrl) {
        // Ctrl+Enter arrives as 10 and is treated from here on as Enter's 13.
        if (code != 10) return {0, {}};
        code = 13;
    }
    if (modifiers & kEditAlt) return {0, {}};
    // Read-only is checked after Ctrl and Alt, so those are still refused (0) in a read-only box.
    if (inputMode == kEditReadOnly) return {1, {}};
    const bool lineBreak = code == 13 && multiLine;
    if (buffered) {
        if (accept && !accept(code)) return {0, {}};
        if (code == 9) return {0, {}};
        if (code > 0x7F) {
            // A single code 0x80..0xFF from the input method is answered 1 and inserts nothing.
            if (code <= 0xFF) return {1, {}};  // half a two-byte character
            if (inputMode == kEditDigits || inputMode == kEditLetters) return {1, {}};
            return {1, GbkBytesOfCode(code)};
        }
        if (!ModeAcceptsCode(inputMode, code)) return {1, {}};
        if (IsControlUnit(static_cast<wchar_t>(code)) && !lineBreak) return {1, {}};
        return {1, GbkBytesOfCode(code)};
    }
    // These three codes are answered before the accept routine, which never sees them.
    if (code == 8 || code == 16 || code == 17) return {1, {}};
    if (accept && !accept(code)) return {0, {}};
    if (code == 9) return {0, {}};
    if (!ModeAcceptsCode(inputMode, code)) return {0, {}};
    // A lead byte alone cannot form a character, so it is taken and nothing is inserted.
    if (code >= 0x80 && code <= 0xFF && IsGbkLeadByte(static_cast<unsigned char>(code))) return {1, {}};
    if (code <= 0x7F && IsControlUnit(static_cast<wchar_t>(code)) && !lineBreak) return {1, {}};
    return {1, GbkBytesOfCode(code)};
}
