"""Text extents as the program's renderer measures them.

Liberation Sans Regular at 96 dpi, each glyph loaded with the monochrome
hinting target; the width is the sum of the rounded-down advances, without
kerning. The height is the font's ascender minus its descender at that size.
A text's ink may reach beyond that extent: an accent over a capital above its
first row, a cedilla below its last, a last letter's overhang to the right.
"""

import os

FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"

LABEL_POINTS = 11      # city labels, info panel, answer boxes
TITLE_POINTS = 14      # the country's name in the title panel

_faces = {}
_cache = {}


class FontError(Exception):
    pass


def _face(points):
    face = _faces.get(points)
    if face is None:
        try:
            import freetype
        except ImportError:
            raise FontError("python3-freetype is not installed "
                            "(apt-get install python3-freetype)")
        if not os.path.exists(FONT):
            raise FontError("font %s is missing (apt-get install "
                            "fonts-liberation2)" % FONT)
        face = freetype.Face(FONT)
        face.set_char_size(0, points * 64, 96, 96)
        _faces[points] = face
    return face


def extent(text, points=LABEL_POINTS):
    """(width, height) of text in pixels."""
    key = (text, points)
    if key in _cache:
        return _cache[key]
    import freetype
    face = _face(points)
    flags = freetype.FT_LOAD_DEFAULT | freetype.FT_LOAD_TARGET_MONO
    width = 0
    for ch in text:
        face.load_char(ch, flags)
        width += face.glyph.advance.x >> 6
    height = (face.size.ascender - face.size.descender) >> 6
    _cache[key] = (width, height)
    return width, height


def width(text, points=LABEL_POINTS):
    return extent(text, points)[0]


def render(text, points=LABEL_POINTS):
    """Monochrome pixels of text as the renderer draws it: a list of
    (x, y) relative to the top-left of the text's extent."""
    import freetype
    face = _face(points)
    flags = freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO
    ascender = face.size.ascender >> 6
    pen = 0
    out = []
    for ch in text:
        face.load_char(ch, flags)
        g = face.glyph
        bm = g.bitmap
        pitch = bm.pitch
        buf = bm.buffer
        for r in range(bm.rows):
            for c in range(bm.width):
                if buf[r * pitch + (c >> 3)] & (0x80 >> (c & 7)):
                    out.append((pen + g.bitmap_left + c,
                                ascender - g.bitmap_top + r))
        pen += g.advance.x >> 6
    return out


def ink(text, points=LABEL_POINTS):
    """(left, top, right, bottom), all inclusive, of the pixels render draws,
    relative to the top-left of the text's extent; None for a text without
    ink."""
    key = ("ink", text, points)
    if key not in _cache:
        pixels = render(text, points)
        _cache[key] = None if not pixels else (
            min(x for x, _ in pixels), min(y for _, y in pixels),
            max(x for x, _ in pixels), max(y for _, y in pixels))
    return _cache[key]
