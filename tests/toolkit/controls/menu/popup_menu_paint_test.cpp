// The popup menu's picture, read by pixel (premultiplied 0xAARRGGBB, tolerance 2): body,
// transparent corners, strip, hot fill, separator line, marks, text, background picture, and a
// single item's repaint against the whole picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include "drawing/gdiplus_api.h"
#include "drawing/graphics.h"
#include "embedded/control_artwork.h"
#include "platform/unique_handle.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/support/picture_files.h"
#include "tests/toolkit/controls/menu/popup_menu_fixture.h"
#include "toolkit/controls/base/tick_image.h"

using namespace toolkit;

namespace {

// A premultiplied colour with fractions, for working out expected blends.
struct Px {
    double a = 0, r = 0, g = 0, b = 0;
};

Px Solid(COLORREF colour, int alpha) {
    const double k = alpha / 255.0;
    return {static_cast<double>(alpha), GetRValue(colour) * k, GetGValue(colour) * k, GetBValue(colour) * k};
}

// src over dst.
Px Over(Px src, Px dst) {
    const double k = 1 - src.a / 255.0;
    return {src.a + dst.a * k, src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k};
}

std::uint32_t Pack(Px p) {
    auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
    return c(p.a) << 24 | c(p.r) << 16 | c(p.g) << 8 | c(p.b);
}

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); }

::testing::AssertionResult PixelNear(const PopupMenu& menu, int x, int y, std::uint32_t expected, int tolerance = 2) {
    const std::uint32_t actual = menu.Picture().GetPixel(x, y);
    if (sbtest::Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << actual << ", expected "
                                         << expected;
}

// The tray menu's colours.
const Px kBody = Solid(0x808080, 230);
const Px kStrip = Solid(0xA8A82B, 60);
const Px kHot = Solid(0x000000, 120);

// Where text or marks were drawn: pixels that differ from the plain background by more than 8.
bool Inked(std::uint32_t pixel, std::uint32_t plain) { return !sbtest::Near(pixel, plain, 8); }

std::vector<std::uint32_t> PixelsOf(const PopupMenu& menu) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < menu.Picture().GetHeight(); ++y) {
        for (int x = 0; x < menu.Picture().GetWidth(); ++x) pixels.push_back(menu.Picture().GetPixel(x, y));
    }
    return pixels;
}

// ---- Body, outline and strip ------------------------------------------------------------------------

TEST_F(PopupMenuTest, TheBodyIsTranslucentGreyAndTransparentOutsideItsCorners) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    menu.Popup(100, 100);
    ASSERT_TRUE(menu.Picture());
    // 0x808080 at alpha 230: about 115, 115, 115, 230 premultiplied.
    EXPECT_TRUE(PixelNear(menu, 100, TrayRowY(11), Pack(kBody)));
    EXPECT_TRUE(PixelNear(menu, 100, TrayRowY(11), 0xE6737373));
    EXPECT_TRUE(PixelNear(menu, 100, 8, Pack(kBody)));  // item 1, right of its text
    for (POINT p : {POINT{0, 0}, POINT{1, 1}, POINT{119, 0}, POINT{0, 227}, POINT{119, 227}, POINT{0, 114}}) {
        EXPECT_EQ(menu.Picture().GetPixel(p.x, p.y) >> 24, 0u) << p.x << "," << p.y;
    }
    // The outline darkens the body's edge.
    EXPECT_LT(Channel(menu.Picture().GetPixel(60, 2), 16), Channel(Pack(kBody), 16) - 4);
}

TEST_F(PopupMenuTest, TheStripCoversColumns4To29) {
    struct Case {
        bool flat;
        Px under;  // what the strip is laid over
    };
    for (const Case& c : {Case{true, kBody}, Case{false, Over(Solid(0, 30), kBody)}}) {
        SCOPED_TRACE(c.flat);
        PopupMenu menu;
        BuildTrayMenu(menu, nullptr, c.flat);
        menu.Popup(100, 100);
        const int y = TrayRowY(11);
        EXPECT_TRUE(PixelNear(menu, 4, y, Pack(Over(kStrip, c.under))));
        EXPECT_TRUE(PixelNear(menu, 29, y, Pack(Over(kStrip, c.under))));
        EXPECT_TRUE(PixelNear(menu, 30, y, Pack(kBody)));
        EXPECT_TRUE(PixelNear(menu, 10, 223, Pack(Over(kStrip, c.under))));  // down to H - 2b - 4 + 4
    }
}

// ---- Items ------------------------------------------------------------------------------------------

