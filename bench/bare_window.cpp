// The yardstick of the start-up benchmark: a bare Win32 program that shows one window at the main
// window's place and size, painted one colour, and runs its message loop. Its user-interface
// thread is watched from its first picture on as the sound board's is.
#include <windows.h>

#include "bench/startup_timeline_block.h"
#include "bench/ui_thread_watch.h"

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            HBRUSH brush = CreateSolidBrush(RGB(78, 81, 86));
            FillRect(dc, &paint.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    bench::TimelineBlock* timeline = bench::OpenTimelineBlock();
    bench::RecordStep(timeline, "process started (WinMain)");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "BareBenchWindow";
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_APPWINDOW, "BareBenchWindow", "", WS_POPUP, 50, 50, 775, 490, nullptr, nullptr,
                                  instance, nullptr);
    ShowWindow(window, SW_SHOW);
    bench::RecordStep(timeline, "window shown");
    // Set up before the first paint, as the sound board's is before its start: both starts pay
    // for it until their first picture.
    bench::WatchUserInterfaceThread(timeline);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
