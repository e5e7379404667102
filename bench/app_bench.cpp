// The program's own figures, in one run:
// - cold start: from starting soundboard.exe (in a fresh run folder) until its main window shows its
//   picture on the screen, against a bare Win32 program showing one window the same way;
// - private bytes of the program once it has started;
// - a slot click: from WM_LBUTTONUP reaching the main window until the first sound buffer of the
//   slot's file is handed to the output (the carried audio library with one more export that
//   tells when), median and p95;
// - GDI objects after 10 and after 1,000 slot clicks.
//   app_bench [starts [clicks]]   (default 5 starts of each program, 200 timed clicks)
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/main_window.h"
#include "app/playback.h"
#include "app/settings.h"
#include "drawing/gdiplus_api.h"
#include "embedded/app_artwork.h"
#include "platform/files.h"
#include "tests/support/gdi_objects.h"
#include "tests/support/test_support.h"
#include "toolkit/controls/layered_picture_box.h"
#include "toolkit/window/toolkit_startup.h"

namespace {

constexpr char kBenchFlagKey[] = "Software\\SoundBoardBench";

long long Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

double Ms(long long ticks) {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    return static_cast<double>(ticks) * 1000.0 / frequency;
}

struct Figures {
    double median = 0;
    double p95 = 0;
};

Figures Summarise(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[std::min(samples.size() - 1, samples.size() * 95 / 100)]};
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PumpFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        Pump();
        Sleep(1);
    }
}

// A visible top-level window of the class belonging to the process.
HWND FindProcessWindow(const char* className, DWORD processId) {
    for (HWND window = FindWindowA(className, nullptr); window; window = FindWindowExA(nullptr, window, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// Starts the program in its folder and waits until its window of the class shows colour at the
// client point (screen pixel). The milliseconds from the start, or -1; the process is left running.
double StartUntilPainted(const std::string& program, const char* className, POINT point, COLORREF colour,
                         PROCESS_INFORMATION& process) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + program + "\"";
    const std::string folder = FolderOfPath(program);
    const long long begin = Now();
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        return -1;
    }
    HDC screen = GetDC(nullptr);
    double elapsed = -1;
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (GetTickCount64() < deadline) {
        if (HWND window = FindProcessWindow(className, process.dwProcessId)) {
            RECT place{};
            GetWindowRect(window, &place);
            if ((GetPixel(screen, place.left + point.x, place.top + point.y) & 0xFFFFFF) == colour) {
                elapsed = Ms(Now() - begin);
                break;
            }
        }
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    return elapsed;
}

void EndProcess(PROCESS_INFORMATION& process) {
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Sleep(200);  // the window leaves the screen
}

// A 16-bit mono WAVE file of a short tone.
std::string ToneWav() {
    const std::uint32_t rate = 44100;
    const std::uint32_t frames = rate / 5;
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>((i / 50 % 2) ? 6000 : -6000);
        data.append(reinterpret_cast<const char*>(&sample), 2);
    }
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
}

void ColdStart(int starts) {
    const std::string benchFolder = ProgramFolder();
    sbtest::TempFolder run;
    CreateFolder(run / "config");
    CreateFolder(run / "Music");
    const std::string program = run / "soundboard.exe";
    if (!CopyFileA((benchFolder + "soundboard.exe").c_str(), program.c_str(), FALSE)) {
        std::printf("soundboard.exe is missing beside the benchmark\n");
        return;
    }
    // The screen pixel of the main picture that tells it is painted (no control lies there).
    const POINT probe{300, 12};
    const auto bytes = embedded::MainWindowPicture();
    const toolkit::DibSurface picture = toolkit::DecodePicture(drawing::Bytes(bytes.begin(), bytes.end()), 0);
    const COLORREF pictureColour = GetPixel(picture.GetHDC(), probe.x, probe.y) & 0xFFFFFF;

    const sbtest::KeptRegistryValue keptFlag(kFirstRunFlagKey, kFirstRunFlagValue);
    std::vector<double> bare;
    std::vector<double> board;
    SIZE_T privateBytes = 0;
    for (int i = 0; i < starts + 1; ++i) {  // the first round warms the caches
        PROCESS_INFORMATION process{};
        const double bareMs =
            StartUntilPainted(benchFolder + "bare_window.exe", "BareBenchWindow", probe, RGB(78, 81, 86), process);
        if (process.hProcess) EndProcess(process);
        process = {};
        const double boardMs = StartUntilPainted(program, "SoundBoardForm", probe, pictureColour, process);
        if (process.hProcess) {
            if (i == starts) {
                PumpFor(1000);
                PROCESS_MEMORY_COUNTERS_EX counters{};
                counters.cb = sizeof counters;
                if (GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                         sizeof counters)) {
                    privateBytes = counters.PrivateUsage;
                }
            }
            EndProcess(process);
        }
        if (bareMs < 0 || boardMs < 0) {
            std::printf("a program did not paint within 30 s (bare %.0f, board %.0f)\n", bareMs, boardMs);
            return;
        }
        if (i > 0) {
            bare.push_back(bareMs);
            board.push_back(boardMs);
        }
    }
    const Figures b = Summarise(bare);
    const Figures s = Summarise(board);
    std::printf("cold start to first paint (n=%d)\n", starts);
    std::printf("  bare Win32 window          median %8.1f ms   p95 %8.1f ms\n", b.median, b.p95);
    std::printf("  sound board                median %8.1f ms   p95 %8.1f ms\n", s.median, s.p95);
    std::printf("  ratio of the medians       %.2f (goal under 3)\n", b.median > 0 ? s.median / b.median : 0.0);
    std::printf("private bytes after start    %.1f MB (goal under 40)\n", static_cast<double>(privateBytes) / 1048576.0);
}

