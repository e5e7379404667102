// The window region of windows painted by BitBlt, the window cursor (shapes, bytes, .cur files),
// and the remaining window operations: window longs, topmost, lookups, drags.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "drawing/graphics_path.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/window_cursor.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"
#include "toolkit/window/window_queries.h"
#include "toolkit/window/window_region.h"

namespace {

using namespace toolkit;
using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits of v in little-endian order and drops the higher bits. PutDword writes
// the low word first.
void PutWord(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutDword(Bytes& b, std::size_t at, std::uint32_t v) {
    PutWord(b, at, v & 0xFFFF);
    PutWord(b, at + 2, v >> 16);
}

// A .cur file of one 32 x 32 monochrome image with its hotspot at (5, 7).
Bytes CursorFile() {
    // 40 + 8 + 128 + 128 = 304 bytes. Each 32 x 32 one-bit mask takes 32 * 32 / 8 = 128 bytes.
    constexpr std::uint32_t kImage = 40 + 8 + 128 + 128;  // header, palette, XOR and AND masks
    // 22 is the 6-byte file header plus the single 16-byte directory entry.
    Bytes b(22 + kImage, 0);
    // Type 2 marks a cursor file; the refusal test changes it to 1, the icon type.
    PutWord(b, 2, 2);
    PutWord(b, 4, 1);
    b[6] = 32;
    b[7] = 32;
    // In a .cur directory entry, the two words at offsets 10 and 12 hold the hotspot, here x 5 and
    // y 7.
    PutWord(b, 10, 5);
    PutWord(b, 12, 7);
    PutDword(b, 14, kImage);
    // The image starts at offset 22, right after the directory entry.
    PutDword(b, 18, 22);
    PutDword(b, 22, 40);       // biSize
    PutDword(b, 26, 32);       // biWidth
    PutDword(b, 30, 64);       // biHeight: both masks
    PutWord(b, 34, 1);         // biPlanes
    PutWord(b, 36, 1);         // biBitCount
    // 62 = 22 + 40 + 4, the second palette entry. The first, at 58, stays zero.
    PutDword(b, 62, 0xFFFFFF); // palette entry 1: white
    // The XOR mask starts at 22 + 48 = 70. Each 4-byte row gets one value, alternating between
    // 0x0F and 0xFF. The AND mask after it stays zero.
    for (std::size_t i = 0; i < 128; ++i) b[22 + 48 + i] = (i / 4) % 2 ? 0xFF : 0x0F;  // XOR mask
    return b;
}

class WindowRegionCursorTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host);
    }
    // Reads the cursor stored in the window class itself, which can differ from
    // window.WindowCursor.
    HCURSOR ClassCursor() const { return reinterpret_cast<HCURSOR>(GetClassLongPtrA(host, GCLP_HCURSOR)); }
    LayeredWindow window;
    HWND host = nullptr;
};

// --- Region ---

// Whether the window's region covers exactly the pixels of expected (which it deletes). The
// regions are compared by their difference: Wine keeps equal regions in different bands.
bool RegionEquals(HWND window, HRGN expected) {
    HRGN actual = CreateRectRgn(0, 0, 0, 0);
    HRGN difference = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn answers ERROR when the window has no region. An empty XOR means both regions
    // cover the same pixels. expected is deleted whichever way the comparison turns out.
    const bool same = GetWindowRgn(window, actual) != ERROR &&
                      CombineRgn(difference, actual, expected, RGN_XOR) == NULLREGION;
    DeleteObject(difference);
    DeleteObject(actual);
    DeleteObject(expected);
    return same;
}

