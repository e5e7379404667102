/*
 * Shows one encoded picture, decoded on first need into a memory surface (optionally rotated),
 * laid out in one of five modes under an optional background and skin frame. Redraw runs
 * PaintPicture on the entry's surface. For the slide show, a slide timer moves slideIndex_ on
 * every interval and restarts a 100 ms fade timer. Each fade tick raises fadeAlpha_ and PaintFade
 * blends the slide, laid over keptFrame_, onto the surface. keptFrame_ is the copy of the box's
 * own picture, taken when a show starts and after each Redraw while the show is on; StopSlideShow
 * copies it back. paintBusy_ keeps Redraw and PaintFade from running inside each other, and the
 * destructor and Reset stop both timers.
 */
#include "toolkit/controls/button/layered_picture_box.h"

#include <cmath>

#include "drawing/bitmap.h"
#include "drawing/brush.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/graphics.h"
#include "drawing/graphics_path.h"
#include "platform/unique_handle.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr char kPictureBoxTypeName[] = "分层_图片框";
constexpr UINT kFadePeriod = 100;
constexpr int kFadeSteps = 12;
// Twelve steps of 21 give 252, so OnTimer raises the twelfth step to 255 for a fully opaque last
// step.
constexpr int kFadeAlphaStep = 21;
// SetSlideInterval never sets an interval below this.
constexpr int kMinSlideInterval = 1000;
constexpr int kDefaultSlideInterval = 3000;

// A copy of source (its top-left width x height) in a new surface; empty without a source.
DibSurface CopyOf(HDC source, int width, int height) {
    DibSurface copy = DibSurface::Create(width, height);
    if (copy && source) BitBlt(copy.GetHDC(), 0, 0, width, height, source, 0, 0, SRCCOPY);
    return copy;
}

// Clips dc to the inner area of a skin: a rounded rectangle with the skin's corner, else a plain one.
void ClipToInnerArea(HDC dc, int inset, int corner, int width, int height) {
    // For example, a 200x160 box with inset 4 gives right 196 and bottom 156; the rounded region
    // gets one pixel more on each of those edges than the plain one.
    const int right = width - inset;
    const int bottom = height - inset;
    UniqueGdi<HRGN> region(corner > 0 ? CreateRoundRectRgn(inset, inset, right + 1, bottom + 1, corner, corner)
                                      : CreateRectRgn(inset, inset, right, bottom));
    // RGN_AND intersects the region with any clip the dc already has; UniqueGdi frees the region
    // afterwards, since selecting it into the dc copies it.
    if (region) ExtSelectClipRgn(dc, region.get(), RGN_AND);
}

}  // namespace

DibSurface DecodePicture(const drawing::Bytes& picture, double angle) {
    // An empty picture gives an empty surface without asking the decoder.
    if (picture.empty()) return DibSurface();
    drawing::Bitmap decoded;
    if (!drawing::DecodedImageCache::Decode(picture, decoded)) return DibSurface();
    // Angles within 1e-7 of zero take the unrotated path; a rotated picture is drawn onto a
    // surface that keeps the decoded picture's own size.
    if (std::fabs(angle) <= 1e-7) return SurfaceOfPicture(picture, decoded);
    DibSurface dc = DibSurface::Create(static_cast<int>(decoded.GetWidth()), static_cast<int>(decoded.GetHeight()));
    if (dc) DrawPictureOn(dc, decoded, angle);
    return dc;
}

const DibSurface& LayeredPictureBox::DecodedPicture() const {
    // pictureDecoded_ is set even when decoding fails, so a broken picture is not decoded again on
    // every paint.
    if (!pictureDecoded_) {
        picture_dc_ = DecodePicture(picture_, decodeAngle_);
        pictureDecoded_ = true;
    }
    return picture_dc_;
}

// The angle is kept for the next decode; the default 0 used by SetPicture and Create drops the
// rotation while rotation_ keeps its value.
void LayeredPictureBox::ForgetDecodedPicture(double angle) {
    picture_dc_.Reset();
    pictureDecoded_ = false;
    decodeAngle_ = angle;
}

