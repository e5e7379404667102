// Changing a window's background (colour, alpha, picture, mode), at once or with a cross-fade
// from the old picture.
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

void LayeredWindow::SetBackground(std::optional<int> backColor, std::optional<int> backAlpha,
                                  std::optional<drawing::Bytes> picture, std::optional<int> mode,
                                  std::optional<int> crossFade, std::optional<int> fadeInterval) {
    const HWND window = WindowHandle;
    RECT client{};
    GetClientRect(window, &client);
    if (backColor) BackColor = *backColor;
    if (backAlpha) BackAlpha = *backAlpha;
    // The mode stays the window's until one is given, with or without a picture.
    const int keptMode = BackgroundMode;
    if (picture) {
        TakeBackgroundPicture(*picture, keptMode);
        PreparePictureSurface(BackgroundPicture);
    }
    BackgroundMode = mode.value_or(keptMode);

    if (IsEmbeddedChild) {
        // The owner's picture holds this window's: the owner repaints it.
        RepaintPending = 1;
        if (GetPropInt(OwnerWindow, kPropLayered) == 1) {
            PostMessageA(window, WM_PAINT, 0, 0);
        } else {
            InvalidateRect(window, nullptr, FALSE);
        }
        return;
    }
    if (!WindowRecordOf(window)) return;

    if (crossFade.value_or(0) != 0 && PictureDC) {
        // The old picture, kept while the new one fades in over it. A fade still running loses
        // its old picture here (the surface frees it) and starts again from the current one.
        DibSurface old = CreateMemoryDC(client.right - client.left, client.bottom - client.top);
        if (old) {
            BitBlt(old.GetHDC(), 0, 0, client.right - client.left, client.bottom - client.top, PictureDC.GetHDC(),
                   0, 0, SRCCOPY);
            Repaint(0, 0);
            StartBackgroundFade(std::move(old), fadeInterval);
            return;
        }
    }
    Repaint(1, 0);
    if (GetPropInt(window, kPropLayered) == 1) return;
    if (const LayeredWindowRecord* record = WindowRecordOf(window)) {
        const std::vector<HWND> children = record->EmbeddedWindows;  // a repaint may change the list
        for (HWND child : children) {
            SendWindowMessage(child, kRequestRepaintMessage, 0, 0);
            InvalidateRect(child, nullptr, FALSE);
        }
    }
}

}  // namespace toolkit
