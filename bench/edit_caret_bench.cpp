// Benchmark: the edit box at text lengths a user can reach.
// 1. The hit test (CaretFromPoint) on one single-line row of 1,000 and 100,000 characters, at
//    points spread over the whole row, and a mouse drag across the row while selecting. For
//    comparison, the same answer found by summing the widths of the row's characters again for
//    every column tried. Prints microseconds per call.
// 2. Typing: a stream of 10,000 characters typed one by one (WM_CHAR with a key's lParam, posted
//    into the window's queue as the keyboard brings them, 1,000 queued at a time) into a
//    single-line and a multi-line box on a shown window, until the picture of the last one is on
//    screen, timed from taking each burst's first character from the queue (the queueing itself,
//    the typist's side, is printed apart). The goal: the 10,000 characters in under 2 s, the cost
//    of one character not growing with the text. The baseline, measured in the same run: characters sent one by one with
//    nothing queued behind them, each painted and presented before the next, into the empty box
//    and into the box holding the 10,000 characters.
//
// Run: scripts/wine-run build/x64/bench/edit_caret_bench.exe [row lengths of part 1... | typing [count]]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawing/gdiplus_api.h"
#include "toolkit/controls/edit/edit_text_model.h"
#include "toolkit/controls/edit/layered_edit_box.h"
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
constexpr int kBurst = 1000;       // characters queued at a time (a posted queue holds 10,000 at most)
constexpr int kOneByOne = 200;     // characters of the one-picture-per-character baseline

WPARAM TypedCode(int i) { return static_cast<WPARAM>(i % 9 == 8 ? ' ' : 'a' + i % 26); }

// Empties the queue, then waits until the box shows the picture of its last typed character.
void PumpUntilShown(const toolkit::LayeredEditBox& box) {
    ProcessEvents();
    while (box.TypedPictureWaits()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        ProcessEvents();
    }
}

// The stream: typedCount characters posted into the window's queue as the keyboard brings them,
// kBurst at a time, each burst handled and shown before the next is queued. Seconds from taking
// the first character of a burst from the queue to the picture of its last, summed; the seconds
// per character of the first and the last burst; the seconds the bench took to queue them.
double TypeStream(toolkit::LayeredEditBox& box, HWND host, double& firstBurst, double& lastBurst, double& queueing) {
    box.Title("");
    PumpUntilShown(box);
    double total = 0;
    queueing = 0;
    for (int done = 0; done < typedCount;) {
        const int n = std::min(kBurst, typedCount - done);
        const double posting = Now();
        for (int i = 0; i < n; ++i) PostMessageA(host, WM_CHAR, TypedCode(done + i), 0x001E0001);
        const double start = Now();
        queueing += start - posting;
        PumpUntilShown(box);
        const double seconds = Now() - start;
        if (done == 0) firstBurst = seconds / n;
        lastBurst = seconds / n;
        total += seconds;
        done += n;
    }
    return total;
}

// The baseline: characters sent one by one with nothing queued behind them, so that each is
// painted and presented before the next (as every typed character was before the stream's
// pictures were joined). Seconds per character at the text length the box holds.
double TypeOneByOne(toolkit::LayeredEditBox& box, HWND host, int count) {
    int waited = 0;
    const double start = Now();
    for (int i = 0; i < count; ++i) {
        SendMessageA(host, WM_CHAR, TypedCode(i), 0x001E0001);
        waited += box.TypedPictureWaits();
    }
    const double seconds = (Now() - start) / count;
    if (waited > 0) std::printf("  (%d of the %d characters sent one by one were not painted at once)\n", waited, count);
    PumpUntilShown(box);
    return seconds;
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
        box->Title("");
        const double shortText = TypeOneByOne(*box, host, kOneByOne);
        double firstBurst = 0, lastBurst = 0, queueing = 0;
        const double typed = TypeStream(*box, host, firstBurst, lastBurst, queueing);
        const double longText = TypeOneByOne(*box, host, kOneByOne);
        const bool goal = typed < kTypingGoalSeconds;
        met = met && goal;
        std::printf("%s box: %d characters typed in %.3f s (%.1f us each; first %d %.1f us each, last %d %.1f us "
                    "each); goal under %.1f s %s; queueing them took the bench %.3f s more\n",
                    box == &single ? "Single-line" : "Multi-line", typedCount, typed, typed * 1e6 / typedCount,
                    kBurst, firstBurst * 1e6, kBurst, lastBurst * 1e6, kTypingGoalSeconds, goal ? "met" : "NOT met",
                    queueing);
        std::printf("  baseline, one picture per character (%d sent one by one): %.2f ms each into an empty box, "
                    "%.2f ms each after %d characters; %d such characters: %.1f s\n",
                    kOneByOne, shortText * 1e3, longText * 1e3, typedCount, typedCount, longText * typedCount);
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
