// A test of the map's own libraries on a frame of the program's shape: the shared map context
// on the display with both facts resources loaded into it, as the program has them, and no
// program above.
#pragma once

#include "context/MapContext.h"
#include "framework/Module.h"
#include "geo/Area.h"
#include "geo/FactsLoader.h"
#include "platform/core/Diagnostics.h"
#include "tests/support/MapHarness.h"
#include "tests/support/ScreenTest.h"

namespace test {

// Both facts resources of the program into the context's arrays.
inline void LoadMapFacts() {
    for (const char* name : {"FACTS1", "FACTS2"}) {
        auto loaded = LoadFactsResource(
            TModule::Program(), name,
            {*cMapContext::Areas, *cMapContext::ProvinceAreas, *cMapContext::WaterAreas});
        // Reported, so that the harness fails the test that meets it.
        if (!loaded) plat::Report(name, loaded.Error().ToString());
    }
}

inline void OpenMap(cStatusBar* bar, cTestDisplay* display) {
    cMapContext::Open(bar, display);
    LoadMapFacts();
}

inline void CloseMap() {
    for (cArea* a : *cMapContext::Areas) delete a;
    cMapContext::Close();
}

class MapTest : public ScreenTest<MapHarness> {
  protected:
    void SetUp() override {
        h.StartFrame(OpenMap, CloseMap);
        FindDisplay(*h.Display());
    }
    void TearDown() override {
        CloseDialogs();
        if (h.Running()) h.Exit();
    }
};

}  // namespace test
