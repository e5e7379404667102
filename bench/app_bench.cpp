// The program's own figures, in one run:
// - cold start: from starting the program (in a fresh run folder) until its main window shows its
//   picture on the screen, against a bare Win32 program showing one window the same way, both
//   from the process's creation and from its WinMain on (Wine's process creation is no part of
//   the program's work), with the program's longest start-up steps;
// - beside it, a click on a slot posted as soon as that picture shows: from the process's creation
//   until the slot's first sound buffer is handed to the output, and the longest the program's
//   user-interface thread kept a message waiting from the picture on (1.5 s watched), beside the
//   bare window's with the same click and watch;
// - the program's private bytes and working set once it has started, beside the bare window's;
// - the main window's creation and first paint inside this process;
// - a slot click, for a WAV and an MP3 slot: from the release being posted to the main window until
//   the first sound buffer of the slot's file is handed to the output (the carried audio library
//   with exports that tell when), median and p95, and the part of it the user-interface thread
//   spends on the release (posting to the end of its handling, the slot's new picture included);
//   beside them the play sequence alone, called directly with no window (the floor);
// - the first click after the output was closed for a quiet spell (shortened for the run);
// - GDI objects after 10 and after 1,000 slot clicks.
// - one slot's own redraw: a state change, the click's redraw, a look not painted before, beside
//   the slot's look painted afresh through GDI+.
//   app_bench [starts [clicks]]   (default 5 starts of each program, 200 timed clicks; 0 starts:
//   the slot figures alone)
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
#include "app/ini_key.h"
#include "app/playback.h"
#include "app/settings.h"
#include "bench/startup_timeline_block.h"
#include "platform/startup_timeline.h"
#include "drawing/gdiplus_api.h"
#include "embedded/app_artwork.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "tests/support/gdi_objects.h"
#include "tests/support/test_support.h"
#include "toolkit/controls/choice/choice_face.h"
#include "toolkit/controls/button/layered_picture_box.h"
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
    // With a click at the picture: when its first sound went out (0: never) and the program's
    // longest wait after the picture (-1: not told).
    long long firstSound = 0;
    double longestWaitMs = -1;
    UINT longestWaitMessage = 0;
    // From WinMain to the painted pixel; the whole time when the program marked nothing.
    double InProcessMs() const { return Ms(painted - (steps.empty() ? begin : steps.front().ticks)); }
    double TotalMs() const { return Ms(painted - begin); }
};

// Posts a left click on board slot 1 of the window, the cursor moved there first.
void PostSlotClick(HWND window) {
    const POINT place = SlotPlaceOnPage(1);
    POINT point{kPageOrigin.x + place.x + kSlotSize.cx / 2, kPageOrigin.y + place.y + kSlotSize.cy / 2};
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    PostMessageA(window, WM_MOUSEMOVE, 0, at);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(window, WM_LBUTTONUP, 0, at);
}

// Starts the program in its folder, with a fresh timeline block named in its environment, and
// waits until its window of the class shows colour at the client point (screen pixel). With
// clickAtPicture, slot 1's place is clicked then and the program's figures of what followed are
// awaited (the bare window gets the same click and keeps the same watch).
// Nothing when it did not paint within 30 s; the process is left running either way.
std::optional<StartRecord> StartUntilPainted(const std::string& program, const char* className, POINT point,
                                             COLORREF colour, PROCESS_INFORMATION& process,
                                             bool clickAtPicture = false) {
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
                    if (clickAtPicture && block) {
                        block->painted = record.painted;
                        PostSlotClick(window);
                    }
                    result = record;
                    break;
                }
            }
            Sleep(1);
        }
        ReleaseDC(nullptr, screen);
    }
    SetEnvironmentVariableA(bench::kTimelineVariable, nullptr);
    if (result && clickAtPicture && block) {
        const ULONGLONG deadline = GetTickCount64() + 15000;
        while (block->watchDone == 0 && GetTickCount64() < deadline) Sleep(10);
        if (block->watchDone != 0) {
            result->firstSound = block->firstSound;
            result->longestWaitMs = Ms(block->longestWait);
            result->longestWaitMessage = static_cast<UINT>(block->longestWaitMessage);
        }
    }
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

