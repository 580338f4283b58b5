// The parameters of one asset line as its generator sees them: checked against the generator's list of
// accepted names, with defaults filled in, and read as typed values.
#pragma once

#include "AssetList.h"

#include <string>
#include <utility>
#include <vector>

namespace cdgen {

struct ParamRule {
    std::string name;
    std::string fallback; // used when the line and @defaults give nothing; empty with required
    bool required = false;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class GeneratorParams {
public:
    // Throws std::invalid_argument for a parameter the generator does not know or a required one missing.
    // @defaults values apply only to parameters the generator knows.
    GeneratorParams(const AssetEntry& entry, const std::vector<ParamRule>& rules);

    const std::string& text(const std::string& name) const;
    int integer(const std::string& name, int min, int max) const;
    float number(const std::string& name, float min, float max) const;
    // One of the given words, mapped to its value.
    template <typename T>
    T choice(const std::string& name, const std::vector<std::pair<std::string, T>>& options) const;
    // "WxH", both 1 to 4096.
    std::pair<int, int> size(const std::string& name) const;
    // A dialog-unit rectangle "x,y,w,h" (or "x,y" with a zero size) in pixels of an 8-point dialog font:
    // x times 1.5 and y times 1.625, rounded.
    PixelRect dialogRect(const std::string& name) const;
    // Comma-separated integers, each from min to max.
    std::vector<int> integers(const std::string& name, int min, int max) const;

private:
    [[noreturn]] void fail(const std::string& name, const std::string& why) const;
    ParamMap values_;
};

template <typename T>
T GeneratorParams::choice(const std::string& name,
                          const std::vector<std::pair<std::string, T>>& options) const {
    const std::string& value = text(name);
    std::string known;
    for (const auto& [word, result] : options) {
        if (word == value)
            return result;
        known += (known.empty() ? "" : ", ") + word;
    }
    fail(name, "'" + value + "' is not one of " + known);
}

} // namespace cdgen
