"""16-colour (4 bits a pixel) Windows BMP files.

Layout: BITMAPFILEHEADER (14 bytes), BITMAPINFOHEADER (40 bytes), a palette
of 16 RGBQUAD entries, then the rows bottom-up, two pixels a byte (the left
one in the high nibble), each row padded with zero bytes to a multiple of
four bytes.  No compression.  Pillow writes palette images as 8-bit BMPs,
which is why this module exists.

    write_bmp4(path, width, height, palette, pixel_rows)
    read_bmp4(path) -> (width, height, palette, pixel_rows)

pixel_rows are top-down: pixel_rows[0] is the top row of the picture.
"""

import struct

FILE_HEADER = 14
INFO_HEADER = 40
COLOURS = 16


class BmpError(Exception):
    """The file is not a 4-bit BMP of the kind this module writes."""


def _row_bytes(width):
    return ((width + 1) // 2 + 3) // 4 * 4


def encode_bmp4(width, height, palette, pixel_rows):
    """The bytes of the BMP file."""
    if not (isinstance(width, int) and isinstance(height, int)
            and width > 0 and height > 0):
        raise ValueError("width and height must be positive integers")
    if not 1 <= len(palette) <= COLOURS:
        raise ValueError("palette must have 1 to 16 colours")
    rows = [list(r) for r in pixel_rows]
    if len(rows) != height:
        raise ValueError("expected %d rows, got %d" % (height, len(rows)))
    stride = _row_bytes(width)
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = rows[y]
        if len(row) != width:
            raise ValueError("row %d has %d pixels, not %d" %
                             (y, len(row), width))
        packed = bytearray(stride)
        for x, v in enumerate(row):
            v = int(v)
            if not 0 <= v < len(palette):
                raise ValueError("pixel (%d, %d) has index %d, outside the "
                                 "palette" % (x, y, v))
            if x % 2 == 0:
                packed[x // 2] = v << 4
            else:
                packed[x // 2] |= v
        data += packed
    pal = bytearray()
    for i in range(COLOURS):
        r, g, b = palette[i] if i < len(palette) else (0, 0, 0)
        pal += bytes((b, g, r, 0))
    offset = FILE_HEADER + INFO_HEADER + len(pal)
    size = offset + len(data)
    head = struct.pack("<2sIHHI", b"BM", size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", INFO_HEADER, width, height, 1, 4, 0,
                       len(data), 2835, 2835, COLOURS, 0)
    return bytes(head + info + pal + data)


def write_bmp4(path, width, height, palette, pixel_rows):
    """Write a 4-bit BMP.  palette: up to 16 (r, g, b) tuples (missing
    entries are written black); pixel_rows: height rows of width palette
    indices, top row first."""
    blob = encode_bmp4(width, height, palette, pixel_rows)
    with open(path, "wb") as f:
        f.write(blob)


def decode_bmp4(blob):
    """(width, height, palette, pixel_rows) of a 4-bit BMP held in bytes;
    the rows come top-down.  Raises BmpError for anything else."""
    if len(blob) < FILE_HEADER + INFO_HEADER + 4 * COLOURS:
        raise BmpError("file too short for a BMP header")
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", blob, 0)
    if magic != b"BM":
        raise BmpError("not a BMP file")
    (hsize, width, height, planes, bits, comp, _, _, _, used,
     _) = struct.unpack_from("<IiiHHIIiiII", blob, FILE_HEADER)
    if hsize != INFO_HEADER:
        raise BmpError("header is not a BITMAPINFOHEADER (%d bytes)" % hsize)
    if planes != 1 or bits != 4 or comp != 0:
        raise BmpError("not an uncompressed 4-bit BMP (bits %d, "
                       "compression %d)" % (bits, comp))
    if width <= 0 or height <= 0:
        raise BmpError("not a bottom-up BMP of positive size")
    n = used or COLOURS
    if n > COLOURS:
        raise BmpError("palette of %d colours" % n)
    pal_at = FILE_HEADER + INFO_HEADER
    palette = []
    for i in range(n):
        b, g, r, _ = blob[pal_at + 4 * i: pal_at + 4 * i + 4]
        palette.append((r, g, b))
    stride = _row_bytes(width)
    if size != len(blob) or offset + stride * height > len(blob):
        raise BmpError("file size does not match the header")
    rows = []
    for y in range(height):
        at = offset + (height - 1 - y) * stride
        line = blob[at: at + stride]
        row = []
        for x in range(width):
            byte = line[x // 2]
            row.append(byte >> 4 if x % 2 == 0 else byte & 15)
        rows.append(row)
    return width, height, palette, rows


def read_bmp4(path):
    with open(path, "rb") as f:
        return decode_bmp4(f.read())
