/*
 * Keeps one process-wide list of scrolling containers, each told apart only by its host window and
 * container ID, holding the children recorded in it and the two limits. RecordChildLayout fills
 * the list. CreateChildScrollBars reads the recorded rectangles to size the container's own bars.
 * The bars' scroll routines lead to ScrollChildren, which moves each recorded child with set-top
 * or set-left messages and hides or shows it against the limit. ForgetScrollLayout drops a
 * destroyed control both as a container and as a child of other entries.
 */
#include "toolkit/controls/base/scroll_layout.h"

#include <algorithm>

#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// The thickness of the bars a container makes for itself.
constexpr int kChildBarThickness = 10;

// A linear search that answers the first match. The pointer points into the list's vector, so a
// later push_back or erase on the list can leave it dangling; do not keep it across
// RecordChildLayout or ForgetScrollLayout.
ScrollLayoutEntry* FindEntry(HWND window, int container) {
    for (ScrollLayoutEntry& entry : ScrollLayoutList()) {
        if (entry.ContainerId == container && entry.HostWindow == window) return &entry;
    }
    return nullptr;
}

// The child's rectangle relative to its container; empty when the ID names no live control.
RECT ChildRect(HWND window, int child) {
    const ControlRecord* entry = ControlEntry(window, child);
    // A free slot or a slot with no control object gives the all-zero rectangle, so such a child
    // counts as starting at 0.
    if (!entry || entry->Free || !entry->Control) return RECT{};
    return entry->Control->GetBounds();
}

// The one scroll of both axes: the children's start along the axis moves by distance.
void ScrollChildren(bool vertical, int newPosition, int oldPosition, int distance, HWND window, int container) {
    // Equal positions mean no step, so no child gets any message.
    if (newPosition == oldPosition) return;
    const ScrollLayoutEntry* entry = FindEntry(window, container);
    if (!entry) return;
    // A limit of 0 turns hiding and showing off for that axis.
    const int limit = vertical ? entry->TopLimit : entry->LeftLimit;
    const UINT setStart = vertical ? kSetTopMessage : kSetLeftMessage;
    // A copy: a child that answers by recording itself again changes the list.
    const std::vector<ChildLayoutItem> children = entry->Children;
    for (const ChildLayoutItem& item : children) {
        // A child whose kind lookup answers -1 is skipped, but its item stays in the record.
        if (GetControlKind(window, item.Child) == -1) continue;
        const RECT rect = ChildRect(window, item.Child);
        const int start = vertical ? rect.top : rect.left;
        // The position went back, so children move down or right. For example, a top of 40, a
        // distance of 15 and a limit of 30 give 55; since 55 > 30, a child that reports itself
        // invisible is shown again.
        if (newPosition < oldPosition) {
            const int moved = start + distance;
            SendControlMessage(item.Child, window, setStart, static_cast<WPARAM>(moved), 0);
            // Because && stops early, the visibility query is sent only when a limit is set and
            // the child has passed it.
            if (limit != 0 && moved > limit && SendControlMessage(item.Child, window, kIsVisibleMessage, 0, 0) == 0) {
                SendControlMessage(item.Child, window, kSetVisibleMessage, 1, 0);
            }
        } else {
            // The position went on, so children move up or left. A top of 40 and a distance of 15
            // give 25; with a limit of 30, 25 < 30 hides the child. A child landing exactly on the
            // limit keeps its visibility.
            const int moved = start - distance;
            SendControlMessage(item.Child, window, setStart, static_cast<WPARAM>(moved), 0);
            if (limit != 0 && moved < limit) SendControlMessage(item.Child, window, kSetVisibleMessage, 0, 0);
        }
    }
}

// The routine arguments arrive as pointer-sized integers and are cut to int here.
int ToInt(std::intptr_t value) { return static_cast<int>(value); }

}  // namespace

std::vector<ScrollLayoutEntry>& ScrollLayoutList() {
    // A function-local static: it is built on the first call and lives until the process ends.
    static std::vector<ScrollLayoutEntry> list;
    return list;
}

void ScrollChildrenVertically(int newPosition, int oldPosition, int distance, HWND window, int container) {
    ScrollChildren(true, newPosition, oldPosition, distance, window, container);
}

void ScrollChildrenHorizontally(int newPosition, int oldPosition, int distance, HWND window, int container) {
    ScrollChildren(false, newPosition, oldPosition, distance, window, container);
}

