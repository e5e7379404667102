"""Pictures of the application: main window, tabs, slot skins, pages, about buttons, slot editor, tray icon.

A flat dark theme: panels in RGB 78,81,86, light grey line icons and captions, and the product's
green badge (a white speaker with two sound waves). Fixed layout facts the program relies on:

- main_window_picture.png 775 x 490 RGBA: rounded panel (corner radius 5) with a half-transparent
  dark edge, a 1-pixel line RGB 108,110,114 inside it and the body RGB 78,81,86; badge and the
  product's name at the top left. No magenta pixel anywhere.
- slot_state0..3.png (65x24, 69x26, 69x26, 82x22) RGBA: rounded faces; opaque magenta nine-grid
  marks across the picture at rows 11/13 cols 26/29, rows 11/13 cols 28/30, rows 14/16 cols 30/33,
  rows 12/14 cols 33/35.
- <tab>_tab_normal.png / <tab>_tab_highlight.png 53 x 58 RGBA: icon above a two-character caption,
  on a transparent ground or on a dark rounded plate with a green accent bar.
- board_page_picture.png, blank_page_picture.png, about_page_picture.png 715 x 401 RGBA (only the
  top-left 711 x 398 is shown). Board: body RGB 41,43,47, border RGB 95,96,99, header band rows
  1..41 shading RGB 43,45,48 to 35,37,39, shadow rows 42..48, divider x 470 (dark) and 471 (light),
  caption plates x 197..275 and 555..633, y 8..34. About: contact captions at x 109 with tops 148,
  174, 199, 225.
- about_button1_picture.gif 73 x 23, two frames of 200 ms, looping, transparent index 0;
  about_button2_picture.gif 74 x 23, one frame, opaque; both with a 256-entry global colour table.
- slot_editor_picture.jpg 450 x 250 progressive JPEG.
- tray_icon_picture.ico: 32-bit images of 128, 32 and 16 pixels, in that order.
"""

import math

from PIL import Image

from artlib import formats
from artlib.cli import run
from artlib.raster import (Mask, blank, draw_text, paint, text_centred, text_size,
                           vertical_gradient)

PRODUCT = "音效助手"
PANEL = (78, 81, 86)
PANEL_LINE = (108, 110, 114)
EDGE = (16, 17, 19)
TEXT = (236, 238, 240)
MUTED = (196, 200, 205)
GREEN_TOP = (88, 204, 120)
GREEN_BOTTOM = (34, 156, 80)
MAGENTA = (255, 0, 255, 255)


# --- the product's badge -------------------------------------------------------------------------

