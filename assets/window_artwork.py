"""Pictures of the window library: the two title-button strips and the light line of the close effect.

Title-button strips: cells side by side, parted by one full-height column of the strip's key
colour, every cell 20 pixels high. Per button the cells are normal, hot, pressed (and, in style 0,
disabled). Glyphs: a shirt (skin), a downward triangle (menu), a bar (minimise), a square
(maximise), two overlapping squares (restore) and a cross (close), light on a transparent ground;
hot and pressed cells have a coloured plate: red for close, blue for the others in style 1, a light
or dark veil for the others in style 0.

  style 0: 925 x 20, key 0x7F007F, 30 cells: 1..26 are 28 wide, 27..30 are 42 wide
           skin 6-9, menu 11-14, minimise 15-18, maximise 19-22, restore 23-26, close 27-30
           (cells 1..5 and 10 are never used and stay transparent)
  style 1: 554 x 20, key 0xFF00FF, 18 cells: 1..3 are 39 wide, 4..18 are 28 wide
           close 1-3, maximise 4-6, restore 7-9, minimise 10-12, menu 13-15, skin 16-18

Light line: 481 x 7 with alpha; rows 0 and 6 transparent; rows 1..5 in (245,245,245), white,
(205,205,205), black, black with peak alphas 133, 255, 159, 41, 10, held over x 107..364 and
falling linearly to 0 at x 0 and x 480.
"""

from PIL import Image

from artlib import formats
from artlib.cli import run
from artlib.raster import Mask, blank, paint

CELL_HEIGHT = 20
GLYPH = (220, 223, 227)
WHITE = (255, 255, 255)
CLOSE_HOT = (232, 17, 35)
CLOSE_PRESSED = (176, 16, 28)
BLUE_HOT = (0, 122, 204)
BLUE_PRESSED = (0, 92, 158)


def glyph_mask(kind, width):
    """The glyph of a button kind in a 10 x 10 box centred in a cell of that width."""
    m = Mask(width, CELL_HEIGHT)
    x, y = width // 2 - 5, 5
    if kind == "close":
        m.lines([(x + 0.5, y + 0.5), (x + 9.5, y + 9.5)], 1.25)
        m.lines([(x + 9.5, y + 0.5), (x + 0.5, y + 9.5)], 1.25)
    elif kind == "minimise":
        m.rect(x, y + 5, x + 10, y + 6)
    elif kind == "maximise":
        m.round_ring(x, y, x + 10, y + 10, 0, 1)
    elif kind == "restore":
        m.round_ring(x + 2, y, x + 10, y + 8, 0, 1)
        m.rect(x, y + 2, x + 8, y + 10, value=0)
        m.round_ring(x, y + 2, x + 8, y + 10, 0, 1)
    elif kind == "menu":
        m.polygon([(x + 0.5, y + 3), (x + 9.5, y + 3), (x + 5, y + 7.5)])
    elif kind == "skin":
        shirt = [(x + 3, y), (x + 5, y + 1.6), (x + 7, y), (x + 10.5, y + 2.4), (x + 9, y + 4.8),
                 (x + 7.8, y + 4.1), (x + 7.8, y + 10), (x + 2.2, y + 10), (x + 2.2, y + 4.1),
                 (x + 1, y + 4.8), (x - 0.5, y + 2.4)]
        m.lines(shirt, 1.1, closed=True)
    else:
        raise ValueError(kind)
    return m


def button_cell(kind, state, width, style):
    """One cell: state is normal, hot, pressed or disabled."""
    cell = blank(width, CELL_HEIGHT)
    glyph = GLYPH
    plate = None
    if state in ("hot", "pressed"):
        glyph = WHITE
        if kind == "close":
            plate = CLOSE_HOT if state == "hot" else CLOSE_PRESSED
        elif style == 1:
            plate = BLUE_HOT if state == "hot" else BLUE_PRESSED
    if plate:
        shape = Mask(width, CELL_HEIGHT)
        if kind == "close" and style == 1:
            # The close button ends the group at the window's top-right corner: follow its curve.
            shape.round_rect(0, 0, width + 6, CELL_HEIGHT + 6, 6)
        else:
            shape.rect(0, 0, width, CELL_HEIGHT)
        paint(cell, shape, plate)
    elif state == "hot":
        paint(cell, Mask(width, CELL_HEIGHT).rect(0, 0, width, CELL_HEIGHT), WHITE, 0.16)
    elif state == "pressed":
        paint(cell, Mask(width, CELL_HEIGHT).rect(0, 0, width, CELL_HEIGHT), (0, 0, 0), 0.28)
    paint(cell, glyph_mask(kind, width), glyph, 0.35 if state == "disabled" else 1.0)
    return cell


def strip(cells, key):
    """cells: the cell pictures in order; key: the separator colour (r, g, b)."""
    width = sum(c.width for c in cells) + len(cells) - 1
    picture = blank(width, CELL_HEIGHT)
    x = 0
    for i, cell in enumerate(cells):
        picture.paste(cell, (x, 0))
        x += cell.width
        if i < len(cells) - 1:
            picture.paste(key + (255,), (x, 0, x + 1, CELL_HEIGHT))
            x += 1
    return picture


def title_strip_style0():
    states = ("normal", "hot", "pressed", "disabled")
    cells = [blank(28, CELL_HEIGHT) for _ in range(5)]  # 1..5: never used
    cells += [button_cell("skin", s, 28, 0) for s in states]  # 6..9
    cells.append(blank(28, CELL_HEIGHT))  # 10: never used
    for kind in ("menu", "minimise", "maximise", "restore"):  # 11..26
        cells += [button_cell(kind, s, 28, 0) for s in states]
    cells += [button_cell("close", s, 42, 0) for s in states]  # 27..30
    picture = strip(cells, (0x7F, 0x00, 0x7F))
    assert picture.size == (925, 20) and len(cells) == 30
    return formats.png(picture)


def title_strip_style1():
    states = ("normal", "hot", "pressed")
    cells = [button_cell("close", s, 39, 1) for s in states]  # 1..3
    for kind in ("maximise", "restore", "minimise", "menu", "skin"):  # 4..18
        cells += [button_cell(kind, s, 28, 1) for s in states]
    picture = strip(cells, (0xFF, 0x00, 0xFF))
    assert picture.size == (554, 20) and len(cells) == 18
    return formats.png(picture)


LIGHT_LINE_ROWS = [  # colour and peak alpha of rows 0..6
    ((0, 0, 0), 0),
    ((245, 245, 245), 133),
    ((255, 255, 255), 255),
    ((205, 205, 205), 159),
    ((0, 0, 0), 41),
    ((0, 0, 0), 10),
    ((0, 0, 0), 0),
]
LIGHT_LINE_WIDTH = 481
LIGHT_LINE_FULL = (107, 364)  # first and last column at the peak


def light_line_image():
    first, last = LIGHT_LINE_FULL
    right = LIGHT_LINE_WIDTH - 1
    picture = Image.new("RGBA", (LIGHT_LINE_WIDTH, len(LIGHT_LINE_ROWS)))
    for y, (colour, peak) in enumerate(LIGHT_LINE_ROWS):
        for x in range(LIGHT_LINE_WIDTH):
            share = min(1.0, x / first, (right - x) / (right - last))
            alpha = round(peak * share)
            picture.putpixel((x, y), colour + (alpha,) if alpha else (0, 0, 0, 0))
    return formats.png(picture)


if __name__ == "__main__":
    run({
        "title_strip_style0.png": title_strip_style0,
        "title_strip_style1.png": title_strip_style1,
        "light_line_image.png": light_line_image,
    })
