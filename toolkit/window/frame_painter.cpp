// LayeredWindow::DrawFrame: everything of the window picture that is neither a control nor the
// caption, in this order: back colour, background picture, (layered) the transparent outside of
// the outline and the frame skin, picture layers, border.
#include "toolkit/window/frame_painter.h"

#include <algorithm>
#include <initializer_list>

#include "drawing/brush.h"
#include "drawing/decoded_image_cache.h"
#include "drawing/pen.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_composition.h"

namespace toolkit {
namespace {

// Where a background picture of w x h goes in the frame F: 1 top-right, 2 centred, 3 stretched,
// anything else top-left; offset moves it in from the edges (not when centred).
RECT BackgroundDestination(int mode, const RECT& f, int w, int h, int offset) {
    // Widths come from f.right and f.bottom, which works because PictureRect starts at the client
    // origin. Example for mode 1: f.right 300, w 100, h 50, offset 4 gives (196, 4, 296, 54). For
    // mode 2: f 300 x 200 and a 100 x 50 picture give x 100, y 75, with the offset ignored.
    switch (mode) {
        case 1:
            return RECT{f.right - w - offset, offset, f.right - offset, offset + h};
        case 2: {
            const int x = (f.right - w) / 2;
            const int y = (f.bottom - h) / 2;
            return RECT{x, y, x + w, y + h};
        }
        case 3:
            return RECT{offset, offset, f.right - offset, f.bottom - offset};
        default:
            return RECT{offset, offset, offset + w, offset + h};
    }
}

// When the rectangles do not overlap, IntersectRect leaves r empty, which callers detect with
// IsRectEmpty.
RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{};
    IntersectRect(&r, &a, &b);
    return r;
}

}  // namespace

// Each arc sits in a corner x corner box, so its radius is corner / 2. The arcs run clockwise from
// the top-right corner, and CloseFigure ends the figure.
bool AppendRoundedRect(drawing::GraphicsPath& path, float x, float y, float width, float height, int corner) {
    if (corner == 0) return path.AddRectangle(x, y, width, height);
    // Example: a corner of 250 draws as 100 and a corner of -3 draws as 1; only an exact 0 takes
    // the rectangle branch.
    corner = std::clamp(corner, 1, 100);
    const float c = static_cast<float>(corner);
    const float right = x + width;
    const float bottom = y + height;
    path.AddArcI(static_cast<int>(right - c), static_cast<int>(y), corner, corner, 270, 90);
    path.AddArcI(static_cast<int>(right - c), static_cast<int>(bottom - c), corner, corner, 0, 90);
    path.AddArcI(static_cast<int>(x), static_cast<int>(bottom - c), corner, corner, 90, 90);
    path.AddArcI(static_cast<int>(x), static_cast<int>(y), corner, corner, 180, 90);
    path.AddLine(x + c, y, right - c / 2, y);
    return path.CloseFigure();
}

// Example: a 400 x 300 client area with PictureWidth 380 and PictureHeight 0 keeps the whole
// client rect, because both sizes must be nonzero to override it.
RECT LayeredWindow::PictureRect() const {
    RECT p{};
    GetClientRect(WindowHandle, &p);
    if (PictureWidth != 0 && PictureHeight != 0) {
        p.right = p.left + PictureWidth;
        p.bottom = p.top + PictureHeight;
    }
    return p;
}

