/*
 * Checks ListBoxModel's item operations through the ListModelTest fixture, whose RecordingListView
 * turns each request the model makes of its view into a short text. Each test builds a list with
 * MakeDetail or a set-up call, changes items, cells or stored item numbers, and then compares the
 * model's fields with view.Take(). Take hands back the recorded calls and empties the record, so
 * each check sees only the requests made since the previous Take. The parameterised suites run one
 * body over tables of numbers, and each PrintTo names a table row in gtest's failure output.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/list/list_model_fixture.h"
#include "toolkit/controls/base/layered_control.h"

using namespace toolkit;

namespace {

// ---- Creation defaults ----------------------------------------------------------------------------

TEST_F(ListModelTest, DetailViewDefaults) {
    // The item added before set-up must be gone afterwards, because setting up a detail view
    // starts from an empty list.
    list.InsertItem(-1, {.text = "left over"}, 0);
    list.SetUpDetailView({}, 200, 0x123456);
    EXPECT_EQ(list.ViewMode, kDetailView);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.RowHeight, 26);
    EXPECT_EQ(list.CurrentRowHeight, 26);
    EXPECT_EQ(list.HeaderShown, 1);
    EXPECT_EQ(list.HeaderHeight, 20);
    EXPECT_EQ(list.MarginX, 1);
    EXPECT_EQ(list.MarginY, 1);
    EXPECT_EQ(list.ListAlpha, 240);
    EXPECT_EQ(list.HoverColour, 0xDDCA22);
    EXPECT_EQ(list.HoverAlpha, 30);
    EXPECT_EQ(list.SelectColour, 0xDDCA22);
    EXPECT_EQ(list.SelectAlpha, 60);
    EXPECT_EQ(list.HeaderColour, 0xDDCA22);
    EXPECT_EQ(list.HeaderAlpha, 100);
    EXPECT_EQ(list.MultiSelect, 1);
    EXPECT_EQ(list.ColumnsResizable, 1);
    EXPECT_EQ(list.CellVerticalAlign, 1);
    EXPECT_EQ(list.FontColour, 0x123456);
    EXPECT_EQ(list.SelectedTextColour, 0x123456);
    // GetSysColor answers a DWORD, so it is cast to compare with the int BackColour.
    EXPECT_EQ(list.BackColour, static_cast<int>(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(list.SkinGiven, 0);
    // Setting up a detail view makes exactly one column.
    ASSERT_EQ(list.GetColumnCount(), 1);
    EXPECT_EQ(list.GetColumnWidth(1), 185);  // 200 - MarginX - 14
    EXPECT_EQ(list.Column(1)->ElementColour, 0xDDCA22);
    EXPECT_EQ(list.Column(1)->ColumnTextColour, -1);
    EXPECT_EQ(list.Column(1)->Separator, 1);
}

TEST_F(ListModelTest, DetailViewOptionsOverrideTheDefaults) {
    // With firstColumnWidth given, column 1 takes 120 in place of the 185 worked out from the 200
    // px width.
    list.SetUpDetailView({.rowHeight = 30, .headerShown = 0, .currentRowHeight = 40, .headerHeight = 25,
                          .firstColumnWidth = 120},
                         200, 0);
    EXPECT_EQ(list.RowHeight, 30);
    EXPECT_EQ(list.CurrentRowHeight, 40);
    EXPECT_EQ(list.HeaderShown, 0);
    EXPECT_EQ(list.HeaderHeight, 0) << "kept only with the header shown";
    EXPECT_EQ(list.GetColumnWidth(1), 120);
}

TEST_F(ListModelTest, TileViewDefaults) {
    list.SetUpTileView({}, 0);
    EXPECT_EQ(list.ViewMode, kTileView);
    EXPECT_EQ(list.TileWidth, 74);
    EXPECT_EQ(list.TileHeight, 74);
    EXPECT_EQ(list.TilePictureWidth, 44);
    EXPECT_EQ(list.TilePictureHeight, 44);
    EXPECT_EQ(list.TileGapX, 1.0f);
    EXPECT_EQ(list.MarginX, 10);
    EXPECT_EQ(list.MarginY, 5);
    EXPECT_EQ(list.GetColumnCount(), 0);
    // A tile view has no columns, so InsertColumn answers 0.
    EXPECT_EQ(list.InsertColumn({}), 0);
    // Calling set-up again applies new options. A picture width that is not given follows the new
    // tile width (60 for a width of 100), while the given picture height of 30 is kept.
    list.SetUpTileView({.tileWidth = 100, .tilePictureHeight = 30}, 0);
    EXPECT_EQ(list.TilePictureWidth, 60);
    EXPECT_EQ(list.TilePictureHeight, 30);
}

// ---- InsertItem -----------------------------------------------------------------------------------

struct InsertCase {
    // Items in the list before the insert.
    int existing;
    // Position passed to InsertItem; nullopt means the argument is left out.
    std::optional<int> position;
    // Number InsertItem should answer; 0 means the insert is refused.
    int expected;
};

void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << c.existing << " items, position " << (c.position ? std::to_string(*c.position) : "none");
}

class InsertItemTest : public ListModelTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertItemTest, AnswersTheNewNumberOrZero) {
    const InsertCase& c = GetParam();
    MakeDetail(c.existing);
    EXPECT_EQ(list.InsertItem(c.position, {.text = "new"}), c.expected);
    // The count grows only when the insert is accepted.
    EXPECT_EQ(list.GetItemCount(), c.existing + (c.expected != 0 ? 1 : 0));
    // LaidOutCount must equal the item count after an insert and also after a refused one.
    EXPECT_EQ(list.LaidOutCount, list.GetItemCount());
    if (c.expected != 0) {
        EXPECT_EQ(list.GetItemText(c.expected), "new");
        EXPECT_EQ(view.Take(), Calls{"refresh"});
    } else {
        EXPECT_EQ(view.Take(), Calls{}) << "a refused insert lays nothing out";
    }
}

// With items present, -1 or no position appends (3 for 2 items), and 1..count inserts at that
// place, while count + 1 is refused. An empty list takes position 5 as item 1, and positions 0 and
// -2 are refused whether or not items exist.
INSTANTIATE_TEST_SUITE_P(Positions, InsertItemTest,
                         ::testing::Values(InsertCase{2, 3, 0}, InsertCase{2, -1, 3}, InsertCase{2, std::nullopt, 3},
                                           InsertCase{2, 1, 1}, InsertCase{2, 2, 2}, InsertCase{0, 5, 1},
                                           InsertCase{0, 0, 0}, InsertCase{0, -2, 0}, InsertCase{3, 0, 0},
                                           InsertCase{3, -2, 0}));

TEST_F(ListModelTest, InsertBeforeTheSelectedItemMovesEveryStoredNumberWithIt) {
    // Three items "a", "b", "c" in two columns.
    MakeDetail(3, 2);
    list.SelectItem(1);
    list.HotItem = list.LastHotItem = 1;
    list.ClickedItem = 1;
    list.EditItem = 1;
    // The first field of a ListElementRef is an item number, so it must move along with the others
    // while the remaining fields stay as they are.
    list.HotElement = {1, 2, 1, 0};
    list.PressedElement = {3, 1, 1, 1};
    view.Take();
    // Inserting at 1 pushes every stored number of 1 or more up by one: 1 becomes 2 and
    // PressedElement's 3 becomes 4.
    ASSERT_EQ(list.InsertItem(1, {.text = "new"}), 1);
    EXPECT_EQ(list.Selection, std::vector<int>{2});
    EXPECT_EQ(list.IsItemSelected(2), 1);
    EXPECT_EQ(list.GetItemText(2), "a");
    EXPECT_EQ(list.IsItemSelected(1), 0);
    EXPECT_EQ(list.CurrentItem, 2);
    EXPECT_EQ(list.PreviousItem, 2);
    EXPECT_EQ(list.SelectionAnchor, 2);
    EXPECT_EQ(list.HotItem, 2);
    EXPECT_EQ(list.LastHotItem, 2);
    EXPECT_EQ(list.ClickedItem, 2);
    EXPECT_EQ(list.EditItem, 2);
    EXPECT_EQ(list.HotElement, (ListElementRef{2, 2, 1, 0}));
    EXPECT_EQ(list.PressedElement, (ListElementRef{4, 1, 1, 1}));
    ExpectSelectionInStep();
}

TEST_F(ListModelTest, ANewRowTakesTheListsLooks) {
    MakeDetail(0, 3);
    list.ListAlpha = 180;
    // The third argument 0 keeps the list from being laid out again.
    ASSERT_EQ(list.InsertItem(-1, {.text = "x", .subText = "y"}, 0), 1);
    const ListItem& row = *list.Item(1);
    // The row's text colour is the list's FontColour (0 here), not the view font's TextColour,
    // while its face, style and glow colour come from the view's ListFont.
    EXPECT_EQ(row.ItemTextColour, list.FontColour);
    EXPECT_EQ(row.FontFace, "宋体") << "the control's font";
    EXPECT_EQ(row.FontStyle, 1);
    EXPECT_EQ(row.GlowColour, 0x445566);
    EXPECT_EQ(row.SubText, "y");
    EXPECT_EQ(row.SubTextColour, 0x606060);
    EXPECT_EQ(row.RowColour, -1);
    // RowAlpha copies ListAlpha as it stands at insert time.
    EXPECT_EQ(row.RowAlpha, 180);
    EXPECT_EQ(row.ElementSpacing, 3);
    EXPECT_EQ(row.ElementCount(), 1) << "the placeholder";
    // Cells hold the columns after the first, so three columns give two cells and Cells[0] is
    // column 2.
    ASSERT_EQ(row.Cells.size(), 2u);
    for (const ListCell& cell : row.Cells) {
        EXPECT_EQ(cell.CellTextColour, row.ItemTextColour);
        EXPECT_EQ(cell.CellBackColour, -1);
        EXPECT_EQ(cell.CellBackAlpha, 180);
        EXPECT_EQ(cell.FontFace, "宋体");
        EXPECT_EQ(cell.ElementSpacing, 3);
        EXPECT_EQ(cell.ElementCount(), 1);
        EXPECT_EQ(cell.ElementOffsets.size(), 1u);
    }

    // A font given with the item takes over from the list's, and its TextColour becomes the text
    // colour of both the item and its cells.
    const FontRecord red{.FaceName = "黑体", .Size = 14, .TextColour = 0x0000FF};
    ASSERT_EQ(list.InsertItem(-1, {.text = "z", .font = red, .rowColour = 0x00FF00}, 0), 2);
    EXPECT_EQ(list.Item(2)->ItemTextColour, 0x0000FF);
    EXPECT_EQ(list.Item(2)->FontFace, "黑体");
    EXPECT_EQ(list.Item(2)->RowColour, 0x00FF00);
    EXPECT_EQ(list.Item(2)->Cells[0].CellTextColour, 0x0000FF);
}

// ---- DeleteItem -----------------------------------------------------------------------------------

TEST_F(ListModelTest, DeleteShiftsTheSelection) {
    MakeDetail(5);
    list.SelectItem(3);
    list.SelectItem(2);
    list.SelectItem(5);
    list.CurrentItem = 4;
    ASSERT_EQ(list.Selection, (std::vector<int>{3, 2, 5}));
    // Deleting item 2 drops it from Selection and numbers every later item one lower, keeping the
    // order, so {3, 2, 5} becomes {2, 4}.
    EXPECT_EQ(list.DeleteItem(2), 1);
    EXPECT_EQ(list.Selection, (std::vector<int>{2, 4}));
    EXPECT_EQ(list.CurrentItem, 3) << "the current item keeps naming the same item";
    EXPECT_EQ(list.GetItemText(3), "d");
    // Selection and the Selected flags must still agree after the renumbering.
    ExpectSelectionInStep();
}

struct StoredNumberCase {
    // Value written into every stored item number before the delete.
    int stored;
    // Item deleted, with the relayout argument 0.
    int deleted;
    // Value each stored number must hold afterwards.
    int expected;
};

void PrintTo(const StoredNumberCase& c, std::ostream* os) {
    *os << "number " << c.stored << ", item " << c.deleted << " deleted";
}

class DeleteStoredNumberTest : public ListModelTest, public ::testing::WithParamInterface<StoredNumberCase> {};

TEST_P(DeleteStoredNumberTest, FollowsTheItems) {
    const StoredNumberCase& c = GetParam();
    MakeDetail(5, 2);
    // The same value goes into every stored number, so one table row checks that the delete
    // handles all of them alike.
    for (int* n : {&list.CurrentItem, &list.PreviousItem, &list.HotItem, &list.LastHotItem, &list.SelectionAnchor,
                   &list.ClickedItem, &list.EditItem}) {
        *n = c.stored;
    }
    list.MouseElement = {c.stored, 2, 1, 0};
    ASSERT_EQ(list.DeleteItem(c.deleted, 0), 1);
    for (int n : {list.CurrentItem, list.PreviousItem, list.HotItem, list.LastHotItem, list.SelectionAnchor,
                  list.ClickedItem, list.EditItem}) {
        EXPECT_EQ(n, c.expected);
    }
    // An element reference whose item was deleted must become an empty ListElementRef, not one
    // pointing at item 0.
    const ListElementRef expected = c.expected == 0 ? ListElementRef{} : ListElementRef{c.expected, 2, 1, 0};
    EXPECT_EQ(list.MouseElement, expected);
}

// A number above the deleted item drops by one (5 becomes 4 when 3 is deleted), a number equal to
// it becomes 0 and a number below it is kept. The negative values -1 and -2 are left as they are.
INSTANTIATE_TEST_SUITE_P(Numbers, DeleteStoredNumberTest,
                         ::testing::Values(StoredNumberCase{5, 3, 4}, StoredNumberCase{3, 3, 0},
                                           StoredNumberCase{2, 3, 2}, StoredNumberCase{5, 5, 0},
                                           StoredNumberCase{-1, 1, -1}, StoredNumberCase{-2, 1, -2}));

TEST_F(ListModelTest, AfterDeletingBelowTheHotItemTheArrowKeyStaysInTheList) {
    MakeDetail(5);
    list.SelectItem(5);
    list.HotItem = list.LastHotItem = 5;
    list.HotElement = {5, 1, 1, 0};
    ASSERT_EQ(list.DeleteItem(3), 1);
    // Deleting item 3 moves hot item 5 down to 4, and the current item moves the same way.
    EXPECT_EQ(list.HotItem, 4);
    EXPECT_EQ(list.CurrentItem, 4);
    list.ClearHotElement();  // what a mouse move does first
    // The renumbered hot element must still resolve to an element of an existing item.
    EXPECT_NE(list.TrackedElement(list.HotElement), nullptr);
    view.Take();
    list.OnArrowKey(VK_DOWN);
    EXPECT_EQ(list.CurrentItem, 4) << "already the last item";
    // ClearHotItem answers 1 when there was a hot item to clear.
    EXPECT_EQ(list.ClearHotItem(), 1);
    EXPECT_EQ(list.HotItem, 0);
    list.DeleteItem(4);
    list.OnArrowKey(VK_DOWN);  // no current item any more: nothing happens
    EXPECT_EQ(list.CurrentItem, 0);
    // Once item 4 is deleted only three items remain, so item 4 is refused here, as is item 0 in a
    // delete.
    EXPECT_EQ(list.ClearHotItem(4), 0);
    EXPECT_EQ(list.DeleteItem(4), 0);
    EXPECT_EQ(list.DeleteItem(0), 0);
}

TEST_F(ListModelTest, ClearItemsForgetsEverything) {
    MakeDetail(4);
    list.SelectItem(2);
    list.HotItem = 3;
    list.PressedElement = {2, 1, 1, 0};
    list.LastVisible = 4;
    view.Take();
    // With argument 0 the scroll is still reset but the list is not refreshed.
    EXPECT_EQ(list.ClearItems(0), 1);
    // Every stored number, the selection and the element references are cleared as well.
    EXPECT_EQ(view.Take(), Calls{"reset scroll"});
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(list.Selection.empty());
    EXPECT_EQ(list.CurrentItem, 0);
    EXPECT_EQ(list.SelectionAnchor, 0);
    EXPECT_EQ(list.HotItem, 0);
    EXPECT_EQ(list.LastVisible, 0);
    EXPECT_EQ(list.PressedElement, ListElementRef{});
    // With no argument a clear both resets the scroll and refreshes.
    list.ClearItems();
    EXPECT_EQ(view.Take(), (Calls{"reset scroll", "refresh"}));
}

// An insert or a clear lays the list out again only when its refresh argument is 1 (or not given);
// a delete does unless it is given 0.
TEST_F(ListModelTest, WhichRefreshArgumentsLayTheListOutAgain) {
    // Two items, so the insert in each round answers 3.
    MakeDetail(2);
    const struct {
        std::optional<int> refresh;
        bool insertOrClear, remove;
    } cases[] = {{std::nullopt, true, true}, {1, true, true}, {0, false, false}, {2, false, true}, {-1, false, true}};
    for (const auto& c : cases) {
        const std::string what = c.refresh ? "refresh " + std::to_string(*c.refresh) : "no refresh given";
        const Calls refreshed{"refresh"};
        ASSERT_EQ(list.InsertItem(-1, {.text = "new"}, c.refresh), 3) << what;
        EXPECT_EQ(view.Take(), c.insertOrClear ? refreshed : Calls{}) << what;
        ASSERT_EQ(list.DeleteItem(3, c.refresh), 1) << what;
        EXPECT_EQ(view.Take(), c.remove ? refreshed : Calls{}) << what;
        ASSERT_EQ(list.ClearItems(c.refresh), 1) << what;
        // The scroll is reset for every argument; only the refresh depends on it.
        EXPECT_EQ(view.Take(), c.insertOrClear ? (Calls{"reset scroll", "refresh"}) : Calls{"reset scroll"}) << what;
        // Refills "a" and "b" after the clear, so the next round again inserts at 3.
        AddItem("a");
        AddItem("b");
        view.Take();
    }
}

// ---- Cells and item fields ------------------------------------------------------------------------

TEST_F(ListModelTest, SetCellWritesTheNamedCell) {
    MakeDetail(2, 3);
    // Column 3 is stored in Cells[1], and by default the changed item is repainted.
    EXPECT_EQ(list.SetCell(1, {.column = 3, .text = "c3", .subText = "s3", .textColour = 0xFF}), 1);
    EXPECT_EQ(view.Take(), Calls{"repaint 1"});
    EXPECT_EQ(list.GetItemText(1, 3), "c3");
    EXPECT_EQ(list.GetCellSubText(1, 3), "s3");
    EXPECT_EQ(list.Item(1)->Cells[1].CellTextColour, 0xFF);
    // Column defaults to 1, and repaint 0 suppresses the repaint.
    EXPECT_EQ(list.SetCell(1, {.text = "first", .repaint = 0}), 1);
    EXPECT_EQ(list.GetItemText(1), "first");
    EXPECT_EQ(view.Take(), Calls{});
    // Column 4 of three columns and item 3 of two items are refused without any request to the
    // view.
    EXPECT_EQ(list.SetCell(1, {.column = 4, .text = "x"}), 0);
    EXPECT_EQ(list.SetCell(3, {.text = "x"}), 0);
    // A column past the last one reads as empty text.
    EXPECT_EQ(list.GetItemText(1, 7), "");
    EXPECT_EQ(view.Take(), Calls{});
}

TEST_F(ListModelTest, ItemFieldsAnswerTheirFailureValues) {
    MakeDetail(2);
    const drawing::Bytes picture = MakeFilledPicture(4, 4, 0xFF00FF00);
    // Writing several fields at once answers 1 for an existing item.
    ASSERT_EQ(list.SetItem(2, {.picture = picture, .tipText = "tip", .data = 7, .tag = "t"}), 1);
    EXPECT_EQ(list.GetItemPicture(2), picture);
    EXPECT_EQ(list.GetItemTipText(2), "tip");
    EXPECT_EQ(list.GetItemData(2), 7);
    EXPECT_EQ(list.GetItemTag(2), "t");
    // Failure values: data reads -1, a picture reads empty, and a tag or text reads "".
    EXPECT_EQ(list.GetItemData(0), -1);
    EXPECT_TRUE(list.GetItemPicture(0).empty());
    EXPECT_EQ(list.GetItemTag(3), "");
    EXPECT_EQ(list.SetItem(3, {.text = "x"}), 0);
    EXPECT_EQ(list.SetItemData(0, 1), 0);
    EXPECT_EQ(list.IsItemSelected(9), 0);
    EXPECT_EQ(view.Take(), Calls{}) << "SetItem repaints nothing";
}

TEST_F(ListModelTest, FindItem) {
    MakeDetail(0, 2);
    // Items 1 to 4 are "xa", "abc", "ab" and "zz"; column 2 of item 4 gets "abx".
    for (const char* text : {"xa", "abc", "ab", "zz"}) AddItem(text);
    list.SetCell(4, {.column = 2, .text = "abx"});
    // The arguments are text, column, start item and a flag. With flag 0 "abc" counts as a match
    // for "ab", so the search from item 1 answers 2.
    EXPECT_EQ(list.FindItem("ab", 1, 1, 0), 2);
    // With the defaults only the whole text "ab" matches, which is item 3.
    EXPECT_EQ(list.FindItem("ab"), 3);
    // Column 2 is searched, and its only filled cell "abx" is item 4.
    EXPECT_EQ(list.FindItem("ab", 2, 1, 0), 4);
    // The search runs only forward from the start item, so starting at 4 finds nothing.
    EXPECT_EQ(list.FindItem("ab", 1, 4, 0), -1);
    EXPECT_EQ(list.FindItem(""), -1);
    // Start item 0 answers -1 even though item 3 matches, and so does start item 5, past the last
    // item.
    EXPECT_EQ(list.FindItem("ab", 1, 0), -1);
    EXPECT_EQ(list.FindItem("ab", 1, 5), -1);
}

TEST_F(ListModelTest, ItemAndCellRectangles) {
    MakeDetail(1, 2);
    // Item and cell rectangles are set by hand here to check the float-to-RECT conversion.
    list.Item(1)->Rect = drawing::RectF(10.7f, 20.2f, 150.5f, 26.0f);
    list.Item(1)->Cells[0].Rect = drawing::RectF(195.5f, 20.2f, 60.0f, 26.0f);
    const RECT item = list.GetItemRect(1);
    // 10.7 cuts to 10, and the right edge 10.7 + 150.5 = 161.2 cuts to 161.
    EXPECT_EQ(item.left, 10);
    EXPECT_EQ(item.right, 161);
    // Column 1 is not a stored cell; its rectangle runs from the item's left edge to 10 + 185 =
    // 195.
    const RECT first = list.GetCellRect(1, 1);
    EXPECT_EQ(first.right, 195) << "as wide as column 1";
    const RECT second = list.GetCellRect(1, 2);
    EXPECT_EQ(second.left, 195);
    // 20.2 + 26 = 46.2 cuts to 46.
    EXPECT_EQ(second.bottom, 46);
    // A missing column or item gives an all-zero RECT.
    EXPECT_EQ(list.GetCellRect(1, 3).right, 0);
    EXPECT_EQ(list.GetItemRect(2).right, 0);
}

TEST_F(ListModelTest, AutoScrollAndEnsureVisibleAskTheView) {
    MakeDetail(3);
    // An existing item is scrolled into view and answers 1; item 4 of three answers 0 with no
    // request.
    EXPECT_EQ(list.EnsureItemVisible(3), 1);
    EXPECT_EQ(list.EnsureItemVisible(4), 0);
    EXPECT_EQ(list.SetAutoScroll(), 1);
    EXPECT_EQ(view.Take(), (Calls{"scroll 3", "scroll 0"}));
    // A second argument of 0 keeps SetAutoScroll from asking the view to scroll.
    list.SetAutoScroll(1, 0);
    EXPECT_EQ(view.Take(), Calls{});
    list.SelectItem(2);
    EXPECT_EQ(view.Take(), Calls{"scroll 0"}) << "an auto-scrolling list scrolls instead of repainting";
}

// ---- Copy -----------------------------------------------------------------------------------------

TEST_F(ListModelTest, ACopyOfTheDataIsIndependent) {
    // Two items in two columns, with an element added to column 2 of item 1.
    MakeDetail(2, 2);
    list.AddElement(1, 2, {.text = "e", .relayout = 0});
    list.SelectItem(1);
    RecordingListView otherView;
    ListBoxModel copy(otherView);
    // Only the ListBoxState part is assigned, so the copy takes the data but keeps its reference
    // to otherView.
    static_cast<ListBoxState&>(copy) = list;
    copy.SetCell(1, {.column = 2, .text = "changed"});
    copy.SetColumnElementContent(2, 1, 1, {.text = "copy"});
    list.SetCell(2, {.text = "source"});
    // The source's item 1 column 2 keeps its empty text, so the cells were not shared with the
    // copy.
    EXPECT_EQ(list.GetItemText(1, 2), "");
    EXPECT_EQ(list.GetElementContent(2, 1, 1), "e");
    // Element contents are separate too: each side reads back only its own edit.
    EXPECT_EQ(copy.GetElementContent(2, 1, 1), "copy");
    EXPECT_EQ(copy.GetItemText(2), "b");
    EXPECT_EQ(copy.Selection, std::vector<int>{1});
    EXPECT_EQ(otherView.Take(), (Calls{"repaint 1", "repaint 1"})) << "the copy talks to its own view";
}

// ---- The control's shape --------------------------------------------------------------------------

// A control built the way the list box control is: its own view, the list's operations its own.
class ProbeListControl : public LayeredControl, private RecordingListView, public ListBoxModel {
public:
    // The model is given the object itself as its view. Bases are built in declaration order, so
    // RecordingListView exists before ListBoxModel receives it; listing ListBoxModel first would
    // hand it a view not yet built.
    ProbeListControl() : ListBoxModel(static_cast<ListBoxView&>(*this)) {}
    using ListBoxModel::SetDoubleClickHandler;
    // RecordingListView is a private base, so this exposes its Take.
    std::vector<std::string> Requests() { return Take(); }
};

TEST_F(ListModelTest, AControlCanBeTheViewOfItsOwnList) {
    ProbeListControl control;
    control.SetUpDetailView({}, 300, 0);
    EXPECT_EQ(control.InsertItem(-1, {.text = "x"}), 1);
    EXPECT_EQ(control.SetDoubleClickHandler([](std::intptr_t) {}), 1);
    EXPECT_TRUE(control.DoubleClickRoutine);
    // 300 - MarginX 1 - 14 = 285.
    EXPECT_EQ(control.GetColumnWidth(1), 285);
    EXPECT_EQ(control.Requests(), Calls{"refresh"});
}

}  // namespace
