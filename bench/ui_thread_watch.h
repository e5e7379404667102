// The watch a program started by app_bench keeps over its user-interface thread once the benchmark
// has seen its first picture: a probe message is posted to the thread, one at a time, and the time
// until the thread takes it (timed in the thread itself) is how long the thread kept a message
// waiting. The longest of them, the message taken before it and the time the program's first sound
// went out (the benchmarks' audio library tells, when the program loaded it) go to the timeline
// block. The sound board and the bare window keep the same watch, so that their waits compare.
#pragma once

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "bench/startup_timeline_block.h"

namespace bench {
namespace watch_detail {

inline TimelineBlock* block = nullptr;
inline UINT probeMessage = 0;
inline HANDLE probeTaken = nullptr;
inline std::atomic<WPARAM> lastProbeTaken{0};
// When the thread took the last probe: the wait ends there, not when the watch wakes to see it.
inline std::atomic<long long> probeTakenAt{0};
// The last other message the thread took from its queue, and the one it was when each probe was
// taken: the message being handled while the probe waited (its handling ends before the probe is
// taken), unless the wait was spent on a message sent to the thread.
inline std::atomic<UINT> lastMessageTaken{0};
inline std::atomic<UINT> messageBeforeProbe{0};

inline constexpr DWORD kWatchMs = 1500;

// Sees every message the user-interface thread takes from its queue: a probe is answered and
// becomes WM_NULL, which nothing handles.
inline LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (msg->hwnd == nullptr && msg->message == probeMessage) {
            messageBeforeProbe = lastMessageTaken.load();
            probeTakenAt = Ticks();
            lastProbeTaken = std::max(lastProbeTaken.load(), msg->wParam);
            msg->message = WM_NULL;
            SetEvent(probeTaken);
        } else if (wParam == PM_REMOVE && msg->message != WM_NULL) {
            lastMessageTaken = msg->message;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline DWORD WINAPI WatchAfterFirstPicture(LPVOID parameter) {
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
    for (WPARAM probe = 1; Ticks() < end; ++probe) {
        const long long posted = Ticks();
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

}  // namespace watch_detail

// Watches the calling thread, the program's user-interface thread, from the first picture the
// benchmark marks in timeline on. Nothing without a block.
inline void WatchUserInterfaceThread(TimelineBlock* timeline) {
    using namespace watch_detail;
    if (!timeline) return;
    block = timeline;
    probeMessage = RegisterWindowMessageA("SoundBoardBenchProbe");
    probeTaken = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!probeMessage || !probeTaken || !SetWindowsHookExA(WH_GETMESSAGE, ProbeHook, nullptr, GetCurrentThreadId())) {
        return;
    }
    const auto uiThread = static_cast<std::uintptr_t>(GetCurrentThreadId());
    if (HANDLE watch =
            CreateThread(nullptr, 0, WatchAfterFirstPicture, reinterpret_cast<LPVOID>(uiThread), 0, nullptr)) {
        CloseHandle(watch);
    }
}

}  // namespace bench