void LayeredWindow::DrawFrame(drawing::Graphics& g) {
    const RECT f = PictureRect();
    const HDC picture = PictureDC.GetHDC();
    // Without a picture DC nothing is drawn, not even the border.
    if (!picture) return;
    // Clears both the GDI clip on the DC and the GDI+ clip, so clips left by earlier drawing do
    // not restrict this pass.
    SelectClipRgn(picture, nullptr);
    g.ResetClip();
    // Every draw hook created below receives the window handle as its user value.
    const std::intptr_t user = ToArg(WindowHandle);
    // The client rect has left and top at 0, so right and bottom serve as the picture's width and
    // height.
    const auto width = static_cast<float>(f.right);
    const auto height = static_cast<float>(f.bottom);

    // The outline: what the back colour fills and, on a layered window, what stays opaque.
    drawing::SkinImage frameSkin;
    // A nonzero answer from GetSkin means frameSkin was filled in; the skin's inset and corner
    // size then shape the outline.
    const bool hasFrameSkin = GetSkin(frameSkin) != 0;
    drawing::GraphicsPath path;
    path.Create();
    if (hasFrameSkin) {
        frameSkin.SetDestRect(f.left, f.top, f.right, f.bottom);
        const int corner = frameSkin.GetCornerSize();
        const auto inset = static_cast<float>(frameSkin.GetInset());
        if (Layered) {
            // Example: inset 3 on a 200 x 100 picture gives a rounded rect at (2, 2) that is 195 x
            // 95.
            AppendRoundedRect(path, static_cast<float>(f.left) + inset - 1, static_cast<float>(f.top) + inset - 1,
                              width - 2 * inset + 1, height - 2 * inset + 1, corner);
        } else {
            // A window that is not layered has no transparent outside, so the skin clip is the
            // whole picture.
            path.AddRectangle(0, 0, width, height);
        }
        g.SetClipPath(path, Gdiplus::CombineModeReplace);
    } else if (Bordered && Layered) {
        // The outline shrinks by 1 + d, so the border rings drawn later lie on it. Example: width
        // 200 and not maximized gives a 197-wide rect starting at x 1; when maximized it is 198
        // wide.
        const float d = Maximized ? 1.0f : 2.0f;
        const auto corner = static_cast<float>(FrameCornerSize);
        if (RoundCorners) {
            if (ThinBorder) {
                AddRoundRectToPath(path, 0, 0, width - 1, height - 1, corner);
            } else {
                AddRoundRectToPath(path, 1, 1, width - 1 - d, height - 1 - d, corner);
            }
        } else if (ThinBorder) {
            path.AddRectangle(0, 0, width - 1, height - 1);
        } else {
            path.AddRectangle(1, 1, width - 1 - d, height - 1 - d);
        }
    } else {
        path.AddRectangle(0, 0, width, height);
    }

    // A negative BackColor means no back fill. Only the low byte of BackAlpha is used, so 0x1FF
    // acts as 0xFF.
    if (BackColor >= 0) {
        drawing::SolidBrush brush;
        brush.Create(drawing::RgbToArgb(static_cast<COLORREF>(BackColor), static_cast<BYTE>(BackAlpha & 0xFF)));
        g.FillPath(brush, path);
    }

    // The background picture: decoded once per picture (the cache), drawn from the surface that
    // PreparePictureSurface made, or as a nine-grid skin.
    const bool hasPicture = !BackgroundPicture.empty();
    // Only a picture that is not a skin is decoded. If decoding fails, w and h stay 0 and the
    // layered blend below is skipped.
    drawing::Bitmap decoded;
    int w = 0;
    int h = 0;
    if (hasPicture) {
        if (!BackgroundIsSkin) {
            if (drawing::DecodedImageCache::Decode(BackgroundPicture, decoded)) {
                w = static_cast<int>(decoded.GetWidth());
                h = static_cast<int>(decoded.GetHeight());
            }
        } else {
            // A skin background is stretched over the whole picture.
            BackgroundSkin.SetDestRect(0, 0, f.right, f.bottom);
        }
    }
    // Pictures move in by BorderWidth only on a layered window with a frame skin; otherwise they
    // sit at the edges.
    const int offset = hasFrameSkin && Layered ? BorderWidth : 0;

    if (Layered && BackAlpha > 0) {
        if (hasPicture) {
            // Pending GDI+ drawing must reach the DC before GDI blits read from it.
            g.Flush(Gdiplus::FlushIntentionSync);
            DibSurface made;
            // A picture that is not a skin is blended from PictureSurfaceDC; a skin picture is
            // drawn first onto its own DIB, clipped to the outline.
            HDC source = PictureSurfaceDC.GetHDC();
            if (BackgroundIsSkin) {
                made = CreateDibDC(f);
                drawing::Graphics skinGraphics;
                if (made && skinGraphics.CreateFromHDC(made.GetHDC(), std::nullopt, DrawHookRoutine, user, DrawHookMode)) {
                    skinGraphics.SetClipPath(path, Gdiplus::CombineModeReplace);
                    BackgroundSkin.DrawState0(skinGraphics);
                    skinGraphics.Flush(Gdiplus::FlushIntentionSync);
                    skinGraphics.Delete();
                }
                // The skin surface is picture-sized, so it is placed like a full-size picture at
                // the top-left, using mode 0.
                w = f.right;
                h = f.bottom;
                BackgroundMode = 0;
                source = made.GetHDC();
            }
            // If there is no source surface or the size is 0, nothing is blended, and the back
            // fill alone shows.
            if (source && w > 0 && h > 0) {
                const RECT to = BackgroundDestination(BackgroundMode, f, w, h, offset);
                BlendDCConstantAlpha(picture, to.left, to.top, to.right - to.left, to.bottom - to.top, source, 0, 0, w,
                                     h, BackAlpha);
            }
        }
        // Outside the outline the window is fully transparent.
        g.ResetClip();
        // Clearing with 0 under an exclude clip makes every pixel outside the outline fully
        // transparent (ARGB 0), while the inside is kept.
        g.SetClipPath(path, Gdiplus::CombineModeExclude);
        g.Clear(0);
        g.Flush(Gdiplus::FlushIntentionSync);
        // The frame skin and the layers reach the picture at the back alpha, through a copy.
        DibSurface copy = CreateDibDC(f);
        if (copy) {
            BitBlt(copy.GetHDC(), 0, 0, f.right, f.bottom, picture, 0, 0, SRCCOPY);
            if (hasFrameSkin) {
                drawing::Graphics skinGraphics;
                if (skinGraphics.CreateFromHDC(copy.GetHDC(), std::nullopt, DrawHookRoutine, user, DrawHookMode)) {
                    frameSkin.DrawState0(skinGraphics);
                    skinGraphics.Flush(Gdiplus::FlushIntentionSync);
                    skinGraphics.Delete();
                }
            }
            // On a layered window the layers are drawn only here, so with BackAlpha 0 they are not
            // drawn at all.
            DrawPictureLayers(copy.GetHDC(), f);
            BlendDCConstantAlpha(picture, 0, 0, f.right, f.bottom, copy.GetHDC(), 0, 0, f.right, f.bottom, BackAlpha);
        }
    } else if (hasPicture && BackgroundIsSkin) {
        g.SetClipPath(path, Gdiplus::CombineModeReplace);
        BackgroundSkin.DrawState0(g);
    } else if (BackgroundMode >= 0 && BackgroundMode <= 3) {
        if (PictureSurfaceDC) {
            g.Flush(Gdiplus::FlushIntentionSync);
            const RECT to =
                BackgroundDestination(BackgroundMode, f, PictureSurfaceWidth, PictureSurfaceHeight, offset);
            AlphaBlendDC(picture, to.left, to.top, to.right - to.left, to.bottom - to.top, PictureSurfaceDC.GetHDC(), 0,
                         0, PictureSurfaceWidth, PictureSurfaceHeight, BackAlpha);
        }
    } else if (BackgroundMode == 4 && hasPicture && decoded.IsCreated()) {
        drawing::TextureBrush brush;
        if (brush.Create(decoded, drawing::WrapModeTile)) {
            const auto o = static_cast<float>(offset);
            brush.TranslateTransform(o, o);
            g.FillRectangle(brush, o, o, width - 2 * o, height - 2 * o);
        }
    }

    g.ResetClip();
    if (!Layered) {
        // The flush comes before DrawPictureLayers blends onto the same DC with GDI.
        g.Flush(Gdiplus::FlushIntentionSync);
        DrawPictureLayers(picture, f);
    }
    path.Delete();

    // A border is drawn only when Bordered is exactly 1. The alpha values again use only their low
    // byte.
    if (Bordered != 1) return;
    const drawing::Argb border = drawing::RgbToArgb(static_cast<COLORREF>(BorderColor), static_cast<BYTE>(BorderAlpha & 0xFF));
    const drawing::Argb inner =
        drawing::RgbToArgb(static_cast<COLORREF>(InnerBorderColor), static_cast<BYTE>(InnerBorderAlpha & 0xFF));
    drawing::Pen pen;
    // A single one-unit pen is recoloured for each stroke.
    pen.Create(border, 1.0f, Gdiplus::UnitWorld);
    // One ring: a rounded or square rectangle stroked in each colour in turn.
    auto ring = [&](float x, float y, float rw, float rh, int corner, std::initializer_list<drawing::Argb> colours) {
        drawing::GraphicsPath shape;
        shape.Create();
        if (RoundCorners == 1) {
            AppendRoundedRect(shape, x, y, rw, rh, corner);
        } else {
            shape.AddRectangle(x, y, rw, rh);
        }
        // Colours are stroked in list order, so the last one ends on top. For example, {inner,
        // border} leaves the border colour visible.
        for (drawing::Argb colour : colours) {
            pen.SetColor(colour);
            g.DrawPath(pen, shape);
        }
        shape.Delete();
    };
    const bool round = RoundCorners == 1;
    // On a layered window the outer rings are antialiased, and e, d and q shrink them one pixel
    // less when maximized. Example: width 200, not maximized and square gives an outer ring 199
    // wide at 0, a second ring 197 wide at 1, and an inner ring 195 wide at 2.
    if (Layered) {
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        const float e = Maximized ? 0.0f : 1.0f;
        const float d = Maximized ? 1.0f : 2.0f;
        const float q = Maximized ? 3.0f : 4.0f;
        if (!ThinBorder) {
            if (round) {
                ring(0, 0, width - e, height - e, FrameCornerSize, {border});
            } else {
                ring(0, 0, width - 1, height - 1, FrameCornerSize, {border});
            }
            ring(1, 1, width - 1 - d, height - 1 - d, FrameCornerSize, {inner, border});
        } else {
            ring(0, 0, width - 1, height - 1, FrameCornerSize, {inner, border});
        }
        // The innermost ring is stroked with default smoothing, so it stays aliased.
        g.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
        g.SetInterpolationMode(Gdiplus::InterpolationModeDefault);
        if (!ThinBorder) {
            if (round) {
                ring(2, 2, width - 1 - q, height - 1 - q, 8, {inner});
            } else {
                ring(2, 2, width - 5, height - 5, 8, {inner});
            }
        }
    } else {
        // On a window that is not layered, the outer ring uses one less than FrameCornerSize.
        ring(0, 0, width - 1, height - 1, FrameCornerSize - 1, {inner, border});
        if (!ThinBorder) ring(1, 1, width - 3, height - 3, FrameCornerSize, {inner});
    }
    pen.Delete();
}

