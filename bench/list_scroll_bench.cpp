// Benchmark: scrolling the lists at scale, beside the system's own list view.
//
// Three windows of the same size (360 x 460, shown, painted by BitBlt: none of them layered), each
// with a 300 x 400 list of 10,000 rows in two columns ("第 n 项" and 7n):
//   - the toolkit's detail list (GenericListBox);
//   - the toolkit's report list (ReportList) with the key page's looks (rows 30 high, a 25-pixel
//     header, a boxed red grid, translucent back) and a visible bar;
//   - a native list view (LVS_REPORT) with the same rows, the baseline.
// Each list is turned by wheel notches at the top, in the middle and at the bottom; a notch is
// timed from the wheel message to its picture on screen (the native list's scroll and its paint,
// forced by UpdateWindow; GDI flushed in both cases). Prints the median and 95th percentile of a
// notch in each stretch, the rows a notch of the toolkit's lists paints, and for each toolkit list
// its goal (a notch no slower than the native list's and at most 5 ms) and whether it is met.
//
// Run: scripts/wine-run build/x64/bench/list_scroll_bench.exe
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "drawing/gdiplus_api.h"
#include "toolkit/controls/list/generic_list_box.h"
#include "toolkit/controls/report/report_list.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/toolkit_startup.h"

namespace {

using namespace toolkit;

constexpr int kRows = 10000;
constexpr int kNotches = 150;
constexpr double kGoalMs = 5.0;
constexpr WPARAM kWheelDown = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));

double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

std::string CellText(int row) { return "第 " + std::to_string(row) + " 项"; }

struct Stretch {
    std::vector<double> notches;  // ms
    double Median() const { return Percentile(50); }
    double Percentile(int p) const {
        if (notches.empty()) return 0;
        std::vector<double> sorted = notches;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, sorted.size() * static_cast<std::size_t>(p) / 100)];
    }
};

// A list under test: how to turn it one notch, how to jump to a place (0 top .. 1 bottom), and
// how many rows it has painted so far (none for the native list).
struct Subject {
    const char* name;
    std::function<void()> notch;
    std::function<void(double)> jump;
    std::function<std::uint64_t()> rowsPainted;
};

// What the notches of one list took: the three stretches and the rows painted.
struct Result {
    Stretch stretches[3];
    std::uint64_t rows = 0;
    int notchCount = 0;
};

void Measure(const Subject& s, Result& r) {
    const double places[3] = {0.0, 0.5, 0.985};
    for (int k = 0; k < 3; ++k) {
        s.jump(places[k]);
        ProcessEvents();
        for (int i = 0; i < kNotches; ++i) {
            const std::uint64_t before = s.rowsPainted ? s.rowsPainted() : 0;
            const double start = Now();
            s.notch();
            GdiFlush();
            r.stretches[k].notches.push_back(Now() - start);
            if (s.rowsPainted) r.rows += s.rowsPainted() - before;
            ++r.notchCount;
            if (i % 16 == 15) ProcessEvents();
        }
    }
}

