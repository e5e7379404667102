// ButtonSkin: the colour skin of a colour-skin face (button, button group, list cell faces): 42
// values in three looks of fourteen (normal, pressed, hot), read by position. Colours are
// 0x00BBGGRR with a separate alpha (its low byte is used); pen widths are whole pixels. A skin is
// a value and is always copied whole.
#pragma once

#include <array>
#include <cstdint>

namespace toolkit {

using ButtonSkin = std::array<std::int32_t, 42>;

// The first value of each look.
enum ButtonSkinLook : int { kSkinNormal = 0, kSkinPressed = 14, kSkinHot = 28 };

// A value's place inside its look.
enum ButtonSkinValue : int {
    kSkinFirstFill = 0,  // colour, then alpha at +1
    kSkinSecondFill = 2,
    kSkinGradientStart = 4,
    kSkinGradientEnd = 6,
    kSkinOuterPen = 8,  // colour, alpha at +1, width at +2
    kSkinInnerPen = 11,
};

// The skin every button starts with.
constexpr ButtonSkin DefaultButtonSkin() {
    return ButtonSkin{
        // normal
        0xECECEC, 255, 0xECECEC, 50, 0xFFFFFF, 80, 0x000000, 30, 0x000000, 100, 1, 0xFFFFFF, 120, 1,
        // pressed
        0xFFFFFF, 100, 0xECECEC, 60, 0x000000, 60, 0xFFFFFF, 30, 0x000000, 100, 1, 0x000000, 30, 1,
        // hot
        0xFFFFFF, 60, 0xFFFFFF, 30, 0xFFFFFF, 100, 0x000000, 40, 0x000000, 60, 1, 0x000000, 30, 1,
    };
}

}  // namespace toolkit
