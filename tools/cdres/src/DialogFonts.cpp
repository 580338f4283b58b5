// Dialog font metrics and text measurement.
#include "DialogFonts.h"

#include "MeasuredDialogFonts.h"

#include <algorithm>
#include <vector>

namespace cdres {

namespace {

#include "DialogFontTable.inc"

constexpr int kBoldWeight = 600;

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

// The faces that Windows dialogs draw alike: the shell's dialog font names
// and the sans serif faces they stand for.
bool IsShellSans(const std::string& lower) {
    return lower == "ms shell dlg" || lower == "ms shell dlg 2" || lower == "microsoft sans serif" ||
           lower == "ms sans serif" || lower == "tahoma" || lower == "segoe ui";
}

int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

std::string Face(const std::u16string& face) {
    std::string out;
    for (char16_t c : face)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

} // namespace

const DialogFontMetrics* const* DialogFontTable(size_t& count) {
    count = sizeof kDialogFonts / sizeof kDialogFonts[0];
    return kDialogFonts;
}

int MeasureFont::Height() const {
    return MulDiv(metrics->height, scaleNumerator, scaleDenominator);
}

int MeasureFont::Width(char16_t c) const {
    size_t index = 0;
    for (const CharRange& range : kCharRanges) {
        if (c >= range.first && c <= range.last)
            return MulDiv(metrics->widths[index + (c - range.first)], scaleNumerator, scaleDenominator);
        index += range.last - range.first + 1;
    }
    // East Asian characters are about as wide as the font is high.
    const int width = c >= 0x2E80 ? metrics->height : metrics->averageWidth;
    return MulDiv(width, scaleNumerator, scaleDenominator);
}

MeasureFont FontOf(const std::string& faceName, int pointSize, bool bold) {
    const std::string face = Lower(faceName);
    const bool system = face == "system" || face.empty();
    const DialogFontMetrics* best = nullptr;
    for (const DialogFontMetrics* metrics : kDialogFonts) {
        const std::string tableFace = Lower(metrics->face);
        const bool sameFamily = system ? tableFace == "system" : tableFace != "system";
        if (!sameFamily || (metrics->weight >= kBoldWeight) != bold)
            continue;
        if (best == nullptr || (Lower(best->face) != face && tableFace == face))
            best = metrics;
    }
    MeasureFont font;
    font.metrics = best != nullptr ? best : kDialogFonts[0];
    const bool knownFace = system || IsShellSans(face);
    if (pointSize > 0 && pointSize != font.metrics->pointSize) {
        font.scaleNumerator = pointSize;
        font.scaleDenominator = font.metrics->pointSize;
    }
    font.estimated = !knownFace || font.scaleNumerator != font.scaleDenominator;
    return font;
}

MeasureFont FontOf(const DialogTemplate& dialog, bool bold) {
    if (!dialog.hasFont)
        return FontOf("System", 10, bold);
    return FontOf(Face(dialog.face), static_cast<int>(dialog.pointSize),
                  bold || dialog.weight >= kBoldWeight);
}

int DialogUnits::X(int units) const {
    return MulDiv(units, baseX_, 4);
}

int DialogUnits::Y(int units) const {
    return MulDiv(units, baseY_, 8);
}

DialogUnits UnitsOfFont(const DialogTemplate& dialog) {
    const MeasureFont font = FontOf(dialog, false);
    return DialogUnits(MulDiv(font.metrics->baseX, font.scaleNumerator, font.scaleDenominator),
                       MulDiv(font.metrics->baseY, font.scaleNumerator, font.scaleDenominator));
}

TextFit MeasureText(const MeasureFont& font, const std::u16string& text, PixelSize box, TextLayout layout) {
    TextFit fit;
    fit.has = box;
    // The text as drawn: access-key marks take no room.
    std::u16string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            shown.push_back(text[i]);
        } else if (text[i] != u'\r') {
            shown.push_back(text[i]);
        }
    }
    auto widthOf = [&](const std::u16string& part) {
        int width = 0;
        for (char16_t c : part)
            width += font.Width(c);
        return width;
    };
    std::vector<std::u16string> paragraphs;
    if (layout == TextLayout::SingleLine) {
        paragraphs.push_back(shown);
    } else {
        size_t start = 0;
        while (true) {
            const size_t end = shown.find(u'\n', start);
            paragraphs.push_back(
                shown.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
            if (end == std::u16string::npos)
                break;
            start = end + 1;
        }
    }
    int lines = 0;
    int widest = 0;
    for (const std::u16string& paragraph : paragraphs) {
        if (layout != TextLayout::Wrapped) {
            ++lines;
            widest = std::max(widest, widthOf(paragraph));
            continue;
        }
        // Greedy breaking at blanks: a word goes to the next line when it
        // does not fit behind the words before it, with the blank after it
        // when more words follow (DrawText measures a line up to the blank
        // it breaks at); a word wider than the box stands on a line of its
        // own and sticks out.
        int line = 0;
        bool empty = true;
        size_t at = 0;
        ++lines;
        while (at <= paragraph.size()) {
            size_t end = paragraph.find(u' ', at);
            if (end == std::u16string::npos)
                end = paragraph.size();
            const int word = widthOf(paragraph.substr(at, end - at));
            const int withWord = empty ? word : line + font.Width(u' ') + word;
            const int blankAfter = end < paragraph.size() ? font.Width(u' ') : 0;
            if (!empty && withWord + blankAfter > box.width) {
                ++lines;
                widest = std::max(widest, line);
                line = word;
            } else {
                line = withWord;
            }
            empty = false;
            at = end + 1;
        }
        widest = std::max(widest, line);
    }
    fit.needs.width = widest;
    fit.needs.height = lines * font.Height();
    fit.cut = fit.needs.width > box.width || fit.needs.height > box.height;
    return fit;
}

} // namespace cdres
