// The option box control on a real window: its three creates, clicks through the window's
// routing with the radio-group rule, the redraw reasons, the composed picture of the face look
// (the board's slots) and the release of its surfaces and tooltip.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/controls/choice/choice_fixture.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/kept_skin_states.h"
#include "toolkit/controls/choice/choice_face.h"
#include "toolkit/controls/choice/layered_option_box.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

// Opaque colours in 0xAARRGGBB order, the same order as the composed pixels the tests read back.
constexpr drawing::Argb kRed = 0xFFFF0000;
constexpr drawing::Argb kGreen = 0xFF00FF00;
constexpr drawing::Argb kBlue = 0xFF0000FF;
constexpr drawing::Argb kGrey = 0xFF808080;

// The four state pictures of a 100 x 30 slot: normal red, hot green, pressed blue, disabled grey.
FourPictures SlotPictures() {
    return {MakeFilledPicture(100, 30, kRed), MakeFilledPicture(100, 30, kGreen), MakeFilledPicture(100, 30, kBlue),
            MakeFilledPicture(100, 30, kGrey)};
}

// Pictures a box's draw hook (mode 0) was handed.
int g_painted = 0;
// A plain function in the draw hook's six-argument form, so it can be passed as an address; it
// counts into the global because such a function carries no captured state.
std::intptr_t WINAPI CountPainted(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t) {
    ++g_painted;
    return 0;
}

// SetUp adds a probe panel at (0, 150), 400 x 300, which takes id 1 and serves as container 1:
// boxes created with container 1 are placed inside it, so a box at (100, 10) in the panel is hit
// at window point (110, 170).
class OptionBoxControlTest : public ChoiceWindowTest {
protected:
    void SetUp() override {
        ChoiceWindowTest::SetUp();
        ASSERT_EQ(panel.Create(host, {0, 150, 400, 300}), 1);  // a container
    }
    // The DC of the control's surface as held in the host's control list; comparing it across
    // redraws shows whether a redraw kept its surface or painted into a new one.
    HDC Surface(const LayeredControl& control) const {
        return ControlEntry(host, control.GetControlId())->Surface.GetHDC();
    }

    sbtest::ProbeControl panel;
};

TEST_F(OptionBoxControlTest, TheThreeCreatesAndTheirKinds) {
    drawing::SkinImage skin;
    ASSERT_TRUE(skin.Load(MakeFilledPicture(20, 20, kRed)));
    LayeredOptionBox skinned, pictured, icon, glyph;
    // The panel holds id 1, so the first box made here gets 2.
    const int skinnedId = skinned.Create(host, {.width = 100, .height = 30, .skin = &skin});
    const int picturedId =
        pictured.Create(host, {.top = 40, .title = "片", .checked = 2}, {.pictures = {MakeFilledPicture(4, 4, kRed)}});
    // Each create sets its own kind: Create an option box, CreateWithImage an image option box,
    // CreateWithGlyph one with a font.
    const int iconId = icon.CreateWithImage(host, {.top = 80}, {.icon = MakeFilledPicture(8, 8, kBlue)});
    const int glyphId = glyph.CreateWithGlyph(host, {.top = 120, .title = "选项"});
    EXPECT_EQ(skinnedId, 2);
    EXPECT_EQ(GetControlKind(host, skinnedId), kKindOptionBox);
    EXPECT_EQ(GetControlKind(host, picturedId), kKindOptionBox);
    EXPECT_EQ(GetControlKind(host, iconId), kKindImageOptionBox);
    EXPECT_EQ(GetControlKind(host, glyphId), kKindOptionBoxWithFont);
    EXPECT_EQ(skinned.ShowTitle, 1) << "a loaded skin shows the title unless told";
    EXPECT_TRUE(skinned.BackgroundImages[0].empty()) << "the skin draws, not the pictures";
    EXPECT_EQ(pictured.ShowTitle, 0);
    EXPECT_EQ(pictured.BackgroundImages[3], MakeFilledPicture(4, 4, kRed)) << "missing pictures take the normal one";
    EXPECT_EQ(pictured.GetState(), 2) << "the checked value is stored as given";
    EXPECT_EQ(pictured.LayeredObject::Width(), 80);
    EXPECT_EQ(pictured.LayeredObject::Height(), 25);
    EXPECT_EQ(icon.HighlightColor, 0xFFFFFFu);
    EXPECT_EQ(icon.FaceKind, 0);
    EXPECT_EQ(glyph.FocusMark, 1);
    EXPECT_EQ(glyph.FaceMode, 0);
    // Already created: the same id comes back and the new left of 200 is not applied.
    EXPECT_EQ(glyph.CreateWithGlyph(host, {.left = 200}), glyphId) << "created already";
    EXPECT_EQ(glyph.LayeredObject::Left(), 0);

    LayeredOptionBox nowhere;
    // With no host both creates return 0 and the tooltip text is not stored.
    EXPECT_EQ(nowhere.Create(nullptr, {}, {.tooltip = "x"}), 0);
    EXPECT_EQ(nowhere.CreateWithGlyph(nullptr, {}), 0);
    EXPECT_TRUE(nowhere.TooltipText.empty());
}

