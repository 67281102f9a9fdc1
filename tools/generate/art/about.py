"""The About picture: Europe from the program's own map, the name, a line on what the
program does and the credits, around a clear band for the sliding logo and a clear place
for the OK button.

Places that the About box relies on (the logo rests at (50, 290) and shakes by up to three
rows; the OK button stands at 218, 374, 64 x 41):
    rows 287..368, full width: the logo's band, one plain colour (the logo's own);
    x 218..282, y 374..415: kept plain for the button.
"""

from collections import deque

import numpy as np
from PIL import Image

from bmp4 import BLACK, BLUE, GREEN, NAVY, OLIVE, SILVER, WHITE

W, H = 500, 425
BAND_TOP, BAND_BOTTOM = 287, 368  # inclusive
OK_BOX = (218, 374, 282, 415)     # inclusive corners
MAP_ROWS = BAND_TOP - 1           # the map fills rows 0..285, a frame line at 286

# Classes of map pixels.
BORDER, LAND, WATER, OTHER = 0, 1, 2, 3


def classify(pix, palette):
    """Map picture pixels to border, country land, water and other land by colour."""
    cls = np.full(pix.shape, OTHER, np.uint8)
    for i, (r, g, b) in enumerate(palette):
        if (r, g, b) == (0, 0, 0):
            c = BORDER
        elif (r, g, b) == (0, 128, 0):
            c = LAND
        elif b > r and b > g:
            c = WATER  # the seas and the unnamed water alike
        else:
            c = OTHER
        cls[pix == i] = c
    return cls


def label_regions(cls):
    """Connected regions of equal class between the black borders (4-neighbour).

    All water becomes one region, so that the lines that split one sea from the
    next on the map are not drawn: in this picture the sea is just the sea."""
    h, w = cls.shape
    lab = np.full((h, w), -1, np.int32)
    lab[cls == WATER] = 0
    next_id = 1
    flat_cls = cls.tolist()
    flat = lab.tolist()
    for y in range(h):
        for x in range(w):
            if flat[y][x] != -1 or flat_cls[y][x] == BORDER:
                continue
            c = flat_cls[y][x]
            flat[y][x] = next_id
            q = deque([(y, x)])
            while q:
                cy, cx = q.popleft()
                for ny, nx in ((cy - 1, cx), (cy + 1, cx), (cy, cx - 1), (cy, cx + 1)):
                    if 0 <= ny < h and 0 <= nx < w and flat[ny][nx] == -1 \
                            and flat_cls[ny][nx] == c:
                        flat[ny][nx] = next_id
                        q.append((ny, nx))
            next_id += 1
    lab = np.array(flat, np.int32)
    # Border pixels join the region most common among their neighbours, so that
    # sampling at any scale lands in a region.
    border = np.argwhere(lab == -1)
    for _ in range(4):
        if not len(border):
            break
        rest = []
        for y, x in border:
            votes = {}
            for ny in range(max(0, y - 1), min(h, y + 2)):
                for nx in range(max(0, x - 1), min(w, x + 2)):
                    v = lab[ny, nx]
                    if v >= 0:
                        votes[v] = votes.get(v, 0) + 1
            if votes:
                lab[y, x] = max(sorted(votes), key=lambda k: votes[k])
            else:
                rest.append((y, x))
        border = rest
    lab[lab < 0] = 0
    region_cls = {}
    for v in np.unique(lab):
        region_cls[int(v)] = WATER if v == 0 else int(np.bincount(cls[lab == v]).argmax())
    return lab, region_cls


def europe(pix, palette, out_w, out_h, scale):
    """The map redrawn at another scale with crisp one-pixel borders and coasts."""
    cls = classify(pix, palette)
    lab, region_cls = label_regions(cls)
    src_h, src_w = lab.shape
    ys = np.clip(((np.arange(out_h) + 0.5) / scale).astype(int), 0, src_h - 1)
    xs = np.clip(((np.arange(out_w) + 0.5) / scale).astype(int), 0, src_w - 1)
    small = lab[np.ix_(ys, xs)]
    colour_of = {WATER: BLUE, LAND: GREEN, OTHER: OLIVE}
    out = np.zeros(small.shape, np.uint8)
    for v, c in region_cls.items():
        out[small == v] = colour_of[c]
    edge = np.zeros(small.shape, bool)
    edge[:, :-1] |= small[:, :-1] != small[:, 1:]
    edge[:-1, :] |= small[:-1, :] != small[1:, :]
    out[edge] = BLACK
    return out


def put_text(a, x, y, text, points, fill, bold=False):
    """The text drawn as the program draws its own, its cell's top-left corner at (x, y)."""
    from make_art import program_text
    mask, _ = program_text(text, points, bold)
    a[y:y + mask.shape[0], x:x + mask.shape[1]][mask] = fill