// The skin's corner of 10, on a 400 x 300 client, should give a round region from (0, 0) to (401,
// 301) with 9 x 9 corner ellipses.
TEST_F(WindowRegionCursorTest, APlainWindowWithASkinGetsARegionRoundedByTheSkinsCorner) {
    drawing::SkinImage skin;
    ASSERT_TRUE(skin.Load(MakeFilledPicture(40, 40, 0xFF336699), std::nullopt, std::nullopt, std::nullopt, 10));
    LayeredWindow skinned;
    CreateOptions o = sbtest::HiddenWindow(400, 300);
    o.skin = &skin;
    const HWND made = skinned.Create(o);
    ASSERT_TRUE(made);
    RECT client{};
    GetClientRect(made, &client);
    ASSERT_EQ(client.right, 400);
    ASSERT_EQ(client.bottom, 300);
    skinned.UpdateRegion();
    EXPECT_TRUE(RegionEquals(made, CreateRoundRectRgn(0, 0, 401, 301, 9, 9)));
}

// SetRoundRegion with a corner of 10 gives the 300 x 200 window 9 x 9 corners. A bordered window
// with round corners gets 5 x 5 corners from UpdateRegion.
TEST_F(WindowRegionCursorTest, RoundRegionsOnlyForWindowsPaintedByBlt) {
    window.SetRoundRegion(nullptr, 10);
    EXPECT_TRUE(RegionEquals(host, CreateRoundRectRgn(0, 0, 301, 201, 9, 9)));

    window.Bordered = 1;
    window.RoundCorners = 1;
    window.UpdateRegion();
    EXPECT_TRUE(RegionEquals(host, CreateRoundRectRgn(0, 0, 301, 201, 5, 5)));

    LayeredWindow layered;
    CreateOptions o = sbtest::HiddenWindow(100, 80);
    o.layered = 1;
    o.bordered = 1;
    o.roundCorners = 1;
    const HWND made = layered.Create(o);
    ASSERT_TRUE(made);
    layered.UpdateRegion();
    layered.SetRoundRegion(nullptr, 10);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(made, probe), ERROR) << "a layered window has no region";
    DeleteObject(probe);
}

// A border of 3 comes off each side: 300 - 3 = 297 and 200 - 3 = 197.
TEST_F(WindowRegionCursorTest, InnerRectangleLeavesTheBorderOut) {
    window.BorderWidth = 3;
    const RECT inner = window.GetInnerRect();
    EXPECT_EQ(inner.left, 3);
    EXPECT_EQ(inner.top, 3);
    EXPECT_EQ(inner.right, 297);
    EXPECT_EQ(inner.bottom, 197);
}

// Out-of-range percentages, -5 and 300, still give a figure whose bounds are exactly the 100 x 50
// rectangle at (10, 20), and the call answers 1.
TEST_F(WindowRegionCursorTest, RoundRectArcsCloseAFigureWithinTheRectangle) {
    for (int percent : {-5, 20, 300}) {
        drawing::GraphicsPath path;
        ASSERT_TRUE(path.Create());
        EXPECT_EQ(AddRoundRectArcs(path, 10, 20, 100, 50, percent), 1) << percent;
        const auto bounds = path.GetWorldBounds();
        EXPECT_NEAR(bounds.X, 10, 0.5) << percent;
        EXPECT_NEAR(bounds.Y, 20, 0.5) << percent;
        EXPECT_NEAR(bounds.Width, 100, 0.5) << percent;
        EXPECT_NEAR(bounds.Height, 50, 0.5) << percent;
    }
}

// --- Cursors ---

TEST(CursorFromBytes, RefusesWhatIsNoCursorFile) {
    // The rejected files are: one cut after the 22-byte directory; one with the icon type; one
    // with a nonzero reserved word; one with zero images; one whose image size equals the whole
    // file, so offset 22 plus size passes the end; and one with an empty image.
    const Bytes good = CursorFile();
    Bytes shortFile(good.begin(), good.begin() + 22);
    Bytes icon = good;
    PutWord(icon, 2, 1);
    Bytes reserved = good;
    PutWord(reserved, 0, 1);
    Bytes noImage = good;
    PutWord(noImage, 4, 0);
    Bytes wrapping = good;  // offset + size wraps around to a small number in 32 bits
    // 0xFFFFFFF0 + 0x20 = 0x100000010, which keeps only 0x10 in 32 bits, inside the file.
    PutDword(wrapping, 18, 0xFFFFFFF0u);
    PutDword(wrapping, 14, 0x20);
    Bytes beyond = good;
    PutDword(beyond, 14, static_cast<std::uint32_t>(good.size()));
    Bytes empty = good;
    PutDword(empty, 14, 0);
    for (const Bytes* b : {&shortFile, &icon, &reserved, &noImage, &wrapping, &beyond, &empty}) {
        EXPECT_EQ(CursorFromBytes(*b), nullptr);
    }
}

