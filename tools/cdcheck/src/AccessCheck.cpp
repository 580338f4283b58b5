// The contrast and name checks of the skinned screens. Each screen is set up
// by the launcher's own model of it, so the captions, styles, tooltips and
// pictures are the ones the screen shows; the places come from the
// language's templates.
#include "AccessCheck.h"

#include "CodePageText.h"
#include "DibPixels.h"
#include "TextEncoding.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "install/ApplicationList.h"
#include "install/InstallKinds.h"
#include "install/InstallTypeScreen.h"
#include "install/ScreenTexts.h"
#include "install/SelectionScreen.h"
#include "menu/DocumentScreen.h"
#include "menu/MainMenu.h"
#include "skin/Dib.h"
#include "skin/SkinFolders.h"

#include "resource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

double RelativeLuminance(uint32_t colour) {
    const auto linear = [](uint32_t channel) {
        const double c = static_cast<double>(channel & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour >> 16);
}

double ContrastRatio(uint32_t first, uint32_t second) {
    double lighter = RelativeLuminance(first);
    double darker = RelativeLuminance(second);
    if (lighter < darker)
        std::swap(lighter, darker);
    return (lighter + 0.05) / (darker + 0.05);
}

namespace {

constexpr int kBoldWeight = 600;
// The caption of a line of the application list is drawn this far below
// the line's top.
constexpr int kLineCaptionDrop = 3;

void NoNotify(int) {}

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// How a text is laid out in its control.
enum class Layout {
    CentredLine, // a push button's caption
    Wrapped,     // a label's text, word-wrapped from the top left
    BesideCheck, // a line's caption, right of its check picture
};

// A screen's template in pixels, with the font its texts are drawn in: the
// main menu's, whose font is the base of every text style.
class ScreenPlace {
public:
    ScreenPlace(const char* name, const ScreenLibrary& library, unsigned dialog)
        : name_(name), library_(library), dialog_(dialog) {}

    const char* Name() const { return name_; }
    bool Exists() const { return library_.Dialog(dialog_) != nullptr; }
    cdres::PixelSize Size() const { return library_.DialogSize(dialog_); }
    bool Find(uint32_t id, PixelBox& box) const {
        const cdres::DialogTemplate* dialog = library_.Dialog(dialog_);
        const cdres::DialogControl* control = library_.Control(dialog_, id);
        if (dialog == nullptr || control == nullptr)
            return false;
        const cdres::DialogUnits units = cdres::UnitsOfFont(*dialog);
        box = {units.X(control->x), units.Y(control->y), units.X(control->x + control->width),
               units.Y(control->y + control->height)};
        return box.right > box.left && box.bottom > box.top;
    }
    cdres::MeasureFont Font(const TextStyleEntry& style) const {
        const bool bold = style.font.lfWeight >= kBoldWeight;
        const cdres::DialogTemplate* menu = library_.Dialog(IDD_MAIN_MENU);
        return menu != nullptr ? cdres::FontOf(*menu, bold) : cdres::FontOf("System", 10, bold);
    }

private:
    const char* name_;
    const ScreenLibrary& library_;
    unsigned dialog_;
};

// The decoded pictures, each read once per language.
class PictureCache {
public:
    const DibPixels* Of(const HDib& dib) {
        if (!dib.m_bValid)
            return nullptr;
        auto it = pictures_.find(&dib);
        if (it == pictures_.end()) {
            auto pixels = std::make_unique<DibPixels>();
            if (!pixels->Read(dib))
                pixels.reset();
            it = pictures_.emplace(&dib, std::move(pixels)).first;
        }
        return it->second.get();
    }

private:
    std::map<const HDib*, std::unique_ptr<DibPixels>> pictures_;
};

std::string ColourText(uint32_t colour) {
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%u, %u, %u)", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

std::string RatioText(double ratio) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f:1", std::floor(ratio * 10) / 10);
    return text;
}

const char* const kStateNames[] = {"normal", "pressed", "hover"};

class ScreenAccess {
public:
    ScreenAccess(CheckSink& sink, const LanguageFiles& language) : sink_(sink), language_(language) {}

    // A text drawn in `control` of `screen`, in style entry `entry`, over
    // `picture` stretched over the control (or, without one, over the
    // screen's background).
    struct Text {
        uint32_t control = 0;
        const char* section = "";
        std::string key;
        std::string shown;
        const TextStyle* style = nullptr;
        int entry = 0;
        Layout layout = Layout::Wrapped;
        const HDib* picture = nullptr;
        int offset = 0; // BesideCheck: the check picture's width
        int drop = 0;   // pixels the control lies below its template place
    };

    void CheckText(const ScreenPlace& screen, const HDib& background, const Text& text) {
        if (text.shown.empty() || text.style == nullptr)
            return;
        PixelBox control;
        if (!screen.Find(text.control, control))
            return;
        control.top += text.drop;
        control.bottom += text.drop;
        const DibPixels* pixels = pictures_.Of(text.picture != nullptr ? *text.picture : background);
        if (pixels == nullptr)
            return;
        // The picture stretched over the control, or the background over the screen.
        const PixelBox stretched =
            text.picture != nullptr ? control : PixelBox{0, 0, screen.Size().width, screen.Size().height};
        if (stretched.right <= stretched.left || stretched.bottom <= stretched.top)
            return;

        const PixelBox box = Glyphs(screen, control, text);
        const uint32_t colour = text.style->entries[text.entry].color & 0xFFFFFF;
        long total = 0;
        long low = 0;
        double worst = 21;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const int px = static_cast<int>(static_cast<int64_t>(x - stretched.left) * pixels->Width() /
                                                (stretched.right - stretched.left));
                const int py = static_cast<int>(static_cast<int64_t>(y - stretched.top) * pixels->Height() /
                                                (stretched.bottom - stretched.top));
                if (px < 0 || py < 0 || px >= pixels->Width() || py >= pixels->Height())
                    continue;
                const double ratio = ContrastRatio(colour, pixels->At(px, py));
                ++total;
                if (ratio < kMinimumTextContrast) {
                    ++low;
                    worst = std::min(worst, ratio);
                }
            }
        if (total == 0 || low * 10 < total)
            return;
        const std::string under = text.picture != nullptr
                                      ? std::string("the ") + kStateNames[text.entry] + " picture of control "
                                      : std::string("the background under control ");
        Report(Severity::Warning, "text-contrast", text.section, text.key,
               "[" + std::string(text.section) + "] " + text.key + " (" + kStateNames[text.entry] +
                   "): its colour " + ColourText(colour) + " has a contrast below 4.5:1 against " +
                   std::to_string(low * 100 / total) + "% of " + under + std::to_string(text.control) +
                   " of the " + screen.Name() + " (at worst " + RatioText(worst) +
                   "); people who see poorly may not read it");
    }

    // A push button's caption in each state it is drawn in, over the state's
    // picture (a missing picture shows the background).
    void CheckCaption(const ScreenPlace& screen, const HDib& background, uint32_t control,
                      const char* section, const std::string& key, const ButtonModel& button) {
        for (int state = IBUTTON_NORMAL; state <= IBUTTON_HOVER; ++state) {
            const HDib& picture = button.m_stateImages[state];
            CheckText(screen, background,
                      {control, section, key, button.m_strCaption, &button.m_styles, state,
                       Layout::CentredLine, picture.m_bValid ? &picture : nullptr});
        }
    }

    void CheckLabel(const ScreenPlace& screen, const HDib& background, uint32_t control, const char* section,
                    const std::string& key, const std::string& shown, const TextStyle& style,
                    int entries = 1) {
        for (int entry = 0; entry < entries; ++entry)
            CheckText(screen, background, {control, section, key, shown, &style, entry, Layout::Wrapped});
    }

    // A label of a setting that the screen takes in as it is.
    void CheckSettingLabel(const ScreenPlace& screen, const HDib& background, uint32_t control,
                           const char* section, const std::string& key) {
        TextStyle style{};
        const std::string shown = theApp.ApplyTextStyle(style, theSetup.theLanguageIni.Get(section, key));
        CheckLabel(screen, background, control, section, key, shown, style);
    }

    // A line of the application list in each state its caption is drawn in;
    // a greyed line is shown disabled.
    void CheckLine(const ScreenPlace& screen, const HDib& background, uint32_t place, int drop,
                   const char* section, const std::string& key, const ButtonModel& line) {
        if (IsGreyed(line))
            return;
        for (int state = IBUTTON_NORMAL; state <= IBUTTON_HOVER; ++state) {
            Text text{place, section, key, line.m_strCaption, &line.m_styles, state, Layout::BesideCheck};
            text.offset = line.m_checkImages[0].m_nWidth;
            text.drop = drop;
            CheckText(screen, background, text);
        }
    }

    // A button that shows only pictures is named by its tooltip.
    void CheckName(const char* screen, const char* button, const char* section, const std::string& key,
                   const std::string& caption, const std::string& tooltip) {
        if (!caption.empty() || !tooltip.empty())
            return;
        Nameless& nameless = nameless_[{section, key}];
        nameless.button = button;
        if (std::find(nameless.screens.begin(), nameless.screens.end(), screen) == nameless.screens.end())
            nameless.screens.push_back(screen);
    }

    void ReportNameless() {
        for (const auto& [setting, nameless] : nameless_) {
            std::string screens;
            for (size_t i = 0; i < nameless.screens.size(); ++i)
                screens += (i == 0                             ? "the "
                            : i + 1 == nameless.screens.size() ? " and the "
                                                               : ", the ") +
                           nameless.screens[i];
            const bool several = nameless.screens.size() > 1;
            Report(Severity::Warning, "button-no-name", setting.first, setting.second,
                   "[" + setting.first + "] " + setting.second + " is empty: the " + nameless.button +
                       (several ? "s" : "") + " of " + screens + (several ? " have" : " has") +
                       " no caption and no tooltip, so a screen reader has no name to say for " +
                       (several ? "them" : "it"));
        }
        nameless_.clear();
    }

    void Report(Severity severity, const char* kind, const std::string& section, const std::string& key,
                const std::string& text) {
        if (reported_.insert(std::string(kind) + "\n" + section + "\n" + key + "\n" + text).second)
            sink_.AddAt(severity, kind, language_.ini, section, key, text);
    }

private:
    // Where the glyphs of a text fall: the room it needs in its font, laid
    // out in the control as the control draws it.
    PixelBox Glyphs(const ScreenPlace& screen, const PixelBox& control, const Text& text) const {
        PixelBox box = control;
        if (text.layout == Layout::BesideCheck) {
            box.left += text.offset;
            box.top += kLineCaptionDrop;
        }
        const cdres::PixelSize room{box.right - box.left, box.bottom - box.top};
        std::u16string wide;
        cdres::Utf8ToUtf16(text.shown, wide); // UTF-8, as the launcher holds its texts
        const cdres::TextFit fit =
            cdres::MeasureText(screen.Font(text.style->entries[text.entry]), wide, room,
                               text.layout == Layout::Wrapped       ? cdres::TextLayout::Wrapped
                               : text.layout == Layout::BesideCheck ? cdres::TextLayout::Lines
                                                                    : cdres::TextLayout::SingleLine);
        const int width = std::min(room.width, fit.needs.width);
        const int height = std::min(room.height, fit.needs.height);
        if (text.layout == Layout::CentredLine) {
            box.left += (room.width - width) / 2;
            box.top += (room.height - height) / 2;
        }
        box.right = box.left + width;
        box.bottom = box.top + height;
        return box;
    }

    CheckSink& sink_;
    const LanguageFiles& language_;
    PictureCache pictures_;
    std::set<std::string> reported_;
    struct Nameless {
        std::string button;
        std::vector<std::string> screens; // in the order they were checked
    };
    std::map<std::pair<std::string, std::string>, Nameless> nameless_;
};

