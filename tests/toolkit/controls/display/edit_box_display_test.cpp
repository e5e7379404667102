// The edit box with the system's clipboard and a real keyboard: copy, cut and paste through
// CF_UNICODETEXT, a clipboard that another window holds, and keys typed with xdotool on a shown
// window whose copied text the X clipboard (xclip) then holds.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "platform/clipboard_text.h"
#include "tests/support/display_pointer.h"
#include "tests/support/gui_support.h"
#include "tests/support/test_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/edit/layered_edit_box.h"

namespace {

using namespace toolkit;

constexpr int kEditLeft = 300;
constexpr int kEditTop = 250;

void EmptyTheClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

class EditBoxClipboardTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host);
    }
    void TearDown() override {
        EmptyTheClipboard();
        sbtest::ToolkitTest::TearDown();
    }
    LayeredWindow window;
    HWND host = nullptr;
};

TEST_F(EditBoxClipboardTest, CopyCutAndPaste) {
    LayeredEditBox box;
    ASSERT_GT(box.Create(host, {.width = 200, .height = 24, .text = "abc"}), 0);
    ASSERT_TRUE(platform::SetClipboardUnicodeText(host, L"kept"));
    box.CopySelection();
    EXPECT_EQ(platform::GetClipboardUnicodeText(host), L"kept") << "no selection: the clipboard stays";
    box.SelectAll();
    box.CopySelection();
    EXPECT_EQ(platform::GetClipboardUnicodeText(host), L"abc");

    // A pasted line break never reaches a single-line box.
    box.Model().ClearSelection();
    box.Model().SetCaret({1, 1, 3});
    ASSERT_TRUE(platform::SetClipboardUnicodeText(host, L"x\r\ny"));
    box.Paste();
    EXPECT_EQ(box.Title(), "abcxy");

    box.SelectAll();
    box.Cut();
    EXPECT_EQ(box.Title(), "");
    EXPECT_EQ(platform::GetClipboardUnicodeText(host), L"abcxy");

    // Read-only: copied, but neither cut nor pasted.
    box.Title("ro");
    box.InputMode(kEditReadOnly);
    box.SelectAll();
    box.Cut();
    EXPECT_EQ(box.Title(), "ro");
    box.Paste();
    EXPECT_EQ(box.Title(), "ro");
    box.CopySelection();
    EXPECT_EQ(platform::GetClipboardUnicodeText(host), L"ro");

    // A password box copies what it shows.
    LayeredEditBox secret;
    ASSERT_GT(secret.Create(host, {.top = 40, .text = "pw", .inputMode = kEditPassword}), 0);
    secret.SelectAll();
    secret.CopySelection();
    EXPECT_EQ(platform::GetClipboardUnicodeText(host), L"**");

    // A multi-line box keeps the break; the maximum length cuts the paste.
    LayeredEditBox multi;
    ASSERT_GT(multi.Create(host, {.top = 80, .text = "12345678", .multiLine = true, .maxLength = 10}), 0);
    multi.Model().SetCaret({1, 1, 8});
    ASSERT_TRUE(platform::SetClipboardUnicodeText(host, L"abcde"));
    multi.Paste();
    EXPECT_EQ(multi.Title(), "12345678ab");
}

TEST_F(EditBoxClipboardTest, ABusyClipboardIsTriedAgainThenLeft) {
    // Another window of another thread holds the clipboard open.
    std::atomic<int> stage{0};
    std::thread holder([&] {
        HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        const bool open = OpenClipboard(owner) != FALSE;
        stage = open ? 1 : -1;
        while (stage == 1) Sleep(5);
        if (open) CloseClipboard();
        DestroyWindow(owner);
    });
    while (stage == 0) Sleep(5);
    ASSERT_EQ(stage, 1);
    EXPECT_FALSE(platform::SetClipboardUnicodeText(host, L"busy"));
    EXPECT_FALSE(platform::GetClipboardUnicodeText(host).has_value());
    stage = 2;
    holder.join();
    // Closed again after the failed tries: the clipboard works.
    EXPECT_TRUE(platform::SetClipboardUnicodeText(host, L"free"));
    EXPECT_EQ(platform::GetClipboardUnicodeText(host), L"free");
}

// A shown window with an edit box that xdotool types into.
class EditBoxKeyboardTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        CreateOptions o = sbtest::HiddenWindow(300, 120);
        o.left = kEditLeft;
        o.top = kEditTop;
        o.visible = 1;
        host = window.Create(o);
        ASSERT_TRUE(host);
        id = box.Create(host, {.left = 20, .top = 20, .width = 200, .height = 26});
        ASSERT_GT(id, 0);
        SetForegroundWindow(host);
        Settle();
        ASSERT_TRUE(Xdo("mousemove " + std::to_string(kEditLeft + 60) + " " + std::to_string(kEditTop + 33) + " click 1"));
        ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return window.GetFocusControl() == id; }, 5000));
    }
    void TearDown() override {
        sbtest::ParkPointer();
        EmptyTheClipboard();
        sbtest::ToolkitTest::TearDown();
    }
    static void Settle() { sbtest::PumpMessagesUntil([] { return false; }, 150); }
    static bool Xdo(const std::string& arguments) { return sbtest::StartHostProgram("/usr/bin/xdotool " + arguments); }
    bool WaitForText(const std::string& text) {
        return sbtest::PumpMessagesUntil([&] { return box.Title() == text; }, 5000);
    }
    // What the X server's clipboard holds, read with xclip; none when nothing arrives.
    static std::optional<std::string> XClipboard() { return sbtest::HostShellOutput("xclip -selection clipboard -o"); }

    LayeredWindow window;
    HWND host = nullptr;
    LayeredEditBox box;
    int id = 0;
};

TEST_F(EditBoxKeyboardTest, TypeSelectCopyPasteAndDelete) {
    ASSERT_TRUE(Xdo("type --delay 40 abc"));
    ASSERT_TRUE(WaitForText("abc"));
    ASSERT_TRUE(Xdo("key --delay 60 Home shift+End ctrl+c"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil(
        [&] { return platform::GetClipboardUnicodeText(host) == std::optional<std::wstring>(L"abc"); }, 5000));
    EXPECT_EQ(XClipboard(), std::optional<std::string>("abc")) << "the X clipboard holds the copy";

    ASSERT_TRUE(Xdo("key --delay 60 End ctrl+v"));
    ASSERT_TRUE(WaitForText("abcabc"));
    ASSERT_TRUE(Xdo("key BackSpace"));
    ASSERT_TRUE(WaitForText("abcab"));

    // A pasted line break does not reach a single-line box.
    ASSERT_TRUE(platform::SetClipboardUnicodeText(host, L"x\r\ny"));
    ASSERT_TRUE(Xdo("key --delay 60 ctrl+a ctrl+v"));
    ASSERT_TRUE(WaitForText("xy"));
}

}  // namespace
