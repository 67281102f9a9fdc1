"""Reading the country outlines and making an edition's countries of them.

The outlines come from world-atlas (countries-10m.json, a TopoJSON file of
Natural Earth's admin-0 countries).  Each area of the map is made of one or
more source features (the edition's map_sources); everything else near
Europe is "other land".
"""

from editions import E1993
from topology import (SourceError, decode_arcs,  # noqa: F401
                      feature_polygons, load_topology)

# Russia's polygons lying wholly inside this box (lon, lat) are Crimea.
CRIMEA_BOX = (32.0, 44.2, 36.7, 46.3)

# Only features with a point inside this box (lon, lat) can reach the map.
NEAR_EUROPE = (-45.0, 20.0, 80.0, 85.0)


def _unwrap(polygons):
    """Longitudes west of 90 W moved east by 360 degrees (Russia's far east
    lies across 180 degrees)."""
    return [[[(lon + 360.0 if lon < -90.0 else lon, lat) for lon, lat in ring]
             for ring in poly] for poly in polygons]


def _inside_box(poly, box):
    lo_x, lo_y, hi_x, hi_y = box
    return all(lo_x <= lon <= hi_x and lo_y <= lat <= hi_y
               for ring in poly for lon, lat in ring)


def _near_europe(polygons):
    lo_x, lo_y, hi_x, hi_y = NEAR_EUROPE
    for poly in polygons:
        for lon, lat in poly[0]:
            if lo_x <= lon <= hi_x and lo_y <= lat <= hi_y:
                return True
    return False


def europe(topo, edition=E1993):
    """Split the source features into the edition's countries and other
    land.

    Returns (countries, other, by_source): countries maps each country name
    to a list of features, other is a list of features, and by_source maps
    each source name to its feature; a feature is a list of polygons (each a
    list of rings of (lon, lat)).  Features are kept apart
    because even-odd filling needs polygons that do not overlap, and two
    features of one country share their common border.
    """
    by_name = {}
    try:
        arcs = decode_arcs(topo)
        for geom in topo["objects"]["countries"]["geometries"]:
            name = (geom.get("properties") or {}).get("name")
            if name is None:
                continue
            if name in by_name:
                raise SourceError("feature %r appears twice" % name)
            by_name[name] = feature_polygons(arcs, geom)
    except (KeyError, IndexError, TypeError, ValueError) as e:
        raise SourceError("the outline file is damaged: %s: %s" %
                          (type(e).__name__, e))

    wanted = {src: country for country, srcs in edition.map_sources.items()
              for src in srcs}
    missing = sorted(set(wanted) - set(by_name))
    if missing:
        raise SourceError("features missing from the outline file: %s"
                          % ", ".join(missing))

    countries = {c: [] for c in edition.countries}
    other = []
    for name in sorted(by_name):
        polys = by_name[name]
        if name in wanted:
            if name == "Russia":
                polys = _unwrap(polys)
                crimea = [p for p in polys if _inside_box(p, CRIMEA_BOX)]
                rest = [p for p in polys if not _inside_box(p, CRIMEA_BOX)]
                if not crimea:
                    # a later release may already draw it in Ukraine
                    countries["Russia"].append(rest)
                    continue
                countries["Russia"].append(rest)
                countries["Ukraine"].append(crimea)
            else:
                countries[wanted[name]].append(polys)
        elif _near_europe(polys):
            other.append(polys)
    return countries, other, by_name


def centroid(feature):
    """Area-weighted centroid of a feature (polygons of rings of (x, y)),
    in the coordinates the rings are given in; holes count negative."""
    a_sum = cx = cy = 0.0
    for poly in feature:
        for k, ring in enumerate(poly):
            a = mx = my = 0.0
            n = len(ring)
            for i in range(n):
                x1, y1 = ring[i]
                x2, y2 = ring[(i + 1) % n]
                c = x1 * y2 - x2 * y1
                a += c
                mx += (x1 + x2) * c
                my += (y1 + y2) * c
            if a == 0.0:
                continue
            sign = (1.0 if a > 0 else -1.0) * (1.0 if k == 0 else -1.0)
            a_sum += sign * a / 2.0
            cx += sign * mx / 6.0
            cy += sign * my / 6.0
    if a_sum == 0.0:
        raise SourceError("feature has no area")
    return cx / a_sum, cy / a_sum


def _arcs(refs, out):
    """Every arc index (unsigned) in a nest of arc lists."""
    if isinstance(refs, int):
        out.add(refs if refs >= 0 else ~refs)
    else:
        for r in refs:
            _arcs(r, out)
    return out


def source_borders(topo, edition=E1993):
    """{frozenset of two countries} of the edition's countries whose source
    features share an arc: the land borders the outline file draws."""
    owner = {src: country for country, srcs in edition.map_sources.items()
             for src in srcs}
    by_arc = {}
    try:
        for geom in topo["objects"]["countries"]["geometries"]:
            country = owner.get((geom.get("properties") or {}).get("name"))
            if country is not None:
                for a in _arcs(geom.get("arcs", []), set()):
                    by_arc.setdefault(a, set()).add(country)
    except (KeyError, TypeError) as e:
        raise SourceError("the outline file is damaged: %s" % e)
    return {frozenset(pair) for countries in by_arc.values()
            for pair in _pairs(sorted(countries))}


def _pairs(items):
    return [(a, b) for i, a in enumerate(items) for b in items[i + 1:]]
