// The Europe test reads its facts from the program's own module; what stops a reading short is
// said on the error stream, and the areas read before it stay.
#include <iostream>

#include "context/TestDisplay.h"
#include "framework/Module.h"
#include "geo/FactsLoader.h"
#include "questions/TarnwickTest.h"

void cTarnwickTest::LoadFacts(const char* resourceName) {
    const TModule& module = cTest::Display ? *cTest::Display->GetModule() : TModule::Program();
    cFactsResult result =
        LoadFactsResource(module, resourceName, {*Areas, *ProvinceAreas, *WaterAreas});
    if (!result.Error.empty())
        std::cerr << "Tarnwick: facts " << resourceName << ": " << result.Error << "\n";
}
