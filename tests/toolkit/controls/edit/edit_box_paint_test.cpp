// The edit box's picture, read by pixel from its cached surface: border rings, background, the
// selection highlight while focused, grey text when disabled, the icon, presenting, and the
// caret drawn over the caret-free copy as it blinks.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "drawing/brush.h"
#include "drawing/gdiplus_api.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/button/layered_label.h"
#include "toolkit/controls/edit/layered_edit_box.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::Near;
using sbtest::SurfacePixel;

constexpr std::uint32_t kSelection = 0xFF0066B2;  // 0xB26600 opaque, as ARGB
constexpr std::uint32_t kIconBlue = 0xFF0000FF;

// A draw hook that fills everything with opaque red through the graphics it is handed, once the
// picture is done.
std::intptr_t WINAPI FillRedWhenDone(std::intptr_t, std::intptr_t graphics, std::intptr_t, std::intptr_t,
                                     std::intptr_t, std::intptr_t code) {
    if (code != kDrawHookPictureDone || graphics == 0) return 0;
    drawing::SolidBrush red;
    if (red.Create(0xFFFF0000)) {
        drawing::Gdip().GdipFillRectangleI(reinterpret_cast<Gdiplus::GpGraphics*>(graphics), red.native(), 0, 0, 4096,
                                           4096);
    }
    return 0;
}

class EditBoxPaintTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host);
    }
    HDC Surface(const LayeredEditBox& box) const {
        const ControlRecord* entry = ControlEntry(host, box.GetControlId());
        return entry && entry->Surface ? entry->Surface.GetHDC() : nullptr;
    }
    std::uint32_t Pixel(const LayeredEditBox& box, int x, int y) const { return SurfacePixel(Surface(box), x, y); }
    // Every pixel of the surface.
    std::vector<std::uint32_t> Pixels(LayeredEditBox& box, HDC dc = nullptr) const {
        if (!dc) dc = Surface(box);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x) out.push_back(SurfacePixel(dc, x, y));
        return out;
    }
    // Text pixels: those of the text area that are not the background.
    template <class Test>
    int CountTextPixels(const LayeredEditBox& box, Test test) const {
        const EditRect& area = box.Model().TextArea();
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const std::uint32_t p = Pixel(box, x, y);
                if ((p >> 24) > 150 && test(p)) ++n;
            }
        return n;
    }
    // Handles what the queue holds, then waits (at most a second, TestTime) until the box shows its
    // typed characters.
    static void HandleQueuedTyping(const LayeredEditBox& box) {
        ProcessEvents();
        for (const DWORD start = GetTickCount();
             box.TypedPictureWaits() && GetTickCount() - start < sbtest::TestTime(1000);) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            ProcessEvents();
        }
    }
    void FirstShow() {
        SendMessageA(host, WM_PAINT, 0, 0);
        ASSERT_EQ(GetPropInt(host, kPropFirstShown), 1);
        ASSERT_TRUE(window.CompositeDC);
    }

    LayeredWindow window;
    HWND host = nullptr;
};

TEST_F(EditBoxPaintTest, BorderRingsOverNoBackground) {
    LayeredEditBox box;
    ASSERT_GT(box.Create(host, {.width = 60, .height = 24, .backColor = -1, .borderColor = 0x0000FF}), 0);
    box.Redraw(0);
    EXPECT_TRUE(Near(Pixel(box, 0, 10), 0xC8C80000, 3)) << std::hex << Pixel(box, 0, 10);
    EXPECT_TRUE(Near(Pixel(box, 59, 10), 0xC8C80000, 3));
    EXPECT_TRUE(Near(Pixel(box, 1, 10), 0x64646464, 3)) << std::hex << Pixel(box, 1, 10);
    EXPECT_TRUE(Near(Pixel(box, 30, 22), 0x64646464, 3));
    EXPECT_EQ(Pixel(box, 30, 12), 0u) << "no background";

    LayeredEditBox plain;
    ASSERT_GT(plain.Create(host, {.top = 40, .width = 60, .height = 24, .borderShown = 0}), 0);
    plain.Redraw(0);
    EXPECT_TRUE(Near(Pixel(plain, 0, 10), 0xC8C8C8C8, 2)) << "the white background at alpha 200, no ring";
    EXPECT_EQ(Pixel(plain, 0, 10), Pixel(plain, 1, 10));
}

