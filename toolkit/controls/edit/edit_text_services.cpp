/*
 * Converts the edit box's text between code page 936 and UTF-16 and builds the width function its
 * lines are laid out with. MakeEditCharMeasurer picks the cell rule or a GdiplusCharMeasurer by
 * asking FaceFillsTheCells, which measures a probe text with a temporary GdiplusCharMeasurer and
 * keeps the answer per face, size and style. A GdiplusCharMeasurer keeps each code unit's width
 * once found and takes the cell rule's width for a unit it cannot measure.
 */
#include "toolkit/controls/edit/edit_text_services.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "drawing/gdiplus_api.h"
#include "platform/code_page.h"
#include "toolkit/window/effect_text.h"

namespace {

constexpr UINT kGbk = 936;
// Measure trailing spaces.
constexpr INT kMeasureTrailingSpaces = 0x800;
// How far a measured width may be from its cell's and the face still count as filling its cells.
constexpr float kCellSlack = 0.25f;

}  // namespace

std::wstring GbkToUtf16(std::string_view text) {
    // With no zero byte, find gives npos and substr keeps the whole text.
    return CodePageToWide(text.substr(0, text.find('\0')), kGbk);
}

std::string Utf16ToGbk(std::wstring_view units) {
    return WideToCodePage(units.substr(0, units.find(L'\0')), kGbk);
}

CharMeasurer MakeCellRuleMeasurer(float fontSize) {
    return [fontSize](std::wstring_view units, float* widths) { MeasureByCellRule(fontSize, units, widths); };
}

GdiplusCharMeasurer::GdiplusCharMeasurer(const std::string& face, float size, int style) : size_(size) {
    // Each early return leaves ready_ false, so MeasureText returns -1.
    if (!drawing::StartGdiplus()) return;
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return;
    // The font the box draws with: a face that is not installed gives the toolkit's fallback.
    ready_ = graphics_.CreateFromHDC(dc_) && format_.GetGenericTypographic() &&
             format_.SetFlags(kMeasureTrailingSpaces) &&
             toolkit::CreateToolkitFont(font_, face, size, style, Gdiplus::UnitWorld);
}

GdiplusCharMeasurer::~GdiplusCharMeasurer() {
    // The graphics context is released before the DC it was made on.
    graphics_.Delete();
    if (dc_) DeleteDC(dc_);
}

float GdiplusCharMeasurer::MeasureText(std::wstring_view units) {
    if (!ready_) return -1.0f;
    drawing::RectF bounds{};
    // An empty layout rectangle leaves the text unbounded while it is measured.
    if (!graphics_.MeasureStringW(std::wstring(units), font_, drawing::RectF{}, &format_, bounds)) return -1.0f;
    return bounds.Width;
}

void GdiplusCharMeasurer::Measure(std::wstring_view units, float* widths) {
    for (size_t i = 0; i < units.size(); ++i) {
        const wchar_t u = units[i];
        const auto cached = cache_.find(u);
        if (cached != cache_.end()) {
            widths[i] = cached->second;
            continue;
        }
        float w = MeasureText(std::wstring_view(&units[i], 1));
        // A unit MeasureText fails on takes the cell rule's width; it is cached too, so it is not
        // measured again.
        if (w < 0.0f) MeasureByCellRule(size_, std::wstring_view(&units[i], 1), &w);
        cache_.emplace(u, w);
        widths[i] = w;
    }
}

bool FaceFillsTheCells(const std::string& face, float size, int style) {
    struct FontKey {
        std::string face;
        float size;
        int style;
        bool operator<(const FontKey& o) const {
            return std::tie(face, size, style) < std::tie(o.face, o.size, o.style);
        }
    };
    static std::map<FontKey, bool> answers;  // user-interface thread only
    const FontKey key{face, size, style};
    // One measurement per face, size and style; later calls read the map.
    if (const auto known = answers.find(key); known != answers.end()) return known->second;
    GdiplusCharMeasurer measurer(face, size, style);
    // With no font made, the answer stays yes and the face follows the cell rule.
    bool fills = true;
    if (measurer.IsReady()) {
        // Narrow and wide letters, digits and signs, and one ideograph.
        constexpr std::wstring_view kProbe = L"il.1fWm@M\u4E2D";
        std::vector<float> measured(kProbe.size());
        std::vector<float> cells(kProbe.size());
        measurer.Measure(kProbe, measured.data());
        MeasureByCellRule(size, kProbe, cells.data());
        // Stops at the first character more than 0.25 off: measured 7.4 against a cell of 7
        // differs by 0.4, so the face does not fill the cells.
        for (size_t i = 0; i < kProbe.size() && fills; ++i) fills = std::fabs(measured[i] - cells[i]) <= kCellSlack;
    }
    answers.emplace(key, fills);
    return fills;
}

CharMeasurer MakeEditCharMeasurer(const std::string& face, float size, int style) {
    if (face != kMeasuredEditFace && FaceFillsTheCells(face, size, style)) return MakeCellRuleMeasurer(size);
    // Held by shared_ptr, so every copy of the returned function shares one width cache.
    auto measurer = std::make_shared<GdiplusCharMeasurer>(face, size, style);
    return [measurer](std::wstring_view units, float* widths) { measurer->Measure(units, widths); };
}