TEST_F(OptionBoxControlTest, ClicksApplyTheGroupRuleBeforeTheClickEvent) {
    // Glyph boxes a, b and the slots s1, s2 in the panel; glyph box c on the window.
    LayeredOptionBox a, b, c, s1, s2;
    // a and b share the panel, while c sits on the window above it and so belongs to another
    // container; s1 and s2 are picture slots in the panel. Window hit points: a (20, 170), b (110,
    // 170), s1 (20, 220), s2 (160, 220).
    ASSERT_GT(a.CreateWithGlyph(host, {.container = 1, .left = 10, .top = 10, .checked = 1}), 0);
    ASSERT_GT(b.CreateWithGlyph(host, {.container = 1, .left = 100, .top = 10}), 0);
    ASSERT_GT(c.CreateWithGlyph(host, {.left = 10, .top = 10, .checked = 1}), 0);
    ASSERT_GT(s1.Create(host, {.container = 1, .left = 10, .top = 60, .width = 100, .height = 30},
                        {.pictures = SlotPictures()}),
              0);
    ASSERT_GT(s2.Create(host, {.container = 1, .left = 150, .top = 60, .width = 100, .height = 30},
                        {.pictures = SlotPictures()}),
              0);
    std::vector<int> seen;
    // Records the id and b's own state at the moment its click fires, to show that the group rule
    // has already run by then.
    b.SetClickHandler([&](std::intptr_t id) {
        seen.push_back(static_cast<int>(id));
        seen.push_back(b.GetState());
        return 1;
    });
    Click(110, 170);  // b
    EXPECT_EQ(seen, (std::vector<int>{b.GetControlId(), 1})) << "the box is checked when its click fires";
    EXPECT_EQ(a.GetState(), 0) << "unchecked by its neighbour";
    EXPECT_EQ(c.GetState(), 1) << "another container keeps its state";
    Click(110, 170);
    EXPECT_EQ(b.GetState(), 1) << "a checked box clicked again stays checked";

    // Each slot is checked by its click, and neither unchecks the other slot or the glyph box b.
    Click(20, 220);   // s1
    Click(160, 220);  // s2
    EXPECT_EQ(s1.GetState(), 1) << "clicked slots stay checked";
    EXPECT_EQ(s2.GetState(), 1);
    EXPECT_EQ(b.GetState(), 1) << "slots take no part in the glyph boxes' group";
    // Clicking a moves the group's check from b to a.
    Click(20, 170);  // a
    EXPECT_EQ(a.GetState(), 1);
    EXPECT_EQ(b.GetState(), 0);
    EXPECT_EQ(s1.GetState(), 1) << "nor do glyph boxes uncheck slots";
}

