"""Splitting the water into the fifteen seas.

The outlines give land only.  Each sea is a flood fill over water pixels
from seed points inside it, stopped by cut lines drawn across the straits
(each cut starts and ends on land).  Water that no seed reaches is either a
small fragment (a fjord or lagoon cut off at this scale, or the pixels of a
cut line itself), which joins the sea it touches, or a larger body such as
the Sea of Marmara, which stays unnamed water.  Water shut in by land on
every side, corners included, becomes land when it is tiny and otherwise
joins the nearest sea.  Seeds that fall outside the picture are skipped.
"""

from collections import deque

import numpy as np

from projection import HEIGHT, WIDTH, line_pixels, pixel_of, to_pixels

# Seed points (lon, lat) of each sea.
SEEDS = {
    "Black Sea": [(34.0, 43.0)],
    "Caspian Sea": [(51.0, 42.0), (53.3, 41.2)],
    "Adriatic Sea": [(15.5, 43.0)],
    "Aegean Sea": [(25.0, 38.5)],
    "Sea of Azov": [(36.5, 46.0)],
    "Bay of Biscay": [(-4.0, 45.0)],
    "English Channel": [(-1.5, 50.2)],
    "North Sea": [(3.0, 56.0)],
    # the last seed is in the Gulf of Corinth, two pixels wide: it sits on
    # the row that keeps its colour when the coasts are drawn
    "Mediterranean Sea": [(5.0, 39.0), (18.0, 35.0), (33.0, 34.0),
                          (22.6, 38.25)],
    "White Sea": [(38.0, 65.5)],
    "Baltic Sea": [(19.0, 56.0), (25.0, 59.7), (23.5, 57.7)],
    "Barents Sea": [(40.0, 69.8), (50.0, 70.0)],
    "Norwegian Sea": [(5.0, 66.0)],
    "Atlantic Ocean": [(-15.0, 50.0), (-12.0, 40.0)],
    "Gulf of Bothnia": [(20.0, 62.0), (23.0, 65.0)],
}

# Cut lines (lon, lat) across the straits between seas.
CUTS = {
    "Kerch Strait": [(36.3, 45.35), (36.9, 45.25)],
    "Bosporus": [(28.8, 41.3), (29.3, 40.95)],
    "Dardanelles": [(26.6, 40.5), (26.75, 40.25)],
    "Aegean / Mediterranean": [(22.9, 36.7), (23.1, 36.5), (23.0, 35.6),
                               (23.6, 35.3), (26.3, 35.3), (27.2, 35.5),
                               (28.0, 36.05), (28.3, 37.0), (28.6, 37.3)],
    "Strait of Otranto": [(18.4, 40.1), (19.6, 40.3)],
    "Gibraltar": [(-5.6, 36.2), (-5.6, 35.6)],
    "Bay of Biscay mouth": [(-7.9, 43.6), (-7.87, 43.77), (-4.37, 47.8),
                            (-4.2, 47.9)],
    "Channel west": [(-4.6, 48.5), (-5.1, 48.46), (-5.7, 50.07),
                     (-5.6, 50.15)],
    "Strait of Dover": [(1.2, 51.25), (2.0, 50.85)],
    "North Sea north": [(-3.6, 58.5), (-3.4, 58.7), (-3.2, 59.0),
                        (-1.6, 59.6), (-1.1, 60.6), (-0.7, 60.9),
                        (5.0, 61.0), (5.6, 61.0)],
    "Atlantic / Norwegian Sea": [(-0.7, 60.9), (-6.3, 62.0), (-7.6, 62.3),
                                 (-13.5, 65.0), (-14.5, 65.0)],
    "north of Iceland": [(-17.0, 65.5), (-17.0, 72.0)],
    "Norwegian / Barents Sea": [(25.6, 70.6), (25.7, 71.2), (24.5, 73.5)],
    "White Sea mouth": [(39.5, 68.0), (39.8, 68.15), (43.3, 68.65),
                        (43.5, 68.5)],
    "Barents / Kara Sea": [(58.0, 70.0), (58.7, 70.3), (60.5, 69.8),
                           (61.0, 69.5)],
    "Skagerrak / Kattegat": [(10.4, 57.6), (10.6, 57.75), (11.9, 58.2)],
    "Gulf of Bothnia south": [(18.4, 60.05), (19.9, 60.15), (21.0, 60.3),
                              (21.7, 60.6)],
}

