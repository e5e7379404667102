#include "drawing/conversions.h"

#include <objbase.h>

#include "platform/code_page.h"

namespace drawing {

Argb RgbToArgb(COLORREF colour, BYTE alpha) {
    return static_cast<Argb>(alpha) << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) |
           (colour >> 16 & 0xFF);
}

COLORREF ArgbToRgb(Argb argb, BYTE* alpha) {
    if (alpha) *alpha = static_cast<BYTE>(argb >> 24);
    return (argb & 0xFF) << 16 | (argb & 0xFF00) | (argb >> 16 & 0xFF);
}

// Both stop at the first zero character, as the C strings they come from and go to.
std::wstring TextToWide(const std::string& text) { return AnsiToWide(text.c_str()); }

std::string WideToText(const wchar_t* wide) { return wide ? WideToAnsi(wide) : std::string(); }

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
