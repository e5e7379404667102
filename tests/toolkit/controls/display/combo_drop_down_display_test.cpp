// The combo box's drop-down on the screen: where the popup opens and how high, its list, a pick,
// a close on losing activation, presses on the box while the popup is open, a drop-down while
// the last popup still closes, and the event that tells the popup has gone. The popup is a real
// top-level window that takes the activation, so these cases run with no other program beside
// them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/toolkit/controls/base/window_input.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/combo/layered_combo_box.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;
using ::testing::ElementsAre;
using window_input::EdgeList;
using window_input::Edges;

// The host's screen corner plus the box's place in it gives the popup's expected screen edges,
// e.g. the left edge 300 + 50 = 350 when it opens below the box.
constexpr int kHostLeft = 300;
constexpr int kHostTop = 200;
constexpr int kBoxLeft = 50;
constexpr int kBoxTop = 65;

// What the box's events reported, in order: "selected id index", "close-up id", "drop-down id".
using EventLog = std::vector<std::string>;

// SetUp opens only the host. Each case creates the combo itself, because some cases choose the
// style or first close the host and open it at another height. The event log is shared by all
// three handlers, so a case can check the order of events as well as their count.
class ComboDropDownTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        OpenHost(kHostTop);
    }
    // The host is opened apart from SetUp so that a case can close it and open it again nearer the
    // bottom of the screen.
    void OpenHost(int top) {
        CreateOptions options = sbtest::HiddenWindow(600, 200);
        options.left = kHostLeft;
        options.top = top;
        host = window.Create(options);
        ASSERT_TRUE(host);
    }
    // The application's device box with five devices, the second current.
    void CreateDeviceCombo(int style = kComboEditable) {
        // The box is 456 wide and 25 high, with rows of 25 and a list of at most 150. The popup
        // sizes in the cases are worked from these numbers.
        id = box.Create(host, {.left = kBoxLeft, .top = kBoxTop, .width = 456, .height = 25, .maxListHeight = 150,
                               .style = style, .backAlpha = 254, .itemHeight = 25});
        ASSERT_GT(id, 0);
        // Items are counted from 1, so CurrentIndex(2) makes "device 2" current.
        for (int i = 1; i <= 5; ++i) box.AddItem("device " + std::to_string(i));
        box.CurrentIndex(2);
        // Every handler appends to the same log. Cases clear it after DropDown when only the
        // events of the close matter.
        box.SetSelectedHandler([this](std::intptr_t control, std::intptr_t index) {
            log.push_back("selected " + std::to_string(control) + " " + std::to_string(index));
        });
        box.SetCloseUpHandler([this](std::intptr_t control) { log.push_back("close-up " + std::to_string(control)); });
        box.SetDropDownHandler([this](std::intptr_t control) { log.push_back("drop-down " + std::to_string(control)); });
    }
    HWND PopupWindow() { return box.Popup().WindowHandle; }
    // The popup loses the activation.
    void Deactivate() { SendMessageA(PopupWindow(), WM_ACTIVATE, WA_INACTIVE, 0); }
    // Lets a closing popup play its close and go.
    bool WaitGone(HWND popup) {
        // The 5 second limit makes a popup that never goes fail the case instead of hanging it.
        return sbtest::PumpMessagesUntil([popup] { return !IsWindow(popup); }, 5000);
    }
    std::vector<std::string> ListTexts() {
        std::vector<std::string> texts;
        // The drop list is read from index 1 through its count, in the same numbering as the box's
        // items.
        for (int i = 1; i <= box.DropList().GetItemCount(); ++i) texts.push_back(box.DropList().GetItemText(i));
        return texts;
    }
    window_input::HostMouse Mouse() const { return {host}; }
    // The press and the release go to the same host point, so a case that needs the state while
    // the button is held calls Press and Release itself.
    void Click(int x, int y) {
        Mouse().Press(x, y);
        Mouse().Release(x, y);
    }
    // The arrow is at x 495, 11 pixels in from the box's right edge at 506, and y 77 is the middle
    // of the 25-high box. kTextX (150) is far from the arrow.
    static constexpr int kArrowX = kBoxLeft + 445;
    static constexpr int kArrowY = kBoxTop + 12;
    static constexpr int kTextX = kBoxLeft + 100;

    LayeredWindow window;
    HWND host = nullptr;
    LayeredComboBox box;
    int id = 0;
    EventLog log;
};