LayeredPictureBox::~LayeredPictureBox() {
    // The timers route to this object: they go before it does.
    KillSlideTimers();
}

int LayeredPictureBox::Create(HWND host, const PictureBoxCreateOptions& o) {
    // A second Create returns the existing ID and does not touch the picture or the mode.
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    displayMode_ = o.displayMode.value_or(0);
    picture_ = o.picture;
    // Decoding is only deferred here; the first paint or size query performs it.
    ForgetDecodedPicture();
    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = o.width.value_or(200),
                                           .height = o.height.value_or(160),
                                           .title = {},
                                           .backColor = o.backColor.value_or(-1),
                                           .backAlpha = o.backAlpha,
                                           .tabStop = 0,
                                           .visible = 1,
                                           .disabled = 0,
                                           .skin = o.skin,
                                           .kind = kKindPictureBox,
                                           .typeName = kPictureBoxTypeName});
    if (id == 0) return 0;
    return id;
}

int LayeredPictureBox::AddSlide(const drawing::Bytes& picture) {
    // The returned count is also the 1-based index of the new slide.
    slides_.push_back(picture);
    return static_cast<int>(slides_.size());
}

void LayeredPictureBox::ClearSlides() {
    // Turning the show off first puts the kept picture back and stops the timers, so no tick sees
    // the emptied list.
    TurnOffSlideShow();
    slides_.clear();
    fadeTicks_ = 0;
    fadeAlpha_ = 0;
    slideIndex_ = 0;
}

void LayeredPictureBox::SetSlideInterval(std::optional<int> interval, int stretch) {
    // For example, 500 becomes 1000, and no value gives 3000.
    slideInterval_ = std::max(interval.value_or(kDefaultSlideInterval), kMinSlideInterval);
    stretchSlides_ = stretch;
    // The show is switched on even when StartSlideShow finds no slides, so showing the box again
    // calls StartSlideShow once more.
    slideShowOn_ = 1;
    StartSlideShow();
}

void LayeredPictureBox::KillSlideTimers() {
    // Zeroing both IDs makes later ticks fall into neither branch of OnTimer.
    if (slideTimer_ != 0) StopTimer(slideTimer_);
    if (fadeTimer_ != 0) StopTimer(fadeTimer_);
    slideTimer_ = 0;
    fadeTimer_ = 0;
}

void LayeredPictureBox::KeepSurface() {
    // Without a created entry, CopyOf gets no source and copies nothing.
    const ControlRecord* entry = GetControlId() > 0 ? ControlEntry(GetHostWindow(), GetControlId()) : nullptr;
    keptFrame_ = CopyOf(entry ? entry->Surface.GetHDC() : nullptr, LayeredObject::Width(), LayeredObject::Height());
}

void LayeredPictureBox::StartSlideShow() {
    // Killing first means a restart never leaves an older pair of timers running.
    KillSlideTimers();
    // Without slides there is nothing to show: no timer runs, so no tick can look past the list.
    if (slides_.empty()) return;
    const int count = static_cast<int>(slides_.size());
    // The index is pulled into 1..count: 5 with 3 slides becomes 3, and 0 becomes 1.
    if (slideIndex_ > count) slideIndex_ = count;
    if (slideIndex_ <= 0) slideIndex_ = 1;
    // The frame is kept before the host check, so it exists even when no timer can be started.
    KeepSurface();
    if (GetControlId() <= 0 || !WindowRecordOf(GetHostWindow())) return;
    slideTimer_ = StartTimer(static_cast<UINT>(slideInterval_));
    // Both timers start together, so the current slide begins fading in on the first 100 ms tick,
    // long before the first advance.
    fadeTimer_ = StartTimer(kFadePeriod);
}

void LayeredPictureBox::StopSlideShow(int off) {
    if (off != 0) slideShowOn_ = 0;
    KillSlideTimers();
    ControlRecord* entry = GetControlId() > 0 ? ControlEntry(GetHostWindow(), GetControlId()) : nullptr;
    // The kept picture is copied back only when both the entry's surface and the kept frame exist.
    if (entry && entry->Surface && keptFrame_) {
        BitBlt(entry->Surface.GetHDC(), 0, 0, LayeredObject::Width(), LayeredObject::Height(), keptFrame_.GetHDC(),
               0, 0, SRCCOPY);
    }
    keptFrame_.Reset();
    if (entry) Present();
}

