"""Pictures of the controls library: the spin button's triangle, the combo box's arrow and the
popup menu's radio dot.

Spin triangle: 6 x 11, 4-bit palette, entry 0 transparent; a right-pointing triangle with its
11-pixel base in column 0 and its tip at (5, 5), in the fixed pixel and palette table below.

Combo arrow: 6 x 11, 4-bit palette, entry 0 transparent; the same triangle (columns 11, 9, 7, 5,
3, 1 pixels high) shaded by row from RGB 068FCB at the top to 0378AA at the bottom (entries 1..8,
dark to light).

Radio dot: 14 x 14 with alpha; an anti-aliased disc 8 pixels across in rows and columns 3..10,
shading by row from RGB 73,120,0 (row 3) to 62,101,2 (row 10); transparent elsewhere.
"""

from PIL import Image

from artlib import formats
from artlib.cli import run
from artlib.raster import Mask, mix

SPIN_TRIANGLE_ROWS = [
    [10, 0, 0, 0, 0, 0],
    [11, 8, 0, 0, 0, 0],
    [8, 9, 7, 0, 0, 0],
    [9, 7, 6, 5, 0, 0],
    [7, 6, 5, 4, 2, 0],
    [6, 5, 4, 2, 3, 1],
    [5, 4, 2, 3, 1, 0],
    [4, 2, 3, 1, 0, 0],
    [2, 3, 1, 0, 0, 0],
    [3, 1, 0, 0, 0, 0],
    [1, 0, 0, 0, 0, 0],
]
SPIN_TRIANGLE_PALETTE = [
    (255, 255, 255), (3, 120, 170), (4, 132, 185), (4, 126, 178), (5, 137, 192), (5, 141, 198),
    (6, 143, 203), (5, 143, 206), (4, 138, 209), (5, 141, 208), (3, 134, 209), (3, 136, 209),
]


def spin_triangle_image():
    return formats.palette_png(SPIN_TRIANGLE_ROWS, SPIN_TRIANGLE_PALETTE, [0])


ARROW_DARK = (0x03, 0x78, 0xAA)
ARROW_LIGHT = (0x06, 0x8F, 0xCB)
ARROW_SHADES = 8


def arrow_glyph():
    palette = [(255, 255, 255)] + [mix(ARROW_DARK, ARROW_LIGHT, k / (ARROW_SHADES - 1)) for k in range(ARROW_SHADES)]
    rows = []
    for y in range(11):
        shade = 1 + round((10 - y) * (ARROW_SHADES - 1) / 10)
        # Column x is 11 - 2x pixels high, centred on row 5.
        rows.append([shade if abs(y - 5) <= 5 - x else 0 for x in range(6)])
    return formats.palette_png(rows, palette, [0])


RADIO_TOP = (73, 120, 0)
RADIO_BOTTOM = (62, 101, 2)


def radio_dot():
    coverage = Mask(14, 14, scale=16).ellipse(3, 3, 11, 11).reduced()
    picture = Image.new("RGBA", (14, 14), (0, 0, 0, 0))
    for y in range(14):
        colour = mix(RADIO_TOP, RADIO_BOTTOM, min(1.0, max(0.0, (y - 3) / 7)))
        for x in range(14):
            alpha = coverage.getpixel((x, y))
            if alpha:
                picture.putpixel((x, y), colour + (alpha,))
    return formats.png(picture)


if __name__ == "__main__":
    run({
        "spin_triangle_image.png": spin_triangle_image,
        "arrow_glyph.png": arrow_glyph,
        "radio_dot.png": radio_dot,
    })
