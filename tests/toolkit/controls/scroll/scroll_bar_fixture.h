// Helpers of the scroll bar tests: a view that records what the bar asks of it (timers on a fake
// clock), a bar built on it, and packed host-window points.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/toolkit/controls/base/fake_timers.h"
#include "toolkit/controls/scroll/scroll_bar_model.h"

namespace scroll_test {

using Args = std::vector<std::intptr_t>;

class RecordingBarView : public toolkit::ScrollBarView {
public:
    UINT_PTR StartTimer(int milliseconds) override { return clock.Start(milliseconds); }
    void StopTimer(UINT_PTR id) override { clock.Stop(id); }
    POINT ControlOrigin() const override { return origin; }
    SIZE ControlSize() const override { return size; }
    void SetControlLength(int length) override { (vertical ? size.cy : size.cx) = length; }
    bool IsControlVisible() const override { return visible; }
    int ControlId() const override { return id; }
    void RedrawBar(int reason) override { redraws.push_back(reason); }
    void ReapplyBounds() override { ++boundsReapplied; }
    void FadeInNewPicture() override { ++fades; }
    void StopFades() override { ++fadesStopped; }
    void CaptureMouse() override {
        ++captures;
        captured = true;
    }
    void ReleaseMouse() override { captured = false; }
    int ContainerId() const override { return container; }
    toolkit::EventRoutine ContainerScrollRoutine(int answeredFor) override {
        asked.push_back(answeredFor);
        return containerRoutine;
    }

    void Clear() {
        redraws.clear();
        boundsReapplied = fades = fadesStopped = captures = 0;
        asked.clear();
    }

    fake_timers::FakeClock clock;
    bool vertical = true;
    POINT origin{20, 30};  // the bar's corner in the host window
    SIZE size{14, 100};
    bool visible = true;
    int id = 7;
    int container = 0;
    toolkit::EventRoutine containerRoutine;
    std::vector<int> redraws;
    int boundsReapplied = 0;
    int fades = 0;
    int fadesStopped = 0;
    int captures = 0;
    bool captured = false;
    std::vector<int> asked;
};

// A bar of the default size for its axis on a recording view, created with options.
struct TestBar {
    explicit TestBar(bool vertical, toolkit::ScrollBarCreateOptions options = {})
        : model(vertical ? toolkit::kVerticalBarRules : toolkit::kHorizontalBarRules, view) {
        view.vertical = vertical;
        view.size = vertical ? SIZE{14, 100} : SIZE{100, 14};
        if (options.width) view.size.cx = *options.width;
        if (options.height) view.size.cy = *options.height;
        options.host = reinterpret_cast<HWND>(std::intptr_t{0x1234});
        model.Init(options);
        view.Clear();
    }
    // A packed host-window point from control coordinates.
    std::intptr_t At(int x, int y) const {
        const int wx = x + view.origin.x, wy = y + view.origin.y;
        return static_cast<std::intptr_t>(static_cast<std::uint32_t>((wy & 0xFFFF) << 16 | (wx & 0xFFFF)));
    }
    // A point along the axis at coordinate c, in the middle of the bar's breadth.
    std::intptr_t Along(int c) const { return view.vertical ? At(7, c) : At(c, 7); }
    void Tick(long long milliseconds) {
        view.clock.Advance(milliseconds, [this](UINT_PTR id) { model.OnRepeatTimer(id); });
    }
    float ThumbStart() const { return view.vertical ? model.State().ThumbRect.Y : model.State().ThumbRect.X; }
    int Position() const { return model.State().Position; }

    RecordingBarView view;
    toolkit::ScrollBarModel model;
};

// A routine that records the arguments of every call.
struct Recorder {
    std::vector<Args> calls;
    toolkit::EventRoutine Routine() {
        return toolkit::EventRoutine([this](toolkit::EventArgsView a) { calls.emplace_back(a.begin(), a.end()); });
    }
    std::vector<std::intptr_t> First() const {
        std::vector<std::intptr_t> firsts;
        for (const Args& c : calls) firsts.push_back(c.empty() ? -999 : c[0]);
        return firsts;
    }
};

}  // namespace scroll_test
