// The library's two GDI blits between device contexts. A failure leaves GenericError in LastStatus.
#pragma once

#include <windows.h>

#include <optional>

namespace drawing {

// StretchBlt with the raster operation given (SRCCOPY when 0 or omitted), CAPTUREBLT always added
// so that layered windows are captured too.
bool StretchCopy(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY, int srcWidth,
                 int srcHeight, DWORD rop = 0);
// AlphaBlend with {AC_SRC_OVER, 0, constant alpha (low byte; 255 when omitted), AC_SRC_ALPHA when
// useSourceAlpha is 1}: without alpha arguments a plain copy, scaled when the sizes differ.
bool AlphaBlendCopy(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY, int srcWidth,
                    int srcHeight, std::optional<int> constantAlpha = std::nullopt, int useSourceAlpha = 0);

}  // namespace drawing
