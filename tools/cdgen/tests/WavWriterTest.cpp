// WAVE files and the button sounds.
#include "WavWriter.h"
#include "FileFields.h"
#include "SoundSynth.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cdgen {
namespace {

using test::tagAt;
using test::u16At;
using test::u32At;

TEST(WavFile, HeaderDescribesMono16BitPcm) {
    std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32768};
    Bytes file = encodeWav(samples, 22050);
    EXPECT_EQ(tagAt(file, 0, 4), "RIFF");
    EXPECT_EQ(u32At(file, 4), file.size() - 8);
    EXPECT_EQ(tagAt(file, 8, 4), "WAVE");
    EXPECT_EQ(tagAt(file, 12, 4), "fmt ");
    EXPECT_EQ(u32At(file, 16), 16u);
    EXPECT_EQ(u16At(file, 20), 1u);     // PCM
    EXPECT_EQ(u16At(file, 22), 1u);     // channels
    EXPECT_EQ(u32At(file, 24), 22050u); // rate
    EXPECT_EQ(u32At(file, 28), 44100u); // bytes per second
    EXPECT_EQ(u16At(file, 32), 2u);     // block align
    EXPECT_EQ(u16At(file, 34), 16u);
    EXPECT_EQ(tagAt(file, 36, 4), "data");
    EXPECT_EQ(u32At(file, 40), samples.size() * 2);
    EXPECT_EQ(file.size(), 44 + samples.size() * 2);
    EXPECT_EQ(u16At(file, 44 + 2 * 4), 0x8000u); // -32768, little-endian
}

TEST(WavFile, RejectsPartialFramesAndNoChannels) {
    EXPECT_THROW(encodeWav({1, 2, 3}, 22050, 2), std::invalid_argument);
    EXPECT_THROW(encodeWav({1}, 22050, 0), std::invalid_argument);
    EXPECT_THROW(encodeWav({1}, 0), std::invalid_argument);
}

struct SoundCase {
    const char* name;
    SoundParams sound;
};

class ButtonSound : public testing::TestWithParam<SoundCase> {};

TEST_P(ButtonSound, LastsItsTimeStaysUnderItsVolumeAndEndsSilent) {
    const SoundParams& sound = GetParam().sound;
    std::vector<std::int16_t> samples = synthesiseSound(sound);
    EXPECT_EQ(samples.size(), sound.milliseconds * sound.sampleRate / 1000);
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LE(peak, static_cast<int>(sound.volume * 32767) + 1);
    EXPECT_GT(peak, static_cast<int>(sound.volume * 32767 * 0.9f));
    EXPECT_EQ(samples.back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ButtonSound,
                         testing::Values(SoundCase{"click", {SoundKind::Click, 70, 0.22f, 1900, 22050}},
                                         SoundCase{"tick", {SoundKind::Tick, 45, 0.12f, 3200, 44100}}),
                         [](const testing::TestParamInfo<SoundCase>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
} // namespace cdgen
