// The platform facts that the program and every other test rely on. A failure here means the
// machine's set-up has regressed (locale, fonts, Wine prefix, X display), not the program.
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Starts GDI+ for one test and shuts it down on destruction, but only if startup succeeded; the
// token is meaningful only then.
class GdiplusSession {
public:
    GdiplusSession() {
        GdiplusStartupInput input;
        status_ = GdiplusStartup(&token_, &input, nullptr);
    }
    ~GdiplusSession() {
        if (status_ == Ok) GdiplusShutdown(token_);
    }
    GpStatus Status() const { return status_; }

private:
    ULONG_PTR token_ = 0;
    GpStatus status_ = GenericError;
};

// A top-down 32-bit DIB section, zero-filled (fully transparent), selected into a memory DC.
class Dib32 {
public:
    // A negative biHeight makes the rows run top-down, so At can read row y from the top as y *
    // width + x.
    Dib32(int width, int height) : width_(width), height_(height) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
        // The DC's old bitmap is kept so that the destructor can select it back before deleting
        // the DIB; GDI does not delete a bitmap that is still selected into a DC.
        if (bitmap_) old_ = SelectObject(dc_, bitmap_);
    }
    ~Dib32() {
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    Dib32(const Dib32&) = delete;
    Dib32& operator=(const Dib32&) = delete;

    bool Valid() const { return bitmap_ && bits_; }
    HDC Dc() const { return dc_; }
    // Pixel as stored: 0xAARRGGBB with premultiplied colour.
    uint32_t At(int x, int y) const {
        // GDI can batch drawing calls, and flushing makes pending drawing reach the bits before
        // they are read.
        GdiFlush();
        return static_cast<const uint32_t*>(bits_)[y * width_ + x];
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

// Channels of a 0xAARRGGBB pixel as stored in the DIB.
uint8_t Alpha(uint32_t p) { return p >> 24; }
uint8_t Red(uint32_t p) { return (p >> 16) & 0xFF; }
uint8_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
uint8_t Blue(uint32_t p) { return p & 0xFF; }

}  // namespace

TEST(Platform, AnsiCodePageIsGbk) {
    EXPECT_EQ(GetACP(), 936u);
    // Source literals are compiled to GBK bytes.
    EXPECT_STREQ("退出程序", "\xcd\xcb\xb3\xf6\xb3\xcc\xd0\xf2");
    wchar_t wide[8] = {};
    // The count includes the terminating NUL, so the two characters give 3.
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "宋体", -1, wide, 8), 3);
    EXPECT_EQ(wide[0], 0x5B8B);
    EXPECT_EQ(wide[1], 0x4F53);
}

TEST(Platform, GdiplusResolvesTheDefaultChineseFamily) {
    GdiplusSession session;
    ASSERT_EQ(session.Status(), Ok);
    GpFontFamily* family = nullptr;
    // The program's default Chinese font family name must resolve in this set-up.
    ASSERT_EQ(GdipCreateFontFamilyFromName(L"宋体", nullptr, &family), Ok);
    ASSERT_NE(family, nullptr);
    GdipDeleteFontFamily(family);
}

TEST(Platform, GbkTextDrawnWithTheDefaultFamilyLeavesInk) {
    GdiplusSession session;
    ASSERT_EQ(session.Status(), Ok);
    const int w = 96, h = 32;
    std::vector<uint32_t> pixels(w * h, 0);
    GpBitmap* bitmap = nullptr;
    // The bitmap draws straight into the test's own vector, with a stride of w * 4 bytes, so the
    // pixels can be counted without locking the bitmap.
    ASSERT_EQ(GdipCreateBitmapFromScan0(w, h, w * 4, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(pixels.data()), &bitmap),
              Ok);
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap, &g), Ok);
    GpFontFamily* family = nullptr;
    ASSERT_EQ(GdipCreateFontFamilyFromName(L"宋体", nullptr, &family), Ok);
    GpFont* font = nullptr;
    ASSERT_EQ(GdipCreateFont(family, 16.0f, FontStyleRegular, UnitPixel, &font), Ok);
    GpSolidFill* brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &brush), Ok);

    const char* text = "音效";  // GBK bytes, converted as the program does
    wchar_t wide[8] = {};
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 8);
    RectF box{2, 2, 90, 28};
    ASSERT_EQ(GdipDrawString(g, wide, -1, font, &box, nullptr, brush), Ok);
    GdipFlush(g, FlushIntentionSync);

    int inked = 0;
    for (uint32_t p : pixels) inked += Alpha(p) > 128;
    // More than 20 pixels above half alpha means at least some glyph ink was drawn.
    EXPECT_GT(inked, 20) << "the Chinese text left no ink";

    GdipDeleteBrush(brush);
    GdipDeleteFont(font);
    GdipDeleteFontFamily(family);
    GdipDeleteGraphics(g);
    GdipDisposeImage(bitmap);
}