void LayeredPictureBox::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    // Tick ID 0 never matches a timer, since 0 marks a stopped one.
    if (timerId == 0) return;
    if (slides_.empty()) {
        // The slides went while the show ran: nothing to fade to.
        KillSlideTimers();
        return;
    }
    if (timerId == fadeTimer_) {
        ++fadeTicks_;
        // Ticks 1 to 12 raise the alpha 21, 42, ... 231, then 255. Tick 13 stops the fade timer
        // and clears the counters, and the last blend stays on the surface.
        if (fadeTicks_ <= kFadeSteps) {
            fadeAlpha_ += kFadeAlphaStep;
            if (fadeAlpha_ == kFadeAlphaStep * kFadeSteps) fadeAlpha_ = 255;
            PaintFade();
        } else {
            StopTimer(fadeTimer_);
            fadeTimer_ = 0;
            fadeTicks_ = 0;
            fadeAlpha_ = 0;
        }
    } else if (timerId == slideTimer_) {
        ++slideIndex_;
        // The index wraps: with 3 slides, 3 advances to 4 and becomes 1.
        if (slideIndex_ > static_cast<int>(slides_.size())) slideIndex_ = 1;
        // A fade still running for the previous slide is cut short, and the new slide fades from
        // alpha 0.
        if (fadeTimer_ != 0) StopTimer(fadeTimer_);
        fadeTicks_ = 0;
        fadeAlpha_ = 0;
        fadeTimer_ = StartTimer(kFadePeriod);
    }
}

void LayeredPictureBox::PaintFade() {
    // Hidden boxes, boxes not created yet, and calls made during a Redraw skip the step.
    if (GetVisibleFlag() == 0 || paintBusy_ != 0 || GetControlId() <= 0) return;
    ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    // An index outside 1..count draws nothing, so a list that shrank under the show cannot be read
    // out of range.
    if (!entry || !entry->Surface || slideIndex_ < 1 || slideIndex_ > static_cast<int>(slides_.size())) return;
    paintBusy_ = 1;
    const int width = LayeredObject::Width();
    const int height = LayeredObject::Height();
    // The frame starts as the kept picture with the slide drawn on top. It is then blended onto
    // the entry's surface at fadeAlpha_, so each step moves the surface further towards the slide.
    DibSurface frame = CopyOf(keptFrame_.GetHDC(), width, height);
    if (frame) {
        const drawing::SkinImage& skin = Skin();
        const int inset = skin.IsLoaded() ? skin.GetInset() : 0;
        drawing::Graphics graphics;
        drawing::Bitmap slide;
        if (graphics.CreateFromHDC(frame.GetHDC(), std::nullopt, drawHookRoutine_, GetControlId(), drawHookMode_) &&
            slide.CreateFromBytes(slides_[static_cast<std::size_t>(slideIndex_ - 1)])) {
            if (skin.IsLoaded()) {
                drawing::GraphicsPath clip;
                clip.Create();
                AddRoundRectToPath(clip, static_cast<float>(inset), static_cast<float>(inset),
                                   static_cast<float>(width - 2 * inset), static_cast<float>(height - 2 * inset),
                                   static_cast<float>(skin.GetCornerSize()));
                graphics.SetClipPath(clip, Gdiplus::CombineModeIntersect);
            }
            // Only the value 1 stretches the slide over the inner area plus one pixel each way;
            // any other value draws it at natural size from the inset.
            if (stretchSlides_ == 1) {
                graphics.DrawImageRect(slide, static_cast<float>(inset), static_cast<float>(inset),
                                       static_cast<float>(width - 2 * inset + 1),
                                       static_cast<float>(height - 2 * inset + 1));
            } else {
                graphics.DrawImageRect(slide, static_cast<float>(inset), static_cast<float>(inset));
            }
            graphics.Flush(Gdiplus::FlushIntentionSync);
        }
        // Delete runs whether or not the graphics or the slide could be created.
        graphics.Delete();
        // The inner area only: the frame of the skin stays as the box drew it.
        BlendDCConstantAlpha(entry->Surface.GetHDC(), inset, inset, width - 2 * inset, height - 2 * inset,
                             frame.GetHDC(), inset, inset, width - 2 * inset, height - 2 * inset, fadeAlpha_);
        CallDrawHookPainted(drawHookRoutine_, drawHookMode_, GetControlId(), 0, entry->Surface.GetHDC());
    }
    // The busy flag is cleared and the surface presented even when no frame could be made.
    paintBusy_ = 0;
    Present();
}

