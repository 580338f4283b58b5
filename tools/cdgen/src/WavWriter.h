// RIFF WAVE files of 16-bit PCM samples.
#pragma once

#include "ByteWriter.h"

#include <cstdint>
#include <vector>

namespace cdgen {

// Samples interleaved by channel; throws std::invalid_argument for no channels, a rate of 0 or a sample
// count that is not a multiple of the channel count.
Bytes encodeWav(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate,
                std::uint16_t channels = 1);

} // namespace cdgen
