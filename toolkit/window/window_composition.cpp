#include "toolkit/window/window_composition.h"

#include <algorithm>
#include <vector>

#include "toolkit/window/layered_object.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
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

// Blends the part r of source onto the same place of dc (each pixel onto itself), at alpha; only
// what the source has is blended.
void BlendSamePlace(HDC dc, const RECT& r, HDC source, int alpha) {
    RECT part{};
    const RECT area = SurfaceArea(source);
    if (!source || !IntersectRect(&part, &r, &area)) return;
    AlphaBlendDC(dc, part.left, part.top, RectWidth(part), RectHeight(part), source, part.left, part.top, RectWidth(part),
                 RectHeight(part), alpha);
}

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
void ComposeEmbeddedChildren(HWND window, const LayeredWindowRecord& record, HDC dc, const RECT& r, bool partial) {
    // A child's composition can change the list (a child going away): a copy is walked.
    const std::vector<HWND> children = record.EmbeddedWindows;
    for (HWND child : children) {
        if (!IsWindowVisible(child)) continue;
        LayeredWindow* object = LayeredWindow::FromHandle(child);
        if (!object) continue;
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
        AlphaBlendDC(dc, relative.left + ox, relative.top + oy, RectWidth(visible), RectHeight(visible),
                     object->CompositeDC.GetHDC(), ox, oy, RectWidth(visible), RectHeight(visible), 255);
    }
}

}  // namespace

void ClearSurfaceRect(HDC dc, const RECT& rect) {
    if (dc) PatBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), BLACKNESS);
}

std::optional<FadeUnderlay> RunningFade(HWND window) {
    if (GetPropInt(window, kPropFadeRunning) != 1) return std::nullopt;
    const LayeredWindow* object = LayeredWindow::FromHandle(window);
    return FadeUnderlay{object ? object->FadeDC.GetHDC() : nullptr, GetPropInt(window, kPropFadeAlpha)};
}

std::optional<RECT> ComposeWindowTree(HWND window, const std::optional<FadeUnderlay>& fade,
                                      const CompositionPart& part) {
    LayeredWindow* object = LayeredWindow::FromHandle(window);
    LayeredWindowRecord* record = WindowRecordOf(window);
    if (!object || !record) return std::nullopt;
    const RECT area = WindowArea(window);
    const bool partial = part.controlId.has_value() || part.rect.has_value();
    RECT r = area;
    if (partial) {
        if (part.rect) {
            r = *part.rect;
        } else {
            const ControlRecord* entry = record->Control(*part.controlId);
            if (!entry) return std::nullopt;
            r = entry->Rect;
        }
        r.left = std::max(r.left, area.left);
        r.top = std::max(r.top, area.top);
        r.right = std::min(r.right, area.right);
        r.bottom = std::min(r.bottom, area.bottom);
    }
    if (IsRectEmpty(&area) || !EnsureComposite(*object, window, area)) return std::nullopt;
    if (r.right <= r.left || r.bottom <= r.top) return RECT{};

    const HDC dc = object->CompositeDC.GetHDC();
    ClipTo(dc, r);
    ClearSurfaceRect(dc, r);

    // Under the window picture: an embedded child of a window painted by BitBlt shows its
    // ancestors' pictures (a layered parent composes the child into its own composite instead);
    // any other window the old picture of a running cross-fade.
    if (GetPropInt(window, kPropEmbeddedChild) == 1) {
        if (GetPropInt(GetPropWindow(window, kPropEmbeddingParent), kPropLayered) == 0) {
            RenderParentBackground(window, dc);
        }
    } else if (fade && fade->picture) {
        BlendSamePlace(dc, r, fade->picture, 255);
    }
    BlendSamePlace(dc, r, object->PictureDC.GetHDC(), fade ? fade->alpha : 255);

    // The controls' cached surfaces in z-order, each cut to its containers and the window outline.
    for (int id = 1; id <= record->ControlCount(); ++id) {
        const ControlRecord* entry = record->Control(id);
        if (!entry || !entry->Surface || !entry->Shown) continue;
        const RECT surface{entry->Rect.left, entry->Rect.top, entry->Rect.left + entry->Surface.GetWidth(),
                           entry->Rect.top + entry->Surface.GetHeight()};
        RECT onControl{};
        RECT b{};
        if (!GetRegionBox(entry->Rect, surface, onControl) || !GetRegionBox(onControl, r, b)) continue;
        SetRoundClipRegion(window, id, dc);
        AlphaBlendDC(dc, b.left, b.top, RectWidth(b), RectHeight(b), entry->Surface.GetHDC(), b.left - entry->Rect.left,
                     b.top - entry->Rect.top, RectWidth(b), RectHeight(b), 255);
        ClipTo(dc, r);
    }

    if (GetPropInt(window, kPropLayered) == 1 && !record->EmbeddedWindows.empty()) {
        ComposeEmbeddedChildren(window, *record, dc, r, partial);
    }
    SelectClipRgn(dc, nullptr);
    return r;
}

