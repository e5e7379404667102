// Steps that the take-over of a top-level window and that of an embedded child window share.
#pragma once

#include <windows.h>

namespace toolkit {

class LayeredWindow;

// Gives the window a record of the window list (the first free one, else a new one) tied to the
// object, with the window routine to install; writes "Fc_lbID", "CK_Fcck" and the cursor mirror,
// keeps the class cursor and makes the record number the object's ID. The record number.
int EnterWindowRecord(LayeredWindow& object, HWND window);

// The caption font of a taken-over window: "微软雅黑" when installed, else "宋体" in bold.
void SetTakeOverCaptionFont(LayeredWindow& object);

// Puts the record's window routine in place of the window's procedure, keeping the old one
// (OldWindowProc and "Fc_hProc"). From then on the window's messages reach the object.
void InstallWindowRoutine(LayeredWindow& object, HWND window, int recordNumber);

}  // namespace toolkit
