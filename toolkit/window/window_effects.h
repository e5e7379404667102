// Show and close effects as frame geometry: what every frame of an animation puts on the screen,
// worked out from the window's rectangle and client size alone. Nothing here touches a window or a
// device context; the effect player (effect_player.h) hands the frames to a presenter, which draws
// and pushes them.
//
// A show effect brings a window onto the screen in ten frames (the flip in twenty); a close effect
// takes it away in ten (the flip in twenty). Every frame squeezes or stretches the window's whole
// composed picture into a rectangle of the screen at a constant alpha. All steps are integers,
// truncated toward zero after each operation, so the frames come out the same on every target.
//
// Show effects: 1 zoom from the centre, 2 fade, 3 zoom with a settle, 4-7 wipe from the left,
// right, bottom and top edge, 8 open from the middle row, 9 open from the middle column, 10 flip.
// Close effects: 1 shrink, 2 pulse and fade, 3 slow fade, 4 collapse to the middle row (blended
// over the earlier frames), 5-8 collapse up, down, left and right, 9 collapse to the middle column,
// 10 flip away, 11 collapse and fade into a white veil with a light line.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

namespace toolkit {

// A rectangle by its corner and size (the size can come out 0 or negative).
struct EffectRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const EffectRect&) const = default;
};

// A point in three dimensions, for the flip's projection.
struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// One band of the flip's card: the squeezed picture's columns sourceX .. sourceX + target.width,
// all of its height, blended into target of the frame surface.
struct FlipStrip {
    EffectRect target;
    int sourceX = 0;

    bool operator==(const FlipStrip&) const = default;
};

// One frame of the flip: the window's picture squeezed to the card's projected width, then drawn
// in vertical strips between the card's top and bottom edge, with perspective.
struct FlipFrame {
    int angle = 0;                   // raw angle of the card in degrees (9 .. 180 opening, 171 .. 0 closing)
    POINT corners[4] = {};           // top left, bottom left, bottom right, top right, in the frame surface
    std::vector<POINT> topEdge;      // the points where the top edge steps (TraceLinePoints)
    std::vector<POINT> bottomEdge;   // the same for the bottom edge
    int squeezedWidth = 0;           // the card's projected width: the picture is squeezed to it
    int stripAlpha = 255;            // constant alpha of every strip
    std::vector<FlipStrip> strips;   // the strips to draw; none when the card is edge-on
};

// The white veil and light line of close effect 11's last frames: the whole frame surface is
// cleared to white of veilAlpha, then the light-line picture is drawn scaled into lineX, lineY,
// lineWidth wide and as high as the picture itself.
struct LightLineVeil {
    int veilAlpha = 0;
    float lineX = 0;
    float lineY = 0;
    float lineWidth = 0;
};

// How the picture reaches the frame surface.
enum class FrameFill {
    Stretch,    // StretchBlt (SRCCOPY) of the picture's source rectangle into placement
    BlendOver,  // AlphaBlend (per-pixel alpha, constant alpha 255) into placement, over what the
                // surface holds from the earlier frames
    Flip,       // a fresh, transparent surface each frame, filled by the frame's flip strips
};

enum class EffectKind { Show, Close };

struct EffectFrame {
    int number = 0;         // 1 for the first frame
    EffectRect screen;      // where the frame goes on the screen, in screen coordinates; a frame
                            // whose size is 0 or negative is not presented
    int alpha = 255;        // constant alpha of the frame on the screen
    unsigned delayMs = 0;   // pause after the frame (also after one that is not presented)
    EffectRect placement;   // Stretch and BlendOver: where the picture goes in the frame surface
    std::optional<LightLineVeil> veil;  // drawn after the picture, before the frame is presented
    std::optional<FlipFrame> flip;      // Flip: the card

    bool IsPresented() const { return !screen.IsEmpty(); }
};

