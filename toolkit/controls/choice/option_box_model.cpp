/*
 * Holds the option box's look data and message rules apart from its window, reaching the control
 * only through OptionBoxView. The setup functions fill one look's fields before the box is
 * entered; the later setters change them, most without a redraw. OnOptionMessage turns mouse and
 * focus messages into redraw reasons (1 hot, 2 normal, 3 pressed). A release after a press applies
 * the group rule. CheckOptionInGroup and RedrawOptionState work on the host's control table by ID.
 */
#include "toolkit/controls/choice/option_box_model.h"

#include "toolkit/controls/base/control_kind.h"
#include "toolkit/window/deferred_redraw.h"
#include "toolkit/window/layered_object.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"

namespace toolkit {

FourPictures WithNormalFallback(const FourPictures& pictures) {
    FourPictures result = pictures;
    // Index 0 is never touched: {A, empty, C, empty} becomes {A, A, C, A}. An empty normal picture
    // leaves the empty slots empty.
    for (std::size_t i = 1; i < result.size(); ++i) {
        if (result[i].empty()) result[i] = result[0];
    }
    return result;
}

void SetupFacePictures(const FourPictures& pictures, bool skinLoaded, std::optional<int> showTitle,
                       FourPictures& images, int& showTitleField) {
    // There are three cases. Without a skin but with a normal picture, the pictures are kept and
    // the title defaults to hidden. With a skin, the pictures stay as they were and the title
    // defaults to shown. With neither, nothing changes.
    if (!skinLoaded && !pictures[0].empty()) {
        images = WithNormalFallback(pictures);
        showTitleField = showTitle.value_or(0);
    } else if (skinLoaded) {
        showTitleField = showTitle.value_or(1);
    }
}

int ReplacePictures(const std::array<std::optional<drawing::Bytes>, 4>& pictures, std::optional<int> showTitle,
                    FourPictures& images, int& showTitleField) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i]) images[i] = *pictures[i];
    }
    if (showTitle) showTitleField = *showTitle;
    return showTitleField;
}

void OptionBoxModel::SetupFace(const OptionFaceSetup& setup) {
    FaceMode = 1;
    FaceKind = 2;
    TooltipText = setup.tooltip;
    CheckedLooksPressed = setup.checkedLooksPressed;
    SetupFacePictures(setup.pictures, setup.skinLoaded, setup.showTitle, BackgroundImages, ShowTitle);
}

void OptionBoxModel::SetupIcon(const OptionIconSetup& setup) {
    FaceMode = 1;
    Icon = setup.icon;
    HighlightColor = setup.highlight.value_or(0xFFFFFF);
    IconLayout = setup.iconLayout;
    FaceKind = 0;
    CheckedLooksPressed = setup.checkedLooksPressed;
}

void OptionBoxModel::SetGlyphImages(const FourPictures& checked, const FourPictures& unchecked, int redraw) {
    CheckedGlyphImages = WithNormalFallback(checked);
    UncheckedGlyphImages = WithNormalFallback(unchecked);
    ImageMode = 1;
    // The pictures are stored and ImageMode is set even when no redraw is asked for.
    if (redraw) view_.RedrawOption(9);
}

int OptionBoxModel::Checked(std::optional<int> value) {
    if (!value) return view_.CheckState();
    // The value is stored as given, not narrowed: 5 stays 5 and counts as checked.
    view_.SetCheckState(*value);
    view_.StopOptionFades();
    view_.RedrawOption(9);
    return *value;
}

int OptionBoxModel::GetFocusMark(std::optional<int> value) {
    if (value) FocusMark = *value;
    return FocusMark;
}

int OptionBoxModel::SetBackgroundImages(const std::array<std::optional<drawing::Bytes>, 4>& pictures,
                                        std::optional<int> showTitle) {
    return ReplacePictures(pictures, showTitle, BackgroundImages, ShowTitle);
}

int OptionBoxModel::Image(std::optional<drawing::Bytes> icon, std::optional<int> layout) {
    if (icon) Icon = std::move(*icon);
    if (layout) IconLayout = *layout;
    return IconLayout;
}

