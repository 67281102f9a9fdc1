// The editions of the map and its facts: the program's own Europe of 1993, and today's (facts
// as of 1 January 2026) beside it. One edition shows for a whole run; its resources are the
// 1993 ones under the program's own names ("FACTS1", "BITMAP_BACKGROUND") or the 2026 ones
// under the same names with "_2026" after them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class cEdition { Europe1993, Europe2026 };

// The edition of a year's text, exactly "1993" or "2026"; nothing for any other text.
std::optional<cEdition> EditionOfYear(std::string_view year);
// The name of the edition's resource of that name: the name itself in 1993, name + "_2026".
std::string EditionResource(std::string_view name, cEdition edition);
// What the status bar shows over the map where no area is under the pointer: nothing in 1993,
// as ever; the year in 2026, so that the edition can be told at a glance.
const char* EditionMapText(cEdition edition);
