// Synthesis of the button sounds. A click is a short tone with a noise transient and a low thump; a tick is
// a higher, shorter tone. Both decay exponentially, and a short fade-out at the end removes any step.
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace cdgen {

std::vector<std::int16_t> synthesiseSound(const SoundParams& sound) {
    constexpr double kPi = 3.14159265358979323846;
    auto count =
        static_cast<size_t>(std::max(1, sound.milliseconds) * static_cast<double>(sound.sampleRate) / 1000);
    std::vector<double> wave(count);
    std::uint32_t noiseState = 0x1234567u; // fixed seed: the same file on every build
    bool click = sound.kind == SoundKind::Click;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sound.sampleRate;
        noiseState = noiseState * 1664525u + 1013904223u;
        double noise = static_cast<double>(noiseState >> 8) / (1u << 24) * 2 - 1;
        double attack = std::min(1.0, t / 0.0008);
        double v;
        if (click) {
            v = 0.55 * std::sin(2 * kPi * sound.pitch * t) * std::exp(-t / 0.009) +
                0.30 * noise * std::exp(-t / 0.0025) +
                0.35 * std::sin(2 * kPi * 0.4 * sound.pitch * t) * std::exp(-t / 0.02);
        } else {
            v = 0.70 * std::sin(2 * kPi * sound.pitch * t) * std::exp(-t / 0.006) +
                0.20 * std::sin(2 * kPi * 1.5 * sound.pitch * t) * std::exp(-t / 0.003) +
                0.10 * noise * std::exp(-t / 0.0015);
        }
        wave[i] = v * attack;
    }
    double peak = 0;
    for (double v : wave)
        peak = std::max(peak, std::fabs(v));
    double scale = peak > 0 ? std::clamp(static_cast<double>(sound.volume), 0.0, 1.0) * 32767 / peak : 0;
    size_t fade = std::min(count, static_cast<size_t>(sound.sampleRate / 200)); // 5 ms
    std::vector<std::int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        double gain = i + fade >= count ? static_cast<double>(count - 1 - i) / fade : 1.0;
        samples[i] = static_cast<std::int16_t>(std::lround(wave[i] * scale * gain));
    }
    return samples;
}

} // namespace cdgen
