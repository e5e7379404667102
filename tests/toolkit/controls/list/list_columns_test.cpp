/*
 * Checks how ListBoxModel manages its columns: inserting and deleting them along with each item's
 * cells, renumbering the column trackers, clamping widths, refusing bad column numbers and tile
 * views, header and grid repaints, colours, and the event routine setters. Each test builds a list
 * through the fixture's MakeDetail or MakeTiles and then reads the model's fields back.
 * view.Take() returns the view calls recorded since the last take and drains them, so a test takes
 * once to discard setup calls before checking the step under test. Setters here answer 1 when they
 * act and 0 when refused, and a refusal must leave the view untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/toolkit/controls/list/list_model_fixture.h"

using namespace toolkit;

namespace {

// Reads an item's text in every column, column 1 first, so a whole row can be compared after
// columns move.
std::vector<std::string> CellTexts(const ListBoxModel& list, int item) {
    std::vector<std::string> texts;
    for (int c = 1; c <= list.GetColumnCount(); ++c) texts.push_back(list.GetItemText(item, c));
    return texts;
}

TEST_F(ListModelTest, CellsFollowInsertedAndDeletedColumns) {
    // MakeDetail(2) gives two items and a single column; the checks below show that item 1's text
    // reads "a".
    MakeDetail(2);
    ASSERT_EQ(list.InsertColumn({.title = "two", .position = 1}), 1) << "position 1 counts as 2";
    EXPECT_EQ(view.Take(), Calls{"refresh"});
    EXPECT_EQ(list.SetCell(1, {.column = 2, .text = "a2"}), 1);
    // With no position the column is appended, here as column 3.
    ASSERT_EQ(list.InsertColumn({.title = "three"}), 1);
    list.SetCell(1, {.column = 3, .text = "a3"});
    // Position 4 with three columns is past the end and refused, even though leaving the position
    // out appends.
    EXPECT_EQ(list.InsertColumn({.position = 4}), 0);
    ASSERT_EQ(list.InsertColumn({.title = "new two", .position = 2, .refresh = 0}), 1);
    EXPECT_EQ(list.GetColumnTitle(2), "new two");
    // The column inserted at 2 adds an empty cell to every item and pushes "a2" and "a3" one
    // column right.
    EXPECT_EQ(CellTexts(list, 1), (std::vector<std::string>{"a", "", "a2", "a3"}));
    // Cells has one entry per column after the first, so four columns give 3 cells, and Cells[0]
    // is the column just inserted.
    EXPECT_EQ(list.Item(2)->Cells.size(), 3u);
    EXPECT_EQ(list.Item(1)->Cells[0].CellTextColour, -1) << "a cell made by a column has no text colour";
    EXPECT_EQ(list.Item(1)->Cells[0].ElementCount(), 1) << "the placeholder";

    view.Take();
    // Deleting column 2 drops that cell from every item and shifts the later columns and titles
    // back.
    EXPECT_EQ(list.DeleteColumn(2), 1);
    EXPECT_EQ(view.Take(), Calls{"refresh"});
    EXPECT_EQ(CellTexts(list, 1), (std::vector<std::string>{"a", "a2", "a3"}));
    EXPECT_EQ(list.GetColumnTitle(2), "two");
    // Column 1 is never deleted; column 4 no longer exists once three columns remain.
    EXPECT_EQ(list.DeleteColumn(1), 0);
    EXPECT_EQ(list.DeleteColumn(4), 0);
}

TEST_F(ListModelTest, TheOnlyColumnCannotBeDeleted) {
    MakeDetail(1);
    // The refusal happens before anything changes, so no refresh is recorded.
    EXPECT_EQ(list.DeleteColumn(1), 0);
    EXPECT_EQ(list.GetColumnCount(), 1);
    EXPECT_EQ(view.Take(), Calls{});
}

TEST_F(ListModelTest, ColumnNumbersFollowTheColumns) {
    // Two items and three columns. Deleting column 2 moves trackers past it down by one and clears
    // trackers on it to 0; a HotElement on column 3 is renumbered, while the PressedElement on
    // column 2 is reset to an empty ref.
    MakeDetail(2, 3);
    list.ClickedColumn = 3;
    list.MouseHeaderColumn = 2;
    list.EditColumn = 3;
    list.GripColumn = 2;
    list.Resizing = 1;
    list.HotElement = {1, 3, 1, 0};
    list.PressedElement = {2, 2, 1, 1};
    ASSERT_EQ(list.DeleteColumn(2), 1);
    EXPECT_EQ(list.ClickedColumn, 2);
    EXPECT_EQ(list.EditColumn, 2);
    EXPECT_EQ(list.MouseHeaderColumn, 0);
    EXPECT_EQ(list.GripColumn, 0);
    EXPECT_EQ(list.Resizing, 0) << "the dragged column is gone";
    EXPECT_EQ(list.HotElement, (ListElementRef{1, 2, 1, 0}));
    EXPECT_EQ(list.PressedElement, ListElementRef{});
    // Inserting at 2 shifts the same trackers up again, so ClickedColumn goes from 2 to 3.
    ASSERT_EQ(list.InsertColumn({.position = 2, .refresh = 0}), 1);
    EXPECT_EQ(list.ClickedColumn, 3);
    EXPECT_EQ(list.HotElement.ColumnIndex, 3);
}

TEST_F(ListModelTest, ColumnWidthsAreNeverNegative) {
    MakeDetail(1, 2);
    // Negative widths are clamped to 0, both here and when InsertColumn is given a width.
    EXPECT_EQ(list.SetColumnWidth(2, -30), 1);
    EXPECT_EQ(list.GetColumnWidth(2), 0);
    // With the last two arguments 0, the column's Separator also reads 0.
    EXPECT_EQ(list.SetColumnWidth(2, 80, 0, 0), 1);
    EXPECT_EQ(list.GetColumnWidth(2), 80);
    EXPECT_EQ(list.Column(2)->Separator, 0);
    EXPECT_EQ(list.InsertColumn({.width = -5, .refresh = 0}), 1);
    EXPECT_EQ(list.GetColumnWidth(3), 0);
}

// One refused call for the parameterised suite: PrintTo shows name in test names and failures, and
// call runs the setter on the fixture's list and returns its answer.
struct BadColumnCase {
    const char* name;
    int (*call)(ListBoxModel&);
};

void PrintTo(const BadColumnCase& c, std::ostream* os) { *os << c.name; }

class BadColumnTest : public ListModelTest, public ::testing::WithParamInterface<BadColumnCase> {};

TEST_P(BadColumnTest, RefusedWithoutAChange) {
    MakeDetail(1, 2);
    // Each case must answer 0, record no view call, and leave column 1 at width 185 with both
    // alignments 0.
    EXPECT_EQ(GetParam().call(list), 0);
    EXPECT_EQ(view.Take(), Calls{});
    EXPECT_EQ(list.GetColumnWidth(1), 185);
    EXPECT_EQ(list.GetColumnAlign(1), 0);
    EXPECT_EQ(list.GetHeaderAlign(1), 0);
}

// The cases cover column 0, column 3 when only two exist, header alignment while the header is
// hidden, and a grid colour while no grid line style is set.
INSTANTIATE_TEST_SUITE_P(
    Calls, BadColumnTest,
    ::testing::Values(BadColumnCase{"width of column 0", [](ListBoxModel& l) { return l.SetColumnWidth(0, 80); }},
                      BadColumnCase{"align of column 0", [](ListBoxModel& l) { return l.SetColumnAlign(0, 1); }},
                      BadColumnCase{"header align of column 0", [](ListBoxModel& l) { return l.SetHeaderAlign(0, 1); }},
                      BadColumnCase{"header of column 3", [](ListBoxModel& l) { return l.SetColumnHeader(3, "x"); }},
                      BadColumnCase{"colours of column 3",
                                    [](ListBoxModel& l) { return l.SetColumnColours(3, 0xFF, 0xFF); }},
                      BadColumnCase{"header align with the header hidden",
                                    [](ListBoxModel& l) {
                                        // Hiding the header first means a valid column is refused
                                        // on that ground alone.
                                        l.HeaderShown = 0;
                                        return l.SetHeaderAlign(1, 1);
                                    }},
                      BadColumnCase{"grid line colour without grid lines",
                                    [](ListBoxModel& l) { return l.SetGridLineColour(0xFF); }}));

TEST_F(ListModelTest, TileViewAnswersZeroWhereNothingIsDone) {
    MakeTiles(2);
    // In tile view the column setters answer 0 and store nothing, and the getters answer -1 for a
    // width and an empty title.
    EXPECT_EQ(list.SetColumnHeader(1, "x"), 0);
    EXPECT_EQ(list.SetGridLineStyle(1), 0);
    EXPECT_EQ(list.GridLineStyle, 0);
    EXPECT_EQ(list.SetHeaderColour(0xFF), 0);
    EXPECT_EQ(list.GetColumnWidth(1), -1);
    EXPECT_EQ(list.GetColumnTitle(1), "");
    EXPECT_EQ(view.Take(), Calls{});
}

TEST_F(ListModelTest, HeaderAndGridSettingsRepaint) {
    MakeDetail(1, 3);
    // Each header change repaints only the header it touches, one call per change.
    EXPECT_EQ(list.SetHeaderAlign(2, 1), 1);
    EXPECT_EQ(list.SetColumnHeader(3, "t", drawing::Bytes{1, 2}), 1);
    EXPECT_EQ(list.Column(3)->HeaderPicture, (drawing::Bytes{1, 2}));
    // A call without a picture leaves the stored header picture in place.
    EXPECT_EQ(list.SetColumnHeader(3, "u"), 1);
    EXPECT_EQ(list.Column(3)->HeaderPicture, (drawing::Bytes{1, 2})) << "kept";
    EXPECT_EQ(view.Take(), (Calls{"header 2", "header 3", "header 3"}));
    // SetHeaderColour sets HeaderAlpha to 100 and repaints all three headers in order.
    EXPECT_EQ(list.SetHeaderColour(0x0000FF), 1);
    EXPECT_EQ(list.HeaderAlpha, 100);
    EXPECT_EQ(view.Take(), (Calls{"header 1", "header 2", "header 3"}));
    // The grid colour is refused until a grid line style is set; after that, both the style and
    // the colour redraw the list.
    EXPECT_EQ(list.SetGridLineColour(0xFF), 0);
    EXPECT_EQ(list.SetGridLineStyle(1), 1);
    EXPECT_EQ(list.SetGridLineColour(0xFF), 1);
    EXPECT_EQ(view.Take(), (Calls{"redraw", "redraw"}));
}

TEST_F(ListModelTest, ColoursAndBackground) {
    MakeDetail(1);
    // No view call is recorded, and HoverAlpha reads 30 even though it was not given.
    list.SetColours({.hoverColour = 0x01, .selectAlpha = 90});
    EXPECT_EQ(list.HoverColour, 0x01);
    EXPECT_EQ(list.HoverAlpha, 30);
    EXPECT_EQ(list.SelectAlpha, 90);
    EXPECT_EQ(view.Take(), Calls{});
    // The second argument sets SelectedTextColour, and the list refreshes.
    list.SetTextColours(std::nullopt, 0x22);
    EXPECT_EQ(list.SelectedTextColour, 0x22);
    EXPECT_EQ(view.Take(), Calls{"refresh"});
    const int back = list.BackColour;
    // BackColour is unchanged; the view gets the current colour and the new alpha together in one
    // background call.
    EXPECT_EQ(list.SetListBackground(200), 1);
    EXPECT_EQ(list.BackColour, back);
    EXPECT_EQ(view.Take(), Calls{"background " + std::to_string(back) + " 200"});
    list.InsertItem(-1, {}, 0);
    EXPECT_EQ(list.Item(2)->RowAlpha, 200) << "new rows take the list alpha";
    EXPECT_EQ(list.Item(1)->RowAlpha, 240) << "existing ones keep theirs";
}

TEST_F(ListModelTest, EventSettersStoreTheirRoutines) {
    MakeDetail(1);
    std::vector<std::intptr_t> fired;
    // Each routine records tag * 100 + the id it receives, so both the source and the order can be
    // checked: tag 1 called with id 7 gives 107.
    const auto routine = [&fired](int tag) {
        return EventRoutine([&fired, tag](std::intptr_t id) { fired.push_back(tag * 100 + id); });
    };
    EXPECT_EQ(list.SetElementClickHandler(routine(1)), 1);
    EXPECT_EQ(list.SetElementDownHandler(routine(2)), 1);
    EXPECT_EQ(list.SetItemClickHandler(routine(3)), 1);
    EXPECT_EQ(list.SetMouseDownHandler(routine(4)), 1);
    EXPECT_EQ(list.SetRightUpHandler(routine(5)), 1);
    EXPECT_EQ(list.SetRightDownHandler(routine(6)), 1);
    EXPECT_EQ(list.SetCurrentItemClickHandler(routine(7)), 1);
    EXPECT_EQ(list.SetDoubleClickHandler(routine(8)), 1);
    EXPECT_EQ(list.SetRowClickHandler(routine(9)), 1);
    EXPECT_EQ(list.SetHotItemHandler(routine(10)), 1);
    // Each stored routine is called once with id 7, in the same order the setters ran.
    for (const EventRoutine* r : {&list.ElementClickRoutine, &list.ElementDownRoutine, &list.ItemClickRoutine,
                                  &list.MouseDownRoutine, &list.RightUpRoutine, &list.RightDownRoutine,
                                  &list.CurrentItemClickRoutine, &list.DoubleClickRoutine, &list.RowClickRoutine,
                                  &list.HotItemRoutine}) {
        (*r)({7});
    }
    EXPECT_EQ(fired, (std::vector<std::intptr_t>{107, 207, 307, 407, 507, 607, 707, 807, 907, 1007}));
    EXPECT_EQ(list.SetHotItemHandler({}), 0) << "no routine";
    // The HotItemRoutine stored earlier survives the refused empty one.
    EXPECT_TRUE(list.HotItemRoutine);
}

}  // namespace