// What a started process holds in memory, in MB: its private bytes (the committed memory that is
// its own alone) and its working set (which counts the system libraries' shared pages too).
struct MemoryFigures {
    double privateBytes = 0;
    double workingSet = 0;
};

// Wine leaves the private-bytes counter empty: they are summed here from the process's address
// space, region by region, as the counter counts them (committed and private).
MemoryFigures MemoryOf(HANDLE process) {
    MemoryFigures figures;
    std::uint64_t committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (std::uintptr_t at = 0;
         VirtualQueryEx(process, reinterpret_cast<LPCVOID>(at), &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
        const std::uintptr_t next = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;  // the top of the address space
        at = next;
    }
    figures.privateBytes = static_cast<double>(committed) / 1048576.0;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        figures.workingSet = static_cast<double>(counters.WorkingSetSize) / 1048576.0;
    }
    return figures;
}

// Samples by step name, in the order the names first came.
using StepSamples = std::vector<std::pair<std::string, std::vector<double>>>;

void AddSample(StepSamples& steps, const std::string& name, double ms) {
    for (auto& [known, samples] : steps) {
        if (known == name) {
            samples.push_back(ms);
            return;
        }
    }
    steps.push_back({name, {ms}});
}

// The board's own steps over the starts: each step's time from the mark before it, and the step
// from the last mark to the painted pixel, as medians, longest first; then the stages left for
// after the picture, each from its beginning.
void PrintTopSteps(const std::vector<StartRecord>& starts) {
    StepSamples steps;
    StepSamples later;
    for (const StartRecord& start : starts) {
        // The marks up to the picture; those after it are the stages the start left for later.
        std::size_t shown = 0;
        // (the start leaves its stages until the window's first paint is done).
        while (shown < start.steps.size() && start.steps[shown].ticks <= start.painted &&
               std::strcmp(start.steps[shown].name, kStageBeginMark) != 0) {
            ++shown;
        }
        if (shown == 0) continue;
        AddSample(steps, "process creation to WinMain", Ms(start.steps.front().ticks - start.begin));
        for (std::size_t i = 1; i < shown; ++i) {
            AddSample(steps, start.steps[i].name, Ms(start.steps[i].ticks - start.steps[i - 1].ticks));
        }
        AddSample(steps, "shown to first picture on the screen", Ms(start.painted - start.steps[shown - 1].ticks));
        for (std::size_t i = shown; i + 1 < start.steps.size(); ++i) {
            if (std::strcmp(start.steps[i].name, kStageBeginMark) != 0) continue;
            AddSample(later, start.steps[i + 1].name, Ms(start.steps[i + 1].ticks - start.steps[i].ticks));
        }
    }
    const auto print = [](const StepSamples& list, bool withP95) {
        std::vector<std::pair<std::string, Figures>> figures;
        for (const auto& [name, samples] : list) figures.push_back({name, Summarise(samples)});
        std::stable_sort(figures.begin(), figures.end(),
                         [](const auto& a, const auto& b) { return a.second.median > b.second.median; });
        for (const auto& [name, f] : figures) {
            if (withP95) {
                std::printf("    %8.1f ms (p95 %5.1f)  %s\n", f.median, f.p95, name.c_str());
            } else {
                std::printf("    %8.1f ms  %s\n", f.median, name.c_str());
            }
        }
    };
    std::printf("  the board's steps, longest first (medians; each from the end of the one before it):\n");
    print(steps, false);
    if (!later.empty()) {
        std::printf("  the start's stages after the first picture, each one message's handling (medians):\n");
        print(later, true);
    }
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

    // Slot 1 plays the click sound; the folders are scanned already (as at every start but the
    // first), so that the slot keeps it.
    const sbtest::KeptRegistryValue keptFlag(kFirstRunFlagKey, kFirstRunFlagValue);
    WriteRegistryText(kFirstRunFlagKey, kFirstRunFlagValue, "1");
    const std::string click = run / "Music\\bench_click.wav";
    if (!CopyFileA((benchFolder + "bench_click.wav").c_str(), click.c_str(), FALSE)) {
        std::printf("bench_click.wav is missing beside the benchmark\n");
        return;
    }
    const std::string settings = SettingsFilePath(WithTrailingBackslash(run.Path()));
    WriteIniText(settings, kSectionTitle, "18", "bench_click");
    WriteIniText(settings, kSectionFilePath, IniKeyFor("bench_click"), click);
    std::vector<StartRecord> bare;
    std::vector<StartRecord> board;
    MemoryFigures bareMemory;
    MemoryFigures boardMemory;
    for (int i = 0; i < starts + 1; ++i) {  // the first round warms the caches
        // Each program ends once painted; in the last round a second later, its memory taken.
        const auto end = [last = i == starts](PROCESS_INFORMATION& process, MemoryFigures& memory) {
            if (!process.hProcess) return;
            if (last) {
                PumpFor(1000);
                memory = MemoryOf(process.hProcess);
            }
            EndProcess(process);
        };
        PROCESS_INFORMATION process{};
        const std::optional<StartRecord> bareStart =
            StartUntilPainted(benchFolder + "bare_window.exe", "BareBenchWindow", probe, RGB(78, 81, 86), process,
                              true);
        end(process, bareMemory);
        process = {};
        const std::optional<StartRecord> boardStart =
            StartUntilPainted(program, "SoundBoardForm", probe, pictureColour, process, true);
        end(process, boardMemory);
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
    std::vector<double> heard;
    for (const StartRecord& r : board) {
        if (r.firstSound > 0) heard.push_back(Ms(r.firstSound - r.begin));
    }
    const auto waitsOf = [](const std::vector<StartRecord>& records) {
        std::vector<double> waits;
        for (const StartRecord& r : records) {
            if (r.longestWaitMs >= 0) waits.push_back(r.longestWaitMs);
        }
        return waits;
    };
    const std::vector<double> longestWaits = waitsOf(board);
    const Figures heardFigures = Summarise(heard);
    const Figures waitFigures = Summarise(longestWaits);
    const std::vector<double> bareWaits = waitsOf(bare);
    const Figures bareWaitFigures = Summarise(bareWaits);
    std::printf("a click on slot 1 posted when the first picture shows, until its first sound buffer goes out (n=%zu)\n",
                heard.size());
    std::printf("  from process creation: median %8.1f ms (p95 %8.1f), beside the cold start's median %8.1f ms\n",
                heardFigures.median, heardFigures.p95, boardTotal.median);
    std::printf("  the user-interface thread's longest wait from the first picture on (%zu starts, 1.5 s each): median "
                "%6.1f ms (p95 %6.1f)  goal under 16 ms: %s\n",
                longestWaits.size(), waitFigures.median, waitFigures.p95,
                !longestWaits.empty() && waitFigures.p95 < 16.0 ? "met" : "NOT met");
    std::printf("  baseline: the bare window's longest wait, the same click posted at its picture and the same "
                "watch (%zu starts): median %6.1f ms (p95 %6.1f)\n",
                bareWaits.size(), bareWaitFigures.median, bareWaitFigures.p95);
    const auto printEach = [](const char* whose, const std::vector<StartRecord>& records) {
        std::printf("  %s longest wait in each start, with the message the thread had taken last:", whose);
        for (const StartRecord& r : records) {
            if (r.longestWaitMs >= 0) std::printf(" %.1f ms (0x%04X)", r.longestWaitMs, r.longestWaitMessage);
        }
        std::printf("\n");
    };
    printEach("the board's", board);
    printEach("the bare window's", bare);
    std::printf("memory a second after the start: private bytes %.1f MB (bare Win32 window %.1f MB), working set "
                "%.1f MB (bare %.1f MB)  goal: private bytes under 40 MB: %s\n",
                boardMemory.privateBytes, bareMemory.privateBytes, boardMemory.workingSet, bareMemory.workingSet,
                boardMemory.privateBytes > 0 && boardMemory.privateBytes < 40.0 ? "met" : "NOT met");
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

// Times step(i) for rounds rounds (after a few not counted), in milliseconds, with the thread's
// messages handled between them (the fade frames the redraws start).
template <class Step>
std::vector<double> Sample(int rounds, Step&& step) {
    std::vector<double> samples;
    for (int i = -5; i < rounds; ++i) {
        const long long begin = Now();
        step(i);
        const long long end = Now();
        if (i >= 0) samples.push_back(Ms(end - begin));
        Pump();
    }
    return samples;
}

// One slot's own redraws on the shown board, each timed alone with its present: a state change
// shown at once (checked and unchecked in turn), the click's redraw (the hot and the normal look
// faded in, in turn) and a look not painted before (a new title each time). Beside them the
// baseline: the slot's look painted afresh onto a new surface through GDI+, skin and title, as
// every redraw did before the looks and skin states were kept (without the present).
void SlotRedraws(BoardWindow& board, int rounds) {
    constexpr int kSlot = 3;
    toolkit::LayeredOptionBox& slot = board.BoardSlots[kSlot - 1];
    const std::string title = slot.Title();
    const int checked = slot.Checked();
    slot.Title("音效 " + title, 0);
    slot.StopFade();
    const std::vector<double> stateChange = Sample(rounds, [&](int i) { slot.Checked(i & 1); });
    const std::vector<double> clickRedraw = Sample(rounds, [&](int i) { slot.Redraw((i & 1) != 0 ? 1 : 2); });
    slot.StopFade();
    const std::vector<double> newLook = Sample(rounds, [&](int i) {
        slot.Title("音效 " + std::to_string(i + 1000), 0);
        slot.Redraw(9);
    });
    slot.Title("音效 " + title, 0);
    const std::vector<double> afresh = Sample(rounds, [&](int i) {
        drawing::SkinImage skin;
        const int skinMode = slot.GetSkin(skin);
        toolkit::DibSurface surface = slot.CreateSurfaceDC();
        drawing::Graphics graphics;
        if (!surface || !graphics.CreateFromHDC(surface.GetHDC())) return;
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        const toolkit::ChoiceLook look{.width = surface.GetWidth(),
                                       .height = surface.GetHeight(),
                                       .title = slot.Title(),
                                       .hot = (i & 1) != 0,
                                       .checked = slot.Checked() != 0,
                                       .font = slot.BuildFontRecord()};
        toolkit::PaintChoiceFace(graphics, look, slot, skinMode != 0 ? &skin : nullptr);
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
    });
    slot.Title(title, 0);
    slot.Checked(checked);
    std::printf("one slot's own redraw (an option box of %ldx%ld, its present included)\n", kSlotSize.cx, kSlotSize.cy);
    PrintFigures("state change shown at once (checked/unchecked)", stateChange);
    PrintFigures("click's redraw (hot/normal look faded in)", clickRedraw);
    PrintFigures("a look not painted before (new title)", newLook);
    std::printf(" baseline: the look painted afresh through GDI+ (skin and title, no present)\n");
    PrintFigures("slot's look painted afresh", afresh);
    const Figures change = Summarise(stateChange);
    std::printf("  goal: a state change of one slot under 1 ms (median): %s\n",
                !stateChange.empty() && change.median < 1.0 ? "met" : "NOT met");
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
    form.Create([&](MainForm& created) { board.OnMainWindowCreated(created); });
    form.Window().SetVisible(true);
    PumpFor(500);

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
    SlotRedraws(board, timedClicks);
    RegDeleteTreeA(HKEY_CURRENT_USER, kBenchFlagKey);
}

}  // namespace

int main(int argc, char** argv) {
    const int starts = argc > 1 ? std::max(0, std::atoi(argv[1])) : 5;
    const int clicks = argc > 2 ? std::max(10, std::atoi(argv[2])) : 200;
    drawing::StartGdiplus();
    toolkit::InitToolkit();
    if (starts > 0) {
        ColdStart(starts);
        InProcessStart();
    }
    SlotClicks(clicks);
    return 0;
}
