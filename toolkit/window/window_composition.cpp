#include "toolkit/window/window_composition.h"

#include <algorithm>
#include <vector>

#include "toolkit/window/layered_object.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/pixel_blend.h"
#include "toolkit/window/window_helpers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

int RectWidth(const RECT& r) {
    return r.right - r.left;
}
int RectHeight(const RECT& r) {
    return r.bottom - r.top;
}

// The window's rectangle moved to the origin: the size of its composite.
RECT WindowArea(HWND window) {
    RECT screen{};
    GetWindowRect(window, &screen);
    return RECT{0, 0, RectWidth(screen), RectHeight(screen)};
}

// The size of a toolkit window's composite: the window's own size, which an effect under way keeps
// whatever size its frames give the window.
RECT CompositeArea(HWND window, const LayeredWindow& object) {
    if (object.EffectSize) return RECT{0, 0, object.EffectSize->cx, object.EffectSize->cy};
    return WindowArea(window);
}

// The size of the bitmap selected into dc; empty when none can be read.
RECT SurfaceArea(HDC dc) {
    BITMAP bitmap{};
    const HGDIOBJ selected = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
    if (!selected || !GetObjectA(selected, sizeof bitmap, &bitmap)) return RECT{};
    return RECT{0, 0, bitmap.bmWidth, bitmap.bmHeight};
}

// Only the part of a clip rectangle that the DC's surface has.
void ClipTo(HDC dc, const RECT& r) {
    HRGN region = CreateRectRgnIndirect(&r);
    SelectClipRgn(dc, region);
    DeleteObject(region);
}

// The rectangles of a region.
std::vector<RECT> RegionRects(HRGN region) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> data(size);
    std::vector<RECT> rects;
    if (size == 0 || GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data())) == 0) return rects;
    const auto* header = reinterpret_cast<const RGNDATA*>(data.data());
    const auto* first = reinterpret_cast<const RECT*>(header->Buffer);
    rects.assign(first, first + header->rdh.nCount);
    return rects;
}

// The window's rounded outline that clips every control surface ("CK_bkdkd" 1 or more, corner
// "Ck_tmyjd"), read once per composition.
struct ClipOutline {
    int border = 0;
    int corner = 0;
    RECT client{};
};

ClipOutline OutlineOf(HWND window) {
    ClipOutline outline;
    outline.border = GetPropInt(window, kPropClipBorder);
    if (outline.border >= 1) {
        outline.corner = GetPropInt(window, kPropClipCorner);
        if (outline.corner > 2) outline.corner -= 2;
        GetClientRect(window, &outline.client);
    }
    return outline;
}

// Calls cut(shape) with every region that cuts the surface of control id: the rectangle of each
// container around it (shrunk by the container's clip inset, rounded by its clip corner) and the
// window's outline. The shape is deleted after.
template <class Cut>
void ForEachClipShape(const LayeredWindowRecord& record, int id, const ClipOutline& outline, Cut&& cut) {
    const ControlRecord* entry = record.Control(id);
    int container = entry ? entry->ContainerId : 0;
    // At most one step per entry: a table whose containers form a ring cannot hold the loop.
    for (int steps = 0; container >= 1 && steps < record.ControlCount(); ++steps) {
        const ControlRecord* c = record.Control(container);
        if (!c) break;
        RECT k = c->Rect;
        InflateRect(&k, -c->ClipInset, -c->ClipInset);
        HRGN shape = c->ClipCorner > 0
                         ? CreateRoundRectRgn(k.left, k.top, k.right, k.bottom, c->ClipCorner, c->ClipCorner)
                         : CreateRectRgnIndirect(&k);
        cut(shape);
        DeleteObject(shape);
        container = c->ContainerId;
    }
    if (outline.border >= 1) {
        const int b = outline.border;
        HRGN shape = CreateRoundRectRgn(b, b, outline.client.right - b + 1, outline.client.bottom - b + 1,
                                        outline.corner, outline.corner);
        cut(shape);
        DeleteObject(shape);
    }
}

// The parts of r that the surface of control id may cover.
std::vector<RECT> ControlClip(const LayeredWindowRecord& record, int id, const ClipOutline& outline, const RECT& r) {
    HRGN region = nullptr;
    ForEachClipShape(record, id, outline, [&](HRGN shape) {
        if (!region) region = CreateRectRgnIndirect(&r);
        CombineRgn(region, region, shape, RGN_AND);
    });
    if (!region) return {r};
    std::vector<RECT> rects = RegionRects(region);
    DeleteObject(region);
    return rects;
}

