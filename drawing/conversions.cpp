#include "drawing/conversions.h"

#include <objbase.h>

namespace drawing {

Argb RgbToArgb(COLORREF colour, BYTE alpha) {
    return static_cast<Argb>(alpha) << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) |
           (colour >> 16 & 0xFF);
}

COLORREF ArgbToRgb(Argb argb, BYTE* alpha) {
    if (alpha) *alpha = static_cast<BYTE>(argb >> 24);
    return (argb & 0xFF) << 16 | (argb & 0xFF00) | (argb >> 16 & 0xFF);
}

std::wstring TextToWide(const std::string& text) {
    const int count = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (count <= 1) return std::wstring();
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), count);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

std::string WideToText(const wchar_t* wide) {
    if (!wide) return std::string();
    const int count = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (count <= 1) return std::string();
    std::string text(static_cast<size_t>(count), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text.data(), count, nullptr, nullptr);
    text.resize(strlen(text.c_str()));
    return text;
}

std::string GuidToText(const GUID& guid) {
    wchar_t buffer[39] = {};
    StringFromGUID2(guid, buffer, 39);
    return WideToText(buffer);
}

GUID TextToGuid(const std::string& text) {
    GUID guid{};
    std::wstring wide = TextToWide(text);
    // IIDFromString takes only the braced form (CLSIDFromString would also look up ProgIDs).
    if (FAILED(IIDFromString(wide.data(), &guid))) guid = GUID{};
    return guid;
}

}  // namespace drawing
