// The web-browser control of a form: the system's WebBrowser control ("Shell.Explorer.2"), hosted
// by OLE in-place activation in a child window of the form, with its visible and address
// properties.
//
// The host shows only the pages of one site: it takes https addresses only, and the control may
// not leave the host of the address it was given (a page that navigates elsewhere is stopped
// before it goes, and a new window a page opens is never made). Where the control cannot be made
// (no browser engine) the host's child window stays, empty, at its place, and both properties
// keep their values.
//
// Nothing the page does can hold up the thread that owns the host: the child window and the
// control in it live on a thread of their own (a single-threaded apartment with its own message
// loop), made when the host is first shown, and every request to them (show, hide, load an
// address, stop loading, close) is handed over without waiting for it. The properties take their
// new values at once; the child window follows as soon as its thread gets to it. Only closing
// waits, a bounded time, for the control to go.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Whether the control, showing pages of the host `home`, may go to address: "about:blank", or an
// https address (ParseWebAddress) of that host. Nothing when home is empty.
bool BrowserMayNavigate(std::string_view home, std::string_view address);

class WebBrowserHost {
public:
    static constexpr const char* kWindowClass = "SoundBoardBrowserHost";
    // Called after each write of the visible or the address property, with its new value.
    using WriteObserver = std::function<void(const char* property, const std::string& value)>;

    // The control made is of the class control (the system's WebBrowser unless given).
    WebBrowserHost();
    explicit WebBrowserHost(const CLSID& control);
    // Closes the control and destroys the child window.
    ~WebBrowserHost();
    // The control's thread keeps a pointer to its part of the host: neither copied nor moved.
    WebBrowserHost(const WebBrowserHost&) = delete;
    WebBrowserHost& operator=(const WebBrowserHost&) = delete;

    // Takes the parent and the place (parent's client coordinates) of the child window; the child
    // window and the control in it are made once the host is shown (at once when the visible
    // property is set). False when the host has a parent already or none is given.
    bool Create(HWND parent, int left, int top, int width, int height);
    // Whether the control is there (else the child window is empty, or not made yet).
    bool HasControl() const;
    // Waits, at most timeoutMs and pumping this thread's messages, until the control's thread has
    // carried out every request handed to it so far (making the child window and the control
    // among them). False when it has not by then, or when the host was never shown.
    bool Settle(DWORD timeoutMs);
    // The child window; null until the host is first shown and after its parent destroyed it.
    HWND Window() const;

    // The visible property: shows or hides the child window (with the control in it). The first
    // show makes them; a hide stops a page that is still loading.
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);

    // The address property. Writing an https address keeps it, makes its host the one the control
    // may show, and has the control load it (once it is made). Any other text is refused (false):
    // the property becomes empty and the control shows a blank page.
    const std::string& Address() const { return address_; }
    bool SetAddress(const std::string& address);

    // For whoever follows the writes of the properties (none by default).
    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

    // Closes the control and destroys the child window; the host can be made again.
    void Destroy();

private:
    class ControlThread;

    void StartControl();

    CLSID controlClass_;
    HWND parent_ = nullptr;
    RECT place_{};
    bool visible_ = true;
    std::string address_;
    std::string home_;  // the host the control may show
    WriteObserver observer_;
    std::unique_ptr<ControlThread> control_;
};