// What a layered window's picture relies on: GDI+ drawing through the HDC of a 32-bit DIB leaves
// premultiplied colour with real alpha, for a flat half-transparent fill and a smoothed ellipse.
// (Wine 8's GDI+ does not anti-alias fills, so the rim's partial alpha cannot be asserted here;
// the premultiplied invariant is checked on every pixel instead.)
TEST(Platform, GdiplusOnA32BitDibLeavesPremultipliedAlpha) {
    GdiplusSession session;
    ASSERT_EQ(session.Status(), Ok);
    Dib32 dib(64, 64);
    ASSERT_TRUE(dib.Valid());

    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(dib.Dc(), &g), Ok);
    GpSolidFill* red = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0x80FF0000, &red), Ok);  // half-transparent red
    // This fills x and y 0..15 with alpha 0x80, so its premultiplied red is about 0x80 as well.
    ASSERT_EQ(GdipFillRectangleI(g, red, 0, 0, 16, 16), Ok);
    GpSolidFill* blue = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xC00000FF, &blue), Ok);  // three-quarter blue
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    // The ellipse covers 20.5..60.5 on both axes, so (40, 40) is well inside it and (63, 0)
    // outside both shapes.
    ASSERT_EQ(GdipFillEllipse(g, blue, 20.5f, 20.5f, 40.0f, 40.0f), Ok);
    GdipFlush(g, FlushIntentionSync);
    GdipDeleteBrush(red);
    GdipDeleteBrush(blue);
    GdipDeleteGraphics(g);

    const uint32_t flat = dib.At(8, 8);
    EXPECT_NEAR(Alpha(flat), 0x80, 1);
    EXPECT_NEAR(Red(flat), 0x80, 1);  // premultiplied: 255 * 128 / 255
    EXPECT_EQ(Green(flat), 0);
    EXPECT_EQ(Blue(flat), 0);
    EXPECT_EQ(dib.At(63, 0), 0u) << "untouched pixels stay transparent";
    const uint32_t inside = dib.At(40, 40);
    EXPECT_NEAR(Alpha(inside), 0xC0, 1);
    EXPECT_NEAR(Blue(inside), 0xC0, 1);

    int covered = 0;
    // Premultiplied colour never exceeds alpha in any channel. The ASSERTs stop at the first pixel
    // that breaks this, and the count skips x below 16 so that the red square is not counted.
    for (int y = 0; y < dib.Height(); ++y) {
        for (int x = 0; x < dib.Width(); ++x) {
            const uint32_t p = dib.At(x, y);
            ASSERT_LE(Red(p), Alpha(p)) << x << "," << y;
            ASSERT_LE(Green(p), Alpha(p)) << x << "," << y;
            ASSERT_LE(Blue(p), Alpha(p)) << x << "," << y;
            covered += x >= 16 && Alpha(p) > 0;
        }
    }
    EXPECT_GT(covered, 1000);  // about pi * 20 * 20
}

// Checks that a layered window accepts the DIB's DC as a per-pixel-alpha source, using ULW_ALPHA
// with AC_SRC_ALPHA and a constant alpha of 255.
TEST(Platform, UpdateLayeredWindowTakesA32BitPremultipliedPicture) {
    Dib32 dib(80, 60);
    ASSERT_TRUE(dib.Valid());
    RECT r{0, 0, 80, 60};
    HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
    FillRect(dib.Dc(), &r, brush);
    DeleteObject(brush);

    HWND hwnd = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 100, 100,
                                80, 60, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    POINT dst{100, 100}, src{0, 0};
    SIZE size{80, 60};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC screen = GetDC(nullptr);
    EXPECT_TRUE(UpdateLayeredWindow(hwnd, screen, &dst, &size, dib.Dc(), &src, 0, &blend, ULW_ALPHA));
    ReleaseDC(nullptr, screen);
    // The window is shown without taking activation, so the test does not steal focus. It is
    // destroyed at once after the visibility check.
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    DestroyWindow(hwnd);
}

namespace {
// Counts F9 key-downs seen by the hook; the pump's exit condition reads it.
std::atomic<int> hookedKeyDowns{0};
std::atomic<bool> hookedInjected{false};

LRESULT CALLBACK RecordingHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_KEYDOWN) {
        const auto* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        if (info->vkCode == VK_F9) {
            ++hookedKeyDowns;
            hookedInjected = (info->flags & LLKHF_INJECTED) != 0;
        }
    }
    // Passing every event on lets other hooks and windows still receive the keys.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

TEST(Platform, LowLevelKeyboardHookSeesSentKeys) {
    // A low-level keyboard hook is called on the installing thread only while that thread pumps
    // messages, so the wait below must pump rather than sleep.
    HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, RecordingHook, GetModuleHandleA(nullptr), 0);
    ASSERT_NE(hook, nullptr);
    // The hook runs on this thread while it pumps messages; the keys come from another thread,
    // as they come from other programs in real use.
    std::atomic<UINT> sent{0};
    std::thread sender([&sent] {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = VK_F9;
        in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(MapVirtualKeyA(VK_F9, MAPVK_VK_TO_VSC));
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        // SendInput returns how many events it inserted; both the key down and the key up are
        // expected.
        sent = SendInput(2, in, sizeof(INPUT));
    });
    EXPECT_TRUE(sbtest::PumpMessagesUntil([] { return hookedKeyDowns > 0; }, 10000));
    // Keys sent through SendInput must come to the hook flagged as injected.
    EXPECT_TRUE(hookedInjected);
    // Waiting for the sender's result before joining keeps the message pump running in case
    // SendInput has not yet returned.
    sbtest::PumpMessagesUntil([&sent] { return sent != 0; }, 10000);
    sender.join();
    EXPECT_EQ(sent, 2u);
    UnhookWindowsHookEx(hook);
}
