// The message loop: thread timers, the quit's exit code, and message filters.
#include "platform/message_loop.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

int ticks = 0;

void CALLBACK CountTicksThenQuit(HWND window, UINT, UINT_PTR timer, DWORD) {
    EXPECT_EQ(window, nullptr);
    if (++ticks == 3) {
        KillTimer(nullptr, timer);
        PostQuitMessage(42);
    }
}

TEST(MessageLoopTest, DispatchesThreadTimersAndEndsWithTheQuitCode) {
    ticks = 0;
    ASSERT_NE(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CountTicksThenQuit), 0u);
    EXPECT_EQ(RunMessageLoop(), 42);
    EXPECT_EQ(ticks, 3);
}

// A window that counts the WM_APP messages it gets.
int windowGot = 0;

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) ++windowGot;
    return DefWindowProcA(window, message, wParam, lParam);
}

class MessageFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA description{};
        description.lpfnWndProc = CountingProcedure;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = "MessageFilterTestWindow";
        RegisterClassA(&description);
        window = CreateWindowExA(0, description.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 description.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        windowGot = 0;
    }
    void TearDown() override { DestroyWindow(window); }

    // Posts one WM_APP to the window and runs the loop over it.
    void RunOneMessage() {
        PostMessageA(window, WM_APP, 0, 0);
        PostQuitMessage(0);
        RunMessageLoop();
    }

    HWND window = nullptr;
};

TEST_F(MessageFilterTest, AFilterSeesMessagesFirstAndEndsWithItsRegistration) {
    int filtered = 0;
    {
        MessageFilterRegistration filter([&](MSG& msg) {
            if (msg.message != WM_APP) return false;
            ++filtered;
            return true;
        });
        RunOneMessage();
        EXPECT_EQ(filtered, 1);
        EXPECT_EQ(windowGot, 0) << "a handled message goes no further";
    }
    RunOneMessage();
    EXPECT_EQ(filtered, 1);
    EXPECT_EQ(windowGot, 1);
}

TEST_F(MessageFilterTest, FiltersThatDeclineLetTheMessageThroughAndMayRemoveOthers) {
    int seenByFirst = 0;
    int seenBySecond = 0;
    std::optional<MessageFilterRegistration> second;
    MessageFilterRegistration first([&](MSG& msg) {
        if (msg.message == WM_APP) {
            ++seenByFirst;
            second.reset();  // removed while the messages are being filtered
        }
        return false;
    });
    second.emplace([&](MSG& msg) {
        if (msg.message == WM_APP) ++seenBySecond;
        return false;
    });
    RunOneMessage();
    EXPECT_EQ(seenByFirst, 1);
    EXPECT_EQ(seenBySecond, 0);
    EXPECT_EQ(windowGot, 1);
}

}  // namespace
