// Measuring the screens' texts against their controls.
#include "TextFitCheck.h"

#include "CodePageText.h"
#include "ControlTexts.h"
#include "TextEncoding.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "install/ApplicationList.h"
#include "install/InstallKinds.h"
#include "install/InstallTypeScreen.h"
#include "install/ScreenTexts.h"
#include "resource.h"
#include "skin/ButtonModel.h"
#include "startup/ModelChoice.h"

#include <map>
#include <memory>

namespace {

constexpr int kBoldWeight = 600;
// Room a radio button or check box takes left of its text, and a push
// button's border; the previews take the same.
constexpr int kCheckBoxRoom = 17;
constexpr int kPushButtonBorder = 2;
// A line's caption is drawn 3 pixels down from the line's top.
constexpr int kLineCaptionDrop = 3;

struct Measured {
    std::string where; // "[INSTALL] DOCUMENTS"
    std::string text;  // UTF-8, as the launcher holds it
    cdres::MeasureFont font;
    cdres::PixelSize box;
    cdres::TextLayout layout;
    std::string control; // for the report
    const char* context = nullptr;
};

// A text as the launcher holds it (UTF-8) as the wide calls get it.
std::u16string Wide(const std::string& text) {
    std::u16string wide;
    cdres::Utf8ToUtf16(text, wide);
    return wide;
}

// The font a skinned control draws a text in: the main menu template's
// font, bold when the text's style says so.
cdres::MeasureFont StyledFont(const ScreenLibrary& library, const TextStyle& style) {
    const bool bold = style.entries[0].font.lfWeight >= kBoldWeight;
    const cdres::DialogTemplate* menu = library.Dialog(IDD_MAIN_MENU);
    return menu != nullptr ? cdres::FontOf(*menu, bold) : cdres::FontOf("System", 10, bold);
}

// A standard control's room for its text.
cdres::PixelSize TextRoom(const cdres::DialogControl& control, cdres::PixelSize box) {
    if (control.Class() != cdres::ControlClass::Button)
        return box;
    const uint32_t type = control.style & 0xF;
    if (type == 0 || type == 1)
        box.width -= 2 * kPushButtonBorder;
    else if (type == 2 || type == 3 || type == 4 || type == 5 || type == 6 || type == 9)
        box.width -= kCheckBoxRoom;
    return box;
}

int PictureWidth(CheckSink& sink, const ModelFiles& model, const LanguageFiles& language,
                 const std::string& name) {
    std::vector<std::string> folders = {language.folder};
    if (const LanguageFiles* fallback = model.Default())
        folders.push_back(fallback->folder);
    for (const std::string& folder : folders) {
        const std::string path = model.dataDir + (folder.empty() ? std::string() : folder + "\\") + name;
        int width = 0;
        int height = 0;
        if (sink.PictureSize(path, width, height))
            return width;
    }
    return 0;
}

class Checker {
public:
    Checker(CheckSink& sink, const ModelFiles& model, const LanguageFiles& language,
            const ScreenLibrary& library)
        : sink_(sink), model_(model), language_(language), library_(library) {}

    void Measure(const Measured& m, const std::string& file, const std::string& section,
                 const std::string& key, bool atKey) {
        if (m.text.empty() || m.box.width <= 0 || m.box.height <= 0)
            return;
        const cdres::TextFit fit = cdres::MeasureText(m.font, Wide(m.text), m.box, m.layout);
        if (!fit.cut || !sink_.FirstTime("fit:" + sink_.Shown(file) + m.where + m.control + m.text))
            return;
        std::string text =
            m.where + ": \"" + m.text + "\" needs " + std::to_string(fit.needs.width) + " x " +
            std::to_string(fit.needs.height) + " pixels, but " + m.control + " has " +
            std::to_string(m.box.width) + " x " + std::to_string(m.box.height) +
            (m.context != nullptr ? std::string(" (") + m.context + ")" : std::string()) +
            ": the text is cut off; shorten it, or widen the control in the language's Language.Dll";
        if (m.font.estimated)
            text += " (measured in the nearest font the check knows, so the figures are estimates)";
        if (atKey)
            sink_.AddAt(Severity::Warning, "text-cut", file, section, key, text);
        else
            sink_.Add(Severity::Warning, "text-cut", file, 0, text, language_.code);
    }