TEST_F(EditBoxPaintTest, TextIsGreyWhenDisabledUnlessItHasAnEffect) {
    LayeredEditBox box;
    ASSERT_GT(box.Create(host, {.width = 120, .height = 30, .text = "WWWWWWW", .backColor = -1, .borderShown = 0}), 0);
    box.SetFont({.textColor = 0x0000FF});
    const auto red = [](std::uint32_t p) { return ((p >> 16) & 0xFF) > ((p >> 8) & 0xFF) + 60; };
    const auto grey = [](std::uint32_t p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return r > 40 && std::abs(r - g) < 8 && std::abs(g - b) < 8;
    };
    box.Redraw(0);
    EXPECT_GT(CountTextPixels(box, red), 10);
    EXPECT_EQ(CountTextPixels(box, grey), 0);
    box.Disabled(1);
    box.Redraw(0);
    EXPECT_EQ(CountTextPixels(box, red), 0);
    EXPECT_GT(CountTextPixels(box, grey), 10);
    box.SetFont({.textEffect = 1, .effectColor = 0xFFFFFF});
    box.Redraw(0);
    EXPECT_GT(CountTextPixels(box, red), 10) << "text with an effect keeps its colour";
}

// The columns of a surface's rectangle that hold ink (a pixel that is opaque enough and dark).
std::vector<int> InkColumns(HDC surface, const RECT& r) {
    std::vector<int> columns;
    for (int x = r.left; x < r.right; ++x) {
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint32_t p = SurfacePixel(surface, x, y);
            if ((p >> 24) > 120 && ((p >> 8) & 0xFF) < 120) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

// A label and an edit box of the same font show the same Latin words alike: the same run of ink
// columns, no gaps after narrow letters, and the box's caret at the end of what it drew.
TEST_F(EditBoxPaintTest, LatinTextIsSpacedAsALabelOfTheSameFontSpacesIt) {
    for (const std::string text : {"Default", "Canon fill", "il1.iiltfj mmWW il"}) {
        SCOPED_TRACE(text);
        LayeredLabel label;
        ASSERT_GT(label.Create(host, {.left = 0, .top = 0, .width = 280, .height = 24, .title = text}), 0);
        LayeredEditBox box;
        ASSERT_GT(box.Create(host, {.top = 100, .width = 280, .height = 24, .text = text, .backColor = 0xFFFFFF,
                                    .backAlpha = 255, .borderShown = 0}),
                  0);
        label.Redraw(0);
        box.Redraw(0);
        const ControlRecord* labelEntry = ControlEntry(host, label.GetControlId());
        ASSERT_TRUE(labelEntry && labelEntry->Surface);
        const std::vector<int> drawn = InkColumns(labelEntry->Surface.GetHDC(), RECT{0, 0, 280, 24});
        const EditRect area = box.Model().TextArea();
        const std::vector<int> edited =
            InkColumns(Surface(box), RECT{area.left, area.top, area.right, area.bottom});
        ASSERT_GT(drawn.size(), 4u);
        ASSERT_GT(edited.size(), 4u);
        // The same columns from each one's first ink on, give or take the edge of a glyph's
        // smoothing: every inked column of one lies within a pixel of an inked column of the other.
        const auto shifted = [](const std::vector<int>& columns) {
            std::vector<int> out;
            for (const int x : columns) out.push_back(x - columns.front());
            return out;
        };
        const auto strays = [](const std::vector<int>& columns, const std::vector<int>& other) {
            std::vector<int> out;
            for (const int x : columns) {
                if (std::none_of(other.begin(), other.end(), [x](int o) { return std::abs(o - x) <= 1; }))
                    out.push_back(x);
            }
            return out;
        };
        const std::vector<int> fromLabel = shifted(drawn), fromBox = shifted(edited);
        EXPECT_NEAR(fromBox.back(), fromLabel.back(), 1) << "the text's width";
        EXPECT_EQ(strays(fromBox, fromLabel), std::vector<int>{}) << "ink where the label has none";
        EXPECT_EQ(strays(fromLabel, fromBox), std::vector<int>{}) << "no ink where the label has some";
        // The caret after the last character stands by the end of the ink, as in the label.
        const int end = box.Model().GetCharX(1, 1, box.Model().GetCharCount());
        EXPECT_NEAR(end, edited.back() + 1, 3);
        label.DestroyControl();
        box.DestroyControl();
    }
}

TEST_F(EditBoxPaintTest, SelectionIsHighlightedOnlyWhileFocused) {
    LayeredEditBox box;
    const int id = box.Create(host, {.width = 100, .height = 60, .text = "ab\r\n\r\ncd", .multiLine = true});
    ASSERT_GT(id, 0);
    box.SelectAll();
    const EditRect row1 = box.Model().GetRowRect(1, 1);
    const EditRect row2 = box.Model().GetRowRect(2, 1);
    // Just below the glyphs of row 1, inside the highlight (rows plus 2 with a border).
    const int y1 = row1.bottom + 1;
    box.Redraw(0);
    EXPECT_TRUE(Near(Pixel(box, row1.left + 3, y1), 0xC8C8C8C8, 2)) << "not focused: no highlight";
    ASSERT_EQ(window.SetFocusControl(id), 1);
    box.Redraw(0);
    EXPECT_TRUE(Near(Pixel(box, row1.left + 3, y1), kSelection, 2)) << std::hex << Pixel(box, row1.left + 3, y1);
    // The empty middle line shows a block of half the font size.
    EXPECT_TRUE(Near(Pixel(box, row2.left + 3, row2.top + 6), kSelection, 2));
    EXPECT_TRUE(Near(Pixel(box, row2.left + 8, row2.top + 6), 0xC8C8C8C8, 2));
}

TEST_F(EditBoxPaintTest, IconIsSquaredToTheTextAreaAtTheLeft) {
    LayeredEditBox box;
    ASSERT_GT(box.Create(host, {.width = 120, .height = 26, .backColor = -1}), 0);
    const int leftBefore = box.Model().TextArea().left;
    box.SetIconImage(MakeFilledPicture(64, 64, kIconBlue));
    const EditRect& area = box.Model().TextArea();
    ASSERT_EQ(area.Height(), 20);
    EXPECT_EQ(area.left, leftBefore + 22);
    box.Redraw(0);
    EXPECT_TRUE(Near(Pixel(box, 3, area.top), kIconBlue, 2)) << std::hex << Pixel(box, 3, area.top);
    EXPECT_TRUE(Near(Pixel(box, 22, area.top + 19), kIconBlue, 2));
    EXPECT_FALSE(Near(Pixel(box, 23, area.top + 10), kIconBlue, 40));
    EXPECT_FALSE(Near(Pixel(box, 2, area.top + 10), kIconBlue, 40));
    EXPECT_FALSE(Near(Pixel(box, 10, area.top + 20), kIconBlue, 40));
}

// The draw hook draws with the text area's clip still set: its fill reaches the text area and
// nothing of the border, the padding or the bar beside it.
TEST_F(EditBoxPaintTest, TheDrawHookDrawsInsideTheTextArea) {
    for (const bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "single-line");
        LayeredEditBox box;
        ASSERT_GT(box.Create(host, {.width = 90, .height = 40, .text = "Wy", .multiLine = multiLine}), 0);
        box.SetDrawHook(reinterpret_cast<std::uintptr_t>(&FillRedWhenDone), 0);
        box.Redraw(0);
        const EditRect& area = box.Model().TextArea();
        ASSERT_LT(area.left, area.right);
        ASSERT_LT(area.top, area.bottom);
        int wrong = 0;
        for (int y = 0; y < box.Height(); ++y) {
            for (int x = 0; x < box.Width(); ++x) {
                const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                wrong += (Pixel(box, x, y) == 0xFFFF0000u) != inside;
            }
        }
        EXPECT_EQ(wrong, 0);
        box.DestroyControl();
    }
}

TEST_F(EditBoxPaintTest, OnlyReasonNinePresents) {
    LayeredEditBox box;
    ASSERT_GT(box.Create(host, {.left = 10, .top = 10, .width = 80, .height = 24}), 0);
    FirstShow();
    sbtest::FillSurface(window.CompositeDC.GetHDC(), RECT{0, 0, 300, 200}, kIconBlue);
    for (int reason : {0, 1, 2, 3}) {
        box.Redraw(reason);
        EXPECT_EQ(SurfacePixel(window.CompositeDC.GetHDC(), 40, 20), kIconBlue) << reason;
    }
    EXPECT_TRUE(box.CaretFreeSurface()) << "every paint keeps the caret-free copy";
    box.Redraw(9);
    EXPECT_NE(SurfacePixel(window.CompositeDC.GetHDC(), 40, 20), kIconBlue);
}

TEST_F(EditBoxPaintTest, TheCaretBlinksOverTheCaretFreePicture) {
    LayeredEditBox box;
    const int id = box.Create(host, {.width = 100, .height = 24, .text = "abc"});
    ASSERT_GT(id, 0);
    ASSERT_EQ(window.SetFocusControl(id), 1);
    ASSERT_TRUE(box.CaretShown());
    ASSERT_NE(box.CaretTimer(), 0u) << "the focus starts the blink";
    const std::vector<std::uint32_t> clean = Pixels(box, box.CaretFreeSurface());
    const std::vector<std::uint32_t> shown = Pixels(box);
    // One tick: the caret goes; the two pictures differ only in the caret's one-pixel line.
    box.OnTimer(host, WM_TIMER, box.CaretTimer(), 0);
    EXPECT_FALSE(box.CaretShown());
    const std::vector<std::uint32_t> hidden = Pixels(box);
    EXPECT_EQ(hidden, clean);
    const int caretX = static_cast<int>(box.Model().CaretPoint().x);
    int differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == hidden[i]) continue;
        ++differing;
        EXPECT_EQ(static_cast<int>(i) % box.Width(), caretX);
    }
    EXPECT_GT(differing, 6);
    EXPECT_LE(differing, box.Model().CaretHeight() + 2);
    box.OnTimer(host, WM_TIMER, box.CaretTimer(), 0);
    EXPECT_TRUE(box.CaretShown());
    EXPECT_EQ(Pixels(box), shown);
    box.StopCaretBlink();
    EXPECT_EQ(box.CaretTimer(), 0u);
    EXPECT_EQ(Pixels(box), clean) << "CaretShown 0 restores the clean picture";
}

}  // namespace

