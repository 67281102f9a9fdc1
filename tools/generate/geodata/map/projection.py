"""The map projection and the rasteriser that turns outlines into pixels.

The map is an oblique Lambert azimuthal equal-area projection on the GRS80
ellipsoid, centred at 52 N, 18.554 E, scaled to 9.54 km a pixel:

    +proj=laea +lat_0=52 +lon_0=18.554 +ellps=GRS80 +units=m
    px = S * x + X0,   py = -S * y + Y0

The forward formulas are written out here (numpy only) so that the checks can
look up places without pyproj; the generator compares them with pyproj before
it draws anything.

Pixel (i, j) covers the square [i, i+1) x [j, j+1) of these coordinates and
belongs to the polygon that contains its centre (i + 0.5, j + 0.5).
"""

import math

import numpy as np

WIDTH = 640
HEIGHT = 440

PROJ_STRING = "+proj=laea +lat_0=52 +lon_0=18.554 +ellps=GRS80 +units=m"
LAT_0 = 52.0
LON_0 = 18.554
SCALE = 1.04849e-4          # pixels per metre
X0 = 292.42
Y0 = 226.88

# GRS80
_A = 6378137.0
_F = 1.0 / 298.257222101
_E2 = _F * (2.0 - _F)
_E = math.sqrt(_E2)


def _q(sin_phi):
    """Authalic q(phi) of the ellipsoid, from sin(phi)."""
    es = _E * sin_phi
    return (1.0 - _E2) * (sin_phi / (1.0 - es * es)
                          - (1.0 / (2.0 * _E)) * np.log((1.0 - es) / (1.0 + es)))


_QP = float(_q(1.0))
_RQ = _A * math.sqrt(_QP / 2.0)
_SIN_B1 = float(_q(math.sin(math.radians(LAT_0)))) / _QP
_COS_B1 = math.sqrt(1.0 - _SIN_B1 * _SIN_B1)
_M1 = math.cos(math.radians(LAT_0)) / math.sqrt(
    1.0 - _E2 * math.sin(math.radians(LAT_0)) ** 2)
_D = _A * _M1 / (_RQ * _COS_B1)


def laea(lon, lat):
    """Project longitude/latitude in degrees (scalars or arrays) to metres."""
    lon = np.asarray(lon, dtype=np.float64)
    lat = np.asarray(lat, dtype=np.float64)
    sin_b = np.clip(_q(np.sin(np.radians(lat))) / _QP, -1.0, 1.0)
    cos_b = np.sqrt(1.0 - sin_b * sin_b)
    dlon = np.radians(lon - LON_0)
    cos_l = np.cos(dlon)
    denom = 1.0 + _SIN_B1 * sin_b + _COS_B1 * cos_b * cos_l
    b = _RQ * np.sqrt(2.0 / np.maximum(denom, 1e-12))
    x = b * _D * cos_b * np.sin(dlon)
    y = (b / _D) * (_COS_B1 * sin_b - _SIN_B1 * cos_b * cos_l)
    return x, y


def to_pixels(lon, lat):
    """Continuous map coordinates (px, py) of longitude/latitude in degrees."""
    x, y = laea(lon, lat)
    return SCALE * x + X0, -SCALE * y + Y0


def pixel_of(lon, lat):
    """The pixel (column, row) whose square contains the place."""
    px, py = to_pixels(lon, lat)
    return int(math.floor(float(px))), int(math.floor(float(py)))


def compare_with_pyproj(samples):
    """Largest distance in metres between these formulas and pyproj.

    samples: iterable of (lon, lat).  Needs pyproj; the generator calls it so
    that a mistake in the formulas cannot slip into the picture.
    """
    from pyproj import Transformer
    tr = Transformer.from_crs("+proj=longlat +ellps=GRS80", PROJ_STRING,
                              always_xy=True)
    lons = np.array([s[0] for s in samples], dtype=np.float64)
    lats = np.array([s[1] for s in samples], dtype=np.float64)
    xr, yr = tr.transform(lons, lats)
    xo, yo = laea(lons, lats)
    return float(np.max(np.hypot(np.asarray(xr) - xo, np.asarray(yr) - yo)))


