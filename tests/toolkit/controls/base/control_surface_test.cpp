// A control's cached surface, its presentation and its geometry messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/button/graphic_button_group.h"
#include "toolkit/controls/button/layered_button.h"
#include "toolkit/controls/button/layered_label.h"
#include "toolkit/controls/button/layered_picture_box.h"
#include "toolkit/controls/base/scroll_layout.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
// The host's back color 0x102030 is a COLORREF (red 0x30, green 0x20, blue 0x10). Composed as
// opaque ARGB it reads 0xFF302010, so any composite pixel that no control covers is compared
// against this value.
constexpr std::uint32_t kBack = 0xFF302010;

// A solid control that also records the messages that reach its class's handling.
class RecordingSolid : public sbtest::SolidControl {
public:
    // Each message is recorded before it is passed to the solid control's own handling, so default
    // processing such as the move itself still happens. For WM_MOVE the lParam is read as a
    // pointer to the new rectangle; a zero lParam leaves moved as it was.
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        received.push_back({message, wParam, lParam});
        if (message == WM_MOVE && lParam) moved = *reinterpret_cast<const RECT*>(lParam);
        return SolidControl::OnMessage(window, message, wParam, lParam);
    }
    // Each comparison adds 0 or 1, so the result is the number of recorded messages with this id.
    int Count(UINT message) const {
        int n = 0;
        for (const sbtest::ReceivedMessage& m : received) n += m.message == message;
        return n;
    }
    // Walks from the end so the most recent matching message is returned, or null when none
    // matches. The pointer points into received, so recording another message may invalidate it.
    const sbtest::ReceivedMessage* Last(UINT message) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->message == message) return &*it;
        }
        return nullptr;
    }
    std::vector<sbtest::ReceivedMessage> received;
    // Stays all zero until a WM_MOVE with a rectangle arrives; each later move overwrites it.
    RECT moved{};
};

class ControlSurfaceTest : public sbtest::ToolkitTest {
protected:
    // Every test starts with a hidden 120 by 80 host whose back color is set, so uncovered
    // composite pixels equal kBack.
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        CreateOptions o = sbtest::HiddenWindow(120, 80);
        o.backColor = 0x102030;
        host_ = window_.Create(o);
        ASSERT_TRUE(host_);
    }
    // As after the window's first show: composed whole, presenting allowed.
    void FirstShow() {
        // The paint marks the window first-shown and builds its composite DC. Every later
        // composite read depends on both, so the assertions stop the test early if either is
        // missing.
        SendMessageA(host_, WM_PAINT, 0, 0);
        ASSERT_EQ(GetPropInt(host_, kPropFirstShown), 1);
        ASSERT_TRUE(window_.CompositeDC);
    }
    // Reads the window's composite, not a control's surface; it is only valid once FirstShow has
    // created CompositeDC.
    std::uint32_t Composed(int x, int y) const { return SurfacePixel(window_.CompositeDC.GetHDC(), x, y); }

    LayeredWindow window_;
    HWND host_ = nullptr;
};

TEST_F(ControlSurfaceTest, ARedrawPreparesAFreshSurfaceOfTheControlsSize) {
    sbtest::SolidControl control;
    // The rectangle 10,10 to 40,30 gives a 30 by 20 surface, which creation already fills with the
    // solid color.
    const int id = control.Create(host_, RECT{10, 10, 40, 30}, kRed);
    const ControlRecord& entry = *ControlEntry(host_, id);
    ASSERT_TRUE(entry.Surface);
    EXPECT_EQ(entry.Surface.GetWidth(), 30);
    EXPECT_EQ(entry.Surface.GetHeight(), 20);
    EXPECT_EQ(SurfacePixel(entry.Surface.GetHDC(), 5, 5), kRed);
    // The old handle is kept so that after the redraw GetObjectType, which returns 0 for a handle
    // naming no object, can show the bitmap was deleted.
    const HBITMAP before = entry.Surface.GetHBITMAP();
    control.Redraw(0);
    EXPECT_EQ(GetObjectType(before), 0u) << "the surface before is released";

    sbtest::SolidControl loose;
    // Without a host window and id there is nothing to size a surface from, so null is returned.
    EXPECT_EQ(loose.PrepareSurface(1), nullptr) << "a control not created gets none";
}

