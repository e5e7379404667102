// The control's small services: focus questions, local coordinates, its cursor, lock, skin and
// snapshots.
#include <gtest/gtest.h>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/layered_control.h"

namespace {

using namespace toolkit;

class ControlUtilitiesTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        // Every test gets a hidden 300 by 200 host window.
        host_ = window_.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host_);
    }
    // The host's class cursor, which SetCursor and SetCursorHandle change only while the control
    // is the host's hot control.
    HCURSOR ClassCursor() const { return reinterpret_cast<HCURSOR>(GetClassLongPtrA(host_, GCLP_HCURSOR)); }

    LayeredWindow window_;
    HWND host_ = nullptr;
};

TEST_F(ControlUtilitiesTest, WindowCoordinatesBecomeLocalOnes) {
    sbtest::ProbeControl container, inner;
    const int outer = container.Create(host_, RECT{60, 10, 260, 190});
    inner.Create(host_, RECT{40, 20, 100, 60}, false, outer);
    // The inner rectangle is given relative to its container, placing it at 60 + 40 = 100 and 10 +
    // 20 = 30 in the window. So window x 150 becomes 50 and window y 30 becomes 0.
    EXPECT_EQ(inner.WindowToLocalX(150), 50);
    EXPECT_EQ(inner.WindowToLocalY(30), 0);
    EXPECT_EQ(inner.GetContainerId(), outer);
    // A control made directly in the host has a container id below 1.
    EXPECT_LT(container.GetContainerId(), 1);
}

TEST_F(ControlUtilitiesTest, FocusIsAskedOfTheHostWindow) {
    sbtest::ProbeControl a, b;
    a.Create(host_, RECT{0, 0, 50, 20}, true);
    b.Create(host_, RECT{0, 30, 50, 50}, true);
    // Focus moves to b, and each control's IsFocused asks the host which control holds it.
    EXPECT_EQ(b.TakeFocus(), 1);
    EXPECT_EQ(b.IsFocused(), 1);
    EXPECT_EQ(a.IsFocused(), 0);
    sbtest::ProbeControl loose;
    EXPECT_EQ(loose.TakeFocus(), 0) << "not created";
    EXPECT_EQ(loose.IsFocused(), 0);
}

TEST_F(ControlUtilitiesTest, TheLockIsOnlyStored) {
    sbtest::ProbeControl control;
    control.Create(host_, RECT{0, 0, 10, 10});
    CRITICAL_SECTION section;
    EXPECT_EQ(control.GetLock(), nullptr);
    // The section is never initialised or entered; the control only stores the pointer and hands
    // it back.
    control.SetLock(&section);
    EXPECT_EQ(control.GetLock(), &section);
    control.ClearLock();
    EXPECT_EQ(control.GetLock(), nullptr);
}

// Whether a cursor handle still names a cursor.
bool CursorAlive(HCURSOR cursor) {
    // GetIconInfo succeeds only for a live cursor or icon and returns its mask and color bitmaps,
    // which the caller must delete.
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) return false;
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

TEST_F(ControlUtilitiesTest, CursorForms) {
    sbtest::ProbeControl control;
    const int id = control.Create(host_, RECT{0, 0, 50, 20});
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR before = ClassCursor();

    // Form 12 gives the hand cursor. While the control is not hot, only the control's own cursor
    // changes.
    EXPECT_EQ(control.SetCursor(12), 1);
    EXPECT_EQ(control.Cursor, hand);
    EXPECT_EQ(ClassCursor(), before) << "not hot: the host's cursor waits for the mouse";

    // Once the control is the host's hot control, every later change also sets the host's class
    // cursor.
    window_.HotControl = id;
    EXPECT_EQ(control.SetCursor(12), 1);
    EXPECT_EQ(ClassCursor(), hand) << "hot: the host's class cursor follows";
    EXPECT_EQ(control.SetCursor(0), 1);
    EXPECT_EQ(control.Cursor, arrow) << "0 given is the arrow";
    ASSERT_TRUE(CursorAlive(hand)) << "a shared system cursor is never destroyed";

    // Each failing source returns 0 and keeps the previous cursor.
    EXPECT_EQ(control.SetCursor(std::nullopt, std::string("Z:\\no\\such\\file.cur")), 0);
    EXPECT_EQ(control.Cursor, arrow) << "a missing file keeps the cursor";
    EXPECT_EQ(control.SetCursor(std::nullopt, std::string()), 0);
    EXPECT_EQ(control.Cursor, arrow) << "an empty path changes nothing";
    EXPECT_EQ(control.SetCursor(std::nullopt, std::nullopt, std::vector<std::uint8_t>{1, 2, 3}), 0)
        << "bytes that are no cursor file";
    EXPECT_EQ(control.Cursor, arrow);

    // A single byte is also read as a cursor form; 14 gives the hand again here.
    EXPECT_EQ(control.SetCursor(std::nullopt, std::nullopt, std::vector<std::uint8_t>{14}), 1);
    EXPECT_EQ(control.Cursor, hand);
    EXPECT_EQ(ClassCursor(), hand);

    // Called with nothing, it drops the control's own cursor and returns 0.
    EXPECT_EQ(control.SetCursor(), 0);
    EXPECT_EQ(control.Cursor, nullptr) << "nothing given: no cursor of its own";
    window_.HotControl = 0;
    // The class cursor is shared by every window of the class, so the original is put back.
    SetClassLongPtrA(host_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(before));
}

