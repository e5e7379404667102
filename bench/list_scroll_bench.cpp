// Benchmark: the list control at scale. A window with a detail list 300 x 400 (two columns);
// 10,000 items inserted one by one while the window is not shown yet (each insertion lays the
// list out; the painting waits for the show), then the window is shown and the list scrolled
// by wheel steps at the top, in the middle and down to the bottom, each a layout, a full paint and
// a present. Prints the fill time and the median and 95th percentile of a wheel step at the top, in
// the middle and at the bottom: a step costs the same wherever the list stands, since only the
// rows in view are laid out and painted.
//
// Run: scripts/wine-run build/x64/bench/list_scroll_bench.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/gdiplus_api.h"
#include "toolkit/controls/generic_list_box.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/toolkit_startup.h"

namespace {

using namespace toolkit;

constexpr int kItems = 10000;

double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

void Report(const char* name, std::vector<double> samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    std::printf("%-28s median %8.1f us   p95 %8.1f us   (%zu steps)\n", name, samples[samples.size() / 2],
                samples[samples.size() * 95 / 100], samples.size());
}

}  // namespace

int main() {
    if (!drawing::StartGdiplus()) return 1;
    InitToolkit();
    LayeredWindow window;
    CreateOptions o;
    o.left = 40;
    o.top = 40;
    o.width = 360;
    o.height = 460;
    o.title = "列表";
    o.visible = 0;
    const HWND host = window.Create(o);
    if (!host) return 2;

    GenericListBox list;
    if (list.CreateDetailView({.parent = host, .left = 20, .top = 30, .width = 300, .height = 400}) == 0) return 3;
    list.InsertColumn({.width = 80, .title = "值"});
    list.SetColumnWidth(1, 200);

    const double fillStart = Now();
    for (int i = 1; i <= kItems; ++i) {
        list.InsertItem(-1, {.text = "第 " + std::to_string(i) + " 项", .subText = {}});
        list.SetCell(i, {.column = 2, .text = std::to_string(i * 7), .repaint = 0});
    }
    const double fill = Now() - fillStart;
    std::printf("Filled %d items in %.1f ms (%.1f us per item)\n", kItems, fill / 1000, fill / kItems);

    const double showStart = Now();
    ShowWindow(host, SW_SHOW);
    window.RepaintPending = 1;
    SendMessageA(host, WM_PAINT, 0, 0);
    ProcessEvents();
    std::printf("Shown and painted in %.1f ms\n", (Now() - showStart) / 1000);

    // 150 wheel steps from the top, from the middle and up to the bottom; the bar is moved
    // between the three stretches as a thumb drag would move it.
    const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-120));
    const int id = list.GetControlId();
    LayeredVScrollBar& bar = list.VScrollBar();
    const auto wheel = [&](std::vector<double>& steps) {
        for (int i = 0; i < 150 && bar.Position() < bar.GetMaximum(); ++i) {
            const double start = Now();
            SendControlMessage(id, host, WM_MOUSEWHEEL, down, 0);
            steps.push_back(Now() - start);
            if (steps.size() % 32 == 0) ProcessEvents();
        }
    };
    const auto jump = [&](int position) {
        bar.Position(position);
        list.Notify(bar.Position());
    };
    std::vector<double> top, middle, bottom;
    wheel(top);
    jump(bar.GetMaximum() / 2);
    wheel(middle);
    jump(bar.GetMaximum() - 150 * list.RowHeight);
    wheel(bottom);
    Report("Wheel step at the top", top);
    Report("Wheel step in the middle", middle);
    Report("Wheel step at the bottom", bottom);
    std::printf("Last visible item at the end: %d of %d\n", list.LastVisible, list.GetItemCount());
    return 0;
}
