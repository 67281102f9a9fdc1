"""Reader and writer for 16-colour (4 bits a pixel) Windows BMP files.

Pillow saves palette images as 8-bit BMPs, and the program's bitmaps are
16-colour device-dependent bitmaps, so the generators write the file
themselves.  Layout: BITMAPFILEHEADER (14 bytes), BITMAPINFOHEADER (40
bytes), a palette of 16 RGBQUAD entries (blue, green, red, 0), then the rows
bottom-up, two pixels a byte (the left one in the high nibble), each row
padded with zero bytes to a multiple of four bytes.  No compression.

    encode(indices, palette=VGA16) -> bytes     write(path, indices, ...)
    decode(data) -> (indices, palette)          read(path)

indices is a 2-D array of palette indices, row 0 on top.  The reader takes
back exactly this layout and raises BmpError, saying what differs, for
anything else.

Tests: /usr/bin/python3 -m unittest discover -s tools/generate/common
"""

import struct

import numpy as np

from outputs import write_atomic

FILE_HEADER = 14
INFO_HEADER = 40
COLOURS = 16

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

# Header fields that say nothing about the pixels: 96 dots an inch, every
# colour important.  The map picture was first written at 72 dots an inch
# with no colour marked important, and keeps those values (see map/generate.py)
# so that its committed bytes stay the same.
PIXELS_PER_METRE = 3780
IMPORTANT = COLOURS


class BmpError(ValueError):
    """Pixels or palette that cannot be written, or a file that is not a
    4-bit BMP of the kind this module writes."""


def _stride(width):
    return ((width + 1) // 2 + 3) // 4 * 4


def encode(indices, palette=VGA16, pixels_per_metre=PIXELS_PER_METRE,
           important=IMPORTANT):
    """The bytes of the BMP file for a 2-D array of palette indices (row 0 on
    top).  palette: 1 to 16 (r, g, b) tuples; the entries it lacks are
    written black."""
    try:
        pix = np.asarray(indices)
    except (ValueError, TypeError) as e:   # ragged rows
        raise BmpError("pixels are not a rectangle of indices: %s" % e)
    if pix.ndim != 2 or pix.size == 0:
        raise BmpError("pixels must be a non-empty two-dimensional array, "
                       "not of shape %s" % (pix.shape,))
    if pix.dtype.kind not in "iub":
        raise BmpError("pixels must be integers, not %s" % pix.dtype)
    if not 1 <= len(palette) <= COLOURS:
        raise BmpError("palette must have 1 to 16 colours, not %d"
                       % len(palette))
    bad = np.argwhere((pix < 0) | (pix >= len(palette)))
    if len(bad):
        y, x = bad[0]
        raise BmpError("pixel (%d, %d) has index %d, outside the %d-colour "
                       "palette" % (x, y, pix[y, x], len(palette)))
    height, width = pix.shape
    stride = _stride(width)
    rows = np.zeros((height, stride * 2), np.uint8)
    rows[:, :width] = pix[::-1]                      # bottom-up
    image = ((rows[:, 0::2] << 4) | rows[:, 1::2]).tobytes()
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in
                   list(palette) + [(0, 0, 0)] * (COLOURS - len(palette)))
    offset = FILE_HEADER + INFO_HEADER + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", INFO_HEADER, width, height, 1, 4, 0,
                       len(image), pixels_per_metre, pixels_per_metre,
                       COLOURS, important)
    return header + info + pal + image


def write(path, indices, palette=VGA16, **header):
    """Write the BMP of encode(indices, palette, **header) to path."""
    write_atomic(path, encode(indices, palette, **header))


def decode(data):
    """(indices, palette) of a 4-bit BMP held in bytes; indices is a uint8
    array, row 0 on top."""
    if len(data) < FILE_HEADER + INFO_HEADER:
        raise BmpError("file too short for a BMP header (%d bytes)"
                       % len(data))
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    if magic != b"BM":
        raise BmpError("not a BMP file")
    (hsize, width, height, planes, bits, comp, _, _, _, used,
     _) = struct.unpack_from("<IiiHHIIiiII", data, FILE_HEADER)
    if hsize != INFO_HEADER:
        raise BmpError("header is not a BITMAPINFOHEADER (%d bytes)" % hsize)
    if planes != 1 or bits != 4 or comp != 0:
        raise BmpError("not an uncompressed 4-bit BMP (%d bits, compression "
                       "%d)" % (bits, comp))
    if width <= 0 or height <= 0:
        raise BmpError("not a bottom-up BMP of positive size (%d x %d)"
                       % (width, height))
    ncol = used or COLOURS
    if ncol > COLOURS:
        raise BmpError("palette of %d colours" % ncol)
    pal_at = FILE_HEADER + INFO_HEADER
    if offset < pal_at + 4 * ncol:
        raise BmpError("pixel data at %d overlaps the palette" % offset)
    stride = _stride(width)
    if size != len(data) or offset + stride * height > len(data):
        raise BmpError("file size %d does not match the header (%d, pixels "
                       "up to %d)" % (len(data), size, offset + stride * height))
    palette = []
    for i in range(ncol):
        b, g, r, _ = data[pal_at + 4 * i:pal_at + 4 * i + 4]
        palette.append((r, g, b))
    raw = np.frombuffer(data, np.uint8, stride * height, offset)
    raw = raw.reshape(height, stride)
    nib = np.empty((height, stride * 2), np.uint8)
    nib[:, 0::2] = raw >> 4
    nib[:, 1::2] = raw & 15
    return nib[::-1, :width].copy(), palette


def read(path):
    with open(path, "rb") as f:
        return decode(f.read())


def to_rgb(indices, palette=VGA16):
    """An (h, w, 3) uint8 RGB array of the indices in palette."""
    lut = np.array(list(palette) + [(0, 0, 0)] * (COLOURS - len(palette)),
                   np.uint8)
    return lut[np.asarray(indices)]
