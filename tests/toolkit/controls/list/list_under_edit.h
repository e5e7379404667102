// The two list controls behind one face for the cases of in-place editing: a list in a toolkit
// window with six rows whose first cells read "r1" ... "r6", its own edit box, and where that box
// must lie over a row.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "toolkit/controls/edit/edit_box_cell_editor.h"
#include "toolkit/controls/list/generic_list_box.h"
#include "toolkit/controls/report/report_list.h"

namespace list_under_edit {

using namespace toolkit;

// Lets one test body drive either list control: each subclass owns its list, fills it in its
// constructor and forwards each call to that list's own API, always on column 1.
class ListUnderEdit {
public:
    virtual ~ListUnderEdit() = default;
    // Starts editing the row's column-1 cell and moves both routines into the list. The report
    // list returns its own result, while the generic list always returns 1, so callers should read
    // the result per kind.
    virtual int Begin(int row, EventRoutine keyDown = {}, EventRoutine deactivated = {}) = 0;
    virtual void End() = 0;
    virtual std::string Cell(int row) const = 0;
    virtual void SetCell(int row, const std::string& text) = 0;
    // Where the box must lie over the row's first cell, in window coordinates.
    virtual RECT BoxBounds(int row) = 0;
    // The list as its base control type, for tests that send it input or read its state without
    // knowing which kind it is.
    virtual LayeredControl& Control() = 0;
    virtual LayeredEditBox& Box() = 0;
    virtual void SetCellEditor(CellEditor* editor) = 0;
    // The box's container: the list, or the window itself.
    virtual int ExpectedContainer() = 0;
};

// A report list at (8, 35), 300 by 250, with 30-pixel rows under a 25-pixel header.
class ReportUnderEdit : public ListUnderEdit {
public:
    explicit ReportUnderEdit(HWND host) {
        list_.Create({.parent = host, .left = 8, .top = 35, .width = 300, .height = 250, .rowHeight = 30,
                      .headerHeight = 25});
        for (int i = 1; i <= 6; ++i) list_.Model().AddRow("r" + std::to_string(i));
    }
    int Begin(int row, EventRoutine keyDown, EventRoutine deactivated) override {
        return list_.BeginCellEdit(1, row, std::move(keyDown), std::move(deactivated), false);
    }
    void End() override { list_.EndCellEdit(); }
    std::string Cell(int row) const override { return list_.Model().GetCellText(row, 1); }
    void SetCell(int row, const std::string& text) override { list_.Model().SetCell(row, 1, text); }
    RECT BoxBounds(int row) override {
        // The cell rectangle is relative to the list and is dereferenced without a check, so row
        // must name an existing row. Adding the list's absolute origin moves the rectangle into
        // window coordinates.
        const RECT cell = *list_.Model().GetCellRect(row, 1);
        const RECT list = list_.GetAbsoluteBounds();
        // The width is column 1's width, and the height is the 30 given as rowHeight in the
        // constructor, so changing one of them without the other makes these bounds disagree with
        // the rows.
        return {list.left + cell.left, list.top + cell.top, list.left + cell.left + list_.Model().ColumnWidth(1),
                list.top + cell.top + 30};
    }
    LayeredControl& Control() override { return list_; }
    LayeredEditBox& Box() override { return list_.EditBox(); }
    void SetCellEditor(CellEditor* editor) override { list_.SetCellEditor(editor); }
    // Zero stands for the window itself, where the report list's box is expected to sit.
    int ExpectedContainer() override { return 0; }

private:
    ReportList list_;
};

class GenericUnderEdit : public ListUnderEdit {
public:
    explicit GenericUnderEdit(HWND host) {
        // A detail view at (10, 20), 220 by 200, whose six items are each inserted with position
        // -1.
        list_.CreateDetailView({.parent = host, .left = 10, .top = 20, .width = 220, .height = 200});
        for (int i = 1; i <= 6; ++i) list_.InsertItem(-1, {.text = "r" + std::to_string(i)});
    }
    int Begin(int row, EventRoutine keyDown, EventRoutine deactivated) override {
        list_.BeginCellEdit({.column = 1,
                             .item = row,
                             .keyDownRoutine = std::move(keyDown),
                             .deactivatedRoutine = std::move(deactivated)});
        // The result of BeginCellEdit is not used; this always answers 1.
        return 1;
    }
    // Ends by committing the edit, where the report list calls EndCellEdit.
    void End() override { list_.CommitCellEdit(); }
    std::string Cell(int row) const override { return list_.GetItemText(row, 1); }
    void SetCell(int row, const std::string& text) override {
        list_.SetCell(row, ListCellChange{.column = 1, .text = text});
    }
    RECT BoxBounds(int row) override {
        const RECT cell = list_.GetCellRect(row, 1);
        // One pixel left of the cell's own left edge. The height comes from the list's RowHeight
        // member rather than from a constant.
        const int left = list_.GetAbsoluteLeft() + cell.left - 1;
        const int top = list_.GetAbsoluteTop() + cell.top;
        return {left, top, left + list_.GetColumnWidth(1), top + list_.RowHeight};
    }
    LayeredControl& Control() override { return list_; }
    LayeredEditBox& Box() override { return list_.EditBox(); }
    void SetCellEditor(CellEditor* editor) override { list_.SetCellEditor(editor); }
    // The generic list's box is expected inside the list, which is identified by its control id.
    int ExpectedContainer() override { return list_.GetControlId(); }

private:
    GenericListBox list_;
};

using ListMaker = std::function<std::unique_ptr<ListUnderEdit>(HWND)>;

struct ListKind {
    const char* name;
    ListMaker make;
};

// The kinds the edit tests are parameterised over; each factory builds a new list in the host
// window it is given.
inline const ListKind kListKinds[] = {
    {"Report", [](HWND h) { return std::unique_ptr<ListUnderEdit>(new ReportUnderEdit(h)); }},
    {"Generic", [](HWND h) { return std::unique_ptr<ListUnderEdit>(new GenericUnderEdit(h)); }},
};

// gtest calls this to print a ListKind parameter, so failure messages show the kind's name.
inline void PrintTo(const ListKind& kind, std::ostream* out) { *out << kind.name; }

// Name generator for instantiating the tests, so each test name ends in the kind's name.
inline std::string ListKindName(const ::testing::TestParamInfo<ListKind>& info) { return info.param.name; }

}  // namespace list_under_edit
