// The facts records' texts as the language in use shows them. The records keep their English
// texts, which stay the keys of everything (comparisons, the choice of wrong answers by the
// facts, the pictures' names); what is shown is looked up in the catalogue under the kind of
// the name: "country", "water", "city", "language", "monetary unit of <country>".
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The items of a fact list, "Catalan, French, Spanish" → Catalan, French, Spanish: split at
// the separator (a comma, or a language's own), without the blanks round them, none empty.
std::vector<std::string> ListItems(std::string_view list, std::string_view separator = ",");
// The language's separator between the items of a list (", " in English).
std::string ListSeparator();

// A country's languages and its monetary units: each item shown, joined by the separator.
std::string ShownLanguages(std::string_view list);
std::string ShownMonetaryUnits(std::string_view country, std::string_view list);

// A number of the facts, written with ',' between groups of three digits and '.' before the
// decimals ("6,592,849", "0.7"), as the language in use writes numbers. A text that is not
// such a number is shown as it is.
std::string ShownNumber(std::string_view number);

// The form of a name that a prompt's sentence needs (`form`, as "country: in"), else the name
// shown alone (under `kind`, as "country"), else the English name.
std::string ShownForm(std::string_view form, std::string_view kind, std::string_view name);