TEST_F(PopupMenuTest, TheHotItemIsFilledAndOnlyShadedWhenNotFlat) {
    struct Case {
        bool flat;
        Px under;
    };
    for (const Case& c : {Case{true, kBody}, Case{false, Over(Solid(0, 100), kBody)}}) {
        SCOPED_TRACE(c.flat);
        PopupMenu menu;
        BuildTrayMenu(menu, nullptr, c.flat);
        menu.Popup(100, 100);
        Move(menu, 60, TrayRowY(2));
        ASSERT_EQ(menu.Model().HotItem(), 2);
        // Item 2 spans y 27..49, x 5..115; its fill is 110 x 22.
        EXPECT_TRUE(PixelNear(menu, 100, 28, Pack(Over(kHot, c.under))));
        EXPECT_TRUE(PixelNear(menu, 114, 48, Pack(Over(kHot, c.under))));
        EXPECT_TRUE(PixelNear(menu, 116, 40, Pack(kBody)));
        EXPECT_TRUE(PixelNear(menu, 100, 50, Pack(kBody)));
        // Leaving gives the plain body back.
        Send(menu, WM_MOUSELEAVE);
        EXPECT_TRUE(PixelNear(menu, 100, 28, Pack(kBody)));
    }
}

TEST_F(PopupMenuTest, ASeparatorIsALineFourRowsBelowItsTop) {
    PopupMenu menu;
    BuildTrayMenu(menu);
    menu.Popup(100, 100);
    // Separator 5 spans y 93..103: its line is on row 97 from x 32 to x 113.
    const std::uint32_t body = Pack(kBody);
    for (int x : {33, 70, 112}) {
        EXPECT_TRUE(Inked(menu.Picture().GetPixel(x, 97), body)) << x;
        EXPECT_LT(Channel(menu.Picture().GetPixel(x, 97), 16), Channel(body, 16)) << x;
    }
    for (int y : {94, 95, 99, 100, 102}) EXPECT_TRUE(PixelNear(menu, 70, y, body)) << y;
    EXPECT_TRUE(PixelNear(menu, 30, 97, body));
    EXPECT_TRUE(PixelNear(menu, 115, 97, body));
}

TEST_F(PopupMenuTest, MarksAreCentredInTheStrip) {
    PopupMenu menu;
    menu.Create(nullptr, {.width = 120});
    menu.InsertItem({.text = "tick", .ticked = true});
    menu.InsertItem({.text = "dot", .radio = true, .ticked = true});
    menu.Popup(100, 100);
    ASSERT_TRUE(menu.Picture());

    struct Case {
        drawing::Bytes picture;
        int width, height, top;
    };
    const Case cases[] = {
        {MakeTickImage(), 13, 12, 5},                                  // x 5 + (26 - 13) / 2 = 11, y 5 + 5
        {picture_files::ToBytes(embedded::RadioDot()), 14, 14, 27},    // x 11, y 27 + 4
    };
    for (const Case& c : cases) {
        const DecodedPicture mark(c.picture);
        ASSERT_EQ(mark.Width(), c.width);
        ASSERT_EQ(mark.Height(), c.height);
        const int left = 5 + (26 - c.width) / 2;
        const int top = c.top + (22 - c.height) / 2;
        int opaque = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const drawing::Argb pixel = mark.Pixel(x, y);
                if (pixel >> 24 != 0xFF) continue;
                ++opaque;
                EXPECT_TRUE(PixelNear(menu, left + x, top + y, pixel, 3)) << "mark pixel " << x << "," << y;
            }
        }
        EXPECT_GT(opaque, 10);
    }
}

