/*
 * Works out the frames of every show and close effect from the window's rectangle and client size
 * alone. Most effects give a start rectangle and a step lambda to ShowFrames or CloseFrames, which
 * walk frames 1 to 10, calling the step once per frame in order and setting each frame's alpha and
 * delay. The two flips instead wrap FlipFrames' card, which projects the card's corners with
 * ProjectPoint and cuts strips between edges traced by TraceLinePoints. ShowEffectPlan and
 * CloseEffectPlan pick an effect from a table by its number.
 */
#include "toolkit/window/window_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <span>

#include "platform/numbers.h"

namespace toolkit {

namespace {

// Frame count of every effect except the flips; ShowFrames and CloseFrames run k from 1 to
// kFrames.
constexpr int kFrames = 10;
// Frame count of FlipFrames; the close flip also numbers its delays backwards from it.
constexpr int kFlipFrames = 20;

// The window's rectangle by corner and size.
EffectRect WholeWindow(const RECT& window) {
    // RECT's right and bottom are one past the last pixel, so {100, 50, 400, 250} gives {100, 50,
    // 300, 200}.
    return {window.left, window.top, window.right - window.left, window.bottom - window.top};
}

// v moved by half a step, truncated: the halves are not rounded.
int HalfStep(int v, int step) { return TruncateToInt(v + step / 2.0); }

// A width of 305 gives 30, so ten steps cover 300 and leave 5 pixels; a show effect's final
// whole-window frame covers that remainder.
int Tenth(int v) { return TruncateToInt(v / 10.0); }

// The source is the window's full size at 0, 0, while the surface is the client size; FlipPlan
// replaces the source with the client size.
EffectPlan NewPlan(EffectKind kind, int effect, FrameFill fill, const RECT& window, SIZE client) {
    EffectPlan plan;
    plan.kind = kind;
    plan.effect = effect;
    plan.fill = fill;
    const EffectRect whole = WholeWindow(window);
    plan.source = {0, 0, whole.width, whole.height};
    plan.surface = client;
    return plan;
}

// The placement always sits at 0, 0 with the screen rectangle's size, so the picture fills the
// part of the surface that the screen rectangle shows.
EffectFrame NewFrame(int k, const EffectRect& r, int alpha, unsigned delayMs) {
    EffectFrame frame;
    frame.number = k;
    frame.screen = r;
    frame.alpha = alpha;
    frame.delayMs = delayMs;
    frame.placement = {0, 0, r.width, r.height};
    return frame;
}

// The show frame loop: the rectangle starts at start and moves by step for frames 1 to 9, the
// alpha climbs by 25; frame 10 is the whole window at alpha 255.
EffectPlan ShowFrames(int effect, const RECT& window, SIZE client, EffectRect start,
                      const std::function<void(int, EffectRect&)>& step, unsigned delayFactor) {
    EffectPlan plan = NewPlan(EffectKind::Show, effect, FrameFill::Stretch, window, client);
    EffectRect r = start;
    int alpha = 0;
    // The alpha runs 25, 50 … 225 and is then forced to 255 on frame 10; with a delay factor of 2
    // the pauses are 2, 4 … 20 ms, 110 ms in all.
    for (int k = 1; k <= kFrames; ++k) {
        alpha += 25;
        // The step runs even on frame 10, whose rectangle is then thrown away; the step lambdas
        // change r in place, so they depend on exactly one call per frame.
        step(k, r);
        if (k == kFrames) {
            alpha = 255;
            r = WholeWindow(window);
        }
        plan.frames.push_back(NewFrame(k, r, alpha, delayFactor * k));
    }
    return plan;
}

// The close frame loop: the rectangle starts as the whole window and moves by step before each
// frame, the alpha falls by 25; finish (when given) changes a frame after the picture is placed.
EffectPlan CloseFrames(int effect, FrameFill fill, const RECT& window, SIZE client,
                       const std::function<void(int, EffectRect&)>& step, const std::function<unsigned(int)>& delay,
                       const std::function<void(int, EffectRect&, EffectFrame&)>& finish = {}) {
    EffectPlan plan = NewPlan(EffectKind::Close, effect, fill, window, client);
    // The step runs before the first frame is made, so frame 1 is already moved and at alpha 230,
    // and frame 10 ends at alpha 5.
    EffectRect r = WholeWindow(window);
    int alpha = 255;
    for (int k = 1; k <= kFrames; ++k) {
        step(k, r);
        alpha -= 25;
        EffectFrame frame = NewFrame(k, r, alpha, delay(k));
        // finish gets the loop's own rectangle, so a change it makes to r carries into the next
        // frame's step.
        if (finish) finish(k, r, frame);
        plan.frames.push_back(frame);
    }
    return plan;
}

// Pauses of 19 down to 10 ms, 145 ms in all.
unsigned CloseDelay(int k) { return 20 - k; }

// Effects 1 and 3 start from the centred 30 % of the window and grow by a divisor-th of the rest.
struct CentredStart {
    EffectRect rect;
    int stepWidth = 0;
    int stepHeight = 0;
};

// For a 300 x 200 window: w0 = 90 and h0 = 60, the start sits 105 and 70 pixels in, and divisor 10
// gives steps of 21 and 14.
CentredStart Centred(const RECT& window, int divisor) {
    const EffectRect whole = WholeWindow(window);
    const int w0 = TruncateToInt(whole.width * 0.3);
    const int h0 = TruncateToInt(whole.height * 0.3);
    CentredStart start;
    start.rect = {TruncateToInt(whole.x + (whole.width - w0) / 2.0), TruncateToInt(whole.y + (whole.height - h0) / 2.0),
                  w0, h0};
    start.stepWidth = TruncateToInt(double(whole.width - w0) / divisor);
    start.stepHeight = TruncateToInt(double(whole.height - h0) / divisor);
    return start;
}

// The corner moves back by half the step while the size grows by the whole step, so the centre
// holds to within truncation; for example x = 105 and sw = 21 give x = 94. A negative step shrinks
// the rectangle toward its centre.
void Grow(EffectRect& r, int sw, int sh) {
    r.x = HalfStep(r.x, -sw);
    r.y = HalfStep(r.y, -sh);
    r.width += sw;
    r.height += sh;
}

// How a collapse moves: every frame the rectangle loses a tenth of the window's width (narrow)
// and/or height (flatten) and moves right and down by xHalves and yHalves halves of that tenth,
// each move truncated.
struct CollapseMove {
    int xHalves;
    int yHalves;
    bool narrow;
    bool flatten;
};

EffectPlan Collapse(int effect, FrameFill fill, const RECT& window, SIZE client, CollapseMove move) {
    // For a 300 wide window sw = 30: after ten frames the width is 0 and the frame is not
    // presented. With xHalves 1 the left edge moves 15 per frame, so the rectangle shrinks toward
    // its centre.
    const int sw = move.narrow ? Tenth(window.right - window.left) : 0;
    const int sh = move.flatten ? Tenth(window.bottom - window.top) : 0;
    return CloseFrames(effect, fill, window, client,
                       [=](int, EffectRect& r) {
                           r.x = HalfStep(r.x, move.xHalves * sw);
                           r.y = HalfStep(r.y, move.yHalves * sh);
                           r.width -= sw;
                           r.height -= sh;
                       },
                       CloseDelay);
}

// Both flips: the card's frames at the window's place, at alpha 255 on the screen.
EffectPlan FlipPlan(EffectKind kind, const RECT& window, SIZE client) {
    // Both flips carry effect number 10 whichever kind they are.
    EffectPlan plan = NewPlan(kind, 10, FrameFill::Flip, window, client);
    plan.source = {0, 0, client.cx, client.cy};  // the card is the client-sized picture
    const bool closing = kind == EffectKind::Close;
    plan.endsWithPicture = !closing;
    int k = 0;
    for (FlipFrame& card : FlipFrames(client.cx, client.cy, closing)) {
        ++k;
        // The screen rectangle is always the whole window at alpha 255. The show flip waits 1 to
        // 20 ms (210 ms in all); the close flip waits 20 down to 1 ms.
        EffectFrame frame = NewFrame(k, WholeWindow(window), 255, closing ? kFlipFrames + 1 - k : k);
        // Flip fills the surface from the strips, so the placement is left empty.
        frame.placement = {};
        frame.flip = std::move(card);
        plan.frames.push_back(std::move(frame));
    }
    return plan;
}

using PlanMaker = EffectPlan (*)(const RECT&, SIZE);

// Effect number n of the table (from 1); a plan without frames for a number outside it.
EffectPlan PlanByNumber(std::span<const PlanMaker> effects, EffectKind kind, int effect, const RECT& window,
                        SIZE client) {
    // Numbers start from 1, so number n takes table entry n - 1.
    if (effect < 1 || effect > int(effects.size())) {
        EffectPlan none;
        none.kind = kind;
        none.effect = effect;
        return none;
    }
    return effects[effect - 1](window, client);
}

}  // namespace

unsigned EffectPlan::TotalDelayMs() const {
    unsigned total = 0;
    // An unsigned sum; the largest plan here, close effect 3, totals 316 ms.
    for (const EffectFrame& frame : frames) total += frame.delayMs;
    return total;
}

EffectPlan ShowEffectZoom(const RECT& window, SIZE client) {
    const CentredStart start = Centred(window, 10);
    return ShowFrames(1, window, client, start.rect,
                      [&](int, EffectRect& r) { Grow(r, start.stepWidth, start.stepHeight); }, 2);
}

EffectPlan ShowEffectFade(const RECT& window, SIZE client) {
    // The step leaves the rectangle as the whole window, so only the alpha changes; the pauses run
    // 4 to 40 ms.
    return ShowFrames(2, window, client, WholeWindow(window), [](int, EffectRect&) {}, 4);
}

EffectPlan ShowEffectZoomSmall(const RECT& window, SIZE client) {
    const CentredStart start = Centred(window, 6);
    const EffectRect whole = WholeWindow(window);
    // Frames 1 to 6 grow by a sixth of the rest, and frame 6 is then set one pixel short of the
    // full size. Frames 7 to 9 pull in by 3 pixels on each side, and frame 10 snaps to the whole
    // window.
    EffectPlan plan = ShowFrames(3, window, client, start.rect,
                                 [&](int k, EffectRect& r) {
                                     if (k <= 6) {
                                         Grow(r, start.stepWidth, start.stepHeight);
                                         if (k == 6) {
                                             r.width = whole.width - 1;
                                             r.height = whole.height - 1;
                                         }
                                     } else {
                                         r.x += 3;
                                         r.y += 3;
                                         r.width -= 6;
                                         r.height -= 6;
                                     }
                                 },
                                 5);
    // A surface larger than the client area, by room the frames never use.
    plan.surface.cx += 24;
    plan.surface.cy += 24;
    return plan;
}

EffectPlan ShowEffectWipeRight(const RECT& window, SIZE client) {
    const EffectRect whole = WholeWindow(window);
    const int sw = Tenth(whole.width);
    // The rectangle starts at zero width on the left edge and gains a tenth per frame, so the left
    // edge stays fixed.
    return ShowFrames(4, window, client, {whole.x, whole.y, 0, whole.height},
                      [sw](int, EffectRect& r) { r.width += sw; }, 2);
}

EffectPlan ShowEffectWipeLeft(const RECT& window, SIZE client) {
    const EffectRect whole = WholeWindow(window);
    const int sw = Tenth(whole.width);
    // The rectangle starts at zero width on the right edge; x moves left by as much as the width
    // grows, so the right edge stays fixed.
    return ShowFrames(5, window, client, {int(window.right), whole.y, 0, whole.height},
                      [sw](int, EffectRect& r) {
                          r.x -= sw;
                          r.width += sw;
                      },
                      2);
}

EffectPlan ShowEffectWipeUp(const RECT& window, SIZE client) {
    const EffectRect whole = WholeWindow(window);
    const int sh = Tenth(whole.height);
    // The rectangle starts at zero height on the bottom edge; y rises by as much as the height
    // grows, so the bottom edge stays fixed.
    return ShowFrames(6, window, client, {whole.x, int(window.bottom), whole.width, 0},
                      [sh](int, EffectRect& r) {
                          r.y -= sh;
                          r.height += sh;
                      },
                      2);
}

EffectPlan ShowEffectWipeDown(const RECT& window, SIZE client) {
    const EffectRect whole = WholeWindow(window);
    const int sh = Tenth(whole.height);
    return ShowFrames(7, window, client, {whole.x, whole.y, whole.width, 0},
                      [sh](int, EffectRect& r) { r.height += sh; }, 2);
}

EffectPlan ShowEffectSplitVertical(const RECT& window, SIZE client) {
    const EffectRect whole = WholeWindow(window);
    const int sh = Tenth(whole.height);
    // For a window 200 high the rectangle starts 100 pixels down; with sh = 20 each Grow moves y
    // up 10 and adds 20 to the height.
    return ShowFrames(8, window, client, {whole.x, TruncateToInt(whole.y + whole.height / 2.0), whole.width, 0},
                      [sh](int, EffectRect& r) { Grow(r, 0, sh); }, 2);
}

EffectPlan ShowEffectSplitHorizontal(const RECT& window, SIZE client) {
    const EffectRect whole = WholeWindow(window);
    const int sw = Tenth(whole.width);
    return ShowFrames(9, window, client, {TruncateToInt(whole.x + whole.width / 2.0), whole.y, 0, whole.height},
                      [sw](int, EffectRect& r) { Grow(r, sw, 0); }, 2);
}

EffectPlan ShowEffectFlip(const RECT& window, SIZE client) { return FlipPlan(EffectKind::Show, window, client); }

EffectPlan CloseEffectShrink(const RECT& window, SIZE client) {
    return Collapse(1, FrameFill::Stretch, window, client, {1, 1, true, true});
}

EffectPlan CloseEffectPulseFade(const RECT& window, SIZE client) {
    const EffectRect whole = WholeWindow(window);
    // For a 300 wide window d = 6: frames 1 to 5 shrink the width to 270, and frames 6 to 10 grow
    // it back to 300. The pauses run 28 down to 10 ms.
    const int d = TruncateToInt(0.02 * whole.width), e = TruncateToInt(0.02 * whole.height);
    return CloseFrames(2, FrameFill::Stretch, window, client,
                       [=](int k, EffectRect& r) { k <= 5 ? Grow(r, -d, -e) : Grow(r, d, e); },
                       [](int k) { return unsigned(30 - 2 * k); });
}

EffectPlan CloseEffectFadeSlow(const RECT& window, SIZE client) {
    // The lambda holds pause by reference and lowers it by 3k each call: 77, 71, 62, 50, 35, 17,
    // then 1 for frames 7 to 10. This relies on CloseFrames calling it once per frame, in order.
    unsigned pause = 80;
    EffectPlan plan = CloseFrames(3, FrameFill::Stretch, window, client, [](int, EffectRect&) {},
                                  [&pause](int k) {
                                      const int next = int(pause) - 3 * k;
                                      pause = next < 1 ? 1 : unsigned(next);
                                      return pause;
                                  });
    // The last frame would be at alpha 5; it is set fully transparent.
    plan.frames.back().alpha = 0;
    return plan;
}

EffectPlan CloseEffectCollapseToMiddleRow(const RECT& window, SIZE client) {
    // yHalves 1 moves the top down by half of each lost tenth, so the rectangle shrinks toward the
    // middle row.
    return Collapse(4, FrameFill::BlendOver, window, client, {0, 1, false, true});
}

EffectPlan CloseEffectCollapseUp(const RECT& window, SIZE client) {
    return Collapse(5, FrameFill::Stretch, window, client, {0, 0, false, true});
}

EffectPlan CloseEffectCollapseDown(const RECT& window, SIZE client) {
    return Collapse(6, FrameFill::Stretch, window, client, {0, 2, false, true});
}

EffectPlan CloseEffectCollapseLeft(const RECT& window, SIZE client) {
    return Collapse(7, FrameFill::Stretch, window, client, {0, 0, true, false});
}

EffectPlan CloseEffectCollapseRight(const RECT& window, SIZE client) {
    return Collapse(8, FrameFill::Stretch, window, client, {2, 0, true, false});
}

EffectPlan CloseEffectCollapseToMiddleColumn(const RECT& window, SIZE client) {
    return Collapse(9, FrameFill::Stretch, window, client, {1, 0, true, false});
}

EffectPlan CloseEffectFlip(const RECT& window, SIZE client) { return FlipPlan(EffectKind::Close, window, client); }

EffectPlan CloseEffectTintFade(const RECT& window, SIZE client) {
    const int sh = Tenth(window.bottom - window.top);
    return CloseFrames(
        11, FrameFill::BlendOver, window, client, [sh](int, EffectRect& r) { Grow(r, 0, -sh); },
        [](int k) { return unsigned(k <= 7 ? 20 - k : 50 - k); },
        [](int k, EffectRect& r, EffectFrame& frame) {
            // Only frames 8 to 10 change; their pauses are 42, 41 and 40 ms.
            if (k < 8) return;
            // The picture is already placed at the collapsed size; the strip shown is a third lower
            // still, and the veil with its shortening light line covers it.
            r.height = TruncateToInt(r.height - r.height / 3.0);
            // The line is the full width on frame 8, half on frame 9 and a third on frame 10. The
            // veil's alpha goes 50, 30, 10 over those frames.
            const int lineWidth = TruncateToInt(double(r.width) / (k - 7));
            frame.screen = r;
            frame.alpha = 255;
            frame.veil = LightLineVeil{210 - 20 * k, float(r.width - lineWidth) / 2, float(r.height) / 2,
                                       float(lineWidth)};
        });
}

EffectPlan ShowEffectPlan(int effect, const RECT& window, SIZE client) {
    // The table order is the effect numbering, so entry n - 1 is show effect n.
    static constexpr PlanMaker kEffects[] = {
        ShowEffectZoom,      ShowEffectFade,     ShowEffectZoomSmall,     ShowEffectWipeRight,
        ShowEffectWipeLeft,  ShowEffectWipeUp,   ShowEffectWipeDown,      ShowEffectSplitVertical,
        ShowEffectSplitHorizontal, ShowEffectFlip};
    return PlanByNumber(kEffects, EffectKind::Show, effect, window, client);
}

EffectPlan CloseEffectPlan(int effect, const RECT& window, SIZE client) {
    static constexpr PlanMaker kEffects[] = {
        CloseEffectShrink,        CloseEffectPulseFade,     CloseEffectFadeSlow,
        CloseEffectCollapseToMiddleRow, CloseEffectCollapseUp, CloseEffectCollapseDown,
        CloseEffectCollapseLeft,  CloseEffectCollapseRight, CloseEffectCollapseToMiddleColumn,
        CloseEffectFlip,          CloseEffectTintFade};
    return PlanByNumber(kEffects, EffectKind::Close, effect, window, client);
}

std::vector<FlipFrame> FlipFrames(int width, int height, bool closing) {
    const int cardWidth = TruncateToInt(0.8 * width);
    const int cardHeight = TruncateToInt(0.8 * height);
    const int cx = TruncateToInt(width / 2.0);
    const int cy = TruncateToInt(height / 2.0);
    const double halfW = cardWidth / 2.0, halfH = cardHeight / 2.0;
    // The card's corners are centred on the origin, in the order top left, bottom left, bottom
    // right, top right, which the indices below depend on.
    const Point3 corners[4] = {{-halfW, -halfH, 0}, {-halfW, halfH, 0}, {halfW, halfH, 0}, {halfW, -halfH, 0}};
    // A 400 x 300 picture gives a 320 x 240 card and a view distance of 840.
    const int viewDistance = TruncateToInt((cardWidth + cardHeight) * 1.5);

    std::vector<FlipFrame> frames;
    int angle = closing ? 180 : 0;
    for (int k = 1; k <= kFlipFrames; ++k) {
        // Opening gives 9, 18 … 180; closing starts from 180 and gives 171 down to 0.
        angle = closing ? angle - 9 : 9 * k;
        // Past edge-on the card turns on to face-on again instead of showing its back.
        const int shown = angle > 90 ? angle + 180 : angle;
        const double theta = shown * 3.141592 / 180;

        FlipFrame frame;
        frame.angle = angle;
        for (int i = 0; i < 4; ++i) {
            frame.corners[i] = ProjectPoint(corners[i], theta, 0, viewDistance);
            // Only y is moved here; x is centred below from the projected top edge.
            frame.corners[i].y += cy;
        }
        POINT* p = frame.corners;
        // Corners 3 and 0 are top right and top left; an edge-on card gives about 0 here.
        frame.squeezedWidth = p[3].x - p[0].x;
        // The top edge centred on the middle column.
        const int offset = TruncateToInt(cx - p[0].x - frame.squeezedWidth / 2.0);
        for (POINT& corner : frame.corners) corner.x += offset;
        frame.topEdge = TraceLinePoints(p[0].x, p[0].y, p[3].x, p[3].y);
        frame.bottomEdge = TraceLinePoints(p[1].x, p[1].y, p[2].x, p[2].y);
        // Opening runs from 84 to 255; 180 + 75 = 255, so the mask never wraps for the angles
        // produced here.
        frame.stripAlpha = (angle + 75) & 0xFF;

        if (frame.squeezedWidth > 0) {
            const std::size_t n = std::min(frame.topEdge.size(), frame.bottomEdge.size());
            int sourceX = 0;
            // Top point i is paired with the next bottom point to make each band. sourceX adds
            // every band's width, skipped bands included, so the bands take successive columns of
            // the squeezed picture.
            for (std::size_t i = 0; i + 1 < n; ++i) {
                const POINT& top = frame.topEdge[i];
                const POINT& bottom = frame.bottomEdge[i + 1];
                const EffectRect target{top.x, top.y, bottom.x - top.x, bottom.y - top.y};
                if (!target.IsEmpty()) frame.strips.push_back({target, sourceX});
                sourceX += target.width;
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

POINT ProjectPoint(const Point3& p, double angleA, double angleB, int viewDistance) {
    // 6.283184 is 360 * 3.141592 / 180, the value FlipFrames produces for 180 degrees.
    if (std::fabs(angleA - 6.283184) <= 1e-7) angleA = 0;
    // FlipFrames passes angleB = 0, so y1 = y and z1 = z, and only the turn about the y axis acts.
    const double y1 = p.y * std::cos(angleB) - p.z * std::sin(angleB);
    const double z1 = p.y * std::sin(angleB) + p.z * std::cos(angleB);
    const double x2 = p.x * std::cos(angleA) - z1 * std::sin(angleA);
    const double z2 = p.x * std::sin(angleA) + z1 * std::cos(angleA);
    // With distance 840 and z2 = 160, c = 0.84, which pulls the point toward the centre.
    const double c = viewDistance / (viewDistance + z2);
    // A negative c, or a NaN, fails this test.
    if (!(c >= -1e-7)) return {0, 0};
    return {TruncateToInt(c * x2), TruncateToInt(c * y1)};
}

// (0, 0) to (4, 2) gives (0, 0), (1, 1), (3, 2), (4, 2): the slope 0.5 steps y wherever the error
// reaches 0. A single point comes out twice.
std::vector<POINT> TraceLinePoints(int x0, int y0, int x1, int y1) {
    std::vector<POINT> points{{x0, y0}};
    const int sx = x1 >= x0 ? 1 : -1;
    const int sy = y1 >= y0 ? 1 : -1;
    // The differences are taken in 64 bits, so the ends can lie at opposite extremes of int
    // without overflow.
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = std::llabs(static_cast<long long>(y1) - y0);
    // Steep when the slope dy / dx exceeds 1 (a vertical line counts as steep, a single point not).
    const bool steep = dx == 0 ? dy > 0 : float(dy) / float(dx) - 1 > 1e-7;
    float error = -0.5f;
    int x = x0, y = y0;
    if (steep) {
        const float step = float(dx) / float(dy);
        int lastX = x0;
        for (long long i = 0; i < dy; ++i) {
            error += step;
            if (error >= -1e-7) {
                error -= 1;
                x += sx;
            }
            y += sy;
            // A point is added only where x stepped, that is, where the minor coordinate changed.
            if (x != lastX) points.push_back({x, y});
            lastX = x;
        }
    } else {
        const float slope = dx == 0 ? 0.0f : float(dy) / float(dx);
        int lastY = y0;
        for (long long i = 0; i < dx; ++i) {
            error += slope;
            if (error >= -1e-7) {
                error -= 1;
                y += sy;
            }
            x += sx;
            if (y != lastY) points.push_back({x, y});
            lastY = y;
        }
    }
    // The far end is always added, even when the last step already reached it.
    points.push_back({x1, y1});
    return points;
}

BLENDFUNCTION MakeBlendFunction(int alpha) {
    // Only the low byte is kept, so 256 gives 0.
    return {AC_SRC_OVER, 0, static_cast<BYTE>(alpha & 0xFF), AC_SRC_ALPHA};
}

}  // namespace toolkit