// Every layer shares one picture-sized DIB and one Graphics on it. The draw hook gets the window
// handle, as in DrawFrame.
void LayeredWindow::DrawPictureLayers(HDC target, const RECT& f) {
    if (PictureLayers.empty() || !target) return;
    DibSurface layer = CreateDibDC(f);
    if (!layer) return;
    drawing::Graphics g;
    if (!g.CreateFromHDC(layer.GetHDC(), std::nullopt, DrawHookRoutine, ToArg(WindowHandle), DrawHookMode)) return;
    // By index: a draw hook may add layers while one is drawn.
    for (std::size_t i = 0; i < PictureLayers.size(); ++i) {
        const RECT place{PictureLayers[i].X, PictureLayers[i].Y, PictureLayers[i].X + PictureLayers[i].Width,
                         PictureLayers[i].Y + PictureLayers[i].Height};
        const int alpha = PictureLayers[i].Alpha;
        // Kind 0 layers are images drawn through g. Every other kind is blended from its own
        // SourceDC.
        if (PictureLayers[i].Kind == 0) {
            // Only the part inside the picture can be blended; the layer surface is cleared there
            // first, so that an earlier layer under this one is not blended a second time.
            const RECT visible = Intersection(place, f);
            if (IsRectEmpty(&visible)) continue;
            ClearSurfaceRect(layer.GetHDC(), visible);
            PictureLayers[i].Image.SetDestRect(place.left, place.top, place.right - place.left,
                                               place.bottom - place.top);
            PictureLayers[i].Image.DrawState0(g);
            g.Flush(Gdiplus::FlushIntentionSync);
            AlphaBlendDC(target, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top,
                         layer.GetHDC(), visible.left, visible.top, visible.right - visible.left,
                         visible.bottom - visible.top, alpha);
        } else {
            const PictureLayer& dcLayer = PictureLayers[i];
            // The source size is the smaller of the layer size and the source size. Example: Width
            // 100 with SourceWidth 80 reads 80 columns into a 100-wide place.
            AlphaBlendDC(target, place.left, place.top, dcLayer.Width, dcLayer.Height, dcLayer.SourceDC, 0, 0,
                         std::min(dcLayer.Width, dcLayer.SourceWidth), std::min(dcLayer.Height, dcLayer.SourceHeight),
                         alpha);
        }
    }
    // The Graphics is released only on this path; early returns above happen before it exists.
    g.Delete();
}

}  // namespace toolkit
