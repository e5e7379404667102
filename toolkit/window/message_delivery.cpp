/*
 * Routes messages to toolkit controls and windows through their records, keeps attached and shadow
 * windows in step with their owner, clips and repaints child windows, and moves arrays of ints in
 * and out of global memory blocks. The hover and menu flags live in one function-local static that
 * their getters and setters share. IntArrayToGlobal writes 32-bit values into a fixed block.
 * ReadIntArrayFromGlobal reads them back through CopyGlobalBlock and can free the block
 * afterwards.
 */
#include "toolkit/window/message_delivery.h"

#include <algorithm>
#include <cstring>

#include "toolkit/window/layered_object.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/shadow_window.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

std::intptr_t SendControlMessage(int controlId, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The type-name message gets 0 before any lookup, so it succeeds even when the window has no
    // entry for this id.
    if (message == kTypeNameMessage) return 0;
    ControlRecord* entry = ControlEntry(window, controlId);
    // -1 means no entry or no control. Otherwise the control's own result is returned unchanged.
    if (!entry || !entry->Control) return -1;
    return entry->Control->HandleMessage(window, message, wParam, lParam);
}

std::intptr_t SendWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LayeredWindowRecord* record = WindowRecordOf(window);
    if (!record || !record->WindowObject) return -1;
    return record->WindowObject->HandleMessage(window, message, wParam, lParam);
}

int WindowVisible(HWND window) {
    return IsWindowVisible(window) ? 1 : 0;
}

void MoveAttachedWindows(HWND owner, int mode) {
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    // Only windows whose toolkit property is exactly 1 are looked up for attached windows.
    if (GetPropInt(owner, kPropToolkitWindow) != 1) return;
    LayeredWindowRecord* record = WindowRecordOf(owner);
    if (!record) return;
    // Moving or showing a window can run handlers that change the list: walk a copy.
    const std::vector<AttachedWindowEntry> entries = record->AttachedWindows;
    for (const AttachedWindowEntry& entry : entries) {
        // A closed entry's handle may name another window by now, and a toolkit window that is
        // attached to another owner is not this one's.
        if (entry.Closed || !IsWindow(entry.Window)) continue;
        if (const LayeredWindow* object = LayeredWindow::FromHandle(entry.Window);
            object && (object->OwnerWindow != owner || !object->AttachToOwner)) {
            continue;
        }
        // Mode 0 keeps each entry at its stored offset with its current size: an owner at (100,50)
        // with Dx=10 and Dy=20 puts the entry at (110,70).
        if (mode == 0) {
            RECT r{};
            GetWindowRect(entry.Window, &r);
            MoveWindow(entry.Window, ownerRect.left + entry.Dx, ownerRect.top + entry.Dy, r.right - r.left,
                       r.bottom - r.top, TRUE);
        } else {
            // The target is the inverse of the owner's current visibility. ShowWindow runs only
            // when the entry differs from it, and SW_SHOWNA shows it without activating.
            const int target = WindowVisible(owner) == 0 ? 1 : 0;
            if (WindowVisible(entry.Window) != target) ShowWindow(entry.Window, target ? SW_SHOWNA : SW_HIDE);
        }
    }
}

HWND ShadowWindowOf(HWND owner) {
    HWND shadow = GetPropWindow(owner, kPropShadowOfOwner);
    // The stored property is not enough on its own: the handle must still be a live window, owned
    // by this owner and of the shadow class.
    if (!shadow || !IsWindow(shadow) || GetWindow(shadow, GW_OWNER) != owner) return nullptr;
    char className[16] = {};
    // Class names longer than the buffer are truncated before the compare.
    GetClassNameA(shadow, className, sizeof className);
    return lstrcmpA(className, kShadowClassName) == 0 ? shadow : nullptr;
}

void MoveShadow(HWND owner, bool show, bool visibilityOnly) {
    HWND shadow = ShadowWindowOf(owner);
    if (!shadow) return;
    if (visibilityOnly) {
        ShowWindow(shadow, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    const int w = GetPropInt(shadow, kPropShadowWidth);
    RECT r{};
    GetWindowRect(owner, &r);
    // The shadow extends w on every side: a 200x100 owner at (10,10) with w=5 gives a shadow at
    // (5,5) sized 210x110, moved without repainting.
    MoveWindow(shadow, r.left - w, r.top - w, (r.right - r.left) + 2 * w, (r.bottom - r.top) + 2 * w, FALSE);
}

RECT GetChildRectInParent(HWND child) {
    HWND parent = GetAncestor(child, GA_PARENT);
    POINT origin{0, 0};
    // The parent's client origin in screen coordinates is subtracted, so the result is in the
    // parent's client coordinates.
    ClientToScreen(parent, &origin);
    RECT r{};
    GetWindowRect(child, &r);
    OffsetRect(&r, -origin.x, -origin.y);
    return r;
}

HDC ExcludeChildWindows(HWND window, HDC dc) {
    // With no DC passed in, the one from GetDC is returned to the caller, who then owns it.
    if (!dc) dc = GetDC(window);
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child)) continue;
        RECT r = GetChildRectInParent(child);
        // Clamping keeps each rect non-negative and never inverted: a child spanning -50..-10
        // becomes 0..0 and excludes nothing.
        r.left = std::max(r.left, 0L);
        r.top = std::max(r.top, 0L);
        r.right = std::max(r.right, r.left);
        r.bottom = std::max(r.bottom, r.top);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    return dc;
}

