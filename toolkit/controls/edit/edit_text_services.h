// What the edit box's text model takes from the system: the code-page conversions of its text
// (code page 936, whatever the process's ANSI code page is) and the width of each character
// (measured with GDI+ for the face "微软雅黑" and for faces whose characters do not fill the
// half-width and full-width cells; the cell rule for the others).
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
// flags are set to 0x800 (trailing spaces measured), a font of the face at the size and style in
// world units, on a context over a memory DC. A unit that cannot be measured (no such face, GDI+
// failing) takes the cell rule's width. Widths are kept per unit, so each is measured once.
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

// Whether the face's characters fill the cell rule's cells at that size and style: every
// half-width character half the size wide and every other one the size (宋体 does). Found by
// measuring a few characters once per font; a face that cannot be measured counts as filling them.
bool FaceFillsTheCells(const std::string& face, float size, int style = 0);

// The measurer of a font record: GDI+ for "微软雅黑" and for every face whose characters do not
// fill the cells (a proportional face standing in for a missing one), else the cell rule: the
// widths the text is drawn with are the font's own.
CharMeasurer MakeEditCharMeasurer(const std::string& face, float size, int style = 0);
