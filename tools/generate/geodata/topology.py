"""The country outlines of world-atlas: countries-10m.json, a quantized
TopoJSON file of Natural Earth's admin-0 countries.  The map generator and
the zoom pictures both read them through this module.

An arc is stored as integer steps from its previous point; arc index ~i in a
ring means arc i walked backwards.  Rings join their arcs end to start, the
shared point kept once.
"""

import json


class SourceError(Exception):
    """The outline file is missing or not what we expect."""


def load_topology(path):
    """The parsed file, checked for the parts the readers use."""
    try:
        with open(path, encoding="utf-8") as f:
            topo = json.load(f)
    except OSError as e:
        raise SourceError("cannot read the outline file %s: %s (run 'npm ci' "
                          "in tools/generate/geodata)" % (path, e.strerror or e))
    except ValueError as e:
        raise SourceError("cannot read %s: %s" % (path, e))
    try:
        topo["transform"]["scale"]
        topo["transform"]["translate"]
        topo["arcs"]
        topo["objects"]["countries"]["geometries"]
    except (KeyError, TypeError):
        raise SourceError("%s is not a quantized TopoJSON file with an "
                          "object 'countries'" % path)
    return topo


def decode_arcs(topo):
    """Absolute (lon, lat) point lists of every arc."""
    (sx, sy) = topo["transform"]["scale"]
    (tx, ty) = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for p in arc:
            x += p[0]
            y += p[1]
            pts.append((x * sx + tx, y * sy + ty))
        arcs.append(pts)
    return arcs


def ring(arcs, refs):
    """The points of the ring made of the arcs refs."""
    pts = []
    for r in refs:
        a = arcs[r] if r >= 0 else arcs[~r][::-1]
        if pts:
            a = a[1:]
        pts.extend(a)
    return pts


def feature_polygons(arcs, geom):
    """The polygons of one geometry: a list of polygons, each a list of
    rings (the outer one first), each a list of (lon, lat).  Geometries
    other than polygons give none."""
    t = geom.get("type")
    if t == "Polygon":
        return [[ring(arcs, r) for r in geom["arcs"]]]
    if t == "MultiPolygon":
        return [[ring(arcs, r) for r in poly] for poly in geom["arcs"]]
    return []
