// A shown 300 x 200 toolkit window at (300, 250) of the screen, to which xdotool sends real
// pointer input: the X server's pointer is moved, pressed and turned as a user's mouse is.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/support/display_pointer.h"
#include "tests/support/test_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"

class PointerDisplayTest : public sbtest::ToolkitTest {
protected:
    static constexpr int kLeft = 300;
    static constexpr int kTop = 250;

    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        toolkit::CreateOptions o = sbtest::HiddenWindow(300, 200);
        o.left = kLeft;
        o.top = kTop;
        o.visible = 1;
        host = window.Create(o);
        ASSERT_TRUE(host);
    }
    void TearDown() override {
        sbtest::DropRoutines(window);
        // The pointer is parked away from where the next test's window will be.
        sbtest::ParkPointer();
        sbtest::ToolkitTest::TearDown();
    }
    // Brings the window forward and lets its first messages pass.
    void ShowForInput() {
        SetForegroundWindow(host);
        Settle();
    }
    static void Settle() {
        sbtest::PumpMessagesUntil([] { return false; }, 150);
    }
    // The xdotool command line for a point of the window's client area.
    static std::string At(int x, int y) {
        return " mousemove " + std::to_string(kLeft + x) + " " + std::to_string(kTop + y);
    }
    static bool Run(const std::string& arguments) { return sbtest::StartHostProgram("/usr/bin/xdotool" + arguments); }

    toolkit::LayeredWindow window;
    HWND host = nullptr;
};
