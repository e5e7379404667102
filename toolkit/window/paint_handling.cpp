// The window's paint routes (WM_PAINT while a repaint is due: the ordinary one and the first one,
// which plays the show effect), picture layers, the background picture surface, the draw hook,
// snapshots, pixel queries and the layered style switch.
#include "toolkit/window/paint_handling.h"

#include "drawing/bitmap.h"
#include "drawing/decoded_image_cache.h"
#include "toolkit/window/layered_effect_presenter.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// A root window that is no window of ours presents its embedded child's picture itself.
bool RootIsForeign(HWND root) {
    return GetPropInt(root, kPropForeignRecord) > 0 ||
           (GetPropInt(root, kPropForeignRecord) == 0 && GetPropInt(root, kPropRecordNumber) == 0);
}

// Composes the window whole (with its running cross-fade) and shows it: a layered window through
// UpdateLayeredWindow, any other by BitBlt of its picture size onto its window DC, child windows
// excluded. While an effect plays its frames show the composite.
void ComposeAndShow(HWND window) {
    if (!ComposeWindowTree(window, RunningFade(window))) return;
    const LayeredWindow* object = LayeredWindow::FromHandle(window);
    if (!object || !object->CompositeDC || object->EffectSize) return;
    if (GetPropInt(window, kPropLayered) == 1) {
        UpdateLayeredFromDC(window, object->CompositeDC.GetHDC());
        return;
    }
    if (HDC dc = GetWindowDCWithoutChildren(window)) {
        BitBlt(dc, 0, 0, object->PictureWidth, object->PictureHeight, object->CompositeDC.GetHDC(), 0, 0, SRCCOPY);
        ReleaseDC(window, dc);
    }
}

// While a window grows into place, a click on the part of the screen it does not cover yet would
// go to the window below (an owner disabled by a modal window throws it away). For its show effect
// the window holds the mouse, unless another window of the thread does: clicks given meanwhile
// wait in the queue as the window's. Once the window stands, TakeWaitingInput hands the mouse
// input that waits to the window (at its final place) before the mouse is let go, since a message
// may be given its window only when it is taken.
class MouseHeldForEffect {
public:
    explicit MouseHeldForEffect(HWND window) : window_(GetCapture() ? nullptr : window) {
        if (window_) SetCapture(window_);
    }
    ~MouseHeldForEffect() { LetGo(); }
    MouseHeldForEffect(const MouseHeldForEffect&) = delete;
    MouseHeldForEffect& operator=(const MouseHeldForEffect&) = delete;

    void TakeWaitingInput() {
        if (!window_ || GetCapture() != window_) return;
        MSG msg;
        while (GetCapture() == window_ &&
               PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_QS_INPUT)) {
            DispatchMessageA(&msg);
        }
        LetGo();
    }

private:
    void LetGo() {
        if (window_ && GetCapture() == window_) ReleaseCapture();
        window_ = nullptr;
    }

    HWND window_;
};

}  // namespace

UniqueGdi<HBITMAP> CaptureToBitmap(HDC source, int width, int height) {
    UniqueGdi<HBITMAP> bitmap = CreateDib32(width, height);
    if (!bitmap) return bitmap;
    UniqueDC dc(CreateCompatibleDC(nullptr));
    if (!dc) return UniqueGdi<HBITMAP>();
    const HGDIOBJ old = SelectObject(dc.get(), bitmap.get());
    BitBlt(dc.get(), 0, 0, width, height, source, 0, 0, SRCCOPY);
    SelectObject(dc.get(), old);
    return bitmap;
}

HDC GetWindowDCWithoutChildren(HWND window) {
    HDC dc = GetWindowDC(window);
    if (!dc) return nullptr;
    RECT own{};
    GetWindowRect(window, &own);
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child)) continue;
        RECT r{};
        GetWindowRect(child, &r);
        ExcludeClipRect(dc, r.left - own.left, r.top - own.top, r.right - own.left, r.bottom - own.top);
    }
    return dc;
}

void LayeredWindow::CopyCompositeTo(HDC dc, std::optional<SIZE> size) {
    if (!dc || !CompositeDC) return;
    const SIZE copied = size.value_or(SIZE{PictureWidth, PictureHeight});
    ExcludeChildWindows(WindowHandle, dc);
    BitBlt(dc, 0, 0, copied.cx, copied.cy, CompositeDC.GetHDC(), 0, 0, SRCCOPY);
}

void LayeredWindow::OnPaint() {
    const HWND window = WindowHandle;
    if (!WindowRecordOf(window)) return;
    if (IsEmbeddedChild) {
        // The root's own cross-fade and its own fade picture go under the root's picture.
        if (GetPropInt(OwnerWindow, kPropLayered) == 1) {
            ComposeAndShow(OwnerWindow);
        } else {
            ComposeAndShow(window);
        }
        return;
    }
    if (GetPropInt(window, kPropFirstShown) == 0) return;  // nothing shows before the first show
    ComposeAndShow(window);
}

