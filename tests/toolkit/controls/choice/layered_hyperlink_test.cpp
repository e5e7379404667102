// The hyperlink control on a real window: creation, clicks through the window's click rule (the
// visited redraw, the open request, the routine's veto), the address handed on as written, the
// border of the composed picture and the reset on destruction. Opens are recorded, never handed to the shell.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell_open.h"
#include "tests/toolkit/controls/choice/choice_fixture.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/choice/layered_hyperlink.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

// Each test gets a fresh host window from ChoiceWindowTest; SetUp zeroes the finished-picture
// counter so that every count read later starts from this test's own drawing.
class HyperlinkControlTest : public ChoiceWindowTest {
protected:
    void SetUp() override {
        ChoiceWindowTest::SetUp();
        sbtest::FinishedPictures() = 0;
    }

    // Every address the link asked to open, in order; each test compares it with what its clicks
    // should have opened.
    std::vector<std::string> opened;
    // Held for the fixture's lifetime, the replacement records each address and answers true, so a
    // click counts as opened without reaching the shell.
    ScopedReplacement<WebAddressOpener> opener = ReplaceWebAddressOpener([this](const std::string& address) {
        opened.push_back(address);
        return true;
    });
};

TEST_F(HyperlinkControlTest, CreateSetsColoursCursorAndKind) {
    LayeredHyperlink link;
    const int id = link.Create(host, {.title = "项目主页"});
    ASSERT_EQ(id, 1);
    EXPECT_EQ(GetControlKind(host, id), kKindHyperlink);
    EXPECT_EQ(link.LayeredObject::Width(), 150);
    EXPECT_EQ(link.LayeredObject::Height(), 25);
    EXPECT_EQ(link.HoverColor, RGB(49, 106, 197));
    EXPECT_EQ(link.VisitedColor, 128u);
    EXPECT_EQ(link.OpenMode, 1);
    EXPECT_NE(link.Cursor, nullptr) << "the hand";
    EXPECT_EQ(link.BorderWidth, 0);
    // A second Create on the same object returns the id it already has and makes no new control.
    EXPECT_EQ(link.Create(host, {.left = 40}), id) << "created already";

    LayeredHyperlink framed;
    framed.Create(host, {.top = 30, .border = 1, .borderColor = 0x0000FF});
    // A border of 1 is stored as a width of 2.
    EXPECT_EQ(framed.BorderWidth, 2);
    EXPECT_EQ(framed.BorderColor, 0x0000FFu);

    LayeredHyperlink nowhere;
    // With no host window Create returns 0 and keeps none of the given settings, the address
    // included.
    EXPECT_EQ(nowhere.Create(nullptr, {.url = "https://example.com/"}), 0);
    EXPECT_TRUE(nowhere.Url.empty());
}

TEST_F(HyperlinkControlTest, TheFirstClickMarksVisitedOnceAndEveryClickOpens) {
    LayeredHyperlink link;
    link.Create(host, {.left = 10, .top = 10, .width = 180, .height = 15, .url = "https://example.com/"});
    link.SetDrawHook(sbtest::PictureCountingHook(), 0);
    std::vector<std::intptr_t> events;
    link.SetClickHandler([&](std::intptr_t id) {
        events.push_back(id);
        return 1;
    });
    Send(WM_MOUSEMOVE, 20, 15);
    EXPECT_EQ(link.Hot, 1);
    // Pictures finished up to the hover, so the checks below count only what the click adds.
    const int hovered = sbtest::FinishedPictures();
    // A press and a release at one point make a click; the handler answers 1, which lets the
    // visited mark and the open go ahead.
    Send(WM_LBUTTONDOWN, 20, 15, MK_LBUTTON);
    Send(WM_LBUTTONUP, 20, 15);
    EXPECT_EQ(link.IsVisited(), 1);
    EXPECT_EQ(sbtest::FinishedPictures(), hovered + 1) << "one visited redraw";
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/"}));
    // Already visited: the second click opens again but finishes no new picture.
    Click(20, 15);
    EXPECT_EQ(sbtest::FinishedPictures(), hovered + 1) << "no second visited redraw";
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(events, (std::vector<std::intptr_t>{1, 1}));
}

