// Texts, tooltips and the description window's look of the install screens.
#include "install/ScreenTexts.h"

#include "config/InstallApp.h"
#include "config/Numbers.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "install/InstallKinds.h"

namespace {

// Turns Language.ini values into captions, label texts and tooltips on the portable button and
// label models, and works out the description window's colours and rectangles from plain numbers.
// Both set-up functions send their values through the same helpers, which let
// theApp.ApplyTextStyle work on the control's own styles and store or return the text it gives
// back. The description functions depend on their arguments alone.
std::string& Language(const std::string& section, const std::string& key) {
    return theSetup.theLanguageIni.Get(section, key);
}

// A button that shows only its pictures: the style is taken, the caption
// becomes the tooltip and is cleared.
std::string PictureButtonCaption(ButtonModel& button, const std::string& value) {
    const std::string caption = theApp.ApplyTextStyle(button.m_styles, value);
    button.m_strCaption.clear();
    return caption;
}

void SetCaption(ButtonModel& button, const std::string& value) {
    button.m_strCaption = theApp.ApplyTextStyle(button.m_styles, value);
}

void SetText(LabelModel& label, const std::string& value) {
    label.m_strText = theApp.ApplyTextStyle(label.m_styles, value);
}

} // namespace

std::string ExitToolTip(const std::string& caption) {
    return SplitAtFirstComma(caption).before;
}

SoftwareSetup SetUpSoftwareControls(SoftwareControls c) {
    SoftwareSetup setup;
    setup.exitTip = ExitToolTip(PictureButtonCaption(c.exit, Language("SYSTEM", "EXIT")));
    setup.backTip = PictureButtonCaption(c.back, Language("SYSTEM", "BACK"));

    SetCaption(c.standard, Language("SOFTWARE", "STANDARD"));
    c.standard.m_nHoverCode = kHoverStandardButton;
    SetCaption(c.custom, Language("SOFTWARE", "CUSTOM"));
    c.custom.m_nHoverCode = kHoverCustomButton;
    SetCaption(c.compact, Language("SOFTWARE", "COMPACT"));
    // The caption left after the style handling decides, not the raw value. Without one the button
    // gets no hover code, and the caller learns from compactEnabled that it has to go.
    setup.compactEnabled = !c.compact.m_strCaption.empty();
    if (setup.compactEnabled)
        c.compact.m_nHoverCode = kHoverCompactButton;

    SetText(c.intro, Language("SOFTWARE", "STATICTEXT"));
    c.hoverText.m_strText.clear();
    return setup;
}

std::string SoftwareHoverText(int code, LabelModel& hoverText) {
    const char* key = nullptr;
    switch (code) {
    case kHoverStandardButton:
        key = "STANDARD TEXT";
        break;
    case kHoverCustomButton:
        key = "CUSTOM TEXT";
        break;
    case kHoverCompactButton:
        key = "COMPACT TEXT";
        break;
    // Leaves before the lookup, because key is still null here and a std::string must not be built
    // from a null pointer.
    default:
        return std::string();
    }
    // Only the label's styles are touched here; the caller has to put the returned text into the
    // label itself.
    return theApp.ApplyTextStyle(hoverText.m_styles, Language("SOFTWARE", key));
}

SelectionSetup SetUpSelectionControls(const std::string& section, SelectionControls c) {
    SelectionSetup setup;
    setup.exitTip = ExitToolTip(PictureButtonCaption(c.exit, Language("SYSTEM", "EXIT")));
    setup.backTip = PictureButtonCaption(c.back, Language("SYSTEM", "BACK"));
    setup.browseTip = PictureButtonCaption(c.browse, Language(section, "BROWSE"));
    SetCaption(c.install, Language(section, "INSTALL"));
    setup.installTip = Language(section, "INSTALL TEXT");

    SetText(c.scannerHeading, Language(section, "SCANNER TEXT"));
    // One list is enough, and the test does not look at the section: with only a custom list
    // present, the standard screen gets this heading too.
    if (!Language("STANDARD", "OPTION").empty() || !Language("CUSTOM", "OPTION").empty())
        SetText(c.applicationHeading, Language(section, "APPLICATION TEXT"));
    else
        c.applicationHeading.m_strText.clear();
    SetText(c.intro, Language(section, "STATICTEXT"));
    return setup;
}

DescriptionLook ParseDescriptionWindow(const std::string& value) {
    int numbers[kDescriptionWindowNumbers] = {};
    size_t position = 0;
    // After a trailing comma position equals value.size(). That is still a valid start for substr,
    // which then gives an empty field.
    for (int i = 0; i < kDescriptionWindowNumbers && position <= value.size(); ++i) {
        // The last number runs to the end of the value.
        const size_t comma = i < kDescriptionWindowNumbers - 1 ? value.find(',', position) : std::string::npos;
        const size_t end = comma == std::string::npos ? value.size() : comma;
        numbers[i] = ReadLeadingInt(value.substr(position, end - position));
        if (comma == std::string::npos)
            break;
        position = comma + 1;
    }
    const auto rgb = [&](int first) {
        // Each number is cut to its low byte, so 256 becomes 0 and -1 becomes 255. The first
        // number lands in the lowest byte, as COLORREF wants it: 255,128,0 gives 0x000080FF.
        return static_cast<uint32_t>(numbers[first] & 0xFF) |
               static_cast<uint32_t>(numbers[first + 1] & 0xFF) << 8 |
               static_cast<uint32_t>(numbers[first + 2] & 0xFF) << 16;
    };
    DescriptionLook look;
    look.text = rgb(0);
    look.fill = rgb(3);
    look.border = rgb(6);
    look.cornerWidth = numbers[9];
    look.cornerHeight = numbers[10];
    return look;
}

SkinRect DescriptionBox(int width, int height) {
    // The client rectangle moved by (1, 1), its right and bottom edges then
    // moved back in by one.
    return SkinRect{1, 1, width, height};
}

// For 200 x 100 pixels and a corner of 20 x 20, the box {1, 1, 200, 100} becomes {0, 0, 199, 99},
// the quarter shift gives {5, 5, 204, 104}, the half-width cut {5, 5, 194, 94}, and the margin {8,
// 8, 191, 91}. The divisions drop fractions.
SkinRect DescriptionTextRect(int width, int height, int cornerWidth, int cornerHeight) {
    // The box moved back to (0, 0), then down and right by a quarter of the
    // corner ellipse, its right and bottom edges in by half the ellipse's
    // width, and 3 pixels off every side.
    const SkinRect box = DescriptionBox(width, height);
    SkinRect rect{0, 0, box.right - box.left, box.bottom - box.top};
    rect.left += cornerWidth / 4;
    rect.right += cornerWidth / 4;
    rect.top += cornerHeight / 4;
    rect.bottom += cornerHeight / 4;
    rect.right -= cornerWidth / 2;
    rect.bottom -= cornerWidth / 2;
    return SkinRect{rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
}
