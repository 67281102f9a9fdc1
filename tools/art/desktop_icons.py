"""The program's icon at the sizes a desktop shows, as PNGs for share/icons/hicolor/.

    files(make_art.icon) -> {"icon-16.png": bytes, ..., "icon-256.png": bytes}

Each size is the icon drawn anew at that size, not a scaled copy: the
32-pixel one is the program's own icon, pixel for pixel.  The PNGs hold the sixteen VGA
colours as their palette and no time stamp or text, so two runs give the same bytes.
"""

import io
import os

from PIL import Image

import bmp4

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "resources", "desktop", "icons")
SIZES = (16, 32, 48, 64, 128, 256)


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
