// Forms: the program's top-level windows before the window toolkit takes them over, their events
// and their window properties, and showing a form modally.
//
// A form is a window of its own class (with double clicks), made hidden at the place and size of
// its description. Its controls are made next, then its created event is raised, before anything
// shows it: the program takes the window over there, subclassing it (SetWindowLongPtrA with
// GWLP_WNDPROC, calling the procedure it replaced for what it leaves alone). The form's procedure
// only answers what every window needs and raises the will-be-destroyed event on WM_DESTROY.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct FormDescription {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string title;
    // A frameless window for the toolkit to draw. The extended style is not 0, which tells the
    // toolkit's take-over to write the window style of its own windows.
    DWORD style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
    DWORD extendedStyle = WS_EX_APPWINDOW;
    // The window that owns the form (it stays above its owner); none for the main form.
    HWND owner = nullptr;
};

// Values of the form's position property.
enum FormPosition : int {
    kFormNormal = 0,
    kFormCentred = 1,
    kFormMinimised = 2,
    kFormMaximised = 3,
};

class Form {
public:
    using Event = std::function<void(Form& form)>;

    Form() = default;
    // Destroys the window, without raising the will-be-destroyed event.
    ~Form();
    // The window keeps a pointer to its form: neither copied nor moved.
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The form's controls (made after its window, before the created event), the created event
    // and the will-be-destroyed event (raised on WM_DESTROY, the window still whole). Set before
    // Create; a routine may not destroy the Form object.
    void SetControlsRoutine(Event routine) { controls_ = std::move(routine); }
    void SetCreatedHandler(Event handler) { created_ = std::move(handler); }
    void SetDestroyingHandler(Event handler) { destroying_ = std::move(handler); }

    // Makes the window, hidden, then its controls, then raises the created event. False when the
    // form has a window already or the window cannot be made.
    bool Create(const FormDescription& description);
    // The form's window; null before Create and once the window is destroyed (by Destroy or by
    // anyone else).
    HWND Handle() const { return window_; }

    // The visible property: shows (SW_SHOW) or hides the window.
    bool IsVisible() const;
    void SetVisible(bool visible);
    // The top-most property: SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST, without moving,
    // sizing or activating.
    bool IsTopmost() const;
    void SetTopmost(bool topmost);
    // The position property: 0 normal, 1 centred on the screen, 2 minimised, 3 maximised; other
    // values are ignored. It takes effect at once while the window is visible; a hidden window only
    // takes the value. Centring restores a minimised or maximised window and moves it, neither
    // activated nor sized nor changed in z-order, to the middle of the screen (GetSystemMetrics
    // SM_CXSCREEN, SM_CYSCREEN) when it is not there already; normal and minimised do not activate.
    int Position() const { return position_; }
    void SetPosition(int position);

    // Shows the form modally: its owner is disabled, the form shown and the thread's messages
    // dispatched (DispatchThreadMessage) until the form's window is destroyed; the owner is enabled
    // again before the form goes (on WM_CLOSE, in Destroy), so that it gets the activation back.
    // True when the form was destroyed; false when there is no window or a WM_QUIT arrived first:
    // the form is then destroyed and the quit posted again for the program's own loop.
    bool ShowModal();

    // The destroy-form command: destroys the window (the will-be-destroyed event follows).
    void Destroy();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ApplyPosition();
    // Enables the owner that a modal show disabled, once.
    void GiveBackOwner();

    HWND window_ = nullptr;
    Event controls_;
    Event created_;
    Event destroying_;
    int position_ = kFormNormal;
    HWND disabledOwner_ = nullptr;  // the owner a modal show disabled, until the form goes
};