TEST_F(HyperlinkControlTest, ARoutineAnsweringOtherThanOneVetoesEvenTheVisitedMark) {
    // Only an answer of exactly 1 lets a click through; 0, 2 and -1 each leave the link unvisited
    // and open nothing. Each link goes at the end of its pass, so every click lands on the one
    // just made.
    for (const std::intptr_t answer : {0, 2, -1}) {
        LayeredHyperlink link;
        link.Create(host, {.left = 10, .top = 10, .url = "https://example.com/"});
        link.SetClickHandler([answer](std::intptr_t) { return answer; });
        Click(20, 15);
        EXPECT_EQ(link.IsVisited(), 0) << answer;
    }
    EXPECT_TRUE(opened.empty());
}

// The link's address goes to the shell's open as written, whatever it names.
TEST_F(HyperlinkControlTest, TheAddressIsOpenedAsWritten) {
    // A file address, a share path and a bare program name: each is recorded unchanged and still
    // marks its link visited.
    const std::vector<std::string> addresses = {"file:///C:/Windows/System32/calc.exe", "\\\\server\\share\\run.exe",
                                                "calc.exe"};
    for (const std::string& address : addresses) {
        LayeredHyperlink link;
        link.Create(host, {.left = 10, .top = 10, .url = address});
        Click(20, 15);
        EXPECT_EQ(link.IsVisited(), 1) << address;
    }
    EXPECT_EQ(opened, addresses);
}

TEST_F(HyperlinkControlTest, TheBorderIsComposedTwoPixelsIn) {
    LayeredHyperlink link;
    link.Create(host, {.left = 10, .top = 10, .width = 180, .height = 25, .border = 1, .borderColor = 0x0000FF});
    // FirstShow composes the window once; Refresh then draws the link into the composite read
    // below.
    FirstShow();
    link.Refresh();
    const HDC composite = window.CompositeDC.GetHDC();
    // Pixels read as 0xAARRGGBB, and 0x0000FF is a COLORREF with red in its low byte: two rows
    // below the link's top at x 100 the border is high in red and low in blue, the row under it is
    // the face, and one row in matches an untouched point at (100, 100).
    const std::uint32_t outer = SurfacePixel(composite, 10 + 90, 10 + 2);
    const std::uint32_t inner = SurfacePixel(composite, 10 + 90, 10 + 3);
    EXPECT_GT((outer >> 16) & 0xFF, 100u) << std::hex << outer;
    EXPECT_LT(outer & 0xFF, 40u) << std::hex << outer;
    EXPECT_GT(inner & 0xFF, 100u) << "white at alpha 150 " << std::hex << inner;
    EXPECT_EQ(SurfacePixel(composite, 10 + 90, 10 + 1), SurfacePixel(composite, 100, 100)) << "nothing outside";
}

TEST_F(HyperlinkControlTest, DestroyResetsTheLinkButKeepsItsRoutine) {
    LayeredHyperlink link;
    link.Create(host, {.url = "https://example.com/"});
    link.SetClickHandler([](std::intptr_t) { return 1; });
    // Opening first makes the link visited, so that the reset to 0 below can be seen.
    link.OpenLink();
    // The surface handle is read before destruction; GetObjectType answers 0 once it no longer
    // names a GDI object.
    const HDC surface = ControlEntry(host, link.GetControlId())->Surface.GetHDC();
    link.DestroyControl();
    EXPECT_EQ(link.IsVisited(), 0);
    EXPECT_TRUE(link.Url.empty());
    EXPECT_TRUE(static_cast<bool>(link.ClickRoutine));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(GetObjectType(surface), 0u);
}

}  // namespace
