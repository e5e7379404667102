// Benchmark: window composition and presenting. A main-window-sized window painted by BitBlt
// (775 x 490, a background picture, 60 controls) and a layered window (450 x 250, 10 controls),
// both shown. For each: a full compose, a full compose and present, and one control's hover
// present (its rectangle composed into the kept composite and pushed alone); then the same two
// through the plain algorithm, which makes a whole-window picture per present (a new DIB with
// the kept composite copied in, the part composed, the kept composite replaced or patched, the
// whole picture pushed). Also text measuring with its kept font against a font made per call.
// Prints the median and the 95th percentile in microseconds.
//
// Run: scripts/wine-run build/x64/bench/paint_bench.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/brush.h"
#include "drawing/dib_canvas.h"
#include "drawing/gdiplus_api.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;

// Counts times one million over counts per second; only differences of two calls are used, so the
// counter's origin does not matter.
double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

struct Figures {
    double median = 0;
    double p95 = 0;
};

// Runs the step repeatedly (after a few rounds of warming up) and gives the spread in microseconds.
Figures Measure(int rounds, const std::function<void(int)>& step) {
    // Warm-up calls get indices 0 to 4 and are not recorded; the timed loop starts again at 0.
    for (int i = 0; i < 5; ++i) step(i);
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const double start = Now();
        step(i);
        samples.push_back(Now() - start);
        // Pending events are handled every 16th round (0, 16, 32 and so on), after the sample is
        // taken, so their time is not counted.
        if (i % 16 == 0) ProcessEvents();
    }
    std::sort(samples.begin(), samples.end());
    // Median and 95th percentile by index into the sorted samples: 200 rounds give samples[100]
    // and samples[190], 1000 give samples[500] and samples[950]. rounds must be at least 1.
    return {samples[samples.size() / 2], samples[samples.size() * 95 / 100]};
}

void Print(const char* what, const Figures& f) {
    std::printf("  %-44s median %8.1f us   p95 %8.1f us\n", what, f.median, f.p95);
}

// A control face: a rounded, half-transparent plate over a lighter band, as a skinned control has.
class BenchControl : public LayeredControl {
public:
    // Paints into the surface PrepareSurface gives for the reason and does nothing without one;
    // only a non-zero reason also presents.
    void Redraw(int reason, std::optional<int> = std::nullopt, std::optional<int> = std::nullopt) override {
        HDC surface = PrepareSurface(reason);
        if (!surface) return;
        drawing::Graphics g;
        if (g.CreateFromHDC(surface)) {
            drawing::SolidBrush brush;
            // hot picks the more opaque, brighter plate, and the hover helper flips it, so each
            // hover changes the face's pixels.
            brush.Create(hot ? 0xE0407FD0 : 0xC0304050);
            g.FillRectangle(brush, 0, 0, static_cast<float>(LayeredObject::Width()),
                            static_cast<float>(LayeredObject::Height()));
            brush.SetColor(0x60FFFFFF);
            g.FillRectangle(brush, 2, 2, static_cast<float>(LayeredObject::Width() - 4), 10);
            g.Delete();
        }
        // Reason 0 leaves presenting to the caller, which lets the benchmark time Present on its
        // own.
        if (reason != 0) Present();
    }
    bool hot = false;
};

drawing::Bytes GradientPicture(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red rises left to right, green top to bottom, blue stays fixed and alpha is full: at
            // x 387 of 775, red is 387 * 255 / 775 = 127.
            pixels[static_cast<std::size_t>(y) * width + x] =
                0xFF000000u | static_cast<std::uint32_t>((x * 255 / width) << 16 | (y * 255 / height) << 8 | 0x60);
        }
    }
    drawing::Bitmap bitmap;
    // The encoding runs while pixels is still in scope.
    bitmap.CreateFromScan0(width, height, width * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels.data()));
    return bitmap.SaveToBytes();
}

struct Scene {
    LayeredWindow window;
    std::vector<std::unique_ptr<BenchControl>> controls;
    HWND handle = nullptr;
};

