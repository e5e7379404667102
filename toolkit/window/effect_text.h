// Text measuring and effect text, shared by every painter that draws text.
//
// MeasureTextSize gives a text's pixel size in a font. DrawTextBlock draws effect text: the text
// in its colour over a one-pixel outline and a soft glow in a second colour (the glow is the text
// drawn into a layer, scaled down by the blur divisor and up again, one pixel right and down).
// A painter that wants plain text draws it with the drawing library's DrawString.
//
// Fonts are made once per face, size and style and kept (a family lookup is the slow part of
// text drawing); the measuring context is made once. The layers of a DrawTextBlock are its own,
// so a draw hook that draws text inside a call cannot disturb it. User-interface thread only.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "drawing/graphics_operations.h"
#include "drawing/text_objects.h"

namespace toolkit {

// A measured box as MeasureTextSize answers it: each side rounded down, plus one.
SIZE MeasuredSize(const drawing::RectF& box);

// The width of the text in the font (GDI+ world units: pixels here), its height into height when
// given. format: the layout; null or one never created is the GDI+ default. A face that is not
// installed measures in the font drawn instead (CreateToolkitFont); with no font at all the box is
// empty (1 x 1).
int MeasureTextSize(const std::string& text, const std::string& face, int size, int style,
                    const drawing::StringFormat* format = nullptr, int* height = nullptr);

// The faces a font falls back to when the face asked for is not installed, in order.
inline constexpr const char* kFallbackFaceYaHei = "微软雅黑";
inline constexpr const char* kFallbackFaceSongTi = "宋体";

// font := the first of faces that is installed, in that size, style and unit; when none is, the
// generic sans-serif family's (its regular face when it lacks the style). False only when GDI+
// makes no font at all (font is then empty).
bool CreateFontFromFaces(drawing::Font& font, std::initializer_list<std::string> faces, float size, int style,
                         Gdiplus::Unit unit = Gdiplus::UnitWorld);

// Every font the toolkit draws text with: the face asked for, else the fallback faces, else the
// generic family, so that text is always drawn. (On a system whose code page for non-Unicode
// programs is not the one the face names are written in, "宋体" and "微软雅黑" name no installed
// family: the text then shows in the generic family, garbled perhaps, but shown.)
bool CreateToolkitFont(drawing::Font& font, const std::string& face, float size, int style,
                       Gdiplus::Unit unit = Gdiplus::UnitWorld);

// The font of that face, size (world units) and style, shared. A face that is not installed gives
// the font the toolkit falls back to (CreateToolkitFont); null only when GDI+ makes no font at all.
std::shared_ptr<const drawing::Font> SharedFont(const std::string& face, float size, int style);

// The optional arguments of DrawTextBlock; each not given takes the default noted.
struct TextBlockOptions {
    std::optional<int> blur;                   // divisor of the glow layer: 4; 0 = no glow
    std::optional<std::string> face;           // "宋体"
    std::optional<int> style;                  // 0
    std::optional<float> size;                 // 12
    int horizontalAlignment = 0;               // 0 near, 1 centre, 2 far
    int verticalAlignment = 0;
    std::optional<int> wrap;                   // 1: wrap; 0: one line
    int ellipsis = 0;                          // non-zero: trimmed with an ellipsis
    const drawing::StringFormat* format = nullptr;  // the caller's layout; then the four above do nothing
    int clearType = 0;                         // non-zero: ClearType text, else anti-aliased
};

// The sizes of DrawTextBlock's layers for a box: the text and glow layers are width x height (the
// box's size truncated); the reduced layer is that divided by the blur, truncated. hasGlow is false
// for a blur below 1 or a reduced layer under one pixel: then only the outline and the text draw.
struct TextBlockLayers {
    int width = 0;
    int height = 0;
    int reducedWidth = 0;
    int reducedHeight = 0;
    bool hasGlow = false;
};
TextBlockLayers TextBlockLayerSizes(const drawing::RectF& box, int blur);

// Draws text in box on target: the glow (effect colour) at the box's corner, the outline (effect
// colour at alpha 100) at the four one-pixel offsets around (x + 1, y + 1), and the text (text
// colour at alpha 254) at (x + 1, y + 1). Colours are 0x00BBGGRR. The target keeps the text
// rendering hint set here (ClearType or anti-aliased with grid fit).
void DrawTextBlock(drawing::GraphicsOperations& target, const std::string& text, const drawing::RectF& box,
                   int textColor, int effectColor, const TextBlockOptions& options = {});

}  // namespace toolkit
