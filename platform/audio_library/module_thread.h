// Threads that run code of this module (the audio library). Each holds a reference on the module
// for its whole life, taken before the thread is made: unloading the library right after a call
// that started a thread cannot take the code away from under it.
#pragma once

#include <windows.h>

// Starts routine(parameter) on a new thread that releases its module reference when it ends.
// Null (and nothing started) when the thread cannot be made.
HANDLE StartModuleThread(LPTHREAD_START_ROUTINE routine, void* parameter);
