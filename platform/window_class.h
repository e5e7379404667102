// Window classes of the platform layer's own windows, and the C++ object behind each window.
//
// Each class keeps, in its window's extra bytes, the object that the window belongs to: the
// object is handed to CreateWindowExA as its creation parameter and stored on WM_NCCREATE.
#pragma once

#include <windows.h>

// Registers a class of the program's module (arrow cursor, room for the object pointer) unless it
// exists. True when the class exists afterwards.
bool EnsureWindowClass(const char* name, WNDPROC procedure, UINT style, HBRUSH background = nullptr);

// The object of a window of such a class, for its window procedure: stored from the creation
// parameter on WM_NCCREATE, read back for every later message until ForgetWindowObject.
// Null for the messages that come before WM_NCCREATE.
void* WindowObjectOf(HWND window, UINT message, LPARAM lParam);
// Drops the window's object: on WM_NCDESTROY, or when the object lets the window go.
void ForgetWindowObject(HWND window);
