// Bytes that look random and are the same at every run: a small linear
// congruential generator from a seed of the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline std::string RandomBytes(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    uint32_t state = seed;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}