// The release's click routine (a slot's sound) runs before the box's new picture is drawn: the
// routine sees the box checked but still showing its pressed picture, and the release has faded
// the checked (hot) picture in by the time it is handled. A glyph group's pictures follow the
// same way, its states set before the routine.
TEST_F(OptionBoxControlTest, TheClickRoutineRunsBeforeTheNewPictures) {
    LayeredOptionBox slot, a, b;
    // The slot lies on the window at (10, 10), so (50, 25) falls inside it; a and b sit in the
    // panel as before.
    ASSERT_GT(slot.Create(host, {.left = 10, .top = 10, .width = 100, .height = 30}, {.pictures = SlotPictures()}), 0);
    ASSERT_GT(a.CreateWithGlyph(host, {.container = 1, .left = 10, .top = 10, .checked = 1}), 0);
    ASSERT_GT(b.CreateWithGlyph(host, {.container = 1, .left = 100, .top = 10}), 0);
    FirstShow();
    // Starting values that no run of the handler could give, so a routine that never ran shows up
    // in the checks.
    struct Seen {
        int state = -1;
        std::uint32_t composed = 0;
        std::size_t fades = 99;
    };
    Seen seen;
    slot.SetClickHandler([&](std::intptr_t) {
        // Taken inside the routine: the slot's state, the composed pixel under the pointer and the
        // fades pending on the slot.
        seen = {slot.GetState(), Composed(50, 25), slot.Animations().size()};
        return 1;
    });
    Click(50, 25);
    EXPECT_EQ(seen.state, 1) << "checked when the routine runs";
    // 0xFF0000FF is the blue pressed picture.
    EXPECT_EQ(seen.composed, 0xFF0000FFu) << "still the pressed picture";
    EXPECT_EQ(seen.fades, 0u) << "no new picture yet";
    ASSERT_EQ(slot.Animations().size(), 1u) << "the hot picture fades in once the routine is done";
    // StopFade finishes the fade, so the composed pixel becomes the final hot green.
    slot.StopFade();
    EXPECT_EQ(Composed(50, 25), 0xFF00FF00u);

    std::vector<std::size_t> groupFades;
    b.SetClickHandler([&](std::intptr_t) {
        groupFades = {a.Animations().size(), b.Animations().size(), static_cast<std::size_t>(a.GetState())};
        return 1;
    });
    Click(110, 170);  // b
    // Inside b's routine a already reads 0, and neither box has a fade yet.
    EXPECT_EQ(groupFades, (std::vector<std::size_t>{0, 0, 0})) << "states set, pictures not yet";
    EXPECT_EQ(a.Animations().size(), 1u) << "a fades to normal after the routine";
    EXPECT_EQ(b.Animations().size(), 1u) << "b fades to hot after the routine";

    // Outside a release the group rule redraws at once.
    CheckOptionInGroup(host, a.GetControlId());
    EXPECT_EQ(a.GetState(), 1);
    EXPECT_EQ(b.GetState(), 0);
    EXPECT_EQ(a.Animations().size(), 1u);
}

TEST_F(OptionBoxControlTest, APressLeftAndReleasedElsewhereChangesNothing) {
    LayeredOptionBox box;
    ASSERT_GT(box.CreateWithGlyph(host, {.left = 10, .top = 10}), 0);
    // Hover first, so that the press lands on a hot box.
    Move(20, 20);
    Press(20, 20);
    EXPECT_EQ(box.Pressed, 1);
    Move(300, 100);
    EXPECT_EQ(box.Pressed, 0) << "the leave drops the press";
    // The release outside the box leaves it unchecked.
    Send(WM_LBUTTONUP, 300, 100);
    EXPECT_EQ(box.GetState(), 0);
}

