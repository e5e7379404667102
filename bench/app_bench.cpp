// The program's own figures, in one run:
// - cold start: from starting soundboard.exe (in a fresh run folder) until its main window shows its
//   picture on the screen, against a bare Win32 program showing one window the same way;
// - the working set of the program once it has started;
// - a slot click, for a WAV and an MP3 slot: from the release being posted to the main window until
//   the first sound buffer of the slot's file is handed to the output (the carried audio library
//   with exports that tell when), median and p95, and the part of it the user-interface thread
//   spends on the release (posting to the end of its handling, the slot's new picture included);
//   beside them the play sequence alone, called directly with no window (the floor);
// - the first click after the output was closed for a quiet spell (shortened for the run);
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
#include "app/ini_key.h"
#include "app/playback.h"
#include "app/settings.h"
#include "drawing/gdiplus_api.h"
#include "embedded/app_artwork.h"
#include "platform/files.h"
#include "platform/ini.h"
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
    SIZE_T workingSet = 0;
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
                    workingSet = counters.WorkingSetSize;  // Wine leaves PrivateUsage empty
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
    std::printf("working set after start      %.1f MB (goal under 40)\n", static_cast<double>(workingSet) / 1048576.0);
}

// ---- Slot clicks ----

// The benchmark's copy of the audio library and its extra exports.
struct BenchAudio {
    using FirstBufferFn = long long(WINAPI*)(AudioHandle);
    using SetQuietSpellFn = void(WINAPI*)(DWORD);
    using OutputOpenFn = BOOL(WINAPI*)();
    FirstBufferFn firstBuffer = nullptr;
    SetQuietSpellFn setQuietSpell = nullptr;
    OutputOpenFn outputOpen = nullptr;

    bool Find(const std::string& path) {
        const HMODULE module = GetModuleHandleA(path.c_str());
        if (!module) return false;
        firstBuffer = reinterpret_cast<FirstBufferFn>(reinterpret_cast<void*>(GetProcAddress(module, "BenchFirstBufferTicks")));
        setQuietSpell = reinterpret_cast<SetQuietSpellFn>(reinterpret_cast<void*>(GetProcAddress(module, "BenchSetQuietSpell")));
        outputOpen = reinterpret_cast<OutputOpenFn>(reinterpret_cast<void*>(GetProcAddress(module, "BenchOutputOpen")));
        return firstBuffer && setQuietSpell && outputOpen;
    }
};

// One click's figures in milliseconds from the release being posted; -1 when no sound started.
struct ClickTimes {
    double firstBuffer = -1;
    double uiThread = -1;
};

// Clicks board slots as a user does: the cursor over the slot, the press and the release posted to
// the main window's queue and handled by this thread's message loop.
class SlotClicker {
public:
    SlotClicker(HWND window, const Playback& playback, const BenchAudio& audio)
        : window_(window), playback_(playback), audio_(audio) {}

    ClickTimes Click(int slot) {
        const POINT place = SlotPlaceOnPage(slot);
        POINT point{kPageOrigin.x + place.x + 50, kPageOrigin.y + place.y + 15};
        const LPARAM at = MAKELPARAM(point.x, point.y);
        if (slot != lastSlot_) {
            ClientToScreen(window_, &point);
            SetCursorPos(point.x, point.y);
            PostMessageA(window_, WM_MOUSEMOVE, 0, at);
            Pump();
            lastSlot_ = slot;
        }
        PostMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Pump();
        const long long posted = Now();
        PostMessageA(window_, WM_LBUTTONUP, 0, at);
        long long handled = 0;
        const ULONGLONG deadline = GetTickCount64() + 2000;
        while (handled == 0 && GetTickCount64() < deadline) {
            MSG msg;
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                Sleep(0);
                continue;
            }
            const bool release = msg.hwnd == window_ && msg.message == WM_LBUTTONUP;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (release) handled = Now();
        }
        ClickTimes times;
        if (handled == 0) return times;
        times.uiThread = Ms(handled - posted);
        const AudioHandle stream = playback_.CurrentStream();
        long long handed = 0;
        while ((handed = audio_.firstBuffer(stream)) == 0 && GetTickCount64() < deadline) Sleep(0);
        if (handed >= posted) times.firstBuffer = Ms(handed - posted);
        return times;
    }

private:
    HWND window_;
    const Playback& playback_;
    const BenchAudio& audio_;
    int lastSlot_ = 0;
};

// The slot's title and file in the settings, as the slot editor stores them.
void AssignSlot(const Playback& playback, int slotId, const std::string& title, const std::string& file) {
    WriteIniText(playback.SettingsPath(), kSectionTitle, std::to_string(slotId), title);
    WriteIniText(playback.SettingsPath(), kSectionFilePath, IniKeyFor(title), file);
}

void PrintFigures(const char* what, const std::vector<double>& samples) {
    const Figures f = Summarise(samples);
    std::printf("  %-44s median %7.3f ms   p95 %7.3f ms (n=%zu)\n", what, f.median, f.p95, samples.size());
}

// Click to first buffer against the goal: median at most 2 ms, p95 at most 3 ms.
void PrintClickGoal(const char* what, const std::vector<double>& samples) {
    const Figures f = Summarise(samples);
    const bool met = !samples.empty() && f.median <= 2.0 && f.p95 <= 3.0;
    std::printf("  %-44s median %7.3f ms   p95 %7.3f ms (n=%zu)  goal median <= 2, p95 <= 3: %s\n", what, f.median,
                f.p95, samples.size(), met ? "met" : "NOT met");
}