void SlotClicks(int timedClicks) {
    const std::string benchFolder = ProgramFolder();
    AudioLibrary library;
    if (!library.Load(benchFolder + "bass_bench.dll")) {
        std::printf("bass_bench.dll is missing beside the benchmark\n");
        return;
    }
    using FirstBufferFn = long long(WINAPI*)(AudioHandle);
    const auto firstBuffer = reinterpret_cast<FirstBufferFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA((benchFolder + "bass_bench.dll").c_str()), "BenchFirstBufferTicks")));
    if (!firstBuffer) return;

    sbtest::TempFolder run;
    CreateSettingsFolder(run.Path());
    CreateFolder(run / "Music");
    CreateFolder(run / "Music\\常用音效");
    WriteWholeFile(run / "Music\\常用音效\\click.wav", ToneWav());
    Playback playback(library, run.Path());
    MainForm form;
    BoardWindow board(playback, kBenchFlagKey);
    const long long createBegin = Now();
    form.Create([&](MainForm& created) { board.OnMainWindowCreated(created); });
    const double createMs = Ms(Now() - createBegin);
    form.Window().SetVisible(true);
    const long long showBegin = Now();
    while (!board.MainWindow.GetPictureDC()) Pump();
    const double showMs = Ms(Now() - showBegin);
    PumpFor(500);
    std::printf("in this process: main form created and set up in %.1f ms, shown and painted in %.1f ms\n",
                createMs, showMs);

    const HWND window = form.Handle();
    const POINT place = SlotPlaceOnPage(1);
    const LPARAM at = MAKELPARAM(kPageOrigin.x + place.x + 50, kPageOrigin.y + place.y + 15);
    SendMessageA(window, WM_MOUSEMOVE, 0, at);
    int clicks = 0;
    std::vector<double> handling;
    // One click: the time from the release arriving to the first buffer going out (-1 none).
    const auto click = [&](bool wait) {
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        const long long released = Now();
        SendMessageA(window, WM_LBUTTONUP, 0, at);
        if (wait) handling.push_back(Ms(Now() - released));
        ++clicks;
        if (!wait) {
            Pump();
            return -1.0;
        }
        const AudioHandle stream = playback.CurrentStream();
        const ULONGLONG deadline = GetTickCount64() + 1000;
        long long handed = 0;
        while ((handed = firstBuffer(stream)) == 0 && GetTickCount64() < deadline) Sleep(0);
        Pump();
        return handed ? Ms(handed - released) : -1.0;
    };

    while (clicks < 10) click(false);
    PumpFor(200);
    const int gdiAfter10 = sbtest::CountGdiObjects();

    std::vector<double> latency;
    for (int i = 0; i < timedClicks + 5; ++i) {
        const double ms = click(true);
        if (i >= 5 && ms >= 0) latency.push_back(ms);
        PumpFor(20);
    }
    while (clicks < 1000) click(false);
    PumpFor(200);
    const int gdiAfter1000 = sbtest::CountGdiObjects();

    const Figures f = Summarise(latency);
    std::printf("slot click (WM_LBUTTONUP) to first buffer out (n=%zu of %d)\n", latency.size(), timedClicks);
    std::printf("  median %.3f ms   p95 %.3f ms (goal under 2 ms)\n", f.median, f.p95);
    const Figures h = Summarise(handling);
    std::printf("  of which the release's handling on the UI thread (the play sequence included)\n"
                "  median %.3f ms   p95 %.3f ms\n", h.median, h.p95);
    std::printf("GDI objects after 10 clicks %d, after 1000 clicks %d (goal: equal within 10)\n", gdiAfter10,
                gdiAfter1000);
    RegDeleteTreeA(HKEY_CURRENT_USER, kBenchFlagKey);
}

}  // namespace

int main(int argc, char** argv) {
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int clicks = argc > 2 ? std::max(10, std::atoi(argv[2])) : 200;
    drawing::StartGdiplus();
    toolkit::InitToolkit();
    ColdStart(starts);
    SlotClicks(clicks);
    return 0;
}