    cdres::PixelSize Box(unsigned dialog, unsigned control) const {
        return library_.ControlSize(dialog, control);
    }

    void Row(const ControlText& row) {
        const cdres::DialogTemplate* dialog = library_.Dialog(row.dialog);
        const cdres::DialogControl* control = library_.Control(row.dialog, row.control);
        if (dialog == nullptr || control == nullptr)
            return; // the library check reports it
        Measured m;
        m.layout = row.layout;
        m.context = row.context;
        m.control = ControlName(row.dialog, row.control);
        m.box = TextRoom(*control, Box(row.dialog, row.control));
        if (row.styled)
            m.box = Box(row.dialog, row.control);
        if (row.source == TextSource::Template) {
            m.where = "dialog " + std::to_string(row.dialog) + " control " + std::to_string(row.control);
            m.text = cdres::Utf16ToUtf8(control->title.text);
            m.font = cdres::FontOf(*dialog);
            if (row.dialog == IDD_STANDARD && row.control == IDC_STANDARD_DESCRIPTION)
                m.box = DescriptionBox(SectionOfKind(kInstallStandard));
            m.context = "as the screen opens";
            Measure(m, library_.Path(), "", "", false);
            return;
        }
        if (row.source != TextSource::LanguageIni)
            return;
        const std::vector<std::string> sections =
            std::string(row.section) == "*" ? Sections() : std::vector<std::string>{row.section};
        for (const std::string& section : sections) {
            if (row.dialog == IDD_STANDARD)
                SelectionRow(row, *dialog, m, section);
            else
                KeyRow(row, *dialog, m, section, row.key);
        }
    }

    void KeyRow(const ControlText& row, const cdres::DialogTemplate& dialog, Measured m,
                const std::string& section, const std::string& key) {
        const std::string value = theSetup.theLanguageIni.Find(section, key);
        if (value.empty())
            return;
        m.where = "[" + section + "] " + key;
        if (row.styled) {
            TextStyle style{};
            m.text = theApp.ApplyTextStyle(style, value);
            m.font = StyledFont(library_, style);
        } else {
            m.text = value;
            m.font = cdres::FontOf(dialog);
        }
        Measure(m, language_.ini, section, key, true);
    }

    void SelectionRow(const ControlText& row, const cdres::DialogTemplate& dialog, Measured m,
                      const std::string& section) {
        const int kind = KindOf(section);
        if (row.part == TextPart::Whole) {
            KeyRow(row, dialog, m, section, row.key);
            return;
        }
        const Lines& built = LinesOf(section, kind);
        std::vector<std::pair<std::string, const ButtonModel*>> shown;
        if (std::string(row.key) == "DEVICE")
            shown.emplace_back("DEVICE", &built.device);
        else
            for (const auto& [index, line] : built.lines.kept)
                if (index >= 0 && static_cast<size_t>(index) < built.names.size())
                    shown.emplace_back(built.names[index], line);
        for (const auto& [key, line] : shown) {
            m.where = "[" + section + "] " + key;
            if (row.part == TextPart::Caption) {
                m.text = line->m_strCaption;
                m.font = StyledFont(library_, line->m_styles);
                m.box = Box(row.dialog, row.control);
                m.box.width -=
                    PictureWidth(sink_, model_, language_, ButtonModel::CheckPictureName(line->m_nKind, 0));
                m.box.height -= kLineCaptionDrop;
            } else {
                std::string description;
                if (key == "DEVICE")
                    description = DeviceDescription(section);
                else if (!ItemDescription(section, line->m_strInstallEntry, kind, description))
                    continue;
                m.text = description;
                m.font = cdres::FontOf(dialog);
                m.box = DescriptionBox(section);
            }
            Measure(m, language_.ini, section, key, true);
        }
    }

private:
    // The lines of a selection screen as the launcher builds them: captions
    // with their styles and model names; built once per screen.
    struct Lines {
        ButtonModel device;
        WindowlessLines lines;
        std::vector<std::string> names;
    };
    const Lines& LinesOf(const std::string& section, int kind) {
        std::unique_ptr<Lines>& built = lines_[section];
        if (built == nullptr) {
            built = std::make_unique<Lines>();
            SetUpDeviceLine(built->device, section, kind);
            const std::string list = theSetup.theLanguageIni.Find(section, "OPTION");
            BuildApplicationLines(list, section, kind, built->lines);
            built->names = SplitApplicationList(list);
        }
        return *built;
    }

