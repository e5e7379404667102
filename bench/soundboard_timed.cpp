// The program as it ships, with its start-up steps timed for app_bench: the steps' end times go
// to the shared block the benchmark names. It carries the benchmarks' audio library (the same
// engine, with exports that tell when a sound went out), and once the benchmark has seen its first
// picture it watches its user-interface thread for a while (bench/ui_thread_watch.h).
#include <windows.h>

#include "app/startup.h"
#include "bench/bench_audio_library_image.h"
#include "bench/startup_timeline_block.h"
#include "bench/ui_thread_watch.h"
#include "platform/startup_timeline.h"

namespace {

bench::TimelineBlock* block = nullptr;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    block = bench::OpenTimelineBlock();
    bench::RecordStep(block, "process started (WinMain)");
    SetStartupRecorder([](const char* step) { bench::RecordStep(block, step); });
    bench::WatchUserInterfaceThread(block);
    return ProgramMain(BenchAudioLibraryImage());
}
