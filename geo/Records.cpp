#include "geo/Records.h"

// The records are plain data: everything they do is reading themselves from the facts
// (geo/FactsLoader.cpp).