# Water cut off from every seed stays unnamed when it holds one of these
# points, or when it is larger than FRAGMENT_LIMIT pixels.
UNNAMED = {
    "Sea of Marmara": (28.0, 40.75),
}
FRAGMENT_LIMIT = 60

# Water shut in by land that is no larger than this becomes land; larger
# pieces join the nearest sea.  TO_LAND marks such pixels in the result.
ENCLOSED_LIMIT = 6
TO_LAND = -4

_STEPS4 = ((1, 0), (-1, 0), (0, 1), (0, -1))
_STEPS8 = _STEPS4 + ((1, 1), (1, -1), (-1, 1), (-1, -1))


class SeaFault(Exception):
    """A seed lies on land or a sea's fill runs into another sea."""


def cut_mask():
    """Pixels of every cut line."""
    mask = np.zeros((HEIGHT, WIDTH), dtype=bool)
    for name, pts in CUTS.items():
        px = [tuple(float(v) for v in to_pixels(lon, lat)) for lon, lat in pts]
        for x, y in line_pixels(px):
            if 0 <= x < WIDTH and 0 <= y < HEIGHT:
                mask[y, x] = True
    return mask


def _fill(free, start, label, out):
    """4-connected fill of label into out over free pixels not yet taken."""
    q = deque()
    for x, y in start:
        if out[y, x] == -1:
            out[y, x] = label
            q.append((x, y))
    n = 0
    while q:
        x, y = q.popleft()
        n += 1
        for dx, dy in _STEPS4:
            nx, ny = x + dx, y + dy
            if 0 <= nx < WIDTH and 0 <= ny < HEIGHT and free[ny, nx] \
                    and out[ny, nx] == -1:
                out[ny, nx] = label
                q.append((nx, ny))
    return n


