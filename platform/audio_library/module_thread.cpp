/*
 * Starts threads that keep this module loaded. The module holding ModuleThreadMain gets an extra
 * reference, and a heap block carries the routine, parameter and module to the thread. The thread
 * copies and frees that block, runs the routine, then drops the reference as it exits.
 */
#include "platform/audio_library/module_thread.h"

#include <new>

namespace {

struct ThreadStart {
    LPTHREAD_START_ROUTINE routine;
    void* parameter;
    HMODULE module;
};

DWORD WINAPI ModuleThreadMain(void* start) {
    const ThreadStart s = *static_cast<ThreadStart*>(start);
    delete static_cast<ThreadStart*>(start);
    const DWORD code = s.routine(s.parameter);
    // The reference goes and the thread ends in one step: no code of the module runs after it.
    FreeLibraryAndExitThread(s.module, code);
}

}  // namespace

HANDLE StartModuleThread(LPTHREAD_START_ROUTINE routine, void* parameter) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&ModuleThreadMain),
                            &module)) {
        return nullptr;
    }
    auto* start = new (std::nothrow) ThreadStart{routine, parameter, module};
    HANDLE thread = start ? CreateThread(nullptr, 0, &ModuleThreadMain, start, 0, nullptr) : nullptr;
    // Either failure undoes both the block and the reference; deleting a null block does nothing.
    if (!thread) {
        delete start;
        FreeLibrary(module);
    }
    return thread;
}