std::intptr_t CALLBACK ScrollChildrenVerticallyRoutine(std::intptr_t newPosition, std::intptr_t oldPosition,
                                                       std::intptr_t distance, std::intptr_t window,
                                                       std::intptr_t container) {
    // The host window comes back from its integer form through reinterpret_cast; the routine
    // always answers 0.
    ScrollChildrenVertically(ToInt(newPosition), ToInt(oldPosition), ToInt(distance), reinterpret_cast<HWND>(window),
                             ToInt(container));
    return 0;
}

std::intptr_t CALLBACK ScrollChildrenHorizontallyRoutine(std::intptr_t newPosition, std::intptr_t oldPosition,
                                                         std::intptr_t distance, std::intptr_t window,
                                                         std::intptr_t container) {
    ScrollChildrenHorizontally(ToInt(newPosition), ToInt(oldPosition), ToInt(distance),
                               reinterpret_cast<HWND>(window), ToInt(container));
    return 0;
}

void RecordChildLayout(LayeredControl& container, int child, int leftLimit, int topLimit) {
    const HWND window = container.GetHostWindow();
    const int id = container.GetControlId();
    // A container without a positive ID, or a child whose kind is -1, is not recorded at all.
    if (id <= 0 || GetControlKind(window, child) == -1) return;
    // The rectangle is taken now; later moves by ScrollChildren do not update it unless the child
    // is recorded again.
    const RECT rect = ChildRect(window, child);
    ScrollLayoutEntry* entry = FindEntry(window, id);
    if (!entry) {
        // The first child of a container creates its entry, carrying this call's limits.
        ScrollLayoutList().push_back({id, window, leftLimit, topLimit, {{child, rect}}});
        return;
    }
    const auto item = std::find_if(entry->Children.begin(), entry->Children.end(),
                                   [child](const ChildLayoutItem& i) { return i.Child == child; });
    // A child recorded again only gets its rectangle refreshed; the entry's limits stay as they
    // were.
    if (item != entry->Children.end()) {
        item->Rect = rect;
        return;
    }
    entry->Children.push_back({child, rect});
    // Each newly appended child overwrites the limits for every child of the container.
    entry->LeftLimit = leftLimit;
    entry->TopLimit = topLimit;
}

void CreateChildScrollBars(LayeredControl& container, LayeredHScrollBar& horizontal, LayeredVScrollBar& vertical) {
    const HWND window = container.GetHostWindow();
    const int id = container.GetControlId();
    const ScrollLayoutEntry* entry = id > 0 ? FindEntry(window, id) : nullptr;
    if (!entry || entry->Children.empty()) return;
    // The maxima start from the first child's edges rather than 0. For example, right edges of 120
    // and 180 in a container 150 wide give an overhang of 30 and a range of 1..30.
    LONG right = entry->Children.front().Rect.right;
    LONG bottom = entry->Children.front().Rect.bottom;
    for (const ChildLayoutItem& item : entry->Children) {
        right = std::max(right, item.Rect.right);
        bottom = std::max(bottom, item.Rect.bottom);
    }
    const RECT bounds = container.GetBounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // Only right and bottom edges are compared with the container size, so children reaching out
    // past the left or top edge make no bar.
    if (right > width) {
        const int overhang = right - width;
        // A bar that already exists keeps its place and size; only its range follows the new
        // overhang.
        if (!horizontal.IsCreated()) {
            // The bar lies along the bottom edge inside the container, in coordinates relative to
            // the container.
            horizontal.Create(window, {.container = id,
                                       .left = 0,
                                       .top = height - kChildBarThickness,
                                       .width = width,
                                       .height = kChildBarThickness,
                                       .maximum = overhang});
        }
        // The range is set on every call, including right after Create.
        horizontal.SetRange(1, overhang);
    }
    if (bottom > height) {
        const int overhang = bottom - height;
        if (!vertical.IsCreated()) {
            vertical.Create(window, {.container = id,
                                     .left = width - kChildBarThickness,
                                     .top = 0,
                                     .width = kChildBarThickness,
                                     .height = height,
                                     .maximum = overhang});
        }
        vertical.SetRange(1, overhang);
    }
}

void ForgetScrollLayout(HWND window, int id) {
    std::vector<ScrollLayoutEntry>& list = ScrollLayoutList();
    // The container's own entry goes first. Its ID then leaves the child lists of every other
    // entry of the same window, since IDs are unique only per window.
    std::erase_if(list, [&](const ScrollLayoutEntry& e) { return e.HostWindow == window && e.ContainerId == id; });
    for (ScrollLayoutEntry& entry : list) {
        if (entry.HostWindow != window) continue;
        std::erase_if(entry.Children, [id](const ChildLayoutItem& i) { return i.Child == id; });
    }
}

}  // namespace toolkit