DibSurface RenderWindowTree(HWND window, const std::optional<FadeUnderlay>& fade, const CompositionPart& part) {
    const RECT area = WindowArea(window);
    DibSurface rendered = CreateDibDC(area);
    const std::optional<RECT> composed = ComposeWindowTree(window, fade, part);
    const LayeredWindow* object = LayeredWindow::FromHandle(window);
    if (rendered && composed && object && object->CompositeDC) {
        BitBlt(rendered.GetHDC(), 0, 0, RectWidth(area), RectHeight(area), object->CompositeDC.GetHDC(), 0, 0, SRCCOPY);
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
    const ControlRecord* entry = record->Control(controlId);
    int container = entry ? entry->ContainerId : 0;
    // At most one step per entry: a table whose containers form a ring cannot hold the loop.
    for (int steps = 0; container >= 1 && steps < record->ControlCount(); ++steps) {
        const ControlRecord* c = record->Control(container);
        if (!c) break;
        RECT k = c->Rect;
        InflateRect(&k, -c->ClipInset, -c->ClipInset);
        HRGN region = c->ClipCorner > 0
                          ? CreateRoundRectRgn(k.left, k.top, k.right, k.bottom, c->ClipCorner, c->ClipCorner)
                          : CreateRectRgnIndirect(&k);
        ExtSelectClipRgn(dc, region, RGN_AND);
        DeleteObject(region);
        container = c->ContainerId;
    }
    const int border = GetPropInt(window, kPropClipBorder);
    if (border >= 1) {
        int corner = GetPropInt(window, kPropClipCorner);
        if (corner > 2) corner -= 2;
        RECT client{};
        GetClientRect(window, &client);
        HRGN region =
            CreateRoundRectRgn(border, border, client.right - border + 1, client.bottom - border + 1, corner, corner);
        ExtSelectClipRgn(dc, region, RGN_AND);
        DeleteObject(region);
    }
}

bool PresentCompositePart(HWND window, const RECT& part) {
    const LayeredWindow* object = LayeredWindow::FromHandle(window);
    if (!object || !object->CompositeDC) return false;
    if (IsRectEmpty(&part)) return true;
    const HDC composite = object->CompositeDC.GetHDC();
    if (GetPropInt(window, kPropLayered) != 1) {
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

void PresentControlByBlt(HWND host, int controlId) {
    const std::optional<RECT> composed = ComposeWindowTree(host, RunningFade(host), CompositionPart{.controlId = controlId});
    const LayeredWindow* object = LayeredWindow::FromHandle(host);
    if (!composed || IsRectEmpty(&*composed) || !object || !object->CompositeDC) return;
    BlitCompositePart(host, object->CompositeDC.GetHDC(), *composed);
}

bool LayeredWindow::Repaint(std::optional<int> push, std::optional<int> redrawControls) {
    const HWND window = WindowHandle;
    if (!window || !WindowRecordOf(window) || LayeredWindow::FromHandle(window) != this) return false;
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
        // Each entry is looked up afresh: a control's redraw may change the table.
        for (int id = 1; LayeredWindowRecord* record = WindowRecordOf(window); ++id) {
            const ControlRecord* entry = record->Control(id);
            if (!entry) break;
            if (!entry->Free && entry->Shown && entry->Control) entry->Control->Redraw(0);
        }
    }

    if (push.value_or(0) == 1) {
        if (const std::optional<RECT> composed = ComposeWindowTree(window, RunningFade(window))) {
            PresentCompositePart(window, GetPropInt(window, kPropLayered) == 1 ? *composed : picture);
        }
    } else if (IsEmbeddedChild && !Reparented && FirstPaintPending &&
               GetPropInt(OwnerWindow, kPropLayered) == 0) {
        ComposeWindowTree(window);  // the composite up to date, nothing shown
    }
    return true;
}

}  // namespace toolkit
