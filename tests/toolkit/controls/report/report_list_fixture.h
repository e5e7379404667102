// Helpers of the report list model tests: a view that records what the model asks of it, routines
// that record the events they get, and lists built to a known geometry.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/controls/report/report_list_model.h"

namespace report_test {

using Args = std::vector<std::intptr_t>;

struct RowRepaint {
    int row = 0;
    bool fade = false;
    bool operator==(const RowRepaint&) const = default;
};

// Everything the model asked of its view since the last Clear.
class RecordingView : public toolkit::ReportListView {
public:
    void Redraw() override { ++redraws; }
    void RepaintRow(int row, bool fade) override { rows.push_back({row, fade}); }
    void RepaintHeader(int column) override { headers.push_back(column); }
    void ApplyScrollBar(toolkit::ReportBar bar, const toolkit::ReportScrollBar& state, bool place) override {
        (bar == toolkit::ReportBar::Vertical ? vBar : hBar) = state;
        if (place) placed.push_back(bar);
    }
    void RefreshScrollBar(toolkit::ReportBar bar) override { refreshed.push_back(bar); }
    void StopFades() override { ++fadesStopped; }
    void CaptureMouse() override {
        ++captures;
        captured = true;
    }
    void ReleaseMouse() override {
        ++releases;
        captured = false;
    }
    void ShowSizingCursor(bool sizing) override { cursors.push_back(sizing); }
    bool IsEditOpen() const override { return editOpen; }
    std::string EditText() const override { return editText; }
    void OpenEdit(const toolkit::ReportEditRequest& request) override {
        editOpen = true;
        editText = request.text;
        opened.push_back(request);
    }
    void CloseEdit() override {
        editOpen = false;
        ++closes;
    }
    void PlaceEdit(std::optional<RECT> cell) override { editPlaces.push_back(cell); }

    // Forgets the requests; the bars' last values and the edit box stay.
    void Clear() {
        redraws = fadesStopped = captures = releases = closes = 0;
        rows.clear();
        headers.clear();
        placed.clear();
        refreshed.clear();
        cursors.clear();
        opened.clear();
        editPlaces.clear();
    }

    int redraws = 0;
    std::vector<RowRepaint> rows;
    std::vector<int> headers;
    toolkit::ReportScrollBar vBar;
    toolkit::ReportScrollBar hBar;
    std::vector<toolkit::ReportBar> placed;
    std::vector<toolkit::ReportBar> refreshed;
    int fadesStopped = 0;
    int captures = 0;
    int releases = 0;
    bool captured = false;
    std::vector<bool> cursors;
    bool editOpen = false;
    std::string editText;
    std::vector<toolkit::ReportEditRequest> opened;
    int closes = 0;
    std::vector<std::optional<RECT>> editPlaces;  // where the open edit was asked to go
};

// A routine that records every call's arguments and answers `answer`.
inline toolkit::EventRoutine Recorder(std::vector<Args>& calls, std::intptr_t answer = 1) {
    return toolkit::EventRoutine([&calls, answer](toolkit::EventArgsView a) {
        calls.emplace_back(a.begin(), a.end());
        return answer;
    });
}

inline constexpr int kListId = 7;

// A list shown by a recording view, with control ID 7.
class ReportListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.SetView(&view);
        list.SetControlId(kListId);
    }

    // Creates the list, adds `rows` rows texted "r1", "r2", ... and forgets what the view was asked.
    void Build(const toolkit::ReportListCreateOptions& options, int rows = 0) {
        list.Create(options);
        for (int i = 1; i <= rows; ++i) list.AddRow("r" + std::to_string(i));
        view.Clear();
    }

    // The geometry of the hit tests: no border, header 25, rows 30 high, three columns of 100
    // (left edges 2, 102, 202) in a 400 x 200 list, so the rows fit below y 27 + 30 n.
    void BuildHitList(int rows = 5) {
        Build({.width = 400, .height = 200, .rowHeight = 30, .headerHeight = 25, .firstColumnWidth = 100});
        list.AddColumn("b", {}, 100);
        list.AddColumn("c", {}, 100);
        for (int i = 1; i <= rows; ++i) list.AddRow("r" + std::to_string(i));
        view.Clear();
    }

    // The middle of a cell's text (clear of any check glyph) and of its check glyph.
    static constexpr int kTextX = 60;   // column 1
    static constexpr int kGlyphX = 12;  // column 1: left 2, glyph from x 5 to 20
    static int RowY(int row) { return 27 + 30 * (row - 1) + 15; }

    // A press and a release at one point.
    void Click(int x, int y) {
        list.OnLeftButtonDown(x, y);
        list.OnLeftButtonUp(x, y);
    }

    RecordingView view;
    toolkit::ReportListModel list;
};

}  // namespace report_test