void OptionBoxModel::Reset() {
    // Fades stop first, and the tooltip goes before its text is cleared.
    view_.StopOptionFades();
    ImageMode = 0;
    CheckedGlyphImages = {};
    UncheckedGlyphImages = {};
    FocusMark = FaceMode = FaceKind = 0;
    Icon.clear();
    HighlightColor = 0;
    IconLayout = CheckedLooksPressed = 0;
    BackgroundImages = {};
    ShowTitle = 0;
    view_.DestroyTooltip();
    TooltipText.clear();
}

std::optional<std::intptr_t> OptionBoxModel::OnOptionMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_MOUSEHOVER:
            view_.RedrawOption(1);
            break;
        case WM_MOUSELEAVE:
            // Leaving the box drops a pending press, so a later release applies no group rule.
            Pressed = 0;
            view_.RedrawOption(2);
            break;
        case WM_LBUTTONDOWN:
            Pressed = 1;
            view_.StopOptionFades();
            view_.RedrawOption(3);
            break;
        case WM_LBUTTONUP:
            // Only a release that follows a press applies the group rule.
            if (Pressed) view_.ApplyGroupRule();
            Pressed = 0;
            break;
        case BM_GETCHECK:
            return view_.CheckState() != 0 ? 1 : 0;
        case BM_SETCHECK:
            // Only wParam 1 checks; 0, 2 or any other value unchecks. No redraw follows here.
            view_.SetCheckState(wParam == 1 ? 1 : 0);
            break;
        case WM_DESTROY:
            Reset();
            break;
        case WM_KILLFOCUS:
            view_.RedrawOption(2);
            Pressed = 0;
            break;
        case WM_SETFOCUS:
            view_.RedrawOption(1);
            break;
        case WM_SHOWWINDOW:
            view_.MoveTooltipTool(wParam == 1);
            break;
        default:
            break;
    }
    return std::nullopt;
}

void CheckOptionInGroup(HWND host, int id) {
    LayeredWindowRecord* record = WindowRecordOf(host);
    // Nothing happens when the host is no toolkit window or id names no control.
    if (!record || !record->Control(id)) return;
    const int container = record->Control(id)->ContainerId;
    // Only glyph boxes form groups: a click on a face-look box (a board slot) unchecks nothing.
    const bool grouped = record->Control(id)->Kind == kKindOptionBoxWithFont;
    // The table can change under the messages (a routine may create or destroy controls): walk
    // it by number and look each entry up again.
    for (int entry = 1; grouped && entry <= record->ControlCount(); ++entry) {
        // ControlCount is read afresh on each pass, so entries added meanwhile are walked too.
        const ControlRecord* control = record->Control(entry);
        if (!control || control->Kind != kKindOptionBoxWithFont || control->ContainerId != container) continue;
        const int member = control->ControlId;
        // Only boxes that answer checked are unchecked and redrawn with reason 2; the clicked box
        // is among them when it was checked.
        if (SendControlMessage(member, host, BM_GETCHECK, 0, 0) != 1) continue;
        SendControlMessage(member, host, BM_SETCHECK, 0, 0);
        RedrawOptionState(host, member, 2, 1, 0);
        // The record is fetched again after the messages. When the window has gone, the walk and
        // the final check both stop.
        record = WindowRecordOf(host);
        if (!record) return;
    }
    // A box outside the groups skips the walk but is still checked here and redrawn hot.
    SendControlMessage(id, host, BM_SETCHECK, 1, 0);
    RedrawOptionState(host, id, 1, 1, 0);
}

void RedrawOptionState(HWND host, int id, int state, int a, int b) {
    // Within a mouse release the pictures follow once the release (and its click routine) is done.
    if (DeferRedraw(host, id, state, a, b)) return;
    ControlRecord* entry = ControlEntry(host, id);
    // Free entries and entries without a control object are skipped.
    if (!entry || entry->Free || !entry->Control) return;
    entry->Control->Redraw(state, a, b);
}

}  // namespace toolkit
