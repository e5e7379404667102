// The program's first form, as its description makes it: a hidden top-level window at (50, 50),
// 775 x 490, with an empty caption, holding the web-browser control "超文本浏览框1" at (62, 45),
// 704 x 392, and the tray icon of the form. The main window's set-up takes the form over in the
// form's created event.
#pragma once

#include <functional>

#include "platform/form.h"
#include "platform/tray_icon.h"
#include "platform/web_browser_host.h"

// The form's place and size, and the browser control's place in it (client coordinates).
inline constexpr RECT kMainFormBounds{50, 50, 50 + 775, 50 + 490};
inline constexpr RECT kBrowserBounds{62, 45, 62 + 704, 45 + 392};

class MainForm {
public:
    using CreatedRoutine = std::function<void(MainForm& form)>;

    MainForm() = default;
    // The tray icon goes, then the browser, then the window.
    ~MainForm() = default;
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Makes the hidden form with its browser control, then runs created (the form's created event),
    // before anything shows the form. When the form's window is destroyed the thread's message
    // loop is told to end (WM_QUIT with exit code 0). False when the form exists or cannot be made.
    bool Create(CreatedRoutine created);

    Form& Window() { return form_; }
    HWND Handle() const { return form_.Handle(); }
    WebBrowserHost& Browser() { return browser_; }
    TrayIcon& Tray() { return tray_; }

private:
    Form form_;
    WebBrowserHost browser_;
    TrayIcon tray_;
};
