#include "tests/support/gui_support.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "tests/support/test_support.h"

namespace sbtest {
namespace {

constexpr char kPlainWindowClass[] = "SbTestPlainWindow";

void RegisterPlainClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kPlainWindowClass;
    registered = RegisterClassExA(&wc) != 0;
}

FailWindowCreation* activeFailure = nullptr;
MessageBoxCloser* activeCloser = nullptr;

}  // namespace

PlainWindow::PlainWindow(RECT bounds, bool visible, Handler handler, DWORD style, DWORD exStyle, HWND owner)
    : handler_(std::move(handler)) {
    RegisterPlainClass();
    window_ = CreateWindowExA(exStyle, kPlainWindowClass, "", style | (visible ? WS_VISIBLE : 0), bounds.left,
                              bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, owner, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (window_) {
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PlainWindow::Procedure));
    }
}

PlainWindow::~PlainWindow() {
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

int PlainWindow::Count(UINT message) const {
    return static_cast<int>(std::count(received_.begin(), received_.end(), message));
}

LRESULT CALLBACK PlainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PlainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self) {
        self->received_.push_back(message);
        if (self->handler_) {
            if (std::optional<LRESULT> answer = self->handler_(window, message, wParam, lParam)) return *answer;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

GuiObjectCounts CountGuiObjects() {
    GuiObjectCounts counts{GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                           GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), false};
    counts.available = counts.gdi != 0;  // every process with a screen DC owns GDI objects
    return counts;
}

BitmapPixels::BitmapPixels(HBITMAP bitmap) {
    GdiFlush();
    DIBSECTION section{};
    if (GetObjectA(bitmap, sizeof section, &section) == sizeof section && section.dsBm.bmBits &&
        section.dsBm.bmBitsPixel == 32) {
        width_ = section.dsBm.bmWidth;
        height_ = section.dsBm.bmHeight;
        pixels_.resize(static_cast<std::size_t>(width_) * height_);
        const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
        const bool bottomUp = section.dsBmih.biHeight > 0;
        for (int y = 0; y < height_; ++y) {
            const int row = bottomUp ? height_ - 1 - y : y;
            std::memcpy(&pixels_[static_cast<std::size_t>(y) * width_],
                        bits + static_cast<std::size_t>(row) * section.dsBm.bmWidthBytes,
                        static_cast<std::size_t>(width_) * 4);
        }
        return;
    }
    BITMAP plain{};
    if (!GetObjectA(bitmap, sizeof plain, &plain)) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = plain.bmWidth;
    info.bmiHeader.biHeight = -plain.bmHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(plain.bmWidth) * plain.bmHeight);
    HDC screen = GetDC(nullptr);
    const int rows =
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(plain.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != plain.bmHeight) return;
    width_ = plain.bmWidth;
    height_ = plain.bmHeight;
    pixels_ = std::move(pixels);
}

std::uint32_t BitmapPixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

FailWindowCreation::FailWindowCreation(std::string classPrefix) : prefix_(std::move(classPrefix)) {
    activeFailure = this;
    hook_ = SetWindowsHookExA(WH_CBT, &FailWindowCreation::Hook, nullptr, GetCurrentThreadId());
}

FailWindowCreation::~FailWindowCreation() {
    if (hook_) UnhookWindowsHookEx(hook_);
    activeFailure = nullptr;
}

LRESULT CALLBACK FailWindowCreation::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && activeFailure) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        const char* name = create->lpcs->lpszClass;
        char buffer[256] = {};
        if (IS_INTRESOURCE(name)) {
            GetClassNameA(reinterpret_cast<HWND>(wParam), buffer, sizeof buffer);
            name = buffer;
        }
        if (std::strncmp(name, activeFailure->prefix_.c_str(), activeFailure->prefix_.size()) == 0) {
            ++activeFailure->refused_;
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

MessageBoxCloser::MessageBoxCloser(std::function<void(HWND box)> first) : first_(std::move(first)) {
    activeCloser = this;
    hook_ = SetWindowsHookExA(WH_CBT, &MessageBoxCloser::Hook, nullptr, GetCurrentThreadId());
}

MessageBoxCloser::~MessageBoxCloser() {
    if (hook_) UnhookWindowsHookEx(hook_);
    activeCloser = nullptr;
}

LRESULT CALLBACK MessageBoxCloser::Hook(int code, WPARAM wParam, LPARAM lParam) {
    char name[16] = {};
    const auto window = reinterpret_cast<HWND>(wParam);
    // The system's dialog class, which message boxes are made of.
    if (code == HCBT_CREATEWND && GetClassNameA(window, name, sizeof name) && std::strcmp(name, "#32770") == 0) {
        if (activeCloser && activeCloser->first_) activeCloser->first_(window);
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HWND MakeClassWindow(const char* className, WNDPROC procedure, DWORD style, HWND parent, int width, int height) {
    WNDCLASSA description{};
    description.lpfnWndProc = procedure;
    description.hInstance = GetModuleHandleA(nullptr);
    description.lpszClassName = className;
    RegisterClassA(&description);
    return CreateWindowExA(0, className, "", style, 0, 0, width, height, parent, nullptr, description.hInstance,
                           nullptr);
}

bool StartHostProgram(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    // A program of the host comes back without handles: Wine leaves hProcess empty and hThread
    // holding a stray value, which may name a handle of this process (the registry's root key was
    // seen closed that way). Only a process handed over with its handles has any to close.
    if (process.hProcess) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return true;
}

std::optional<std::string> HostShellOutput(const std::string& command, DWORD timeoutMs) {
    // The host's path and the same file through Wine's drive of the host's root.
    const std::string path = "/tmp/" + UniqueName("sb_host_output_");
    const std::string file = "Z:" + path;
    // Written under another name and renamed once whole: the file shows only when the command ended.
    if (!StartHostProgram("/bin/sh -c \"(" + command + ") > " + path + ".part; mv " + path + ".part " + path + "\"")) {
        return std::nullopt;
    }
    const bool ended =
        PumpMessagesUntil([&] { return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs);
    std::optional<std::string> output = ended ? ReadFileBytes(file) : std::nullopt;
    RemoveFile(file);
    return output;
}

}  // namespace sbtest
