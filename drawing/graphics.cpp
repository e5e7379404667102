/*
 * Creates a GDI+ graphics context from a window, a device context or a bitmap, and lets a
 * registered routine watch draw calls. Each Create forgets the held handle, creates a new one,
 * then calls Created to record the hook. DrawHooked wraps a draw: in before mode the hook runs
 * first and can veto the draw, and in after mode it runs afterwards. CallHook packs the call's
 * integers and any PNG-encoded image for RaiseDrawHook, which passes six integers to the routine.
 * The angle helpers build arrow heads for DrawArrow.
 */
#include "drawing/graphics.h"

#include <cmath>

#include "drawing/call_with_arguments.h"

namespace drawing {

// The status is saved and restored so that LastStatus reports the creation, not the hook setup;
// the hook's value is deviceContext_, which CreateFromHDC sets before it calls here.
bool Graphics::Created(bool ok, std::uintptr_t routine, std::intptr_t userData, int mode) {
    const Gdiplus::Status status = LastStatus;
    SetDrawHook(routine, userData, reinterpret_cast<std::intptr_t>(deviceContext_), mode);
    LastStatus = status;
    return ok;
}

bool Graphics::CreateFromHWND(HWND window, bool icm, std::uintptr_t routine, std::intptr_t userData, int mode) {
    // A context held from before is its creator's to delete; it is only forgotten here.
    SetHandle(0);
    // icm selects the colour-managed variant of window creation.
    const bool ok = icm ? CreateInto<Gdiplus::GpGraphics>(Gdip().GdipCreateFromHWNDICM, window)
                        : CreateInto<Gdiplus::GpGraphics>(Gdip().GdipCreateFromHWND, window);
    return Created(ok, routine, userData, mode);
}

bool Graphics::CreateFromHDC(HDC dc, std::optional<HANDLE> device, std::uintptr_t routine, std::intptr_t userData,
                             int mode) {
    SetHandle(0);
    // With a device handle the two-handle creation is used; otherwise the plain HDC form.
    const bool ok = device ? CreateInto<Gdiplus::GpGraphics>(Gdip().GdipCreateFromHDC2, dc, *device)
                           : CreateInto<Gdiplus::GpGraphics>(Gdip().GdipCreateFromHDC, dc);
    deviceContext_ = dc;
    return Created(ok, routine, userData, mode);
}

bool Graphics::CreateFromImage(const Bitmap& image, std::uintptr_t routine, std::intptr_t userData, int mode) {
    SetHandle(0);
    const bool ok = CreateInto<Gdiplus::GpGraphics>(Gdip().GdipGetImageGraphicsContext, image.image());
    return Created(ok, routine, userData, mode);
}

bool Graphics::SetDrawHook(std::uintptr_t routine, std::intptr_t userData, std::intptr_t hookValue, int mode) {
    // A zero routine keeps any hook already set; the result only says whether a native graphics
    // exists.
    if (routine) hook_ = {routine, userData, hookValue, mode};
    return native() != nullptr;
}

bool Graphics::RaiseDrawHook(std::uintptr_t block, std::uintptr_t text, int code) {
    // If the routine, the mode or the user data is missing, no call is made and drawing goes
    // ahead.
    if (!hook_.routine || !hook_.mode || !hook_.userData) return true;
    const std::intptr_t args[] = {hook_.userData,
                                  static_cast<std::intptr_t>(GetHandle()),
                                  hook_.hookValue,
                                  static_cast<std::intptr_t>(block),
                                  static_cast<std::intptr_t>(text),
                                  code};
    // Drawing goes ahead only when the routine returns 0.
    return CallWithArguments(hook_.routine, args) == 0;
}

bool Graphics::CallHook(const HookedDraw& what) {
    // No call, no block: a block made for nobody would never be freed.
    if (!hook_.userData) return true;
    const std::vector<std::int32_t> values = what.arguments();
    // png lives until this method returns, so the bytes passed as text stay in scope through the
    // hook call.
    Bytes png;
    std::uintptr_t text = what.text;
    if (what.image) {
        png = what.image->SaveToBytes(kPngFormat);
        text = TextAddress(png);
    }
    return RaiseDrawHook(IntArrayToMemory(values), text, what.code);
}

bool Graphics::DrawHooked(const HookedDraw& what, const std::function<bool()>& draw) {
    // With no hook, the draw's own bool is the result; otherwise LastStatus decides.
    if (!hook_.routine || !hook_.mode) return draw();
    // The hook's own work (encoding an image for it) leaves LastStatus as the drawing left it.
    const auto callHook = [&] {
        const Gdiplus::Status status = LastStatus;
        const bool go = CallHook(what);
        LastStatus = status;
        return go;
    };
    if (hook_.mode == kHookBefore) {
        // Before mode: a hook that answers false skips the drawing.
        if (callHook()) draw();
    } else if (hook_.mode == kHookAfter) {
        draw();
        // After mode: the hook's answer is ignored.
        callHook();
    }
    // Nothing drawn: LastStatus still holds the status of the call made before.
    return LastStatus == Gdiplus::Ok;
}

void Graphics::DrawArrow(const Pen& pen, PointF start, PointF end) {
    DrawLine(pen, start.X, start.Y, end.X, end.Y);
    std::vector<PointF> head;
    GetArrowHead(TruncateToInt(start.X), TruncateToInt(start.Y), TruncateToInt(double(end.X) - start.X),
                 TruncateToInt(double(end.Y) - start.Y), head);
    DrawPolygon(pen, head);
}

namespace {

constexpr double kTolerance = 1e-7;
constexpr double kRightAngle = 1.57079632675;
constexpr double kStraightAngle = 3.1415926535;

// Nearest integer, halves away from zero.
double RoundHalfAway(double v) {
    // The 1e-12 nudge makes values a hair under .5 round up; e.g. 2.5 gives 3 and -8.66 gives -9.
    const double a = std::fabs(v) + 1e-12;
    double whole = std::floor(a);
    if (a - whole >= 0.5) whole += 1;
    return v < 0 ? -whole : whole;
}

}  // namespace

double Graphics::ArcSin(double v) {
    if (std::fabs(v + 1) <= kTolerance) return -kRightAngle;
    if (std::fabs(v - 1) <= kTolerance) return kRightAngle;
    // Computes asin as atan(v / sqrt(1 - v²)); the ±1 ends are handled above because the
    // denominator is 0 there.
    return std::atan(v / std::sqrt(1 - v * v));
}

double Graphics::ArcCos(double v) {
    if (std::fabs(v + 1) <= kTolerance) return kStraightAngle;
    if (std::fabs(v - 1) <= kTolerance) return 0;
    // Computes pi/2 minus asin(v), with 2·atan(1) as pi/2; the ±1 ends return pi and 0 directly.
    return std::atan(-v / std::sqrt(1 - v * v)) + 2 * std::atan(1.0);
}

void Graphics::GetArrowHead(int x, int y, int dx, int dy, std::vector<PointF>& points) {
    const double len = std::sqrt(double(dx) * dx + double(dy) * dy);
    double ux = 0, uy = 0;
    // A zero-length arrow leaves u at 0, 0, and the head still gets two side points around the
    // tip.
    if (std::fabs(len) > kTolerance) {
        ux = -dx / len;
        uy = -dy / len;
    }
    const double a = static_cast<float>(0.5235988);  // 30 degrees, as a 32-bit float
    constexpr double L = 10;
    const double asinY = ArcSin(uy), acosX = ArcCos(ux);
    // right and down choose the sign of each ±30° offset according to the quadrant of u.
    const bool right = ux >= -kTolerance, down = uy >= -kTolerance;
    const double s1 = std::sin(right ? asinY - a : asinY + a), s2 = std::sin(right ? asinY + a : asinY - a);
    const double c1 = std::cos(down ? acosX - a : acosX + a), c2 = std::cos(down ? acosX + a : acosX - a);
    // E.g. x=0, y=0, dx=10, dy=0: u=(-1,0), asinY=0, acosX=pi, right is false and down true, so
    // the points are (10,0), (1,5) and (1,-5), two sides of about 10 pointing back.
    const double tipX = double(x) + dx, tipY = double(y) + dy;
    points = {PointF(float(tipX), float(tipY)),
              PointF(float(tipX + RoundHalfAway(L * c1)), float(tipY + RoundHalfAway(L * s1))),
              PointF(float(tipX + RoundHalfAway(L * c2)), float(tipY + RoundHalfAway(L * s2)))};
}

}  // namespace drawing