TEST_F(PopupMenuTest, TextStartsAfterTheStripOnOneLine) {
    PopupMenu menu;
    menu.Create(nullptr, {.width = 120});
    menu.SetLook({.backgroundColour = 0x808080});
    menu.InsertItem({.text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWW"});
    menu.InsertItem({.text = ""});
    menu.Popup(100, 100);
    ASSERT_TRUE(menu.Picture());

    // Plain pixels of item 1's rows: the strip up to x 29, the body after it.
    const std::uint32_t body = Pack(kBody);
    const std::uint32_t strip = Pack(Over(Solid(0xA8A82B, 60), Over(Solid(0, 30), kBody)));
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 5; y <= 27; ++y) {
        for (int x = 4; x <= 115; ++x) {  // the item's columns
            if (!Inked(menu.Picture().GetPixel(x, y), x <= 29 ? strip : body)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "no text was drawn";
    EXPECT_GE(left, 32);
    EXPECT_LE(left, 34);
    EXPECT_LE(bottom - top + 1, 16);  // one line of a 12-pixel font, centred in the item
    EXPECT_GE(top, 8);
    EXPECT_LE(bottom, 24);
    // Nothing reaches item 2.
    for (int x = 32; x < 116; ++x) EXPECT_TRUE(PixelNear(menu, x, RowY(2), body)) << x;
}

// The layout of item texts (Wine's GDI+ trims without drawing the ellipsis, so it is read here).
TEST_F(PopupMenuTest, ItemTextsAreOneLineTrimmedWithAnEllipsisAndShowTheirKeyLetter) {
    const drawing::StringFormat format = MenuItemFormat();
    ASSERT_TRUE(format.IsCreated());
    EXPECT_EQ(format.GetTrimming(), Gdiplus::StringTrimmingEllipsisCharacter);
    EXPECT_EQ(format.GetFlags() & 0x1000, 0x1000);  // no wrapping
    EXPECT_EQ(format.GetLineAlign(), Gdiplus::StringAlignmentCenter);
    EXPECT_EQ(format.GetAlign(), Gdiplus::StringAlignmentNear);
    EXPECT_EQ(format.GetHotkeyPrefix(), Gdiplus::HotkeyPrefixShow);
}

// ---- Background picture -----------------------------------------------------------------------------

TEST_F(PopupMenuTest, ABackgroundPictureCoversTheWindowAndReplacesTheOutline) {
    PopupMenu menu;
    menu.Create(nullptr, {.width = 120});
    menu.InsertItem({.text = ""});
    drawing::SkinImage skin;
    // A picture without marks is drawn at its own size: the window's (2 x 2 + 22 + 6 high).
    ASSERT_TRUE(skin.Load(MakeFilledPicture(120, 32, 0xFF336699), std::nullopt, std::nullopt, std::nullopt, 2, 2));
    menu.SetLook({.backgroundPicture = &skin, .stripShown = false});
    menu.Popup(100, 100);
    ASSERT_TRUE(menu.Picture());
    // Corners, the outline's place and the body alike.
    for (POINT p : {POINT{0, 0}, POINT{119, 0}, POINT{1, 15}, POINT{2, 15}, POINT{60, 2}, POINT{60, 15}}) {
        EXPECT_TRUE(PixelNear(menu, p.x, p.y, 0xFF336699)) << p.x << "," << p.y;
    }
}

// ---- One item against the whole picture --------------------------------------------------------------

// The settings of a drawing context at one hooked drawing operation.
struct ContextSettings {
    Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
    Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeInvalid;
    Gdiplus::PixelOffsetMode offset = Gdiplus::PixelOffsetModeInvalid;
    bool operator==(const ContextSettings&) const = default;
};

void PrintTo(const ContextSettings& s, std::ostream* out) {
    *out << "{hint " << s.hint << ", smoothing " << s.smoothing << ", pixel offset " << s.offset << "}";
}

ContextSettings SettingsOf(Gdiplus::GpGraphics* graphics) {
    ContextSettings s;
    drawing::Gdip().GdipGetTextRenderingHint(graphics, &s.hint);
    drawing::Gdip().GdipGetSmoothingMode(graphics, &s.smoothing);
    drawing::Gdip().GdipGetPixelOffsetMode(graphics, &s.offset);
    return s;
}

struct SettingsCall {
    std::intptr_t code;
    ContextSettings settings;
};
std::vector<SettingsCall> g_settingsCalls;

// A draw hook (run after each operation) that notes the context's settings.
std::intptr_t CALLBACK RecordSettingsHook(std::intptr_t, std::intptr_t graphics, std::intptr_t, std::intptr_t block,
                                          std::intptr_t, std::intptr_t code) {
    if (block) GlobalFree(reinterpret_cast<HGLOBAL>(block));
    g_settingsCalls.push_back({code, SettingsOf(reinterpret_cast<Gdiplus::GpGraphics*>(graphics))});
    return 0;
}

// A whole picture draws its items with grid-fitted anti-aliased text, anti-aliased smoothing and
// half-pixel offsets; an item repainted alone (the hot item changing) is drawn with a fresh
// context's settings, whatever it draws (strip, hot fill, text).
TEST_F(PopupMenuTest, AnItemRepaintedAloneIsDrawnWithTheContextsDefaults) {
    UniqueDC dc(CreateCompatibleDC(nullptr));
    drawing::Graphics fresh;
    ASSERT_TRUE(fresh.CreateFromHDC(dc.get()));
    const ContextSettings defaults = SettingsOf(fresh.graphicsNative());
    fresh.Delete();
    const ContextSettings whole{Gdiplus::TextRenderingHintAntiAliasGridFit, Gdiplus::SmoothingModeAntiAlias,
                                Gdiplus::PixelOffsetModeHighQuality};
    ASSERT_NE(defaults, whole);

    PopupMenu menu;
    BuildTrayMenu(menu);
    menu.SetDrawHook(reinterpret_cast<std::uintptr_t>(&RecordSettingsHook), drawing::kHookAfter);
    g_settingsCalls.clear();
    menu.Popup(100, 100);
    ASSERT_TRUE(menu.Picture());
    int wholeTexts = 0;
    for (const SettingsCall& call : g_settingsCalls) {
        if (call.code != drawing::kHookDrawString) continue;
        ++wholeTexts;
        EXPECT_EQ(call.settings, whole);
    }
    EXPECT_EQ(wholeTexts, 9);  // every item but the two separators

    struct Step {
        const char* name;
        int y;
    };
    for (const Step& step : {Step{"item 2 hot", TrayRowY(2)}, Step{"item 2 not hot, item 3 hot", TrayRowY(3)}}) {
        SCOPED_TRACE(step.name);
        g_settingsCalls.clear();
        Move(menu, 60, step.y);
        std::set<std::intptr_t> codes;
        for (const SettingsCall& call : g_settingsCalls) {
            codes.insert(call.code);
            EXPECT_EQ(call.settings, defaults) << "operation " << call.code;
        }
        EXPECT_TRUE(codes.count(drawing::kHookDrawString));
        EXPECT_TRUE(codes.count(drawing::kHookFillRectangle));  // the strip and the hot fill
    }
    menu.SetDrawHook(0, 0);
    g_settingsCalls.clear();
}

// Repainted alone, an item's fills (strip, hot fill, body) are those of the whole picture.
TEST_F(PopupMenuTest, AnItemRepaintedAloneKeepsTheFillsOfTheWholePicture) {
    for (bool flat : {true, false}) {
        SCOPED_TRACE(flat);
        PopupMenu menu;
        BuildTrayMenu(menu, nullptr, flat);
        menu.Popup(100, 100);
        Move(menu, 60, TrayRowY(2));
        Move(menu, 60, TrayRowY(3));  // item 2 drawn alone as not hot, item 3 as hot
        const std::vector<std::uint32_t> alone = PixelsOf(menu);
        menu.Paint();
        const std::vector<std::uint32_t> whole = PixelsOf(menu);
        ASSERT_EQ(alone.size(), whole.size());
        const int width = menu.Picture().GetWidth();
        int differing = 0;
        // Items 2 and 3 (y 27..70), outside their text (x up to 31 and from 100 on).
        for (int y = 27; y <= 70; ++y) {
            for (int x = 0; x < width; ++x) {
                if (x > 31 && x < 100) continue;
                const size_t i = static_cast<size_t>(y * width + x);
                if (!sbtest::Near(alone[i], whole[i], 2)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// ---- Draw hook ----------------------------------------------------------------------------------------

struct HookCall {
    std::intptr_t user, graphics, dc, code;
};
std::vector<HookCall> g_hookCalls;

std::intptr_t CALLBACK RecordHook(std::intptr_t user, std::intptr_t graphics, std::intptr_t dc, std::intptr_t,
                                  std::intptr_t, std::intptr_t code) {
    g_hookCalls.push_back({user, graphics, dc, code});
    return 0;
}

TEST_F(PopupMenuTest, TheDrawHookHearsOnceAWholePictureIsFinished) {
    g_hookCalls.clear();
    PopupMenu menu;
    BuildTrayMenu(menu);
    menu.SetDrawHook(reinterpret_cast<std::uintptr_t>(&RecordHook), 0);
    menu.Popup(100, 100);
    ASSERT_EQ(g_hookCalls.size(), 1u);
    EXPECT_EQ(g_hookCalls[0].user, ToArg(menu.GetWindow()));
    EXPECT_EQ(g_hookCalls[0].dc, ToArg(menu.Picture().GetHDC()));
    EXPECT_NE(g_hookCalls[0].graphics, 0);
    EXPECT_EQ(g_hookCalls[0].code, 20);
    Move(menu, 60, TrayRowY(2));  // single items: no notification
    EXPECT_EQ(g_hookCalls.size(), 1u);
    g_hookCalls.clear();
}

}  // namespace