TEST_F(OptionBoxControlTest, RedrawReasonsFadeOrPresent) {
    LayeredOptionBox slot;
    const int id = slot.Create(host, {.left = 10, .top = 10, .width = 100, .height = 30}, {.pictures = SlotPictures()});
    FirstShow();
    // Unchecked, and shown once by FirstShow, the slot composes its normal red picture.
    EXPECT_EQ(Composed(50, 25), 0xFFFF0000u) << "unchecked: the normal picture";

    const HDC before = Surface(slot);
    // Reason 1 starts one fade for this control's id and keeps the same surface handle.
    slot.Redraw(1);
    ASSERT_EQ(slot.Animations().size(), 1u) << "hot fades a new picture in";
    EXPECT_EQ(slot.Animations()[0].Id, id);
    EXPECT_EQ(Surface(slot), before) << "into the same surface";
    slot.StopFade();
    EXPECT_EQ(Composed(50, 25), 0xFF00FF00u) << "the hot picture, once faded in";

    slot.SetState(1);
    // Reason 0 replaces the surface, and a checked box paints its hot picture into it.
    slot.Redraw(0);
    EXPECT_NE(Surface(slot), before) << "reason 0 paints a fresh surface";
    EXPECT_EQ(SurfacePixel(Surface(slot), 40, 15), 0xFF00FF00u) << "checked: the hot picture";
    // With CheckedLooksPressed set, a checked box paints the pressed picture instead.
    slot.CheckedLooksPressed = 1;
    slot.Redraw(0);
    EXPECT_EQ(SurfacePixel(Surface(slot), 40, 15), 0xFF0000FFu) << "checked looks pressed";
    // Reason 0 paints without presenting, so the window still shows the earlier green; reason 9
    // both paints and presents.
    EXPECT_EQ(Composed(50, 25), 0xFF00FF00u) << "reason 0 shows nothing";
    slot.Redraw(9);
    EXPECT_EQ(Composed(50, 25), 0xFF0000FFu) << "reason 9 shows at once";
    slot.CheckedLooksPressed = 0;
    slot.SetState(0);
    // Reason 3 paints the pressed picture even when the box is unchecked.
    slot.Redraw(3);
    EXPECT_EQ(Composed(50, 25), 0xFF0000FFu) << "pressed";
    slot.Disabled(1);
    // Once disabled, the grey picture is shown.
    slot.Redraw(9);
    EXPECT_EQ(Composed(50, 25), 0xFF808080u) << "disabled";
}

TEST_F(OptionBoxControlTest, ACheckedSkinnedSlotShowsTheSkinsHotState) {
    drawing::SkinImage skin;
    const FourPictures p = SlotPictures();
    // The skin's four states are the slot pictures, so each composed colour tells which state was
    // drawn: a checked slot shows state 1, green.
    ASSERT_TRUE(skin.Load(p[0], p[1], p[2], p[3]));
    LayeredOptionBox slot;
    slot.Create(host, {.left = 10, .top = 10, .width = 100, .height = 30, .checked = 1, .skin = &skin});
    FirstShow();
    EXPECT_EQ(Composed(50, 25), 0xFF00FF00u);
    slot.CheckedLooksPressed = 1;
    slot.Refresh();
    EXPECT_EQ(Composed(50, 25), 0xFF0000FFu);
    // Checked(0) returns 0 here, and it redraws and presents at once, so the normal red shows.
    EXPECT_EQ(slot.Checked(0), 0);
    EXPECT_EQ(Composed(50, 25), 0xFFFF0000u) << "Checked redraws and shows";
}

