/*
 * Wraps two GDI blits so that each returns true on success and, on failure, leaves GenericError in
 * LastStatus.
 */
#include "drawing/blits.h"

#include "drawing/gdiplus_api.h"

namespace drawing {

namespace {

// Only a failure writes LastStatus; a success leaves whatever an earlier call stored there.
bool Reported(BOOL ok) {
    if (!ok) LastStatus = Gdiplus::GenericError;
    return ok != FALSE;
}

}  // namespace

bool StretchCopy(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY, int srcWidth,
                 int srcHeight, DWORD rop) {
    const DWORD op = (rop ? rop : SRCCOPY) | CAPTUREBLT;
    return Reported(StretchBlt(dest, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, op));
}

bool AlphaBlendCopy(HDC dest, int x, int y, int width, int height, HDC source, int srcX, int srcY, int srcWidth,
                    int srcHeight, std::optional<int> constantAlpha, int useSourceAlpha) {
    // Only the low byte of constantAlpha is kept, so 300 becomes 44. Any useSourceAlpha other than
    // exactly 1, such as 2, leaves the source alpha unused.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(constantAlpha.value_or(255) & 0xFF),
                              static_cast<BYTE>(useSourceAlpha == 1 ? AC_SRC_ALPHA : 0)};
    return Reported(GdiAlphaBlend(dest, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, blend));
}

}  // namespace drawing
