// The records read from the facts: a country's texts, a body of water's name, a city's name
// and its flags.
#pragma once

#include <cstdint>
#include <string>

#include "framework/EventHandler.h"

class cCountry : public TEventHandler {
  public:
    std::string Name = "undefined";
    std::string Languages;
    std::string MonetaryUnit;
    // The area in square miles, kept as the text it is ("6,592,849", "0.7").
    std::string AreaText;
    // Stored and never shown.
    std::string Extra;
};

class cWaterBody : public TEventHandler {
  public:
    std::string Name = "undefined";
};

class cCity : public TEventHandler {
  public:
    enum : uint16_t { CapitalFlag = 1, LargestFlag = 2 };

    bool IsCapital() const { return (Flags & CapitalFlag) != 0; }

    std::string Name = "undefined";
    // Bit 0 capital, bit 1 largest city.
    uint16_t Flags = 0;
};