void LoadButtonPictures(std::initializer_list<ButtonModel*> buttons) {
    for (ButtonModel* button : buttons) {
        button->m_strFolder = CurrentSkinFolder();
        button->LoadImages();
    }
}

void CheckMainMenu(ScreenAccess& access, const ScreenLibrary& library) {
    const ScreenPlace screen("main menu", library, IDD_MAIN_MENU);
    if (!screen.Exists())
        return;
    ButtonModel software, acrobat, browseCd, documents, exit;
    LabelModel webLink, hoverText, installed, language, intro, icon;
    MainMenu menu(
        {software, acrobat, browseCd, documents, exit, webLink, hoverText, installed, language, intro, icon});
    const MainMenuSetup setup = menu.Initialise(NoNotify);
    while (menu.LoadNextPicture()) {
    }
    HDib background;
    LoadSkinPicture(background, kBackgroundPicture);

    // The Acrobat Reader button is disabled or hidden without its setup.
    const bool acrobatShown = !setup.hideAcrobat && !setup.disableAcrobat;
    const struct {
        uint32_t id;
        const char* key;
        ButtonModel& button;
        bool shown;
    } buttons[] = {{IDC_MENU_SOFTWARE, "SOFTWARE", software, true},
                   {IDC_MENU_ACROBAT, "ACROBAT", acrobat, acrobatShown},
                   {IDC_MENU_BROWSE_CD, "BROWSECD", browseCd, true},
                   {IDC_MENU_DOCUMENTS, "DOCUMENTS", documents, true}};
    for (const auto& b : buttons) {
        if (!b.shown)
            continue;
        access.CheckCaption(screen, background, b.id, "INSTALL", b.key, b.button);
        access.CheckName("main menu", "button", "INSTALL", b.key, b.button.m_strCaption, "");
    }
    access.CheckName("main menu", "exit button", "SYSTEM", "EXIT", "", setup.exitTip.text);

    access.CheckLabel(screen, background, IDC_MENU_WEB_LINK, "INSTALL", "WWW", webLink.m_strText,
                      webLink.m_styles, 2);
    access.CheckLabel(screen, background, IDC_MENU_INTRO, "INSTALL", "STATICTEXT", intro.m_strText,
                      intro.m_styles);
    if (setup.showLanguageChoice)
        access.CheckLabel(screen, background, IDC_MENU_LANGUAGE_LABEL, "INSTALL", "LANGUAGE",
                          language.m_strText, language.m_styles);
    if (setup.acrobatOffered)
        access.CheckSettingLabel(screen, background, IDC_MENU_ACROBAT_INSTALLED, "INSTALL",
                                 "ACROBAT INSTALLED TEXT");
    const struct {
        int code;
        const char* key;
    } hovers[] = {{kMenuHoverSoftware, "SOFTWARE TEXT"},
                  {kMenuHoverAcrobat, "ACROBAT TEXT"},
                  {kMenuHoverBrowseCd, "BROWSECD TEXT"},
                  {kMenuHoverDocuments, "DOCUMENTS TEXT"}};
    for (const auto& hover : hovers) {
        if (hover.code == kMenuHoverAcrobat && !setup.acrobatOffered)
            continue;
        std::string shown;
        bool note = false;
        if (menu.ShowHoverText(hover.code, shown, note))
            access.CheckLabel(screen, background, IDC_MENU_HOVER_TEXT, "INSTALL", hover.key, shown,
                              hoverText.m_styles);
    }
}

