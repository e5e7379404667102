// Small setters of a window: caption font, background mode, layered or BitBlt painting, the
// title-bar routines, and closing.
#include "toolkit/window/layered_window.h"

#include <shellapi.h>

#include "toolkit/window/layered_style.h"
#include "toolkit/window/window_helpers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

// Each call replaces all five title-button routines together, so changing one routine means
// passing the other four again.
void LayeredWindow::SetTitleButtonHandlers(EventRoutine menu, EventRoutine skin, EventRoutine minimize,
                                           EventRoutine maximize, EventRoutine close) {
    MenuButtonRoutine = std::move(menu);
    SkinButtonRoutine = std::move(skin);
    MinimizeButtonRoutine = std::move(minimize);
    MaximizeButtonRoutine = std::move(maximize);
    CloseButtonRoutine = std::move(close);
}

// An empty argument keeps the current caption setting, so a caller can change only the size or
// only the colour.
void LayeredWindow::SetFont(std::optional<std::string> face, std::optional<int> textColor, std::optional<int> size,
                            std::optional<int> style, std::optional<int> textMode, std::optional<int> effectColor,
                            std::optional<int> textOption, int redraw) {
    if (face) CaptionFontFace = *face;
    // A face that is not installed would be drawn in whatever GDI+ picks: the system's own
    // caption faces instead.
    if (face && !FontInstalled(*face)) CaptionFontFace = FontInstalled("微软雅黑") ? "微软雅黑" : "宋体";
    if (textColor) CaptionTextColor = *textColor;
    if (size) CaptionFontSize = *size;
    if (style) CaptionFontStyle = *style;
    if (textMode) CaptionTextMode = *textMode;
    if (effectColor) CaptionEffectColor = *effectColor;
    if (textOption) CaptionTextOption = *textOption;
    // Redraw happens only when redraw is nonzero and the window already has a record in the window
    // list; before that, the values are just stored for later drawing.
    if (redraw != 0 && WindowRecordNumber(WindowHandle) > 0) DrawCaptionText();
}

// An empty mode resets the mode to 0 rather than keeping the current one, unlike the optional
// arguments of SetFont.
void LayeredWindow::SetBackgroundMode(std::optional<int> mode, int redraw) {
    BackgroundMode = mode.value_or(0);
    if (redraw != 0) RedrawAll(1);
}

// Three things are kept in step: the window's layered style, the kPropLayered property and the
// Layered field. Any nonzero flag is stored as 1.
void LayeredWindow::SetLayered(int flag) {
    if (flag != 0) {
        MakeLayeredStyle(WindowHandle, false);
        SetPropValue(WindowHandle, kPropLayered, 1);
        Layered = 1;
    } else {
        ClearLayeredStyle(WindowHandle);
        SetPropValue(WindowHandle, kPropLayered, 0);
        Layered = 0;
    }
}

// A window that was never taken over is left alone. Otherwise the title-bar buttons are cleared
// and file drops are refused before PostClose, so no drop is accepted while the close is pending.
void LayeredWindow::Close() {
    if (!WindowHandle) return;
    TitleButtonStrip.Clear();
    AcceptDroppedFiles(WindowHandle, false);
    AcceptFiles = 0;
    PostClose();
}

}  // namespace toolkit
