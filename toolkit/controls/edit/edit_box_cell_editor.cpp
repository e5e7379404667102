#include "toolkit/controls/edit/edit_box_cell_editor.h"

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
    bounds_ = RECT{p.left, p.top, p.left + p.width, p.top + p.height};
    hidden_ = hadFocus_ = false;
    original_ = p.text;
    edited_ = false;
    // Set after the text went in: only the user's changes count.
    box_.SetChangedHandler([this](std::intptr_t) { edited_ = true; });
    box_.SetKeyDownHandler(p.keyDownRoutine);
    box_.SetDeactivatedHandler(p.deactivatedRoutine);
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
    if (!IsOpen() || closing_) return;
    closing_ = true;
    box_.DestroyControl();
    // The routines were this edit's: the next one sets its own.
    box_.SetKeyDownHandler({});
    box_.SetDeactivatedHandler({});
    closing_ = false;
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

}  // namespace toolkit
