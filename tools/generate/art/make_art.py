#!/usr/bin/python3
"""Draws the program's small pictures, the About picture, the logo and the icon.

    /usr/bin/python3 tools/generate/art/make_art.py [--check]

Everything is drawn in the sixteen VGA colours with hard pixel edges and
written as 16-colour BMPs into resources/art/, plus a contact sheet of all of
them in build/art/contact.png; the icon is also drawn at the desktop's sizes
as PNGs into resources/desktop/icons/ and as the Windows icon file
resources/windows/program.ico (desktop_icons.py).  The About picture is built around a drawing of
Europe made from the program's own map, resources/map/background.bmp.

The output depends on nothing but this script, its font and the map picture:
two runs give the same bytes.  --check regenerates into memory and compares
with the committed files instead of writing.
"""

import argparse
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "common"))
import bmp4  # noqa: E402
import desktop_icons  # noqa: E402
import outputs  # noqa: E402
from bmp4 import (BLACK, BLUE, CYAN, GREEN, GREY, LIME, MAROON, NAVY,  # noqa: E402
                  OLIVE, RED, SILVER, TEAL, WHITE, YELLOW)

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
OUT = os.path.join(ROOT, "resources", "art")
MAP = os.path.join(ROOT, "resources", "map", "background.bmp")
SHEET = os.path.join(ROOT, "build", "art", "contact.png")
FONT_DIR = "/usr/share/fonts/truetype/liberation2"


def font_path(bold=False):
    name = "LiberationSans-Bold.ttf" if bold else "LiberationSans-Regular.ttf"
    path = os.path.join(FONT_DIR, name)
    if not os.path.exists(path):
        sys.exit("make_art: font %s is missing (apt-get install fonts-liberation2)" % path)
    return path


def font(size, bold=False):
    return ImageFont.truetype(font_path(bold), size)


def program_text(text, points, bold=False):
    """The text as the program draws its own: Liberation Sans at `points` on its 96-dpi screen,
    every glyph hinted for one-bit output and set at the whole-pixel advance of the one before
    it, without kerning.  Returns the ink as a boolean mask whose top-left corner is that of
    the text's cell (ascender plus descender high), and the width of the cell: the sum of the
    advances."""
    try:
        import freetype
    except ImportError:
        sys.exit("make_art: python3-freetype is missing (apt-get install python3-freetype)")
    face = freetype.Face(font_path(bold))
    face.set_char_size(0, points * 64, 96, 96)
    ascent, descent = face.size.ascender >> 6, -(face.size.descender >> 6)
    flags = freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO
    ink, pen = [], 0
    for ch in text:
        face.load_char(ch, flags)
        g = face.glyph
        bm = g.bitmap
        for r in range(bm.rows):
            for c in range(bm.width):
                if bm.buffer[r * bm.pitch + (c >> 3)] & (0x80 >> (c & 7)):
                    ink.append((ascent - g.bitmap_top + r, pen + g.bitmap_left + c))
        pen += g.advance.x >> 6
    if any(x < 0 for _, x in ink):
        sys.exit("make_art: %r has ink left of its cell" % text)
    mask = np.zeros((max([ascent + descent] + [y + 1 for y, _ in ink]),
                     max([pen] + [x + 1 for _, x in ink])), bool)
    for y, x in ink:
        if y >= 0:
            mask[y, x] = True
    return mask, pen


def canvas(w, h, fill):
    """A palette-index canvas; ImageDraw on mode L never blends, so edges stay hard."""
    img = Image.new("L", (w, h), fill)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"  # one-bit glyphs, no anti-aliasing
    return img, d


def pixels(img):
    return np.array(img, dtype=np.uint8)


# --------------------------------------------------------------------------
# City dots and the capital's star

