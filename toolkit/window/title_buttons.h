// The title-bar buttons of a toolkit window: one GraphicButtonGroup on the window (its first
// control when the window gets its buttons before any other control), reached by the window
// procedure through the TitleButtonBar interface.
#pragma once

#include <string>

#include "toolkit/controls/button/graphic_button_group.h"
#include "toolkit/window/title_button_bar.h"

namespace toolkit {

class TitleButtonGroup final : public TitleButtonBar {
public:
    GraphicButtonGroup& Group() { return group_; }
    const GraphicButtonGroup& Group() const { return group_; }

    std::string Tooltip(int index) const override { return group_.GetTooltip(index); }
    int Width() const override { return group_.GetBounds().right - group_.GetBounds().left; }
    void MoveTo(int left, int top) override;
    void UpdateButton(int index, const TitleButtonLook& look) override;

private:
    GraphicButtonGroup group_;
};

// The width of the title buttons of flags in style 0 or 1: 28 for each of skin (16), menu (8),
// minimise (4) and maximise (2), plus the close button (1), 42 wide in style 0 and 39 in style 1
// (none in another style).
int TitleButtonsWidth(int flags, int style);

}  // namespace toolkit