// Example for the main window: cells are (775 - 20) / 6 = 125 by (490 - 40) / 10 = 45, so each
// control is 119 x 40 at (10 + c * 125, 30 + r * 45).
void Build(Scene& scene, int left, int top, int width, int height, int layered, int columns, int rows) {
    CreateOptions o;
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = height;
    o.layered = layered;
    o.backgroundPicture = GradientPicture(width, height);
    o.backgroundMode = 3;
    o.title = "音效助手";
    scene.handle = scene.window.Create(o);
    const int cellWidth = (width - 20) / columns;
    const int cellHeight = (height - 40) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto control = std::make_unique<BenchControl>();
            ControlCreateOptions co;
            co.host = scene.handle;
            co.left = 10 + c * cellWidth;
            co.top = 30 + r * cellHeight;
            co.width = cellWidth - 6;
            co.height = cellHeight - 5;
            control->LayeredControl::Create(co);
            // Redraw(0) paints each face without presenting, since the window has not been painted
            // yet.
            control->Redraw(0);
            scene.controls.push_back(std::move(control));
        }
    }
    // The first paint: picture, surfaces, composite, on screen.
    scene.window.RepaintPending = 1;
    // A message sent to a window of the calling thread runs its procedure directly, so the paint
    // is done when SendMessageA returns.
    SendMessageA(scene.handle, WM_PAINT, 0, 0);
    ProcessEvents();
}