void CheckDocuments(ScreenAccess& access, const ScreenLibrary& library) {
    const ScreenPlace screen("documents screen", library, IDD_DOCUMENT);
    if (!screen.Exists())
        return;
    ButtonModel manual, faq, back, exit;
    LabelModel intro, hoverText;
    DocumentScreen documents({manual, faq, intro, hoverText, back, exit});
    const DocumentSetup setup = documents.Initialise(NoNotify);
    HDib background;
    LoadSkinPicture(background, kBackgroundPicture);

    access.CheckCaption(screen, background, IDC_DOCUMENT_MANUAL, "DOCUMENT", "MANUAL", manual);
    access.CheckCaption(screen, background, IDC_DOCUMENT_FAQ, "DOCUMENT", "FAQ", faq);
    access.CheckName("documents screen", "button", "DOCUMENT", "MANUAL", manual.m_strCaption, "");
    access.CheckName("documents screen", "button", "DOCUMENT", "FAQ", faq.m_strCaption, "");
    access.CheckName("documents screen", "back button", "SYSTEM", "BACK", "", setup.backTip.text);
    access.CheckName("documents screen", "exit button", "SYSTEM", "EXIT", "", setup.exitTip.text);
    access.CheckLabel(screen, background, IDC_DOCUMENT_INTRO, "DOCUMENT", "STATICTEXT", intro.m_strText,
                      intro.m_styles);
    for (const auto& hover : {std::make_pair(kDocumentHoverManual, "MANUAL TEXT"),
                              std::make_pair(kDocumentHoverFaq, "FAQ TEXT")}) {
        std::string shown;
        if (documents.ShowHoverText(hover.first, shown))
            access.CheckLabel(screen, background, IDC_DOCUMENT_HOVER_TEXT, "DOCUMENT", hover.second, shown,
                              hoverText.m_styles);
    }
}

