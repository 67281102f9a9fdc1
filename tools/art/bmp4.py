"""Reader and writer for 16-colour (4 bits per pixel) Windows BMP files.

Pillow saves palette images as 8-bit BMPs, and the program's bitmaps are
16-colour device-dependent bitmaps, so we write the file ourselves:
BITMAPFILEHEADER, BITMAPINFOHEADER (40 bytes), a 16-entry palette and
bottom-up rows of packed nibbles (left pixel in the high nibble), each row
padded to a multiple of four bytes.
"""

import struct

import numpy as np

# The sixteen standard VGA colours, in the order of the Windows system palette.
VGA16 = [
    (0, 0, 0),        # 0 black
    (128, 0, 0),      # 1 dark red
    (0, 128, 0),      # 2 green
    (128, 128, 0),    # 3 olive
    (0, 0, 128),      # 4 navy
    (128, 0, 128),    # 5 purple
    (0, 128, 128),    # 6 teal
    (192, 192, 192),  # 7 light grey
    (128, 128, 128),  # 8 dark grey
    (255, 0, 0),      # 9 red
    (0, 255, 0),      # 10 lime
    (255, 255, 0),    # 11 yellow
    (0, 0, 255),      # 12 blue
    (255, 0, 255),    # 13 magenta
    (0, 255, 255),    # 14 cyan
    (255, 255, 255),  # 15 white
]

BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)


class BmpError(Exception):
    pass


def encode(indices, palette=VGA16):
    """Bytes of a 4-bit BMP for a 2-D array of palette indices (row 0 on top)."""
    pix = np.asarray(indices)
    if pix.ndim != 2:
        raise BmpError("pixel array must be two-dimensional")
    if pix.size and (pix.min() < 0 or pix.max() > 15):
        raise BmpError("pixel index outside 0..15")
    if len(palette) != 16:
        raise BmpError("palette must have 16 entries")
    height, width = pix.shape
    stride = ((width + 1) // 2 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = pix[y].astype(np.uint8)
        if width % 2:
            row = np.append(row, np.uint8(0))
        packed = (row[0::2] << 4) | row[1::2]
        rows.append(packed.tobytes().ljust(stride, b"\0"))
    image = b"".join(rows)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(pal)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(image),
                       3780, 3780, 16, 16)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return header + info + pal + image


def write(path, indices, palette=VGA16):
    data = encode(indices, palette)
    tmp = str(path) + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    import os
    os.replace(tmp, path)


def decode(data):
    """(indices, palette) of a 4-bit uncompressed BMP with BITMAPINFOHEADER."""
    if len(data) < 54 or data[:2] != b"BM":
        raise BmpError("not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    (size, width, height, planes, bits, comp, _, _, _, used,
     _) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    if size < 40:
        raise BmpError("unsupported BMP header (size %d)" % size)
    if bits != 4 or comp != 0 or planes != 1:
        raise BmpError("expected an uncompressed 4-bit BMP, got %d bits, "
                       "compression %d" % (bits, comp))
    if width <= 0 or height == 0 or width > 10000 or abs(height) > 10000:
        raise BmpError("implausible size %d x %d" % (width, height))
    ncol = used or 16
    if ncol > 16:
        raise BmpError("palette too large")
    pal_at = 14 + size
    if pal_at + 4 * ncol > len(data):
        raise BmpError("truncated palette")
    palette = []
    for i in range(ncol):
        b, g, r, _ = data[pal_at + 4 * i:pal_at + 4 * i + 4]
        palette.append((r, g, b))
    bottom_up = height > 0
    height = abs(height)
    stride = ((width + 1) // 2 + 3) // 4 * 4
    if offset + stride * height > len(data):
        raise BmpError("truncated pixel data")
    raw = np.frombuffer(data, np.uint8, stride * height, offset).reshape(height, stride)
    nib = np.empty((height, stride * 2), np.uint8)
    nib[:, 0::2] = raw >> 4
    nib[:, 1::2] = raw & 15
    pix = nib[:, :width]
    if bottom_up:
        pix = pix[::-1]
    return pix.copy(), palette


def read(path):
    with open(path, "rb") as f:
        return decode(f.read())


def to_rgb(indices, palette=VGA16):
    lut = np.array(list(palette) + [(0, 0, 0)] * (16 - len(palette)), np.uint8)
    return lut[np.asarray(indices)]
