/*
 * Tests HyperlinkModel through FakeLink, which is both the view and the model. Passing itself as
 * the view sends the model's redraw requests into its own redraws vector and makes LinkId answer
 * 7. For the fixture's lifetime, the web address opener is replaced by a lambda that records each
 * address and reports success. Each test calls Setup first, then drives the model through
 * OnLinkMessage, where Click sends the clicked message. It checks colours, visited state, redraw
 * reasons and the addresses that reached the opener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell_open.h"
#include "toolkit/controls/choice/hyperlink_model.h"
#include "toolkit/window/private_messages.h"

using namespace toolkit;

namespace {

// Only url is set; every other field keeps its HyperlinkSetup default.
HyperlinkSetup To(std::string url) {
    HyperlinkSetup setup;
    setup.url = std::move(url);
    return setup;
}

class FakeLink : public HyperlinkView, public HyperlinkModel {
public:
    // Casting *this to the view base hands the model a reference to this same object, so the
    // model's calls on its view reach the two overrides below.
    FakeLink() : HyperlinkModel(static_cast<HyperlinkView&>(*this)) {}
    int LinkId() const override { return 7; }
    void RedrawLink(int reason) override { redraws.push_back(reason); }
    void Click() { OnLinkMessage(kControlClickedMessage, 0, 0); }
    std::vector<int> redraws;
};

class HyperlinkTest : public ::testing::Test {
protected:
    // Declared before opener, so it is built first and destroyed last, and the replacement never
    // outlives the vector it appends to.
    std::vector<std::string> opened;
    ScopedReplacement<WebAddressOpener> opener = ReplaceWebAddressOpener([this](const std::string& address) {
        opened.push_back(address);
        return true;
    });
};

TEST_F(HyperlinkTest, DefaultColoursAndStates) {
    FakeLink link;
    link.Setup({});
    EXPECT_EQ(link.HoverColor, RGB(49, 106, 197));
    EXPECT_EQ(link.VisitedColor, 128u);
    EXPECT_EQ(link.OpenMode, 1);
    // Neither visited nor hot: TextColour returns the colour passed in unchanged.
    EXPECT_EQ(link.TextColour(0x123456), 0x123456u);
    link.Visited = 1;
    EXPECT_EQ(link.TextColour(0x123456), 128u);
    link.OnLinkMessage(WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(link.TextColour(0x123456), RGB(49, 106, 197));  // hot wins over visited
    link.OnLinkMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(link.TextColour(0x123456), 128u);
}

TEST_F(HyperlinkTest, FirstClickMarksVisitedOnceAndOpensEachTime) {
    FakeLink link;
    link.Setup(To("https://example.com/a"));
    link.Click();
    // The first click asks for one redraw with reason 9; the second adds none, because the link is
    // already visited, yet it still opens the address.
    EXPECT_EQ(link.redraws, std::vector<int>{9});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a"});
    EXPECT_EQ(link.IsVisited(), 1);
    link.Click();
    EXPECT_EQ(link.redraws, std::vector<int>{9});
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(HyperlinkTest, ARoutineAnsweringAnythingButOneVetoesEverything) {
    // Each of 0, 2 and -1 blocks the visit, the redraw and the open; the handler is still called,
    // with the link's id 7.
    for (const std::intptr_t answer : {0, 2, -1}) {
        FakeLink link;
        link.Setup(To("https://example.com/"));
        std::intptr_t seenId = 0;
        link.SetClickHandler([&](std::intptr_t id) {
            seenId = id;
            return answer;
        });
        link.Click();
        EXPECT_EQ(seenId, 7) << answer;
        EXPECT_EQ(link.IsVisited(), 0) << answer;
        EXPECT_TRUE(link.redraws.empty()) << answer;
    }
    EXPECT_TRUE(opened.empty());
    // Only an answer of exactly 1 lets the open go ahead.
    FakeLink allowed;
    allowed.Setup(To("http://example.com/"));
    allowed.SetClickHandler([](std::intptr_t) { return std::intptr_t{1}; });
    allowed.Click();
    EXPECT_EQ(opened.size(), 1u);
}

// Whatever the address is, the shell's open gets it as written: a link's addresses are the
// program's own.
TEST_F(HyperlinkTest, EveryAddressGoesToTheShellAsWritten) {
    const std::vector<std::string> addresses = {"file:///C:/Windows/notepad.exe", "\\\\server\\share\\x.exe",
                                                "C:\\x\\readme.txt", "mailto:a@example.com", "ftp://example.com/",
                                                " https://example.com/a b "};
    for (const std::string& address : addresses) {
        FakeLink link;
        link.Setup(To(address));
        link.Click();
        EXPECT_EQ(link.IsVisited(), 1) << address;
    }
    EXPECT_EQ(opened, addresses);
}

TEST_F(HyperlinkTest, NoAddressOrAnotherOpenModeOnlyMarksVisited) {
    // An empty url, or OpenMode 0, still marks the link visited but never reaches the opener.
    FakeLink empty;
    empty.Setup({});
    empty.Click();
    FakeLink closed;
    closed.Setup(To("https://example.com/"));
    closed.OpenMode = 0;
    closed.Click();
    EXPECT_EQ(empty.IsVisited(), 1);
    EXPECT_EQ(closed.IsVisited(), 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(HyperlinkTest, BorderAndResetFollowTheSetup) {
    FakeLink link;
    HyperlinkSetup setup;
    setup.border = 1;
    setup.borderColor = 0x00FF00;
    link.Setup(setup);
    // A border of 1 becomes a BorderWidth of 2.
    EXPECT_EQ(link.BorderWidth, 2);
    EXPECT_EQ(link.BorderColor, 0x00FF00u);
    link.SetTextRenderingHint(5);
    // WM_DESTROY clears the border, the hover colour and the url, but keeps OpenMode at 1 and the
    // text hint set earlier.
    link.OnLinkMessage(WM_DESTROY, 0, 0);
    EXPECT_EQ(link.BorderWidth, 0);
    EXPECT_EQ(link.HoverColor, 0u);
    EXPECT_EQ(link.OpenMode, 1);
    EXPECT_EQ(link.TextHint, 5);
    EXPECT_EQ(link.GetUrl(), "");
}

}  // namespace