// GetIconInfo reports fIcon false for a cursor, and the hotspot comes from the directory entry.
// The bitmaps it returns belong to the caller, hence the deletes.
TEST(CursorFromBytes, MakesTheCursorOfAFileWithItsHotspot) {
    HCURSOR cursor = CursorFromBytes(CursorFile());
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DestroyCursor(cursor);
}

// A single byte and a shape number pick system cursors from two separate numberings: 6 gives
// IDC_APPSTARTING as a byte but IDC_SIZENESW as a shape. Both routes update the class cursor and
// the kPropWindowCursor property. 0 and 99 fall back to IDC_ARROW in both.
TEST_F(WindowRegionCursorTest, ShapeNumbersAndByteValuesAreTwoNumberings) {
    ASSERT_EQ(window.SetCursorBytes(Bytes{6}), 1);
    EXPECT_EQ(window.WindowCursor, LoadCursorA(nullptr, IDC_APPSTARTING));
    EXPECT_EQ(ClassCursor(), window.WindowCursor);
    EXPECT_EQ(GetPropWindow(host, kPropWindowCursor), reinterpret_cast<HWND>(window.WindowCursor));
    ASSERT_EQ(window.SetCursor(6), 1);
    EXPECT_EQ(window.WindowCursor, LoadCursorA(nullptr, IDC_SIZENESW));
    EXPECT_EQ(ClassCursor(), window.WindowCursor);

    struct Case {
        int number;
        LPCSTR shape;
        LPCSTR byte;
    };
    for (const Case c : {Case{1, IDC_CROSS, IDC_ARROW}, Case{12, IDC_HAND, IDC_SIZEWE}, Case{14, IDC_ARROW, IDC_HAND},
                         Case{0, IDC_ARROW, IDC_ARROW}, Case{99, IDC_ARROW, IDC_ARROW}}) {
        EXPECT_EQ(CursorForShape(c.number), LoadCursorA(nullptr, c.shape)) << c.number;
        EXPECT_EQ(CursorForByte(c.number), LoadCursorA(nullptr, c.byte)) << c.number;
    }
}

// While HotControl is nonzero, only WindowCursor changes and the class cursor is left as it was.
TEST_F(WindowRegionCursorTest, WhileAControlIsHotTheClassCursorWaits) {
    const HCURSOR before = ClassCursor();
    window.HotControl = 1;
    ASSERT_EQ(window.SetCursor(12), 1);
    EXPECT_EQ(window.WindowCursor, LoadCursorA(nullptr, IDC_HAND));
    EXPECT_EQ(ClassCursor(), before);
    window.HotControl = 0;
}

// A missing file and 30 zero bytes both fail and keep the cursor set before. Empty bytes also
// answer 0, but they clear WindowCursor.
TEST_F(WindowRegionCursorTest, FailuresKeepTheCursorAndEmptyBytesClearIt) {
    ASSERT_EQ(window.SetCursor(3), 1);
    const HCURSOR set = window.WindowCursor;
    EXPECT_EQ(window.SetCursor(std::nullopt, std::string("C:\\no such folder\\none.cur")), 0);
    EXPECT_EQ(window.SetCursorBytes(Bytes(30, 0)), 0);
    EXPECT_EQ(window.WindowCursor, set);
    EXPECT_EQ(window.SetCursorBytes(Bytes{}), 0);
    EXPECT_EQ(window.WindowCursor, nullptr);
}

