// Helpers of the edit box model tests: a small table code page, fixed character widths, boxes
// laid out to a chosen text-area width, and a recorder of the model's events.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "toolkit/controls/edit/edit_text_model.h"

namespace edit_test {

// A deterministic stand-in for code page 936: ASCII and bytes 0x80..0xFF map to themselves; two
// two-byte characters are known (中 D6D0 <-> U+4E2D, 文 CEC4 <-> U+6587); every other two-byte
// character or unit is "?".
inline std::wstring TableToUtf16(std::string_view text) {
    std::wstring out;
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (IsGbkLeadByte(b) && i + 1 < text.size()) {
            const unsigned code = b << 8 | static_cast<unsigned char>(text[++i]);
            out += code == 0xD6D0 ? L'\u4E2D' : code == 0xCEC4 ? L'\u6587' : L'?';
        } else {
            out += static_cast<wchar_t>(b);
        }
    }
    return out;
}

inline std::string TableFromUtf16(std::wstring_view units) {
    std::string out;
    for (const wchar_t u : units) {
        if (u == 0) break;
        if (u == L'\u4E2D')
            out += "\xD6\xD0";
        else if (u == L'\u6587')
            out += "\xCE\xC4";
        else if (u < 0x80)
            out += static_cast<char>(u);
        else
            out += '?';
    }
    return out;
}

inline EditTextCodec TableCodec() { return {TableToUtf16, TableFromUtf16}; }

// Every unit `width` pixels wide, except those listed.
inline CharMeasurer FixedWidths(float width, std::vector<std::pair<wchar_t, float>> special = {}) {
    return [width, special](std::wstring_view units, float* widths) {
        for (size_t i = 0; i < units.size(); ++i) {
            widths[i] = width;
            for (const auto& [unit, w] : special)
                if (units[i] == unit) widths[i] = w;
        }
    };
}

// Layout with border 2, padding 3 and no bar: the text area starts at x 6 and y 3 and is
// areaWidth wide; a box height of 80 gives an area 74 high.
inline EditLayout AreaLayout(int areaWidth, int height = 80) {
    EditLayout layout;
    layout.width = areaWidth + 11;
    layout.height = height;
    return layout;
}

inline EditBoxOptions MultiLine(int areaWidth = 100, float charWidth = 12.0f, int height = 80) {
    EditBoxOptions o;
    o.multiLine = true;
    o.scrollBarWanted = false;
    o.fontSize = 12.0f;
    o.measurer = FixedWidths(charWidth);
    o.layout = AreaLayout(areaWidth, height);
    return o;
}

inline EditBoxOptions SingleLine(int areaWidth = 100, float charWidth = 6.0f) {
    EditBoxOptions o = MultiLine(areaWidth, charWidth, 24);
    o.multiLine = false;
    return o;
}

struct Recorder {
    int changed = 0;
    int redraws = 0;
    int caretShown = 0;
    int barChanges = 0;
    int timerStarts = 0;
    int timerStops = 0;
    std::vector<std::tuple<int, int, int, int>> selections;
    std::vector<std::tuple<int, int, int>> scrolls;
    std::vector<int> spinSteps;
    std::optional<std::wstring> clipboard;
    bool disabled = false;
    // Called inside `changed` (for checks made while the event runs).
    std::function<void()> onChanged;

    void Attach(EditTextModel& model) {
        EditModelEvents& e = model.Events();
        e.changed = [this] {
            ++changed;
            if (onChanged) onChanged();
        };
        e.redraw = [this] { ++redraws; };
        e.showCaret = [this] { ++caretShown; };
        e.barChanged = [this] { ++barChanges; };
        e.startFlushTimer = [this] { ++timerStarts; };
        e.stopFlushTimer = [this] { ++timerStops; };
        e.selectionChanged = [this](int a, int b, int c, int d) { selections.emplace_back(a, b, c, d); };
        e.scrolled = [this](int p, int m, int d) { scrolls.emplace_back(p, m, d); };
        e.spinChanged = [this](int s) { spinSteps.push_back(s); };
        e.setClipboardText = [this](const std::wstring& t) { clipboard = t; };
        e.getClipboardText = [this] { return clipboard; };
        e.isDisabled = [this] { return disabled; };
    }
};

// A model created with the options, events recorded.
struct Box {
    explicit Box(const EditBoxOptions& options) : model(TableCodec()) {
        recorder.Attach(model);
        model.Create(options);
        recorder = Recorder{};
        recorder.Attach(model);
    }
    // The lines' texts, for comparisons.
    std::vector<std::wstring> Lines() const {
        std::vector<std::wstring> out;
        for (int i = 1; i <= model.GetLineCount(); ++i) out.push_back(model.Lines().Line(i)->text);
        return out;
    }
    // Rows of a line as (start, end) pairs.
    std::vector<std::pair<int, int>> Rows(int line) const {
        std::vector<std::pair<int, int>> out;
        for (const EditRow& r : model.Lines().Line(line)->rows) out.emplace_back(r.start, r.end);
        return out;
    }
    EditTextModel model;
    Recorder recorder;
};

}  // namespace edit_test