namespace {

TEST_F(EditBoxPaintTest, APasteThatOnlyRemovesTheSelectionRedrawsAndPlacesTheCaret) {
    struct Case {
        const char* name;
        int inputMode;
        std::wstring pasted;
    };
    const Case cases[] = {
        {"a line break into a single-line box", kEditNormal, L"\r\n"},
        {"letters into a digits box", kEditDigits, L"xyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayeredEditBox box;
        const int id = box.Create(host, {.width = 120, .height = 24, .text = "wwwww", .inputMode = c.inputMode});
        ASSERT_GT(id, 0);
        ASSERT_EQ(window.SetFocusControl(id), 1);
        box.SelectAll();
        const auto highlight = [](std::uint32_t p) { return Near(p, kSelection, 2); };
        ASSERT_GT(CountTextPixels(box, highlight), 10) << "the selection is drawn";
        box.Model().PasteText(c.pasted);
        EXPECT_EQ(box.Title(), "");
        EXPECT_EQ(CountTextPixels(box, highlight), 0) << "the removed selection is gone from the picture";
        EXPECT_EQ(static_cast<int>(box.Model().CaretPoint().x), box.Model().TextArea().left)
            << "the caret went to the start";
    }
}

}  // namespace

namespace {

// Characters typed faster than they can be shown: a stream queued in the window's queue (as the
// keyboard brings it) gets one picture, not one per character, and that picture is the one the
// whole text painted at once gives, on the surface and on the window's composite alike: in a long
// single-line text scrolled to its end, and in a multi-line box whose bar follows the rows.
TEST_F(EditBoxPaintTest, AQueuedStreamOfTypedCharactersIsShownOnceAsTheWholeTextPaintedAtOnce) {
    struct Case {
        const char* name;
        bool multiLine;
        int height;
    };
    const Case cases[] = {
        {"single-line, scrolled along the row", false, 24},
        {"multi-line, wrapped and scrolled down", true, 80},
    };
    FirstShow();
    const std::string typed = [] {
        std::string text;
        for (int i = 0; i < 300; ++i) text += i % 9 == 8 ? ' ' : static_cast<char>('a' + i % 26);
        return text;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayeredEditBox box;
        const int id = box.Create(host, {.left = 10, .top = 10, .width = 160, .height = c.height, .multiLine = c.multiLine});
        ASSERT_GT(id, 0);
        ASSERT_EQ(window.SetFocusControl(id), 1);
        box.SetDrawHook(sbtest::PictureCountingHook(), 0);
        sbtest::FinishedPictures() = 0;
        for (const char ch : typed) PostMessageA(host, WM_CHAR, static_cast<WPARAM>(ch), 0x1E0001);
        EXPECT_EQ(sbtest::FinishedPictures(), 0) << "nothing typed yet";
        HandleQueuedTyping(box);
        ASSERT_FALSE(box.TypedPictureWaits());
        EXPECT_EQ(box.TypedPictureTimer(), 0u);
        ASSERT_EQ(box.Title(), typed);
        EXPECT_GE(sbtest::FinishedPictures(), 1);
        // The pictures come at most every few milliseconds while typing is handled: a slow (or
        // emulated) machine makes a few more, never one for each character.
        EXPECT_LE(sbtest::FinishedPictures(), 30) << "one picture per character was made";
        if (c.multiLine) {
            EXPECT_GT(box.Model().ScrollY(), 0);
            EXPECT_EQ(box.Bar().Position(), box.Model().Bar().position) << "the bar shows where the text is";
        } else {
            EXPECT_GT(box.Model().ScrollX(), 0);
        }

        // The same state painted at once.
        const HDC composite = window.CompositeDC.GetHDC();
        const auto shown = [&] {
            std::vector<std::uint32_t> out;
            for (int y = 10; y < 10 + c.height; ++y)
                for (int x = 10; x < 170; ++x) out.push_back(SurfacePixel(composite, x, y));
            return out;
        };
        const bool caret = box.CaretShown();
        const std::vector<std::uint32_t> clean = Pixels(box, box.CaretFreeSurface());
        const std::vector<std::uint32_t> surface = Pixels(box);
        const std::vector<std::uint32_t> screen = shown();
        box.Redraw(9);
        EXPECT_EQ(clean, Pixels(box, box.CaretFreeSurface())) << "the text as painted at once";
        if (caret == box.CaretShown()) {  // no blink tick came between
            EXPECT_EQ(surface, Pixels(box));
            EXPECT_EQ(screen, shown()) << "the window shows the last picture";
        }
        box.DestroyControl();
    }
}

// A caret tick while the typed picture waits draws the caret over the new text, not the old.
TEST_F(EditBoxPaintTest, ACaretTickWhileTheTypedPictureWaitsShowsTheNewText) {
    LayeredEditBox box;
    const int id = box.Create(host, {.width = 120, .height = 24});
    ASSERT_GT(id, 0);
    ASSERT_EQ(window.SetFocusControl(id), 1);
    FirstShow();
    const std::vector<std::uint32_t> empty = Pixels(box, box.CaretFreeSurface());
    PostMessageA(host, WM_CHAR, 'W', 0x110001);
    PostMessageA(host, WM_CHAR, 'W', 0x110001);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, host, WM_CHAR, WM_CHAR, PM_REMOVE));
    DispatchMessageA(&msg);
    ASSERT_EQ(box.Title(), "W");
    ASSERT_TRUE(box.TypedPictureWaits()) << "another character is queued";
    EXPECT_EQ(Pixels(box, box.CaretFreeSurface()), empty) << "not painted yet";
    box.OnTimer(host, WM_TIMER, box.CaretTimer(), 0);
    EXPECT_FALSE(box.TypedPictureWaits());
    const std::vector<std::uint32_t> afterTick = Pixels(box);
    EXPECT_NE(afterTick, empty);
    box.Redraw(0);
    EXPECT_EQ(Pixels(box), afterTick) << "the tick showed the box with its text";
    HandleQueuedTyping(box);
    EXPECT_EQ(box.Title(), "WW");
    EXPECT_FALSE(box.TypedPictureWaits());
    EXPECT_EQ(box.TypedPictureTimer(), 0u);
}

}  // namespace

