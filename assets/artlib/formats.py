"""File writers of the artwork. Each returns the file's bytes; the same input gives the same bytes.

PNG (true colour) and JPEG go through Pillow; palette PNGs, GIFs and ICOs are written here, so
that their layout (bit depth, palette size, frames, entries) is exactly the one asked for.
"""

import io
import struct
import zlib


def png(image):
    """A PNG of an RGBA (or RGB) Pillow picture, with no metadata chunks."""
    out = io.BytesIO()
    image.save(out, "PNG", compress_level=9)
    return out.getvalue()


def jpeg(image, quality=92, progressive=True):
    """A JFIF file of an RGB picture, 4:4:4, progressive when asked."""
    out = io.BytesIO()
    image.convert("RGB").save(out, "JPEG", quality=quality, progressive=progressive, optimize=True,
                              subsampling=0)
    return out.getvalue()


def _chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)


def palette_png(rows, palette, alphas, bits=4):
    """An indexed-colour PNG (colour type 3) of the given bit depth.

    rows: lists of palette indices, all of one length; palette: (r, g, b) entries (at most
    2 ** bits); alphas: the alpha of the first entries (tRNS), the rest are opaque.
    """
    height = len(rows)
    width = len(rows[0])
    if len(palette) > 1 << bits:
        raise ValueError("palette larger than the bit depth allows")
    per_byte = 8 // bits
    raw = bytearray()
    for row in rows:
        if len(row) != width or any(not 0 <= i < len(palette) for i in row):
            raise ValueError("bad row")
        raw.append(0)  # filter: none
        for start in range(0, width, per_byte):
            byte = 0
            for k in range(per_byte):
                index = row[start + k] if start + k < width else 0
                byte |= index << (8 - bits * (k + 1))
            raw.append(byte)
    ihdr = struct.pack(">IIBBBBB", width, height, bits, 3, 0, 0, 0)
    plte = bytes(c for entry in palette for c in entry)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"PLTE", plte) +
            _chunk(b"tRNS", bytes(alphas)) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            _chunk(b"IEND", b""))


def _lzw(indices, min_code_size=8):
    """GIF's variable-length LZW of the 8-bit indices, least significant bit first."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bits = 0
    nbits = 0

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def fresh():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, size = fresh()
    emit(clear, size)
    word = b""
    for index in indices:
        longer = word + bytes([index])
        if longer in table:
            word = longer
            continue
        emit(table[word], size)
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            # The reader adds its entry one code later, so it widens its codes one code later.
            if next_code > 1 << size and size < 12:
                size += 1
        else:
            emit(clear, size)
            table, next_code, size = fresh()
        word = bytes([index])
    if word:
        emit(table[word], size)
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(width, height, palette, frames, transparent=None, loop=False):
    """A GIF89a with a 256-entry global colour table.

    palette: up to 256 (r, g, b) entries (padded with black); frames: (indices, delay in
    hundredths of a second) pairs, each a whole width x height picture; transparent: the
    transparent index or None; loop: add the looping-animation block (repeat forever).
    Frames of an animation are restored to the background before the next (disposal 2).
    """
    if len(palette) > 256:
        raise ValueError("more than 256 colours")
    table = bytes(c for entry in palette for c in entry) + bytes(3 * (256 - len(palette)))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0xF7, 0, 0)  # global table of 2 ** (7 + 1) entries
    out += table
    if loop:
        out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\x00"
    animated = len(frames) > 1
    for indices, delay in frames:
        if len(indices) != width * height:
            raise ValueError("frame of the wrong size")
        if animated or transparent is not None:
            flags = (2 << 2 if animated else 0) | (1 if transparent is not None else 0)
            out += b"\x21\xF9\x04" + struct.pack("<BHB", flags, delay, transparent or 0) + b"\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data = _lzw(indices)
        out.append(8)
        for start in range(0, len(data), 255):
            block = data[start:start + 255]
            out.append(len(block))
            out += block
        out.append(0)
    out.append(0x3B)
    return bytes(out)


def ico(images):
    """An icon file of RGBA Pillow pictures (each at most 256 px), in the given order.

    Each entry is a 32-bit DIB with its AND mask (set where alpha is 0), the form every icon
    reader takes.
    """
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = bytearray()
    bodies = bytearray()
    offset = len(header) + 16 * len(images)
    for image in images:
        width, height = image.size
        rgba = image.convert("RGBA")
        pixels = rgba.tobytes()
        xor = bytearray()
        mask = bytearray()
        mask_stride = ((width + 31) // 32) * 4
        for y in range(height - 1, -1, -1):  # bottom row first
            row = pixels[y * width * 4:(y + 1) * width * 4]
            mask_row = bytearray(mask_stride)
            for x in range(width):
                r, g, b, a = row[4 * x:4 * x + 4]
                xor += bytes((b, g, r, a))
                if a == 0:
                    mask_row[x // 8] |= 0x80 >> (x % 8)
            mask += mask_row
        info = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        body = info + xor + mask
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(body), offset)
        bodies += body
        offset += len(body)
    return bytes(header + entries + bodies)
