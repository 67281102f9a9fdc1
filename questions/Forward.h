// The questions' and the Europe test's classes by name, for headers that only point or refer
// to them.
#pragma once

class cLanguageQuestion;
class cLocateCapitalQuestion;
class cLocateCityQuestion;
class cLocateCountryQuestion;
class cLocateProvinceQuestion;
class cLocateWaterQuestion;
class cMonitaryUnitQuestion;
class cProvinceInfoQuestion;
class cTarnwickTest;
class cTestDialogs;
