// The map's classes by name, for headers that only point or refer to them. The shared map
// context below holds the areas by these names alone.
#pragma once

class cArea;
class cBitmap;
class cCity;
class cCityArea;
class cCountry;
class cCountryArea;
class cLabelArea;
class cLine;
class cProvinceArea;
class cWaterArea;
class cWaterBody;
