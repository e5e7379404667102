// The label: its defaults, alignment, line handling, background and surface.
#include <gtest/gtest.h>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/button/layered_label.h"
#include "toolkit/window/message_delivery.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

// Each test gets a fresh hidden 300 x 200 layered host. The first control created on it therefore
// takes id 1, as the tests below expect.
class LabelTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host_ = window_.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host_);
    }
    // The surface DC is looked up through the host's control entry by the label's id, so the label
    // must have been created first.
    HDC Surface(const LayeredLabel& label) const {
        return ControlEntry(host_, label.GetControlId())->Surface.GetHDC();
    }
    // Whether any pixel of the rows top..bottom (exclusive) of the label's surface is not clear.
    bool HasInk(const LayeredLabel& label, int top, int bottom) const {
        const HDC surface = Surface(label);
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < label.GetAbsoluteBounds().right - label.GetAbsoluteBounds().left; ++x) {
                if (SurfacePixel(surface, x, y) >> 24 != 0) return true;
            }
        }
        return false;
    }

    LayeredWindow window_;
    HWND host_ = nullptr;
};

// With no width or height given, the label's entry rect is 100 x 30. A null host yields id 0.
TEST_F(LabelTest, ALabelWithoutSizeIs100By30CentredVerticallyOnOneLine) {
    LayeredLabel label;
    const int id = label.Create(host_, {.left = 5, .top = 6, .title = "标签"});
    ASSERT_EQ(id, 1);
    // A second Create on a label that already has an id returns that id and ignores the new
    // options.
    EXPECT_EQ(label.Create(host_, {.title = "again"}), 1) << "created already";
    EXPECT_EQ(GetControlKind(host_, id), kKindLabel);
    const RECT rect = ControlEntry(host_, id)->Rect;
    EXPECT_EQ(rect.right - rect.left, 100);
    EXPECT_EQ(rect.bottom - rect.top, 30);
    // Defaults after Create: vertical alignment 1 (centred, per the test's name), horizontal 0,
    // single line, back colour -1 (no background, see the background test below), visible and
    // enabled.
    EXPECT_EQ(label.VerticalAlign(), 1);
    EXPECT_EQ(label.HorizontalAlign(), 0);
    EXPECT_EQ(label.GetMultiLine(), 0);
    EXPECT_EQ(label.BackColor(), -1);
    EXPECT_EQ(label.Visible(), 1);
    EXPECT_EQ(label.Disabled(), 0);

    LayeredLabel nowhere;
    EXPECT_EQ(nowhere.Create(nullptr, {}), 0);
}

TEST_F(LabelTest, AlignmentsOutsideZeroToTwoAreIgnored) {
    LayeredLabel label;
    label.Create(host_, {.title = "x"});
    // Each setter returns the value in force after the call. 2 is taken; 3 and -1 fall outside
    // 0..2 and leave 2 in place.
    EXPECT_EQ(label.HorizontalAlign(2), 2);
    EXPECT_EQ(label.HorizontalAlign(3), 2) << "3 is ignored";
    EXPECT_EQ(label.HorizontalAlign(-1), 2);
    EXPECT_EQ(label.VerticalAlign(0), 0);
    EXPECT_EQ(label.VerticalAlign(5), 0);
}

TEST_F(LabelTest, ASingleLineLabelRemovesLineBreaks) {
    // Only CR LF pairs are removed. A lone CR, a lone LF and an LF followed by CR stay, as the
    // second case shows.
    EXPECT_EQ(SingleLineLabelText("一\r\n二\r\n"), "一二");
    EXPECT_EQ(SingleLineLabelText("a\rb\nc\n\rd"), "a\rb\nc\n\rd") << "lone CR and LF stay";

    LayeredLabel single, multi;
    // Both labels are 120 x 80 and top-aligned with a 20-pixel font. Rows 0..19 hold the first
    // line in both labels. Rows 26..79 hold ink only if the second line was kept.
    single.Create(host_, {.width = 120, .height = 80, .title = "AAA\r\nBBB"});
    multi.Create(host_, {.top = 90, .width = 120, .height = 80, .title = "AAA\r\nBBB", .multiLine = 1});
    single.SetFont({.textColor = 0xFFFFFF, .size = 20});
    multi.SetFont({.textColor = 0xFFFFFF, .size = 20});
    single.VerticalAlign(0);
    multi.VerticalAlign(0);
    ASSERT_TRUE(HasInk(single, 0, 20));
    ASSERT_TRUE(HasInk(multi, 0, 20));
    EXPECT_FALSE(HasInk(single, 26, 80)) << "one line only";
    EXPECT_TRUE(HasInk(multi, 26, 80)) << "the second line";
}

TEST_F(LabelTest, OnlyReasonsZeroAndNineRedraw) {
    LayeredLabel label;
    label.Create(host_, {.title = "x"});
    // A first Redraw(0) creates the surface whose DC the loop compares against.
    label.Redraw(0);
    const HDC before = Surface(label);
    ASSERT_TRUE(before);
    for (int reason : {1, 2, 3}) {
        label.Redraw(reason);
        EXPECT_EQ(Surface(label), before) << reason;
    }
    label.Redraw(9);
    // Reason 9 replaces the surface DC, while reasons 1, 2 and 3 leave it as it was.
    EXPECT_NE(Surface(label), before);
    EXPECT_EQ(label.GetSurface(), Surface(label));
}

TEST_F(LabelTest, TheBackgroundNeedsAColourAndAnAlpha) {
    LayeredLabel plain, coloured, clear;
    plain.Create(host_, {.title = ""});
    // 0x0000FF is red as a COLORREF. At alpha 255 it reads back as the ARGB value 0xFFFF0000. With
    // alpha 0 the surface stays clear, like the label with no colour.
    coloured.Create(host_, {.top = 40, .title = "", .backColor = 0x0000FF, .backAlpha = 255});
    clear.Create(host_, {.top = 80, .title = "", .backColor = 0x0000FF, .backAlpha = 0});
    for (LayeredLabel* label : {&plain, &coloured, &clear}) label->Redraw(0);
    EXPECT_EQ(SurfacePixel(Surface(plain), 50, 15), 0u);
    EXPECT_EQ(SurfacePixel(Surface(coloured), 50, 15), 0xFFFF0000u);
    EXPECT_EQ(SurfacePixel(Surface(clear), 50, 15), 0u);
}

TEST_F(LabelTest, DestructionResetsTheLabelButKeepsItsVerticalAlignment) {
    LayeredLabel label;
    label.Create(host_, {.title = "x", .horizontalAlign = 2, .multiLine = 1, .ellipsis = 1});
    // The vertical alignment is set after Create, and it is the one value DestroyControl leaves as
    // it was.
    label.VerticalAlign(2);
    label.DestroyControl();
    EXPECT_EQ(label.GetControlId(), 0);
    EXPECT_EQ(label.HorizontalAlign(), 0);
    EXPECT_EQ(label.GetMultiLine(), 0);
    EXPECT_EQ(label.GetEllipsis(), 0);
    EXPECT_EQ(label.VerticalAlign(), 2);
    EXPECT_EQ(label.GetSurface(), nullptr);
}

}  // namespace
