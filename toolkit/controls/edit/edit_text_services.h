// What the edit box's text model takes from the system: the code-page conversions of its text
// (code page 936, whatever the process's ANSI code page is) and the width of each character
// (measured with GDI+ for the face "微软雅黑" and for fonts whose characters do not fill the
// half-width and full-width cells; the cell rule for the others). A face is measured in the font
// the box draws it with: a face that is not installed in the toolkit's fallback font.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "drawing/graphics.h"
#include "drawing/text_objects.h"
#include "toolkit/controls/edit/edit_lines.h"

// The face whose characters are always measured; another face follows the cell rule where its
// characters fill the cells.
inline constexpr const char* kMeasuredEditFace = "微软雅黑";

// GBK text (up to its first zero byte) to UTF-16 code units, no terminator.
std::wstring GbkToUtf16(std::string_view text);
// UTF-16 code units (up to the first zero unit) to GBK; units GBK lacks become "?".
std::string Utf16ToGbk(std::wstring_view units);

// The code-page conversions an edit box model uses.
struct EditTextCodec {
    std::function<std::wstring(std::string_view)> toUtf16 = GbkToUtf16;
    std::function<std::string(std::wstring_view)> fromUtf16 = Utf16ToGbk;
};

// The cell rule at a font size.
CharMeasurer MakeCellRuleMeasurer(float fontSize);

// Widths measured with GDI+: each code unit alone, with the generic typographic format whose
// flags are set to 0x800 (trailing spaces measured), the font the toolkit draws the face with at
// the size and style in world units (CreateToolkitFont: the fallback font for a face that is not
// installed), on a context over a memory DC. A unit that cannot be measured (GDI+ making no font
// or failing) takes the cell rule's width. Widths are kept per unit, so each is measured once.
class GdiplusCharMeasurer {
public:
    GdiplusCharMeasurer(const std::string& face, float size, int style);
    ~GdiplusCharMeasurer();
    GdiplusCharMeasurer(const GdiplusCharMeasurer&) = delete;
    GdiplusCharMeasurer& operator=(const GdiplusCharMeasurer&) = delete;

    // True when the font and context were made.
    bool IsReady() const { return ready_; }
    void Measure(std::wstring_view units, float* widths);
    // Width of the bounding box of a run of units; -1 when it cannot be measured.
    float MeasureText(std::wstring_view units);

private:
    float size_;
    bool ready_ = false;
    HDC dc_ = nullptr;
    drawing::Graphics graphics_;
    drawing::Font font_;
    drawing::StringFormat format_;
    std::unordered_map<wchar_t, float> cache_;
};

// Whether the characters of the font drawn for the face fill the cell rule's cells at that size
// and style: every half-width character half the size wide and every other one the size (宋体
// does). Found by measuring a few characters once per font; a face missing from the system is
// answered for the fallback font drawn in its place; with no font at all the answer is yes.
bool FaceFillsTheCells(const std::string& face, float size, int style = 0);

// The measurer of a font record: GDI+ for "微软雅黑" and for every face whose drawn characters do
// not fill the cells (a proportional font standing in for a missing face included), else the cell
// rule: the widths the text is placed by are those of the font it is drawn with.
CharMeasurer MakeEditCharMeasurer(const std::string& face, float size, int style = 0);