namespace {

// The background and border rings of a box without a skin are kept between pictures; a picture
// made with them equals one drawn whole (a draw hook sees every picture drawn whole), in every
// look and after the colours or the size change.
TEST_F(EditBoxPaintTest, TheKeptBackgroundAndBorderGiveThePictureDrawnWhole) {
    struct Case {
        const char* name;
        EditBoxCreateOptions options;
        bool focusedWithSelection;
        bool disabled;
    };
    const Case cases[] = {
        {"white at 200 with rings", {.width = 90, .height = 24, .text = "Wy"}, false, false},
        {"no background, blue rings", {.width = 90, .height = 24, .text = "Wy", .backColor = -1, .borderColor = 0xFF0000},
         false, false},
        {"opaque background, no rings", {.width = 90, .height = 24, .text = "Wy", .backColor = 0x336699, .backAlpha = 255,
                                         .borderShown = 0},
         false, false},
        {"focused, text selected", {.width = 90, .height = 40, .text = "ab\r\ncd", .multiLine = true}, true, false},
        {"disabled", {.width = 90, .height = 24, .text = "Wy"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayeredEditBox box;
        const int id = box.Create(host, c.options);
        ASSERT_GT(id, 0);
        if (c.focusedWithSelection) {
            ASSERT_EQ(window.SetFocusControl(id), 1);
            box.SelectAll();
        }
        if (c.disabled) box.Disabled(1);
        const auto kept = [&] {
            box.Redraw(0);
            return Pixels(box);
        };
        const auto whole = [&] {
            box.SetDrawHook(sbtest::PictureCountingHook(), 0);
            box.Redraw(0);
            box.SetDrawHook(0, 0);
            return Pixels(box);
        };
        box.Redraw(0);
        const std::vector<std::uint32_t> first = kept();
        EXPECT_EQ(first, whole());
        box.BackColor(0x00FF00, 0);
        const std::vector<std::uint32_t> green = kept();
        EXPECT_NE(green, first) << "the new background is drawn";
        EXPECT_EQ(green, whole());
        box.Width(110);
        const std::vector<std::uint32_t> wider = kept();
        EXPECT_EQ(wider.size(), 110u * static_cast<unsigned>(box.Height()));
        EXPECT_EQ(wider, whole());
        box.DestroyControl();
    }
}

}  // namespace
