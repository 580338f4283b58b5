// The picture size table and its check.
#include "PictureSizes.h"

#include "ScreenTemplates.h"
#include "resource.h"

#include <map>
#include <set>

namespace {

struct Row {
    const char* base; // a state picture's base name (_0 normal, _1 pressed, _2 hover), or a file name
    int states;       // 0 for a file name
    unsigned dialog;
    unsigned control;
    PictureFill fill;
    const char* what;
};

constexpr Row kRows[] = {
    {"BackGround.bmp", 0, IDD_MAIN_MENU, 0, PictureFill::Stretched, "every screen's background"},
    {"installSW", 3, IDD_MAIN_MENU, IDC_MENU_SOFTWARE, PictureFill::Stretched, "software button"},
    {"InstallAcrobat", 4, IDD_MAIN_MENU, IDC_MENU_ACROBAT, PictureFill::Stretched,
     "Acrobat button (_3: greyed, when the CD has no Acrobat setup)"},
    {"BrowseCD", 3, IDD_MAIN_MENU, IDC_MENU_BROWSE_CD, PictureFill::Stretched, "browse button"},
    {"ViewDoc", 3, IDD_MAIN_MENU, IDC_MENU_DOCUMENTS, PictureFill::Stretched, "documents button"},
    {"ExitLogo", 3, IDD_MAIN_MENU, IDC_MENU_EXIT, PictureFill::Stretched, "exit button"},
    {"Languages.bmp", 0, IDD_MAIN_MENU, IDC_MENU_LANGUAGE_ICON, PictureFill::Stretched,
     "globe beside the language list"},
    {"Manual", 3, IDD_DOCUMENT, IDC_DOCUMENT_MANUAL, PictureFill::Stretched, "manuals button"},
    {"FAQ", 3, IDD_DOCUMENT, IDC_DOCUMENT_FAQ, PictureFill::Stretched, "FAQ button"},
    {"BackLogo", 3, IDD_DOCUMENT, IDC_DOCUMENT_BACK, PictureFill::Stretched, "back button"},
    {"ExitLogo", 3, IDD_DOCUMENT, IDC_DOCUMENT_EXIT, PictureFill::Stretched, "exit button"},
    {"BackGround.bmp", 0, IDD_DOCUMENT, 0, PictureFill::Stretched, "every screen's background"},
    {"InstallSTD", 3, IDD_SOFTWARE, IDC_SOFTWARE_STANDARD, PictureFill::Stretched, "standard button"},
    {"InstallCtm", 3, IDD_SOFTWARE, IDC_SOFTWARE_CUSTOM, PictureFill::Stretched, "custom button"},
    {"InstallCompact", 3, IDD_SOFTWARE, IDC_SOFTWARE_COMPACT, PictureFill::Stretched, "compact button"},
    {"BackLogo", 3, IDD_SOFTWARE, IDC_SOFTWARE_BACK, PictureFill::Stretched, "back button"},
    {"ExitLogo", 3, IDD_SOFTWARE, IDC_SOFTWARE_EXIT, PictureFill::Stretched, "exit button"},
    {"BackGround.bmp", 0, IDD_SOFTWARE, 0, PictureFill::Stretched, "every screen's background"},
    {"Install", 3, IDD_STANDARD, IDC_STANDARD_INSTALL, PictureFill::Stretched, "install button"},
    {"BrowseIcon", 3, IDD_STANDARD, IDC_STANDARD_BROWSE, PictureFill::Stretched, "folder button"},
    {"BackLogo", 3, IDD_STANDARD, IDC_STANDARD_BACK, PictureFill::Stretched, "back button"},
    {"ExitLogo", 3, IDD_STANDARD, IDC_STANDARD_EXIT, PictureFill::Stretched, "exit button"},
    {"BackGround.bmp", 0, IDD_STANDARD, 0, PictureFill::Stretched, "every screen's background"},
    {"StandardInstall.bmp", 0, IDD_STANDARD, IDC_STANDARD_DEVICE_PLACE, PictureFill::LineHeight,
     "check of an installed line (standard, compact)"},
    {"CustomGarayedout.bmp", 0, IDD_STANDARD, IDC_STANDARD_DEVICE_PLACE, PictureFill::LineHeight,
     "check of an installed line (custom)"},
    {"CustomFALSE.bmp", 0, IDD_STANDARD, IDC_STANDARD_DEVICE_PLACE, PictureFill::LineHeight,
     "check of a line not selected"},
    {"CustomTRUE.bmp", 0, IDD_STANDARD, IDC_STANDARD_DEVICE_PLACE, PictureFill::LineHeight,
     "check of a selected line (custom)"},
    {"MustInstall.bmp", 0, IDD_STANDARD, IDC_STANDARD_DEVICE_PLACE, PictureFill::LineHeight,
     "check of a line that is installed in any case"},
    {"FinishIcon.bmp", 0, IDD_COMPLETE, IDC_COMPLETE_PICTURE, PictureFill::Stretched,
     "completion dialog's picture"},
};

std::vector<PicturePlace> BuildPlaces() {
    static std::vector<std::string> names; // the table's texts, for the program's life
    std::vector<PicturePlace> places;
    for (const Row& row : kRows) {
        const int count = row.states == 0 ? 1 : row.states;
        for (int i = 0; i < count; ++i) {
            names.push_back(row.states == 0 ? std::string(row.base)
                                            : std::string(row.base) + "_" + std::to_string(i) + ".bmp");
            places.push_back({nullptr, row.dialog, row.control, row.fill, row.what});
        }
    }
    for (size_t i = 0; i < places.size(); ++i)
        places[i].picture = names[i].c_str();
    return places;
}

std::string SizeText(const cdres::PixelSize& size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

std::string PlaceSize(const PicturePlace& place, const ScreenLibrary& library) {
    const cdres::PixelSize size = place.control == 0 ? library.DialogSize(place.dialog)
                                                     : library.ControlSize(place.dialog, place.control);
    if (place.fill == PictureFill::LineHeight)
        return std::to_string(size.height) + " pixels high";
    return SizeText(size);
}

} // namespace

const std::vector<PicturePlace>& PicturePlaces() {
    static const std::vector<PicturePlace> places = BuildPlaces();
    return places;
}

void CheckPictureSizes(CheckSink& sink, const ModelFiles& model, const LanguageFiles& language,
                       const ScreenLibrary& library) {
    const LanguageFiles* fallback = model.Default();
    auto folderOf = [&](const LanguageFiles& l) {
        return model.dataDir + (l.folder.empty() ? std::string() : l.folder + "\\");
    };
    // Picture name -> the sizes its places have, and whether one of them fits.
    std::map<std::string, std::vector<const PicturePlace*>> byPicture;
    for (const PicturePlace& place : PicturePlaces())
        byPicture[place.picture].push_back(&place);
    for (const auto& [name, places] : byPicture) {
        std::string path = folderOf(language) + name;
        if (!sink.Exists(path)) {
            if (fallback == nullptr || !sink.Exists(folderOf(*fallback) + name))
                continue;
            path = folderOf(*fallback) + name;
        }
        int width = 0;
        int height = 0;
        if (!sink.PictureSize(path, width, height))
            continue; // the picture check reports it
        bool fits = false;
        std::set<std::string> sizes;
        std::string where;
        for (const PicturePlace* place : places) {
            const cdres::PixelSize size = place->control == 0
                                              ? library.DialogSize(place->dialog)
                                              : library.ControlSize(place->dialog, place->control);
            if (size.width == 0 && size.height == 0)
                continue; // the library lacks the template or control: the library check says so
            fits |= place->fill == PictureFill::LineHeight ? height == size.height
                                                           : width == size.width && height == size.height;
            if (sizes.insert(PlaceSize(*place, library)).second)
                where += (where.empty() ? "" : "; ") +
                         (place->fill == PictureFill::LineHeight
                              ? ControlName(place->dialog, 0) + "'s lines are "
                              : ControlName(place->dialog, place->control) + " is ") +
                         PlaceSize(*place, library);
        }
        if (fits || where.empty() || !sink.FirstTime("picture-size:" + sink.Shown(path) + where))
            continue;
        const bool line = places.front()->fill == PictureFill::LineHeight;
        sink.Add(Severity::Warning, "picture-size", path, 0,
                 name + " is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, but " +
                     where +
                     (line ? ": the line shows the picture at its own size, with its caption beside it"
                           : " (pixels at 96 DPI): the launcher stretches the picture to fit"),
                 language.code);
    }
}

void PrintPictureSizes(std::ostream& out, const ScreenLibrary& library) {
    out << "| picture | what it shows | size in pixels |\n|---|---|---|\n";
    // One line per picture, its states together (_0 normal, _1 pressed,
    // _2 hover); a picture several screens show, with each size it has.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const Row*>> rows;
    for (const Row& row : kRows) {
        if (rows.find(row.base) == rows.end())
            order.push_back(row.base);
        rows[row.base].push_back(&row);
    }
    for (const std::string& base : order) {
        const Row& first = *rows[base].front();
        std::string names = "`" + base + "`";
        if (first.states != 0) {
            names = "`" + base + "_0.bmp`";
            for (int i = 1; i < first.states; ++i)
                names += " `_" + std::to_string(i) + "`";
        }
        std::vector<std::string> sizes;
        std::map<std::string, std::string> screens;
        for (const Row* row : rows[base]) {
            const PicturePlace place{base.c_str(), row->dialog, row->control, row->fill, row->what};
            const std::string size = PlaceSize(place, library);
            const ScreenTemplate* screen = FindScreenTemplate(row->dialog);
            std::string& named = screens[size];
            if (named.empty())
                sizes.push_back(size);
            named += (named.empty() ? "" : ", ") + std::string(screen != nullptr ? screen->screen : "?");
        }
        std::string size;
        for (const std::string& one : sizes)
            size += (size.empty() ? "" : "; ") + one + (sizes.size() > 1 ? " (" + screens[one] + ")" : "");
        out << "| " << names << " | " << first.what << " | " << size << " |\n";
    }
}
