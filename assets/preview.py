"""Draws every picture and writes a PNG of each to look at: preview.py <folder> [zoom]

Pictures are laid on a checkerboard (so transparency shows) and enlarged by zoom (default: 1 for
large pictures, enough to reach about 300 pixels for small ones). GIF frames, ICO entries and
JPEGs become PNGs of their own. The drawn files themselves go to <folder>/files.
"""

import glob
import io
import os
import subprocess
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing is written into the source tree


def checkerboard(size, cell=8):
    board = Image.new("RGBA", size, (204, 204, 204, 255))
    dark = Image.new("RGBA", (cell, cell), (153, 153, 153, 255))
    for y in range(0, size[1], cell):
        for x in range((y // cell) % 2 * cell, size[0], 2 * cell):
            board.paste(dark, (x, y))
    return board


def show(image, zoom):
    image = image.convert("RGBA")
    if zoom is None:
        zoom = max(1, min(24, 300 // max(image.size)))
    if zoom > 1:
        image = image.resize((image.width * zoom, image.height * zoom), Image.NEAREST)
    board = checkerboard(image.size, 8 if zoom == 1 else zoom)
    board.alpha_composite(image)
    return board


def frames(path):
    """(label, picture) for each frame or entry of a file."""
    with open(path, "rb") as f:
        data = f.read()
    image = Image.open(io.BytesIO(data))
    if image.format == "ICO":
        return [(f"{w}x{h}", image.ico.getimage((w, h))) for w, h in sorted(image.info["sizes"])]
    if image.format == "GIF":
        out = []
        for n in range(getattr(image, "n_frames", 1)):
            image.seek(n)
            out.append((f"frame{n + 1}", image.convert("RGBA")))
        return out
    return [("", image.convert("RGBA"))]


def nine_grid(picture, width, height):
    """The picture drawn at width x height by its magenta marks (corners kept, the rest stretched)."""
    w, h = picture.size
    key = (255, 0, 255, 255)
    a, b = [x for x in range(w) if picture.getpixel((x, 1)) == key][:2]
    c, d = [y for y in range(h) if picture.getpixel((1, y)) == key][:2]
    xs = [(0, a - 1), (a + 1, b), (b + 1, w)]
    ys = [(0, c - 1), (c + 1, d), (d + 1, h)]
    right, bottom = w - b - 1, h - d - 1
    tx = [(0, a - 1), (a - 1, width - right), (width - right, width)]
    ty = [(0, c - 1), (c - 1, height - bottom), (height - bottom, height)]
    out = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for (sx0, sx1), (dx0, dx1) in zip(xs, tx):
        for (sy0, sy1), (dy0, dy1) in zip(ys, ty):
            if sx1 > sx0 and sy1 > sy0 and dx1 > dx0 and dy1 > dy0:
                out.paste(picture.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.NEAREST), (dx0, dy0))
    return out


def mockup(files):
    """The main window roughly as the program composes it, from the drawn pictures."""
    sys.path.insert(0, HERE)
    from artlib.raster import draw_text, text_centred

    def load(name):
        return Image.open(os.path.join(files, name)).convert("RGBA")

    window = load("main_window_picture.png")
    tabs = ["board", "key_search", "software", "questions", "about", "options"]
    for n, tab in enumerate(tabs):
        window.alpha_composite(load(f"{tab}_tab_{'highlight' if n == 0 else 'normal'}.png"), (6, 48 + 62 * n))
    window.alpha_composite(load("board_page_picture.png").crop((0, 0, 711, 398)), (58, 41))
    skin = load("slot_state0.png")
    hot = load("slot_state1.png")
    names = ["非诚勿扰灯", "DJ搓碟", "鄙视", "超萌MM", "春节序曲", "打雷闪电", "赌神出场", "多人笑声", "防空警报"]
    for k in range(54):
        column, row = divmod(k, 9)
        x = 58 + [13, 128, 243, 358, 485, 600][column]
        y = 41 + 50 + 39 * row
        face = nine_grid(hot if k == 12 else skin, 100, 30)
        window.alpha_composite(face, (x, y))
        if column < 4:
            text_centred(window, (x, y, x + 100, y + 30), names[k % 9], 12, (30, 30, 30))
    strip = load("title_strip_style1.png")
    cells = [(0, 39), (40, 79), (80, 119)] + [(120 + 29 * i, 148 + 29 * i) for i in range(15)]
    x = 680
    for cell in (13, 10, 1):
        x0, x1 = cells[cell - 1]
        piece = strip.crop((x0, 0, x1, 20))
        window.alpha_composite(piece, (x, 0), (0, 1))
        x += x1 - x0
    draw_text(window, 8, 467, "版本号： v3.1", 12, (255, 255, 255), anchor="lm")
    draw_text(window, 505, 467, "音量：", 12, (255, 255, 255), anchor="lm")
    return window


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    zoom = int(sys.argv[2]) if len(sys.argv) > 2 else None
    files = os.path.join(folder, "files")
    for script in sorted(glob.glob(os.path.join(HERE, "*_artwork.py"))):
        subprocess.run([sys.executable, "-B", script, files], check=True, cwd=HERE)
    for path in sorted(glob.glob(os.path.join(files, "*"))):
        stem, ext = os.path.splitext(os.path.basename(path))
        for label, image in frames(path):
            name = f"{stem}{ext.replace('.', '_') if ext != '.png' else ''}{'_' + label if label else ''}.png"
            show(image, zoom).save(os.path.join(folder, name))
            print(os.path.join(folder, name), image.size)
    mockup(files).save(os.path.join(folder, "mockup_main_window.png"))
    print(os.path.join(folder, "mockup_main_window.png"))


if __name__ == "__main__":
    main()
