// The one way the platform and the framework tell what they could not do as asked (a font,
// a bitmap or a sound that would not load or play): a line "<source>: <message>" handed to
// the backend in use, which writes it to stderr on the desktop and records it on the test
// backend. Without a platform it goes to stderr.
#pragma once

#include <string>
#include <string_view>

namespace plat {

void Report(std::string_view source, std::string_view message);

// How a backend writes a diagnostic it does not keep: the line on stderr.
void WriteDiagnostic(const std::string& line);

}  // namespace plat
