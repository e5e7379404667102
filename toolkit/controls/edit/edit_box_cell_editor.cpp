#include "toolkit/controls/edit/edit_box_cell_editor.h"

#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"

namespace toolkit {

EditBoxCellEditor::~EditBoxCellEditor() { Close(); }

bool EditBoxCellEditor::Open(const Placement& p) {
    if (IsOpen()) return true;
    const int id = box_.Create(p.host, {.container = p.container,
                                        .left = p.left,
                                        .top = p.top,
                                        .width = p.width,
                                        .height = p.height,
                                        .text = p.text,
                                        .backColor = p.backColour,
                                        .backAlpha = p.backAlpha,
                                        .borderShown = p.border});
    if (id == 0) return false;
    ++edit_;
    bounds_ = RECT{p.left, p.top, p.left + p.width, p.top + p.height};
    hidden_ = hadFocus_ = false;
    original_ = p.text;
    edited_ = false;
    host_ = p.host;
    owner_ = p.owner;
    keyDownRoutine_ = p.keyDownRoutine;
    deactivatedRoutine_ = p.deactivatedRoutine;
    commit_ = p.commit;
    // Set after the text went in: only the user's changes count.
    box_.SetChangedHandler([this](std::intptr_t) { edited_ = true; });
    box_.SetKeyDownHandler([this](EventArgsView args) { return OnKeyDown(args); });
    box_.SetDeactivatedHandler([this](EventArgsView args) { return OnDeactivated(args); });
    box_.TakeFocus();
    box_.Refresh();
    return true;
}

std::string EditBoxCellEditor::Text() const {
    if (!IsOpen()) return {};
    // An untouched box gives back exactly what it was given, also where its input rules would
    // have dropped a character of the cell's text.
    return edited_ ? box_.Model().Text() : original_;
}

void EditBoxCellEditor::Close() {
    if (IsOpen() && !closing_) {
        closing_ = true;
        box_.DestroyControl();
        closing_ = false;
    }
    keyDownRoutine_ = {};
    deactivatedRoutine_ = {};
    commit_ = nullptr;
    owner_ = 0;
}

void EditBoxCellEditor::Follow(std::optional<RECT> bounds) {
    if (!IsOpen()) return;
    if (!bounds) {
        if (hidden_) return;
        hadFocus_ = box_.IsFocused() != 0;
        hidden_ = true;
        box_.Visible(0);
        return;
    }
    if (!EqualRect(&*bounds, &bounds_)) {
        bounds_ = *bounds;
        box_.Move({.left = bounds_.left,
                   .top = bounds_.top,
                   .width = bounds_.right - bounds_.left,
                   .height = bounds_.bottom - bounds_.top});
    }
    if (hidden_) {
        hidden_ = false;
        box_.Visible(1);
        if (hadFocus_) box_.TakeFocus();
    }
}

std::intptr_t EditBoxCellEditor::OnKeyDown(EventArgsView args) {
    const unsigned edit = edit_;
    // Copies: the routine may end the edit, which clears the stored ones.
    const EventRoutine routine = keyDownRoutine_;
    const std::intptr_t answer = routine.Call(args);
    if (answer == 0 || edit != edit_ || !IsOpen() || args.size() < 2) return answer;
    switch (args[1]) {
        case VK_RETURN:
            Finish(true, true);
            return 0;
        case VK_ESCAPE:
            Finish(false, true);
            return 0;
        default:
            return answer;
    }
}

std::intptr_t EditBoxCellEditor::OnDeactivated(EventArgsView args) {
    const unsigned edit = edit_;
    const EventRoutine routine = deactivatedRoutine_;
    const std::intptr_t answer = routine.Call(args);
    // The focus goes elsewhere: it stays there.
    if (!closing_ && edit == edit_ && IsOpen()) Finish(true, false);
    return answer;
}

void EditBoxCellEditor::Finish(bool keepText, bool returnFocus) {
    if (!IsOpen() || closing_) return;
    if (!keepText) edited_ = false;
    const unsigned edit = edit_;
    const HWND host = host_;
    const int owner = owner_;
    const std::function<void()> commit = commit_;
    if (commit) commit();
    // A list that left its editor open (or none to ask) still sees it go.
    if (edit == edit_ && IsOpen()) Close();
    if (returnFocus && owner > 0 && edit == edit_) {
        SendWindowMessage(host, kSetFocusControlMessage, static_cast<WPARAM>(owner), 0);
    }
}

}  // namespace toolkit