void LayeredPictureBox::SetPicture(std::optional<drawing::Bytes> picture, std::optional<int> mode, int present) {
    // The mode is stored as given; a value outside the five modes draws no picture, only
    // background and skin.
    if (picture) picture_ = std::move(*picture);
    if (mode) displayMode_ = *mode;
    ForgetDecodedPicture();
    // present 0 repaints with reason 0, which leaves the surface unpresented.
    Redraw(present != 0 ? 9 : 0);
}

double LayeredPictureBox::RotationAngle(std::optional<double> angle) {
    if (angle) {
        rotation_ = *angle;
        // The stored angle is passed to the decode, unlike SetPicture, which decodes without
        // rotation.
        ForgetDecodedPicture(rotation_);
        Redraw(9);
    }
    return rotation_;
}

void LayeredPictureBox::Reset() {
    KillSlideTimers();
    keptFrame_.Reset();
    ForgetDecodedPicture();
    // The entry's surface is the control table's: released with the entry, only forgotten here.
    surface_ = nullptr;
    picture_.clear();
    displayMode_ = 0;
    slideIndex_ = 0;
    fadeAlpha_ = 0;
    fadeTicks_ = 0;
    stretchSlides_ = 0;
    slideShowOn_ = 0;
    paintBusy_ = 0;
    slides_.clear();
}

void LayeredPictureBox::SetDrawHook(std::uintptr_t routine, int mode) {
    drawHookRoutine_ = routine;
    drawHookMode_ = mode;
}

std::optional<std::intptr_t> LayeredPictureBox::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // The show is turned off before Reset, so the kept picture is copied back while the entry
        // still exists.
        TurnOffSlideShow();
        Reset();
    } else if (message == WM_SHOWWINDOW && slideShowOn_ != 0) {
        // A show that is on is only paused when the window is hidden (wParam FALSE) and restarted
        // when it is shown, so slideShowOn_ stays set.
        if (wParam < 1) {
            StopSlideShow(0);
        } else {
            StartSlideShow();
        }
    }
    if (message == WM_MOUSEMOVE && mouseMoveRoutine_) {
        // The routine gets coordinates taken from lParam, relative to the box.
        mouseMoveRoutine_({GetControlId(), PointX(lParam), PointY(lParam)});
    }
    return std::nullopt;
}

void LayeredPictureBox::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // Redraw does nothing while another paint of this box is running.
    if (paintBusy_ != 0) return;
    paintBusy_ = 1;
    const HDC surface = PrepareSurface(reason);
    surface_ = surface;
    if (!surface) {
        // Without a surface the kept frame is dropped, so a later StopSlideShow has nothing to
        // copy back.
        keptFrame_.Reset();
        paintBusy_ = 0;
        return;
    }
    const int width = LayeredObject::Width();
    const int height = LayeredObject::Height();
    drawing::Graphics graphics;
    if (graphics.CreateFromHDC(surface, std::nullopt, drawHookRoutine_, GetControlId(), drawHookMode_)) {
        PaintPicture(graphics, width, height, surface);
        CallDrawHookPainted(drawHookRoutine_, drawHookMode_, GetControlId(),
                            static_cast<std::intptr_t>(graphics.GetHandle()), surface);
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
    }
    // While the show is on, every redraw renews the picture the slides fade over.
    if (slideShowOn_ == 1) keptFrame_ = CopyOf(surface, width, height);
    // Every reason except 0 presents, unlike the label, which presents only for 9.
    if (reason != 0) Present();
    paintBusy_ = 0;
}

