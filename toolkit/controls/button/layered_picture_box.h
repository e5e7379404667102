// LayeredPictureBox: one picture in one of five layouts over an optional background colour and
// inside an optional skin frame, with an optional slide show: further pictures shown in turn, each
// faded in over the box's own picture in twelve steps. The main window's pages are picture boxes.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "drawing/conversions.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/window/event_routine.h"

namespace toolkit {

// The arguments of LayeredPictureBox::Create after the host window.
struct PictureBoxCreateOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // 200
    std::optional<int> height{};  // 160
    drawing::Bytes picture{};     // an encoded image file; empty = none
    std::optional<int> displayMode{};  // 0
    std::optional<int> backColor{};    // -1 (none)
    int backAlpha = 0;                 // the background is painted over the picture above 0
    const drawing::SkinImage* skin = nullptr;
};

// The picture decoded into a 32-bit memory surface of its own size, rotated by angle degrees about
// its centre (no rotation within 1e-7); empty for an empty or broken picture.
DibSurface DecodePicture(const drawing::Bytes& picture, double angle);

class LayeredPictureBox : public LayeredControl {
public:
    // Display modes: natural size at the top left, at the top right, centred, stretched, tiled.
    static constexpr int kModeTopLeft = 0;
    static constexpr int kModeTopRight = 1;
    static constexpr int kModeCentred = 2;
    static constexpr int kModeStretched = 3;
    static constexpr int kModeTiled = 4;

    LayeredPictureBox() = default;
    ~LayeredPictureBox() override;
    LayeredPictureBox(const LayeredPictureBox&) = delete;
    LayeredPictureBox& operator=(const LayeredPictureBox&) = delete;

    // Enters the box in host (kind 8, visible, enabled, no tab stop): its control ID, its ID when it
    // is created already, 0 when the host is no toolkit window.
    int Create(HWND host, const PictureBoxCreateOptions& options = {});

    // --- Slide show ---
    // Appends a copy of the picture; the number of slides.
    int AddSlide(const drawing::Bytes& picture);
    // Turns the show off and forgets every slide.
    void ClearSlides();
    // Switches the show on with interval milliseconds per slide (3000 when not given, at least 1000)
    // and starts it; stretch non-zero stretches the slides over the inner area.
    void SetSlideInterval(std::optional<int> interval = std::nullopt, int stretch = 0);
    // Starts the show from the current slide (the first when none): the fade of that slide begins
    // at the next 100 ms tick. Nothing when the slide list is empty.
    void StartSlideShow();
    void TurnOffSlideShow() { StopSlideShow(1); }
    // Stops both timers and puts the box's own picture back; off non-zero also switches the show
    // off (otherwise it is only paused and restarts when the box is shown).
    void StopSlideShow(int off);
    // One fade step: the current slide blended over the kept picture with the current fade alpha.
    void PaintFade();
    int IsSlideShowOn() const { return slideShowOn_; }
    int CurrentSlide() const { return slideIndex_; }
    int SlideCount() const { return static_cast<int>(slides_.size()); }
    int GetSlideInterval() const { return slideInterval_; }
    int GetFadeAlpha() const { return fadeAlpha_; }
    UINT_PTR GetSlideTimer() const { return slideTimer_; }
    UINT_PTR GetFadeTimer() const { return fadeTimer_; }

    // --- Picture ---
    // A new picture and/or display mode (those not given stay); the picture is decoded again
    // without rotation. present non-zero shows the result at once.
    void SetPicture(std::optional<drawing::Bytes> picture = std::nullopt, std::optional<int> mode = std::nullopt,
                    int present = 0);
    // With an angle: the picture decoded again rotated by it (degrees) and shown. The angle.
    double RotationAngle(std::optional<double> angle = std::nullopt);
    drawing::Bytes GetPicture() const { return picture_; }
    int GetDisplayMode() const { return displayMode_; }
    int GetPictureWidth() const { return DecodedPicture().GetWidth(); }
    int GetPictureHeight() const { return DecodedPicture().GetHeight(); }
    HDC GetSurface() const { return surface_; }

    // Back to the state of a destroyed box: show off, pictures and slides gone. The entry's
    // surface belongs to the control table: the box only forgets it.
    void Reset();
    // Every mouse move over the box calls the routine with [control ID, x, y] (box coordinates).
    void SetMouseMoveHandler(EventRoutine routine) { mouseMoveRoutine_ = std::move(routine); }
    void SetDrawHook(std::uintptr_t routine, int mode);

    // Reasons 0 (the surface only) and any other (redrawn and shown).
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

private:
    void KillSlideTimers();
    void KeepSurface();
    // The picture decoded (rotated by the angle of the last request), made when it is first
    // needed: a box that is never shown never decodes it.
    const DibSurface& DecodedPicture() const;
    void ForgetDecodedPicture(double angle = 0);
    // The picture (or the background alone) drawn into the surface of width x height.
    void PaintPicture(drawing::Graphics& graphics, int width, int height, HDC target);

    HDC surface_ = nullptr;  // the entry's surface of the last Redraw (the control table owns it)
    drawing::Bytes picture_{};
    int displayMode_ = 0;
    UINT_PTR slideTimer_ = 0;
    std::vector<drawing::Bytes> slides_{};
    int slideIndex_ = 0;  // 1-based; 0 = none
    int slideInterval_ = 3000;
    int fadeAlpha_ = 0;
    UINT_PTR fadeTimer_ = 0;
    int fadeTicks_ = 0;
    int stretchSlides_ = 0;
    DibSurface keptFrame_{};  // the box's own picture the slides fade in over
    int slideShowOn_ = 0;
    int paintBusy_ = 0;
    mutable DibSurface picture_dc_{};
    mutable bool pictureDecoded_ = false;
    double decodeAngle_ = 0;
    double rotation_ = 0;
    EventRoutine mouseMoveRoutine_{};
    std::uintptr_t drawHookRoutine_ = 0;
    int drawHookMode_ = 0;
};

}  // namespace toolkit
