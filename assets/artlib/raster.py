"""Anti-aliased drawing by supersampling, in pixel-edge coordinates.

Shapes are drawn as coverage masks SCALE times larger and reduced by averaging (Image.BOX), which
gives each pixel the share of it that the shape covers. Colours are applied at the final size, so
a mask can be filled with a flat colour or a gradient. Coordinates are pixel edges: the rectangle
(0, 0, 2, 1) covers exactly the pixels (0, 0) and (1, 0).
"""

from PIL import Image, ImageDraw

from artlib.fonts import font

SCALE = 4


class Mask:
    """A coverage mask of width x height pixels, drawn SCALE times larger."""

    def __init__(self, width, height, scale=SCALE):
        self.size = (width, height)
        self.s = scale
        self.big = Image.new("L", (width * scale, height * scale), 0)
        self.draw = ImageDraw.Draw(self.big)

    def _box(self, x0, y0, x1, y1):
        s = self.s
        return [round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1]

    def _points(self, points):
        return [(x * self.s, y * self.s) for x, y in points]

    def rect(self, x0, y0, x1, y1, value=255):
        self.draw.rectangle(self._box(x0, y0, x1, y1), fill=value)
        return self

    def round_rect(self, x0, y0, x1, y1, radius, value=255):
        box = self._box(x0, y0, x1, y1)
        r = round(radius * self.s)
        if r <= 0:
            self.draw.rectangle(box, fill=value)
        else:
            self.draw.rounded_rectangle(box, radius=r, fill=value)
        return self

    def ellipse(self, x0, y0, x1, y1, value=255):
        self.draw.ellipse(self._box(x0, y0, x1, y1), fill=value)
        return self

    def polygon(self, points, value=255):
        self.draw.polygon(self._points(points), fill=value)
        return self

    def lines(self, points, width, value=255, closed=False):
        """A polyline of the given width with round joints and round ends."""
        pts = self._points(points)
        if closed:
            pts = pts + pts[:1]
        w = max(1, round(width * self.s))
        self.draw.line(pts, fill=value, width=w, joint="curve")
        r = w / 2
        for x, y in (pts if not closed else pts[:-1]):
            self.draw.ellipse([x - r, y - r, x + r - 1, y + r - 1], fill=value)
        return self

    def arc(self, x0, y0, x1, y1, start, end, width, value=255):
        """Part of the ellipse in the box, degrees clockwise from 3 o'clock, drawn width wide."""
        self.draw.arc(self._box(x0, y0, x1, y1), start, end, fill=value, width=max(1, round(width * self.s)))
        return self

    def round_ring(self, x0, y0, x1, y1, radius, width):
        """The band between a rounded rectangle and the same one moved in by width."""
        self.round_rect(x0, y0, x1, y1, radius)
        self.round_rect(x0 + width, y0 + width, x1 - width, y1 - width, max(0, radius - width), value=0)
        return self

    def reduced(self):
        return self.big.resize(self.size, Image.BOX)


def colour_image(size, colour):
    """A flat RGB picture."""
    return Image.new("RGB", size, tuple(colour[:3]))


def mix(a, b, t):
    """The colour t of the way from a to b, rounded."""
    return tuple(round(p + (q - p) * t) for p, q in zip(a, b))


def vertical_gradient(size, top, bottom, y0=0, y1=None):
    """RGB picture shading from top (row y0 and above) to bottom (row y1 - 1 and below)."""
    width, height = size
    y1 = height if y1 is None else y1
    image = Image.new("RGB", size)
    span = max(1, y1 - y0 - 1)
    for y in range(height):
        t = min(1.0, max(0.0, (y - y0) / span))
        image.paste(mix(top, bottom, t), (0, y, width, y + 1))
    return image


def paint(target, mask, colour, opacity=1.0):
    """Composites colour (an RGB triple or an RGB picture of the target's size) through mask."""
    if isinstance(mask, Mask):
        mask = mask.reduced()
    source = colour if isinstance(colour, Image.Image) else colour_image(target.size, colour)
    layer = source.convert("RGBA")
    alpha = mask if opacity >= 1.0 else mask.point(lambda v: round(v * opacity))
    layer.putalpha(alpha)
    target.alpha_composite(layer)


def text_size(text, size):
    left, top, right, bottom = font(size).getbbox(text)
    return right - left, bottom - top


def draw_text(target, x, y, text, size, colour, anchor="la", opacity=1.0):
    """Text of the given pixel size, drawn at the final size (hinted, anti-aliased by FreeType)."""
    layer = Image.new("RGBA", target.size, (0, 0, 0, 0))
    fill = tuple(colour[:3]) + (round(255 * opacity),)
    ImageDraw.Draw(layer).text((x, y), text, font=font(size), fill=fill, anchor=anchor)
    target.alpha_composite(layer)


def text_centred(target, box, text, size, colour, opacity=1.0):
    """Text centred in the box (x0, y0, x1, y1) by its ink."""
    x0, y0, x1, y1 = box
    left, top, right, bottom = font(size).getbbox(text, anchor="ls")
    x = (x0 + x1 - (right - left)) / 2 - left
    y = (y0 + y1 - (bottom - top)) / 2 - top
    draw_text(target, round(x), round(y), text, size, colour, anchor="ls", opacity=opacity)


def blank(width, height, colour=(0, 0, 0, 0)):
    return Image.new("RGBA", (width, height), colour)
