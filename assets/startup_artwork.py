#!/usr/bin/env python3
"""Pictures the toolkit loads at start-up, drawn from code.

    python3 startup_artwork.py <output folder> <file>...

check_strip.png   131 x 16: six 21 x 16 check-box frames parted by opaque magenta (255, 0, 255)
                  columns at x 21, 43, 65, 87, 109: 1 large tick, 2 hot box, 3 tick, 4 the same
                  tick, 5 normal box, 6 disabled box.
option_strip.png  74 x 14: five 14 x 14 option-box cells parted by opaque (127, 0, 127) columns at
                  x 14, 29, 44, 59: 1 ring, 2 checked dot, 3 hot checked dot, 4 hot ring,
                  5 disabled ring.
default_icon.ico  the program icon: 16 x 16 and 32 x 32 images, 32-bit with alpha.
"""
import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw

SCALE = 8  # shapes are drawn this much larger and reduced, for smooth edges

TICK_GREEN = (93, 151, 2, 255)
BOX_BORDER = (131, 146, 157, 255)


def smooth(size, draw):
    """A transparent picture of size drawn by draw(ImageDraw, scale) at SCALE times the size."""
    big = Image.new("RGBA", (size[0] * SCALE, size[1] * SCALE), (0, 0, 0, 0))
    draw(ImageDraw.Draw(big), SCALE)
    return big.resize(size, Image.LANCZOS)


def scaled(points, s):
    return [(x * s, y * s) for x, y in points]


# --- check-box frames (21 x 16); the box is 13 x 13 at (3, 2) -------------------------------

def box(fill, border, inner=None):
    def draw(d, s):
        d.rounded_rectangle([3 * s, 2 * s, 16 * s - 1, 15 * s - 1], radius=2 * s, fill=border)
        d.rounded_rectangle([4 * s, 3 * s, 15 * s - 1, 14 * s - 1], radius=int(1.5 * s), fill=fill)
        if inner:
            d.rectangle([5 * s, 4 * s, 14 * s - 1, 9 * s - 1], fill=inner)
    return smooth((21, 16), draw)


def tick(points, width):
    def draw(d, s):
        d.line(scaled(points, s), fill=TICK_GREEN, width=int(width * s), joint="curve")
        r = width * s / 2
        for x, y in (points[0], points[-1]):
            d.ellipse([x * s - r, y * s - r, x * s + r, y * s + r], fill=TICK_GREEN)
    return smooth((21, 16), draw)


def check_frames():
    large_tick = tick([(5.0, 8.0), (8.5, 12.0), (17.5, 2.0)], 3.0)
    small_tick = tick([(6.0, 8.5), (8.7, 11.3), (13.8, 5.0)], 2.0)
    hot_box = box((236, 244, 250, 255), BOX_BORDER, inner=(248, 251, 253, 255))
    normal_box = box((250, 250, 250, 255), (196, 202, 207, 255))
    disabled_box = box((205, 210, 214, 255), BOX_BORDER)
    return [large_tick, hot_box, small_tick, small_tick.copy(), normal_box, disabled_box]


# --- option-box cells (14 x 14) --------------------------------------------------------------

def ring(rim, fill):
    def draw(d, s):
        d.ellipse([0, 0, 14 * s - 1, 14 * s - 1], fill=rim)
        d.ellipse([1.2 * s, 1.2 * s, 12.8 * s - 1, 12.8 * s - 1], fill=fill)
    return smooth((14, 14), draw)


def dot(colour):
    def draw(d, s):
        d.ellipse([3 * s, 3 * s, 11 * s - 1, 11 * s - 1], fill=colour)
    return smooth((14, 14), draw)


def option_cells():
    return [
        ring((176, 184, 191, 255), (252, 252, 252, 255)),
        dot((46, 125, 50, 255)),
        dot((27, 94, 32, 255)),
        ring((128, 128, 128, 255), (240, 244, 247, 255)),
        ring((160, 160, 160, 255), (214, 214, 214, 255)),
    ]


def strip(cells, key):
    width = sum(c.width for c in cells) + len(cells) - 1
    height = cells[0].height
    out = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    x = 0
    for i, cell in enumerate(cells):
        out.alpha_composite(cell, (x, 0))
        x += cell.width
        if i + 1 < len(cells):
            for y in range(height):
                out.putpixel((x, y), key + (255,))
            x += 1
    return out


# --- the program icon ------------------------------------------------------------------------

def icon_image(size):
    def draw(d, s):
        n = size
        d.rounded_rectangle([0, 0, n * s - 1, n * s - 1], radius=n * s // 5, fill=(40, 44, 52, 255))
        d.rounded_rectangle([s * n / 16, s * n / 16, n * s * 15 / 16 - 1, n * s * 15 / 16 - 1],
                            radius=n * s // 6, fill=(58, 63, 72, 255))
        u = n * s / 16.0
        # a speaker: its box and cone
        d.rectangle([3 * u, 6 * u, 5.5 * u, 10 * u], fill=(245, 245, 245, 255))
        d.polygon([(5.5 * u, 6 * u), (9 * u, 3 * u), (9 * u, 13 * u), (5.5 * u, 10 * u)], fill=(245, 245, 245, 255))
        # two sound waves
        for r, w in ((2.5, 1.2), (4.5, 1.2)):
            d.arc([9 * u - r * u, 8 * u - r * u, 9 * u + r * u, 8 * u + r * u], start=-50, end=50,
                  fill=(255, 190, 60, 255), width=int(w * u))
    return smooth((size, size), draw)


def ico_bytes(images):
    """An icon group file holding each picture as a 32-bit DIB with its AND mask."""
    entries = []
    for im in images:
        w, h = im.size
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = im.getpixel((x, y))
                xor += bytes((b, g, r, a))
        row_bytes = ((w + 31) // 32) * 4
        mask = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytearray(row_bytes)
            for x in range(w):
                if im.getpixel((x, y))[3] == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += row
        entries.append((w, h, header + bytes(xor) + bytes(mask)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for w, h, data in entries:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, _, data in entries:
        out += data
    return bytes(out)


def main():
    folder = Path(sys.argv[1])
    makers = {
        "check_strip.png": lambda p: strip(check_frames(), (255, 0, 255)).save(p),
        "option_strip.png": lambda p: strip(option_cells(), (127, 0, 127)).save(p),
        "default_icon.ico": lambda p: p.write_bytes(ico_bytes([icon_image(16), icon_image(32)])),
    }
    for name in sys.argv[2:]:
        makers[Path(name).name](folder / Path(name).name)


if __name__ == "__main__":
    main()
