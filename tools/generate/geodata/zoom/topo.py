"""Country outlines from the Natural Earth TopoJSON of world-atlas, and for
the smallest states from OpenStreetMap's finer ones (geo-maps).

Only the countries of an edition are assembled, each alone, the way its
zoom picture shows it, from the edition's zoom_parts: in 1993 Yugoslavia
from Serbia, Montenegro and Kosovo, in 2026 each of them alone; in both the
Crimea with Ukraine, Aaland with Finland, the Channel Islands and the Isle
of Man with the United Kingdom, the Vatican filled into Italy. Far-off
territories are cut away with a longitude/latitude box per country (the
Faroe Islands, Svalbard, the Canaries, the Azores, overseas France...).
"""

import os

from shapely.geometry import MultiPolygon, Polygon, box
from shapely.ops import unary_union

import geomaps
from editions import E1993
from topology import (SourceError, decode_arcs,  # noqa: F401
                      feature_polygons, load_topology)

ATLAS = os.path.join(os.path.dirname(__file__), "..", "node_modules",
                     "world-atlas", "countries-10m.json")


# What a picture shows: (lon min, lat min, lon max, lat max).
CLIP = {
    "Denmark": (7.0, 54.0, 16.0, 58.0),
    "France": (-6.0, 41.0, 10.0, 52.0),
    "Netherlands": (3.0, 50.5, 8.0, 54.0),
    "Norway": (4.0, 57.5, 32.0, 71.5),
    "Portugal": (-10.0, 36.5, -6.0, 42.5),
    "Spain": (-10.0, 36.0, 5.0, 44.0),
    "United Kingdom": (-9.0, 49.0, 2.0, 61.0),
    "Greece": (19.0, 34.5, 30.0, 42.0),
    "Italy": (6.0, 35.0, 19.0, 48.0),
}

# Natural Earth gives Monaco about ten corners: these states are drawn from
# OpenStreetMap's outlines (their borders have not moved since 1993), by
# their ISO 3166 alpha-3 codes.  Andorra keeps the picture that its fixed
# record's capital was placed on.
FINE = {"Liechtenstein": "LIE", "Luxembourg": "LUX", "Malta": "MLT",
        "Monaco": "MCO", "San Marino": "SMR"}

SLIVER = 3e-4          # degrees, about 30 m

# Russia's picture shows European Russia, as atlases draw it: west of the
# Ural mountains and the Ural river. The line runs from north to south,
# (lon, lat) to a few kilometres, under a pixel of the picture: from the
# Kara Sea in Baydaratskaya Bay to the Urals' northern end and along the
# main ridge by its summits (their coordinates as the encyclopedias give
# them) and the watershed's passes, then down the Ural river by the towns
# on its banks (where GeoNames has them) to its mouth in the Caspian Sea.
URALS = [
    (66.00, 69.60, "Baydaratskaya Bay", "sea"),
    (66.235, 68.485, "Konstantinov Kamen", "summit"),   # the northern end
    (64.392, 66.720, "Payer", "summit"),
    (60.117, 65.033, "Narodnaya", "summit"),
    (59.181, 63.919, "Telposiz", "summit"),
    (58.928, 61.141, "Tulymsky Kamen", "summit"),
    (59.117, 59.600, "Konzhakovsky Kamen", "summit"),
    (60.05, 56.88, "the Siberian highway east of Pervouralsk", "pass"),
    (59.85, 55.20, "between Zlatoust and Miass", "pass"),
    (59.211, 53.877, "Verkhneuralsk", "town"),          # the upper Ural
    (59.047, 53.419, "Magnitogorsk", "town"),
    (58.567, 51.205, "Orsk", "town"),
    (58.327, 51.203, "Novotroitsk", "town"),
    (55.099, 51.773, "Orenburg", "town"),
    (53.383, 51.527, "Ilek", "town"),
    (51.367, 51.233, "Oral", "town"),
    (51.883, 47.117, "Atyrau", "town"),
    (51.617, 46.883, "the Ural's mouth", "sea"),
    (51.60, 40.00, "the Caspian Sea", "sea"),
]
# Europe's side of the line, closed far to the west; Russia's islands north
# of ARCTIC (Novaya Zemlya, Franz Josef Land) lie beyond the map's top edge
# and are left out whole, not cut.
EUROPE_WEST = 19.0
ARCTIC = 70.5

