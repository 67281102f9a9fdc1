// The colours a country or a body of water is lit in while the pointer is over it and while it
// flashes as the right answer, and the mark a lit city shows: the standard palette, and the
// colour-safe one a teacher switches on for pupils with a colour vision deficiency. These are
// the only places the program keeps them.
#pragma once

#include "platform/core/Types.h"

struct cHighlightPalette {
    plat::COLORREF Area;      // a lit country or body of water
    plat::COLORREF MarkFill;  // the inside of a lit city's dot
    plat::COLORREF MarkRing;  // the ring around it, where the dot meets the picture
};

// Red areas; the blue dot with its black ring as its bitmap draws it.
inline constexpr cHighlightPalette kStandardHighlight{plat::RGB(255, 0, 0), plat::RGB(0, 0, 255),
                                                      plat::RGB(0, 0, 0)};

// Yellow areas, and a black dot in a white ring: the unlit dot's yellow and black the other way
// round. Chosen by their contrast against the map's green (0, 128, 0) and blue (0, 0, 255), seen
// normally and under simulated protanopia, deuteranopia and tritanopia (tests/context/
// highlight_test.cpp computes the figures): at least 4.1:1 everywhere, where red has 1.2:1 at
// worst.
inline constexpr cHighlightPalette kColourSafeHighlight{plat::RGB(255, 255, 0), plat::RGB(0, 0, 0),
                                                        plat::RGB(255, 255, 255)};