// The composite being drawn: on its pixels directly where both surfaces are 32-bit DIB sections
// (every surface of the toolkit is), through GdiAlphaBlend otherwise. Either way the same layers
// in the same order, one rectangle at a time, so a part composes to the pixels of the whole.
class CompositeTarget {
public:
    explicit CompositeTarget(HDC dc) : dc_(dc), pixels_(PixelsOf(dc)) { GdiFlush(); }

    void Clear(const RECT& r) {
        if (pixels_) {
            ClearPixels(*pixels_, r);
        } else {
            ClearSurfaceRect(dc_, r);
        }
    }

    // Blends source's pixels from (sourceX, sourceY) over `to` at alpha, only within the clip's
    // rectangles. overCleared: the place holds nothing yet, so an alpha of 255 is a copy.
    void Blend(const RECT& to, HDC source, int sourceX, int sourceY, int alpha, const std::vector<RECT>& clip,
               bool overCleared = false) {
        if (!source) return;
        const std::optional<SurfacePixels> from = PixelsOf(source);
        const RECT sourceArea = from ? from->Area() : SurfaceArea(source);
        // Where the source has pixels, in destination coordinates.
        RECT available = sourceArea;
        OffsetRect(&available, to.left - sourceX, to.top - sourceY);
        for (const RECT& c : clip) {
            RECT part{};
            if (!IntersectRect(&part, &to, &c) || !IntersectRect(&part, &part, &available)) continue;
            const int sx = sourceX + (part.left - to.left);
            const int sy = sourceY + (part.top - to.top);
            if (pixels_ && from) {
                if (overCleared && alpha >= 255) {
                    CopyPixels(*pixels_, part, *from, sx, sy);
                } else {
                    BlendPixels(*pixels_, part, *from, sx, sy, alpha);
                }
            } else {
                AlphaBlendDC(dc_, part.left, part.top, RectWidth(part), RectHeight(part), source, sx, sy,
                             RectWidth(part), RectHeight(part), alpha);
                GdiFlush();
            }
        }
    }

private:
    HDC dc_;
    std::optional<SurfacePixels> pixels_;
};

// The window's client DC with its visible child windows excluded, released on leaving.
class ClientDC {
public:
    explicit ClientDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ClientDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Copies part of the composite onto the window, its visible child windows left alone.
void BlitCompositePart(HWND window, HDC composite, const RECT& part) {
    ClientDC dc(window);
    if (!dc.get()) return;
    IntersectClipRect(dc.get(), part.left, part.top, part.right, part.bottom);
    ExcludeChildWindows(window, dc.get());
    BitBlt(dc.get(), part.left, part.top, RectWidth(part), RectHeight(part), composite, part.left, part.top, SRCCOPY);
}

// Makes sure the window has a composite of the window's size; a composite of another size gives
// its pixels to the new one where the two overlap.
bool EnsureComposite(LayeredWindow& object, HWND window, const RECT& area) {
    DibSurface& composite = object.CompositeDC;
    if (composite && composite.GetWidth() == RectWidth(area) && composite.GetHeight() == RectHeight(area)) return true;
    DibSurface fresh = CreateDibDC(area);
    if (!fresh) return false;
    if (composite) {
        BitBlt(fresh.GetHDC(), 0, 0, std::min(composite.GetWidth(), RectWidth(area)),
               std::min(composite.GetHeight(), RectHeight(area)), composite.GetHDC(), 0, 0, SRCCOPY);
    }
    composite = std::move(fresh);
    SetPropValue(window, kPropCompositeDC, composite.GetHDC());
    return true;
}

// The embedded child windows of a layered window, composed and blended over the part r.
void ComposeEmbeddedChildren(HWND window, const LayeredWindowRecord& record, CompositeTarget& target, const RECT& r,
                             bool partial) {
    // A child's composition can change the list (a child going away): a copy is walked.
    const std::vector<HWND> children = record.EmbeddedWindows;
    for (HWND child : children) {
        if (!IsWindowVisible(child)) continue;
        const LayeredWindowRecord* childRecord = RecordOfWindow(child);
        if (!childRecord) continue;
        const LayeredWindow* object = childRecord->WindowObject;
        const RECT visible = GetVisibleChildRect(child);
        const RECT relative = GetRelativeWindowRect(child, window);
        const RECT inParent = GetRectInParent(child);
        const int ox = inParent.left < 0 ? -inParent.left : 0;
        const int oy = inParent.top < 0 ? -inParent.top : 0;
        if (!partial) {
            ComposeWindowTree(child);
        } else {
            RECT overlap{};
            if (GetRegionBox(relative, r, overlap)) {
                OffsetRect(&overlap, -relative.left, -relative.top);
                ComposeWindowTree(child, std::nullopt, CompositionPart{.rect = overlap});
            }
        }
        if (!object->CompositeDC) continue;
        const RECT to{relative.left + ox, relative.top + oy, relative.left + ox + RectWidth(visible),
                      relative.top + oy + RectHeight(visible)};
        target.Blend(to, object->CompositeDC.GetHDC(), ox, oy, 255, {r});
    }
}

}  // namespace

