// Window composition: the window picture (LayeredWindow::PictureDC: background, frame, layers,
// caption) with every shown control's cached surface and the embedded child windows over it, in
// one 32-bit premultiplied picture, the composite (LayeredWindow::CompositeDC, mirrored in the
// property "Fcsx_gycj"), and the ways it reaches the screen.
//
// Each window keeps its composite for its whole life. A composition of the whole window redraws
// all of it; a composition of one control's rectangle (or any rectangle) redraws only that part,
// in place, from the same layers in the same order, so its pixels equal those of a whole one.
// Presenting pushes only the part that changed: UpdateLayeredWindowIndirect with a dirty
// rectangle for a layered window, a BitBlt of the rectangle for a window painted by BitBlt.
//
// The z-order of controls is their entry order: later entries are drawn later. A container clips
// the controls inside it to its rectangle shrunk by its clip inset (rounded by its clip corner),
// and a window with a rounded outline ("CK_bkdkd", "Ck_tmyjd") clips every control to it.
// User-interface thread only; a window's composition renders its embedded children inside it.
#pragma once

#include <windows.h>

#include <optional>

#include "toolkit/window/layered_output.h"

namespace toolkit {

class LayeredWindow;
struct LayeredWindowRecord;

// The record of a toolkit window, found among the records by its window (no property is read:
// the composition and presenting run for every hover and look it up often); null for any other
// window or a record that is free.
LayeredWindowRecord* RecordOfWindow(HWND window);

// A running background cross-fade as the composition draws it: the old picture under the window
// picture, which goes over it at alpha.
struct FadeUnderlay {
    HDC picture = nullptr;
    int alpha = 255;
};

// What a composition covers: the whole window (neither given), one control's rectangle, or a
// rectangle in window coordinates.
struct CompositionPart {
    std::optional<int> controlId = std::nullopt;
    std::optional<RECT> rect = std::nullopt;
};

// The window's running cross-fade ("Fc_Bjjbz" 1: its FadeDC at the alpha in "Fc_Jbtmd"); none
// when no fade runs.
std::optional<FadeUnderlay> RunningFade(HWND window);

// Composes the window (a toolkit window) into its kept composite: the whole of it, or only the
// part, everything else kept as last composed. The composite has the size of the window's
// rectangle (while a show or close effect plays, the size the window had when it began); a
// missing one is made (transparent outside the part composed). The rectangle
// composed (cut to the window; empty when nothing of it is inside), or none for a window that is
// no toolkit window, a control ID outside its table, or a surface that cannot be made.
std::optional<RECT> ComposeWindowTree(HWND window, const std::optional<FadeUnderlay>& fade = std::nullopt,
                                      const CompositionPart& part = {});

// The same composition into a new surface holding the whole window (outside the part: as last
// composed), for snapshots and pixel queries. The kept composite is not changed: it stays what
// the screen shows, so later partial presents never leave the screen behind it. For a window
// that is no toolkit window, a transparent surface of its size.
DibSurface RenderWindowTree(HWND window, const std::optional<FadeUnderlay>& fade = std::nullopt,
                            const CompositionPart& part = {});

// Under an embedded child window of a window painted by BitBlt: the pictures of its ancestors
// (not their controls) that lie beneath it, blended into dc in the child's coordinates, the
// direct parent's running cross-fade included.
void RenderParentBackground(HWND window, HDC dc);

// Narrows dc's clip for the surface of control controlId: to rect when given, to the rectangle
// (shrunk by its clip inset, rounded by its clip corner) of every container around the control,
// and to the window's rounded outline when "CK_bkdkd" is 1 or more.
void SetRoundClipRegion(HWND window, int controlId, HDC dc, const std::optional<RECT>& rect = std::nullopt);

// Puts part of the window's composite on screen: a layered window ("FC_Jytm" 1) gets the part
// through UpdateLayeredWindowIndirect (the whole picture when Windows refuses a part); any other
// window gets it by BitBlt onto its client area, its visible child windows excluded. Nothing is
// put on screen while a show or close effect plays: its frames show the composite. False when
// the window has no composite.
bool PresentCompositePart(HWND window, const RECT& part);

// The rectangle's pixels of a 32-bit surface become transparent black (within dc's clip).
void ClearSurfaceRect(HDC dc, const RECT& rect);

}  // namespace toolkit
