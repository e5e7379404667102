/*
 * Registers window classes whose windows carry one pointer-sized extra slot at offset 0, and moves
 * an object pointer into and out of that slot. EnsureWindowClass must run before a window of the
 * class is created. WindowObjectOf, called from the window procedure, stores the creation
 * parameter on WM_NCCREATE and reads it back for later messages. ForgetWindowObject zeroes the
 * slot so later messages see null.
 */
#include "platform/window_class.h"

bool EnsureWindowClass(const char* name, WNDPROC procedure, UINT style, HBRUSH background) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // An existing class is reused as it is; its procedure, style and background are not compared
    // with the arguments.
    if (GetClassInfoExA(module, name, &existing)) return true;
    WNDCLASSEXA description{};
    description.cbSize = sizeof description;
    description.style = style;
    description.lpfnWndProc = procedure;
    // Exactly one pointer, at offset 0, the slot that WindowObjectOf and ForgetWindowObject use.
    description.cbWndExtra = sizeof(void*);
    description.hInstance = module;
    description.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    description.hbrBackground = background;
    description.lpszClassName = name;
    // Another thread may register it meanwhile.
    return RegisterClassExA(&description) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void* WindowObjectOf(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        void* object = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
        // Stored before returning, so the handling of WM_NCCREATE itself and of every later
        // message finds the object.
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(object));
        return object;
    }
    return reinterpret_cast<void*>(GetWindowLongPtrA(window, 0));
}

void ForgetWindowObject(HWND window) { SetWindowLongPtrA(window, 0, 0); }