// Pushes a whole picture the way the plain algorithm does.
void PushWhole(HWND window, HDC picture, int width, int height) {
    // A window whose layered property is 1 is updated from the picture in one call; any other
    // window gets the picture copied with BitBlt onto the DC ExcludeChildWindows returns, which is
    // then released.
    if (GetPropInt(window, kPropLayered) == 1) {
        UpdateLayeredFromDC(window, picture);
        return;
    }
    HDC dc = ExcludeChildWindows(window);
    BitBlt(dc, 0, 0, width, height, picture, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
}

void RunScene(const char* name, Scene& scene, int fullRounds, int hoverRounds) {
    const HWND w = scene.handle;
    RECT screen{};
    GetWindowRect(w, &screen);
    // The window's outer size from GetWindowRect sets the extent of whole and of every
    // whole-window copy below.
    const int width = screen.right - screen.left;
    const int height = screen.bottom - screen.top;
    const RECT whole{0, 0, width, height};
    const int count = static_cast<int>(scene.controls.size());
    std::printf("%s: %d x %d, %s, %d controls\n", name, width, height, scene.window.Layered ? "layered" : "BitBlt",
                count);

    // Compose alone and compose plus a whole present are measured apart; their medians differ by
    // the cost of the present.
    const Figures compose = Measure(fullRounds, [&](int) { ComposeWindowTree(w); });
    const Figures full = Measure(fullRounds, [&](int) {
        ComposeWindowTree(w);
        PresentCompositePart(w, whole);
    });
    // A hover: the control's face changes (not timed), then it presents itself.
    auto hover = [&](int i) -> BenchControl& {
        // Steps of 7 visit every control, since 7 shares no factor with 60 or 10: with 10 controls
        // the order is 0, 7, 4, 1, 8, 5 and so on.
        BenchControl& control = *scene.controls[static_cast<std::size_t>((i * 7) % count)];
        control.hot = !control.hot;
        control.Redraw(0);
        return control;
    };
    // Measured by hand rather than with Measure, so the face change stays outside the timed span;
    // the first five rounds warm up and are not kept.
    const Figures hoverPresent = [&] {
        std::vector<double> samples;
        for (int i = 0; i < hoverRounds + 5; ++i) {
            BenchControl& control = hover(i);
            const double start = Now();
            control.Present();
            if (i >= 5) samples.push_back(Now() - start);
            if (i % 16 == 0) ProcessEvents();
        }
        std::sort(samples.begin(), samples.end());
        return Figures{samples[samples.size() / 2], samples[samples.size() * 95 / 100]};
    }();

    // The hover present's two halves, for one control.
    const BenchControl& probe = *scene.controls[static_cast<std::size_t>(count / 2)];
    // The same middle control serves for both halves, composing its part and pushing its
    // rectangle, each timed on its own.
    const RECT probeRect = ControlEntry(w, probe.GetControlId())->Rect;
    const Figures hoverCompose = Measure(hoverRounds, [&](int) {
        ComposeWindowTree(w, std::nullopt, CompositionPart{.controlId = probe.GetControlId()});
    });
    const Figures hoverPush = Measure(hoverRounds, [&](int) { PresentCompositePart(w, probeRect); });

    // The plain algorithm: a whole-window picture per present.
    const Figures plainFull = Measure(fullRounds, [&](int) {
        // Each round allocates a whole-window DIB, composes, copies the composite in, makes a
        // second DIB as the replaced composite and pushes the whole picture, all timed.
        DibSurface picture = CreateDibDC(whole);
        ComposeWindowTree(w);
        BitBlt(picture.GetHDC(), 0, 0, width, height, scene.window.CompositeDC.GetHDC(), 0, 0, SRCCOPY);
        DibSurface kept = CreateDibDC(whole);  // the composite replaced by a copy of the picture
        BitBlt(kept.GetHDC(), 0, 0, width, height, picture.GetHDC(), 0, 0, SRCCOPY);
        PushWhole(w, picture.GetHDC(), width, height);
    });
    const Figures plainHover = [&] {
        std::vector<double> samples;
        for (int i = 0; i < hoverRounds + 5; ++i) {
            BenchControl& control = hover(i);
            const RECT r = ControlEntry(w, control.GetControlId())->Rect;
            const double start = Now();
            DibSurface picture = CreateDibDC(whole);
            // The control's rectangle is clipped out so the kept composite fills only the rest;
            // removing the clip before the second copy lets that copy fill the rectangle.
            ExcludeClipRect(picture.GetHDC(), r.left, r.top, r.right, r.bottom);
            BitBlt(picture.GetHDC(), 0, 0, width, height, scene.window.CompositeDC.GetHDC(), 0, 0, SRCCOPY);
            SelectClipRgn(picture.GetHDC(), nullptr);
            // Only the control's part is composed into the kept composite, and only its rectangle
            // is copied into the picture, but the whole picture is still pushed.
            ComposeWindowTree(w, std::nullopt, CompositionPart{.controlId = control.GetControlId()});
            BitBlt(picture.GetHDC(), r.left, r.top, r.right - r.left, r.bottom - r.top,
                   scene.window.CompositeDC.GetHDC(), r.left, r.top, SRCCOPY);
            PushWhole(w, picture.GetHDC(), width, height);
            if (i >= 5) samples.push_back(Now() - start);
            if (i % 16 == 0) ProcessEvents();
        }
        std::sort(samples.begin(), samples.end());
        return Figures{samples[samples.size() / 2], samples[samples.size() * 95 / 100]};
    }();

    Print("full compose", compose);
    Print("(a) full compose and present", full);
    Print("(b) hover present (one control)", hoverPresent);
    Print("    of which: its rectangle composed", hoverCompose);
    Print("    of which: its rectangle pushed", hoverPush);
    Print("(c) plain: full compose and present", plainFull);
    Print("(c) plain: hover present", plainHover);
    // Ratios of medians: for example a full present of 2000 us against a hover of 100 us prints
    // 20.0x.
    std::printf("  full / hover present: %.1fx (plain algorithm: %.1fx per hover)\n\n", full.median / hoverPresent.median,
                plainHover.median / hoverPresent.median);
}

void RunText() {
    std::printf("Text\n");
    // Both measures alternate the same two strings; the per-call version makes and releases a 1 x
    // 1 canvas and a font inside the timed span and runs fewer rounds.
    const Figures kept = Measure(2000, [](int i) { MeasureTextSize(i % 2 ? "音效助手" : "Sound board", "宋体", 12, 0); });
    const Figures plain = Measure(200, [](int i) {
        drawing::DibCanvas context;
        context.Create(1, 1);
        drawing::Font font;
        font.CreateFromName("宋体", 12, 0);
        drawing::RectF box;
        context.MeasureString(i % 2 ? "音效助手" : "Sound board", font, drawing::RectF(0, 0, 0, 0), nullptr, box);
        font.Delete();
        context.Release();
    });
    drawing::DibCanvas target;
    // The target is made once outside the timing, so each round times drawing only, into the same
    // canvas.
    target.Create(200, 40);
    const Figures block = Measure(500, [&](int) {
        TextBlockOptions o;
        o.face = "微软雅黑";
        o.size = 13;
        DrawTextBlock(target, "音效助手", drawing::RectF(2, 2, 150, 30), 0xFFFFFF, 0x808080, o);
    });
    const Figures outlineOnly = Measure(500, [&](int) {
        TextBlockOptions o;
        o.face = "微软雅黑";
        o.size = 13;
        // Only the blur differs from the previous measure.
        o.blur = 0;
        DrawTextBlock(target, "音效助手", drawing::RectF(2, 2, 150, 30), 0xFFFFFF, 0x808080, o);
    });
    Print("MeasureTextSize (kept font and context)", kept);
    Print("measure with a context and font per call", plain);
    Print("DrawTextBlock, blur 4", block);
    Print("DrawTextBlock, blur 0 (the caption's)", outlineOnly);
}

}  // namespace

int main() {
    // GDI+ must be started before any picture or window is made; if it cannot start, the program
    // exits with 1.
    if (!drawing::StartGdiplus()) return 1;
    InitToolkit();
    Scene main;
    // The main window is not layered, with 6 x 10 = 60 controls; the second window is layered,
    // with 5 x 2 = 10 controls, and starts at x 800, past the first window's 775-pixel width.
    Build(main, 0, 0, 775, 490, 0, 6, 10);
    Scene editor;
    Build(editor, 800, 100, 450, 250, 1, 5, 2);
    RunScene("Main-window size", main, 200, 1000);
    RunScene("Layered window", editor, 200, 1000);
    RunText();
    return 0;
}