// A slot's looks are kept and copied back when painted again: after every change (a state and
// back, a look faded in, another skin, size, title or font) its surface holds exactly the pixels
// of its look painted afresh.
TEST_F(OptionBoxControlTest, KeptLooksMatchTheLookPaintedAfresh) {
    drawing::SkinImage skin, other;
    ASSERT_TRUE(skin.Load(MakeNineGridPicture(18, 0xFF2040C0), MakeNineGridPicture(18, 0xFF20C040),
                          MakeNineGridPicture(18, 0xFFC02040), MakeNineGridPicture(18, 0xFF808080)));
    ASSERT_TRUE(other.Load(MakeNineGridPicture(21, 0xFFE08020), MakeNineGridPicture(21, 0xFF20E080)));
    LayeredOptionBox slot;
    slot.Create(host, {.left = 10, .top = 10, .width = 100, .height = 30, .title = "槽 一", .skin = &skin});
    FirstShow();
    // The look of reason painted as every redraw painted it before looks were kept: a new
    // surface, GDI+ drawing the skin and the title.
    const auto afresh = [&](int reason) {
        // Copies the slot's skin; a nonzero mode from GetSkin means a skin is set, and only then
        // is the copy handed to the painter.
        drawing::SkinImage copy;
        const int skinMode = slot.GetSkin(copy);
        // A new surface at the control's current size, painted from the slot's present title,
        // check, disabled flag and font, with hot and pressed taken from the reason.
        DibSurface surface = slot.CreateSurfaceDC();
        drawing::Graphics graphics;
        EXPECT_TRUE(surface && graphics.CreateFromHDC(surface.GetHDC()));
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        const ChoiceLook look{.width = surface.GetWidth(),
                              .height = surface.GetHeight(),
                              .title = slot.Title(),
                              .hot = reason == 1,
                              .checked = slot.Checked() != 0,
                              .pressed = reason == 3,
                              .disabled = slot.GetDisabledFlag() != 0,
                              .font = slot.BuildFontRecord()};
        PaintChoiceFace(graphics, look, slot, skinMode != 0 ? &copy : nullptr);
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
        return surface;
    };
    // Returns -1 when the shown surface and the fresh one differ in size, otherwise the number of
    // pixels that differ; 0 means the shown look matches.
    const auto differing = [&](int reason) {
        const DibSurface expected = afresh(reason);
        const DibSurface& shown = ControlEntry(host, slot.GetControlId())->Surface;
        if (shown.GetWidth() != expected.GetWidth() || shown.GetHeight() != expected.GetHeight()) return -1;
        int count = 0;
        for (int y = 0; y < expected.GetHeight(); ++y) {
            for (int x = 0; x < expected.GetWidth(); ++x) count += shown.GetPixel(x, y) != expected.GetPixel(x, y);
        }
        return count;
    };
    // Each step changes one thing and names the look its surface should then show; fades are
    // stopped so that the final picture is the one compared. The last step restores the enabled
    // state, font size 12 and the first title, so the first look can come back from what was kept.
    const struct Step {
        const char* what;
        std::function<void()> change;
        int reason;  // the look the surface shows afterwards
    } steps[] = {
        {"normal", [&] { slot.Redraw(9); }, 9},
        {"hot, faded in", [&] { slot.Redraw(1), slot.StopFade(); }, 1},
        {"normal again", [&] { slot.Redraw(2), slot.StopFade(); }, 2},
        {"hot again", [&] { slot.Redraw(1), slot.StopFade(); }, 1},
        {"pressed", [&] { slot.Redraw(3); }, 3},
        {"checked", [&] { slot.Checked(1); }, 9},
        {"unchecked", [&] { slot.Checked(0); }, 9},
        {"checked again", [&] { slot.Checked(1); }, 9},
        {"another skin", [&] { slot.SetSkin(other, 1); }, 9},
        {"the first skin back", [&] { slot.SetSkin(skin, 1); }, 9},
        {"wider", [&] { slot.SetBounds({.width = 140}); }, 9},
        {"back to its size", [&] { slot.SetBounds({.width = 100}); }, 9},
        {"another title", [&] { slot.Title("槽 二", 0), slot.Redraw(9); }, 9},
        {"a larger font", [&] { slot.SetFont({.size = 16}), slot.Redraw(9); }, 9},
        {"disabled", [&] { slot.Disabled(1), slot.Redraw(9); }, 9},
        {"enabled, the first look again", [&] { slot.Disabled(0), slot.SetFont({.size = 12}), slot.Title("槽 一", 0),
                                                 slot.Redraw(9); }, 9},
    };
    // Every step is compared right after its change, so a wrong look is caught at the step that
    // produced it.
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(differing(step.reason), 0) << step.what;
    }
    // Across all the steps the count stays within kLooks and above 0.
    EXPECT_LE(slot.Looks().Count(), KeptLooks::kLooks) << "a few looks are kept, not one per change";
    EXPECT_GT(slot.Looks().Count(), 0u);

    // A draw hook is handed every picture painted: nothing is copied while one is set.
    g_painted = 0;
    // With a hook set, both redraws reach CountPainted and the surface still matches the fresh
    // paint.
    slot.SetDrawHook(reinterpret_cast<std::uintptr_t>(&CountPainted), 0);
    slot.Redraw(9);
    slot.Redraw(9);
    EXPECT_EQ(g_painted, 2) << "painted each time";
    EXPECT_EQ(differing(9), 0);
    // Destroying the control empties its kept looks.
    slot.DestroyControl();
    EXPECT_EQ(slot.Looks().Count(), 0u) << "the looks go with the control";
}

