// Graphics: a GDI+ graphics context on a window, a device context or an image, with a draw hook.
//
// The draw hook is a routine that the creator installs; the eleven hooked operations (see
// GraphicsOperations) call it with six arguments:
//   routine(user data, graphics handle, hook value, argument block, text address, operation code)
// hook value is the device context of the last CreateFromHDC on this object (0 before one); the
// argument block is a GMEM_FIXED block of the operation's integers (its float coordinates
// truncated toward zero) that belongs to the routine, which frees it with GlobalFree; the text
// address is the caller's text, or the image encoded as PNG (valid until the routine returns).
// Modes: 1 calls the routine first and draws only when it returns 0; 2 draws, then calls it;
// any other non-zero mode makes the hooked operations draw nothing. With user data 0 the routine
// is never called (and no block is made): mode 1 then draws.
//
// A context is released only by Delete, for this object and every copy of it alike; destroying
// the object leaves the context alone.
#pragma once

#include <array>
#include <cstdint>

#include "drawing/graphics_operations.h"

namespace drawing {

struct DrawHook {
    std::uintptr_t routine = 0;
    std::intptr_t userData = 0;
    std::intptr_t hookValue = 0;
    int mode = 0;
};

enum DrawHookMode : int { kHookNone = 0, kHookBefore = 1, kHookAfter = 2 };

class Graphics : public NativeObject<Gdiplus::GpGraphics, &GdiplusApi::GdipDeleteGraphics, ReleaseOnDestroy::No>,
                 public GraphicsOperations {
public:
    Graphics() = default;
    // The copy shares the native context and has the same draw hook.
    explicit Graphics(const Graphics&) = default;
    Graphics(Graphics&&) noexcept = default;
    Graphics& operator=(Graphics&&) noexcept = default;

    // Hook arguments: a routine of 0 keeps the hook held from before.
    bool CreateFromHWND(HWND window, bool icm = false, std::uintptr_t routine = 0, std::intptr_t userData = 0,
                        int mode = 0);
    // With a device handle: GdipCreateFromHDC2.
    bool CreateFromHDC(HDC dc, std::optional<HANDLE> device = std::nullopt, std::uintptr_t routine = 0,
                       std::intptr_t userData = 0, int mode = 0);
    bool CreateFromImage(const Bitmap& image, std::uintptr_t routine = 0, std::intptr_t userData = 0, int mode = 0);
    // False without a context (and no GDI+ call); the draw hook stays.
    bool Delete() { return ReleaseNative(); }

    // A routine of 0 changes nothing. True when a context is held.
    bool SetDrawHook(std::uintptr_t routine = 0, std::intptr_t userData = 0, std::intptr_t hookValue = 0,
                     int mode = 0);
    const DrawHook& GetDrawHook() const { return hook_; }
    // Calls the hook routine with a block the caller made (it then belongs to the routine) and
    // returns true when the routine returned 0, or when no call is made (no routine, mode 0,
    // user data 0), in which case the block stays the caller's.
    bool RaiseDrawHook(std::uintptr_t block, std::uintptr_t text, int code);

    // A line from start to end with an arrow head (outlined triangle) at end; reports nothing.
    void DrawArrow(const Pen& pen, PointF start, PointF end);
    // The tip (x + dx, y + dy) and two barbs 10 units back toward (x, y) at 30 degrees on either
    // side, each barb coordinate rounded to an integer.
    static void GetArrowHead(int x, int y, int dx, int dy, std::vector<PointF>& points);
    // Angles in radians, exact at +-1 within 1e-7; NaN outside [-1, 1].
    static double ArcSin(double v);
    static double ArcCos(double v);

protected:
    Gdiplus::GpGraphics* context() const override { return native(); }
    bool DrawHooked(const HookedDraw& what, const std::function<bool()>& draw) override;

private:
    // The create operations' common end: the hook, with the last device context as hook value.
    bool Created(bool ok, std::uintptr_t routine, std::intptr_t userData, int mode);
    // Calls the routine for a hooked operation, making its block only for a real call.
    bool CallHook(const HookedDraw& what);

    DrawHook hook_;
    HDC deviceContext_ = nullptr;  // given to the last CreateFromHDC
};

}  // namespace drawing
