// Numbers the painting and layout code of windows and controls shares.
#pragma once

#include <windows.h>

#include <cmath>

#include "drawing/conversions.h"

namespace toolkit {

// StringFormatFlagsNoWrap: a text format that keeps a text on one line.
inline constexpr INT kNoWrap = 0x1000;
// Two layout values closer than this are taken as equal.
inline constexpr double kTolerance = 1e-7;
// The alpha controls draw their text with.
inline constexpr BYTE kTextAlpha = 254;
inline constexpr COLORREF kWhite = 0xFFFFFF;
inline constexpr COLORREF kBlack = 0;
// The room a list keeps for its vertical scroll bar.
inline constexpr int kBarAllowance = 18;
// The cursor number of the pointing hand.
inline constexpr int kHandCursor = 12;

// A layout value cut towards zero, as the list layouts measure.
inline int Truncate(double value) { return static_cast<int>(std::trunc(value)); }

// A colour of the painting arguments (0xBBGGRR) with an alpha whose low byte counts.
inline drawing::Argb Colour(COLORREF colour, int alpha) { return drawing::RgbToArgb(colour, static_cast<BYTE>(alpha)); }

}  // namespace toolkit
