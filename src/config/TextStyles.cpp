// The text style table built from Model.ini [COLOR], and the style prefix
// ("$3,") by which a text chooses its style.
#include "config/InstallApp.h"
#include "config/Numbers.h"
#include "config/SetupState.h"

#include <cstring>

namespace {

constexpr int kBoldWeight = 900;
constexpr int kFlagBold = 1;
constexpr int kFlagItalic = 2;
constexpr int kFlagUnderline = 4;

// Reads the comma-separated numbers of a [COLOR] value. A number ends before
// the next comma; the last number of an entry may also end at the end of
// the value. A number whose comma is missing reads as 0 and sends reading
// back to the start of the value, so every entry is filled whatever the
// value holds.
class ColorValueReader {
public:
    explicit ColorValueReader(const std::string& value) : value_(value) {}

    int Next(bool mayEndAtValueEnd) {
        const size_t comma = value_.find(',', position_);
        if (comma == std::string::npos) {
            const int number = mayEndAtValueEnd ? ReadLeadingInt(value_.substr(position_)) : 0;
            position_ = 0;
            return number;
        }
        const int number = ReadLeadingInt(value_.substr(position_, comma - position_));
        position_ = comma + 1;
        return number;
    }

private:
    const std::string& value_;
    size_t position_ = 0;
};

std::unique_ptr<TextStyle> BaseStyle(const platform::LogFontA& base) {
    auto style = std::make_unique<TextStyle>(); // all zero: colour 0, black
    for (TextStyleEntry& entry : style->entries)
        entry.font = base;
    return style;
}

} // namespace

void CInstallApp::BuildTextStyles() {
    FreeTextStyles();
    TextStyleTable& table = theSetup.m_textStyles;
    table[0] = BaseStyle(m_lfBase);

    int number = 1;
    for (const auto& [key, value] : theSetup.theModelIni["COLOR"]) {
        auto style = BaseStyle(m_lfBase);
        ColorValueReader reader(value);
        for (TextStyleEntry& entry : style->entries) {
            const int flags = reader.Next(false);
            const int red = reader.Next(false);
            const int green = reader.Next(false);
            const int blue = reader.Next(true);
            if (flags & kFlagBold)
                entry.font.lfWeight = kBoldWeight;
            if (flags & kFlagItalic)
                entry.font.lfItalic = 1;
            if (flags & kFlagUnderline)
                entry.font.lfUnderline = 1;
            entry.color = static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
                          static_cast<uint32_t>(blue & 0xFF) << 16;
        }
        table[number++] = std::move(style);
    }
}

int TextStyleNumber(const std::string& text) {
    const size_t dollar = text.find('$');
    return dollar == std::string::npos ? 0 : ReadLeadingInt(text.substr(dollar + 1, 2));
}

void CInstallApp::FreeTextStyles() {
    theSetup.m_textStyles.clear();
}

// The style number is read from the two characters after the first "$", so
// a "$" anywhere in the text counts as a prefix. A number without a style
// leaves the target as it was; the prefix is removed all the same.
std::string CInstallApp::ApplyTextStyle(TextStyle& target, std::string text) {
    if (text.empty())
        return text;
    const size_t dollar = text.find('$');
    const int number = TextStyleNumber(text);
    auto it = theSetup.m_textStyles.find(number);
    if (it != theSetup.m_textStyles.end() && it->second)
        std::memcpy(&target, it->second.get(), sizeof(TextStyle));
    if (dollar != std::string::npos) {
        const size_t comma = text.find(',');
        if (comma != std::string::npos)
            text.erase(0, comma + 1);
    }
    return text;
}