# The Crimea is drawn inside Russia in this release of the data.
CRIMEA = (32.0, 44.2, 36.7, 46.3)


class Atlas:
    def __init__(self, path=ATLAS, fine_path=geomaps.LAND):
        self._fine_path = fine_path
        self._fine = None
        topo = load_topology(path)
        try:
            self._arcs = decode_arcs(topo)
            self._by_name = {}
            for g in topo["objects"]["countries"]["geometries"]:
                self._by_name.setdefault(g["properties"]["name"], []).append(g)
        except (KeyError, IndexError, TypeError, ValueError):
            raise SourceError("%s is not the world-atlas country file" % path)

    def feature(self, name):
        """Shapely geometry of one source feature, longitudes unwrapped so
        that nothing crosses the antimeridian (east of -100 stays)."""
        gs = self._by_name.get(name)
        if not gs:
            raise SourceError("the atlas has no country named %r" % name)
        polys = []
        for g in gs:
            for rings in feature_polygons(self._arcs, g):
                rr = [[(x + 360.0 if x < -100.0 else x, y) for x, y in ring]
                      for ring in rings]
                if len(rr[0]) < 4:
                    continue
                p = Polygon(rr[0], rr[1:])
                if not p.is_valid:
                    p = p.buffer(0)
                polys.append(p)
        return unary_union(polys)

    def fine(self, name):
        """The country's OpenStreetMap outline, in lon/lat."""
        if self._fine is None:
            self._fine = geomaps.land(FINE.values(), self._fine_path)
        polys = []
        for rings in self._fine[FINE[name]]:
            p = Polygon(rings[0], rings[1:])
            polys.append(p if p.is_valid else p.buffer(0))
        # close the slivers of water the source cuts into the land along
        # rivers and canals (a few tens of metres wide)
        return unary_union(polys).buffer(SLIVER).buffer(-SLIVER)

    def country(self, name, edition=E1993):
        """The edition's country as its zoom picture shows it, in lon/lat."""
        if name in FINE:
            return _polygons(self.fine(name))
        geom = unary_union([self.feature(n)
                            for n in edition.zoom_parts[name]])
        crimea = box(*CRIMEA)
        if name == "Russia":
            geom = european_russia(geom.difference(crimea))
        elif name == "Ukraine":
            geom = unary_union([geom, self.feature("Russia")
                                .intersection(crimea)])
        if name in CLIP:
            geom = geom.intersection(box(*CLIP[name]))
        if name == "Italy":
            # close the Vatican's seam
            geom = geom.buffer(1e-7).buffer(-1e-7)
        return _polygons(geom)


def european_russia(geom):
    """Russia west of the Urals and the Ural river, without the Arctic
    islands beyond the map."""
    line = [(lon, lat) for lon, lat, _, _ in URALS]
    europe = Polygon(line + [(EUROPE_WEST, line[-1][1]), (EUROPE_WEST, 90.0),
                             (line[0][0], 90.0)])
    parts = _polygons(geom.intersection(europe)).geoms
    return MultiPolygon([p for p in parts
                         if p.representative_point().y < ARCTIC])


def _polygons(geom):
    if isinstance(geom, Polygon):
        return MultiPolygon([geom])
    if isinstance(geom, MultiPolygon):
        return geom
    parts = [g for g in getattr(geom, "geoms", [])
             if isinstance(g, Polygon)]
    return MultiPolygon(parts)
