/*
 * Keeps a growing list of shadow entries, each holding its own copy of a skin, and runs the shadow
 * window class that paints that skin around an owner. CreateShadowWindow fills a shared pending
 * record and then calls CreateWindowExA. The class's WM_CREATE runs inside that call on the same
 * thread: it reads the record, stores the owner, width, corner and entry number as window
 * properties, and places the shadow. WM_CREATE and WM_SIZE repaint from those properties, and
 * WM_DESTROY marks the entry free for reuse.
 */
#include "toolkit/window/shadow_window.h"

#include <memory>
#include <vector>

#include "drawing/graphics.h"
#include "drawing/graphics_path.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// The entries are held through unique_ptr, so an entry's address stays valid when push_back grows
// the vector.
std::vector<std::unique_ptr<ShadowEntry>>& ShadowList() {
    static std::vector<std::unique_ptr<ShadowEntry>> list;
    return list;
}

// Numbers are 1-based, so 0, which FindFreeShadowEntry answers when no entry is free, yields null.
ShadowEntry* MutableEntry(int number) {
    if (number < 1 || number > ShadowEntryCount()) return nullptr;
    return ShadowList()[static_cast<std::size_t>(number) - 1].get();
}

// What CreateShadowWindow hands to the shadow's WM_CREATE, which runs inside CreateWindowExA on
// this thread. `active` guards against a stray window of the class made some other way.
struct PendingShadow {
    bool active = false;
    HWND owner = nullptr;
    int width = 0;
    int corner = 0;
    drawing::SkinImage skin;
};

PendingShadow& Pending() {
    static PendingShadow pending;
    return pending;
}

void OnShadowCreate(HWND shadow) {
    PendingShadow& pending = Pending();
    if (!pending.active) return;
    SetPropValue(pending.owner, kPropShadowOfOwner, shadow);
    SetPropValue(shadow, kPropShadowOwner, pending.owner);
    SetPropValue(shadow, kPropShadowWidth, pending.width);
    SetPropValue(shadow, kPropShadowCorner, pending.corner);

    // Only a skin that holds a picture gets an entry. Without one, no entry number is stored and
    // PaintShadow draws nothing from a skin. A free entry is reused before the list is appended
    // to.
    if (pending.skin.IsLoaded()) {
        int n = FindFreeShadowEntry();
        if (n == 0) {
            ShadowList().push_back(std::make_unique<ShadowEntry>());
            n = ShadowEntryCount();
        }
        SetPropValue(shadow, kPropShadowEntry, n);
        ShadowEntry& entry = *MutableEntry(n);
        entry.Skin = drawing::SkinImage(pending.skin);
        entry.Free = false;
        entry.Window = shadow;
    }

    // The shadow is larger than the owner by w on every side. For an owner at (100, 100)–(300,
    // 250) and w = 8, the shadow goes to (92, 92) with size 216 × 166. HWND_BOTTOM puts it below
    // the other windows.
    RECT r{};
    GetWindowRect(pending.owner, &r);
    const int w = pending.width;
    SetWindowPos(shadow, HWND_BOTTOM, r.left - w, r.top - w, (r.right - r.left) + 2 * w, (r.bottom - r.top) + 2 * w, 0);
}

void PaintShadow(HWND shadow) {
    HWND owner = GetPropWindow(shadow, kPropShadowOwner);
    const int w = GetPropInt(shadow, kPropShadowWidth);
    const int corner = GetPropInt(shadow, kPropShadowCorner);
    RECT ownerClient{};
    RECT shadowClient{};
    GetClientRect(owner, &ownerClient);
    GetClientRect(shadow, &shadowClient);
    // Without a surface nothing is drawn, and the layered window keeps its last picture.
    DibSurface surface = CreateDibDC(shadowClient);
    if (!surface) return;
    {
        drawing::Graphics graphics;
        graphics.CreateFromHDC(surface.GetHDC());
        drawing::GraphicsPath outline;
        outline.Create();
        if (corner < 1) {
            outline.AddRectangle(static_cast<float>(w), static_cast<float>(w), static_cast<float>(ownerClient.right),
                                 static_cast<float>(ownerClient.bottom));
        } else {
            AddRoundRectToPath(outline, static_cast<float>(w), static_cast<float>(w),
                               static_cast<float>(ownerClient.right), static_cast<float>(ownerClient.bottom),
                               static_cast<float>(corner));
        }
        // Excluding the owner's outline leaves that area unpainted, so the skin shows only in the
        // band around the owner.
        graphics.SetClipPath(outline, Gdiplus::CombineModeExclude);
        if (ShadowEntry* entry = MutableEntry(GetPropInt(shadow, kPropShadowEntry))) {
            entry->Skin.SetDestRect(0, 0, shadowClient.right, shadowClient.bottom);
            entry->Skin.DrawState0(graphics);
        }
        graphics.Delete();
    }
    UpdateLayeredFromDC(shadow, surface.GetHDC());
}

}  // namespace

int ShadowEntryCount() {
    return static_cast<int>(ShadowList().size());
}

const ShadowEntry* GetShadowEntry(int number) {
    return MutableEntry(number);
}

// The scan goes upward, so the lowest free number is reused first.
int FindFreeShadowEntry() {
    for (int n = 1; n <= ShadowEntryCount(); ++n) {
        if (MutableEntry(n)->Free) return n;
    }
    return 0;
}

// The pending record must be filled before CreateWindowExA, because WM_CREATE reads it during that
// call. Setting active to false afterwards stops a later window of the class from taking stale
// data.
HWND CreateShadowWindow(HWND owner, const drawing::SkinImage& skin) {
    PendingShadow& pending = Pending();
    pending.owner = owner;
    pending.width = skin.GetInset();
    pending.corner = skin.GetCornerSize();
    pending.skin = drawing::SkinImage(skin);
    pending.active = true;
    HWND shadow =
        CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, kShadowClassName, "",
                        WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU | WS_DISABLED, 0, 0,
                        100, 100, owner, nullptr, ProgramModule(), nullptr);
    pending.active = false;
    pending.owner = nullptr;
    return shadow;
}

LRESULT CALLBACK ShadowWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnShadowCreate(window);
            PaintShadow(window);
            break;
        case WM_SIZE:
            PaintShadow(window);
            break;
        case WM_DESTROY:
            // The entry is freed only while it still belongs to this window, so a shadow being
            // destroyed does not release an entry that another shadow has since taken.
            if (ShadowEntry* entry = MutableEntry(GetPropInt(window, kPropShadowEntry));
                entry && entry->Window == window) {
                entry->Free = true;
            }
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace toolkit