// A cursor made from file bytes is recorded in OwnedCursors. While a control is hot, bytes {2}
// change WindowCursor but the class still uses the made cursor, so it stays owned. Once HotControl
// is 0, bytes {1} move the class to IDC_ARROW and the made cursor is destroyed.
TEST_F(WindowRegionCursorTest, ACursorMadeFromBytesLivesWhileTheWindowOrItsClassUsesIt) {
    ASSERT_EQ(window.SetCursorBytes(CursorFile()), 1);
    const HCURSOR made = window.WindowCursor;
    EXPECT_EQ(ClassCursor(), made);
    ASSERT_EQ(window.OwnedCursors.size(), 1u);
    // Set while a control is hot: the class keeps the made cursor, which stays alive.
    window.HotControl = 1;
    ASSERT_EQ(window.SetCursorBytes(Bytes{2}), 1);
    EXPECT_EQ(ClassCursor(), made);
    EXPECT_EQ(window.OwnedCursors.size(), 1u);
    window.HotControl = 0;
    ASSERT_EQ(window.SetCursorBytes(Bytes{1}), 1);
    EXPECT_EQ(ClassCursor(), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_TRUE(window.OwnedCursors.empty()) << "no longer used: destroyed";
}

// Empty bytes take the window's cursor away; the cursor mirror that controls put back as the class
// cursor names the window's class cursor again, never the made cursor that went with it.
TEST_F(WindowRegionCursorTest, EmptyBytesTakeTheCursorMirrorBackToTheClassCursor) {
    // At the start, the kPropWindowCursor property mirrors the class cursor.
    const HCURSOR own = ClassCursor();
    ASSERT_EQ(GetPropWindow(host, kPropWindowCursor), reinterpret_cast<HWND>(own));
    window.HotControl = 1;
    ASSERT_EQ(window.SetCursorBytes(CursorFile()), 1);
    const HCURSOR made = window.WindowCursor;
    ASSERT_EQ(GetPropWindow(host, kPropWindowCursor), reinterpret_cast<HWND>(made));
    // Empty bytes answer 0. After HotControl drops, the property and the class cursor both name
    // own again.
    EXPECT_EQ(window.SetCursorBytes(Bytes{}), 0);
    window.HotControl = 0;
    EXPECT_TRUE(window.OwnedCursors.empty()) << "used by neither the window nor its class: destroyed";
    EXPECT_EQ(GetPropWindow(host, kPropWindowCursor), reinterpret_cast<HWND>(own));
    EXPECT_EQ(ClassCursor(), own);
}

// --- Window longs, topmost, lookups, drags ---

TEST_F(WindowRegionCursorTest, ChangeWindowLongAnswersWhetherTheValueChanged) {
    // The third argument's bits are cleared and the fourth's are set. The call answers 1 only when
    // the long changed, so setting WS_CLIPCHILDREN where it already is answers 0.
    const LONG_PTR style = GetWindowLongPtrA(host, GWL_STYLE);
    EXPECT_EQ(ChangeWindowLong(host, GWL_STYLE, 0, style & WS_CLIPCHILDREN), 0);
    EXPECT_EQ(ChangeWindowLong(host, GWL_STYLE, 0, WS_TABSTOP, SWP_FRAMECHANGED), style & WS_TABSTOP ? 0 : 1);
    EXPECT_TRUE(GetWindowLongPtrA(host, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(ChangeWindowLong(host, GWL_STYLE, WS_TABSTOP, 0), 1);
    EXPECT_FALSE(GetWindowLongPtrA(host, GWL_STYLE) & WS_TABSTOP);
}

// With no argument, SetTopmost answers the current state without changing it. For an embedded
// child it refuses to set topmost and answers 0.
TEST_F(WindowRegionCursorTest, TopmostIsSetInTheStyleAndNeverOnAnEmbeddedChild) {
    EXPECT_EQ(window.SetTopmost(1), 1);
    EXPECT_TRUE(GetWindowLongPtrA(host, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(window.SetTopmost(), 1);
    EXPECT_EQ(window.SetTopmost(0), 0);
    EXPECT_EQ(window.SetTopmost(), 0);
    window.IsEmbeddedChild = 1;
    EXPECT_EQ(window.SetTopmost(1), 0);
    EXPECT_FALSE(GetWindowLongPtrA(host, GWL_EXSTYLE) & WS_EX_TOPMOST);
    window.IsEmbeddedChild = 0;
}

TEST_F(WindowRegionCursorTest, LookupsAcrossTheWindowList) {
    // With no modal window the count answers -1; with one it answers 1.
    EXPECT_EQ(CountModalWindows(), -1);
    const int record = WindowRecordNumber(host);
    GetWindowRecord(record)->RecordModal = true;
    EXPECT_EQ(CountModalWindows(), 1);
    GetWindowRecord(record)->RecordModal = false;

    EXPECT_EQ(FindAttachedWindow(host), 0);
    // FindAttachedWindow answers the 1-based position of the matching entry, so host in the second
    // entry gives 2. The null entry does not match it, and no match gives 0.
    GetWindowRecord(record)->AttachedWindows.push_back({nullptr, true, 0, 0});
    GetWindowRecord(record)->AttachedWindows.push_back({host, false, 0, 0});
    EXPECT_EQ(FindAttachedWindow(host), 2);
    EXPECT_EQ(FindAttachedWindow(GetDesktopWindow()), 0);
    GetWindowRecord(record)->AttachedWindows.clear();

    sbtest::ProbeControl probe;
    ASSERT_EQ(probe.Create(host, RECT{1, 2, 30, 40}), 1);
    std::vector<int> ids{-7};
    std::vector<int> containers;
    std::vector<RECT> rects;
    // ListAllControls appends after what ids already held, here -7, and answers
    // WindowRecordCount(). rects[i] and containers[i] belong to ids[i + 1].
    EXPECT_EQ(ListAllControls(ids, containers, rects), WindowRecordCount());
    ASSERT_EQ(ids.size(), containers.size() + 1) << "appended after what the list held";
    ASSERT_EQ(rects.size(), containers.size());
    bool found = false;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (ids[i + 1] == 1 && rects[i].left == 1 && rects[i].top == 2 && containers[i] == 0) found = true;
    }
    EXPECT_TRUE(found);
}

// BeginDrag captures the mouse, starts dragging and turns Draggable off. A second BeginDrag leaves
// 0 for EndDrag to restore, so Draggable stays 0 after the drag ends.
TEST_F(WindowRegionCursorTest, ASecondBeginDragLeavesDraggingByMouseOff) {
    window.Draggable = 1;
    window.BeginDrag();
    EXPECT_EQ(window.IsDragging(), 1);
    EXPECT_EQ(window.Draggable, 0);
    EXPECT_EQ(GetCapture(), host);
    window.BeginDrag();
    window.EndDrag();
    EXPECT_EQ(window.IsDragging(), 0);
    EXPECT_EQ(window.Draggable, 0);
    EXPECT_NE(GetCapture(), host);

    // EndDrag without a begun drag changes nothing. A full begin-and-end restores the Draggable of
    // 1.
    window.Draggable = 1;
    window.DragSavedDraggable = 0;
    window.EndDrag();  // no drag begun: nothing changes
    EXPECT_EQ(window.Draggable, 1);
    window.BeginDrag();
    window.EndDrag();
    EXPECT_EQ(window.Draggable, 1);
}

// The position is the screen cursor minus the window rectangle's top-left corner, not the client
// area's.
TEST_F(WindowRegionCursorTest, MousePositionIsRelativeToTheWindowCorner) {
    RECT r{};
    GetWindowRect(host, &r);
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(window.GetMouseX(), p.x - r.left);
    EXPECT_EQ(window.GetMouseY(), p.y - r.top);
}

}  // namespace