def badge(size):
    """The green rounded badge with a white speaker, size x size pixels."""
    picture = blank(size, size)
    radius = size * 0.24
    plate = Mask(size, size).round_rect(0, 0, size, size, radius)
    paint(picture, plate, vertical_gradient((size, size), GREEN_TOP, GREEN_BOTTOM))

    u = size / 24  # glyph units: a 24-unit box
    glyph = Mask(size, size, scale=max(4, 64 // size * 4))
    glyph.rect(3.6 * u, 9.5 * u, 7.1 * u, 14.5 * u)
    glyph.polygon([(6.6 * u, 9.5 * u), (11.1 * u, 5.5 * u), (11.1 * u, 18.5 * u), (6.6 * u, 14.5 * u)])
    waves = [(4.4, 2.2)] if size <= 16 else [(3.6, 1.7), (7.2, 1.7)]
    for r, w in waves:
        r, w = r * u, w * u
        cx, cy = 12.1 * u, 12 * u
        glyph.arc(cx - r - w / 2, cy - r - w / 2, cx + r + w / 2, cy + r + w / 2, -48, 48, w)
    paint(picture, glyph, (255, 255, 255))
    return picture


# --- main window ---------------------------------------------------------------------------------

MAIN_SIZE = (775, 490)
MAIN_RADIUS = 5


def main_window_picture():
    w, h = MAIN_SIZE
    picture = blank(w, h)
    paint(picture, Mask(w, h).round_ring(0, 0, w, h, MAIN_RADIUS, 1), EDGE, 0.5)
    paint(picture, Mask(w, h).round_ring(1, 1, w - 1, h - 1, MAIN_RADIUS - 1, 1), PANEL_LINE)
    paint(picture, Mask(w, h).round_rect(2, 2, w - 2, h - 2, MAIN_RADIUS - 2), PANEL)
    picture.alpha_composite(badge(24), (14, 9))
    draw_text(picture, 46, 21, PRODUCT, 15, TEXT, anchor="lm")
    return formats.png(picture)


# --- tabs ----------------------------------------------------------------------------------------

TAB_SIZE = (53, 58)
TABS = [  # file stem, icon, caption
    ("board", "monitor", "音效"),
    ("key_search", "document", "基调"),
    ("software", "window", "软件"),
    ("questions", "cart", "调试"),
    ("about", "envelope", "关于"),
    ("options", "gear", "设置"),
]
ICON_STROKE = 1.6


def icon_mask(kind, size, ox, oy):
    """A line icon in the 24 x 24 box at (ox, oy)."""
    m = Mask(*size)
    s = ICON_STROKE

    def p(x, y):
        return (ox + x, oy + y)

    def ring(x0, y0, x1, y1, r):
        m.round_ring(ox + x0 - s / 2, oy + y0 - s / 2, ox + x1 + s / 2, oy + y1 + s / 2, r + s / 2, s)

    def circle(cx, cy, r):
        m.ellipse(ox + cx - r - s / 2, oy + cy - r - s / 2, ox + cx + r + s / 2, oy + cy + r + s / 2)
        m.ellipse(ox + cx - r + s / 2, oy + cy - r + s / 2, ox + cx + r - s / 2, oy + cy + r - s / 2, value=0)

    if kind == "monitor":
        ring(2, 3.5, 22, 16.5, 2)
        m.lines([p(12, 16.5), p(12, 20)], s)
        m.lines([p(7.5, 20.5), p(16.5, 20.5)], s)
    elif kind == "document":
        m.lines([p(15, 2), p(5, 2), p(5, 22), p(19, 22), p(19, 6), p(15, 2), p(15, 6), p(19, 6)], s)
        for y, x1 in ((10.5, 15.5), (14, 15.5), (17.5, 12.5)):
            m.lines([p(8.5, y), p(x1, y)], s)
    elif kind == "window":
        ring(2, 4, 22, 20, 2)
        m.lines([p(2, 8.5), p(22, 8.5)], s)
        for x in (5.2, 8.2):
            m.ellipse(ox + x - 0.9, oy + 5.35, ox + x + 0.9, oy + 7.15)
    elif kind == "cart":
        m.lines([p(1.5, 4), p(4.5, 4), p(7.2, 15), p(18.8, 15), p(21, 7.5), p(5.4, 7.5)], s)
        circle(9, 19.2, 1.5)
        circle(17, 19.2, 1.5)
    elif kind == "envelope":
        ring(2, 5, 22, 19, 1.5)
        m.lines([p(2.8, 6), p(12, 12.8), p(21.2, 6)], s)
    elif kind == "gear":
        points = []
        for i in range(8):
            a = i * math.pi / 4
            for da, r in ((-0.30, 7.4), (-0.17, 9.8), (0.17, 9.8), (0.30, 7.4)):
                points.append(p(12 + r * math.cos(a + da), 12 + r * math.sin(a + da)))
        m.lines(points, s * 0.9, closed=True)
        circle(12, 12, 3)
    else:
        raise ValueError(kind)
    return m


def tab_picture(icon, caption, highlight):
    w, h = TAB_SIZE
    picture = blank(w, h)
    colour = MUTED
    if highlight:
        paint(picture, Mask(w, h).round_rect(1, 1, w - 1, h - 1, 6), (44, 46, 50))
        paint(picture, Mask(w, h).round_ring(1, 1, w - 1, h - 1, 6, 1), (255, 255, 255), 0.06)
        paint(picture, Mask(w, h).round_rect(1, 17, 4, 41, 1.5), GREEN_TOP)
        colour = (255, 255, 255)
    paint(picture, icon_mask(icon, (w, h), 14.5, 7), colour)
    text_centred(picture, (0, 37, w, 50), caption, 13, colour)
    return picture


def tab_builder(icon, caption, highlight):
    return lambda: formats.png(tab_picture(icon, caption, highlight))


# --- slot skins ----------------------------------------------------------------------------------

SLOT_STATES = [  # size, face, border, mark rows, mark columns
    ((65, 24), (238, 240, 241), (196, 201, 206), (11, 13), (26, 29)),
    ((69, 26), (173, 216, 238), (104, 168, 204), (11, 13), (28, 30)),
    ((69, 26), (211, 231, 241), (146, 192, 218), (14, 16), (30, 33)),
    ((82, 22), (217, 225, 229), (170, 184, 193), (12, 14), (33, 35)),
]


def slot_state(n):
    (w, h), face, border, rows, columns = SLOT_STATES[n]
    picture = blank(w, h)
    paint(picture, Mask(w, h).round_rect(0, 0, w, h, 4), border)
    paint(picture, Mask(w, h).round_rect(1, 1, w - 1, h - 1, 3), face)
    paint(picture, Mask(w, h).rect(3, 1, w - 3, 2), (255, 255, 255), 0.55)
    for y in rows:
        picture.paste(MAGENTA, (0, y, w, y + 1))
    for x in columns:
        picture.paste(MAGENTA, (x, 0, x + 1, h))
    return formats.png(picture)


# --- pages ---------------------------------------------------------------------------------------

PAGE_SIZE = (715, 401)
PAGE_RADIUS = 6
BOARD_BODY = (41, 43, 47)
BOARD_BORDER = (95, 96, 99)
BOARD_PLATES = [((197, 8, 276, 35), "预制音效"), ((555, 8, 634, 35), "自定义")]


def board_page_picture():
    w, h = PAGE_SIZE
    picture = blank(w, h)
    paint(picture, Mask(w, h).round_rect(0, 0, w, h, PAGE_RADIUS), BOARD_BORDER)
    inside = Mask(w, h).round_rect(1, 1, w - 1, h - 1, PAGE_RADIUS - 1).reduced()
    paint(picture, inside, BOARD_BODY)
    band = Mask(w, h).round_rect(1, 1, w - 1, h - 1, PAGE_RADIUS - 1).rect(0, 42, w, h, value=0)
    paint(picture, band, vertical_gradient((w, h), (43, 45, 48), (35, 37, 39), 1, 42))
    for y in range(42, 49):  # the band's shadow over the body
        paint(picture, Mask(w, h).rect(1, y, w - 1, y + 1), (0, 0, 0), 0.42 * (49 - y) / 7)
    paint(picture, Mask(w, h).rect(470, 1, 471, h - 1), (24, 25, 28))
    paint(picture, Mask(w, h).rect(471, 1, 472, h - 1), (62, 64, 69))
    for (x0, y0, x1, y1), caption in BOARD_PLATES:
        paint(picture, Mask(w, h).round_rect(x0, y0, x1, y1, 5), (62, 65, 71))
        paint(picture, Mask(w, h).round_ring(x0, y0, x1, y1, 5, 1), (255, 255, 255), 0.08)
        paint(picture, Mask(w, h).rect(x0 + 12, y1 - 2, x1 - 12, y1 - 1), GREEN_TOP, 0.9)
        text_centred(picture, (x0, y0, x1, y1 - 1), caption, 14, TEXT)
    return formats.png(picture)


def white_page():
    """White panel with a rounded 1-pixel border: dark grey along the top, light grey below."""
    w, h = PAGE_SIZE
    picture = blank(w, h)
    paint(picture, Mask(w, h).round_rect(0, 0, w, h, PAGE_RADIUS),
          vertical_gradient((w, h), (104, 106, 110), (191, 191, 191), 0, PAGE_RADIUS + 2))
    paint(picture, Mask(w, h).round_rect(1, 1, w - 1, h - 1, PAGE_RADIUS - 1), (255, 255, 255))
    return picture


def blank_page_picture():
    return formats.png(white_page())


ABOUT_CAPTIONS = [(148, "官方网站："), (174, "公司网站："), (199, "即时通讯："), (225, "店铺客服：")]
SHOWN_WIDTH = 711


def about_page_picture():
    picture = white_page()
    title_size, slogan = 26, "一键触发，声临其境"
    title_w, _ = text_size(PRODUCT, title_size)
    logo = 56
    group = logo + 18 + title_w
    x = (SHOWN_WIDTH - group) // 2
    picture.alpha_composite(badge(logo), (x, 36))
    draw_text(picture, x + logo + 18, 62, PRODUCT, title_size, (40, 42, 46), anchor="ls")
    draw_text(picture, x + logo + 19, 86, slogan, 13, (120, 124, 130), anchor="ls")
    w, h = PAGE_SIZE
    paint(picture, Mask(w, h).rect(109, 122, SHOWN_WIDTH - 109, 123), (226, 228, 231))
    for top, caption in ABOUT_CAPTIONS:
        draw_text(picture, 109, top + 7.5, caption, 12, (92, 96, 102), anchor="lm")
    paint(picture, Mask(w, h).rect(24, 360, SHOWN_WIDTH - 24, 361), (232, 233, 235))
    draw_text(picture, SHOWN_WIDTH - 24, 384, f"Copyright © {PRODUCT}  版权所有", 12, (150, 153, 158), anchor="rs")
    return formats.png(picture)


# --- about buttons (GIF) -------------------------------------------------------------------------

def chat_button(width, top, bottom, caption, frame):
    """A rounded button with a chat bubble and a caption; frame 1 fills the bubble."""
    h = 23
    picture = blank(width, h)
    paint(picture, Mask(width, h).round_rect(0, 0, width, h, 4), vertical_gradient((width, h), top, bottom))
    paint(picture, Mask(width, h).round_rect(1, 1, width - 1, 2, 1), (255, 255, 255), 0.35)
    bubble = Mask(width, h).round_rect(5, 5.5, 18, 15.5, 3).polygon([(8, 15), (11.5, 15), (7.5, 18.5)])
    dots = Mask(width, h)
    for x in (8.3, 11.5, 14.7):
        dots.ellipse(x - 1, 9.5, x + 1, 11.5)
    if frame == 0:
        inner = Mask(width, h).round_rect(6.3, 6.8, 16.7, 14.2, 2).reduced()
        ring = bubble.reduced()
        ring.paste(0, mask=inner)
        paint(picture, ring, (255, 255, 255))
        paint(picture, dots, (255, 255, 255))
    else:
        paint(picture, bubble, (255, 255, 255))
        paint(picture, dots, bottom)
    text_centred(picture, (20, 0, width - 3, h), caption, 12, (255, 255, 255))
    return picture


def quantised(frames, transparent):
    """One palette for all frames (index 0 kept for transparency when asked) and their indices."""
    width, height = frames[0].size
    stack = Image.new("RGBA", (width, height * len(frames)))
    for n, frame in enumerate(frames):
        stack.paste(frame, (0, n * height))
    # Half-covered edge pixels are blended on the white page the buttons sit on.
    flat = Image.new("RGBA", stack.size, (255, 255, 255, 255))
    flat.alpha_composite(stack)
    colours = 255 if transparent else 256
    q = flat.convert("RGB").quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = q.getpalette()[:3 * colours]
    palette = [tuple(palette[i:i + 3]) for i in range(0, len(palette), 3)]
    shift = 1 if transparent else 0
    indices = [v + shift for v in q.getdata()]
    if transparent:
        palette = [(255, 255, 255)] + palette
        alpha = stack.getchannel("A").getdata()
        indices = [0 if a < 128 else v for v, a in zip(indices, alpha)]
    size = width * height
    return palette, [bytes(indices[n * size:(n + 1) * size]) for n in range(len(frames))]


def about_button1_picture():
    frames = [chat_button(73, (255, 146, 40), (240, 108, 0), "在线咨询", n) for n in range(2)]
    palette, indices = quantised(frames, transparent=True)
    return formats.gif(73, 23, palette, [(i, 20) for i in indices], transparent=0, loop=True)


def about_button2_picture():
    frame = chat_button(74, (66, 146, 240), (28, 104, 206), "点击交谈", 0)
    palette, indices = quantised([frame], transparent=False)
    return formats.gif(74, 23, palette, [(indices[0], 0)])


# --- slot editor ---------------------------------------------------------------------------------

def slot_editor_picture():
    w, h = 450, 250
    picture = Image.new("RGBA", (w, h), EDGE + (255,))
    paint(picture, Mask(w, h).rect(1, 1, w - 1, h - 1), PANEL_LINE)
    paint(picture, Mask(w, h).rect(2, 2, w - 2, h - 2), PANEL)
    picture.alpha_composite(badge(20), (12, 8))
    draw_text(picture, 40, 18, "音效设置", 14, TEXT, anchor="lm")
    for top, height, caption in ((73, 32, "音效名称"), (134, 30, "触发热键")):
        paint(picture, Mask(w, h).round_ring(75, top - 2, 409, top + height + 2, 3, 1), (124, 127, 133))
        draw_text(picture, 68, top + height / 2, caption, 13, MUTED, anchor="rm")
    draw_text(picture, 77, 178, "点击热键框后，按下要绑定的按键", 12, (160, 164, 170), anchor="lm")
    return formats.jpeg(picture)


# --- tray icon -----------------------------------------------------------------------------------

def tray_icon_picture():
    return formats.ico([badge(128), badge(32), badge(16)])


PICTURES = {
    "main_window_picture.png": main_window_picture,
    "board_page_picture.png": board_page_picture,
    "blank_page_picture.png": blank_page_picture,
    "about_page_picture.png": about_page_picture,
    "about_button1_picture.gif": about_button1_picture,
    "about_button2_picture.gif": about_button2_picture,
    "slot_editor_picture.jpg": slot_editor_picture,
    "tray_icon_picture.ico": tray_icon_picture,
}
for _n in range(4):
    PICTURES[f"slot_state{_n}.png"] = (lambda n: lambda: slot_state(n))(_n)
for _stem, _icon, _caption in TABS:
    PICTURES[f"{_stem}_tab_normal.png"] = tab_builder(_icon, _caption, False)
    PICTURES[f"{_stem}_tab_highlight.png"] = tab_builder(_icon, _caption, True)

if __name__ == "__main__":
    run(PICTURES)
