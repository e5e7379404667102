// Icons from ICO bytes, and the tray icon: adding, replacing and removing it in Wine's tray, its
// mouse events (the callback injected into the notify window) and putting it back when the tray
// starts again.
#include "platform/tray_icon.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/icon_file.h"

namespace {

// One image to build: its width and height in pixels, and the single colour that fills every
// pixel.
struct IcoImageSpec {
    int size;
    COLORREF colour;
};

// Writes the low 16 bits of v little-endian, so 0x1234 puts 0x34 at at and 0x12 at at+1; the
// string must already reach at+1.
void Put16(std::string& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
// Low half first, then high half, so 0x00010028 becomes the bytes 28 00 01 00.
void Put32(std::string& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

// An ICO file of square 32-bit images of one colour each, with their masks, in the given order.
std::string IcoFile(const std::vector<IcoImageSpec>& images) {
    // A 6-byte header (reserved, type, count) plus one 16-byte directory entry per image; each
    // image is appended after them, so with three images the first image starts at byte 54.
    std::string file(6 + 16 * images.size(), '\0');
    // Type 1 marks an icon file; the broken-file test sets 2 to make it a cursor file.
    Put16(file, 2, 1);
    Put16(file, 4, static_cast<std::uint32_t>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].size;
        // Each mask row is padded to 32 bits: 16 pixels give (16+31)/32*4 = 4 bytes a row, and 128
        // pixels give 16.
        const std::size_t maskStride = (static_cast<std::size_t>(size) + 31) / 32 * 4;
        std::string image(40, '\0');
        // A 40-byte BITMAPINFOHEADER whose height counts the colour rows and the mask rows
        // together, so a 16-pixel image is declared 32 high; compression stays 0, uncompressed.
        Put32(image, 0, 40);
        Put32(image, 4, static_cast<std::uint32_t>(size));
        Put32(image, 8, static_cast<std::uint32_t>(2 * size));
        Put16(image, 12, 1);
        Put16(image, 14, 32);
        const COLORREF c = images[i].colour;
        // Pixels are stored blue, green, red, then an opaque alpha; with one colour everywhere,
        // row order does not matter.
        for (int p = 0; p < size * size; ++p) {
            image += static_cast<char>(GetBValue(c));
            image += static_cast<char>(GetGValue(c));
            image += static_cast<char>(GetRValue(c));
            image += '\xFF';
        }
        // An all-zero AND mask leaves every pixel drawn.
        image.append(maskStride * static_cast<std::size_t>(size), '\0');
        const std::size_t entry = 6 + 16 * i;
        // The directory keeps width and height in one byte each; a size of 256 would become 0,
        // which ICO reads as 256.
        file[entry] = static_cast<char>(size % 256);
        file[entry + 1] = static_cast<char>(size % 256);
        Put16(file, entry + 4, 1);
        Put16(file, entry + 6, 32);
        // The entry records the image's length and its offset, which is the file's length before
        // the image is appended. One 16-pixel image gives 40 + 1024 + 64 = 1128 bytes at offset
        // 22.
        Put32(file, entry + 8, static_cast<std::uint32_t>(image.size()));
        Put32(file, entry + 12, static_cast<std::uint32_t>(file.size()));
        file += image;
    }
    return file;
}

// One colour per size, so the centre pixel shows which image was chosen.
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// The program's tray icon file: 128, 32 and 16 pixels, in that order.
std::string ThreeSizes() { return IcoFile({{128, kRed}, {32, kGreen}, {16, kBlue}}); }

// Zero sizes and CLR_INVALID stay in place when the handle gives no icon information.
struct IconLook {
    int width = 0;
    int height = 0;
    COLORREF centre = CLR_INVALID;
};

// GetIconInfo hands back bitmaps that the caller must delete, hence the DeleteObject calls at the
// end.
IconLook LookOf(HICON icon) {
    IconLook look;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return look;
    BITMAP bitmap{};
    GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
    look.width = bitmap.bmWidth;
    look.height = bitmap.bmHeight;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    // A negative height asks for top-down rows, so index row*width+col counts from the top; for
    // 16×16 the centre is 128 + 8 = 136, row 8, column 8.
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    const HDC screen = GetDC(nullptr);
    if (GetDIBits(screen, info.hbmColor, 0, bitmap.bmHeight, pixels.data(), &format, DIB_RGB_COLORS)) {
        // A 32-bit DIB pixel read as a little-endian word holds red in bits 16–23 and blue in bits
        // 0–7; it is rebuilt into a COLORREF.
        const std::uint32_t p = pixels[pixels.size() / 2 + bitmap.bmWidth / 2];
        look.centre = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return look;
}

// Every result must have the asked size, so a chosen image is scaled. For example, 24 has no image
// and takes the next larger one, 32 (green); 8 takes 16 (blue); 48 takes 128 (red); 256 has
// nothing larger and takes the largest, 128 (red).
TEST(IconFromIcoFileTest, TakesTheAskedSizeElseTheNextLargerElseTheLargest) {
    const std::string file = ThreeSizes();
    const struct {
        int asked;
        COLORREF chosen;
    } cases[] = {{16, kBlue}, {32, kGreen}, {128, kRed}, {24, kGreen}, {8, kBlue}, {48, kRed}, {256, kRed}};
    for (const auto& c : cases) {
        const UniqueIcon icon = IconFromIcoFile(file, c.asked, c.asked);
        ASSERT_TRUE(icon) << c.asked;
        const IconLook look = LookOf(icon.get());
        EXPECT_EQ(look.width, c.asked);
        EXPECT_EQ(look.height, c.asked);
        EXPECT_EQ(look.centre, c.chosen) << "asked " << c.asked;
    }
}

TEST(IconFromIcoFileTest, BrokenFilesGiveNoIconAndABrokenImageIsPassedOver) {
    const std::string good = IcoFile({{16, kBlue}});
    auto with = [&](std::function<void(std::string&)> change) {
        std::string file = good;
        change(file);
        return file;
    };
    // In a one-image file the image's header starts at byte 22. The cases include a count of 2
    // with only 8 bytes of a second entry, an offset equal to the file's length, and a file
    // shortened by 200 bytes with its size field matching the cut. Another case declares a
    // 64-wide, 128-high header over 16-pixel data.
    const std::size_t image = 6 + 16;  // the image's header
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no header", std::string("\0\0\1", 3)},
        {"cursor file", with([](std::string& f) { Put16(f, 2, 2); })},
        {"no images", with([](std::string& f) { Put16(f, 4, 0); })},
        {"directory cut", with([](std::string& f) { Put16(f, 4, 2); f.resize(6 + 16 + 8); })},
        {"image past the end", with([](std::string& f) { Put32(f, 6 + 12, static_cast<std::uint32_t>(f.size())); })},
        {"image longer than the file", with([](std::string& f) { Put32(f, 6 + 8, 0xFFFFFFF0u); })},
        {"pixels cut", with([&](std::string& f) { f.resize(f.size() - 200); Put32(f, 6 + 8, static_cast<std::uint32_t>(f.size() - image)); })},
        {"wider than its pixels", with([&](std::string& f) { Put32(f, image + 4, 64); Put32(f, image + 8, 128); })},
        {"odd bit count", with([&](std::string& f) { Put16(f, image + 14, 7); })},
        {"compressed", with([&](std::string& f) { Put32(f, image + 16, BI_RLE8); })},
        {"header past the image", with([&](std::string& f) { Put32(f, image, 100000); })},
        {"negative width", with([&](std::string& f) { Put32(f, image + 4, 0xFFFFFFF0u); })},
    };
    // Each damaged file must give a null icon rather than a partial one.
    for (const auto& c : cases) EXPECT_FALSE(IconFromIcoFile(c.bytes, 16, 16)) << c.what;

    // The broken image of the asked size is passed over for the next best one.
    std::string mixed = IcoFile({{16, kBlue}, {32, kGreen}});
    // With two directory entries the first image's header starts at 6 + 32, and its bit count is
    // 14 bytes in.
    Put16(mixed, 6 + 32 + 14, 7);  // the 16-pixel image's bit count
    const UniqueIcon icon = IconFromIcoFile(mixed, 16, 16);
    ASSERT_TRUE(icon);
    // Green means the 32-pixel image was scaled down to 16 in place of the broken one.
    EXPECT_EQ(LookOf(icon.get()).centre, kGreen);
}

// Whether the tray holds the icon of a notify window (an update of a missing icon fails).
bool TrayHolds(HWND notifyWindow) {
    // NIM_MODIFY with no flags changes nothing; it only succeeds when an icon with this window and
    // id exists.
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = notifyWindow;
    data.uID = TrayIcon::kIconId;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

// Deletes the tray entry directly through the shell, so the TrayIcon object still counts itself as
// set.
void ForgetBehindItsBack(HWND notifyWindow) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = notifyWindow;
    data.uID = TrayIcon::kIconId;
    Shell_NotifyIconA(NIM_DELETE, &data);
}

TEST(TrayIconTest, PutsTheIconIntoTheTrayReplacesAndRemovesIt) {
    TrayIcon tray;
    EXPECT_EQ(tray.NotifyWindow(), nullptr);
    EXPECT_FALSE(tray.Set("not an icon", "x")) << "no icon in the bytes";
    EXPECT_FALSE(tray.IsSet());

    // The notify window exists only after a first successful Set; the failed Set above left it
    // null.
    ASSERT_TRUE(tray.Set(ThreeSizes(), "音效助手"));
    EXPECT_TRUE(tray.IsSet());
    const HWND notify = tray.NotifyWindow();
    ASSERT_NE(notify, nullptr);
    char className[64] = {};
    GetClassNameA(notify, className, sizeof className);
    EXPECT_STREQ(className, TrayIcon::kNotifyWindowClass);
    EXPECT_FALSE(IsWindowVisible(notify));
    EXPECT_EQ(GetParent(notify), nullptr) << "top-level, to hear the tray's restart";
    EXPECT_TRUE(TrayHolds(notify));

    // A tooltip longer than the tray holds, of double-byte characters.
    EXPECT_TRUE(tray.Set(IcoFile({{16, kRed}}), std::string(200, 'a') + "鸣盒"));
    EXPECT_TRUE(TrayHolds(notify));
}

TEST(TrayIconTest, AnEmptyIconRemovesIt) {
    TrayIcon tray;
    ASSERT_TRUE(tray.Set(ThreeSizes(), "音效助手"));
    const HWND notify = tray.NotifyWindow();
    // Empty bytes mean removal, which reports success; the notify window outlives the removal.
    EXPECT_TRUE(tray.Set("", ""));
    EXPECT_FALSE(tray.IsSet());
    EXPECT_FALSE(TrayHolds(notify));
    EXPECT_TRUE(tray.Set("", "")) << "removing twice is fine";
    EXPECT_FALSE(tray.Set("bad", "x"));
    EXPECT_FALSE(TrayHolds(notify)) << "bytes without an icon add nothing";
}

// The shell told on a thread of its own: the icon is in the tray once the answer is in, and every
// change asked for meanwhile (a replacement, the removal, the object's end) comes after it.
TEST(TrayIconTest, AnIconSetInTheBackgroundComesBeforeEveryLaterChange) {
    TrayIcon tray;
    EXPECT_FALSE(tray.SetInBackground("not an icon", "x"));
    EXPECT_FALSE(tray.IsSet());
    // With no background call pending, WaitForShell has nothing to wait for and returns true.
    EXPECT_TRUE(tray.WaitForShell()) << "nothing under way";

    ASSERT_TRUE(tray.SetInBackground(ThreeSizes(), "音效助手"));
    EXPECT_TRUE(tray.IsSet());
    const HWND notify = tray.NotifyWindow();
    ASSERT_NE(notify, nullptr);
    EXPECT_TRUE(tray.WaitForShell());
    EXPECT_TRUE(TrayHolds(notify));

    const struct {
        const char* what;
        std::function<bool(TrayIcon&)> then;
        bool held;
    } cases[] = {
        {"removed", [](TrayIcon& t) { return t.Set("", ""); }, false},
        {"replaced", [](TrayIcon& t) { return t.Set(IcoFile({{16, kGreen}}), "y"); }, true},
        {"set in the background again", [](TrayIcon& t) { return t.SetInBackground(ThreeSizes(), "z") && t.WaitForShell(); }, true},
    };
    for (const auto& c : cases) {
        // Each case starts a background add and at once asks for a later change; the tray and
        // IsSet must both end in the state the later change asked for.
        ASSERT_TRUE(tray.SetInBackground(IcoFile({{16, kRed}}), "x")) << c.what;
        EXPECT_TRUE(c.then(tray)) << c.what;
        EXPECT_EQ(TrayHolds(notify), c.held) << c.what;
        EXPECT_EQ(tray.IsSet(), c.held) << c.what;
    }

    // The end of the object waits for the shell, then takes the icon away.
    auto ending = std::make_unique<TrayIcon>();
    ASSERT_TRUE(ending->SetInBackground(ThreeSizes(), "x"));
    const HWND endingWindow = ending->NotifyWindow();
    ending->WaitForShell();
    ASSERT_TRUE(TrayHolds(endingWindow));
    // A second background add is still pending when the object is destroyed; the destructor must
    // wait for it and then remove the icon.
    ASSERT_TRUE(ending->SetInBackground(ThreeSizes(), "x"));
    ending.reset();
    EXPECT_FALSE(TrayHolds(endingWindow));
}

TEST(TrayIconTest, MouseMessagesOfTheIconGiveTheTrayEvents) {
    TrayIcon tray;
    std::vector<int> events;
    tray.SetEventHandler([&](int type) { events.push_back(type); });
    ASSERT_TRUE(tray.Set(ThreeSizes(), "音效助手"));
    // wParam carries the icon id and lParam the mouse message. Left button-up gives 1 and the
    // double click gives 2, which makes 1, 2, 1 from the left button. Right button-up gives 3, as
    // in the next test, and one more right-button or menu message gives the second 3; the rest
    // give nothing.
    for (UINT mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                       WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU, WM_MBUTTONUP, WM_RBUTTONDBLCLK}) {
        SendMessageA(tray.NotifyWindow(), TrayIcon::kCallbackMessage, TrayIcon::kIconId, mouse);
    }
    EXPECT_EQ(events, (std::vector<int>{1, 2, 1, 3, 3}));
}

TEST(TrayIconTest, AnEventRoutineMayTakeTheIconAway) {
    TrayIcon tray;
    int events = 0;
    tray.SetEventHandler([&](int type) {
        ++events;
        // Removing the icon from inside the handler re-enters TrayIcon while it is dispatching the
        // event.
        if (type == 3) tray.Set("", "");
    });
    ASSERT_TRUE(tray.Set(ThreeSizes(), "音效助手"));
    SendMessageA(tray.NotifyWindow(), TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_RBUTTONUP);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(tray.IsSet());
    EXPECT_FALSE(TrayHolds(tray.NotifyWindow()));
}

TEST(TrayIconTest, TheIconComesBackWhenTheTrayStartsAgain) {
    // The same string always yields the same message id, so sending it to the notify window stands
    // in for the shell's broadcast.
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    TrayIcon tray;
    ASSERT_TRUE(tray.Set(ThreeSizes(), "音效助手"));
    const HWND notify = tray.NotifyWindow();
    ForgetBehindItsBack(notify);  // what a restart of the shell does
    ASSERT_FALSE(TrayHolds(notify));
    SendMessageA(notify, taskbarCreated, 0, 0);
    EXPECT_TRUE(TrayHolds(notify));

    // Once removed, it stays away.
    tray.Set("", "");
    // After an explicit removal, the restart message must not add the icon back.
    SendMessageA(notify, taskbarCreated, 0, 0);
    EXPECT_FALSE(TrayHolds(notify));
}

TEST(TrayIconTest, TheObjectsEndTakesTheIconAway) {
    HWND notify = nullptr;
    {
        TrayIcon tray;
        ASSERT_TRUE(tray.Set(ThreeSizes(), "音效助手"));
        notify = tray.NotifyWindow();
        ASSERT_TRUE(TrayHolds(notify));
    }
    // The destructor destroys the notify window as well as removing the icon.
    EXPECT_FALSE(IsWindow(notify));
    EXPECT_FALSE(TrayHolds(notify));
}

}  // namespace