// The play sequence alone, called directly for the file (no window, no settings read).
std::vector<double> PlaySequenceAlone(Playback& playback, const BenchAudio& audio, const std::string& file, int runs) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const long long begin = Now();
        playback.PlayPath(file);
        const long long handed = audio.firstBuffer(playback.CurrentStream());
        if (handed >= begin) samples.push_back(Ms(handed - begin));
        PumpFor(20);
    }
    return samples;
}

void SlotClicks(int timedClicks) {
    const std::string benchFolder = ProgramFolder();
    AudioLibrary library;
    BenchAudio audio;
    if (!library.Load(benchFolder + "bass_bench.dll") || !audio.Find(benchFolder + "bass_bench.dll")) {
        std::printf("bass_bench.dll (with its benchmark exports) is missing beside the benchmark\n");
        return;
    }

    sbtest::TempFolder run;
    CreateSettingsFolder(run.Path());
    CreateFolder(run / "Music");
    const std::string wav = run / "Music\\bench_click.wav";
    const std::string mp3 = run / "Music\\bench_click.mp3";
    if (!CopyFileA((benchFolder + "bench_click.wav").c_str(), wav.c_str(), FALSE) ||
        !CopyFileA((benchFolder + "bench_click.mp3").c_str(), mp3.c_str(), FALSE)) {
        std::printf("bench_click.wav or bench_click.mp3 is missing beside the benchmark\n");
        return;
    }
    Playback playback(library, run.Path());
    MainForm form;
    BoardWindow board(playback, kBenchFlagKey);
    const long long createBegin = Now();
    form.Create([&](MainForm& created) { board.OnMainWindowCreated(created); });
    const double createMs = Ms(Now() - createBegin);
    form.Window().SetVisible(true);
    PumpFor(500);
    std::printf("in this process: main form created and set up in %.1f ms\n", createMs);

    constexpr int kWavSlot = 1;
    constexpr int kMp3Slot = 2;
    AssignSlot(playback, board.SlotControlId(kWavSlot), "bench_wav", wav);
    AssignSlot(playback, board.SlotControlId(kMp3Slot), "bench_mp3", mp3);

    SlotClicker clicker(form.Handle(), playback, audio);
    int clicks = 0;
    const auto untimed = [&](int count) {
        for (int i = 0; i < count; ++i, ++clicks) clicker.Click(kWavSlot);
    };
    untimed(10);
    PumpFor(200);
    const int gdiAfter10 = sbtest::CountGdiObjects();

    // Clicks a slot, the first few not counted; every click within the quiet spell.
    const auto timed = [&](int slot, std::vector<double>& toSound, std::vector<double>& ui) {
        for (int i = 0; i < timedClicks + 5; ++i, ++clicks) {
            const ClickTimes t = clicker.Click(slot);
            if (i >= 5 && t.firstBuffer >= 0) {
                toSound.push_back(t.firstBuffer);
                ui.push_back(t.uiThread);
            }
            PumpFor(20);
        }
    };
    std::vector<double> wavSound, wavUi, mp3Sound, mp3Ui;
    timed(kWavSlot, wavSound, wavUi);
    timed(kMp3Slot, mp3Sound, mp3Ui);
    const std::vector<double> wavAlone = PlaySequenceAlone(playback, audio, wav, timedClicks);
    const std::vector<double> mp3Alone = PlaySequenceAlone(playback, audio, mp3, timedClicks);

    // The first click after a quiet spell: the output is closed and opened again.
    constexpr DWORD kShortSpellMs = 300;
    constexpr int kAfterSpell = 15;
    audio.setQuietSpell(kShortSpellMs);
    std::vector<double> afterSpell;
    for (int i = 0; i < kAfterSpell; ++i, ++clicks) {
        const ULONGLONG deadline = GetTickCount64() + 10000;
        while (audio.outputOpen() && GetTickCount64() < deadline) PumpFor(20);
        if (audio.outputOpen()) break;
        const ClickTimes t = clicker.Click(kWavSlot);
        if (t.firstBuffer >= 0) afterSpell.push_back(t.firstBuffer);
    }
    audio.setQuietSpell(30000);

    while (clicks < 1000) untimed(1);
    PumpFor(200);
    const int gdiAfter1000 = sbtest::CountGdiObjects();

    std::printf("slot click: release posted to the main window -> first buffer handed to the output (%d clicks each)\n",
                timedClicks);
    PrintClickGoal("WAV slot", wavSound);
    PrintClickGoal("MP3 slot", mp3Sound);
    std::printf(" the user-interface thread's part (posting to the end of the release's handling, picture included)\n");
    PrintFigures("WAV slot", wavUi);
    PrintFigures("MP3 slot", mp3Ui);
    std::printf(" baseline: the play sequence alone, called directly (no window, no settings read)\n");
    PrintFigures("WAV file", wavAlone);
    PrintFigures("MP3 file", mp3Alone);
    std::printf(" first click after the output was closed for a quiet spell (%lu ms here, 30 s in the program)\n",
                static_cast<unsigned long>(kShortSpellMs));
    PrintFigures("WAV slot, output opened again", afterSpell);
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
