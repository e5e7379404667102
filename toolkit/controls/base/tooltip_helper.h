// ToolTipHelper: one common-controls tooltip window serving the windowless controls of a toolkit
// window. Controls have no windows of their own, so every tool is registered on the owner (host)
// window with the control ID as tool ID and the control's rectangle in the owner's client
// coordinates; the tooltip subclasses the owner to watch the mouse (TTF_SUBCLASS).
//
// The helper owns its tooltip window: destroying or moving the helper releases or hands it on;
// it cannot be copied (a copy would destroy the other's tips). Before Create, or when creation
// failed, every message is a no-op that answers 0. User-interface thread only.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/unique_handle.h"

namespace toolkit {

class ToolTipHelper {
public:
    static constexpr int kMaxTipWidth = 600;

    ToolTipHelper() = default;
    ToolTipHelper(const ToolTipHelper&) = delete;
    ToolTipHelper& operator=(const ToolTipHelper&) = delete;
    ToolTipHelper(ToolTipHelper&&) noexcept = default;
    ToolTipHelper& operator=(ToolTipHelper&&) noexcept = default;
    ~ToolTipHelper() = default;

    // Makes the tooltip window for owner (a second Create replaces the first, tools and all):
    // topmost, always shown, a balloon when balloon is set, wrapping at 600 pixels. Null when
    // the window could not be made.
    HWND Create(HWND owner, bool balloon = false);
    // Destroys the tooltip window (the helper then answers 0 to everything).
    void DestroyWindow();

    // A tool over rect; without rect, over the owner's whole client area. Answers the rectangle
    // the tool was given.
    RECT AddTool(const std::optional<RECT>& rect, const std::string& text, UINT_PTR toolId);
    // A tool whose text the owner supplies on each show (TTN_GETDISPINFOA).
    void AddToolDeferredText(const RECT& rect, UINT_PTR toolId);
    void DeleteTool(UINT_PTR toolId);
    int GetToolCount() const;
    void SetToolRect(UINT_PTR toolId, const RECT& rect);
    void SetToolText(UINT_PTR toolId, const std::string& text);

    // Colours 0x00BBGGRR; each answers the tooltip's answer.
    LRESULT SetBackColor(COLORREF colour);
    LRESULT SetTextColor(COLORREF colour);
    LRESULT SetMaxWidth(int width);

    HWND GetWindow() const { return window_.get(); }
    HWND Owner() const { return owner_; }

private:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const;
    // A tool message with the TOOLINFO of toolId (rect and text as given).
    void SendTool(UINT message, UINT_PTR toolId, const RECT& rect, LPSTR text) const;

    UniqueWindow window_;
    HWND owner_ = nullptr;
};

}  // namespace toolkit
