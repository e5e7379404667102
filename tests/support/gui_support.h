// Helpers of tests that make real windows under Xvfb: plain windows with a procedure of the test's
// own, GDI and USER object counts, the pixels of a bitmap, and a way to make window creation fail.
// Messages are pumped with ProcessEvents (platform/files.h) or PumpMessagesUntil (test_support.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sbtest {

// A plain top-level window (WS_POPUP, not visible unless asked) destroyed with the object. The
// handler, when given, sees every message first; answering a value ends the message there, no
// answer lets it go on to DefWindowProcA.
class PlainWindow {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    explicit PlainWindow(RECT bounds = {0, 0, 100, 100}, bool visible = false, Handler handler = nullptr,
                         DWORD style = WS_POPUP, DWORD exStyle = 0, HWND owner = nullptr);
    ~PlainWindow();
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    HWND get() const { return window_; }
    operator HWND() const { return window_; }
    // How many messages of that number the window received.
    int Count(UINT message) const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    Handler handler_;
    std::vector<UINT> received_;
};

// The process's GDI and USER objects (GetGuiResources). Wine does not count them (it answers 0):
// `available` says whether the counts mean anything; tests then check that the handles they
// release are gone (GetObjectType, IsWindow) instead.
struct GuiObjectCounts {
    DWORD gdi = 0;
    DWORD user = 0;
    bool available = false;
};
GuiObjectCounts CountGuiObjects();

// The pixels of a bitmap (a DIB section or a device-dependent bitmap), read once, as 0xAARRGGBB
// values counted from the top-left corner. Empty for a bitmap that cannot be read.
class BitmapPixels {
public:
    explicit BitmapPixels(HBITMAP bitmap);
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t At(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// While it exists, creating a window of a class whose name begins with the prefix fails on this
// thread (a CBT hook refuses it).
class FailWindowCreation {
public:
    explicit FailWindowCreation(std::string classPrefix);
    ~FailWindowCreation();
    FailWindowCreation(const FailWindowCreation&) = delete;
    FailWindowCreation& operator=(const FailWindowCreation&) = delete;
    int Refused() const { return refused_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK hook_ = nullptr;
    std::string prefix_;
    int refused_ = 0;
};

// While it exists, every message box made on this thread is closed with its OK button: the OK is
// posted as the box is made, behind whatever the thread's queue held before, so the box's own loop
// hands those messages out first. The routine, when given, is called with the box as it is made,
// before the OK is posted (what it posts to the box comes first).
class MessageBoxCloser {
public:
    explicit MessageBoxCloser(std::function<void(HWND box)> first = nullptr);
    ~MessageBoxCloser();
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;
    explicit operator bool() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK hook_ = nullptr;
    std::function<void(HWND)> first_;
};

// A window of a class of the test's own (registered with the procedure on first use), of the
// style, at (0, 0) with the size; null when it cannot be made.
HWND MakeClassWindow(const char* className, WNDPROC procedure, DWORD style, HWND parent = nullptr, int width = 10,
                     int height = 10);

// Starts a program of the host system (xdotool) without waiting for it. Wine gives no usable exit
// signal for a host program, so the caller waits for the program's effect instead. False when it
// cannot be started.
bool StartHostProgram(const std::string& commandLine);

// Runs a command of the host's shell (one without double quotes: it goes to the shell inside
// them) and answers what it wrote to its standard output once it has ended; none when it cannot
// be started or does not end within timeoutMs (TestTime). The output goes through a file under /tmp
// named by UniqueName, removed again.
std::optional<std::string> HostShellOutput(const std::string& command, DWORD timeoutMs = 5000);

}  // namespace sbtest
