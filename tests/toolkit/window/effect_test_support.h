// What the effect tests share: a presenter and a pacer that only record, a popup window, a picture
// of one colour and the premultiplied pixels of a surface.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/dib_canvas.h"
#include "toolkit/window/effect_player.h"

namespace effecttest {

// Notes every frame it is given; Begin answers beginResult, Present answers false once
// stopAfter frames were given. onPresent, when set, runs after each frame is noted.
class RecordingPresenter : public toolkit::EffectPresenter {
public:
    bool Begin(const toolkit::EffectPlan&) override {
        ++begins;
        return beginResult;
    }
    bool Present(const toolkit::EffectPlan&, const toolkit::EffectFrame& frame) override {
        frames.push_back(frame);
        if (onPresent) onPresent(frame);
        return frames.size() < stopAfter;
    }
    void End(const toolkit::EffectPlan&) override { ++ends; }

    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (const toolkit::EffectFrame& frame : frames) numbers.push_back(frame.number);
        return numbers;
    }

    bool beginResult = true;
    std::size_t stopAfter = SIZE_MAX;
    std::function<void(const toolkit::EffectFrame&)> onPresent;
    int begins = 0;
    int ends = 0;
    std::vector<toolkit::EffectFrame> frames;
};

// Passes each frame on to another presenter, then lets the test look (at the other's surface).
class WatchingPresenter : public toolkit::EffectPresenter {
public:
    WatchingPresenter(toolkit::EffectPresenter& inner, std::function<void(const toolkit::EffectFrame&)> watch)
        : inner_(inner), watch_(std::move(watch)) {}
    bool Begin(const toolkit::EffectPlan& plan) override { return inner_.Begin(plan); }
    bool Present(const toolkit::EffectPlan& plan, const toolkit::EffectFrame& frame) override {
        const bool more = inner_.Present(plan, frame);
        watch_(frame);
        return more;
    }
    void End(const toolkit::EffectPlan& plan) override { inner_.End(plan); }

private:
    toolkit::EffectPresenter& inner_;
    std::function<void(const toolkit::EffectFrame&)> watch_;
};

// Notes the pauses instead of waiting.
class RecordingPacer : public toolkit::FramePacer {
public:
    void Wait(unsigned milliseconds) override { delays.push_back(milliseconds); }
    unsigned Total() const {
        unsigned total = 0;
        for (unsigned d : delays) total += d;
        return total;
    }
    std::vector<unsigned> delays;
};

// A popup window of its own class at that screen rectangle, destroyed with the object.
class PopupWindow {
public:
    PopupWindow(const RECT& r, DWORD exStyle, bool visible = false, WNDPROC procedure = nullptr) {
        if (!procedure) procedure = DefWindowProcA;
        // One class per window procedure.
        const std::string className = "EffectTest" + std::to_string(reinterpret_cast<std::uintptr_t>(procedure));
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = className.c_str();
        RegisterClassExA(&windowClass);  // fails harmlessly once the class exists
        window_ = CreateWindowExA(exStyle, className.c_str(), "effect", WS_POPUP | (visible ? WS_VISIBLE : 0),
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    }
    ~PopupWindow() {
        if (window_) DestroyWindow(window_);
    }
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;
    HWND Handle() const { return window_; }

private:
    HWND window_ = nullptr;
};

// The performance counter in milliseconds (the system tick is too coarse to measure a wait by).
inline double NowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000 / double(frequency.QuadPart);
}

// The pixel as it is stored: premultiplied 0xAARRGGBB.
inline std::uint32_t StoredPixel(const drawing::DibCanvas& canvas, int x, int y) {
    DIBSECTION section{};
    if (!GetObjectA(canvas.GetHBITMAP(), sizeof(section), &section) || !section.dsBm.bmBits) return 0;
    if (x < 0 || y < 0 || x >= canvas.GetWidth() || y >= canvas.GetHeight()) return 0;
    const auto* rows = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
    return rows[(canvas.GetHeight() - 1 - y) * canvas.GetWidth() + x];  // bottom-up rows
}

inline int AlphaOf(std::uint32_t pixel) { return int(pixel >> 24); }

// A width x height picture of one opaque colour (0xRRGGBB), made as the window's picture would be.
inline bool MakeOpaquePicture(drawing::DibCanvas& picture, int width, int height, std::uint32_t rgb) {
    if (!picture.Create(width, height)) return false;
    DIBSECTION section{};
    if (!GetObjectA(picture.GetHBITMAP(), sizeof(section), &section) || !section.dsBm.bmBits) return false;
    auto* pixels = static_cast<std::uint32_t*>(section.dsBm.bmBits);
    GdiFlush();
    for (int i = 0; i < width * height; ++i) pixels[i] = 0xFF000000u | rgb;
    return true;
}

}  // namespace effecttest
