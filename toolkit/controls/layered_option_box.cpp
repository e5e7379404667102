/*
 * Creates and paints a choice box that holds a checked state, drawn in one of three looks: a face
 * (optionally skinned), a pair of image sets, or drawn shapes. The three creators (Create,
 * CreateWithImage, CreateWithGlyph) each refuse a second creation or an unknown host, set up their
 * look, and then share Enter, which registers the control, sends its type name and sets the
 * initial state. Redraw chooses between a fading repaint (reasons 1 and 2) and a plain repaint.
 * Paint picks the painter from FaceMode, then ImageMode, and otherwise the drawn look. Only Create
 * makes the tooltip, whose tool OnMessage moves after each WM_MOVE.
 */
#include "toolkit/controls/layered_option_box.h"

#include "drawing/graphics.h"
#include "toolkit/controls/choice_face.h"
#include "toolkit/controls/option_box_painter.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// Sent to the window with kTypeNameMessage once the control exists.
constexpr char kOptionBoxTypeName[] = "分层_单选框";
// Size used when the place leaves width or height empty.
constexpr int kDefaultWidth = 80;
constexpr int kDefaultHeight = 25;

}  // namespace

// Shared by all three creators. The type name and the checked state are set only after
// LayeredControl::Create returns an ID, because SendControlMessage addresses the control by that
// ID.
int LayeredOptionBox::Enter(HWND host, const OptionBoxPlace& p, int kind, const drawing::SkinImage* skin) {
    const int id = LayeredControl::Create({.host = host,
                                           .container = p.container,
                                           .left = p.left,
                                           .top = p.top,
                                           .width = p.width.value_or(kDefaultWidth),
                                           .height = p.height.value_or(kDefaultHeight),
                                           .title = p.title,
                                           .tabStop = 1,
                                           .visible = 1,
                                           .skin = skin,
                                           .kind = kind});
    // A refused entry returns 0 with no type name and no state set.
    if (id == 0) return 0;
    SendControlMessage(id, host, kTypeNameMessage, reinterpret_cast<WPARAM>(kOptionBoxTypeName), 0);
    SetState(p.checked);
    return id;
}

int LayeredOptionBox::Create(HWND host, const OptionBoxPlace& place, OptionFaceSetup face) {
    // A second call returns the existing ID and changes nothing, not even the face.
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    // Overrides whatever the caller put in face.skinLoaded: true only for a skin that is given and
    // loaded.
    face.skinLoaded = place.skin && place.skin->IsLoaded();
    SetupFace(face);
    const int id = Enter(host, place, kKindOptionBox, place.skin);
    // The tooltip is made only for a created box with tooltip text. Its tool is keyed by the
    // control ID over the box's absolute bounds at creation.
    if (id != 0 && !TooltipText.empty()) {
        tooltip_.Create(host);
        tooltip_.AddTool(GetAbsoluteBounds(), TooltipText, static_cast<UINT_PTR>(id));
    }
    return id;
}

int LayeredOptionBox::CreateWithImage(HWND host, const OptionBoxPlace& place, const OptionIconSetup& icon) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    SetupIcon(icon);
    // No tooltip is made here, unlike in Create.
    return Enter(host, place, kKindImageOptionBox, place.skin);
}

int LayeredOptionBox::CreateWithGlyph(HWND host, const OptionBoxPlace& place) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    SetupGlyph();
    // The glyph look never takes a skin, whatever place.skin holds.
    return Enter(host, place, kKindOptionBoxWithFont, nullptr);
}

void LayeredOptionBox::SetDrawHook(std::uintptr_t routine, int mode) {
    drawHookRoutine_ = routine;
    drawHookMode_ = mode;
}

void LayeredOptionBox::MoveTooltipTool(bool shown) {
    // A hidden box gets an empty rectangle, so its tool has no hover area. The tool is keyed by
    // the same control ID that Create used.
    tooltip_.SetToolRect(static_cast<UINT_PTR>(GetControlId()), shown ? GetAbsoluteBounds() : RECT{0, 0, 0, 0});
}

void LayeredOptionBox::Paint(HDC dc, int reason) {
    drawing::Graphics graphics;
    const int id = GetControlId();
    // Nothing is drawn when no Graphics can be made on dc.
    if (!graphics.CreateFromHDC(dc, std::nullopt, drawHookRoutine_, id, drawHookMode_)) return;
    const RECT bounds = GetAbsoluteBounds();
    const FontRecord font = BuildFontRecord();
    drawing::SkinImage skin;
    const int skinMode = LayeredObject::GetSkin(skin);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    // The look starts at 0,0 because it is drawn on the control's own surface. For bounds of
    // 10..90 by 5..30 it is 80 by 25. Reason 1 marks it hot and reason 3 pressed.
    const ChoiceLook look{.left = 0,
                          .top = 0,
                          .width = bounds.right - bounds.left,
                          .height = bounds.bottom - bounds.top,
                          .title = GetTitle(),
                          .hot = reason == 1,
                          .checked = GetState() != 0,
                          .pressed = reason == 3,
                          .disabled = GetDisabledFlag() != 0,
                          .font = font};
    // FaceMode wins over ImageMode. The skin is handed over only when GetSkin reported a non-zero
    // mode.
    if (FaceMode != 0) {
        PaintChoiceFace(graphics, look, *this, skinMode != 0 ? &skin : nullptr);
    } else if (ImageMode != 0) {
        PaintImageOption(graphics, look, CheckedGlyphImages, UncheckedGlyphImages);
    } else {
        PaintDrawnOption(graphics, look, IsFocused() != 0, FocusMark);
    }
    // The hook runs after the look is painted and before the flush, so its drawing lies on top.
    CallDrawHookPainted(drawHookRoutine_, drawHookMode_, id, static_cast<std::intptr_t>(graphics.GetHandle()), dc);
    // A synchronous flush makes the drawing reach dc before Delete and before the caller presents
    // or fades it.
    graphics.Flush(Gdiplus::FlushIntentionSync);
    graphics.Delete();
}

void LayeredOptionBox::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // Reasons 1 and 2 paint a fresh surface and hand it to StartFade, which takes it by move.
    // Nothing happens when the surface cannot be made.
    if (reason == 1 || reason == 2) {
        DibSurface picture = CreateSurfaceDC();
        if (!picture) return;
        Paint(picture.GetHDC(), reason);
        StartFade(std::move(picture), {.id = GetControlId(),
                                       .width = LayeredObject::Width(),
                                       .height = LayeredObject::Height()});
        return;
    }
    const HDC surface = PrepareSurface(reason);
    if (!surface) return;
    Paint(surface, reason);
    // Reason 0 paints without presenting.
    if (reason != 0) Present();
}

std::optional<std::intptr_t> LayeredOptionBox::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOVE && !TooltipText.empty()) {
        // The tool follows the box once it has moved.
        const std::intptr_t answer = DefaultMessageProc(window, message, wParam, lParam);
        MoveTooltipTool(true);
        return answer;
    }
    return OnOptionMessage(message, wParam, lParam);
}

}  // namespace toolkit
