// The program's icon in the system tray (the notification area), its tooltip and its mouse events.
#pragma once

#include <windows.h>

#include <functional>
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
    // Takes the icon out of the tray and destroys the notify window.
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
    // Whether an icon was set (and not removed since), whether or not the shell shows it now.
    bool IsSet() const { return static_cast<bool>(icon_); }

    // The notify window, made with the first icon; null before.
    HWND NotifyWindow() const { return window_.get(); }

    // The event type of a mouse message of the icon; 0 for messages that give no event.
    static int EventType(UINT mouseMessage);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool MakeNotifyWindow();
    // Adds the icon or, when the shell has it already, updates it (and the reverse).
    bool Show();
    void Remove();

    UniqueWindow window_;
    UniqueIcon icon_;
    std::string tooltip_;
    EventHandler handler_;
    UINT taskbarCreated_ = 0;
};
