/*
 * Passes each start-up mark to the installed recorder, if there is one.
 */
#include "platform/startup_timeline.h"

namespace {
StartupRecorder recorder = nullptr;
}  // namespace

void SetStartupRecorder(StartupRecorder r) { recorder = r; }

void MarkStartupStep(const char* step) {
    if (recorder) recorder(step);
}