TEST_F(ControlSurfaceTest, AHiddenControlHasNoSurfaceAndLeavesTheScreen) {
    FirstShow();
    sbtest::SolidControl control;
    const int id = control.Create(host_, RECT{10, 10, 40, 30}, kRed);
    control.Redraw(9);
    EXPECT_EQ(Composed(20, 20), kRed);
    // Hiding drops the entry's surface; the later redraw must neither bring it back nor compose
    // the control again.
    control.Visible(0, 1);
    EXPECT_FALSE(ControlEntry(host_, id)->Surface);
    control.Redraw(9);
    EXPECT_FALSE(ControlEntry(host_, id)->Surface) << "a hidden redraw leaves no surface";
    EXPECT_EQ(Composed(20, 20), kBack) << "the place is composed without the control";
}

// A control without a picture (made inside a hidden container, or hidden before it ever showed) is
// in no composition: its redraws while hidden compose and push nothing, and once shown it paints.
TEST_F(ControlSurfaceTest, AHiddenControlWithoutAPictureComposesNothing) {
    FirstShow();
    constexpr std::uint32_t kMark = 0xFF00FF00;
    sbtest::SolidControl page;
    // The page is a container covering 0..100 by 0..60 and is hidden before its child exists, so
    // the child never has a picture.
    const int pageId = page.Create(host_, RECT{0, 0, 100, 60}, kRed);
    page.Visible(0, 1);
    sbtest::SolidControl child;
    const int childId = child.Create(host_, RECT{10, 10, 40, 30}, kBlue, pageId);
    sbtest::SolidControl hidden;
    hidden.Create(host_, RECT{60, 10, 90, 30}, kBlue);
    hidden.Visible(0, 1);
    // Overwriting the composite with a mark color means any composing of these areas, even
    // composing the back color, would change the pixels read below.
    sbtest::FillSurface(window_.CompositeDC.GetHDC(), RECT{0, 0, 120, 80}, kMark);
    // Repeated hidden redraws must still make no surface and compose nothing.
    for (int i = 0; i < 3; ++i) {
        child.Redraw(9);
        hidden.Redraw(9);
    }
    EXPECT_FALSE(ControlEntry(host_, childId)->Surface);
    EXPECT_EQ(Composed(20, 20), kMark) << "nothing composed for a control inside a hidden container";
    EXPECT_EQ(Composed(70, 20), kMark) << "nothing composed for a hidden control";

    // Showing the container brings its child into the composition; the child's blue lies over the
    // container's red at 20,20.
    page.Visible(1, 1);
    EXPECT_EQ(Composed(20, 20), kBlue) << "shown with its container";
    hidden.Visible(1, 1);
    EXPECT_EQ(Composed(70, 20), kBlue);
}

TEST_F(ControlSurfaceTest, NothingIsPresentedBeforeTheFirstShow) {
    // There is no FirstShow here: without the first paint no composite DC exists, and a redraw
    // must neither create one nor start presenting.
    sbtest::SolidControl control;
    control.Create(host_, RECT{10, 10, 40, 30}, kRed);
    control.Redraw(9);
    EXPECT_FALSE(window_.CompositeDC) << "nothing composed";
    EXPECT_FALSE(window_.PresentationRunning);
}

// A solid control that counts the times it painted: each paint makes the entry a new surface.
class PaintCountingSolid : public sbtest::SolidControl {
public:
    // A paint is counted only when the entry's surface bitmap differs from the one seen after the
    // previous redraw, since each paint gives the entry a new surface. A missing entry or surface
    // counts nothing and resets the handle seen.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt,
                std::optional<int> value2 = std::nullopt) override {
        SolidControl::Redraw(reason, value1, value2);
        const ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
        const HBITMAP surface = entry ? entry->Surface.GetHBITMAP() : nullptr;
        if (surface && surface != last_) ++paints;
        last_ = surface;
    }
    int paints = 0;

