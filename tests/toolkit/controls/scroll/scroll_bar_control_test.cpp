// The scroll bars' window side.
#include <gtest/gtest.h>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/scroll/scroll_bar.h"
#include "toolkit/window/layered_window.h"

using namespace toolkit;

namespace {

using ScrollBarControlTest = sbtest::HostWindowTest;

// child names outer as its container, so its entry answers that id, while the other two sit on the
// host itself and answer 0.
TEST_F(ScrollBarControlTest, ContainerOfAControl) {
    sbtest::ProbeControl container, child, loose;
    const int outer = container.Create(host, RECT{10, 10, 200, 200});
    const int inner = child.Create(host, RECT{5, 5, 50, 50}, false, outer);
    const int single = loose.Create(host, RECT{250, 10, 300, 60});
    ASSERT_GT(outer, 0);
    ASSERT_GT(inner, 0);
    EXPECT_EQ(GetContainerControl(host, inner), outer);
    EXPECT_EQ(GetContainerControl(host, outer), 0);
    EXPECT_EQ(GetContainerControl(host, single), 0);
    // Nothing to ask: no such entry, a freed one, no toolkit window.
    for (const int id : {0, -1, single + 1, 1000}) EXPECT_EQ(GetContainerControl(host, id), -1) << id;
    loose.DestroyControl();
    EXPECT_EQ(GetContainerControl(host, single), -1);
    EXPECT_EQ(GetContainerControl(nullptr, inner), -1);
    EXPECT_EQ(GetContainerControl(GetDesktopWindow(), inner), -1);
}

}  // namespace