def dot(body, light, shade, ground=GREEN):
    """A 14 x 14 ball with a black rim, a highlight and a shaded lower right.

    The corners are the zoom pictures' land colour: a city always sits on its
    country, so the square that is copied around the ball does not show."""
    n = 14
    a = np.full((n, n), ground, np.uint8)
    c = (n - 1) / 2.0
    r = 6.45
    for y in range(n):
        for x in range(n):
            d = math.hypot(x - c, y - c)
            if d > r:
                continue
            if d > r - 1.15:
                a[y, x] = BLACK
            elif (x - c) + (y - c) > 4.2 - 0.0 and d > r - 2.6:
                a[y, x] = shade
            else:
                a[y, x] = body
    for (x, y) in [(4, 3), (5, 3), (3, 4), (4, 4), (3, 5)]:
        a[y, x] = light
    return a


STAR = """
.......#.......
......###......
......###......
.....#####.....
###############
.#############.
..###########..
...#########...
....#######....
....#######....
...#########...
...####.####...
..####...####..
..###.....###..
.##.........##.
"""


def star(ground=GREEN):
    """15 x 15 five-pointed star: red, black rim, lit from the top left."""
    rows = STAR.strip().splitlines()
    shape = np.array([[ch == "#" for ch in row] for row in rows])
    a = np.full(shape.shape, ground, np.uint8)
    pad = np.pad(shape, 1)
    up, down = pad[:-2, 1:-1], pad[2:, 1:-1]
    left, right = pad[1:-1, :-2], pad[1:-1, 2:]
    rim = shape & ~(up & down & left & right)
    inner = shape & ~rim
    a[shape] = RED
    a[rim] = BLACK
    pin = np.pad(rim, 1)
    cols = np.arange(shape.shape[1])[None, :]
    a[inner & pin[:-2, 1:-1] & (cols <= 7)] = YELLOW   # top faces, left half
    return a


# --------------------------------------------------------------------------
# Right and wrong marks

def bevel_box(d, x0, y0, x1, y1, light, dark, width):
    """A raised frame: light on the top and left, dark on the bottom and right."""
    for i in range(width):
        d.line([(x0 + i, y1 - i), (x0 + i, y0 + i), (x1 - i, y0 + i)], fill=light)
        d.line([(x1 - i, y0 + i + 1), (x1 - i, y1 - i), (x0 + i + 1, y1 - i)], fill=dark)


def card(n, field):
    """The opaque card a mark stands on: black edge, raised bevel, white field."""
    img, d = canvas(n, n, field)
    d.rectangle([0, 0, n - 1, n - 1], outline=BLACK)
    d.rectangle([1, 1, n - 2, n - 2], outline=BLACK)
    bevel_box(d, 2, 2, n - 3, n - 3, WHITE, GREY, 4)
    d.rectangle([6, 6, n - 7, n - 7], outline=SILVER)
    d.rectangle([7, 7, n - 8, n - 8], outline=BLACK)
    return img, d


def shift(m, dx, dy):
    """m moved by (dx, dy); what moves in from outside is false."""
    h, w = m.shape
    out = np.zeros_like(m)
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    out[yd, xd] = m[ys, xs]
    return out


def dilate(m, r):
    out = m.copy()
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= r * r + r:
                out |= shift(m, dx, dy)
    return out


def polygon_mask(w, h, poly):
    img, d = canvas(w, h, 0)
    d.polygon(poly, fill=1)
    return pixels(img) == 1


def solid_mark(poly, body, light, dark):
    """A bold shape on the card: black outline, bevelled edges, a drop shadow."""
    n = 230
    img, _ = card(n, WHITE)
    a = pixels(img)
    m = polygon_mask(n, n, poly)
    edge = dilate(m, 3)
    a[shift(edge, 8, 8) & ~edge] = SILVER
    a[edge] = BLACK
    a[m] = body
    a[m & ~shift(m, 4, 4)] = light   # the faces towards the top left
    a[m & ~shift(m, -4, -4)] = dark  # the faces towards the bottom right
    return a


def tick():
    poly = [(36, 120), (68, 88), (100, 120), (164, 44), (196, 76), (100, 184)]
    return solid_mark(poly, GREEN, LIME, TEAL)


