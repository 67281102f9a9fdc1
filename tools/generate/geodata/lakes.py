"""The lakes: OpenStreetMap's lakes and reservoirs (geo-maps earth-lakes-1km),
water that no question asks about.

The source has no names.  A lake is named here by points of its open water,
one in each polygon the source splits it into (Onega comes in two, Saimaa in
its basins).  The map draws the named lakes that keep open water at its
scale, in the colour of the seas but outside every area; a zoom picture cuts
every lake of the source that covers enough of its pixels out of the
country, named or not.  All lakes named here lie in the countries of the
map; they and the reservoirs all held water in 1993.
"""

from geomaps import lakes as read_lakes, polygon_contains

# name: points (lon, lat) of its open water.
NAMED = {
    "Ladoga": [(31.68, 60.76)],
    "Onega": [(35.72, 62.26), (36.00, 61.22)],
    "Vanern": [(13.32, 58.89)],
    "Vattern": [(14.46, 58.29)],
    "Peipus": [(27.48, 58.44)],
    "Saimaa": [(27.76, 61.33), (29.33, 62.34), (29.44, 61.87),
               (28.58, 62.07), (28.76, 61.75)],
    "Paijanne": [(25.60, 61.91), (25.46, 61.38)],
    "Inari": [(27.74, 69.01)],
    "Oulujarvi": [(27.72, 64.34)],
    "Pielinen": [(29.73, 63.28)],
    "Malaren": [(17.02, 59.53), (17.41, 59.42)],
    "Beloye": [(37.62, 60.19)],
    "Ilmen": [(31.30, 58.29)],
    "Topozero": [(32.14, 65.63)],
    "Pyaozero": [(30.77, 66.07)],
    "Vygozero": [(34.87, 63.48)],
    "Imandra": [(33.13, 67.75)],
    "Rybinsk Reservoir": [(38.37, 58.60)],
    "Kuybyshev Reservoir": [(48.51, 54.43)],
    "Tsimlyansk Reservoir": [(42.99, 48.04)],
    "Kakhovka Reservoir": [(34.00, 47.38)],
    "Kremenchuk Reservoir": [(32.50, 49.35)],
    "IJsselmeer": [(5.44, 52.72)],
    "Balaton": [(17.84, 46.88)],
    "Lake Geneva": [(6.36, 46.39)],
    "Lake Constance": [(9.36, 47.65)],
    "Lough Neagh": [(-6.41, 54.62)],
}

# The lakes a teacher looks for first: the map must show each of them.
ON_MAP_REQUIRED = ["Ladoga", "Onega", "Vanern", "Vattern", "Peipus", "Saimaa"]

# Only lakes with a point in this box (lon, lat) can reach a picture: the
# map's countries and a margin.
NEAR_EUROPE = (-25.0, 34.0, 62.0, 72.0)


class LakeError(Exception):
    pass


def bounds(poly):
    xs = [p[0] for p in poly[0]]
    ys = [p[1] for p in poly[0]]
    return min(xs), min(ys), max(xs), max(ys)


def near_europe(path=None):
    """The lakes of the source that can reach the map or a picture, each as
    (polygon, bounds), in source order."""
    lo_x, lo_y, hi_x, hi_y = NEAR_EUROPE
    out = []
    for poly in read_lakes() if path is None else read_lakes(path):
        b = bounds(poly)
        if b[2] >= lo_x and b[0] <= hi_x and b[3] >= lo_y and b[1] <= hi_y:
            out.append((poly, b))
    return out


def name_lakes(lakes):
    """{name: [polygons]} of the named lakes, from (polygon, bounds) pairs.
    Raises LakeError when a point lies in no lake or in a lake another name
    already took."""
    out = {}
    taken = {}
    for name, points in NAMED.items():
        polys = []
        for lon, lat in points:
            i = lake_at(lakes, lon, lat, name)
            if i in taken:
                raise LakeError("the points of %s and %s name one lake"
                                % (taken[i], name))
            taken[i] = name
            polys.append(lakes[i][0])
        out[name] = polys
    return out


def names_by_polygon(lakes):
    """{index into lakes: name} of the named ones."""
    named = name_lakes(lakes)
    ids = {id(p): n for n, ps in named.items() for p in ps}
    return {i: ids[id(poly)] for i, (poly, _) in enumerate(lakes)
            if id(poly) in ids}


def lake_at(lakes, lon, lat, name):
    """The index into lakes of the one polygon that holds the point of the
    lake name; LakeError when none or several do."""
    hits = [i for i, (poly, b) in enumerate(lakes)
            if b[0] <= lon <= b[2] and b[1] <= lat <= b[3]
            and polygon_contains(poly, lon, lat)]
    if len(hits) != 1:
        raise LakeError("the point (%g, %g) of %s lies in %d lakes"
                        % (lon, lat, name, len(hits)))
    return hits[0]


def drained(lakes, points_by_name):
    """Indices into lakes of the polygons that hold one of the points of a
    lake that has run dry ({name: [(lon, lat)]})."""
    return {lake_at(lakes, lon, lat, "the drained " + name)
            for name, points in points_by_name.items()
            for lon, lat in points}
