// The shared memory in which a program started by app_bench leaves the times of its start-up
// steps: the benchmark names the block in an environment variable; the program appends each
// step's name with the performance counter at its end (one clock for every process), and the
// sound board tells what followed its first picture.
#pragma once

#include <windows.h>

#include <cstring>

namespace bench {

inline constexpr char kTimelineVariable[] = "SB_STARTUP_TIMELINE";
inline constexpr int kTimelineSteps = 64;

struct TimelineStep {
    long long ticks;
    char name[56];
};

struct TimelineBlock {
    volatile LONG count;
    TimelineStep steps[kTimelineSteps];
    // Written by the benchmark once it sees the program's first picture on the screen; from then
    // on the program watches its user-interface thread.
    volatile LONGLONG painted;
    // Written by the program: when its first sound went to the output (0: none), the longest its
    // user-interface thread kept a message waiting from painted on, and 1 once both are final.
    volatile LONGLONG firstSound;
    volatile LONGLONG longestWait;
    // The last message the thread took from its queue before the longest wait ended (0: none):
    // the one whose handling kept the probe waiting, or a message sent meanwhile.
    volatile LONG longestWaitMessage;
    volatile LONG watchDone;
};

inline long long Ticks() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

// The block the environment names, mapped into this process (kept for its lifetime); null when
// the variable is not set or the block cannot be opened.
inline TimelineBlock* OpenTimelineBlock() {
    char name[128];
    const DWORD length = GetEnvironmentVariableA(kTimelineVariable, name, sizeof name);
    if (length == 0 || length >= sizeof name) return nullptr;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
    if (!mapping) return nullptr;
    return static_cast<TimelineBlock*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(TimelineBlock)));
}

inline void RecordStep(TimelineBlock* block, const char* name) {
    if (!block) return;
    const long long ticks = Ticks();
    const LONG index = block->count;
    if (index >= kTimelineSteps) return;
    block->steps[index].ticks = ticks;
    std::strncpy(block->steps[index].name, name, sizeof block->steps[index].name - 1);
    block->count = index + 1;
}

}  // namespace bench
