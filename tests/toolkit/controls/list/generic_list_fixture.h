// The list control under test: a hidden toolkit window 400 x 300 that hosts one list, with
// helpers that send it mouse and key messages in host-window client coordinates and read its
// surface.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/list/generic_list_box.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"

class GenericListTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host_ = window_.Create(sbtest::HiddenWindow(400, 300));
        ASSERT_TRUE(host_);
    }

    // A detail-view list at (left, top) with `items` items "a", "b", ...
    int MakeDetail(toolkit::DetailViewOptions options, int items = 0) {
        options.parent = host_;
        const int id = list_.CreateDetailView(options);
        for (int i = 0; i < items; ++i) AddItem(Name(i));
        return id;
    }
    int MakeTiles(toolkit::TileViewOptions options, int items = 0) {
        options.parent = host_;
        const int id = list_.CreateTileView(options);
        for (int i = 0; i < items; ++i) AddItem(Name(i));
        return id;
    }
    static std::string Name(int i) { return std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i + 1); }
    int AddItem(const std::string& text) { return list_.InsertItem(-1, {.text = text}); }

    std::intptr_t Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return toolkit::SendControlMessage(list_.GetControlId(), host_, message, wParam, lParam);
    }
    // A mouse message at (x, y) of the host window.
    std::intptr_t Mouse(UINT message, int x, int y, WPARAM wParam = 0) {
        return Send(message, wParam, MAKELPARAM(x, y));
    }
    // The list's point (x, y) in host-window coordinates.
    int HostX(int x) const { return list_.GetAbsoluteLeft() + x; }
    int HostY(int y) const { return list_.GetAbsoluteTop() + y; }

    // The list's surface after a full redraw.
    HDC Paint() {
        list_.Redraw(0);
        return Surface();
    }
    HDC Surface() const { return toolkit::ControlEntry(host_, list_.GetControlId())->Surface.GetHDC(); }
    std::uint32_t Pixel(int x, int y) const { return sbtest::SurfacePixel(Surface(), x, y); }

    toolkit::LayeredWindow window_;
    HWND host_ = nullptr;
    toolkit::GenericListBox list_;
};
