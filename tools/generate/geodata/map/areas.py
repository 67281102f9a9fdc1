"""The map's areas, their spans, and the rules the picture and spans obey.

The program loads an edition's areas in its load order, and its hit test
tries them in that order.  A span [x_start, y, x_end] covers the pixels x_start to
x_end - 1 of row y, all of the area's colour; pixel x_end is the black
border pixel after them (the hit test counts it as inside, drawing stops
before it).
"""

import numpy as np

from editions import E1993
from projection import HEIGHT, WIDTH, pixel_of

# Palette indices of the map picture.
BLACK, GREEN, BLUE, OTHER_LAND, UNNAMED_WATER = 0, 1, 2, 3, 4
PALETTE = [
    (0, 0, 0),        # borders, coasts and the frame
    (0, 128, 0),      # countries
    (0, 0, 255),      # the fifteen seas
    (184, 164, 108),  # other land (Turkey, North Africa, ...)
    (104, 136, 184),  # unnamed water (Sea of Marmara, ...)
    (255, 255, 255),
    (255, 0, 0),
    (192, 192, 192),
    (128, 128, 128),
    (128, 0, 0),
    (128, 128, 0),
    (0, 0, 128),
    (128, 0, 128),
    (0, 128, 128),
    (255, 255, 0),
    (0, 255, 255),
]
KIND_COLOUR = {"C": GREEN, "W": BLUE}

# Owner codes in a raster of areas: 0, 1, ... are the areas in load order.
NO_AREA_BLACK = -1
NO_AREA_LAND = -2
NO_AREA_WATER = -3

# The six small states are too small for the outlines at this scale and
# are drawn as small stamps.  Andorra's pixels are fixed exactly.
ANDORRA_SPANS = [[145, 320, 149], [146, 321, 148]]
SMALL_STATES = ["Andorra", "Liechtenstein", "Luxembourg", "Malta", "Monaco",
                "San Marino"]

def spans_from_owner(owner, count):
    """Spans of every owner from a raster of owners (an index below count
    per pixel, negative for black and for pixels of no area).  Returns a
    list of count span lists, each sorted by row, then x."""
    spans = [[] for _ in range(count)]
    h, w = owner.shape
    for y in range(h):
        row = owner[y]
        change = np.flatnonzero(np.diff(row)) + 1
        starts = np.concatenate(([0], change))
        ends = np.concatenate((change, [w]))
        for s, e in zip(starts.tolist(), ends.tolist()):
            a = int(row[s])
            if a >= 0:
                spans[a].append([s, y, e])
    return spans


# Each lake on the map keeps at least this many pixels of open water.
LAKE_MIN_PIXELS = 3

# The rules the map obeys, in the order they are checked.
(PICTURE, AREAS, SPANS, COVERAGE, BORDERS, NEIGHBOURS, SMALL, PLACES_IN,
 SEAS_APART, LAKES) = (
    "picture: size, palette and frame",
    "areas: the edition's areas in load order, none empty",
    "spans: inside the frame, area colour, black at both ends, no overlap",
    "coverage: every country and sea pixel belongs to a span",
    "borders: touching pixels of different areas are parted by black",
    "neighbours: every land border between the countries, and no other",
    "small states: Andorra exact, the others at least as large",
    "places: each in its country (Murmansk, Simferopol, Mariehamn, ...)",
    "seas: each reached from its own seeds and no further",
    "lakes: sea-coloured, outside every area's spans, each large enough",
)
RULES = [PICTURE, AREAS, SPANS, COVERAGE, BORDERS, NEIGHBOURS, SMALL,
         PLACES_IN, SEAS_APART, LAKES]


def neighbours(pixels, owner, countries):
    """{frozenset of two country indices: crossings} of the countries that
    face each other across one black border pixel, in a row or a column.
    A country's pixels that only meet another's at a corner of the border,
    or across water or a coast, make no crossing."""
    out = {}
    black = pixels == BLACK
    for o, b in ((owner, black), (owner.T, black.T)):
        a, m, c = o[:, :-2], b[:, 1:-1], o[:, 2:]
        hit = m & (a >= 0) & (a < countries) & (c >= 0) & (c < countries) \
            & (a != c)
        for u, v in zip(a[hit].tolist(), c[hit].tolist()):
            k = frozenset((u, v))
            out[k] = out.get(k, 0) + 1
    return out


