/*
 * Builds the option box in one of three looks and paints it. Each create records the host and
 * fills the model's fields for its look (SetupFace, SetupIcon or SetupGlyph). It then calls Enter,
 * which enters the box at 80 by 25 unless the place gives a size, and sets the check state. Paint
 * picks the painter from FaceMode, then ImageMode. Redraw wraps Paint in RedrawBox with a cache
 * key for face looks. Messages go to the tooltip's MoveTool first and then to the model.
 */
#include "toolkit/controls/choice/layered_option_box.h"

#include "toolkit/controls/choice/choice_face.h"
#include "toolkit/controls/choice/option_box_painter.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr char kOptionBoxTypeName[] = "分层_单选框";
constexpr int kOptionBoxWidth = 80;
constexpr int kOptionBoxHeight = 25;

}  // namespace

int LayeredOptionBox::Enter(HWND host, const OptionBoxPlace& place, int kind, const drawing::SkinImage* skin) {
    const int id = EnterBox(host, place, kind, skin, {kOptionBoxWidth, kOptionBoxHeight}, kOptionBoxTypeName);
    // The place's check state is applied only when the entry succeeded.
    if (id != 0) SetState(place.checked);
    return id;
}

int LayeredOptionBox::Create(HWND host, const OptionBoxPlace& place, OptionFaceSetup face) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    // The caller's skinLoaded is overwritten: only the place's skin, when given and loaded,
    // decides it.
    face.skinLoaded = place.skin && place.skin->IsLoaded();
    SetupFace(face);
    const int id = Enter(host, place, kKindOptionBox, place.skin);
    // The tooltip is added only after a successful entry.
    if (id != 0) AddTooltip(TooltipText);
    return id;
}

int LayeredOptionBox::CreateWithImage(HWND host, const OptionBoxPlace& place, const OptionIconSetup& icon) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    SetupIcon(icon);
    return Enter(host, place, kKindImageOptionBox, place.skin);
}

int LayeredOptionBox::CreateWithGlyph(HWND host, const OptionBoxPlace& place) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    SetupGlyph();
    // The glyph look never takes a skin, whatever the place holds.
    return Enter(host, place, kKindOptionBoxWithFont, nullptr);
}

void LayeredOptionBox::Paint(drawing::GraphicsOperations& graphics, int reason, HDC clearSurface) {
    drawing::SkinImage skin;
    const int skinMode = LayeredObject::GetSkin(skin);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    ChoiceLook look = BoxLook(reason, GetState() != 0);
    look.clearSurface = clearSurface;
    // FaceMode wins over ImageMode, so a face box paints its face even when glyph pictures were
    // set.
    if (FaceMode != 0) {
        PaintChoiceFace(graphics, look, *this, skinMode != 0 ? &skin : nullptr);
    } else if (ImageMode != 0) {
        PaintImageOption(graphics, look, CheckedGlyphImages, UncheckedGlyphImages);
    } else {
        PaintDrawnOption(graphics, look, IsFocused() != 0, FocusMark);
    }
}

void LayeredOptionBox::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // The face looks are kept and copied back when painted again from the same values; the glyph
    // looks follow the focus and are painted each time.
    std::optional<std::string> lookKey;
    if (FaceMode != 0) {
        lookKey = ChoiceFaceKey(BoxLook(reason, GetState() != 0), *this, SkinMode() != 0 ? &Skin() : nullptr);
    }
    const auto paint = [this, reason](drawing::GraphicsOperations& graphics, HDC clearSurface) {
        Paint(graphics, reason, clearSurface);
    };
    // Hover, leave, focus and the group rule's state changes cross-fade; the rest show at once.
    RedrawBox(reason, reason == 1 || reason == 2, paint, std::move(lookKey));
}

void LayeredOptionBox::PaintLooksAhead() {
    // Nothing is painted ahead for glyph boxes, or for any box with a draw hook routine set.
    if (FaceMode == 0 || Hook().routine != 0) return;
    // Reason 1 is the hot look and 3 the pressed one.
    for (const int reason : {1, 3}) {
        DibSurface picture = CreateSurfaceDC();
        // A failed surface ends the whole pass, including the look not yet painted.
        if (!picture) return;
        PaintHooked(picture.GetHDC(), Hook(), GetControlId(), [&](drawing::GraphicsOperations& graphics) {
            Paint(graphics, reason, picture.GetHDC());
        });
    }
}

std::optional<std::intptr_t> LayeredOptionBox::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // When MoveTool answers the message, that answer ends it and the model never sees it.
    if (const auto moved = MoveTool(window, message, wParam, lParam, TooltipText)) return moved;
    return OnOptionMessage(message, wParam, lParam);
}

}  // namespace toolkit