TEST_F(ComboDropDownTest, OpensBelowTheBoxWithItsItems) {
    CreateDeviceCombo();
    box.DropDown();
    const HWND popup = PopupWindow();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(box.IsDropped());
    EXPECT_TRUE(IsWindowVisible(popup));
    RECT r{};
    GetWindowRect(popup, &r);
    // Below the box: 200 + 65 + 25 + 1 = 291. The expected height 129 is the five rows of 25 (125)
    // plus 4.
    const int top = kHostTop + kBoxTop + 25 + 1;
    EXPECT_EQ(Edges(r), (EdgeList{kHostLeft + kBoxLeft, top, kHostLeft + kBoxLeft + 456, top + 129}))
        << "five items of 25: 129 high";
    // Opening below gives close effect 5. Opening above gives 6 (see
    // OpensAboveTheBoxWhenTheScreenEndsFirst).
    EXPECT_EQ(box.Popup().CloseEffect, 5);
    EXPECT_THAT(ListTexts(), ElementsAre("device 1", "device 2", "device 3", "device 4", "device 5"));
    EXPECT_EQ(box.DropList().GetCurrentItem(), 2);
    EXPECT_EQ(box.DropList().IsItemSelected(2), 1);
    EXPECT_THAT(log, ElementsAre("drop-down " + std::to_string(id)));
    EXPECT_EQ(GetWindowLongPtrA(popup, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0) << "no taskbar button";

    // A second DropDown on an open popup keeps the same window and does not fill the list again.
    box.DropDown();
    EXPECT_EQ(PopupWindow(), popup) << "open already: nothing";
    EXPECT_EQ(box.DropList().GetItemCount(), 5);

    // Every case closes the popup and waits for it to go, so no popup is left for the next case.
    Deactivate();
    EXPECT_TRUE(WaitGone(popup));
}

TEST_F(ComboDropDownTest, TheHeightFollowsTheItemsUpToTheMaximum) {
    CreateDeviceCombo();
    box.AddItem("device 6");
    box.DropDown();
    HWND popup = PopupWindow();
    RECT r{};
    GetWindowRect(popup, &r);
    // Six rows give 150 + 4 = 154, which is above the maxListHeight of 150.
    EXPECT_EQ(r.bottom - r.top, 150) << "154 is cut to the maximum";
    Deactivate();
    ASSERT_TRUE(WaitGone(popup));

    box.ClearItems();
    box.DropDown();
    popup = PopupWindow();
    GetWindowRect(popup, &r);
    // An empty list still opens, 26 high.
    EXPECT_EQ(r.bottom - r.top, 26) << "an empty list";
    EXPECT_EQ(box.DropList().GetItemCount(), 0);
    Deactivate();
    EXPECT_TRUE(WaitGone(popup));
}

TEST_F(ComboDropDownTest, OpensAboveTheBoxWhenTheScreenEndsFirst) {
    window.Close();
    // The old host must be destroyed before OpenHost makes the new one.
    ASSERT_TRUE(sbtest::PumpMessagesUntil([this] { return !IsWindow(host); }, 5000));
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    // Only 150 - 65 - 25 = 60 pixels remain below the box, which is less than the 129 the popup
    // needs. On a 1080 high screen, hostTop is 930 and boxBottom is 1020, so the popup spans 867
    // to 996.
    const int hostTop = screen - 150;
    OpenHost(hostTop);
    CreateDeviceCombo();
    box.DropDown();
    const HWND popup = PopupWindow();
    ASSERT_TRUE(popup);
    RECT r{};
    GetWindowRect(popup, &r);
    const int boxBottom = hostTop + kBoxTop + 25;
    EXPECT_EQ(r.top, boxBottom + 1 - 129 - 25);
    EXPECT_EQ(r.bottom, boxBottom + 1 - 25) << "its bottom edge just above the box";
    EXPECT_EQ(box.Popup().CloseEffect, 6);
    Deactivate();
    EXPECT_TRUE(WaitGone(popup));
}

TEST_F(ComboDropDownTest, APickFiresSelectedThenCloseUpOnce) {
    CreateDeviceCombo();
    box.DropDown();
    const HWND popup = PopupWindow();
    ASSERT_TRUE(popup);
    log.clear();
    // The third row of the list.
    window_input::HostMouse{popup}.Press(40, 2 * 25 + 10);
    const std::string idText = std::to_string(id);
    EXPECT_THAT(log, ElementsAre("selected " + idText + " 3", "close-up " + idText));
    EXPECT_EQ(box.CurrentIndex(), 3);
    EXPECT_EQ(box.Title(), "device 3");
    EXPECT_EQ(box.EditBox().Title(), "device 3");
    EXPECT_FALSE(box.IsDropped());
    EXPECT_EQ(window.FocusedControl, box.EditBox().GetControlId()) << "the edit box takes the focus";

    // The popup then loses the activation: nothing more.
    Deactivate();
    ASSERT_TRUE(WaitGone(popup));
    // The pick has already closed the box, so the later loss of activation adds no close-up.
    EXPECT_THAT(log, ElementsAre("selected " + idText + " 3", "close-up " + idText));
}

TEST_F(ComboDropDownTest, LosingTheActivationClosesWithoutAPick) {
    // The drop-list style closes the same way. The current index stays 2, and a second Deactivate
    // on the closed box fires nothing.
    CreateDeviceCombo(kComboDropList);
    box.DropDown();
    const HWND popup = PopupWindow();
    ASSERT_TRUE(popup);
    log.clear();
    Deactivate();
    EXPECT_THAT(log, ElementsAre("close-up " + std::to_string(id)));
    EXPECT_FALSE(box.IsDropped());
    EXPECT_EQ(box.CurrentIndex(), 2);
    Deactivate();
    EXPECT_EQ(log.size(), 1u) << "closed already";
    EXPECT_TRUE(WaitGone(popup));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ComboDropDownTest, TheEditableBoxDropsDownOnlyFromItsArrow) {
    CreateDeviceCombo();
    // A press on the text of the editable box only moves the focus to the edit box.
    Mouse().Press(kTextX, kArrowY);
    EXPECT_FALSE(box.IsDropped());
    EXPECT_EQ(PopupWindow(), nullptr);
    EXPECT_EQ(window.FocusedControl, box.EditBox().GetControlId());
    Mouse().Release(kTextX, kArrowY);

    // The frame of the box (not the edit box) is no arrow either: the edit box takes the focus.
    Mouse().Press(kBoxLeft, kArrowY);
    EXPECT_FALSE(box.IsDropped());
    EXPECT_EQ(window.FocusedControl, box.EditBox().GetControlId());
    Mouse().Release(kBoxLeft, kArrowY);

    Mouse().Press(kArrowX, kArrowY);
    EXPECT_TRUE(box.IsDropped());
    EXPECT_TRUE(PopupWindow());
    // The arrow stays pressed while the button is held.
    EXPECT_TRUE(box.ArrowPressed());
    Mouse().Release(kArrowX, kArrowY);
    const HWND popup = PopupWindow();
    Deactivate();
    EXPECT_TRUE(WaitGone(popup));
}

TEST_F(ComboDropDownTest, TheDropListBoxDropsDownFromAnyPress) {
    CreateDeviceCombo(kComboDropList);
    Mouse().Press(kTextX, kArrowY);
    EXPECT_TRUE(box.IsDropped());
    Mouse().Release(kTextX, kArrowY);
    const HWND popup = PopupWindow();
    Deactivate();
    EXPECT_TRUE(WaitGone(popup));
}

TEST_F(ComboDropDownTest, APressOnTheArrowWhileOpenClosesWithoutReopening) {
    CreateDeviceCombo();
    Click(kArrowX, kArrowY);
    const HWND popup = PopupWindow();
    ASSERT_TRUE(popup);
    // The press on the box takes the activation from the popup first, then reaches the box.
    Deactivate();
    Mouse().Press(kArrowX, kArrowY);
    EXPECT_FALSE(box.IsDropped());
    Mouse().Release(kArrowX, kArrowY);
    ASSERT_TRUE(WaitGone(popup));
    EXPECT_EQ(PopupWindow(), nullptr);

    // Once it has gone, a press opens it again.
    Mouse().Press(kArrowX, kArrowY);
    EXPECT_TRUE(box.IsDropped());
    Mouse().Release(kArrowX, kArrowY);
    const HWND again = PopupWindow();
    ASSERT_TRUE(again);
    Deactivate();
    EXPECT_TRUE(WaitGone(again));
}

TEST_F(ComboDropDownTest, ReopeningAtOnceDoesNotRepeatTheItems) {
    CreateDeviceCombo();
    box.DropDown();
    const HWND first = PopupWindow();
    ASSERT_TRUE(first);
    Deactivate();
    // The first popup has not closed yet.
    ASSERT_TRUE(IsWindow(first));
    box.DropDown();
    const HWND second = PopupWindow();
    ASSERT_TRUE(second);
    // DropDown destroys the closing popup at once and fills the new list a single time, giving
    // five items and not ten.
    EXPECT_FALSE(IsWindow(first)) << "the closing popup went first";
    EXPECT_TRUE(box.IsDropped());
    EXPECT_THAT(ListTexts(), ElementsAre("device 1", "device 2", "device 3", "device 4", "device 5"));
    // Its posted close finds no window.
    window_input::PumpFor(300);
    EXPECT_TRUE(IsWindow(second));
    EXPECT_TRUE(box.IsDropped());
    Deactivate();
    EXPECT_TRUE(WaitGone(second));
}

TEST_F(ComboDropDownTest, TheArrowPointsUpWhileOpen) {
    CreateDeviceCombo();
    box.Redraw(0);
    const auto blue = [this](int x, int y) {
        const std::uint32_t p = sbtest::SurfacePixel(ControlEntry(host, id)->Surface.GetHDC(), x, y);
        // The test is true where the pixel's low byte is more than 80 above its third byte.
        return static_cast<int>(p & 0xFF) > static_cast<int>((p >> 16) & 0xFF) + 80;
    };
    // While closed, the arrow covers (440, 9) and not (440, 14). While open, the reverse holds.
    EXPECT_FALSE(blue(440, 14));
    box.DropDown();
    EXPECT_TRUE(blue(440, 14)) << "the wide end at the bottom";
    EXPECT_FALSE(blue(440, 9));
    // A redraw while open keeps the arrow pointing up.
    box.Redraw(0);
    EXPECT_TRUE(blue(440, 14));
    EXPECT_FALSE(blue(440, 9));
    const HWND popup = PopupWindow();
    Deactivate();
    // The arrow turns back at Deactivate, before the popup's window has gone.
    EXPECT_FALSE(blue(440, 14)) << "pointing down again at the close";
    EXPECT_TRUE(blue(440, 9));
    EXPECT_TRUE(WaitGone(popup));
}

TEST_F(ComboDropDownTest, TheListShowsTheIconsAndTheCurrentItem) {
    // Height and item height are left to the box's defaults here, and with twenty items the popup
    // comes out 160 high.
    id = box.Create(host, {.left = kBoxLeft, .top = kBoxTop, .width = 200, .style = kComboDropList});
    ASSERT_GT(id, 0);
    for (int i = 1; i <= 20; ++i) box.AddItem("item " + std::to_string(i), i == 3 ? drawing::Bytes{9, 9} : drawing::Bytes{});
    box.CurrentIndex(15);
    box.DropDown();
    const HWND popup = PopupWindow();
    ASSERT_TRUE(popup);
    RECT r{};
    GetWindowRect(popup, &r);
    EXPECT_EQ(r.bottom - r.top, 160);
    EXPECT_EQ(box.DropList().GetItemCount(), 20);
    // The picture given to an item comes back from the drop list unchanged, and an item given none
    // has an empty picture.
    EXPECT_EQ(box.DropList().GetItemPicture(3), (drawing::Bytes{9, 9}));
    EXPECT_TRUE(box.DropList().GetItemPicture(4).empty());
    EXPECT_EQ(box.DropList().GetCurrentItem(), 15);
    EXPECT_EQ(box.DropList().IsRowVisible(15), 1) << "the current item is scrolled into view";
    // Showing item 15 needs the vertical bar moved past its first position.
    EXPECT_GT(box.DropList().VScrollBar().Position(), 1);
    Deactivate();
    EXPECT_TRUE(WaitGone(popup));
}

// The list-gone event comes once the popup's window has gone, however the list closed: after a
// pick or a lost activation its close effect plays first, the list on the screen all along.
TEST_F(ComboDropDownTest, ListGoneComesOnceThePopupHasGone) {
    CreateDeviceCombo();
    struct Case {
        const char* way;
        std::function<void()> close;
        bool effect;  // the close effect plays before the window goes
    };
    // The cases share one box, so destroying it must come last.
    const Case cases[] = {
        {"a pick", [this] { window_input::HostMouse{PopupWindow()}.Press(40, 2 * 25 + 10); }, true},
        {"losing the activation", [this] { Deactivate(); }, true},
        {"the box destroyed", [this] { box.DestroyControl(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        std::vector<std::string> gone;  // what was left of the popup's window at each event
        // The handler is replaced in each pass, so it fills only that pass's record.
        box.SetListGoneHandler([&](std::intptr_t control) {
            EXPECT_EQ(control, id);
            gone.push_back(!IsWindow(PopupWindow()) ? "no window" : IsWindowVisible(PopupWindow()) ? "shown" : "hidden");
        });
        box.DropDown();
        const HWND popup = PopupWindow();
        ASSERT_TRUE(popup);
        EXPECT_TRUE(box.ListOnScreen());
        c.close();
        EXPECT_FALSE(box.IsDropped());
        EXPECT_EQ(box.ListOnScreen(), c.effect) << "closing, still on the screen";
        // With an effect, the event has not come yet when the close call returns. A destroyed box
        // fires it during DestroyControl.
        EXPECT_EQ(gone.empty(), c.effect);
        ASSERT_TRUE(WaitGone(popup));
        // Each way gives exactly one event, and at that event the popup's window still exists but
        // is hidden.
        EXPECT_THAT(gone, ElementsAre("hidden"));
        EXPECT_FALSE(box.ListOnScreen());
    }
}

TEST_F(ComboDropDownTest, TheOpenPopupGoesWithTheBox) {
    CreateDeviceCombo();
    box.DropDown();
    const HWND popup = PopupWindow();
    ASSERT_TRUE(popup);
    // Destroying the box takes the open popup at once, with no effect to wait for, and clears its
    // items.
    box.DestroyControl();
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_FALSE(box.IsDropped());
    EXPECT_EQ(box.GetItemCount(), 0);
}

}  // namespace
