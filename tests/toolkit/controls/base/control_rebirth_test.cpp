// What a control object keeps when its control is destroyed and made again: every class's message
// hook, with its timing, runs for the control created anew.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/button/graphic_button_group.h"
#include "toolkit/controls/button/layered_button.h"
#include "toolkit/controls/button/layered_label.h"
#include "toolkit/controls/button/layered_picture_box.h"
#include "toolkit/controls/choice/layered_check_box.h"
#include "toolkit/controls/choice/layered_hyperlink.h"
#include "toolkit/controls/choice/layered_option_box.h"
#include "toolkit/controls/choice/layered_slider.h"
#include "toolkit/controls/combo/layered_combo_box.h"
#include "toolkit/controls/edit/layered_edit_box.h"
#include "toolkit/controls/scroll/layered_scroll_bar.h"
#include "toolkit/controls/scroll/layered_spin_button.h"
#include "toolkit/window/message_delivery.h"

namespace {

using namespace toolkit;

using ControlRebirthTest = sbtest::HostWindowTest;

TEST_F(ControlRebirthTest, EveryClassKeepsItsMessageHookForItsNextLife) {
    // A message no class handles: each hook sees it, before or after the class, with the ID.
    constexpr UINT kProbe = WM_USER + 59;
    // Declared before the controls, which call their hooks while they are destroyed at the end.
    std::vector<std::pair<std::string, std::intptr_t>> seen;

    // Passed to the button group's Create.
    drawing::ImageStrip strip;
    LayeredLabel label;
    GraphicButtonGroup group;
    LayeredButton button;
    LayeredPictureBox pictureBox;
    LayeredSlider slider;
    LayeredOptionBox optionBox;
    LayeredHyperlink hyperlink;
    LayeredCheckBox checkBox;
    LayeredSpinButton spinButton;
    LayeredVScrollBar scrollBar;
    LayeredEditBox editBox;
    LayeredComboBox comboBox;
    struct Case {
        std::string name;
        LayeredControl* control;
        std::function<int()> create;
    };
    // Each case creates its control in the host and returns the new ID, so the same case can be
    // run for both lives of the control.
    const std::vector<Case> cases{
        {"label", &label, [&] { return label.Create(host); }},
        {"button group", &group, [&] { return group.Create(host, strip); }},
        {"button", &button, [&] { return button.Create(host); }},
        {"picture box", &pictureBox, [&] { return pictureBox.Create(host); }},
        {"slider", &slider, [&] { return slider.Create(host); }},
        {"option box", &optionBox, [&] { return optionBox.Create(host, {}); }},
        {"hyperlink", &hyperlink, [&] { return hyperlink.Create(host); }},
        {"check box", &checkBox, [&] { return checkBox.CreateAnimated(host, {}); }},
        {"spin button", &spinButton, [&] { return spinButton.Create(host); }},
        {"scroll bar", &scrollBar, [&] { return scrollBar.Create(host); }},
        {"edit box", &editBox, [&] { return editBox.Create(host); }},
        {"combo box", &comboBox, [&] { return comboBox.Create(host); }},
    };
    // The hook timing alternates between 0 and 1 from one class to the next, so both modes are
    // checked across the classes.
    int timing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.create(), 0);
        const std::string name = c.name;
        // The hook records only the probe message, with the case's name and the ID from its second
        // argument, and answers 0.
        c.control->SetMessageHook(
            [&seen, name](EventArgsView a) {
                if (a[2] == static_cast<std::intptr_t>(kProbe)) seen.emplace_back(name, a[1]);
                return 0;
            },
            timing);
        // The hook is set before destruction, so the second life shows whether it was kept.
        c.control->DestroyControl();
        ASSERT_FALSE(c.control->IsCreated());
        const int id = c.create();
        ASSERT_GT(id, 0);
        // Clearing here drops anything the hook recorded while the control was destroyed and
        // created again, so only the probe's delivery counts.
        seen.clear();
        SendControlMessage(id, host, kProbe, 0, 0);
        EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::intptr_t>>{{name, id}})) << "the hook ran once";
        // MessageHookMode still holds the timing that was given before destruction.
        EXPECT_EQ(c.control->MessageHookMode, timing);
        timing = 1 - timing;
    }
}

}  // namespace
