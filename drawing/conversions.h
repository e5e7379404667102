// Colour, packed-size, text and GUID conversions shared by the whole program.
// Text is in the ANSI code page (GBK); GDI+ and COM take UTF-16.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace drawing {

using Bytes = std::vector<std::uint8_t>;
using Argb = std::uint32_t;

// 0x00BBGGRR plus alpha -> 0xAARRGGBB (byte 3 of the colour is ignored).
Argb RgbToArgb(COLORREF colour, BYTE alpha = 255);
// 0xAARRGGBB -> 0x00BBGGRR; the alpha goes to *alpha when given.
COLORREF ArgbToRgb(Argb argb, BYTE* alpha = nullptr);

// Packed sizes are width | height << 16.
inline int LowWord(std::int32_t v) { return v & 0xFFFF; }
inline int HighWord(std::int32_t v) { return v >> 16; }  // arithmetic: the sign bit is copied in
inline std::int32_t PackSize(int width, int height) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(width) & 0xFFFF) |
                                     (static_cast<std::uint32_t>(height) << 16));
}

// ANSI text (up to its first zero byte) -> UTF-16; c_str() gives the zero-terminated form.
std::wstring TextToWide(const std::string& text);
inline std::wstring TextToWideZ(const std::string& text) { return TextToWide(text); }
// Zero-terminated UTF-16 -> ANSI text; null gives an empty text.
std::string WideToText(const wchar_t* wide);
inline std::string WideToText(const std::wstring& wide) { return WideToText(wide.c_str()); }

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case digits.
std::string GuidToText(const GUID& guid);
// The GUID of a text in that form; all zero for anything else.
GUID TextToGuid(const std::string& text);

}  // namespace drawing