    static int KindOf(const std::string& section) {
        for (int kind : {kInstallStandard, kInstallCustom, kInstallCompact})
            if (SectionOfKind(kind) == section)
                return kind;
        return kInstallStandard;
    }

    std::vector<std::string> Sections() const {
        std::vector<std::string> sections;
        for (int kind : InstallTypeScreen::OfferedKinds())
            sections.push_back(SectionOfKind(kind));
        return sections;
    }

    cdres::PixelSize DescriptionBox(const std::string& section) const {
        const cdres::PixelSize box = library_.ControlSize(IDD_STANDARD, IDC_STANDARD_DESCRIPTION);
        const DescriptionLook look =
            ParseDescriptionWindow(theSetup.theLanguageIni.Find(section, "DESCRIPTION WINDOW"));
        const SkinRect rect = DescriptionTextRect(box.width, box.height, look.cornerWidth, look.cornerHeight);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }

    CheckSink& sink_;
    const ModelFiles& model_;
    const LanguageFiles& language_;
    const ScreenLibrary& library_;
    std::map<std::string, std::unique_ptr<Lines>> lines_;
};

} // namespace

void CheckTextFit(CheckSink& sink, const ModelFiles& model, const LanguageFiles& language,
                  const ScreenLibrary& library, const ScreenLibrary& program, bool severalModels) {
    Checker checker(sink, model, language, library);
    for (const ControlText& row : ControlTexts())
        if (row.source != TextSource::ModelIni)
            checker.Row(row);
    if (!severalModels || program.Path().empty())
        return;
    // The model dialog, before any language library is loaded: the
    // launcher's own templates, Model.ini's texts.
    // The dialog's texts as the launcher reads them, in the language being checked.
    const ModelChoice choice = ModelChoice::Build();
    const std::vector<std::string> fields = {choice.caption, choice.prompt, choice.confirmText,
                                             choice.leaveText};
    for (const ControlText& row : ControlTexts()) {
        if (row.source != TextSource::ModelIni || static_cast<size_t>(row.field) >= fields.size())
            continue;
        const cdres::DialogTemplate* dialog = program.Dialog(row.dialog);
        const cdres::DialogControl* control = program.Control(row.dialog, row.control);
        if (dialog == nullptr || control == nullptr || fields[row.field].empty())
            continue;
        const cdres::TextFit fit =
            cdres::MeasureText(cdres::FontOf(*dialog), Wide(fields[row.field]),
                               TextRoom(*control, program.ControlSize(row.dialog, row.control)), row.layout);
        if (!fit.cut || !sink.FirstTime("fit:" + model.modelIni + language.code + std::to_string(row.dialog) +
                                        std::to_string(row.control)))
            continue;
        const cdres::PixelSize box = TextRoom(*control, program.ControlSize(row.dialog, row.control));
        sink.AddAt(Severity::Warning, "text-cut", model.modelIni, "MULTIPLE-MODEL", language.code,
                   "[MULTIPLE-MODEL] " + language.code + ": \"" + fields[row.field] + "\" needs " +
                       std::to_string(fit.needs.width) + " x " + std::to_string(fit.needs.height) +
                       " pixels, but " + ControlName(row.dialog, row.control) + " has " +
                       std::to_string(box.width) + " x " + std::to_string(box.height) +
                       ": the text is cut off; shorten it");
    }
}
