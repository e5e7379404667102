// ControlKind: the type code each control create operation enters in its window's control table.
#pragma once

namespace toolkit {

enum ControlKind : int {
    kKindLabel = 1,                // LayeredLabel::Create
    kKindComboBox = 2,             // LayeredComboBox::Create
    kKindOptionBoxWithFont = 3,    // LayeredOptionBox::CreateWithFont
    kKindCheckBoxAnimated = 4,     // LayeredCheckBox::CreateAnimated
    kKindPictureBox = 8,           // LayeredPictureBox::Create
    kKindEditBox = 11,             // LayeredEditBox::Create
    kKindSlider = 13,              // LayeredSlider::Create
    kKindVScrollBar = 14,          // LayeredVScrollBar::Create
    kKindHScrollBar = 15,          // LayeredHScrollBar::Create
    kKindButton = 16,              // LayeredButton::Create (colour skin)
    kKindStateImageButton = 17,    // LayeredButton::CreateWithStateImages
    kKindIconButton = 18,          // LayeredButton::CreateWithIcon
    kKindGraphicButtonGroup = 19,  // GraphicButtonGroup::Create
    kKindTileListBox = 22,         // GenericListBox::CreateTileView
    kKindHyperlink = 24,           // LayeredHyperlink::Create
    kKindReportList = 30,          // ReportList::Create
    kKindSpinButton = 31,          // LayeredSpinButton::Create
    kKindImageOptionBox = 41,      // LayeredOptionBox::CreateWithImage
    kKindOptionBox = 42,           // LayeredOptionBox::Create
    kKindTickCheckBox = 43,        // LayeredCheckBox::CreateWithTick
    kKindImageCheckBox = 44,       // LayeredCheckBox::CreateWithImages
    kKindSwitch = 45,              // LayeredCheckBox::CreateSwitch
    kKindDetailListBox = 46,       // GenericListBox::CreateDetailView

    // Kinds the toolkit tests for but no class registers.
    kKindSeparateVisibility = 9,
    kKindNotifiedContainer = 27,  // told when children are added, moved or removed
    kKindTabOrderEnd = 29,        // the window's Tab order stops at it
};

}  // namespace toolkit
