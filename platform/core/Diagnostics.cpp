#include "platform/core/Diagnostics.h"

#include <cstdio>

#include "platform/core/Backend.h"
#include "platform/core/Platform.h"

namespace plat {

void WriteDiagnostic(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Backend::Report(const std::string& line) {
    WriteDiagnostic(line);
}

void Report(std::string_view source, std::string_view message) {
    std::string line = std::string(source) + ": " + std::string(message);
    if (Initialized())
        Current().GetBackend().Report(line);
    else
        WriteDiagnostic(line);
}

}  // namespace plat
