// The program's own figures, in one run:
// - cold start: from starting the program (in a fresh run folder) until its main window shows its
//   picture on the screen, against a bare Win32 program showing one window the same way, both
//   from the process's creation and from its WinMain on (Wine's process creation is no part of
//   the program's work), with the program's longest start-up steps;
// - the working set of the program once it has started;
// - the main window's creation and first paint inside this process;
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
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/main_window.h"
#include "app/playback.h"
#include "app/settings.h"
#include "bench/startup_timeline_block.h"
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

// One start of a program until its window shows its picture: the performance-counter times of
// the start (before CreateProcess) and of the first painted pixel seen, and the steps the
// program marked in its timeline block (its WinMain first).
struct StartRecord {
    long long begin = 0;
    long long painted = 0;
    std::vector<bench::TimelineStep> steps;
    // From WinMain to the painted pixel; the whole time when the program marked nothing.
    double InProcessMs() const { return Ms(painted - (steps.empty() ? begin : steps.front().ticks)); }
    double TotalMs() const { return Ms(painted - begin); }
};

// Starts the program in its folder, with a fresh timeline block named in its environment, and
// waits until its window of the class shows colour at the client point (screen pixel). Nothing
// when it did not paint within 30 s; the process is left running either way.
std::optional<StartRecord> StartUntilPainted(const std::string& program, const char* className, POINT point,
                                             COLORREF colour, PROCESS_INFORMATION& process) {
    static int startNumber = 0;
    const std::string blockName =
        "SoundBoardBenchTimeline-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++startNumber);
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(bench::TimelineBlock), blockName.c_str());
    auto* block = mapping ? static_cast<bench::TimelineBlock*>(
                                MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(bench::TimelineBlock)))
                          : nullptr;
    if (block) std::memset(block, 0, sizeof *block);
    SetEnvironmentVariableA(bench::kTimelineVariable, block ? blockName.c_str() : nullptr);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + program + "\"";
    const std::string folder = FolderOfPath(program);
    StartRecord record;
    record.begin = Now();
    std::optional<StartRecord> result;
    if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                       &startup, &process)) {
        HDC screen = GetDC(nullptr);
        const ULONGLONG deadline = GetTickCount64() + 30000;
        while (GetTickCount64() < deadline) {
            if (HWND window = FindProcessWindow(className, process.dwProcessId)) {
                RECT place{};
                GetWindowRect(window, &place);
                if ((GetPixel(screen, place.left + point.x, place.top + point.y) & 0xFFFFFF) == colour) {
                    record.painted = Now();
                    result = record;
                    break;
                }
            }
            Sleep(1);
        }
        ReleaseDC(nullptr, screen);
    }
    SetEnvironmentVariableA(bench::kTimelineVariable, nullptr);
    if (block) {
        if (result) {
            const LONG count = std::min<LONG>(static_cast<LONG>(block->count), bench::kTimelineSteps);
            result->steps.assign(block->steps, block->steps + count);
        }
        UnmapViewOfFile(block);
    }
    if (mapping) CloseHandle(mapping);
    return result;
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

// The working set of a process (Wine leaves the private-bytes counter empty).
double WorkingSetMb(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
    return static_cast<double>(counters.WorkingSetSize) / 1048576.0;
}