// Every frame of one run of an effect. The frame surface is a transparent 32-bit surface; the
// screen rectangle of a frame shows its top-left corner (source point 0, 0).
struct EffectPlan {
    EffectKind kind = EffectKind::Show;
    int effect = 0;             // the effect's number
    FrameFill fill = FrameFill::Stretch;
    EffectRect source;          // the part of the window's picture drawn into every frame
    SIZE surface{};             // size of the frame surface
    bool endsWithPicture = false;  // after the frames a layered window gets its whole picture back
                                   // at alpha 255 (the show flip, whose last frame is the card)
    std::vector<EffectFrame> frames;  // empty for an effect number that has no effect

    // Sum of the pauses: how long the effect takes besides its drawing.
    unsigned TotalDelayMs() const;
};

inline constexpr int kShowEffects = 10;   // show effects are numbered 1 to 10
inline constexpr int kCloseEffects = 11;  // close effects 1 to 11

// Show effect 1..10 of a window with that screen rectangle and client size; any other number gives
// a plan without frames.
EffectPlan ShowEffectPlan(int effect, const RECT& window, SIZE client);
// Close effect 1..11 likewise.
EffectPlan CloseEffectPlan(int effect, const RECT& window, SIZE client);

// The effects one by one (what the two functions above pick by number).
EffectPlan ShowEffectZoom(const RECT& window, SIZE client);
EffectPlan ShowEffectFade(const RECT& window, SIZE client);
EffectPlan ShowEffectZoomSmall(const RECT& window, SIZE client);
EffectPlan ShowEffectWipeRight(const RECT& window, SIZE client);
EffectPlan ShowEffectWipeLeft(const RECT& window, SIZE client);
EffectPlan ShowEffectWipeUp(const RECT& window, SIZE client);
EffectPlan ShowEffectWipeDown(const RECT& window, SIZE client);
EffectPlan ShowEffectSplitVertical(const RECT& window, SIZE client);
EffectPlan ShowEffectSplitHorizontal(const RECT& window, SIZE client);
EffectPlan ShowEffectFlip(const RECT& window, SIZE client);
EffectPlan CloseEffectShrink(const RECT& window, SIZE client);
EffectPlan CloseEffectPulseFade(const RECT& window, SIZE client);
EffectPlan CloseEffectFadeSlow(const RECT& window, SIZE client);
EffectPlan CloseEffectCollapseToMiddleRow(const RECT& window, SIZE client);
EffectPlan CloseEffectCollapseUp(const RECT& window, SIZE client);
EffectPlan CloseEffectCollapseDown(const RECT& window, SIZE client);
EffectPlan CloseEffectCollapseLeft(const RECT& window, SIZE client);
EffectPlan CloseEffectCollapseRight(const RECT& window, SIZE client);
EffectPlan CloseEffectCollapseToMiddleColumn(const RECT& window, SIZE client);
EffectPlan CloseEffectFlip(const RECT& window, SIZE client);
EffectPlan CloseEffectTintFade(const RECT& window, SIZE client);

// The twenty frames of a width x height picture turning as a card about its vertical centre line:
// opening from edge-on to face-on at 80 % of the picture's size, or closing the other way round.
// The show and close flips (effect 10) play these frames on the window.
std::vector<FlipFrame> FlipFrames(int width, int height, bool closing);

// p rotated about the x axis by angleB, then about the y axis by angleA (radians), then divided
// for a viewer at distance viewDistance; (0, 0) when the point lies behind the viewer. An angleA
// within 1e-7 of 6.283184 counts as 0.
POINT ProjectPoint(const Point3& p, double angleA, double angleB, int viewDistance);

// The points of the line from (x0, y0) to (x1, y1) at which its minor coordinate steps, with both
// ends: a horizontal or vertical line gives its two ends. The error term runs in single precision.
std::vector<POINT> TraceLinePoints(int x0, int y0, int x1, int y1);

// {AC_SRC_OVER, 0, alpha's low byte, AC_SRC_ALPHA}.
BLENDFUNCTION MakeBlendFunction(int alpha = 255);

}  // namespace toolkit