private:
    HBITMAP last_ = nullptr;
};

TEST_F(ControlSurfaceTest, AWindowBuiltHiddenPaintsEachShownControlOnceAtItsFirstComposition) {
    // Asked before the first show, so the creations, redraws and visibility changes below do not
    // paint.
    window_.DeferControlPaintsUntilShown();
    PaintCountingSolid shown;
    PaintCountingSolid hidden;
    const int shownId = shown.Create(host_, RECT{10, 10, 40, 30}, kRed);
    const int hiddenId = hidden.Create(host_, RECT{50, 10, 80, 30}, kBlue);
    // The changes of a window being built: none of them paints.
    for (int i = 0; i < 3; ++i) {
        shown.Redraw(9);
        shown.Visible(0, 1);
        shown.Visible(1, 1);
        hidden.Redraw(9);
    }
    // The second control ends hidden, so the first composition gives it no surface and its area
    // keeps the back color.
    hidden.Visible(0, 1);
    EXPECT_EQ(shown.paints, 0);
    EXPECT_EQ(hidden.paints, 0);
    EXPECT_FALSE(ControlEntry(host_, shownId)->Surface);

    // The first composition paints each visible control exactly once, however many changes came
    // before.
    FirstShow();
    EXPECT_EQ(shown.paints, 1) << "painted once, at the first composition";
    EXPECT_EQ(hidden.paints, 0) << "a hidden control paints when it is shown";
    EXPECT_EQ(Composed(20, 20), kRed);
    EXPECT_EQ(Composed(60, 20), kBack);
    EXPECT_FALSE(ControlEntry(host_, hiddenId)->Surface);

    // From then on every change paints at once, as in any window.
    shown.pixel = kBlue;
    // Deferral ends with the first composition, so a redraw with a new color paints at once and
    // reaches the composite.
    shown.Redraw(9);
    EXPECT_EQ(shown.paints, 2);
    EXPECT_EQ(Composed(20, 20), kBlue);
    hidden.Visible(1, 1);
    EXPECT_EQ(hidden.paints, 1);
    EXPECT_EQ(Composed(60, 20), kBlue);
}

TEST_F(ControlSurfaceTest, AWindowComposedOnceIsNotDeferred) {
    FirstShow();
    window_.DeferControlPaintsUntilShown();
    PaintCountingSolid control;
    control.Create(host_, RECT{10, 10, 40, 30}, kRed);
    // Deferral asked for after the first show has no effect. Creation and redraw may each paint,
    // hence at least one paint rather than an exact count.
    control.Redraw(9);
    EXPECT_GE(control.paints, 1);
    EXPECT_EQ(Composed(20, 20), kRed);
}

TEST_F(ControlSurfaceTest, APresentComposesOnlyTheControlsRectangle) {
    FirstShow();
    sbtest::SolidControl control;
    control.Create(host_, RECT{10, 10, 40, 30}, kRed);
    // Filling the composite blue shows exactly which pixels the present rewrites.
    sbtest::FillSurface(window_.CompositeDC.GetHDC(), RECT{0, 0, 120, 80}, kBlue);
    control.Redraw(9);
    EXPECT_EQ(Composed(10, 10), kRed);
    // The rectangle's right and bottom edges are exclusive: 39,29 is its last pixel, while 40,29
    // and 9,10 lie outside.
    EXPECT_EQ(Composed(39, 29), kRed);
    EXPECT_EQ(Composed(40, 29), kBlue) << "outside the rectangle the composite is kept";
    EXPECT_EQ(Composed(9, 10), kBlue);
    EXPECT_FALSE(window_.PresentationRunning) << "the mark is cleared afterwards";

    // While a presentation of the window runs, another one does nothing.
    window_.PresentationRunning = true;
    // The new color would change pixel 10,10 if a present ran. It stays red while
    // PresentationRunning is set, and the flag is cleared again afterwards so later presents work.
    control.pixel = kBack;
    control.Redraw(9);
    EXPECT_EQ(Composed(10, 10), kRed);
    window_.PresentationRunning = false;
}