HWND NativeListView(HWND host) {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&init);
    const HWND view = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 20, 30, 300,
                                      400, host, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!view) return nullptr;
    SendMessageA(view, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    char first[] = "项";
    char second[] = "值";
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 200;
    column.pszText = first;
    SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    column.cx = 80;
    column.pszText = second;
    SendMessageA(view, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
    SendMessageA(view, LVM_SETITEMCOUNT, kRows, 0);
    for (int i = 1; i <= kRows; ++i) {
        std::string text = CellText(i);
        std::string value = std::to_string(i * 7);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = i - 1;
        item.pszText = text.data();
        SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = value.data();
        SendMessageA(view, LVM_SETITEMTEXTA, i - 1, reinterpret_cast<LPARAM>(&item));
    }
    return view;
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND PlainHost() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "ListScrollBenchHost";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "列表", WS_POPUP, 420, 40, 360, 460, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

HWND ToolkitHost(LayeredWindow& window, int left) {
    CreateOptions o;
    o.left = left;
    o.top = 40;
    o.width = 360;
    o.height = 460;
    o.title = "列表";
    o.visible = 0;
    o.layered = 0;
    return window.Create(o);
}

void Show(HWND host) {
    ShowWindow(host, SW_SHOW);
    UpdateWindow(host);
    ProcessEvents();
}

void Print(const Subject& s, const Result& r) {
    std::printf("%-30s", s.name);
    for (const Stretch& stretch : r.stretches) std::printf("  %6.2f / %6.2f", stretch.Median(), stretch.Percentile(95));
    if (s.rowsPainted && r.notchCount > 0) std::printf("   %.2f rows", static_cast<double>(r.rows) / r.notchCount);
    std::printf("\n");
}

double Worst(const Result& r) {
    return std::max({r.stretches[0].Median(), r.stretches[1].Median(), r.stretches[2].Median()});
}

void PrintGoal(const Subject& s, const Result& r, const Result& native) {
    const double ours = Worst(r);
    const double theirs = Worst(native);
    const bool met = ours <= theirs && ours <= kGoalMs;
    std::printf("Goal for the %s: a notch at most the native list's (%.2f ms) and at most %.1f ms: %.2f ms, %s\n",
                s.name, theirs, kGoalMs, ours, met ? "met" : "NOT met");
}

}  // namespace

int main() {
    if (!drawing::StartGdiplus()) return 1;
    InitToolkit();

    // The toolkit's detail list.
    LayeredWindow listWindow;
    const HWND listHost = ToolkitHost(listWindow, 20);
    if (!listHost) return 2;
    GenericListBox list;
    if (list.CreateDetailView({.parent = listHost, .left = 20, .top = 30, .width = 300, .height = 400}) == 0) return 3;
    list.InsertColumn({.width = 80, .title = "值"});
    list.SetColumnWidth(1, 200);
    double start = Now();
    for (int i = 1; i <= kRows; ++i) {
        list.InsertItem(-1, {.text = CellText(i), .subText = {}});
        list.SetCell(i, {.column = 2, .text = std::to_string(i * 7), .repaint = 0});
    }
    std::printf("Detail list filled with %d rows in %.0f ms\n", kRows, Now() - start);

    // The report list with the key page's looks.
    LayeredWindow reportWindow;
    const HWND reportHost = ToolkitHost(reportWindow, 20);
    if (!reportHost) return 4;
    ReportList report;
    if (report.Create({.parent = reportHost,
                       .left = 20,
                       .top = 30,
                       .width = 300,
                       .height = 400,
                       .rowHeight = 30,
                       .headerHeight = 25,
                       .hotAlpha = 200,
                       .selectedAlpha = 200,
                       .gridStyle = 3,
                       .gridColour = 0xFF0000,
                       .backAlpha = 50}) == 0) {
        return 5;
    }
    report.SetFont({.textColor = 0x000000});
    ReportListModel& rows = report.Model();
    rows.AddColumn("项", {}, 200, 1, false);
    rows.AddColumn("值", {}, 80, 2, false);
    start = Now();
    for (int i = 1; i <= kRows; ++i) {
        rows.AddRow(CellText(i), {}, 0, std::nullopt, false);
        rows.SetCell(i, 2, std::to_string(i * 7), std::nullopt, false);
    }
    report.Refresh();
    std::printf("Report list filled with %d rows in %.0f ms\n", kRows, Now() - start);

    // The native list view.
    const HWND nativeHost = PlainHost();
    start = Now();
    const HWND native = NativeListView(nativeHost);
    if (!native) return 6;
    std::printf("Native list view filled with %d rows in %.0f ms\n", kRows, Now() - start);

    Subject subjects[] = {
        {.name = "detail list (GenericListBox)",
         .notch = [&] { SendControlMessage(list.GetControlId(), listHost, WM_MOUSEWHEEL, kWheelDown, 0); },
         .jump =
             [&](double place) {
                 LayeredVScrollBar& bar = list.VScrollBar();
                 bar.Position(std::max(1, static_cast<int>(bar.GetMaximum() * place)));
                 list.Notify(bar.Position());
             },
         .rowsPainted = [&] { return list.PaintedRowCount(); }},
        {.name = "report list (ReportList)",
         .notch = [&] { SendControlMessage(report.GetControlId(), reportHost, WM_MOUSEWHEEL, kWheelDown, 0); },
         .jump = [&](double place) { report.Notify(std::max(1, static_cast<int>(report.VBar().GetMaximum() * place))); },
         .rowsPainted = [&] { return report.PaintedRowCount(); }},
        {.name = "native list view (LVS_REPORT)",
         .notch =
             [&] {
                 SendMessageA(native, WM_MOUSEWHEEL, kWheelDown, MAKELPARAM(500, 200));
                 UpdateWindow(native);
             },
         .jump =
             [&](double place) {
                 const int target = static_cast<int>((kRows - 1) * place);
                 SendMessageA(native, LVM_ENSUREVISIBLE, 0, FALSE);
                 SendMessageA(native, LVM_ENSUREVISIBLE, target, FALSE);
                 UpdateWindow(native);
             },
         .rowsPainted = nullptr},
    };

    // One window shown at a time, each measured alone.
    const HWND hosts[] = {listHost, reportHost, nativeHost};
    Result results[3];
    for (int k = 0; k < 3; ++k) {
        Show(hosts[k]);
        Measure(subjects[k], results[k]);
        ShowWindow(hosts[k], SW_HIDE);
        ProcessEvents();
    }

    std::printf("\nOne wheel notch, ms (median / 95th percentile, %d notches each):\n", kNotches);
    std::printf("%-30s  %15s  %15s  %15s   %s\n", "", "top", "middle", "bottom", "painted per notch");
    for (int k = 0; k < 3; ++k) Print(subjects[k], results[k]);
    std::printf("(a native notch scrolls %u rows, a toolkit one 1 row)\n\n", [] {
        UINT lines = 3;
        SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        return lines;
    }());
    PrintGoal(subjects[0], results[0], results[2]);
    PrintGoal(subjects[1], results[1], results[2]);
    DestroyWindow(nativeHost);
    return 0;
}
