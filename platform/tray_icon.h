// The program's icon in the system tray (the notification area), its tooltip and its mouse events.
#pragma once

#include <windows.h>

#include <functional>
#include <future>
#include <string>
#include <string_view>

#include "platform/unique_handle.h"

class TrayIcon {
public:
    // What the shell sends the notify window for the icon's mouse events (wParam: the icon's id,
    // lParam: the mouse message), the icon's id and the notify window's class.
    static constexpr UINT kCallbackMessage = WM_APP + 0x51;
    static constexpr UINT kIconId = 1;
    static constexpr const char* kNotifyWindowClass = "SoundBoardTrayWindow";

    // Tray event types: 1 left button released, 2 left button double-clicked, 3 right button
    // released or the context-menu message.
    using EventHandler = std::function<void(int type)>;

    TrayIcon() = default;
    // Takes the icon out of the tray (once the shell has taken a change still under way) and
    // destroys the notify window.
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The routine that gets the tray events; it may set or remove the icon.
    void SetEventHandler(EventHandler handler) { handler_ = std::move(handler); }

    // The tray-icon command. With the bytes of an ICO file, the image of the tray's icon size
    // (IconFromIcoFile) is put into the tray with the tooltip (cut to what the tray holds, never
    // inside a character), or replaces the one shown; bytes that hold no readable icon change
    // nothing and give false. Empty bytes take the icon out of the tray. The icon is kept: when the
    // tray starts again (the shell's "TaskbarCreated" message: the shell restarted) it is put back.
    // True when the shell took the change.
    bool Set(std::string_view icoBytes, const std::string& tooltip);
    // As Set with an icon, but the shell is told on a thread of its own: it answers once its own
    // thread has made the icon's place, which the calling thread need not wait for. False (nothing
    // told) when the bytes hold no readable icon. Every later call (a Set, the icon put back, the
    // object's end) waits for the shell to be through first; WaitForShell gives its answer.
    bool SetInBackground(std::string_view icoBytes, const std::string& tooltip);
    // Waits until the shell has taken the change SetInBackground told it; true when it did, and
    // when no change was under way.
    bool WaitForShell();
    // Whether an icon was set (and not removed since), whether or not the shell shows it now.
    bool IsSet() const { return static_cast<bool>(icon_); }

    // The notify window, made with the first icon; null before.
    HWND NotifyWindow() const { return window_.get(); }

    // The event type of a mouse message of the icon; 0 for messages that give no event.
    static int EventType(UINT mouseMessage);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool MakeNotifyWindow();
    // The icon of the bytes and the tooltip kept, the notify window made (after the shell is
    // through with a change under way); false when the bytes hold no readable icon.
    bool Prepare(std::string_view icoBytes, const std::string& tooltip);
    // What the shell is told to add or update the icon.
    NOTIFYICONDATAA ShowData() const;
    // Adds the icon or, when the shell has it already, updates it (and the reverse).
    bool Show();
    void Remove();

    UniqueWindow window_;
    UniqueIcon icon_;
    std::string tooltip_;
    EventHandler handler_;
    UINT taskbarCreated_ = 0;
    // The shell's answer to a change told on another thread, until taken.
    std::future<bool> told_;
};
