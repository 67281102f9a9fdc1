"""The OpenStreetMap-derived outlines of the geo-maps packages (data
(c) OpenStreetMap contributors, under the Open Database License 1.0).

- countries-land-10m: every country's land, its borders clipped to the
  coastline, to about 10 m.  A FeatureCollection written one feature to a
  line, each keyed by its ISO 3166 alpha-3 code in the property "A3"; the
  file is 168 MB, so only the lines of the wanted codes are parsed.
- earth-lakes-1km: the world's lakes and reservoirs to about 1 km, one
  MultiPolygon in a GeometryCollection, without names.

A polygon is returned as a list of rings, the outer ring first, each a list
of (lon, lat).  The map generator and the zoom pictures both read them here.
"""

import json
import os

from topology import SourceError

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGES = os.path.join(HERE, "node_modules", "@geo-maps")
LAND = os.path.join(PACKAGES, "countries-land-10m", "map.geo.json")
LAKES = os.path.join(PACKAGES, "earth-lakes-1km", "map.geo.json")


def _polygons(geometry):
    t = geometry.get("type")
    coords = geometry.get("coordinates")
    if t == "Polygon":
        coords = [coords]
    elif t != "MultiPolygon":
        raise SourceError("a %s where polygons were expected" % t)
    return [[[(float(x), float(y)) for x, y, *_ in ring] for ring in poly]
            for poly in coords]


def land(codes, path=LAND):
    """{code: polygons} of the countries with those alpha-3 codes."""
    want = set(codes)
    found = {}
    try:
        with open(path, "rb") as f:
            for line in f:
                i = line.find(b'"A3":"')
                if i < 0 or line[i + 6:i + 9].decode("ascii", "replace") \
                        not in want:
                    continue
                feature = json.loads(line.strip().rstrip(b","))
                code = feature["properties"]["A3"]
                found.setdefault(code, []).extend(
                    _polygons(feature["geometry"]))
    except OSError as e:
        raise SourceError("cannot read the fine outlines %s: %s (run 'npm ci' "
                          "in tools/generate/geodata)" % (path, e.strerror or e))
    except (ValueError, KeyError, TypeError) as e:
        raise SourceError("%s is not the geo-maps country file: %s"
                          % (path, e))
    missing = sorted(want - set(found))
    if missing:
        raise SourceError("the fine outlines have no %s" % ", ".join(missing))
    return found


def lakes(path=LAKES):
    """Every lake polygon of the file, in file order."""
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        out = []
        for g in doc["geometries"]:
            out.extend(_polygons(g))
        return out
    except OSError as e:
        raise SourceError("cannot read the lakes %s: %s (run 'npm ci' in "
                          "tools/generate/geodata)" % (path, e.strerror or e))
    except (ValueError, KeyError, TypeError) as e:
        raise SourceError("%s is not the geo-maps lakes file: %s" % (path, e))


def ring_contains(ring, lon, lat):
    """Whether (lon, lat) lies inside the ring (even-odd; the ring may be
    open or closed and need not be valid)."""
    inside = False
    n = len(ring)
    for i in range(n):
        x0, y0 = ring[i]
        x1, y1 = ring[(i + 1) % n]
        if (y0 <= lat) != (y1 <= lat):
            if lon < x0 + (lat - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
    return inside


def polygon_contains(poly, lon, lat):
    """Inside the outer ring and in none of the holes."""
    return ring_contains(poly[0], lon, lat) and \
        not any(ring_contains(r, lon, lat) for r in poly[1:])
