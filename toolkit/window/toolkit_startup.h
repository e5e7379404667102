// Toolkit start-up and the module state every window and control relies on: GDI+ running, the
// class icon and the shared cursors, the check-box and option-box glyph strips, the shadow window
// class, and the table of default fonts.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "drawing/image_strip.h"
#include "platform/unique_handle.h"

namespace toolkit {

// One font description, copied by value wherever it is handed on.
struct FontRecord {
    std::string FaceName;  // empty: the default applies
    int Size = 0;          // 0: the default applies
    int Style = 0;         // GDI+ FontStyle bits: 1 bold, 2 italic, 4 underline, 8 strikeout
    int TextColour = 0;    // 0x00BBGGRR, drawn at alpha 254
    int GlowOn = 0;        // non-zero: the text is drawn with a glow
    int GlowColour = 0;    // 0x00BBGGRR
    int GlowBlur = 0;      // reduction factor of the blurred copy
    bool operator==(const FontRecord&) const = default;
};

FontRecord MakeFontRecord(std::string face, int textColour, int glowColour, int size, int style, int glowOn,
                          int glowBlur);

// The module state that InitToolkit sets; it lives until the process ends.
struct ToolkitResources {
    HICON ToolkitIcon = nullptr;  // the 16 x 16 program icon (class icon of toolkit windows)
    HCURSOR HandCursor = nullptr;
    HCURSOR SizeWECursor = nullptr;
    HCURSOR IBeamCursor = nullptr;
    drawing::ImageStrip CheckGlyphStrip;   // six 21 x 16 frames
    drawing::ImageStrip OptionGlyphStrip;  // five 14 x 14 cells
    std::vector<UINT> ForwardedMessageList;
    // Default fonts keyed by (control kind, host window); entry 1 (kind 0, host 0) is the global
    // default and the only entry this program has.
    std::vector<FontRecord> DefaultFontList;
    std::vector<int> DefaultFontKinds;
    std::vector<HWND> DefaultFontHosts;
};

// Prepares the module state: GDI+ started, icon and cursors loaded, strips cut, the shadow class
// registered, one default font. Called once at start-up before any window exists; a later call
// changes nothing.
void InitToolkit();
bool ToolkitStarted();
const ToolkitResources& Toolkit();

// The window's class name is registered for the program's module with the toolkit's class
// settings (double clicks, redraw on size, the toolkit icon, the arrow cursor). False when
// RegisterClassExA fails (a name already registered included; that class stays as it was).
bool RegisterWindowClass(const std::string& className, WNDPROC procedure);
void UnregisterWindowClass(const std::string& className);

// The program's icon group (resource 0x81, else "DEFAULT_ICON") at 16 x 16 and 32 x 32, loaded
// once and kept for the life of the process; null where a size cannot be loaded.
HICON ProgramIcon(int size);

// The module of the running program.
HINSTANCE ProgramModule();

}  // namespace toolkit
