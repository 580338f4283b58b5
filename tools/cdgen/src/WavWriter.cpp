// Encoding of WAVE files: "RIFF" chunk holding "WAVE", a 16-byte PCM "fmt " chunk and the "data" chunk.
#include "WavWriter.h"

#include <stdexcept>

namespace cdgen {

Bytes encodeWav(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate, std::uint16_t channels) {
    if (channels == 0 || sampleRate == 0 || samples.size() % channels != 0)
        throw std::invalid_argument("a WAVE file needs channels, a sample rate and whole sample frames");
    constexpr std::uint16_t kBitsPerSample = 16;
    std::uint16_t blockAlign = channels * kBitsPerSample / 8;
    auto dataSize = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    ByteWriter out;
    out.tag("RIFF");
    out.u32(4 + (8 + 16) + (8 + dataSize));
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1); // PCM
    out.u16(channels);
    out.u32(sampleRate);
    out.u32(sampleRate * blockAlign);
    out.u16(blockAlign);
    out.u16(kBitsPerSample);
    out.tag("data");
    out.u32(dataSize);
    for (std::int16_t s : samples)
        out.u16(static_cast<std::uint16_t>(s));
    return out.take();
}

} // namespace cdgen
