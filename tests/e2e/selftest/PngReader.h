// A reader for the PNG files the driver writes (8-bit RGB, not interlaced, any row filter), checking every
// checksum on the way; the self-tests decode screenshots with it.
#pragma once

#include "Png.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The image, or nothing with the reason in error.
std::optional<Image> ReadPng(const std::vector<std::uint8_t>& file, std::string& error);

} // namespace e2e
