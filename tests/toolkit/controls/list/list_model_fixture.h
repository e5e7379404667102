// The list box's data under test: a ListBoxModel over a view that records what the data asks
// of it, in detail view 200 px wide (one column of 185 px) or in tile view.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/drawing/gdiplus_fixture.h"
#include "toolkit/controls/list/list_box_model.h"

// Records every request as a short text: "refresh", "redraw", "redraw unless pending",
// "repaint N", "header N", "scroll N", "reset scroll", "background C A", "close editor".
class RecordingListView : public toolkit::ListBoxView {
public:
    void RefreshList() override { calls.push_back("refresh"); }
    void RedrawList() override { calls.push_back("redraw"); }
    void RedrawListUnlessPending() override { calls.push_back("redraw unless pending"); }
    void RepaintItem(int item) override { calls.push_back("repaint " + std::to_string(item)); }
    void RepaintHeader(int column) override { calls.push_back("header " + std::to_string(column)); }
    void ScrollItemIntoView(int item) override { calls.push_back("scroll " + std::to_string(item)); }
    void ResetVerticalScroll() override { calls.push_back("reset scroll"); }
    void ApplyListBackground(int colour, int alpha) override {
        calls.push_back("background " + std::to_string(colour) + " " + std::to_string(alpha));
    }
    toolkit::FontRecord ListFont() const override { return font; }
    CRITICAL_SECTION* ListLock() const override { return lock; }
    std::optional<std::string> CellEditorText() const override { return editorText; }
    void CloseCellEditor() override {
        calls.push_back("close editor");
        editorText.reset();
    }

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    toolkit::FontRecord font{.FaceName = "宋体", .Size = 12, .Style = 1, .TextColour = 0x112233, .GlowOn = 1,
                             .GlowColour = 0x445566, .GlowBlur = 4};
    CRITICAL_SECTION* lock = nullptr;
    std::optional<std::string> editorText;  // an open editor's text
};

class ListModelTest : public GdiplusTest {
protected:
    using Calls = std::vector<std::string>;

    // A detail-view list 200 px wide with the create's defaults and `items` items "a", "b", ...;
    // the recorded calls are cleared.
    void MakeDetail(int items = 0, int columns = 1) {
        list.SetUpDetailView({}, 200, 0x000000);
        for (int c = 2; c <= columns; ++c) list.InsertColumn({.width = 60, .refresh = 0});
        for (int i = 0; i < items; ++i) AddItem(std::string(1, static_cast<char>('a' + i)));
        view.Take();
    }
    void MakeTiles(int items = 0) {
        list.SetUpTileView({}, 0x000000);
        for (int i = 0; i < items; ++i) AddItem(std::string(1, static_cast<char>('a' + i)));
        view.Take();
    }
    int AddItem(const std::string& text) { return list.InsertItem(-1, {.text = text}, 0); }

    // Item numbers of the selected items, from the flags.
    std::vector<int> SelectedFlags() const {
        std::vector<int> items;
        list.GetSelectedItems(items);
        return items;
    }
    // Selection and the Selected flags agree: every listed item is selected, each listed once,
    // and every selected item is listed.
    void ExpectSelectionInStep() const {
        std::vector<int> listed = list.Selection;
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "an item listed twice";
        EXPECT_EQ(listed, SelectedFlags());
    }

    RecordingListView view;
    toolkit::ListBoxModel list{view};
};
