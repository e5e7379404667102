/*
 * Wraps one tooltip window. Create loads the common controls once, makes the window and sets its
 * wrap width. Every tool call goes through SendTool, which fills an ANSI TOOLINFO naming the owner
 * and the tool ID, and then through Send, which answers 0 while there is no window.
 */
#include "toolkit/controls/base/tooltip_helper.h"

#include <commctrl.h>

#include "platform/system_library.h"

namespace toolkit {
namespace {

// The tooltip class is registered by the common controls once per process; their library is
// loaded with the first tooltip, not with the program.
void LoadTooltipClass() {
    // The static local runs its initialiser once, on the first call; a failed load is not tried
    // again.
    static const bool loaded = [] {
        const auto initialise = SystemExport<decltype(InitCommonControlsEx)>("comctl32.dll", "InitCommonControlsEx");
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        // False when the export is missing or the call fails; the result is only stored.
        return initialise && initialise(&init) != FALSE;
    }();
    (void)loaded;
}

}  // namespace

HWND ToolTipHelper::Create(HWND owner, bool balloon) {
    // Any earlier window is destroyed first, and its tools go with it.
    window_.reset();
    owner_ = owner;
    LoadTooltipClass();
    const DWORD style = TTS_ALWAYSTIP | (balloon ? TTS_BALLOON : 0);
    // Made with no parent window, topmost.
    window_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    // Sent even when creation failed; Send then answers 0.
    SetMaxWidth(kMaxTipWidth);
    return window_.get();
}

void ToolTipHelper::DestroyWindow() { window_.reset(); }

LRESULT ToolTipHelper::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return window_ ? SendMessageA(window_.get(), message, wParam, lParam) : 0;
}

void ToolTipHelper::SendTool(UINT message, UINT_PTR toolId, const RECT& rect, LPSTR text) const {
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;  // without lParam: the form every common-controls version takes
    // TTF_SUBCLASS lets the tooltip watch the owner's mouse itself. Without TTF_IDISHWND, uId is
    // the plain tool ID, not a window handle.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = owner_;
    info.uId = toolId;
    info.rect = rect;
    info.lpszText = text;
    Send(message, 0, reinterpret_cast<LPARAM>(&info));
}

RECT ToolTipHelper::AddTool(const std::optional<RECT>& rect, const std::string& text, UINT_PTR toolId) {
    RECT area{};
    // Without a rectangle and without an owner, the tool covers the empty rectangle.
    if (rect) area = *rect;
    else if (owner_) GetClientRect(owner_, &area);
    SendTool(TTM_ADDTOOLA, toolId, area, const_cast<LPSTR>(text.c_str()));
    return area;
}

void ToolTipHelper::AddToolDeferredText(const RECT& rect, UINT_PTR toolId) {
    SendTool(TTM_ADDTOOLA, toolId, rect, LPSTR_TEXTCALLBACKA);
}

// Deleting, moving or retexting a tool needs only the owner and uId to find it, so rect and text
// are left empty.
void ToolTipHelper::DeleteTool(UINT_PTR toolId) { SendTool(TTM_DELTOOLA, toolId, RECT{}, nullptr); }

int ToolTipHelper::GetToolCount() const { return static_cast<int>(Send(TTM_GETTOOLCOUNT, 0, 0)); }

void ToolTipHelper::SetToolRect(UINT_PTR toolId, const RECT& rect) {
    SendTool(TTM_NEWTOOLRECTA, toolId, rect, nullptr);
}

void ToolTipHelper::SetToolText(UINT_PTR toolId, const std::string& text) {
    SendTool(TTM_UPDATETIPTEXTA, toolId, RECT{}, const_cast<LPSTR>(text.c_str()));
}

LRESULT ToolTipHelper::SetBackColor(COLORREF colour) { return Send(TTM_SETTIPBKCOLOR, colour, 0); }

LRESULT ToolTipHelper::SetTextColor(COLORREF colour) { return Send(TTM_SETTIPTEXTCOLOR, colour, 0); }

LRESULT ToolTipHelper::SetMaxWidth(int width) { return Send(TTM_SETMAXTIPWIDTH, 0, width); }

}  // namespace toolkit
