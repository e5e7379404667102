#include "platform/audio_library/output_thread.h"

bool OutputThread::Start(std::function<void(HANDLE)> body) {
    Stop();
    body_ = std::move(body);
    quit_.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!quit_) return false;
    thread_.reset(CreateThread(nullptr, 0, &OutputThread::Main, this, 0, nullptr));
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
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&OutputThread::Main),
                       &module);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    auto* thread = static_cast<OutputThread*>(self);
    thread->body_(thread->quit_.get());
    if (module) FreeLibraryAndExitThread(module, 0);
    return 0;
}