def text_width(text, points, bold=False):
    from make_art import program_text
    return program_text(text, points, bold)[1]


def ink_top(text, points, bold=False):
    """The first row of the text's cell that holds ink."""
    from make_art import program_text
    mask, _ = program_text(text, points, bold)
    return int(np.argmax(mask.any(axis=1)))


def about(map_picture, logo):
    from make_art import canvas, pixels, BAND

    pix, palette = map_picture
    img, _ = canvas(W, H, SILVER)
    a = pixels(img)

    # Europe, as large as the rows above the band allow, against the right edge;
    # the Atlantic is carried on to the left edge for the title.
    scale = MAP_ROWS / pix.shape[0]
    mw = int(round(pix.shape[1] * scale))
    drawing = europe(pix, palette, mw, MAP_ROWS, scale)
    a[:MAP_ROWS, :] = BLUE
    a[:MAP_ROWS, W - mw:] = drawing
    img = Image.fromarray(a)
    d = img_draw(img)

    # Title cartouche in the ocean; frame line under the map, the band, and the line
    # under the band.
    cx0, cy0, cx1, cy1 = 6, 26, 152, 150
    d.rectangle([cx0 + 4, cy0 + 4, cx1 + 4, cy1 + 4], fill=NAVY)
    d.rectangle([cx0, cy0, cx1, cy1], fill=WHITE, outline=BLACK)
    d.rectangle([cx0 + 3, cy0 + 3, cx1 - 3, cy1 - 3], outline=NAVY)
    d.line([(0, MAP_ROWS), (W - 1, MAP_ROWS)], fill=BLACK)
    d.rectangle([0, BAND_TOP, W - 1, BAND_BOTTOM], fill=BAND)
    d.line([(0, BAND_BOTTOM + 1), (W - 1, BAND_BOTTOM + 1)], fill=BLACK)
    a = pixels(img)

    # The texts, in the program's own sizes (points on its 96-dpi screen), drawn and centred
    # as it draws and centres them.
    def centred(text, x0, x1, y, points, fill, bold=False):
        x = (x0 + x1) // 2 - text_width(text, points, bold) // 2
        put_text(a, x, y, text, points, fill, bold)

    title = "Tarnwick"
    centred(title, cx0, cx1, cy0 + 10 - ink_top(title, 20, True), 20, NAVY, bold=True)
    lines = ["Learn the countries,", "seas, capitals,", "languages and money", "of Europe, then", "test yourself."]
    y = cy0 + 46
    for line in lines:
        centred(line, cx0, cx1, y, 10, BLACK)
        y += 15

    # Credits either side of the OK button: the sources of the map and its
    # lakes, of the city positions and of the font.
    heading, plain, small = (10, True, BLACK), (10, False, BLACK), (8, False, NAVY)
    left = [("Map data", heading), ("Natural Earth, public domain", plain),
            ("\u00a9 OpenStreetMap contributors, ODbL", small)]
    right = [("City positions", heading), ("GeoNames, CC BY 4.0", plain),
             ("Font: Liberation Sans, OFL", small)]
    cred_y = BAND_BOTTOM + 6
    for block, x0, x1 in ((left, 8, OK_BOX[0] - 8), (right, OK_BOX[2] + 8, W - 8)):
        y = cred_y
        for text, (points, bold, fill) in block:
            if text_width(text, points, bold) > x1 - x0:
                raise SystemExit("make_art: the credit %r is wider than its place" % text)
            centred(text, x0, x1, y, points, fill, bold)
            y += 16
    # Under the title, in the ocean: the year the map shows, where the program writes the other
    # edition's over it.
    centred("Europe as it was in 1993", cx0, cx1, cy1 + 11, 8, WHITE)

    # The picture's own edge: a raised frame, as a borderless box needs one.
    a[0, :] = WHITE
    a[:, 0] = WHITE
    a[-1, :] = BLACK
    a[:, -1] = BLACK
    a[BAND_TOP:BAND_BOTTOM + 1, :] = BAND  # the band stays one plain colour, edge to edge
    check(a)
    return a


def img_draw(img):
    from PIL import ImageDraw
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    return d


def check(a):
    from make_art import BAND
    band = a[BAND_TOP:BAND_BOTTOM + 1]
    if not (band == BAND).all():
        raise SystemExit("make_art: the About picture's logo band is not plain")
    x0, y0, x1, y1 = OK_BOX
    box = a[y0:y1 + 1, x0:x1 + 1]
    if not (box == box[0, 0]).all():
        raise SystemExit("make_art: the About picture's button place is not plain")
