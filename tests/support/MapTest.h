// A test of the map's own libraries on a frame of the program's shape: the shared map context
// on the display with both facts resources loaded into it, as the program has them, and no
// program above.
#pragma once

#include <string>

#include "context/Edition.h"
#include "context/MapContext.h"
#include "framework/Module.h"
#include "geo/Area.h"
#include "geo/FactsLoader.h"
#include "platform/core/Diagnostics.h"
#include "tests/support/MapHarness.h"
#include "tests/support/ScreenTest.h"

namespace test {

// Both facts resources of the edition into the context's arrays.
inline void LoadMapFacts(cEdition edition = cEdition::Europe1993) {
    for (const char* base : {"FACTS1", "FACTS2"}) {
        const std::string name = EditionResource(base, edition);
        auto loaded = LoadFactsResource(
            TModule::Program(), name.c_str(),
            {*cMapContext::Areas, *cMapContext::ProvinceAreas, *cMapContext::WaterAreas});
        // Reported, so that the harness fails the test that meets it.
        if (!loaded) plat::Report(name, loaded.Error().ToString());
    }
}

inline void OpenMap(cStatusBar* bar, cTestDisplay* display) {
    cMapContext::Open(bar, display);
    LoadMapFacts(cMapContext::Edition);
}

inline void CloseMap() {
    cMapContext::Close();
}

class MapTest : public ScreenTest<MapHarness> {
  protected:
    // The edition whose map and facts the test opens.
    virtual cEdition Edition() const { return cEdition::Europe1993; }
    void SetUp() override {
        cMapContext::Edition = Edition();
        h.StartFrame(OpenMap, CloseMap);
        FindDisplay(*h.Display());
    }
    void TearDown() override {
        CloseDialogs();
        if (h.Running()) h.Exit();
    }
};

}  // namespace test
