// Benchmark: the edit box's hit test (CaretFromPoint) on one single-line row of 1,000 and 100,000
// characters, at points spread over the whole row, and a mouse drag across the row while
// selecting. For comparison, the same answer found by summing the widths of the row's characters
// again for every column tried. Prints microseconds per call.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/controls/edit_text_model.h"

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

}  // namespace

// The row lengths to measure: the arguments, else 1,000, 10,000 and 100,000 characters.
int main(int argc, char** argv) {
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) Run(std::atoi(argv[i]));
        return 0;
    }
    Run(1000);
    Run(10000);
    Run(100000);
    return 0;
}