LayeredWindowRecord* RecordOfWindow(HWND window) {
    if (!window) return nullptr;
    for (int number = 1; number <= WindowRecordCount(); ++number) {
        LayeredWindowRecord* record = GetWindowRecord(number);
        if (record->RecordWindow == window && !record->RecordFree && record->WindowObject) return record;
    }
    return nullptr;
}

void ClearSurfaceRect(HDC dc, const RECT& rect) {
    if (dc) PatBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), BLACKNESS);
}

std::optional<FadeUnderlay> RunningFade(HWND window) {
    if (GetPropInt(window, kPropFadeRunning) != 1) return std::nullopt;
    const LayeredWindowRecord* record = RecordOfWindow(window);
    const LayeredWindow* object = record ? record->WindowObject : nullptr;
    return FadeUnderlay{object ? object->FadeDC.GetHDC() : nullptr, GetPropInt(window, kPropFadeAlpha)};
}

namespace {

// The part of the window a composition covers, cut to the area; none for a control ID outside the
// table.
std::optional<RECT> PartRect(const LayeredWindowRecord& record, const RECT& area, const CompositionPart& part) {
    if (!part.controlId && !part.rect) return area;
    RECT r{};
    if (part.rect) {
        r = *part.rect;
    } else {
        const ControlRecord* entry = record.Control(*part.controlId);
        if (!entry) return std::nullopt;
        r = entry->Rect;
    }
    r.left = std::max(r.left, area.left);
    r.top = std::max(r.top, area.top);
    r.right = std::min(r.right, area.right);
    r.bottom = std::min(r.bottom, area.bottom);
    return r;
}

// Composes part r of the window into dc, a surface of the window's size: everything there is
// drawn again from the layers, nothing outside it changes.
void ComposeInto(HWND window, const LayeredWindowRecord& record, HDC dc, const RECT& r,
                 const std::optional<FadeUnderlay>& fade, bool partial) {
    const LayeredWindow* object = record.WindowObject;
    CompositeTarget target(dc);
    target.Clear(r);
    const std::vector<RECT> whole{r};

    // Under the window picture: an embedded child of a window painted by BitBlt shows its
    // ancestors' pictures (a layered parent composes the child into its own composite instead);
    // any other window the old picture of a running cross-fade.
    bool cleared = true;
    // (An embedded child is told by its object: the flag and the property "Fc_Cjwzj" are set
    // together, and the property costs a round trip to the window manager on every hover.)
    if (object->IsEmbeddedChild && GetPropInt(window, kPropEmbeddedChild) == 1) {
        if (GetPropInt(GetPropWindow(window, kPropEmbeddingParent), kPropLayered) == 0) {
            ClipTo(dc, r);
            RenderParentBackground(window, dc);
            SelectClipRgn(dc, nullptr);
            GdiFlush();
            cleared = false;
        }
    } else if (fade && fade->picture) {
        target.Blend(r, fade->picture, r.left, r.top, 255, whole, true);
        cleared = false;
    }
    target.Blend(r, object->PictureDC.GetHDC(), r.left, r.top, fade ? fade->alpha : 255, whole, cleared);

    // The controls' cached surfaces in z-order, each cut to its containers and the window outline.
    const ClipOutline outline = OutlineOf(window);
    for (int id = 1; id <= record.ControlCount(); ++id) {
        const ControlRecord* entry = record.Control(id);
        if (!entry || !entry->Surface || !entry->Shown) continue;
        RECT b{};
        if (!GetRegionBox(entry->Rect, r, b)) continue;
        target.Blend(entry->Rect, entry->Surface.GetHDC(), 0, 0, 255, ControlClip(record, id, outline, b));
    }

    if (object->Layered == 1 && !record.EmbeddedWindows.empty()) {
        ComposeEmbeddedChildren(window, record, target, r, partial);
    }
}

bool IsPartial(const CompositionPart& part) {
    return part.controlId.has_value() || part.rect.has_value();
}

// The window's record once the control paints it put off until its first composition are done
// (the controls' own pictures, not the composite); null when the window or its object went
// meanwhile (a control's paint may change the table).
LayeredWindowRecord* RecordAfterDeferredPaints(HWND window) {
    LayeredWindowRecord* record = RecordOfWindow(window);
    if (!record || !record->WindowObject->ControlPaintsDeferred) return record;
    LayeredWindow* object = record->WindowObject;
    object->PaintDeferredControls();
    record = RecordOfWindow(window);
    return record && record->WindowObject == object ? record : nullptr;
}

}  // namespace