void LayeredWindow::OnPaintFirst() {
    const HWND window = WindowHandle;
    if (!WindowRecordOf(window)) return;
    if (FirstPaintPending) {
        std::optional<MouseHeldForEffect> held;
        if (IsEmbeddedChild) {
            Repaint(RootIsForeign(OwnerWindow) ? 1 : 0, 1);
        } else {
            if (ShowEffect > 0 && GetPropInt(window, kPropShowEffectPlayed) == 0) {
                // Once per window handle: a later first paint repaints without the effect.
                SetPropValue(window, kPropShowEffectPlayed, 1);
                Repaint(0, 1);
                held.emplace(window);
                PlayShowEffect(ShowEffect);
            } else {
                Repaint(1, 1);
            }
            if (WindowHandle != window) return;  // the window went during the effect
            MoveShadow(window, true, true);
        }
        FirstPaintPending = 0;
        SetPropValue(window, kPropFirstShown, 1);
        // The clicks given while the window grew, now that it stands.
        if (held) held->TakeWaitingInput();
        return;
    }
    if (IsEmbeddedChild) {
        if (RootIsForeign(OwnerWindow)) {
            Repaint(1, 0);
            return;
        }
        if (GetPropInt(OwnerWindow, kPropFirstShown) == 0) return;
    }
    ComposeAndShow(window);
}

bool LayeredWindow::PlayShowEffect(std::optional<int> effect) {
    const int number = effect.value_or(2);
    if (number < 1 || number > kShowEffects) {
        RedrawAll(0);
        return false;
    }
    const HWND window = WindowHandle;
    if (number == 10 && GetPropInt(window, kPropToolkitWindow) == 0) return false;
    const bool layered = Layered != 0;
    return PlayOverComposite(
        [&](const EffectPicture& picture) { return RunShowEffect(window, picture, layered, number); });
}

void LayeredWindow::RedrawAll(std::optional<int> redraw) {
    const HWND window = WindowHandle;
    if (!WindowRecordOf(window)) return;
    const bool full = redraw.value_or(1) != 0;
    const bool layered = GetPropInt(window, kPropLayered) == 1;
    if (layered) {
        if (full) Repaint(0, 1);
        if (ComposeWindowTree(window) && CompositeDC && !EffectSize) UpdateLayeredFromDC(window, CompositeDC.GetHDC());
    } else if (full) {
        Repaint(1, IsEmbeddedChild ? 1 : 0);
    } else {
        RepaintPending = 1;
        InvalidateRect(window, nullptr, FALSE);
    }
    if (FirstPaintPending && ShowEffect == 0) {
        SetPropValue(window, kPropFirstShown, 1);
        FirstPaintPending = 0;
        if (!layered) {
            RepaintPending = 1;
            InvalidateRect(window, nullptr, FALSE);
        }
    }
}

int LayeredWindow::AddImageLayer(const drawing::Bytes& picture, std::optional<int> x, std::optional<int> y,
                                 std::optional<int> width, std::optional<int> height, std::optional<int> alpha,
                                 int redraw) {
    PictureLayer layer;
    layer.Image.Load(picture);
    layer.X = x.value_or(0);
    layer.Y = y.value_or(0);
    layer.Width = width.value_or(LayeredObject::Width());
    layer.Height = height.value_or(LayeredObject::Height());
    layer.Kind = 0;
    layer.Alpha = alpha.value_or(255);
    PictureLayers.push_back(std::move(layer));
    const int count = static_cast<int>(PictureLayers.size());
    if (redraw != 0) Repaint(1, 0);
    return count;
}

int LayeredWindow::AddDcLayer(HDC source, int sourceWidth, int sourceHeight, std::optional<int> x,
                              std::optional<int> y, std::optional<int> width, std::optional<int> height,
                              std::optional<int> alpha, int redraw) {
    PictureLayer layer;
    layer.X = x.value_or(0);
    layer.Y = y.value_or(0);
    layer.Width = width.value_or(LayeredObject::Width());
    layer.Height = height.value_or(LayeredObject::Height());
    layer.Kind = 1;
    layer.SourceDC = source;
    layer.SourceWidth = sourceWidth;
    layer.SourceHeight = sourceHeight;
    layer.Alpha = alpha.value_or(255);
    PictureLayers.push_back(std::move(layer));
    const int count = static_cast<int>(PictureLayers.size());
    if (redraw != 0) Repaint(1, 0);
    return count;
}

int LayeredWindow::SetLayerBounds(std::optional<int> index, std::optional<int> x, std::optional<int> y,
                                  std::optional<int> width, std::optional<int> height, std::optional<int> redraw) {
    const int i = index.value_or(1);
    if (i < 1 || i > static_cast<int>(PictureLayers.size())) return 0;
    PictureLayer& layer = PictureLayers[static_cast<std::size_t>(i) - 1];
    if (x) layer.X = *x;
    if (y) layer.Y = *y;
    if (width) layer.Width = *width;
    if (height) layer.Height = *height;
    if (redraw.value_or(1) != 0) Repaint(1, 0);
    return 1;
}

