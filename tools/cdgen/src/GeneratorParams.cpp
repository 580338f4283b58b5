// Checking and reading of generator parameters.
#include "GeneratorParams.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace cdgen {

GeneratorParams::GeneratorParams(const AssetEntry& entry, const std::vector<ParamRule>& rules) {
    for (const auto& [key, value] : entry.params) {
        bool known = false;
        for (const ParamRule& rule : rules)
            known = known || rule.name == key;
        if (!known) {
            std::string names;
            for (const ParamRule& rule : rules)
                names += (names.empty() ? "" : ", ") + rule.name;
            throw std::invalid_argument("generator '" + entry.generator + "' has no parameter '" + key +
                                        "' (it takes: " + (names.empty() ? "none" : names) + ")");
        }
    }
    for (const ParamRule& rule : rules) {
        if (auto given = entry.params.find(rule.name); given != entry.params.end())
            values_[rule.name] = given->second;
        else if (auto preset = entry.defaults.find(rule.name); preset != entry.defaults.end())
            values_[rule.name] = preset->second;
        else if (rule.required)
            throw std::invalid_argument("generator '" + entry.generator + "' needs parameter '" + rule.name +
                                        "'");
        else
            values_[rule.name] = rule.fallback;
    }
}

void GeneratorParams::fail(const std::string& name, const std::string& why) const {
    throw std::invalid_argument("parameter '" + name + "': " + why);
}

const std::string& GeneratorParams::text(const std::string& name) const {
    auto found = values_.find(name);
    if (found == values_.end())
        fail(name, "not declared by the generator");
    return found->second;
}

namespace {

bool parseLong(const std::string& s, long& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

} // namespace

int GeneratorParams::integer(const std::string& name, int min, int max) const {
    long v = 0;
    if (!parseLong(text(name), v) || v < min || v > max)
        fail(name, "'" + text(name) + "' is not a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max));
    return static_cast<int>(v);
}

float GeneratorParams::number(const std::string& name, float min, float max) const {
    const std::string& s = text(name);
    char* end = nullptr;
    errno = 0;
    double v = s.empty() ? NAN : std::strtod(s.c_str(), &end);
    if (s.empty() || errno != 0 || !end || *end != '\0' || !(v >= min && v <= max))
        fail(name, "'" + s + "' is not a number from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<float>(v);
}

std::vector<int> GeneratorParams::integers(const std::string& name, int min, int max) const {
    const std::string& s = text(name);
    std::vector<int> values;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long v = 0;
        if (!parseLong(part, v) || v < min || v > max)
            fail(name, "'" + s + "' is not a comma-separated list of whole numbers from " +
                           std::to_string(min) + " to " + std::to_string(max));
        values.push_back(static_cast<int>(v));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

std::pair<int, int> GeneratorParams::size(const std::string& name) const {
    const std::string& s = text(name);
    size_t x = s.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseLong(s.substr(0, x), w) || !parseLong(s.substr(x + 1), h) || w < 1 ||
        h < 1 || w > 4096 || h > 4096)
        fail(name, "'" + s + "' is not a size WxH (1 to 4096 each)");
    return {static_cast<int>(w), static_cast<int>(h)};
}

PixelRect GeneratorParams::dialogRect(const std::string& name) const {
    std::vector<int> du = integers(name, 0, 2000);
    if (du.size() != 2 && du.size() != 4)
        fail(name, "expected x,y or x,y,width,height in dialog units");
    auto px = [](int v, float factor) { return static_cast<int>(std::lround(v * factor)); };
    PixelRect r;
    r.x = px(du[0], 1.5f);
    r.y = px(du[1], 1.625f);
    if (du.size() == 4) {
        r.width = px(du[2], 1.5f);
        r.height = px(du[3], 1.625f);
        if (r.width < 1 || r.height < 1)
            fail(name, "the size must not be zero");
    }
    return r;
}

} // namespace cdgen