// The looks painted ahead (the board's slots, after the start's first picture): the skin's hot and
// pressed states at the box's size are kept for every box of that skin and size, while the box
// itself shows, starts and keeps nothing; a draw hook would see paintings that never show, so a
// hooked box paints nothing ahead, and a box without a face look has nothing to keep.
TEST_F(OptionBoxControlTest, LooksPaintedAheadAreKeptForEveryBoxAndShowNothing) {
    drawing::SkinImage skin;
    ASSERT_TRUE(skin.Load(MakeNineGridPicture(18, 0xFF2040C0), MakeNineGridPicture(18, 0xFF20C040),
                          MakeNineGridPicture(18, 0xFFC02040), MakeNineGridPicture(18, 0xFF808080)));
    // A size no other case paints, so that nothing is kept for it before.
    const SIZE size{117, 33};
    // slot, hooked (one pixel wider, so its size differs from slot's) and a glyph box without a
    // face look.
    LayeredOptionBox slot;
    slot.Create(host, {.left = 10, .top = 10, .width = size.cx, .height = size.cy, .title = "槽", .skin = &skin});
    LayeredOptionBox hooked;
    hooked.Create(host, {.left = 10, .top = 60, .width = size.cx + 1, .height = size.cy, .skin = &skin});
    LayeredOptionBox glyph;
    glyph.CreateWithGlyph(host, {.left = 10, .top = 110, .title = "选项"});
    FirstShow();
    // Whether the skin's given state is kept at a size; both states are checked false first, so
    // any true below comes from PaintLooksAhead.
    const auto kept = [&](int state, SIZE at) { return SkinStateKept(skin, state, at, false); };
    ASSERT_FALSE(kept(1, size));
    ASSERT_FALSE(kept(2, size));
    const HDC surface = Surface(slot);
    const std::uint32_t shown = Composed(60, 25);
    // The surface, the composed pixel and the look count before the call, to show that it changes
    // none of them.
    const std::size_t looks = slot.Looks().Count();

    slot.PaintLooksAhead();
    EXPECT_TRUE(kept(1, size)) << "the hot state";
    EXPECT_TRUE(kept(2, size)) << "the pressed state";
    EXPECT_EQ(Surface(slot), surface);
    EXPECT_EQ(Composed(60, 25), shown) << "nothing shown";
    EXPECT_TRUE(slot.Animations().empty()) << "no fade started";
    EXPECT_EQ(slot.Looks().Count(), looks) << "the box keeps no look of its own";

    g_painted = 0;
    // The hooked box paints nothing ahead: the hook is never called and nothing is kept at its
    // size.
    hooked.SetDrawHook(reinterpret_cast<std::uintptr_t>(&CountPainted), 0);
    hooked.PaintLooksAhead();
    EXPECT_EQ(g_painted, 0);
    EXPECT_FALSE(kept(1, {size.cx + 1, size.cy}));

    // The glyph box adds nothing to the kept skin states.
    const std::size_t before = KeptSkinStateCount();
    glyph.PaintLooksAhead();
    EXPECT_EQ(KeptSkinStateCount(), before);
}

