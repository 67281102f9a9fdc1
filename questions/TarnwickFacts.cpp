// The Europe test reads its facts from the program's own module; what stops a reading short is
// reported once, and the areas read before it stay.
#include <string>

#include "context/TestDisplay.h"
#include "framework/Module.h"
#include "geo/FactsLoader.h"
#include "platform/core/Diagnostics.h"
#include "questions/TarnwickTest.h"

void cTarnwickTest::LoadFacts(const char* resourceName) {
    const TModule& module = cTest::Display ? *cTest::Display->GetModule() : TModule::Program();
    auto result = LoadFactsResource(module, resourceName, {*Areas, *ProvinceAreas, *WaterAreas});
    if (!result) plat::Report(std::string("facts ") + resourceName, result.Error().ToString());
}
