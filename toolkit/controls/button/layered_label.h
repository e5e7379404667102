// LayeredLabel: a text with an optional background colour and an optional skin. It has no input
// of its own; clicks, hover and keys reach the program through the common events.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "drawing/skin_image.h"
#include "toolkit/controls/base/layered_control.h"

namespace toolkit {

// The arguments of LayeredLabel::Create after the host window.
struct LabelCreateOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // 100
    std::optional<int> height{};  // 30
    std::string title{};
    int horizontalAlign = 0;       // 0 left, 1 centre, 2 right
    int multiLine = 0;             // 0: one line, line breaks ("\r\n") removed
    int ellipsis = 0;              // non-zero: a text that does not fit ends with "..."
    std::optional<int> backColor{};  // -1 (none)
    int backAlpha = 0;             // the background is drawn only above 0
    const drawing::SkinImage* skin = nullptr;
    int tabStop = 0;
};

class LayeredLabel : public LayeredControl {
public:
    // Enters the label in host (created visible and enabled, vertically centred): its control ID,
    // its ID when it is created already, 0 when the host is no toolkit window.
    int Create(HWND host, const LabelCreateOptions& options = {});
    // Without a value: the alignment. A value 0, 1 or 2 is stored and the label redrawn; any
    // other value is ignored. The alignment is answered.
    int HorizontalAlign(std::optional<int> value = std::nullopt);
    int VerticalAlign(std::optional<int> value = std::nullopt);
    // Back to the state of a destroyed label: alignment left, one line, no ellipsis; the
    // vertical alignment and the hooks stay.
    void Reset();
    // The draw hook handed to the label's graphics (a routine address, as the drawing library
    // calls hooks; mode 1 before each drawing operation, 2 after), with the control ID as user data.
    void SetDrawHook(std::uintptr_t routine, int mode);

    // Reasons 0 (the surface only) and 9 (redrawn and shown); any other reason does nothing.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int GetMultiLine() const { return multiLine_; }
    int GetEllipsis() const { return ellipsis_; }
    HDC GetSurface() const { return surface_; }

private:
    int horizontalAlign_ = 0;
    int verticalAlign_ = 0;
    int multiLine_ = 0;
    int ellipsis_ = 0;
    HDC surface_ = nullptr;  // the entry's surface the last Redraw drew into (the table owns it)
    std::uintptr_t drawHookRoutine_ = 0;
    int drawHookMode_ = 0;
};

// The title as a single-line label shows it: every "\r\n" pair removed (a lone "\r" or "\n" stays).
std::string SingleLineLabelText(std::string text);

}  // namespace toolkit
