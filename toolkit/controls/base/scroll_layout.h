// Scrolling containers: a control whose contained controls move when a scroll bar inside it is
// operated. The toolkit does not clip a container's children to the container, so children that
// pass a limit while they move are hidden, and shown again when they come back.
//
// The container records which children take part (RecordChildLayout), can make its own bars when
// the recorded children reach past its size (CreateChildScrollBars), and answers the two scroll
// routine messages with ScrollChildrenHorizontallyRoutine and ScrollChildrenVerticallyRoutine,
// which its bars call after each scroll action with [new position, old position, distance, host
// window, container ID].
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "toolkit/controls/scroll/layered_scroll_bar.h"

namespace toolkit {

struct ChildLayoutItem {
    int Child = 0;
    RECT Rect{};  // relative to the container when it was recorded
};

struct ScrollLayoutEntry {
    int ContainerId = 0;
    HWND HostWindow = nullptr;
    int LeftLimit = 0;  // a horizontal scroll hides children whose left goes below it; 0 = never
    int TopLimit = 0;   // the same for vertical scrolls and tops
    std::vector<ChildLayoutItem> Children;
};

// Every container's record, in the order they were first recorded.
std::vector<ScrollLayoutEntry>& ScrollLayoutList();

// Moves every recorded child of the container by distance: down (or right) when the position went
// back (new < old), up (or left) when it went on. Moving on past the limit hides a child; moving
// back past it shows a hidden one again (the comparisons are strict). Nothing when the positions
// are equal or the container has no record.
void ScrollChildrenVertically(int newPosition, int oldPosition, int distance, HWND window, int container);
void ScrollChildrenHorizontally(int newPosition, int oldPosition, int distance, HWND window, int container);

// The same as plain routines: the addresses a container answers to the scroll-routine messages.
std::intptr_t CALLBACK ScrollChildrenVerticallyRoutine(std::intptr_t newPosition, std::intptr_t oldPosition,
                                                       std::intptr_t distance, std::intptr_t window,
                                                       std::intptr_t container);
std::intptr_t CALLBACK ScrollChildrenHorizontallyRoutine(std::intptr_t newPosition, std::intptr_t oldPosition,
                                                         std::intptr_t distance, std::intptr_t window,
                                                         std::intptr_t container);

// Records child (a control of container's window) with its current rectangle relative to the
// container. A child recorded before keeps one item with the new rectangle and the limits stay; a
// new child is appended and the limits become these.
void RecordChildLayout(LayeredControl& container, int child, int leftLimit, int topLimit);

// When the recorded children reach past the container's width (height), the horizontal (vertical)
// bar is created inside it along its bottom (right) edge, 10 pixels thick, if it is not created
// yet, and its range becomes 1 .. the overhang. A bar is never removed here. Nothing for a
// container without a record.
void CreateChildScrollBars(LayeredControl& container, LayeredHScrollBar& horizontal, LayeredVScrollBar& vertical);

// Forgets what was recorded of control id of window: its own record as a container and its
// items in other records (a destroyed control's ID may be taken by the next one).
void ForgetScrollLayout(HWND window, int id);

}  // namespace toolkit
