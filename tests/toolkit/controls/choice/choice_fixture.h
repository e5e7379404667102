// The window of the choice controls' tests: a hidden 400 x 300 toolkit window on black, painted by
// BitBlt, with the mouse sent to it as Windows sends it and its composed picture read by pixel.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/window_properties.h"

class ChoiceWindowTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        toolkit::CreateOptions o = sbtest::HiddenWindow(400, 300);
        o.backColor = 0x000000;
        host = window.Create(o);
        ASSERT_TRUE(host);
    }
    std::intptr_t Send(UINT message, int x, int y, WPARAM wParam = 0) {
        return SendMessageA(host, message, wParam, MAKELPARAM(x, y));
    }
    void Move(int x, int y) { Send(WM_MOUSEMOVE, x, y); }
    void Press(int x, int y) { Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON); }
    // The mouse moves to the release point first, as it does on the screen.
    void Release(int x, int y) {
        Move(x, y);
        Send(WM_LBUTTONUP, x, y);
    }
    void Click(int x, int y) {
        Move(x, y);
        Press(x, y);
        Send(WM_LBUTTONUP, x, y);
    }
    // As after the window's first show: composed whole, presenting allowed.
    void FirstShow() {
        SendMessageA(host, WM_PAINT, 0, 0);
        ASSERT_EQ(toolkit::GetPropInt(host, toolkit::kPropFirstShown), 1);
        ASSERT_TRUE(window.CompositeDC);
    }
    std::uint32_t Composed(int x, int y) const { return sbtest::SurfacePixel(window.CompositeDC.GetHDC(), x, y); }

    toolkit::LayeredWindow window;
    HWND host = nullptr;
};