std::optional<RECT> ComposeWindowTree(HWND window, const std::optional<FadeUnderlay>& fade,
                                      const CompositionPart& part) {
    LayeredWindowRecord* record = RecordAfterDeferredPaints(window);
    if (!record) return std::nullopt;
    LayeredWindow* object = record->WindowObject;
    const RECT area = CompositeArea(window, *object);
    const std::optional<RECT> r = PartRect(*record, area, part);
    if (!r) return std::nullopt;
    if (IsRectEmpty(&area) || !EnsureComposite(*object, window, area)) return std::nullopt;
    if (r->right <= r->left || r->bottom <= r->top) return RECT{};
    ComposeInto(window, *record, object->CompositeDC.GetHDC(), *r, fade, IsPartial(part));
    return r;
}

DibSurface RenderWindowTree(HWND window, const std::optional<FadeUnderlay>& fade, const CompositionPart& part) {
    const LayeredWindowRecord* record = RecordAfterDeferredPaints(window);
    if (!record) return CreateDibDC(WindowArea(window));
    const LayeredWindow* object = record->WindowObject;
    const RECT area = CompositeArea(window, *object);
    DibSurface rendered = CreateDibDC(area);
    const std::optional<RECT> r = PartRect(*record, area, part);
    if (!rendered || !r) return rendered;
    // What lies outside the part is the window as last composed; the composite itself is left as
    // it is, so that it keeps matching what the screen shows.
    const DibSurface& composite = object->CompositeDC;
    if (IsPartial(part) && composite) {
        BitBlt(rendered.GetHDC(), 0, 0, std::min(composite.GetWidth(), RectWidth(area)),
               std::min(composite.GetHeight(), RectHeight(area)), composite.GetHDC(), 0, 0, SRCCOPY);
    }
    if (r->right > r->left && r->bottom > r->top) {
        ComposeInto(window, *record, rendered.GetHDC(), *r, fade, IsPartial(part));
    }
    return rendered;
}

void RenderParentBackground(HWND window, HDC dc) {
    std::vector<HWND> ancestors;
    const HWND desktop = GetDesktopWindow();
    for (HWND a = GetAncestor(window, GA_PARENT); a && a != desktop; a = GetAncestor(a, GA_PARENT)) {
        ancestors.push_back(a);
    }
    const HWND parent = GetPropWindow(window, kPropEmbeddingParent);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        const HWND a = *it;
        const LayeredWindow* object = LayeredWindow::FromHandle(a);
        if (!object) continue;
        const RECT s = GetRelativeWindowRect(window, a);
        const RECT v = GetVisibleChildRect(window, a);
        const int dx = s.left < 0 ? -s.left : 0;
        const int dy = s.top < 0 ? -s.top : 0;
        auto blend = [&](HDC source, int alpha) {
            if (source) AlphaBlendDC(dc, dx, dy, RectWidth(v), RectHeight(v), source, v.left, v.top, RectWidth(v), RectHeight(v), alpha);
        };
        if (a == parent && GetPropInt(a, kPropFadeRunning) == 1) {
            const int alpha = GetPropInt(a, kPropFadeAlpha);
            blend(object->FadeDC.GetHDC(), 255);
            blend(object->PictureDC.GetHDC(), alpha == 0 ? 255 : alpha);
        } else {
            blend(object->PictureDC.GetHDC(), 255);
        }
    }
}

void SetRoundClipRegion(HWND window, int controlId, HDC dc, const std::optional<RECT>& rect) {
    const LayeredWindowRecord* record = WindowRecordOf(window);
    if (!record || !dc) return;
    if (rect) IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    ForEachClipShape(*record, controlId, OutlineOf(window),
                     [dc](HRGN shape) { ExtSelectClipRgn(dc, shape, RGN_AND); });
}

