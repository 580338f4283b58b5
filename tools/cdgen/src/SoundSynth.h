// The button sounds: short, quiet clicks and ticks synthesised as decaying tones with a touch of noise.
#pragma once

#include <cstdint>
#include <vector>

namespace cdgen {

enum class SoundKind { Click, Tick };

struct SoundParams {
    SoundKind kind = SoundKind::Click;
    int milliseconds = 70;
    float volume = 0.25f;  // peak level, 0..1 of full scale
    float pitch = 1900.0f; // Hz of the main tone
    std::uint32_t sampleRate = 22050;
};

// Mono 16-bit samples; the sound fades to silence at its end.
std::vector<std::int16_t> synthesiseSound(const SoundParams& sound);

} // namespace cdgen