# ---------------------------------------------------------------- rasterising

def fill_rings(rings, width=WIDTH, height=HEIGHT):
    """Boolean mask of the pixels whose centres lie inside the rings.

    rings: list of (n, 2) arrays of continuous map coordinates, each a closed
    ring (the last point may or may not repeat the first).  The rule is
    even-odd over all rings together, which is right for one polygon with
    holes and for several polygons that do not overlap.  An edge counts for
    the rows whose centre line it crosses with y0 <= yc < y1, so two polygons
    that share an edge never both take a pixel.
    """
    mask = np.zeros((height, width), dtype=bool)
    if not rings:
        return mask
    starts, ends = [], []
    for ring in rings:
        ring = np.asarray(ring, dtype=np.float64)
        if len(ring) < 3:
            continue
        nxt = np.roll(ring, -1, axis=0)
        starts.append(ring)
        ends.append(nxt)
    if not starts:
        return mask
    p0 = np.concatenate(starts)
    p1 = np.concatenate(ends)
    x0, y0 = p0[:, 0], p0[:, 1]
    x1, y1 = p1[:, 0], p1[:, 1]
    ylo = np.minimum(y0, y1)
    yhi = np.maximum(y0, y1)
    # rows j with ylo <= j + 0.5 < yhi
    jfirst = np.ceil(ylo - 0.5).astype(np.int64)
    jend = np.ceil(yhi - 0.5).astype(np.int64)
    jfirst = np.maximum(jfirst, 0)
    jend = np.minimum(jend, height)
    count = np.maximum(jend - jfirst, 0)
    total = int(count.sum())
    if total == 0:
        return mask
    edge = np.repeat(np.arange(len(count)), count)
    offs = np.arange(total) - np.repeat(np.cumsum(count) - count, count)
    row = jfirst[edge] + offs
    yc = row + 0.5
    t = (yc - y0[edge]) / (y1[edge] - y0[edge])
    xc = x0[edge] + t * (x1[edge] - x0[edge])
    order = np.lexsort((xc, row))
    row = row[order]
    xc = xc[order]
    # each row that lies fully inside the canvas has an even number of
    # crossings; pair them up in order
    rows_u, first_idx, per_row = np.unique(row, return_index=True,
                                           return_counts=True)
    if np.any(per_row % 2):
        bad = rows_u[per_row % 2 == 1][0]
        raise ValueError("outline is not closed (odd crossings on row %d)" % bad)
    xa = xc[0::2]
    xb = xc[1::2]
    r = row[0::2]
    sa = np.clip(np.ceil(xa - 0.5), 0, width).astype(np.int64)
    sb = np.clip(np.ceil(xb - 0.5), 0, width).astype(np.int64)
    keep = sb > sa
    diff = np.zeros((height, width + 1), dtype=np.int32)
    np.add.at(diff, (r[keep], sa[keep]), 1)
    np.add.at(diff, (r[keep], sb[keep]), -1)
    mask = np.cumsum(diff, axis=1)[:, :width] > 0
    return mask


def line_pixels(points):
    """Pixels an open polyline passes through, 8-connected.

    points: list of (px, py) continuous map coordinates.  The pixels are
    those of the squares the line visits when sampled finely; two pixels
    that follow each other touch at least at a corner, which is enough to
    stop a 4-connected flood fill.
    """
    out = []
    seen = set()
    for (ax, ay), (bx, by) in zip(points[:-1], points[1:]):
        steps = int(math.ceil(max(abs(bx - ax), abs(by - ay)) * 4)) + 1
        for k in range(steps + 1):
            t = k / steps
            p = (int(math.floor(ax + t * (bx - ax))),
                 int(math.floor(ay + t * (by - ay))))
            if p not in seen:
                seen.add(p)
                out.append(p)
    return out
