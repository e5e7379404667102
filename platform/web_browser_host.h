// The web-browser control of a form: the system's WebBrowser control ("Shell.Explorer.2"), hosted
// by OLE in-place activation in a child window of the form, with its visible and address
// properties.
//
// The host shows only the pages of one site: it takes https addresses only, and the control may
// not leave the host of the address it was given (a page that navigates elsewhere is stopped
// before it goes, and a new window a page opens is never made). Where the control cannot be made
// (no OLE on the thread, no browser engine) the host's child window stays, empty, at its place,
// and both properties keep their values. Nothing ever waits for a page to load.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <ole2.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/message_loop.h"
#include "platform/unique_handle.h"

class BrowserSite;

// Whether the control, showing pages of the host `home`, may go to address: "about:blank", or an
// https address (ParseWebAddress) of that host. Nothing when home is empty.
bool BrowserMayNavigate(std::string_view home, std::string_view address);

class WebBrowserHost {
public:
    static constexpr const char* kWindowClass = "SoundBoardBrowserHost";

    WebBrowserHost();
    // Closes the control and destroys the child window.
    ~WebBrowserHost();
    // The child window and the control keep pointers to the host: neither copied nor moved.
    WebBrowserHost(const WebBrowserHost&) = delete;
    WebBrowserHost& operator=(const WebBrowserHost&) = delete;

    // Makes the child window of parent at the place (parent's client coordinates), shown, and
    // activates the control in it. False only when the child window cannot be made (or exists).
    bool Create(HWND parent, int left, int top, int width, int height);
    // Whether the control is there (else the child window is empty).
    bool HasControl() const { return static_cast<bool>(browser_); }
    // The child window; null before Create and after its parent destroyed it.
    HWND Window() const { return window_; }

    // The visible property: shows or hides the child window (with the control in it).
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);

    // The address property. Writing an https address keeps it, makes its host the one the control
    // may show, and starts loading it in the control, if there is one, without waiting. Any other
    // text is refused (false): the property becomes empty and the control shows a blank page.
    const std::string& Address() const { return address_; }
    bool SetAddress(const std::string& address);

    // Closes the control and destroys the child window.
    void Destroy();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool OpenControl();
    void CloseControl();
    void Navigate(const std::string& address);
    // Hands keyboard input meant for the control to it first (tab moves, shortcuts).
    bool TranslateControlKeys(MSG& msg);

    // OLE on the thread for the host's lifetime, where the thread's apartment allows it.
    class OleSession {
    public:
        OleSession() : started_(SUCCEEDED(OleInitialize(nullptr))) {}
        ~OleSession() {
            if (started_) OleUninitialize();
        }
        OleSession(const OleSession&) = delete;
        OleSession& operator=(const OleSession&) = delete;
        bool Started() const { return started_; }

    private:
        bool started_;
    };

    std::optional<OleSession> ole_;  // first made, last gone
    HWND window_ = nullptr;
    bool visible_ = true;
    std::string address_;
    std::string home_;  // the host the control may show
    ComPtr<BrowserSite> site_;
    ComPtr<IOleObject> object_;
    ComPtr<IWebBrowser2> browser_;
    ComPtr<IConnectionPoint> events_;
    DWORD eventsCookie_ = 0;
    MessageFilterRegistration keys_;
};