void LayeredPictureBox::PaintPicture(drawing::Graphics& graphics, int width, int height, HDC target) {
    const drawing::SkinImage& skin = Skin();
    // Without a skin, the inset and corner are 0 and no clip is set.
    const int inset = skin.IsLoaded() ? skin.GetInset() : 0;
    const int corner = skin.IsLoaded() ? skin.GetCornerSize() : 0;
    drawing::GraphicsPath clip;
    if (skin.IsLoaded()) {
        clip.Create();
        if (corner > 0) {
            AddRoundRectToPath(clip, static_cast<float>(inset), static_cast<float>(inset),
                               static_cast<float>(width - 2 * inset), static_cast<float>(height - 2 * inset),
                               static_cast<float>(corner));
        } else {
            clip.AddRectangle(static_cast<float>(inset), static_cast<float>(inset), static_cast<float>(width - 2 * inset),
                              static_cast<float>(height - 2 * inset));
        }
        // The path is intersected with any clip the graphics already has.
        graphics.SetClipPath(clip, Gdiplus::CombineModeIntersect);
    }
    // The picture goes in by GDI from its decoded surface; GDI knows nothing of the graphics' clip,
    // so the dc gets the same clip for the time of the blends.
    const DibSurface& decoded = DecodedPicture();
    const int pw = decoded.GetWidth();
    const int ph = decoded.GetHeight();
    if (decoded && pw > 0 && ph > 0) {
        // Pending GDI+ drawing is flushed so it reaches the dc before the GDI blends land on it.
        graphics.Flush(Gdiplus::FlushIntentionSync);
        // SaveDC and RestoreDC bracket the inner-area clip, so it does not outlive the blends.
        const int saved = SaveDC(target);
        if (skin.IsLoaded()) ClipToInnerArea(target, inset, corner, width, height);
        const HDC source = decoded.GetHDC();
        switch (displayMode_) {
            case kModeTopLeft: AlphaBlendDC(target, 0, 0, pw, ph, source, 0, 0, pw, ph, 255); break;
            // For example, a 200-wide box with a 150-wide picture blends it at x 50; a wider
            // picture gets a negative x and loses its left part.
            case kModeTopRight: AlphaBlendDC(target, width - pw, 0, pw, ph, source, 0, 0, pw, ph, 255); break;
            case kModeCentred:
                // For example, a 200x160 box with a 100x40 picture places it at (50,60).
                AlphaBlendDC(target, (width - pw) / 2, (height - ph) / 2, pw, ph, source, 0, 0, pw, ph, 255);
                break;
            case kModeStretched: AlphaBlendDC(target, 0, 0, width, height, source, 0, 0, pw, ph, 255); break;
            case kModeTiled:
                // The last tile of each row and column is cropped: 200 wide with 120-wide tiles
                // gives tiles at x 0 (120 wide) and x 120 (80 wide).
                for (int y = 0; y < height; y += ph) {
                    for (int x = 0; x < width; x += pw) {
                        const int w = std::min(pw, width - x);
                        const int h = std::min(ph, height - y);
                        AlphaBlendDC(target, x, y, w, h, source, 0, 0, w, h, 255);
                    }
                }
                break;
            default: break;
        }
        RestoreDC(target, saved);
    }
    // The background is filled after the picture, so a partial alpha tints the picture rather than
    // lying beneath it.
    if (BackgroundColor >= 0 && BackgroundAlpha > 0) {
        drawing::SolidBrush back;
        back.Create(drawing::RgbToArgb(static_cast<COLORREF>(BackgroundColor), static_cast<BYTE>(BackgroundAlpha)));
        graphics.FillRectangle(back, 0, 0, static_cast<float>(width), static_cast<float>(height));
    }
    if (skin.IsLoaded()) {
        // The clip is lifted so the skin face covers the frame around the inner area.
        graphics.ResetClip();
        drawing::SkinImage face(skin);
        face.SetDestRect(0, 0, width - 1, height - 1);
        face.DrawState(0, graphics);
        graphics.ResetClip();
    }
}

}  // namespace toolkit
