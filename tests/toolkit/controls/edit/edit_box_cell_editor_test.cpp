// The lists' own in-place editor, a real edit box over a cell: where it opens and with what text,
// the edit ended only by the caller (Enter, Escape and a focus loss end nothing by themselves),
// the caller's routines as the box's own ending the edit through the list, one edit at a time, and
// the box going with its list. Each case runs on the report list and on the generic list box.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/toolkit/controls/list/list_under_edit.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/control_kind.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;
using namespace list_under_edit;
using Calls = std::vector<std::vector<std::intptr_t>>;

class CellEditBoxTest : public sbtest::ToolkitTest, public ::testing::WithParamInterface<ListKind> {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(400, 300));
        ASSERT_TRUE(host);
        list = GetParam().make(host);
        ASSERT_GT(list->Control().GetControlId(), 0);
    }
    void TearDown() override {
        // The routines a case handed to the box may hold the case's locals: taken back first.
        if (list) {
            list->Box().SetKeyDownHandler({});
            list->Box().SetDeactivatedHandler({});
        }
        list.reset();
        sbtest::ToolkitTest::TearDown();
    }
    std::intptr_t Key(WPARAM key) { return SendMessageA(host, WM_KEYDOWN, key, 0); }
    // Characters typed at the end of the text.
    void Type(const std::string& text) {
        Key(VK_END);
        for (const char c : text) SendMessageA(host, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    bool EntryFree(int id) const {
        const ControlRecord* entry = ControlEntry(host, id);
        return entry == nullptr || entry->Free;
    }

    LayeredWindow window;
    HWND host = nullptr;
    std::unique_ptr<ListUnderEdit> list;
};

TEST_P(CellEditBoxTest, OpensOverTheCellWithItsTextAndTheFocus) {
    ASSERT_EQ(list->Begin(2), 1);
    LayeredEditBox& box = list->Box();
    const int id = box.GetControlId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(GetControlKind(host, id), kKindEditBox);
    EXPECT_GT(id, list->Control().GetControlId()) << "drawn over the list";
    EXPECT_EQ(box.GetContainerId(), list->ExpectedContainer());
    const RECT bounds = box.GetAbsoluteBounds();
    const RECT expected = list->BoxBounds(2);
    EXPECT_EQ(bounds.left, expected.left);
    EXPECT_EQ(bounds.top, expected.top);
    EXPECT_EQ(bounds.right, expected.right);
    EXPECT_EQ(bounds.bottom, expected.bottom);
    EXPECT_EQ(box.Title(), "r2");
    EXPECT_EQ(window.GetFocusControl(), id);
}

TEST_P(CellEditBoxTest, EnterEscapeAndAFocusLossEndNothingByThemselves) {
    LayeredEditBox other;
    const int otherId = other.Create(host, {.left = 300, .top = 260, .width = 60, .height = 24});
    ASSERT_GT(otherId, 0);
    list->Begin(3);
    const int id = list->Box().GetControlId();
    ASSERT_GT(id, 0);
    Type("xy");
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    EXPECT_EQ(list->Box().GetControlId(), id) << "still open";
    EXPECT_EQ(list->Box().Title(), "r3xy");
    ASSERT_EQ(window.SetFocusControl(otherId), 1);
    EXPECT_EQ(list->Box().GetControlId(), id) << "still open without the focus";
    EXPECT_EQ(list->Cell(3), "r3") << "nothing is stored until the caller ends the edit";
    list->End();
    EXPECT_EQ(list->Cell(3), "r3xy");
    EXPECT_EQ(list->Box().GetControlId(), 0);
    EXPECT_TRUE(EntryFree(id));
    EXPECT_EQ(window.GetFocusControl(), otherId);
}

// The caller's routines are the box's own: they see the box's events and end the edit through
// the list on the keys and the focus loss they choose.
TEST_P(CellEditBoxTest, TheCallersRoutinesEndTheEdit) {
    Calls keys;
    ListUnderEdit* l = list.get();
    const auto endOnEnter = [&keys, l](EventArgsView args) -> std::intptr_t {
        keys.emplace_back(args.begin(), args.end());
        if (args.size() >= 2 && args[1] == VK_RETURN) l->End();
        return 1;
    };
    list->Begin(1, endOnEnter);
    const int id = list->Box().GetControlId();
    Type("a");
    Key(VK_ESCAPE);
    EXPECT_EQ(list->Box().GetControlId(), id) << "the routine ends nothing on Escape";
    Key(VK_RETURN);
    EXPECT_EQ(list->Cell(1), "r1a");
    EXPECT_EQ(list->Box().GetControlId(), 0);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back()[0], id);
    EXPECT_EQ(keys.back()[1], VK_RETURN);

    // A deactivated routine that ends the edit: the focus stays where it went.
    LayeredEditBox other;
    const int otherId = other.Create(host, {.left = 300, .top = 260, .width = 60, .height = 24});
    ASSERT_GT(otherId, 0);
    Calls deactivated;
    list->Begin(2, {}, [&deactivated, l](EventArgsView args) -> std::intptr_t {
        deactivated.emplace_back(args.begin(), args.end());
        l->End();
        return 1;
    });
    const int second = list->Box().GetControlId();
    Type("+");
    ASSERT_EQ(window.SetFocusControl(otherId), 1);
    EXPECT_EQ(list->Cell(2), "r2+");
    EXPECT_EQ(list->Box().GetControlId(), 0);
    ASSERT_EQ(deactivated.size(), 1u);
    EXPECT_EQ(deactivated[0][0], second);
    EXPECT_EQ(window.GetFocusControl(), otherId);

    // The next edit has only the routines it is given.
    keys.clear();
    list->Begin(3);
    Key(VK_RETURN);
    EXPECT_TRUE(keys.empty());
    EXPECT_GT(list->Box().GetControlId(), 0);
    list->End();
}