TEST_F(ControlSurfaceTest, AnEmbeddedChildsControlIsPresentedThroughItsLayeredParent) {
    CreateOptions o = sbtest::HiddenWindow(200, 150);
    // The parent is layered and painted once so that it owns a composite DC the child's presents
    // can reach.
    o.layered = 1;
    LayeredWindow parent;
    HWND p = parent.Create(o);
    ASSERT_TRUE(p);
    SendMessageA(p, WM_PAINT, 0, 0);
    ASSERT_TRUE(parent.CompositeDC);
    // This window stands as an embedded child of the parent, 30 and 20 pixels in.
    SetWindowPos(host_, nullptr, 0, 0, 120, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    // With the parent at -30,-20 the host's origin lies 30,20 inside it, so the control's
    // 10,10..40,30 maps to 40,30..70,50 in parent coordinates.
    SetWindowPos(p, nullptr, -30, -20, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    // The embedding is recorded both as window properties and as fields on the window object.
    SetPropValue(host_, kPropEmbeddedChild, 1);
    window_.IsEmbeddedChild = 1;
    SetPropValue(host_, kPropEmbeddingParent, p);
    window_.OwnerWindow = p;
    window_.RepaintPending = 1;
    SendMessageA(host_, WM_PAINT, 0, 0);  // the first paint of an embedded child
    SetPropValue(host_, kPropFirstShown, 1);
    sbtest::SolidControl control;
    control.Create(host_, RECT{10, 10, 40, 30}, kRed);
    // The parent composite is filled blue so the rewritten pixels stand out.
    sbtest::FillSurface(parent.CompositeDC.GetHDC(), RECT{0, 0, 200, 150}, kBlue);
    control.Redraw(9);
    // The parent composed the control's rectangle moved into its own coordinates.
    EXPECT_EQ(SurfacePixel(parent.CompositeDC.GetHDC(), 40, 30), 0u) << "the parent has no such control";
    // 39,29 and 70,49 lie just outside the mapped rectangle 40,30..70,50, so they keep the fill,
    // while 69,49 is its last pixel.
    EXPECT_EQ(SurfacePixel(parent.CompositeDC.GetHDC(), 39, 29), kBlue);
    EXPECT_EQ(SurfacePixel(parent.CompositeDC.GetHDC(), 69, 49), 0u);
    EXPECT_EQ(SurfacePixel(parent.CompositeDC.GetHDC(), 70, 49), kBlue);
}

TEST_F(ControlSurfaceTest, ANewWidthOrHeightResizesTheEntryAndTellsTheControl) {
    RecordingSolid control;
    const int id = control.Create(host_, RECT{20, 10, 70, 40}, kRed);
    // The left of 20 is kept, so the right becomes 20 + 150 = 170.
    EXPECT_EQ(control.Width(150), 150);
    EXPECT_EQ(ControlEntry(host_, id)->Rect.right, 170);
    ASSERT_EQ(control.Count(WM_SIZE), 1);
    EXPECT_EQ(control.Last(WM_SIZE)->wParam, 1u);
    // WM_SIZE carries the height in the high word and the width in the low word: 30 (40 - 10) and
    // 150.
    EXPECT_EQ(control.Last(WM_SIZE)->lParam, (30 << 16) | 150);
    EXPECT_EQ(window_.RepaintPending, 0) << "the window's repaint was asked for and done";

    // Setting the width it already has sends no WM_SIZE.
    EXPECT_EQ(control.Width(150), 150);
    EXPECT_EQ(control.Count(WM_SIZE), 1) << "the same width changes nothing";
    EXPECT_EQ(control.Height(45), 45);
    // The top of 10 is kept, so the bottom becomes 10 + 45 = 55.
    EXPECT_EQ(ControlEntry(host_, id)->Rect.bottom, 55);
    EXPECT_EQ(control.Last(WM_SIZE)->lParam, (45 << 16) | 150);
    EXPECT_EQ(control.Width(), 150);
    EXPECT_EQ(control.Height(), 45);

    // Inside a container, the container is asked to repaint its child.
    RecordingSolid container;
    const int containerId = container.Create(host_, RECT{0, 0, 100, 80}, kBlue);
    RecordingSolid inner;
    // Made with the container's id, so its size change sends kRepaintChildMessage to the
    // container.
    inner.Create(host_, RECT{5, 5, 25, 25}, kRed, containerId);
    inner.Width(30);
    EXPECT_EQ(container.Count(kRepaintChildMessage), 1);
}

TEST_F(ControlSurfaceTest, ANewLeftOrTopIsAMoveMessageToTheControl) {
    RecordingSolid control;
    control.Create(host_, RECT{20, 10, 70, 40}, kRed);
    // WM_MOVE carries the whole new rectangle: the width of 50 is kept, giving 30..80, and top and
    // bottom stay 10..40.
    control.Left(30);
    ASSERT_EQ(control.Count(WM_MOVE), 1);
    EXPECT_EQ(control.Last(WM_MOVE)->wParam, 1u);
    EXPECT_EQ(control.moved.left, 30);
    EXPECT_EQ(control.moved.top, 10);
    EXPECT_EQ(control.moved.right, 80);
    EXPECT_EQ(control.moved.bottom, 40);
    EXPECT_EQ(ControlEntry(host_, control.GetControlId())->Rect.left, 30) << "the default processing moved it";
    // Top builds on the rectangle as the previous move left it.
    control.Top(20);
    EXPECT_EQ(control.moved.left, 30) << "the left of the previous move";
    EXPECT_EQ(control.moved.top, 20);
    control.Left(20);
    EXPECT_EQ(control.Count(WM_MOVE), 3) << "the same left still moves";

    sbtest::SolidControl loose;
    // A control never created returns 0 from each of these calls, the base-class width read
    // included.
    EXPECT_EQ(loose.Left(5), 0);
    EXPECT_EQ(loose.Width(5), 0);
    EXPECT_EQ(loose.LayeredObject::Width(), 0);
}

TEST_F(ControlSurfaceTest, MovingByLeftOrTopShowsThePlaceLeftAndThePlaceTaken) {
    FirstShow();
    sbtest::SolidControl control;
    control.Create(host_, RECT{10, 10, 40, 30}, kRed);
    control.Redraw(9);
    ASSERT_EQ(Composed(15, 15), kRed);
    control.Left(70);  // the two places do not meet
    EXPECT_EQ(Composed(15, 15), kBack) << "the place left";
    EXPECT_EQ(Composed(75, 15), kRed) << "the place taken";
    // Top 20 turns 70..100 by 10..30 into 70..100 by 20..40, so row 12 is a place left and row 35
    // a place newly taken.
    control.Top(20);  // the two places overlap
    EXPECT_EQ(Composed(75, 12), kBack);
    EXPECT_EQ(Composed(75, 35), kRed);

    control.Visible(0, 1);
    // The new place is 10..40 by 20..40 and contains 15,25, yet a hidden control is composed
    // nowhere.
    control.Left(10);
    EXPECT_EQ(Composed(15, 25), kBack) << "a hidden control shows nowhere";
}

TEST_F(ControlSurfaceTest, AScrolledContainerShowsItsChildrenWhereTheyWent) {
    FirstShow();
    sbtest::SolidControl container;
    const int containerId = container.Create(host_, RECT{0, 0, 100, 80}, kBlue);
    container.Redraw(9);
    sbtest::SolidControl child;
    const int childId = child.Create(host_, RECT{10, 40, 40, 60}, kRed, containerId);
    child.Redraw(9);
    ASSERT_EQ(Composed(20, 50), kRed);
    RecordChildLayout(container, childId, 0, 0);
    ScrollChildrenVertically(4, 1, 30, host_, containerId);  // up by 30: 10 .. 30
    // Per the comment above, the child's top 40..60 becomes 10..30, uncovering the container's
    // blue at 20,50 and covering 20,15.
    EXPECT_EQ(Composed(20, 50), kBlue) << "the place left";
    EXPECT_EQ(Composed(20, 15), kRed) << "the place taken";
    ScrollChildrenHorizontally(3, 1, 50, host_, containerId);  // on by 50: left -40, off the window
    EXPECT_EQ(Composed(20, 15), kBlue);
    ScrollChildrenHorizontally(1, 3, 55, host_, containerId);  // back by 55: left 15
    // After going back by 55 from left -40 the child's left is 15, so 16,15 is inside it and 14,15
    // shows the container.
    EXPECT_EQ(Composed(16, 15), kRed);
    EXPECT_EQ(Composed(14, 15), kBlue);
}

// A label, a button, a button group and a picture box, each made at (10, 10) 30 x 20 and
// drawing over the whole of (20, 20).
struct DestroyedControlCase {
    // name labels failure messages; make builds one control in the given host and returns it as
    // the common base, so the test can destroy it through reset.
    const char* name;
    std::function<std::unique_ptr<LayeredControl>(HWND)> make;
};

// Only the factories are built here; each control is made when its make is called.
std::vector<DestroyedControlCase> DestroyedControlCases() {
    return {
        {"label",
         [](HWND host) {
             auto label = std::make_unique<LayeredLabel>();
             // The opaque green back makes the label's area differ from the window's back color.
             label->Create(host, {.left = 10, .top = 10, .width = 30, .height = 20, .backColor = 0x00FF00, .backAlpha = 255});
             return std::unique_ptr<LayeredControl>(std::move(label));
         }},
        {"button",
         [](HWND host) {
             auto button = std::make_unique<LayeredButton>();
             button->Create(host, {.left = 10, .top = 10, .width = 30, .height = 20});
             return std::unique_ptr<LayeredControl>(std::move(button));
         }},
        {"button group",
         [](HWND host) {
             drawing::ImageStrip strip;
             // The strip's picture is generated: green throughout, with one magenta column at x
             // 30.
             strip.Load(MakePicture(61, 20, [](int x, int) { return x == 30 ? 0xFFFF00FFu : 0xFF00FF00u; }));
             auto group = std::make_unique<GraphicButtonGroup>();
             group->Create(host, strip, {.left = 10, .top = 10, .width = 30, .height = 20});
             group->AddButton(1);
             return std::unique_ptr<LayeredControl>(std::move(group));
         }},
        {"picture box",
         [](HWND host) {
             auto box = std::make_unique<LayeredPictureBox>();
             box->Create(host, {.left = 10, .top = 10, .width = 30, .height = 20,
                                .picture = MakeFilledPicture(30, 20, 0xFF00FF00)});
             return std::unique_ptr<LayeredControl>(std::move(box));
         }},
    };
}

TEST_F(ControlSurfaceTest, AControlObjectDestroyedWhileItsWindowLivesTakesItsPictureAlong) {
    FirstShow();
    for (const DestroyedControlCase& c : DestroyedControlCases()) {
        std::unique_ptr<LayeredControl> control = c.make(host_);
        ASSERT_GT(control->GetControlId(), 0) << c.name;
        // Refresh paints and presents, so the area must differ from the back color before the
        // object is destroyed.
        control->Refresh();
        ASSERT_NE(Composed(20, 20), kBack) << c.name << " is shown";
        // Destroying only the object, while the host window lives, must take its picture out of
        // the composite and leave no presentation marked as running.
        control.reset();
        EXPECT_EQ(Composed(20, 20), kBack) << c.name << ": its place shows the window again";
        EXPECT_FALSE(window_.PresentationRunning);
    }

    // A control inside a container, destroyed alone: its place shows the container again.
    sbtest::SolidControl container;
    const int containerId = container.Create(host_, RECT{0, 0, 100, 60}, kBlue);
    container.Redraw(9);
    auto child = std::make_unique<LayeredLabel>();
    child->Create(host_, {.container = containerId, .left = 10, .top = 10, .width = 30, .height = 20,
                          .backColor = 0x00FF00, .backAlpha = 255});
    child->Refresh();
    ASSERT_NE(Composed(20, 20), kBlue);
    child.reset();
    EXPECT_EQ(Composed(20, 20), kBlue);
    // Destroying the child alone removes it from the container's list of children.
    EXPECT_EQ(container.ChildIds().size(), 0u);
}

}  // namespace
