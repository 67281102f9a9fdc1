// A small PNG writer (stored deflate blocks) for dumping surfaces and writing expected pictures,
// and a reader for what it writes.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Surface.h"

namespace test {

bool WritePng(const std::string& path, const plat::Surface& surface);

// Reads a PNG as WritePng writes it: 8-bit RGB, not interlaced, stored deflate blocks, filter
// type 0. Anything else, and any damage, gives nothing and the reason in `error`.
std::optional<plat::Surface> ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace test
