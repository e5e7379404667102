#include "platform/code_page.h"

#include <windows.h>

#include <cstring>

std::wstring CodePageToWide(std::string_view text, unsigned codePage) {
    if (text.empty()) return {};
    // No code page makes more than one UTF-16 unit of a byte: one call with room enough.
    std::wstring out(text.size(), L'\0');
    const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                      static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::string WideToCodePage(std::wstring_view wide, unsigned codePage) {
    if (wide.empty()) return {};
    // At most four bytes per UTF-16 unit in any code page (GB18030; UTF-8 needs three).
    std::string out(wide.size() * 4, '\0');
    const int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::wstring CodePageToWideReplacingInvalid(std::string_view text, unsigned codePage) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<wchar_t>(byte);
            ++i;
            continue;
        }
        // One character: two bytes after a lead byte, else one; refused unless the code page maps it.
        const int length = IsDBCSLeadByteEx(codePage, byte) && i + 1 < text.size() ? 2 : 1;
        wchar_t units[2] = {};
        const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data() + i, length, units, 2);
        // Some code pages give bytes they do not use a private-use character (936: 0xFF).
        const bool privateByte = length == 1 && n == 1 && units[0] >= 0xE000 && units[0] <= 0xF8FF;
        if (n > 0 && !privateByte) {
            out.append(units, static_cast<size_t>(n));
            i += static_cast<size_t>(length);
        } else {
            out += L'\uFFFD';
            ++i;
        }
    }
    return out;
}

namespace {

// The text up to its first zero byte, as the conversions of a C string see it.
std::string_view UpToZero(std::string_view text) {
    const size_t z = text.find('\0');
    return z == std::string_view::npos ? text : text.substr(0, z);
}

}  // namespace

std::string MultiByteToWide(std::string_view text, unsigned codePage) {
    const std::wstring wide = CodePageToWide(UpToZero(text), codePage);
    std::string bytes((wide.size() + 1) * sizeof(wchar_t), '\0');
    std::memcpy(bytes.data(), wide.data(), wide.size() * sizeof(wchar_t));
    return bytes;
}

std::string WideToMultiByte(std::string_view wide, unsigned codePage) {
    std::wstring chars(wide.size() / sizeof(wchar_t), L'\0');
    std::memcpy(chars.data(), wide.data(), chars.size() * sizeof(wchar_t));
    const size_t z = chars.find(L'\0');
    if (z != std::wstring::npos) chars.resize(z);
    return WideToCodePage(chars, codePage);
}

std::string Utf8ToGbk(std::string_view text) {
    return WideToMultiByte(MultiByteToWide(text, CP_UTF8), 936);
}

std::string Big5ToGbk(std::string_view text) {
    const std::wstring wide = CodePageToWide(UpToZero(text), 950);
    if (wide.empty()) return {};
    // A zero byte stands in for every character that 936 lacks, so the text ends there.
    const char defaultChar[2] = {0, 0};
    const int n = WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      defaultChar, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, defaultChar,
                        nullptr);
    return std::string(UpToZero(out));
}

std::string ToSimplifiedChinese(std::string_view text) {
    const std::string_view in = UpToZero(text);
    if (in.empty()) return {};
    std::string out(in.size(), ' ');
    const int n = LCMapStringA(MAKELCID(2052, SORT_DEFAULT), LCMAP_SIMPLIFIED_CHINESE, in.data(),
                               static_cast<int>(in.size()), out.data(), static_cast<int>(out.size()));
    // A system that cannot map leaves the text as it is rather than blanks.
    if (n <= 0) return std::string(in);
    out.resize(static_cast<size_t>(n));
    return std::string(UpToZero(out));
}

std::string Big5ToSimplified(std::string_view text) { return ToSimplifiedChinese(Big5ToGbk(text)); }

std::string RepeatBytes(int count) { return std::string(count > 0 ? static_cast<size_t>(count) : 0, '\0'); }

std::string RepeatSpaces(int count) { return std::string(count > 0 ? static_cast<size_t>(count) : 0, ' '); }

std::wstring AnsiToWide(std::string_view text) { return CodePageToWide(text, CP_ACP); }

std::string WideToAnsi(std::wstring_view wide) { return WideToCodePage(wide, CP_ACP); }

std::wstring CaseFolded(std::string_view text) {
    std::wstring wide = AnsiToWide(text);
    if (!wide.empty()) CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return wide;
}

std::string AnsiToUtf8(std::string_view text) { return WideToCodePage(CodePageToWide(text, CP_ACP), CP_UTF8); }

std::string Utf8ToAnsi(std::string_view text) { return WideToCodePage(CodePageToWide(text, CP_UTF8), CP_ACP); }

namespace {

// The length in bytes of the ANSI character at the text's position i.
std::size_t AnsiCharacterLength(std::string_view text, std::size_t i) {
    return IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::size_t FindLastAnsiCharacter(std::string_view text, std::string_view characters) {
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); i += AnsiCharacterLength(text, i)) {
        if (characters.find(text[i]) != std::string_view::npos) last = i;
    }
    return last;
}

std::string_view AnsiPrefix(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + AnsiCharacterLength(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}