def split_water(water, sea_index, unnamed_code):
    """Name the water pixels.

    water: boolean raster of water; sea_index: dict sea name -> area index.
    Returns (seas, report): seas is an int16 raster holding the area index
    of each sea pixel, unnamed_code for unnamed water, TO_LAND for water to
    be given to the land around it, and -1 elsewhere; report lists how many
    pixels each step named.  Raises SeaFault when a seed is not open water
    or one sea's fill reaches the seeds of another.
    """
    cuts = cut_mask() & water
    free = water & ~cuts
    seas = np.full((HEIGHT, WIDTH), -1, dtype=np.int16)
    report = []

    seed_px = {}
    for sea, points in SEEDS.items():
        seed_px[sea] = []
        for lon, lat in points:
            x, y = pixel_of(lon, lat)
            if not (0 < x < WIDTH - 1 and 0 < y < HEIGHT - 1):
                report.append("%s: seed (%g, %g) lies off the map" %
                              (sea, lon, lat))
                continue
            if not free[y, x]:
                raise SeaFault("seed (%g, %g) of %s lies at pixel (%d, %d), "
                               "which is not open water" % (lon, lat, sea,
                                                            x, y))
            seed_px[sea].append((x, y))
        if not seed_px[sea]:
            raise SeaFault("no seed of %s lies on the map" % sea)

    # each sea alone first: its fill must not meet another sea's seeds
    for sea in SEEDS:
        alone = np.full((HEIGHT, WIDTH), -1, dtype=np.int16)
        _fill(free, seed_px[sea], 0, alone)
        for other, pts in seed_px.items():
            if other != sea and any(alone[y, x] == 0 for x, y in pts):
                raise SeaFault("the fill from the seeds of %s reaches the "
                               "seeds of %s: a cut line is missing or leaks"
                               % (sea, other))
        seas[alone == 0] = sea_index[sea]
        report.append("%s: %d pixels from its seeds" %
                      (sea, int(np.count_nonzero(alone == 0))))

    # water no seed reached, in 4-connected pieces
    for name, (lon, lat) in UNNAMED.items():
        x, y = pixel_of(lon, lat)
        if free[y, x] and seas[y, x] == -1:
            n = _fill(free, [(x, y)], unnamed_code, seas)
            report.append("%s: %d pixels, unnamed water" % (name, n))
        else:
            raise SeaFault("%s (%g, %g) is not water cut off from the seas"
                           % (name, lon, lat))
    left = free & (seas == -1)
    pieces = np.full((HEIGHT, WIDTH), -1, dtype=np.int16)
    small = []
    ys, xs = np.nonzero(left)
    for y, x in zip(ys.tolist(), xs.tolist()):
        if pieces[y, x] != -1:
            continue
        n = _fill(free, [(x, y)], 0, pieces)
        cells = pieces == 0
        pieces[cells] = 1
        if n > FRAGMENT_LIMIT:
            seas[cells] = unnamed_code
            report.append("water at (%d, %d): %d pixels, unnamed" % (x, y, n))
        else:
            small.append((x, y, n))

    # cut pixels and small fragments join the seas they touch, growing out
    # from the named water one ring at a time (8-connected, so that a
    # fjord joined only at a corner still finds its sea)
    todo = (water & (seas == -1))
    frontier = deque()
    hy, hx = np.nonzero(seas != -1)
    for y, x in zip(hy.tolist(), hx.tolist()):
        frontier.append((x, y))
    while frontier:
        nxt = {}
        for x, y in frontier:
            lab = int(seas[y, x])
            for dx, dy in _STEPS8:
                nx, ny = x + dx, y + dy
                if 0 <= nx < WIDTH and 0 <= ny < HEIGHT and todo[ny, nx]:
                    # the lowest label wins a tie, so the result does not
                    # depend on the order of the frontier
                    k = (nx, ny)
                    if k not in nxt or lab < nxt[k]:
                        nxt[k] = lab
        frontier = deque()
        for (x, y), lab in sorted(nxt.items()):
            seas[y, x] = lab
            todo[y, x] = False
            frontier.append((x, y))
    if np.any(todo):
        _enclosed(todo, seas)
    joined = {}
    for x, y, n in small:
        lab = int(seas[y, x])
        joined[lab] = joined.get(lab, 0) + n
    for lab in sorted(joined):
        report.append("fragments given to %s: %d pixels" %
                      (_name_of(lab, sea_index, unnamed_code), joined[lab]))
    return seas, report


def _enclosed(todo, seas):
    """Water shut in by land even at the corners (a loch, a fjord or a
    gulf whose mouth is narrower than a pixel): small pieces become land,
    larger ones join the nearest sea."""
    ny, nx = np.nonzero(seas >= 0)
    ys, xs = np.nonzero(todo)
    for y, x in zip(ys.tolist(), xs.tolist()):
        if not todo[y, x]:
            continue
        piece = [(x, y)]
        todo[y, x] = False
        k = 0
        while k < len(piece):
            px, py = piece[k]
            k += 1
            for dx, dy in _STEPS8:
                qx, qy = px + dx, py + dy
                if 0 <= qx < WIDTH and 0 <= qy < HEIGHT and todo[qy, qx]:
                    todo[qy, qx] = False
                    piece.append((qx, qy))
        if len(piece) <= ENCLOSED_LIMIT:
            lab = TO_LAND
        else:
            pxs = np.array([p[0] for p in piece])
            pys = np.array([p[1] for p in piece])
            d = ((nx[None, :] - pxs[:, None]) ** 2 +
                 (ny[None, :] - pys[:, None]) ** 2).min(axis=0)
            near = np.flatnonzero(d == d.min())
            lab = int(min(seas[ny[i], nx[i]] for i in near))
        for px, py in piece:
            seas[py, px] = lab


def _name_of(lab, sea_index, unnamed_code):
    if lab == unnamed_code:
        return "unnamed water"
    if lab == TO_LAND:
        return "the land around them"
    for name, i in sea_index.items():
        if i == lab:
            return name
    return str(lab)