TEST_F(OptionBoxControlTest, TheTooltipExistsOnlyWithATextAndGoesWithTheControl) {
    LayeredOptionBox plain, tipped;
    // Same pictures for both; only tipped has tooltip text.
    plain.Create(host, {.left = 10, .top = 10}, {.pictures = SlotPictures()});
    tipped.Create(host, {.left = 100, .top = 10}, {.pictures = SlotPictures(), .tooltip = "播放"});
    EXPECT_EQ(plain.Tooltip().GetWindow(), nullptr);
    const HWND tip = tipped.Tooltip().GetWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tipped.Tooltip().GetToolCount(), 1);
    // The tool's area in the host window, as the tooltip holds it.
    const auto toolRect = [&] {
        const sbtest::HeldTool tool = sbtest::ToolOf(tip, host, static_cast<UINT_PTR>(tipped.GetControlId()));
        EXPECT_TRUE(tool.found);
        return tool.rect;
    };
    const RECT before = toolRect();
    EXPECT_EQ(before.left, 100);
    EXPECT_EQ(before.top, 10);
    EXPECT_EQ(before.right - before.left, tipped.LayeredObject::Width());
    // Moving the box to left 150 moves the tool with it, keeping its width, top and bottom.
    tipped.Move({.left = 150});
    EXPECT_EQ(tipped.LayeredObject::Left(), 150);
    const RECT after = toolRect();
    EXPECT_EQ(after.left, 150) << "the tool follows the box";
    EXPECT_EQ(after.top, 10);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom, before.bottom);
    // Destroying the control destroys the tooltip window and empties the text.
    tipped.DestroyControl();
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_TRUE(tipped.TooltipText.empty());
}

TEST_F(OptionBoxControlTest, CreateAndDestroyCyclesReleaseSurfacesAndTooltips) {
    const sbtest::GuiObjectCounts before = sbtest::CountGuiObjects();
    // Forty rounds; each box is destroyed at the end of its block with a fade still running from
    // Redraw(1).
    for (int i = 0; i < 40; ++i) {
        HDC surface = nullptr;
        HWND tip = nullptr;
        int id = 0;
        {
            LayeredOptionBox box;
            id = box.Create(host, {.left = 10, .top = 10, .width = 100, .height = 30},
                            {.pictures = SlotPictures(), .tooltip = "提示"});
            box.Redraw(9);
            box.Redraw(1);  // a fade running when the box goes
            surface = Surface(box);
            tip = box.Tooltip().GetWindow();
            ASSERT_NE(surface, nullptr);
        }
        // Once the box is gone its surface DC no longer names a GDI object, its tooltip window is
        // gone and its entry is free for reuse.
        ASSERT_EQ(GetObjectType(surface), 0u) << i;
        ASSERT_FALSE(IsWindow(tip)) << i;
        ASSERT_TRUE(ControlEntry(host, id)->Free) << i;
    }
    const sbtest::GuiObjectCounts after = sbtest::CountGuiObjects();
    // Handle counts may be unavailable; when they are read, the GDI and USER counts must end
    // within 10 of where they began.
    if (before.available) {
        EXPECT_NEAR(double(after.gdi), double(before.gdi), 10.0);
        EXPECT_NEAR(double(after.user), double(before.user), 10.0);
    }
}

}  // namespace
