// Benchmark: the list control at scale. A window with a detail list 300 x 400 (two columns);
// 10,000 items inserted one by one while the window is not shown yet (each insertion lays the
// list out; the painting waits for the show), then the window is shown and the list scrolled
// from top to bottom by wheel steps, each a layout, a full paint and a present. Prints the fill time and the median and 95th percentile of
// a wheel step at the top, in the middle and at the bottom: a step costs the same wherever the
// list stands, since only the rows in view are laid out and painted.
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

    std::vector<double> steps;
    const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-120));
    const int id = list.GetControlId();
    while (list.VScrollBar().Position() < list.VScrollBar().GetMaximum()) {
        const double start = Now();
        SendControlMessage(id, host, WM_MOUSEWHEEL, down, 0);
        steps.push_back(Now() - start);
        if (steps.size() % 64 == 0) ProcessEvents();
    }
    const std::size_t n = steps.size();
    const std::size_t part = std::min<std::size_t>(200, n / 3);
    Report("Wheel step at the top", {steps.begin(), steps.begin() + static_cast<long>(part)});
    Report("Wheel step in the middle", {steps.begin() + static_cast<long>(n / 2 - part / 2),
                                        steps.begin() + static_cast<long>(n / 2 + part / 2)});
    Report("Wheel step at the bottom", {steps.end() - static_cast<long>(part), steps.end()});
    std::printf("Last visible item at the end: %d of %d\n", list.LastVisible, list.GetItemCount());
    return 0;
}