// The board's own steps over the starts: each step's time from the mark before it, and the step
// from the last mark to the painted pixel, as medians, longest first.
void PrintTopSteps(const std::vector<StartRecord>& starts) {
    std::vector<std::pair<std::string, std::vector<double>>> steps;
    const auto add = [&steps](const std::string& name, double ms) {
        for (auto& [known, samples] : steps) {
            if (known == name) {
                samples.push_back(ms);
                return;
            }
        }
        steps.push_back({name, {ms}});
    };
    for (const StartRecord& start : starts) {
        if (start.steps.empty()) continue;
        add("process creation to WinMain", Ms(start.steps.front().ticks - start.begin));
        for (std::size_t i = 1; i < start.steps.size(); ++i) {
            add(start.steps[i].name, Ms(start.steps[i].ticks - start.steps[i - 1].ticks));
        }
        add("shown to first picture on the screen", Ms(start.painted - start.steps.back().ticks));
    }
    std::vector<std::pair<std::string, double>> medians;
    for (const auto& [name, samples] : steps) medians.push_back({name, Summarise(samples).median});
    std::stable_sort(medians.begin(), medians.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("  the board's steps, longest first (medians; each from the end of the one before it):\n");
    for (const auto& [name, ms] : medians) std::printf("    %8.1f ms  %s\n", ms, name.c_str());
}

void ColdStart(int starts) {
    const std::string benchFolder = ProgramFolder();
    sbtest::TempFolder run;
    CreateFolder(run / "config");
    CreateFolder(run / "Music");
    const std::string program = run / "soundboard.exe";
    // The shipped program with its start-up steps timed (the same code; its WinMain names the
    // benchmark's timeline block).
    if (!CopyFileA((benchFolder + "soundboard_timed.exe").c_str(), program.c_str(), FALSE)) {
        std::printf("soundboard_timed.exe is missing beside the benchmark\n");
        return;
    }
    // The screen pixel of the main picture that tells it is painted (no control lies there).
    const POINT probe{300, 12};
    const auto bytes = embedded::MainWindowPicture();
    const toolkit::DibSurface picture = toolkit::DecodePicture(drawing::Bytes(bytes.begin(), bytes.end()), 0);
    const COLORREF pictureColour = GetPixel(picture.GetHDC(), probe.x, probe.y) & 0xFFFFFF;

    const sbtest::KeptRegistryValue keptFlag(kFirstRunFlagKey, kFirstRunFlagValue);
    std::vector<StartRecord> bare;
    std::vector<StartRecord> board;
    double workingSet = 0;
    for (int i = 0; i < starts + 1; ++i) {  // the first round warms the caches
        PROCESS_INFORMATION process{};
        const std::optional<StartRecord> bareStart =
            StartUntilPainted(benchFolder + "bare_window.exe", "BareBenchWindow", probe, RGB(78, 81, 86), process);
        if (process.hProcess) EndProcess(process);
        process = {};
        const std::optional<StartRecord> boardStart =
            StartUntilPainted(program, "SoundBoardForm", probe, pictureColour, process);
        if (process.hProcess) {
            if (i == starts) {
                PumpFor(1000);
                workingSet = WorkingSetMb(process.hProcess);
            }
            EndProcess(process);
        }
        if (!bareStart || !boardStart) {
            std::printf("a program did not paint within 30 s (bare %s, board %s)\n", bareStart ? "did" : "did not",
                        boardStart ? "did" : "did not");
            return;
        }
        if (i > 0) {
            bare.push_back(*bareStart);
            board.push_back(*boardStart);
        }
    }
    const auto figures = [](const std::vector<StartRecord>& records, double (StartRecord::*ms)() const) {
        std::vector<double> samples;
        for (const StartRecord& r : records) samples.push_back((r.*ms)());
        return Summarise(samples);
    };
    const Figures bareTotal = figures(bare, &StartRecord::TotalMs);
    const Figures boardTotal = figures(board, &StartRecord::TotalMs);
    const Figures bareInside = figures(bare, &StartRecord::InProcessMs);
    const Figures boardInside = figures(board, &StartRecord::InProcessMs);
    const double totalRatio = bareTotal.median > 0 ? boardTotal.median / bareTotal.median : 0.0;
    const double insideRatio = bareInside.median > 0 ? boardInside.median / bareInside.median : 0.0;
    std::printf("cold start to first paint (n=%d)\n", starts);
    std::printf("  from process creation:  bare Win32 window median %8.1f ms (p95 %8.1f)   sound board median %8.1f ms "
                "(p95 %8.1f)   ratio %.2f\n",
                bareTotal.median, bareTotal.p95, boardTotal.median, boardTotal.p95, totalRatio);
    std::printf("  in process (WinMain on): bare Win32 window median %8.1f ms (p95 %8.1f)   sound board median %8.1f ms "
                "(p95 %8.1f)   ratio %.2f\n",
                bareInside.median, bareInside.p95, boardInside.median, boardInside.p95, insideRatio);
    std::printf("  goal: the sound board within 2x the bare window from process creation: %s\n",
                totalRatio > 0 && totalRatio <= 2.0 ? "met" : "not met");
    PrintTopSteps(board);
    std::printf("working set after start      %.1f MB (goal under 40)\n", workingSet);
}

// The main window made and shown in this process (toolkit and GDI+ started already), as the
// program does after its globals: the form's creation with its set-up, then the show until the
// window's first paint is done.
void InProcessStart() {
    sbtest::TempFolder run;
    CreateSettingsFolder(run.Path());
    CreateFolder(run / "Music");
    AudioLibrary library;
    library.Load(ProgramFolder() + "bass_bench.dll");
    Playback playback(library, run.Path());
    std::vector<double> created;
    std::vector<double> painted;
    for (int i = 0; i < 4; ++i) {  // the first round warms the caches
        MainForm form;
        BoardWindow board(playback, kBenchFlagKey);
        const long long begin = Now();
        form.Create([&](MainForm& f) { board.OnMainWindowCreated(f); });
        const long long made = Now();
        form.Window().SetVisible(true);
        const ULONGLONG deadline = GetTickCount64() + 10000;
        while (board.MainWindow.FirstPaintPending != 0 && GetTickCount64() < deadline) {
            Pump();
            if (board.MainWindow.FirstPaintPending != 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
        const long long shown = Now();
        if (i > 0 && board.MainWindow.FirstPaintPending == 0) {
            created.push_back(Ms(made - begin));
            painted.push_back(Ms(shown - made));
        }
        PumpFor(100);
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, kBenchFlagKey);
    const Figures c = Summarise(created);
    const Figures p = Summarise(painted);
    std::printf("in this process (n=%zu): main form created and set up median %.1f ms (p95 %.1f), shown until its "
                "first paint is done median %.1f ms (p95 %.1f)\n",
                created.size(), c.median, c.p95, p.median, p.p95);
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
    form.Create([&](MainForm& created) { board.OnMainWindowCreated(created); });
    form.Window().SetVisible(true);
    PumpFor(500);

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
    InProcessStart();
    SlotClicks(clicks);
    return 0;
}