void CheckInstallType(ScreenAccess& access, const ScreenLibrary& library) {
    const ScreenPlace screen("install-type screen", library, IDD_SOFTWARE);
    if (!screen.Exists())
        return;
    ButtonModel exit, back, standard, custom, compact;
    LabelModel intro, hoverText;
    InstallTypeScreen type({exit, back, standard, custom, compact, intro, hoverText});
    const SoftwareSetup setup = type.Initialise(NoNotify);
    LoadButtonPictures({&exit, &back, &standard, &custom, &compact});
    HDib background;
    LoadSkinPicture(background, kBackgroundPicture);

    const struct {
        uint32_t id;
        const char* key;
        const char* description;
        int code;
        ButtonModel& button;
        bool shown;
    } kinds[] = {{IDC_SOFTWARE_STANDARD, "STANDARD", "STANDARD TEXT", kHoverStandardButton, standard, true},
                 {IDC_SOFTWARE_CUSTOM, "CUSTOM", "CUSTOM TEXT", kHoverCustomButton, custom, true},
                 {IDC_SOFTWARE_COMPACT, "COMPACT", "COMPACT TEXT", kHoverCompactButton, compact,
                  setup.compactEnabled}};
    for (const auto& kind : kinds) {
        if (!kind.shown)
            continue;
        access.CheckCaption(screen, background, kind.id, "SOFTWARE", kind.key, kind.button);
        access.CheckName("install-type screen", "button", "SOFTWARE", kind.key, kind.button.m_strCaption, "");
        const std::string shown = type.HoverText(kind.code);
        access.CheckLabel(screen, background, IDC_SOFTWARE_HOVER_TEXT, "SOFTWARE", kind.description, shown,
                          hoverText.m_styles);
    }
    access.CheckName("install-type screen", "back button", "SYSTEM", "BACK", "", setup.backTip);
    access.CheckName("install-type screen", "exit button", "SYSTEM", "EXIT", "", setup.exitTip);
    access.CheckLabel(screen, background, IDC_SOFTWARE_INTRO, "SOFTWARE", "STATICTEXT", intro.m_strText,
                      intro.m_styles);
}