def cross():
    c, arm, half = 116, 80, 20
    base = [(half, arm), (-half, arm), (-half, half), (-arm, half), (-arm, -half),
            (-half, -half), (-half, -arm), (half, -arm), (half, -half), (arm, -half),
            (arm, half), (half, half)]
    k = math.cos(math.pi / 4)
    poly = [(c + (x - y) * k, c + (x + y) * k) for x, y in base]
    return solid_mark(poly, RED, WHITE, MAROON)


# --------------------------------------------------------------------------
# Logo: the name on a flying arrow whose tail quivers when it lands

LOGO_W, LOGO_H = 435, 75
BAND = NAVY  # the band colour the logo and the About picture share


def lettered(d, x, y, text, f, spacing, fill):
    for ch in text:
        d.text((x, y), ch, font=f, fill=fill)
        x += f.getlength(ch) + spacing
    return x


def logo():
    img, d = canvas(LOGO_W, LOGO_H, BAND)
    # The arrow: head on the left, shaft under the name, fletching at the
    # right edge.  Its tail is what the wobble shakes.
    sy = 63  # top row of the three-row shaft
    d.rectangle([24, sy, 372, sy + 2], fill=WHITE)
    d.line([(24, sy + 3), (372, sy + 3)], fill=GREY)
    d.polygon([(3, sy + 1), (34, sy - 10), (27, sy + 1), (34, sy + 12)], fill=RED)
    d.line([(3, sy + 1), (34, sy - 10)], fill=YELLOW)
    d.line([(3, sy + 1), (27, sy + 1)], fill=YELLOW)
    for i, x in enumerate(range(352, 420, 10)):
        # Feathers, slanted back from the shaft, red and white in turn.
        colour = RED if i % 2 == 0 else WHITE
        d.polygon([(x, sy), (x + 8, sy), (x + 19, sy - 12), (x + 11, sy - 12)], fill=colour)
        d.polygon([(x, sy + 2), (x + 8, sy + 2), (x + 19, sy + 14), (x + 11, sy + 14)],
                  fill=colour)
    f = font(64, bold=True)
    text = "Tarnwick"
    _, top, _, _ = d.textbbox((0, 0), text, font=f)
    x0, y0 = 40, 3 - top
    for k in (4, 3, 2):
        lettered(d, x0 + k, y0 + k, text, f, 6, MAROON if k > 2 else RED)
    lettered(d, x0, y0, text, f, 6, YELLOW)
    a = pixels(img)
    # Three clear rows top and bottom: the wobble moves bands by up to 3 rows.
    a[:3, :] = BAND
    a[-3:, :] = BAND
    return a


# --------------------------------------------------------------------------
# Icon 1905: a globe turned to Europe