int HasTransparentStyle(HWND window) {
    return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) ? 1 : 0;
}

// Depth-first, and it only descends into visible embedded children; the subtrees of other children
// are skipped.
void RequestRepaintEmbedded(HWND window) {
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child) || GetPropInt(child, kPropEmbeddedChild) != 1) continue;
        SendWindowMessage(child, kRequestRepaintMessage, 0, 0);
        RequestRepaintEmbedded(child);
    }
}

void RefreshChildWindows(HWND window, bool skipEmbedded) {
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child)) continue;
        // Only the top level honours skipEmbedded, because the recursive call passes false.
        if (skipEmbedded && GetPropInt(child, kPropEmbeddedChild) != 0) continue;
        // The child first redraws its frame as active, then its whole area is invalidated with
        // erase.
        SendMessageA(child, WM_NCACTIVATE, TRUE, 0);
        InvalidateRect(child, nullptr, TRUE);
        RefreshChildWindows(child, false);
    }
}

void ReleaseCapturedControl(HWND window) {
    if (LayeredWindowRecord* record = WindowRecordOf(window)) record->CapturedControl = 0;
}

std::string TextFromAddress(std::intptr_t address) {
    // The address is read as a null-terminated char string; 0 yields an empty string.
    const char* text = reinterpret_cast<const char*>(address);
    return text ? std::string(text) : std::string();
}

void SetCapturedControl(HWND window, int controlId) {
    if (LayeredWindowRecord* record = WindowRecordOf(window)) record->CapturedControl = controlId;
}

int ModifierBits() {
    // One read of the whole key state (as of the message being handled) instead of one per key:
    // each read is a round trip to the Wine server, and every typed character asks.
    BYTE keys[256];
    const auto down = [&](int key) { return (keys[key] & 0x80) != 0; };
    // If the bulk read fails, only the three entries that down() reads are filled, one GetKeyState
    // each.
    if (!GetKeyboardState(keys)) {
        for (const int key : {VK_CONTROL, VK_SHIFT, VK_MENU}) keys[key] = GetKeyState(key) < 0 ? 0x80 : 0;
    }
    // Ctrl=1, Shift=2, Alt=4, so Ctrl+Alt gives 5.
    return (down(VK_CONTROL) ? 1 : 0) | (down(VK_SHIFT) ? 2 : 0) | (down(VK_MENU) ? 4 : 0);
}

namespace {

struct InputState {
    int lastHoveredControl = 0;
    int menuShown = 0;
};

InputState& Input() {
    static InputState state;
    return state;
}

}  // namespace

int LastHoveredControl() {
    return Input().lastHoveredControl;
}

void SetLastHoveredControl(int controlId) {
    Input().lastHoveredControl = controlId;
}

int MenuShownFlag() {
    return Input().menuShown;
}

void SetMenuShownFlag(int value) {
    Input().menuShown = value;
}

HGLOBAL IntArrayToGlobal(std::span<const int> values) {
    if (values.empty()) return nullptr;
    // Each value is stored as 32 bits, so 3 values take 12 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, values.size() * sizeof(std::int32_t));
    if (!block) return nullptr;
    auto* out = static_cast<std::int32_t*>(block);  // a fixed block is its own address
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = values[i];
    return block;
}

bool ReadIntArrayFromGlobal(HGLOBAL block, std::vector<int>& out, bool release) {
    out.clear();
    if (!block) return false;
    const std::vector<std::uint8_t> bytes = CopyGlobalBlock(block, GlobalBlockSize(block));
    // Trailing bytes that do not make a whole value are dropped: 14 bytes give 3 values.
    out.resize(bytes.size() / sizeof(std::int32_t));
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes.data() + i * sizeof value, sizeof value);
        out[i] = value;
    }
    // The block is freed when asked even if nothing was read.
    if (release) FreeGlobalBlock(block);
    return !out.empty();
}

std::size_t GlobalBlockSize(HGLOBAL block) {
    return block ? static_cast<std::size_t>(GlobalSize(block)) : 0;
}

std::vector<std::uint8_t> CopyGlobalBlock(HGLOBAL block, std::size_t length) {
    // length caps the copy. A null or zero-size block, or a failed lock, gives an empty vector.
    const std::size_t size = std::min(GlobalBlockSize(block), length);
    if (size == 0) return {};
    const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
    if (!data) return {};
    std::vector<std::uint8_t> bytes(data, data + size);
    GlobalUnlock(block);
    return bytes;
}

bool FreeGlobalBlock(HGLOBAL block) {
    // GlobalFree returns null on success, so true means a non-null block was freed.
    return block && GlobalFree(block) == nullptr;
}

}  // namespace toolkit