void CheckSelection(ScreenAccess& access, const ScreenLibrary& library, int kind) {
    const ScreenPlace screen("selection screen", library, IDD_STANDARD);
    if (!screen.Exists())
        return;
    ButtonModel exit, back, browse, install;
    LabelModel scanner, applications, intro;
    SelectionScreen selection(kind, {exit, back, browse, install, scanner, applications, intro});
    const SelectionSetup setup = selection.Initialise();
    LoadButtonPictures({&exit, &back, &browse, &install});
    HDib background;
    LoadSkinPicture(background, kBackgroundPicture);
    const std::string& section = selection.Section();
    const char* s = section.c_str();

    access.CheckCaption(screen, background, IDC_STANDARD_INSTALL, s, "INSTALL", install);
    access.CheckName("selection screen", "install button", s, "INSTALL", install.m_strCaption,
                     setup.installTip);
    access.CheckName("selection screen", "browse button", s, "BROWSE", "", setup.browseTip);
    access.CheckName("selection screens", "back button", "SYSTEM", "BACK", "", setup.backTip);
    access.CheckName("selection screens", "exit button", "SYSTEM", "EXIT", "", setup.exitTip);

    access.CheckLabel(screen, background, IDC_STANDARD_INTRO, s, "STATICTEXT", intro.m_strText,
                      intro.m_styles);
    access.CheckLabel(screen, background, IDC_STANDARD_SCANNER_HEADING, s, "SCANNER TEXT", scanner.m_strText,
                      scanner.m_styles);
    access.CheckLabel(screen, background, IDC_STANDARD_APPLICATION_HEADING, s, "APPLICATION TEXT",
                      applications.m_strText, applications.m_styles);
    access.CheckSettingLabel(screen, background, IDC_STANDARD_NEEDED, s, "NEEDED");
    access.CheckSettingLabel(screen, background, IDC_STANDARD_DISK_SPACE, s, "DISKSPACE");
    access.CheckSettingLabel(screen, background, IDC_STANDARD_FOLDER, s, "FOLDER");

    // The description window draws on its own fill colour.
    const std::string window = theSetup.theLanguageIni.Get(section, "DESCRIPTION WINDOW");
    const DescriptionLook look = ParseDescriptionWindow(window);
    const double ratio = ContrastRatio(look.text, look.fill);
    if (ratio < kMinimumTextContrast)
        access.Report(Severity::Warning, "text-contrast", section, "DESCRIPTION WINDOW",
                      "[" + section + "] DESCRIPTION WINDOW: the descriptions' colour " +
                          ColourText(look.text) + " has a contrast of " + RatioText(ratio) +
                          " against the window's fill " + ColourText(look.fill) +
                          ", below 4.5:1; people who see poorly may not read them");

    // The lines: the driver's at the first hidden place, the applications'
    // one under the other from the second.
    ButtonModel device;
    SetUpDeviceLine(device, section, kind);
    access.CheckLine(screen, background, IDC_STANDARD_DEVICE_PLACE, 0, s, "DEVICE", device);
    WindowlessLines lines;
    const std::string list = theSetup.theLanguageIni.Get(section, "OPTION");
    BuildApplicationLines(list, section, kind, lines);
    const std::vector<std::string> names = SplitApplicationList(list);
    PixelBox origin;
    const int height = screen.Find(IDC_STANDARD_LIST_ORIGIN, origin) ? origin.bottom - origin.top : 0;
    for (const auto& [index, line] : lines.kept)
        if (static_cast<size_t>(index) < names.size())
            access.CheckLine(screen, background, IDC_STANDARD_LIST_ORIGIN, index * height, s, names[index],
                             *line);
}

} // namespace

void CheckScreenAccess(CheckSink& sink, const LanguageFiles& language, const ScreenLibrary& library) {
    if (!sink.Exists(language.ini))
        return;
    ScreenAccess access(sink, language);
    CheckMainMenu(access, library);
    CheckDocuments(access, library);
    const std::vector<int> kinds = InstallTypeScreen::OfferedKinds();
    if (kinds.size() > 1)
        CheckInstallType(access, library);
    for (int kind : kinds)
        CheckSelection(access, library, kind);
    access.ReportNameless();
}