TEST_P(CellEditBoxTest, AnUnchangedEditDoesNotTouchTheCell) {
    // A tab the single-line box does not keep: the cell keeps it all the same.
    list->SetCell(4, "a\tb");
    list->Begin(4);
    ASSERT_NE(list->Box().Title(), "a\tb") << "the box dropped the tab";
    list->End();
    EXPECT_EQ(list->Cell(4), "a\tb");

    list->Begin(4);
    list->End();
    EXPECT_EQ(list->Cell(4), "a\tb");
}

TEST_P(CellEditBoxTest, ASecondEditCommitsTheFirstAndMovesTheBox) {
    list->Begin(1);
    Type("!");
    list->Begin(5);
    EXPECT_EQ(list->Cell(1), "r1!") << "the first edit went into its own cell";
    EXPECT_EQ(list->Cell(5), "r5");
    LayeredEditBox& box = list->Box();
    ASSERT_GT(box.GetControlId(), 0);
    EXPECT_EQ(box.Title(), "r5");
    EXPECT_EQ(box.GetAbsoluteBounds().top, list->BoxBounds(5).top);
    EXPECT_EQ(window.GetFocusControl(), box.GetControlId());
    Type("?");
    list->End();
    EXPECT_EQ(list->Cell(5), "r5?");
    EXPECT_EQ(list->Cell(1), "r1!");
}

TEST_P(CellEditBoxTest, TheBoxGoesWithTheList) {
    list->Begin(2);
    const int id = list->Box().GetControlId();
    const int spin = list->Box().Spin().GetControlId();
    ASSERT_GT(id, 0);
    Type("lost");
    list->Control().DestroyControl();
    EXPECT_EQ(list->Box().GetControlId(), 0);
    EXPECT_TRUE(EntryFree(id));
    EXPECT_TRUE(EntryFree(spin));
}

TEST_P(CellEditBoxTest, AnotherEditorReplacesTheBoxUntilTakenBack) {
    class Plain : public CellEditor {
    public:
        bool Open(const Placement& p) override {
            open = true;
            text = p.text;
            return true;
        }
        bool IsOpen() const override { return open; }
        std::string Text() const override { return text; }
        void Close() override { open = false; }
        void Follow(std::optional<RECT>) override {}
        bool open = false;
        std::string text;
    } plain;
    list->Begin(1);
    Type("1");
    list->SetCellEditor(&plain);
    EXPECT_EQ(list->Cell(1), "r11") << "the open edit is committed first";
    EXPECT_EQ(list->Box().GetControlId(), 0);
    list->Begin(2);
    EXPECT_TRUE(plain.open);
    EXPECT_EQ(list->Box().GetControlId(), 0);
    plain.text = "p";
    list->SetCellEditor(nullptr);
    EXPECT_EQ(list->Cell(2), "p");
    list->Begin(3);
    EXPECT_GT(list->Box().GetControlId(), 0) << "the list's own box again";
}

INSTANTIATE_TEST_SUITE_P(Lists, CellEditBoxTest, ::testing::ValuesIn(kListKinds), ListKindName);

}  // namespace