TEST_F(ControlUtilitiesTest, CursorHandlesAreUsedAsTheyAre) {
    sbtest::ProbeControl control;
    const int id = control.Create(host_, RECT{0, 0, 50, 20});
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR before = ClassCursor();

    EXPECT_EQ(control.SetCursorHandle(hand), 1);
    EXPECT_EQ(control.Cursor, hand);
    EXPECT_EQ(ClassCursor(), before) << "not hot: the host's cursor waits for the mouse";

    // Hot: the class cursor follows, and the pointer showing the class cursor shows the new one.
    window_.HotControl = id;
    // Both the class cursor and the current pointer are set to the hand first, so the change to
    // the arrow shows in both.
    SetClassLongPtrA(host_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(hand));
    SetCursor(hand);
    EXPECT_EQ(control.SetCursorHandle(arrow), 1);
    EXPECT_EQ(ClassCursor(), arrow);
    EXPECT_EQ(GetCursor(), arrow);

    // A cursor the control made, given back: still the control's, alive until replaced.
    const HCURSOR made = CopyCursor(hand);
    ASSERT_TRUE(made);
    // OwnedCursor holds a cursor the control destroys when it is replaced; giving that same handle
    // back must keep it alive.
    control.OwnedCursor = UniqueCursor(made);
    control.Cursor = made;
    EXPECT_EQ(control.SetCursorHandle(made), 1);
    EXPECT_TRUE(CursorAlive(made));
    EXPECT_EQ(control.OwnedCursor.get(), made);
    // Replacing the owned cursor with another handle destroys it, while a handle passed in is only
    // used and never destroyed.
    EXPECT_EQ(control.SetCursorHandle(arrow), 1);
    EXPECT_FALSE(CursorAlive(made)) << "replaced: destroyed";
    EXPECT_TRUE(CursorAlive(arrow)) << "a handle given is never destroyed";

    EXPECT_EQ(control.SetCursorHandle(nullptr), 0);
    EXPECT_EQ(control.Cursor, nullptr) << "no handle: no cursor of its own";
    window_.HotControl = 0;
    SetClassLongPtrA(host_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(before));
    SetCursor(before);
}

TEST_F(ControlUtilitiesTest, SnapshotsAreOfTheControlAtItsSizeOrScaled) {
    sbtest::SolidControl control;
    control.Create(host_, RECT{30, 40, 90, 65}, 0xFF00FF00);
    control.Redraw(0);
    const struct {
        std::optional<int> width, height;
        int wantWidth, wantHeight;
    } cases[] = {{std::nullopt, std::nullopt, 60, 25}, {120, 50, 120, 50}};
    for (const auto& c : cases) {
        const drawing::Bytes bytes = control.Snapshot(std::nullopt, c.width, c.height);
        // The bytes form a BMP file, which starts with the letters BM.
        ASSERT_GT(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        const DecodedPicture picture(bytes);
        EXPECT_EQ(picture.Width(), c.wantWidth);
        EXPECT_EQ(picture.Height(), c.wantHeight);
        // With alpha masked off, the centre pixel must be the control's green at either size.
        EXPECT_EQ(picture.Pixel(c.wantWidth / 2, c.wantHeight / 2) & 0x00FFFFFF, 0x00FF00u);
    }
    sbtest::SolidControl loose;
    // A control never created gives an empty snapshot.
    EXPECT_TRUE(loose.Snapshot().empty());
}

}  // namespace