def icon(n=32):
    """Europe on a small map sheet, squeezed from the map picture, in a black frame.

    The program's icon is 32 pixels; the desktop's sizes are drawn the same way, the frame
    a pixel wide for every 32 pixels of side."""
    f = max(1, n // 32)
    a = np.full((n, n), BLACK, np.uint8)
    classes = europe_classes(n - 2 * f, n - 2 * f)
    a[f:n - f, f:n - f] = np.choose(classes, [BLUE, GREEN, OLIVE])
    return a


def europe_classes(w, h):
    """The map picture squeezed to w x h: 0 water, 1 a country, 2 other land."""
    m = load_map()
    out = np.zeros((h, w), np.uint8)
    if m is None:
        return out
    pix, pal = m
    cls = np.zeros(pix.shape, np.int8) - 1  # -1: border, ignored
    for i, (r, g, b) in enumerate(pal):
        if (r, g, b) == (0, 0, 0):
            continue
        cls[pix == i] = 1 if (r, g, b) == (0, 128, 0) else (0 if b > r and b > g else 2)
    x0, y0, side = 60, 0, 420  # the square from Iceland to Crete, Portugal to the Volga
    for y in range(h):
        for x in range(w):
            top, bottom = y0 + y * side // h, y0 + (y + 1) * side // h
            left, right = x0 + x * side // w, x0 + (x + 1) * side // w
            votes = np.zeros(3, np.int64)
            grow = 0
            # A block that holds only border pixels (at large sizes) takes its neighbours'.
            while not votes.any() and grow < 3:
                blk = cls[max(top - grow, 0):bottom + grow, max(left - grow, 0):right + grow]
                votes = np.bincount(blk[blk >= 0].ravel(), minlength=3)
                grow += 1
            out[y, x] = int(np.argmax(votes))
    return out


_MAP = []


def load_map():
    if not _MAP:
        if os.path.exists(MAP):
            try:
                _MAP.append(bmp4.read(MAP))
            except bmp4.BmpError as e:
                sys.exit("make_art: %s: %s" % (os.path.relpath(MAP, ROOT), e))
        else:
            _MAP.append(None)
    return _MAP[0]


# --------------------------------------------------------------------------

def build(with_about=True):
    items = [
        ("BITMAP", "BITMAP_BLUEDOT", "bluedot.bmp", dot(BLUE, CYAN, NAVY)),
        ("BITMAP", "BITMAP_YELLDOT", "yelldot.bmp", dot(YELLOW, WHITE, OLIVE)),
        ("BITMAP", "BITMAP_STAR", "star.bmp", star()),
        ("BITMAP", "BITMAP_CORRECT_ANSWER", "correct.bmp", tick()),
        ("BITMAP", "BITMAP_WRONG_ANSWER", "wrong.bmp", cross()),
        ("BITMAP", "BITMAP_LOGO", "logo.bmp", logo()),
        ("ICON", "1905", "icon.bmp", icon()),
    ]
    if with_about:
        import about
        items.insert(5, ("BITMAP", "BITMAP_ABOUT", "about.bmp", about.about(load_map(), logo())))
    return items


SIZES = {
    "BITMAP_BLUEDOT": (14, 14), "BITMAP_YELLDOT": (14, 14), "BITMAP_STAR": (15, 15),
    "BITMAP_CORRECT_ANSWER": (230, 230), "BITMAP_WRONG_ANSWER": (230, 230),
    "BITMAP_ABOUT": (500, 425), "BITMAP_LOGO": (435, 75), "1905": (32, 32),
}


def manifest(items):
    lines = ["# Pictures of the program: TYPE NAME FILE, files relative to this folder.",
             "# Generated by tools/generate/art/make_art.py; do not edit the pictures by hand."]
    for typ, name, fname, _ in items:
        lines.append("%s %s %s" % (typ, name, fname))
    return "\n".join(lines) + "\n"


def contact_sheet(items, path):
    """All pictures on one sheet: small ones magnified, big ones at 1:1 and 2:1."""
    tiles = []
    for _, name, _, a in items:
        h, w = a.shape
        z = 8 if w <= 32 else (1 if w > 300 else 2)
        rgb = Image.fromarray(bmp4.to_rgb(a)).resize((w * z, h * z), Image.NEAREST)
        tiles.append((name, rgb))
    # Dots and star also shown on a mock zoom picture at 1:1 and 4:1.
    demo = demo_cities(items)
    tiles.append(("cities on a zoom picture, 1:1 and 4:1", demo))
    by = {name: a for _, name, _, a in items}
    if "BITMAP_ABOUT" in by:
        tiles.append(("About box at rest, with the OK button's place", about_at_rest(by)))
    pad = 16
    width = 1100
    x = y = pad
    row_h = 0
    placed = []
    label = font(12)
    for name, im in tiles:
        if x + im.width + pad > width:
            x = pad
            y += row_h + pad + 16
            row_h = 0
        placed.append((x, y, name, im))
        x += im.width + pad
        row_h = max(row_h, im.height)
    sheet = Image.new("RGB", (width, y + row_h + pad + 16), (96, 96, 96))
    d = ImageDraw.Draw(sheet)
    for x, y, name, im in placed:
        sheet.paste(im, (x, y + 16))
        d.text((x, y), name, fill=(255, 255, 255), font=label)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.save(path)


def about_at_rest(by):
    a = by["BITMAP_ABOUT"].copy()
    logo = by["BITMAP_LOGO"]
    a[290:290 + logo.shape[0], 50:50 + logo.shape[1]] = logo
    a[374:415, 218] = a[374:415, 281] = BLACK
    a[374, 218:282] = a[414, 218:282] = BLACK
    return Image.fromarray(bmp4.to_rgb(a))


def demo_cities(items):
    by = {name: a for _, name, _, a in items}
    w, h = 170, 70
    img, d = canvas(w, h, SILVER)
    d.polygon([(10, 60), (30, 5), (160, 8), (165, 66)], fill=GREEN, outline=BLACK)
    a = pixels(img)
    f = font(15)  # 11 points at 96 dpi

    def city(x, y, name, mark, fg, bg):
        im = Image.fromarray(a)
        dd = ImageDraw.Draw(im)
        dd.fontmode = "1"
        l, t, r, b = dd.textbbox((0, 0), name, font=f)
        tw, th = r, 17
        dd.rectangle([x + 14, y - 1, x + 14 + tw + 2 - 1, y + th + 1 - 1], outline=BLACK, fill=bg)
        dd.text((x + 15, y), name, font=f, fill=fg)
        a[:] = pixels(im)
        m = by[mark]
        a[y + 2:y + 2 + m.shape[0], x:x + m.shape[1]] = m

    city(40, 10, "Valletta", "BITMAP_STAR", BLACK, WHITE)
    city(40, 40, "Sliema", "BITMAP_YELLDOT", BLACK, WHITE)
    city(110, 40, "Rabat", "BITMAP_BLUEDOT", WHITE, BLACK)
    rgb = Image.fromarray(bmp4.to_rgb(a))
    big = rgb.resize((w * 4, h * 4), Image.NEAREST)
    out = Image.new("RGB", (w + 10 + w * 4, h * 4), (96, 96, 96))
    out.paste(rgb, (0, 0))
    out.paste(big, (w + 10, 0))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true",
                    help="compare with the committed files instead of writing")
    ap.add_argument("--no-about", action="store_true",
                    help="skip the About picture (when the map is not there yet)")
    args = ap.parse_args()
    with_about = not args.no_about
    if with_about and load_map() is None:
        sys.exit("make_art: %s is missing; the About picture is drawn from it "
                 "(run the map generator first, or pass --no-about)" % os.path.relpath(MAP, ROOT))
    items = build(with_about)
    for typ, name, fname, a in items:
        want = SIZES[name]
        if (a.shape[1], a.shape[0]) != want:
            sys.exit("make_art: %s came out %dx%d, expected %dx%d"
                     % (name, a.shape[1], a.shape[0], want[0], want[1]))
    files = {fname: bmp4.encode(a) for _, _, fname, a in items}
    files["manifest.txt"] = manifest(items).encode("ascii")
    icons = desktop_icons.files(icon)
    windows = {desktop_icons.ICO_NAME: desktop_icons.ico(icons)}
    if args.check:
        outputs.check_files("make_art", OUT, files)
        outputs.check_files("make_art", desktop_icons.OUT, icons)
        outputs.check_files("make_art", desktop_icons.WINDOWS_OUT, windows)
        return
    outputs.write_files(OUT, files)
    outputs.write_files(desktop_icons.OUT, icons)
    outputs.write_files(desktop_icons.WINDOWS_OUT, windows)
    # Read every picture back: what the program embeds must decode to its size.
    for _, name, fname, a in items:
        back, _ = bmp4.read(os.path.join(OUT, fname))
        if not np.array_equal(back, a):
            sys.exit("make_art: %s does not read back" % fname)
    contact_sheet(items, SHEET)
    print("make_art: wrote %d files to %s, %d icons to %s, contact sheet %s"
          % (len(files), os.path.relpath(OUT, ROOT), len(icons),
             os.path.relpath(desktop_icons.OUT, ROOT), os.path.relpath(SHEET, ROOT)))


if __name__ == "__main__":
    main()
