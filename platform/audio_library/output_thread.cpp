/*
 * Runs an output's body on a module-pinned thread. Start stops any earlier thread, makes a
 * manual-reset quit event and hands this object to Main, which calls the body with that event.
 * Stop sets the event and waits, so the body must return once it is signalled.
 */
#include "platform/audio_library/output_thread.h"

#include "platform/audio_library/module_thread.h"

bool OutputThread::Start(std::function<void(HANDLE)> body) {
    Stop();
    body_ = std::move(body);
    quit_.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!quit_) return false;
    thread_.reset(StartModuleThread(&OutputThread::Main, this));
    return static_cast<bool>(thread_);
}

void OutputThread::Stop() {
    if (thread_) {
        SetEvent(quit_.get());
        WaitForSingleObject(thread_.get(), INFINITE);
        thread_.reset();
    }
    quit_.reset();
}

DWORD WINAPI OutputThread::Main(void* self) {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    auto* thread = static_cast<OutputThread*>(self);
    try {
        thread->body_(thread->quit_.get());
    } catch (...) {
        // Memory ran out, most likely: this output falls silent, the program goes on.
    }
    return 0;
}