void LayeredWindow::PreparePictureSurface(const drawing::Bytes& picture) {
    // The surface of an earlier picture goes first, whether or not this one decodes.
    PictureSurfaceDC.Reset();
    PictureSurfaceWidth = PictureSurfaceHeight = 0;
    drawing::Bitmap decoded;
    if (picture.empty() || !drawing::DecodedImageCache::Decode(picture, decoded)) return;
    if (PictureSurfaceValueA == 0 && PictureSurfaceValueB == 0 && DrawHookRoutine == 0) {
        // Nothing to move and no hook to tell: the picture's pixels as they are.
        PictureSurfaceDC = SurfaceOfPicture(picture, decoded);
        PictureSurfaceWidth = PictureSurfaceDC.GetWidth();
        PictureSurfaceHeight = PictureSurfaceDC.GetHeight();
        return;
    }
    const int width = static_cast<int>(decoded.GetWidth());
    const int height = static_cast<int>(decoded.GetHeight());
    PictureSurfaceDC = CreateMemoryDC(width, height);
    if (!PictureSurfaceDC) return;
    PictureSurfaceWidth = width;
    PictureSurfaceHeight = height;
    drawing::Graphics g;
    if (g.CreateFromHDC(PictureSurfaceDC.GetHDC(), std::nullopt, DrawHookRoutine, ToArg(WindowHandle), DrawHookMode)) {
        g.DrawImageRect(decoded, static_cast<float>(PictureSurfaceValueA), static_cast<float>(PictureSurfaceValueB),
                        static_cast<float>(width), static_cast<float>(height));
        g.Flush(Gdiplus::FlushIntentionSync);
        g.Delete();
    }
}

void LayeredWindow::SetPictureOffset(int x, int y) {
    PictureSurfaceValueA = x;
    PictureSurfaceValueB = y;
}

void LayeredWindow::SetDrawHook(std::uintptr_t routine, int mode) {
    DrawHookRoutine = routine;
    DrawHookMode = mode;
}

drawing::Bytes LayeredWindow::Snapshot(std::optional<std::string> format, std::optional<int> width,
                                       std::optional<int> height) {
    const int w = width.value_or(PictureWidth);
    const int h = height.value_or(PictureHeight);
    if (!WindowRecordOf(WindowHandle) || w < 1 || h < 1) return {};
    const DibSurface rendered = RenderWindowTree(WindowHandle);
    DibSurface scaled = CreateMemoryDC(w, h);
    if (!rendered || !scaled) return {};
    StretchBlt(scaled.GetHDC(), 0, 0, w, h, rendered.GetHDC(), 0, 0, PictureWidth, PictureHeight, SRCCOPY);
    const UniqueGdi<HBITMAP> bitmap = CaptureToBitmap(scaled.GetHDC(), w, h);
    drawing::Bitmap image;
    if (!bitmap || !image.CreateFromHBITMAP(bitmap.get())) return {};
    return image.SaveToBytes(format.value_or(kBmpFormat));
}

int LayeredWindow::SetLayeredStyle(HWND window, std::optional<int> on, int redraw) {
    if (!on) return LayeredStyleFlag;
    const HWND target = window ? window : WindowHandle;
    const LONG_PTR style = GetWindowLongPtrA(target, GWL_EXSTYLE);
    const LONG_PTR wanted = *on != 0 ? (style | WS_EX_LAYERED) : (style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    if (wanted != style) SetWindowLongPtrA(target, GWL_EXSTYLE, wanted);
    LayeredStyleFlag = *on;
    if (window) {
        InvalidateRect(window, nullptr, TRUE);
        if (redraw != 0) {
            UpdateWindow(window);
            RedrawAll();
        }
    } else if (redraw != 0) {
        const RECT bounds = GetBounds();
        UpdateFromPicture(RECT{0, 0, bounds.left + LayeredObject::Width(), bounds.top + LayeredObject::Height()});
    }
    return LayeredStyleFlag;
}

void LayeredWindow::UpdateFromPicture(const RECT&) {
    // Without the layered style there is nothing to update: the window paints itself. An effect
    // under way shows its own frames.
    if (!LayeredStyleFlag || !PictureDC || EffectSize) return;
    POINT position{LayeredObject::Left(), LayeredObject::Top()};
    SIZE size{LayeredObject::Width(), LayeredObject::Height()};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(BackAlpha & 0xFF), AC_SRC_ALPHA};
    UpdateLayeredWindow(WindowHandle, nullptr, &position, &size, PictureDC.GetHDC(), &source, 0, &blend, ULW_ALPHA);
}

int LayeredWindow::IsPixelBlack(int x, int y) {
    return GetPixel(CompositeDC.GetHDC(), x, y) == 0 ? 1 : 0;
}

int LayeredWindow::GetColourAt(int x, int y) {
    const HWND window = WindowHandle;
    if (!WindowRecordOf(window)) return -1;
    const bool fromComposite = (IsEmbeddedChild && GetPropInt(OwnerWindow, kPropLayered) != 1) || !Layered;
    if (fromComposite) return static_cast<int>(GetPixel(CompositeDC.GetHDC(), x, y));
    const DibSurface rendered = RenderWindowTree(IsEmbeddedChild ? OwnerWindow : window);
    return static_cast<int>(GetPixel(rendered.GetHDC(), x, y));
}

}  // namespace toolkit
