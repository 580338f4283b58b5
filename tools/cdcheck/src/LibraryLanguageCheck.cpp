// The check of a library's language.
#include "LibraryLanguageCheck.h"

#include "LibraryTexts.h"

#include <cstdlib>

namespace {

constexpr uint32_t kPrimaryLanguageMask = 0x3FF;

std::vector<std::u16string> Texts(const ScreenLibrary& library) {
    std::vector<cdres::LibraryText> texts;
    std::string error;
    cdres::ExtractTexts(library.Resources(), texts, error);
    std::vector<std::u16string> shown;
    for (const cdres::LibraryText& text : texts)
        if (text.key != cdres::kFontKey && !text.text.empty())
            shown.push_back(text.text);
    return shown;
}

uint32_t LanguageOfResources(const ScreenLibrary& library) {
    for (const cdres::Resource& resource : library.Resources())
        if (resource.type.Is(cdres::kRtDialog))
            return resource.language;
    return 0;
}

} // namespace

void CheckLibraryLanguage(CheckSink& sink, const LanguageFiles& language, const ScreenLibrary& library,
                          const LanguageFiles* defaultLanguage, const ScreenLibrary& defaultLibrary) {
    // Only the language's own library: one taken in its place is judged
    // as the library of its own language.
    if (library.Path() != language.library || language.isDefault ||
        !sink.FirstTime("library-language:" + sink.Shown(library.Path())))
        return;
    const uint32_t code = static_cast<uint32_t>(std::atoi(language.code.c_str()));
    const uint32_t resources = LanguageOfResources(library);
    const std::string make = "make this language's library from a translation of the texts with cdres (see "
                             "docs/authoring.md)";
    if (defaultLanguage != nullptr && !defaultLibrary.Path().empty() &&
        defaultLibrary.Path() != library.Path()) {
        const std::vector<std::u16string> own = Texts(library);
        if (!own.empty() && own == Texts(defaultLibrary)) {
            sink.Add(Severity::Warning, "library-language", library.Path(), 0,
                     "this library holds the same texts as the default language's (" +
                         defaultLanguage->folder + "\\Language.Dll): the screens of language " +
                         language.code +
                         " show that language's template texts wherever Language.ini sets none; " + make);
            return;
        }
    }
    const uint32_t primary = resources & kPrimaryLanguageMask;
    if (primary != 0 && (code & kPrimaryLanguageMask) != 0 && primary != (code & kPrimaryLanguageMask))
        sink.Add(Severity::Warning, "library-language", library.Path(), 0,
                 "the library's resources are in language " + std::to_string(resources) + ", not " +
                     language.code +
                     ": its screens show that language's template texts wherever Language.ini sets none; " +
                     make);
}
