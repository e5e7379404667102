/*
 * Implements the shared control part of the option and check boxes: entering the box into its
 * host, keeping its tooltip tool over the box, and building the ChoiceLook the painters draw from.
 */
#include "toolkit/controls/choice/choice_control.h"

#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"

namespace toolkit {

int ChoiceBox::EnterBox(HWND host, const ChoiceBoxPlace& p, int kind, const drawing::SkinImage* skin,
                        SIZE defaultSize, const char* typeName) {
    // A missing width or height takes the box's default size; every box is entered as a visible
    // tab stop.
    const int id = LayeredControl::Create({.host = host,
                                           .container = p.container,
                                           .left = p.left,
                                           .top = p.top,
                                           .width = p.width.value_or(defaultSize.cx),
                                           .height = p.height.value_or(defaultSize.cy),
                                           .title = p.title,
                                           .tabStop = 1,
                                           .visible = 1,
                                           .skin = skin,
                                           .kind = kind,
                                           .typeName = typeName});
    return id;
}

void ChoiceBox::AddTooltip(const std::string& text) {
    // An empty text creates no tooltip window at all.
    if (text.empty()) return;
    tooltip_.Create(GetHostWindow());
    // The tool is keyed by the control ID, which PlaceTool uses later to move it.
    tooltip_.AddTool(GetAbsoluteBounds(), text, static_cast<UINT_PTR>(GetControlId()));
}

void ChoiceBox::PlaceTool(bool shown) {
    // A hidden box gets an empty tool rectangle, so no area of the window raises its tip.
    tooltip_.SetToolRect(static_cast<UINT_PTR>(GetControlId()), shown ? GetAbsoluteBounds() : RECT{0, 0, 0, 0});
}

std::optional<std::intptr_t> ChoiceBox::MoveTool(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                 const std::string& text) {
    if (message != WM_MOVE || text.empty()) return std::nullopt;
    // The default processing runs first, so the bounds PlaceTool reads are the moved ones.
    const std::intptr_t answer = DefaultMessageProc(window, message, wParam, lParam);
    PlaceTool(true);
    return answer;
}

void ChoiceBox::ResetDefaults() {
    // Kept pictures are dropped before the base defaults are restored.
    keptLooks_.Clear();
    LayeredControl::ResetDefaults();
}

SIZE ChoiceBox::BoxSize() const {
    const RECT bounds = GetAbsoluteBounds();
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

ChoiceLook ChoiceBox::BoxLook(int reason, bool checked) {
    const SIZE size = BoxSize();
    // Left and top are 0 because the picture is painted onto the box's own surface. Reason 2
    // (leave) marks the look neither hot nor pressed.
    return ChoiceLook{.left = 0,
                      .top = 0,
                      .width = size.cx,
                      .height = size.cy,
                      .title = GetTitle(),
                      .hot = reason == 1,
                      .checked = checked,
                      .pressed = reason == 3,
                      .disabled = GetDisabledFlag() != 0,
                      .font = BuildFontRecord()};
}

}  // namespace toolkit
