// Shadow windows: a toolkit window that is painted by BitBlt and has a frame skin gets a separate
// layered window of the class "FCckyy" behind it, larger by the shadow width on every side,
// showing the skin's picture around the owner while the owner's own area stays transparent. The
// shadow is transparent to the mouse, disabled and a tool window: it never takes input, focus or
// a taskbar button. It is an owned window and goes with its owner; MoveShadow (message_delivery.h)
// keeps it at the owner's rectangle.
#pragma once

#include <windows.h>

#include "drawing/skin_image.h"

namespace toolkit {

inline constexpr char kShadowClassName[] = "FCckyy";

// One entry per shadow whose owner's skin holds a picture: the entry keeps its own copy of the
// skin. Entries are never removed; a free one is taken again by the next shadow.
struct ShadowEntry {
    HWND Window = nullptr;
    drawing::SkinImage Skin;
    bool Free = false;
};

int ShadowEntryCount();
// Entry n (1-based); null outside 1..ShadowEntryCount().
const ShadowEntry* GetShadowEntry(int number);
// The first free entry, 0 when none is free.
int FindFreeShadowEntry();

// Makes the shadow window of owner from the owner's frame skin: width = the skin's inset, outline
// corner = its corner size. Answers the shadow's handle (null when it cannot be made).
HWND CreateShadowWindow(HWND owner, const drawing::SkinImage& skin);

// The procedure of the "FCckyy" class, registered by InitToolkit.
LRESULT CALLBACK ShadowWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace toolkit
