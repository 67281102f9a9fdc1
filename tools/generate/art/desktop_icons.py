"""The program's icon at the sizes a desktop shows, as PNGs for share/icons/hicolor/, and
the Windows icon file made of the same PNGs.

    files(make_art.icon) -> {"icon-16.png": bytes, ..., "icon-256.png": bytes}
    ico(files) -> the bytes of the .ico the Windows program carries as its icon resource

Each size is the icon drawn anew at that size, not a scaled copy: the
32-pixel one is the program's own icon, pixel for pixel.  The PNGs hold the sixteen VGA
colours as their palette and no time stamp or text, so two runs give the same bytes.
"""

import io
import os
import struct

from PIL import Image

import bmp4

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
OUT = os.path.join(ROOT, "resources", "desktop", "icons")
SIZES = (16, 32, 48, 64, 128, 256)
WINDOWS_OUT = os.path.join(ROOT, "resources", "windows")
ICO_NAME = "program.ico"
# The sizes Windows shows: title bar and task bar, desktop, folder views, large views.
ICO_SIZES = (16, 32, 48, 256)


def file_name(n):
    return "icon-%d.png" % n


def encode_png(indices):
    img = Image.fromarray(indices, "P")
    img.putpalette([c for rgb in bmp4.VGA16 for c in rgb])
    out = io.BytesIO()
    img.save(out, "PNG", optimize=False, compress_level=9)
    return out.getvalue()


def files(draw):
    """draw(n) -> the n x n icon as palette indices."""
    return {file_name(n): encode_png(draw(n)) for n in SIZES}


def ico(icons):
    """An .ico file holding the PNGs of ICO_SIZES: the header, one 16-byte entry each (a width
    and height of 0 stand for 256; 16 colours at 4 bits), then the PNGs in that order."""
    head = struct.pack("<HHH", 0, 1, len(ICO_SIZES))
    entries, images = b"", b""
    offset = len(head) + 16 * len(ICO_SIZES)
    for n in ICO_SIZES:
        png = icons[file_name(n)]
        side = n % 256
        entries += struct.pack("<BBBBHHII", side, side, 16, 0, 1, 4, len(png), offset + len(images))
        images += png
    return head + entries + images
