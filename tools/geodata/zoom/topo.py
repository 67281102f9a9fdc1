"""Country outlines from the Natural Earth TopoJSON of world-atlas.

Only the 42 countries of the 1993 list are assembled, each alone, the way
its zoom picture shows it: Yugoslavia from Serbia, Montenegro and Kosovo,
the Crimea with Ukraine, Aaland with Finland, the Channel Islands and the
Isle of Man with the United Kingdom, the Vatican filled into Italy. Far-off
territories are cut away with a longitude/latitude box per country (the
Faroe Islands, Svalbard, the Canaries, the Azores, overseas France...).
"""

import json
import os

from shapely.geometry import MultiPolygon, Polygon, box
from shapely.ops import unary_union

ATLAS = os.path.join(os.path.dirname(__file__), "..", "node_modules",
                     "world-atlas", "countries-10m.json")


class SourceError(Exception):
    pass


# Load-order name -> source feature names.
PARTS = {
    "Bosnia & Herzegovina": ["Bosnia and Herz."],
    "Czech Republic": ["Czechia"],
    "Finland": ["Finland", "\u00c5land"],
    "Italy": ["Italy", "Vatican"],
    "United Kingdom": ["United Kingdom", "Guernsey", "Jersey", "Isle of Man"],
    "Yugoslavia": ["Serbia", "Montenegro", "Kosovo"],
}

# What a picture shows: (lon min, lat min, lon max, lat max).
CLIP = {
    "Denmark": (7.0, 54.0, 16.0, 58.0),
    "France": (-6.0, 41.0, 10.0, 52.0),
    "Netherlands": (3.0, 50.5, 8.0, 54.0),
    "Norway": (4.0, 57.5, 32.0, 71.5),
    "Portugal": (-10.0, 36.5, -6.0, 42.5),
    "Russia": (19.0, 40.0, 60.0, 71.0),
    "Spain": (-10.0, 36.0, 5.0, 44.0),
    "United Kingdom": (-9.0, 49.0, 2.0, 61.0),
    "Greece": (19.0, 34.5, 30.0, 42.0),
    "Italy": (6.0, 35.0, 19.0, 48.0),
}

# The Crimea is drawn inside Russia in this release of the data.
CRIMEA = (32.0, 44.2, 36.7, 46.3)


def _load(path):
    try:
        with open(path, "rb") as f:
            return json.load(f)
    except OSError as e:
        raise SourceError("cannot read %s: %s (run npm ci in tools/geodata)"
                          % (path, e.strerror))
    except ValueError as e:
        raise SourceError("%s is not valid JSON: %s" % (path, e))


class Atlas:
    def __init__(self, path=ATLAS):
        topo = _load(path)
        try:
            tr = topo["transform"]
            self._scale = tr["scale"]
            self._translate = tr["translate"]
            self._arcs = topo["arcs"]
            geoms = topo["objects"]["countries"]["geometries"]
        except (KeyError, TypeError):
            raise SourceError("%s is not the world-atlas country file" % path)
        self._by_name = {}
        for g in geoms:
            self._by_name.setdefault(g["properties"]["name"], []).append(g)
        self._decoded = {}

    def _arc(self, i):
        if i < 0:
            return self._arc(~i)[::-1]
        pts = self._decoded.get(i)
        if pts is None:
            sx, sy = self._scale
            tx, ty = self._translate
            x = y = 0
            pts = []
            for dx, dy in self._arcs[i]:
                x += dx
                y += dy
                pts.append((x * sx + tx, y * sy + ty))
            self._decoded[i] = pts
        return pts

    def _ring(self, arc_ids):
        pts = []
        for a in arc_ids:
            seg = self._arc(a)
            pts.extend(seg if not pts else seg[1:])
        return pts

    def feature(self, name):
        """Shapely geometry of one source feature, longitudes unwrapped so
        that nothing crosses the antimeridian (east of -100 stays)."""
        gs = self._by_name.get(name)
        if not gs:
            raise SourceError("the atlas has no country named %r" % name)
        polys = []
        for g in gs:
            if g["type"] == "Polygon":
                groups = [g["arcs"]]
            elif g["type"] == "MultiPolygon":
                groups = g["arcs"]
            else:
                continue
            for rings in groups:
                rr = []
                for r in rings:
                    ring = [(x + 360.0 if x < -100.0 else x, y)
                            for x, y in self._ring(r)]
                    rr.append(ring)
                if len(rr[0]) < 4:
                    continue
                p = Polygon(rr[0], rr[1:])
                if not p.is_valid:
                    p = p.buffer(0)
                polys.append(p)
        return unary_union(polys)

    def country(self, name):
        """The country as its zoom picture shows it, in lon/lat."""
        geom = unary_union([self.feature(n) for n in PARTS.get(name, [name])])
        crimea = box(*CRIMEA)
        if name == "Russia":
            geom = geom.difference(crimea)
        elif name == "Ukraine":
            geom = unary_union([geom, self.feature("Russia")
                                .intersection(crimea)])
        if name in CLIP:
            geom = geom.intersection(box(*CLIP[name]))
        if name == "Italy":
            # close the Vatican's seam
            geom = geom.buffer(1e-7).buffer(-1e-7)
        return _polygons(geom)


def _polygons(geom):
    if isinstance(geom, Polygon):
        return MultiPolygon([geom])
    if isinstance(geom, MultiPolygon):
        return geom
    parts = [g for g in getattr(geom, "geoms", [])
             if isinstance(g, Polygon)]
    return MultiPolygon(parts)
