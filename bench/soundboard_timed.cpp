// The program as it ships, with its start-up steps timed for app_bench: the steps' end times go
// to the shared block the benchmark names.
#include <windows.h>

#include "app/startup.h"
#include "bench/startup_timeline_block.h"
#include "platform/startup_timeline.h"

namespace {
bench::TimelineBlock* block = nullptr;
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    block = bench::OpenTimelineBlock();
    bench::RecordStep(block, "process started (WinMain)");
    SetStartupRecorder([](const char* step) { bench::RecordStep(block, step); });
    return ProgramMain();
}