bool PresentCompositePart(HWND window, const RECT& part) {
    const LayeredWindowRecord* record = RecordOfWindow(window);
    const LayeredWindow* object = record ? record->WindowObject : nullptr;
    if (!object || !object->CompositeDC) return false;
    // An effect under way shows the composite in its own frames.
    if (IsRectEmpty(&part) || object->EffectSize) return true;
    const HDC composite = object->CompositeDC.GetHDC();
    if (object->Layered != 1) {
        BlitCompositePart(window, composite, part);
        return true;
    }
    RECT screen{};
    GetWindowRect(window, &screen);
    POINT position{screen.left, screen.top};
    SIZE size{RectWidth(screen), RectHeight(screen)};
    POINT source{0, 0};
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const RECT whole{0, 0, size.cx, size.cy};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof info;
    info.pptDst = &position;
    info.psize = &size;
    info.hdcSrc = composite;
    info.pptSrc = &source;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = EqualRect(&part, &whole) ? nullptr : &part;
    if (UpdateLayeredWindowIndirect(window, &info)) return true;
    return UpdateLayeredFromDC(window, composite);
}

void LayeredWindow::DeferControlPaintsUntilShown() {
    if (!CompositeDC) ControlPaintsDeferred = true;
}

void LayeredWindow::PaintDeferredControls() {
    if (!ControlPaintsDeferred) return;
    ControlPaintsDeferred = false;
    const HWND window = WindowHandle;
    // Each entry is looked up afresh: a control's redraw may change the table.
    for (int id = 1; LayeredWindowRecord* record = RecordOfWindow(window); ++id) {
        const ControlRecord* entry = record->Control(id);
        if (!entry) break;
        if (!entry->Free && entry->Shown && entry->Control) entry->Control->Redraw(0);
    }
}

bool LayeredWindow::Repaint(std::optional<int> push, std::optional<int> redrawControls) {
    const HWND window = WindowHandle;
    const LayeredWindowRecord* own = RecordOfWindow(window);
    if (!own || own->WindowObject != this) return false;
    const RECT picture = PictureRect();
    PictureDC = CreateDibDC(picture);
    SetPropValue(window, kPropPictureDC, PictureDC.GetHDC());
    if (PictureDC) {
        drawing::Graphics g;
        if (g.CreateFromHDC(PictureDC.GetHDC(), std::nullopt, DrawHookRoutine, ToArg(window), DrawHookMode)) {
            g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            DrawFrame(g);
            DrawCaptionIcon(g);
            g.Flush(Gdiplus::FlushIntentionSync);
            // What lies under the caption text, for a caption-only update to restore; cut to the
            // picture, so that a caption reaching past it still keeps what it covers.
            const RECT kept = CaptionBackgroundRect();
            CaptionBackgroundDC = CreateMemoryDC(RectWidth(kept), RectHeight(kept));
            if (CaptionBackgroundDC) {
                AlphaBlendDC(CaptionBackgroundDC.GetHDC(), 0, 0, RectWidth(kept), RectHeight(kept), PictureDC.GetHDC(),
                             kept.left, kept.top, RectWidth(kept), RectHeight(kept), 255);
            }
            DrawCaptionText(g, true);
            g.Flush(Gdiplus::FlushIntentionSync);
            CallDrawHookPainted(DrawHookRoutine, DrawHookMode, ToArg(window), static_cast<std::intptr_t>(g.GetHandle()),
                                PictureDC.GetHDC());
            g.Delete();
        }
    }

    if (redrawControls.value_or(0) == 1) {
        ControlPaintsDeferred = false;  // every shown control paints below
        // Each entry is looked up afresh: a control's redraw may change the table.
        for (int id = 1; LayeredWindowRecord* record = RecordOfWindow(window); ++id) {
            const ControlRecord* entry = record->Control(id);
            if (!entry) break;
            if (!entry->Free && entry->Shown && entry->Control) entry->Control->Redraw(0);
        }
    }

    if (push.value_or(0) == 1) {
        if (const std::optional<RECT> composed = ComposeWindowTree(window, RunningFade(window))) {
            PresentCompositePart(window, Layered == 1 ? *composed : picture);
        }
    } else if (IsEmbeddedChild && !Reparented && FirstPaintPending &&
               GetPropInt(OwnerWindow, kPropLayered) == 0) {
        ComposeWindowTree(window);  // the composite up to date, nothing shown
    }
    return true;
}

}  // namespace toolkit
