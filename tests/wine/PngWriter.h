// A minimal PNG encoder for screenshots of the tests: 8-bit RGB, unfiltered
// rows, zlib data in stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `pixels` are top-down rows of 0x00RRGGBB values. False when the file
// cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

// The checksums the format uses, for the tests of the encoder.
uint32_t Crc32(const uint8_t* data, size_t length, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t length);
