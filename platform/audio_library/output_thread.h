// The thread an output feeds its device from. It holds a reference on the module that contains
// this code (taken before the thread starts), so the library cannot be unloaded under it.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/unique_handle.h"

class OutputThread {
public:
    OutputThread() = default;
    ~OutputThread() { Stop(); }
    OutputThread(const OutputThread&) = delete;
    OutputThread& operator=(const OutputThread&) = delete;

    // Runs body(quitEvent) on a new thread at high priority. False when no thread can be made.
    // An exception leaving body ends the thread (the output falls silent), never the process.
    bool Start(std::function<void(HANDLE quitEvent)> body);
    // Signals the quit event and waits for the body to return.
    void Stop();

private:
    static DWORD WINAPI Main(void* self);

    std::function<void(HANDLE)> body_;
    UniqueHandle quit_;
    UniqueHandle thread_;
};
