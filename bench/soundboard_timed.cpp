// The program as it ships, with its start-up steps timed for app_bench: the steps' end times go
// to the shared block the benchmark names. It carries the benchmarks' audio library (the same
// engine, with exports that tell when a sound went out), and once the benchmark has seen its first
// picture it watches its user-interface thread for a while: a probe message is posted to the
// thread, one at a time, and the time until the thread takes it (timed in the thread itself) is
// how long the thread kept a message waiting; the longest of them, and the time the first sound
// went out, go to the block.
#include <windows.h>

#include <algorithm>
#include <atomic>

#include "app/startup.h"
#include "bench/bench_audio_library_image.h"
#include "bench/startup_timeline_block.h"
#include "platform/startup_timeline.h"

namespace {

bench::TimelineBlock* block = nullptr;
UINT probeMessage = 0;
HANDLE probeTaken = nullptr;
std::atomic<WPARAM> lastProbeTaken{0};
// When the thread took the last probe: the wait ends there, not when this watch wakes to see it.
std::atomic<long long> probeTakenAt{0};
// The last other message the thread took from its queue, and the one it was when each probe was
// taken: the message being handled while the probe waited (its handling ends before the probe is
// taken), unless the wait was spent on a message sent to the thread.
std::atomic<UINT> lastMessageTaken{0};
std::atomic<UINT> messageBeforeProbe{0};

constexpr DWORD kWatchMs = 1500;

// Sees every message the user-interface thread takes from its queue: a probe is answered and
// becomes WM_NULL, which nothing handles.
LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (msg->hwnd == nullptr && msg->message == probeMessage) {
            messageBeforeProbe = lastMessageTaken.load();
            probeTakenAt = bench::Ticks();
            lastProbeTaken = std::max(lastProbeTaken.load(), msg->wParam);
            msg->message = WM_NULL;
            SetEvent(probeTaken);
        } else if (wParam == PM_REMOVE && msg->message != WM_NULL) {
            lastMessageTaken = msg->message;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

DWORD WINAPI WatchAfterFirstPicture(LPVOID parameter) {
    const DWORD uiThread = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(parameter));
    const ULONGLONG giveUp = GetTickCount64() + 60000;
    while (block->painted == 0) {
        if (GetTickCount64() > giveUp) return 0;
        Sleep(1);
    }
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const long long end = block->painted + frequency.QuadPart * kWatchMs / 1000;
    using FirstSoundFn = long long(WINAPI*)();
    FirstSoundFn firstSound = nullptr;
    long long longest = 0;
    UINT longestMessage = 0;
    for (WPARAM probe = 1; bench::Ticks() < end; ++probe) {
        const long long posted = bench::Ticks();
        if (!PostThreadMessageA(uiThread, probeMessage, probe, 0)) break;
        while (lastProbeTaken.load() < probe) WaitForSingleObject(probeTaken, 100);
        const long long waited = probeTakenAt.load() - posted;
        if (waited > longest) {
            longest = waited;
            longestMessage = messageBeforeProbe.load();
        }
        if (!firstSound) {
            if (const HMODULE library = GetModuleHandleA("bass.dll")) {
                firstSound = reinterpret_cast<FirstSoundFn>(
                    reinterpret_cast<void*>(GetProcAddress(library, "BenchFirstSoundTicks")));
            }
        }
        if (firstSound && block->firstSound == 0) block->firstSound = firstSound();
        Sleep(1);
    }
    block->longestWait = longest;
    block->longestWaitMessage = static_cast<LONG>(longestMessage);
    block->watchDone = 1;
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    block = bench::OpenTimelineBlock();
    bench::RecordStep(block, "process started (WinMain)");
    SetStartupRecorder([](const char* step) { bench::RecordStep(block, step); });
    if (block) {
        probeMessage = RegisterWindowMessageA("SoundBoardBenchProbe");
        probeTaken = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (probeMessage && probeTaken &&
            SetWindowsHookExA(WH_GETMESSAGE, ProbeHook, nullptr, GetCurrentThreadId())) {
            const auto uiThread = static_cast<std::uintptr_t>(GetCurrentThreadId());
            if (HANDLE watch = CreateThread(nullptr, 0, WatchAfterFirstPicture, reinterpret_cast<LPVOID>(uiThread),
                                            0, nullptr)) {
                CloseHandle(watch);
            }
        }
    }
    return ProgramMain(BenchAudioLibraryImage());
}
