// Benchmark: the edit box at text lengths a user can reach.
// 1. The hit test (CaretFromPoint) on one single-line row of 1,000 and 100,000 characters, at
//    points spread over the whole row, and a mouse drag across the row while selecting. For
//    comparison, the same answer found by summing the widths of the row's characters again for
//    every column tried. Prints microseconds per call.
// 2. Typing: 10,000 characters typed one by one (WM_CHAR with a key's lParam, each inserted,
//    scrolled into view, painted and presented) into a single-line and a multi-line box on a shown
//    window. The baseline, measured in the same run: the same 10,000 characters typed into the
//    same box while its text is emptied every 100 characters, so it never grows. The goal: the
//    10,000 characters in under 2 s, the cost of one character not growing with the text.
//
// Run: scripts/wine-run build/x64/bench/edit_caret_bench.exe [row lengths of part 1... | typing [count]]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawing/gdiplus_api.h"
#include "toolkit/controls/edit_text_model.h"
#include "toolkit/controls/layered_edit_box.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/toolkit_startup.h"

namespace {

double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The column the hit test gives, found by summing widths from the row start for each column.
int SummingColumn(const EditTextModel& model, int x) {
    const EditLine& line = *model.Lines().Line(1);
    const EditRect rect = model.GetRowRect(1, 1);
    const int count = line.rows[0].count;
    for (int k = 1; k <= count; ++k) {
        int sum = 0;
        for (int i = 1; i <= k; ++i) sum = AddTruncated(sum, line.widths[static_cast<size_t>(i - 1)]);
        const int xk = rect.left + sum;
        if (xk == x) return k;
        if (xk > x) {
            const int w = static_cast<int>(line.widths[static_cast<size_t>(k - 1)]);
            return xk - x - w / 2.0 > -1e-7 ? k - 1 : k;
        }
    }
    return count;
}

void Run(int characters) {
    EditTextModel model;
    EditBoxOptions options;
    options.layout.width = 320;
    options.layout.height = 24;
    options.text = std::string(static_cast<size_t>(characters), 'a');
    model.Create(options);
    const EditRect rect = model.GetRowRect(1, 1);
    const int y = rect.top + 2;
    const int points = 20000;
    auto xAt = [&](int i) { return rect.left + static_cast<int>(static_cast<long long>(rect.Width()) * i / points); };

    int line = 0, row = 0, column = 0;
    long long check = 0;
    double start = Now();
    for (int i = 0; i < points; ++i) {
        model.CaretFromPoint(xAt(i), y, line, row, column);
        check += column;
    }
    const double hit = (Now() - start) * 1e6 / points;

    model.MouseDown(model.TextArea().left + 1, y);
    start = Now();
    for (int i = 0; i < points; ++i) model.MouseMove(xAt(i), y);
    const double drag = (Now() - start) * 1e6 / points;
    model.MouseUp(xAt(points - 1), y);

    std::printf("%7d characters: CaretFromPoint %7.3f us, drag step (hit test + selection) %7.3f us", characters,
                hit, drag);
    if (characters <= 10000) {
        // Quadratic: only where it finishes in reasonable time.
        const int summedPoints = 200;
        int disagreements = 0;
        start = Now();
        for (int i = 0; i < summedPoints; ++i) {
            const int x = xAt(i * (points / summedPoints));
            const int summedColumn = SummingColumn(model, x);
            model.CaretFromPoint(x, y, line, row, column);
            disagreements += summedColumn != column;
        }
        const double summed = (Now() - start) * 1e6 / summedPoints;
        std::printf(", summing per column %10.1f us (%d disagree)", summed, disagreements);
    }
    std::printf("  [%lld]\n", check);
}

int typedCount = 10000;
constexpr double kTypingGoalSeconds = 2.0;

// Seconds to type typedCount characters into the box; with restartEvery, the text is emptied after
// every that many characters (outside the timing).
double TypeInto(toolkit::LayeredEditBox& box, HWND host, int restartEvery) {
    box.Title("");
    double total = 0;
    for (int i = 0; i < typedCount; ++i) {
        if (restartEvery > 0 && i % restartEvery == 0) box.Title("");
        const auto code = static_cast<WPARAM>(i % 9 == 8 ? ' ' : 'a' + i % 26);
        const double start = Now();
        SendMessageA(host, WM_CHAR, code, 0x001E0001);
        total += Now() - start;
        if (i % 64 == 0) ProcessEvents();
    }
    return total;
}

bool RunTyping() {
    if (!drawing::StartGdiplus()) return false;
    toolkit::InitToolkit();
    toolkit::LayeredWindow window;
    toolkit::CreateOptions o;
    o.left = 40;
    o.top = 40;
    o.width = 420;
    o.height = 320;
    o.title = "输入";
    const HWND host = window.Create(o);
    if (!host) return false;
    ShowWindow(host, SW_SHOW);
    ProcessEvents();

    toolkit::LayeredEditBox single, multi;
    single.Create(host, {.left = 20, .top = 30, .width = 380, .height = 26});
    multi.Create(host, {.left = 20, .top = 70, .width = 380, .height = 220, .multiLine = true});
    bool met = true;
    for (toolkit::LayeredEditBox* box : {&single, &multi}) {
        window.SetFocusControl(box->GetControlId());
        const double baseline = TypeInto(*box, host, 100);
        const double typed = TypeInto(*box, host, 0);
        const bool goal = typed < kTypingGoalSeconds;
        met = met && goal;
        std::printf("%s box: %d characters typed in %.3f s (%.1f us each); baseline, text never past 100 "
                    "characters: %.3f s (%.1f us each); ratio %.2f; goal under %.1f s %s\n",
                    box == &single ? "Single-line" : "Multi-line", typedCount, typed, typed * 1e6 / typedCount, baseline,
                    baseline * 1e6 / typedCount, typed / baseline, kTypingGoalSeconds, goal ? "met" : "NOT met");
    }
    return met;
}

}  // namespace

// The row lengths of the hit test: the arguments, else 1,000, 10,000 and 100,000 characters;
// then the typing measure. "typing [count]" measures only the typing, of count characters.
int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "typing") {
        if (argc > 2) typedCount = std::max(std::atoi(argv[2]), 100);
        return RunTyping() ? 0 : 1;
    }
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) Run(std::atoi(argv[i]));
    } else {
        Run(1000);
        Run(10000);
        Run(100000);
    }
    return RunTyping() ? 0 : 1;
}
