"""Projection and rasterising of one country's zoom picture.

Each country is drawn alone on light grey in a north-up Lambert azimuthal
equal-area projection centred on its bounding box, its lakes cut out of it
as not-country with their outline. Image coordinates are
continuous, x to the right and y downwards, pixel (col, row) covering
[col, col + 1) x [row, row + 1); a pixel belongs to the country when its
centre lies inside the (simplified) outline. Green pixels with a neighbour
outside the country become the black outline, one pixel wide, inside the
edge.
"""

import math

import numpy as np
from pyproj import Transformer
from shapely.affinity import affine_transform
from shapely.geometry import MultiPolygon, Polygon
from shapely.ops import unary_union

from zoom.packed import BLACK, GREEN, GREY

FIT_W, FIT_H = 380, 360        # the drawing's room
MARGIN = 10                    # light grey around it, each side
MIN_W, MIN_H = 164, 185
MAX_W, MAX_H = 400, 383
SIMPLIFY = 0.6                 # pixels
MIN_ISLAND = 3.0               # square pixels
MIN_LAKE = 16.0                # square pixels of the country a lake covers


class Projection:
    """lon/lat -> image coordinates for one picture."""

    def __init__(self, lon0, lat0):
        self.lon0, self.lat0 = lon0, lat0
        self._t = Transformer.from_crs(
            "EPSG:4326",
            "+proj=laea +lat_0=%.6f +lon_0=%.6f +ellps=GRS80 +units=m"
            % (lat0, lon0), always_xy=True)
        self.scale = 1.0
        self.ox = 0.0
        self.oy = 0.0

    def metres(self, lon, lat):
        return self._t.transform(lon, lat)

    def __call__(self, lon, lat):
        x, y = self.metres(lon, lat)
        return self.ox + self.scale * x, self.oy - self.scale * y

    def geometry(self, geom):
        """Project a lon/lat geometry into image coordinates."""
        def ring(coords):
            xs, ys = self._t.transform(*zip(*coords))
            return [(self.ox + self.scale * x, self.oy - self.scale * y)
                    for x, y in zip(xs, ys)]
        polys = []
        for p in geom.geoms:
            polys.append(Polygon(ring(p.exterior.coords),
                                 [ring(i.coords) for i in p.interiors]))
        return MultiPolygon(polys)


def metric_bounds(proj, geom):
    xs, ys = [], []
    for p in geom.geoms:
        px, py = proj._t.transform(*zip(*p.exterior.coords))
        xs.extend(px)
        ys.extend(py)
    return min(xs), min(ys), max(xs), max(ys)


def plan(geom, size=None, shrink=1.0, anchor=None):
    """Choose projection, scale and canvas for a country.

    size: the fixed (width, height) of the picture, or None to fit the
    drawing into FIT_W x FIT_H plus margins. shrink < 1 draws smaller on the
    same canvas. anchor: ((lon, lat), (x, y)) puts that place at image
    point (x, y) instead of centring the drawing."""
    minx, miny, maxx, maxy = geom.bounds
    proj = Projection(round((minx + maxx) / 2, 4), round((miny + maxy) / 2, 4))
    x0, y0, x1, y1 = metric_bounds(proj, geom)
    bw, bh = x1 - x0, y1 - y0
    if size is None:
        s = min(FIT_W / bw, FIT_H / bh)
        w = min(MAX_W, max(MIN_W, int(math.ceil(bw * s)) + 2 * MARGIN))
        h = min(MAX_H, max(MIN_H, int(math.ceil(bh * s)) + 2 * MARGIN))
    else:
        w, h = size
        s = min((w - 2 * MARGIN) / bw, (h - 2 * MARGIN) / bh)
    if anchor is not None:
        (lon, lat), (ax, ay) = anchor
        mx, my = proj.metres(lon, lat)
        room = []
        if mx > x0:
            room.append((ax - MARGIN) / (mx - x0))
        if x1 > mx:
            room.append((w - MARGIN - ax) / (x1 - mx))
        if y1 > my:
            room.append((ay - MARGIN) / (y1 - my))
        if my > y0:
            room.append((h - MARGIN - ay) / (my - y0))
        s = min(room)
    s *= shrink
    proj.scale = s
    if anchor is None:
        proj.ox = w / 2.0 - s * (x0 + x1) / 2
        proj.oy = h / 2.0 + s * (y0 + y1) / 2
    else:
        proj.ox = ax - s * mx
        proj.oy = ay + s * my
    return proj, w, h


def _rings(geom):
    for p in geom.geoms:
        yield list(p.exterior.coords)
        for i in p.interiors:
            yield list(i.coords)


def raster(geom, w, h):
    """Boolean mask (h, w): pixel centres inside the geometry (even-odd)."""
    segs = []
    for ring in _rings(geom):
        a = np.asarray(ring, dtype=float)
        segs.append(np.hstack([a[:-1], a[1:]]))
    mask = np.zeros((h, w), dtype=bool)
    if not segs:
        return mask
    e = np.vstack(segs)
    x0, y0, x1, y1 = e[:, 0], e[:, 1], e[:, 2], e[:, 3]
    for row in range(h):
        yc = row + 0.5
        hit = ((y0 <= yc) & (yc < y1)) | ((y1 <= yc) & (yc < y0))
        if not hit.any():
            continue
        t = (yc - y0[hit]) / (y1[hit] - y0[hit])
        xs = np.sort(x0[hit] + t * (x1[hit] - x0[hit]))
        for xa, xb in zip(xs[0::2], xs[1::2]):
            c0 = max(0, int(math.ceil(xa - 0.5)))
            c1 = min(w, int(math.ceil(xb - 0.5)))
            if c1 > c0:
                mask[row, c0:c1] ^= True
    return mask


def cut_lakes(img_geom, lakes):
    """The country without the lakes that cover at least MIN_LAKE square
    pixels of it.  lakes: (name, polygon in image coordinates) pairs.
    Returns (geometry, the (name, polygon) pairs cut out)."""
    cut = [(name, lake) for name, lake in lakes
           if lake.intersection(img_geom).area >= MIN_LAKE]
    if not cut:
        return img_geom, []
    rest = img_geom.difference(unary_union([lake for _, lake in cut]))
    parts = [g for g in getattr(rest, "geoms", [rest])
             if isinstance(g, Polygon)]
    return MultiPolygon(parts), cut


def prepare(img_geom):
    """Simplify the outline and drop the smallest islands, and the holes
    smaller than a lake that is cut out (the finer outlines hold ponds and
    stretches of river)."""
    simple = img_geom.simplify(SIMPLIFY, preserve_topology=True)
    parts = []
    for p in getattr(simple, "geoms", [simple]):
        if isinstance(p, Polygon) and p.area >= MIN_ISLAND:
            holes = [r for r in p.interiors
                     if Polygon(r).area >= MIN_LAKE]
            parts.append(Polygon(p.exterior, holes))
    return MultiPolygon(parts)


def draw(img_geom, w, h):
    """Rows (top first) of colour codes for the picture."""
    inside = raster(prepare(img_geom), w, h)
    # the frame stays light grey, whatever the projection put there
    inside[0, :] = inside[-1, :] = False
    inside[:, 0] = inside[:, -1] = False
    edge = np.zeros_like(inside)
    edge[1:, :] |= ~inside[:-1, :]
    edge[:-1, :] |= ~inside[1:, :]
    edge[:, 1:] |= ~inside[:, :-1]
    edge[:, :-1] |= ~inside[:, 1:]
    img = np.full((h, w), GREY, dtype=np.uint8)
    img[inside] = GREEN
    img[inside & edge] = BLACK
    return img
