// A small PNG writer (stored deflate blocks), for dumping surfaces while debugging tests.
#pragma once

#include <string>

#include "platform/core/Surface.h"

namespace test {

bool WritePng(const std::string& path, const plat::Surface& surface);

}  // namespace test