def place_owner(pixels, owner, x, y, countries):
    """The area a place at pixel (x, y) lies in: the pixel's own, or for a
    place on a coast (a black pixel) the one country among its eight
    neighbours; -1 for none, or for a border pixel between countries."""
    h, w = owner.shape
    if not (0 <= x < w and 0 <= y < h):
        return -1
    if owner[y, x] >= 0 or pixels[y, x] != BLACK:
        return int(owner[y, x])
    near = {int(owner[y + dy, x + dx]) for dx in (-1, 0, 1)
            for dy in (-1, 0, 1) if 0 <= x + dx < w and 0 <= y + dy < h}
    near = {a for a in near if 0 <= a < countries}
    return near.pop() if len(near) == 1 else -1


def check_map(pixels, palette, areas, seeds, lakes=(), required_lakes=(),
              edition=E1993):
    """Check the picture against the spans.

    pixels: (440, 640) array of palette indices; palette: list of RGB;
    areas: list of (name, kind, spans) as written; seeds: dict sea name ->
    list of (lon, lat); lakes: list of (name, spans), water in the sea
    colour that belongs to no area; required_lakes: names that must be
    among them; edition: whose load order, borders and places the map
    shows.  Returns (faults, counts): a list of (rule, message) pairs,
    the rule one of RULES, and the pixel count of every area and lake.
    """
    faults = []

    def fault(rule, msg):
        if len(faults) < 200:
            faults.append((rule, msg))

    if pixels.shape != (HEIGHT, WIDTH):
        fault(PICTURE, "picture is %dx%d, not %dx%d" % (
            pixels.shape[1], pixels.shape[0], WIDTH, HEIGHT))
        return faults, {}
    for idx, rgb in ((BLACK, (0, 0, 0)), (GREEN, (0, 128, 0)),
                     (BLUE, (0, 0, 255))):
        if len(palette) <= idx or tuple(palette[idx]) != rgb:
            fault(PICTURE, "palette entry %d is not %r" % (idx, rgb))
    rgb_of = [tuple(c) for c in palette]
    reserved = {(0, 128, 0), (0, 0, 255), (255, 0, 0), (255, 255, 255),
                (0, 0, 0)}
    for idx in sorted(set(np.unique(pixels).tolist()) - {BLACK, GREEN, BLUE}):
        if idx >= len(rgb_of) or rgb_of[idx] in reserved:
            fault(PICTURE, "pixels of palette entry %d have a reserved "
                  "colour" % idx)
    frame = np.concatenate((pixels[0], pixels[-1], pixels[:, 0],
                            pixels[:, -1]))
    if np.any(frame != BLACK):
        fault(PICTURE, "the frame round the picture is not all black")

    if [(a[0], a[1]) for a in areas] != edition.load_order:
        fault(AREAS, "the areas are not the %d areas of %s in load order"
              % (len(edition.load_order), edition.name))
        return faults, {}
    index = edition.index

    owner = np.full((HEIGHT, WIDTH), -1, dtype=np.int16)
    counts = {}
    names = [a[0] for a in areas] + [lake[0] for lake in lakes]

    def claim(i, name, spans, colour, rule):
        """Mark the spans of owner i; returns its pixel count."""
        n = 0
        for sp in spans:
            if (not isinstance(sp, (list, tuple)) or len(sp) != 3
                    or not all(isinstance(v, int) for v in sp)):
                fault(rule, "%s: span %r is not three integers" % (name, sp))
                continue
            x1, y, x2 = sp
            if not (1 <= x1 < x2 <= WIDTH - 1 and 1 <= y <= HEIGHT - 2):
                fault(rule, "%s: span %r is outside x 1-638 / rows 1-438"
                      % (name, sp))
                continue
            seg = owner[y, x1:x2]
            if np.any(seg != -1):
                other = names[int(seg[seg != -1][0])]
                fault(rule, "%s: span %r overlaps %s" % (name, sp, other))
            seg[...] = i
            n += x2 - x1
            if np.any(pixels[y, x1:x2] != colour):
                fault(rule, "%s: span %r covers pixels not of its colour"
                      % (name, sp))
            if pixels[y, x2] != BLACK:
                fault(rule, "%s: span %r does not end at a black pixel"
                      % (name, sp))
            if pixels[y, x1 - 1] != BLACK:
                fault(rule, "%s: span %r does not start after a black "
                      "pixel" % (name, sp))
        return n

    for i, (name, kind, spans) in enumerate(areas):
        if not spans:
            fault(AREAS, "%s has no spans" % name)
        counts[name] = claim(i, name, spans, KIND_COLOUR[kind], SPANS)
    # the lakes come after the areas, so that a lake span over an area's
    # is reported as the lake's fault
    for k, (name, spans) in enumerate(lakes):
        n = claim(len(areas) + k, name, spans, BLUE, LAKES)
        counts[name] = n
        if n < LAKE_MIN_PIXELS:
            fault(LAKES, "%s has %d pixels of open water, fewer than %d"
                  % (name, n, LAKE_MIN_PIXELS))
    for name in required_lakes:
        if name not in {lake[0] for lake in lakes}:
            fault(LAKES, "%s is not on the map" % name)

    for colour, what in ((GREEN, "country"), (BLUE, "sea")):
        stray = (pixels == colour) & (owner < 0)
        if np.any(stray):
            ys, xs = np.nonzero(stray)
            fault(COVERAGE, "%d pixels of %s colour belong to no area, e.g. "
                  "(%d, %d)" % (len(xs), what, xs[0], ys[0]))

    # neighbours that are not black belong to one area (or, outside the
    # areas, have one colour)
    key = np.where(owner >= 0, owner, 1000 + pixels.astype(np.int16))
    open_ = pixels != BLACK
    for side, oa, ob, ka, kb in (
            ("right", open_[:, :-1], open_[:, 1:], key[:, :-1], key[:, 1:]),
            ("lower", open_[:-1, :], open_[1:, :], key[:-1, :], key[1:, :])):
        bad = oa & ob & (ka != kb)
        if np.any(bad):
            ys, xs = np.nonzero(bad)
            fault(BORDERS, "%d pixels touch another area at their %s side "
                  "without a black border, e.g. (%d, %d)" % (
                      len(xs), side, xs[0], ys[0]))

    n_countries = len(edition.countries)
    met = neighbours(pixels, owner, n_countries)
    real = {frozenset(index[c] for c in pair) for pair in edition.borders}
    for pair in sorted(real - set(met), key=sorted):
        fault(NEIGHBOURS, "%s and %s do not meet on the map" % tuple(
            names[i] for i in sorted(pair)))
    for pair in sorted(set(met) - real, key=sorted):
        fault(NEIGHBOURS, "%s and %s meet on the map (%d crossings) but "
              "have no border" % (tuple(names[i] for i in sorted(pair))
                                  + (met[pair],)))

    andorra = [list(s) for s in areas[index["Andorra"]][2]]
    if andorra != ANDORRA_SPANS:
        fault(SMALL, "Andorra's spans are %r, not %r" % (andorra,
                                                          ANDORRA_SPANS))
    least = sum(x2 - x1 for x1, _, x2 in ANDORRA_SPANS)
    for name in SMALL_STATES:
        if counts[name] < least:
            fault(SMALL, "%s has %d pixels, fewer than Andorra's %d" % (
                name, counts[name], least))

    for name, lon, lat, country in edition.places:
        x, y = pixel_of(lon, lat)
        got = place_owner(pixels, owner, x, y, n_countries)
        if got != index[country]:
            fault(PLACES_IN, "%s (pixel %d, %d) is in %s, not in %s" % (
                name, x, y, names[got] if got >= 0 else "no area",
                country))

    for sea, points in seeds.items():
        i = index[sea]
        start = []
        for lon, lat in points:
            x, y = pixel_of(lon, lat)
            if not (0 < x < WIDTH - 1 and 0 < y < HEIGHT - 1):
                continue        # off the map
            if owner[y, x] != i:
                fault(SEAS_APART, "seed (%g, %g) of %s is at pixel (%d, %d), "
                      "outside the sea" % (lon, lat, sea, x, y))
            else:
                start.append((x, y))
        if not start:
            fault(SEAS_APART, "no seed of %s lies in it" % sea)
        reached = flood(open_, start)
        leak = reached & (owner != i)
        if np.any(leak):
            others = sorted({names[int(v)] if v >= 0 else "no area"
                             for v in owner[leak].tolist()})
            fault(SEAS_APART, "the fill from the seeds of %s reaches %s" % (
                sea, ", ".join(others)))
    return faults, counts


def flood(passable, start):
    """4-connected flood fill over a boolean raster from the start pixels."""
    h, w = passable.shape
    seen = np.zeros((h, w), dtype=bool)
    stack = [(x, y) for x, y in start if passable[y, x]]
    for x, y in stack:
        seen[y, x] = True
    while stack:
        x, y = stack.pop()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < w and 0 <= ny < h and passable[ny, nx] \
                    and not seen[ny, nx]:
                seen[ny, nx] = True
                stack.append((nx, ny))
    return seen
