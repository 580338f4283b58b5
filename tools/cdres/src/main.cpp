// cdres: the CD author's resource tool.
//
//   cdres export LIBRARY TEXTS [--code-page N]
//       writes the texts of a language library (Language.Dll) to a texts file to translate, in UTF-8
//       or in code page N
//   cdres build BASE TEXTS NEW-LIBRARY [--language ID]
//       makes a new language library: the base library's templates, menus and strings with the texts of
//       the file, every resource in the file's language (or ID)
//   cdres brand PROGRAM BRAND-FILE NEW-PROGRAM
//       the program with the version block and icon of the brand file; its own behaviour is unchanged
//   cdres version FILE
//       prints the version block's strings and the resources' languages
//
// Exit status 0, 1 when the work cannot be done (a damaged file, an error in the texts), 2 for a wrong
// command line.
#include "Brand.h"
#include "CodePageText.h"
#include "Icons.h"
#include "LibraryFile.h"
#include "TextEncoding.h"
#include "VersionInfo.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <vector>

using namespace cdres;

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage() {
    std::cerr << "usage: cdres export LIBRARY TEXTS [--code-page N]\n"
                 "       cdres build BASE-LIBRARY TEXTS NEW-LIBRARY [--language ID]\n"
                 "       cdres brand PROGRAM BRAND-FILE NEW-PROGRAM\n"
                 "       cdres version FILE\n"
                 "export writes a language library's texts (dialog templates, menus, strings) to a file to\n"
                 "translate; build makes a new library from a base library and a translated file, with the\n"
                 "templates' layout unchanged; brand sets a program's version block and icon.\n";
    return kExitUsage;
}

int Fail(const std::string& text) {
    std::cerr << "cdres: " << text << "\n";
    return kExitFailed;
}

bool ReadNumberOption(const char* text, uint32_t& value) {
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || parsed == 0 || parsed > 0xFFFF)
        return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

int Export(const std::vector<std::string>& args) {
    uint32_t codePage = kUtf8Encoding;
    if (args.size() == 4 && args[2] == "--code-page") {
        if (!ReadNumberOption(args[3].c_str(), codePage))
            return Usage();
    } else if (args.size() != 2) {
        return Usage();
    }
    PeFile file;
    ResourceList resources;
    std::string error;
    if (!LoadLibraryResources(args[0], file, resources, error))
        return Fail(error);
    TextsFile texts;
    texts.language = LibraryLanguage(resources);
    texts.encoding = codePage;
    if (!ExtractTexts(resources, texts.texts, error, DescribeScreenControl))
        return Fail(args[0] + ": " + error);
    if (texts.texts.empty())
        return Fail(args[0] + " holds no dialog template, menu or string");
    std::string bytes;
    if (!WriteTextsFile(texts, args[0], bytes, error))
        return Fail(error);
    if (!WriteFileBytes(args[1], Bytes(bytes.begin(), bytes.end())))
        return Fail("cannot write " + args[1]);
    std::cerr << "cdres: " << texts.texts.size() << " texts of language " << texts.language << " in "
              << args[1] << "\n";
    return kExitDone;
}

int Build(const std::vector<std::string>& args) {
    uint32_t language = 0;
    if (args.size() == 5 && args[3] == "--language") {
        if (!ReadNumberOption(args[4].c_str(), language))
            return Usage();
    } else if (args.size() != 3) {
        return Usage();
    }
    PeFile base;
    ResourceList resources;
    std::string error;
    if (!LoadLibraryResources(args[0], base, resources, error))
        return Fail(error);
    Bytes bytes;
    if (!ReadFileBytes(args[1], bytes))
        return Fail("cannot read " + args[1]);
    TextsFile texts;
    std::vector<std::string> errors;
    if (!ReadTextsFile(std::string(bytes.begin(), bytes.end()), texts, errors)) {
        for (const std::string& e : errors)
            std::cerr << args[1] << ": " << e << "\n";
        return kExitFailed;
    }
    if (language == 0)
        language = texts.language;
    ResourceList made;
    ApplyResult result;
    if (!ApplyTexts(resources, texts.texts, language, made, result)) {
        for (const std::string& e : result.errors)
            std::cerr << args[1] << ": " << e << "\n";
        return kExitFailed;
    }
    for (const std::string& missing : result.untranslated)
        std::cerr << args[1] << ": note: " << missing
                  << " is not in the file: the base library's text stays\n";
    if (!WriteFileBytes(args[2], MakeResourceLibrary(base, made)))
        return Fail("cannot write " + args[2]);
    return kExitDone;
}

int BrandCommand(const std::vector<std::string>& args) {
    if (args.size() != 3)
        return Usage();
    std::string error;
    Bytes out;
    std::vector<std::string> errors;
    if (!BrandProgram(args[0], args[1], out, errors)) {
        for (const std::string& e : errors)
            std::cerr << "cdres: " << e << "\n";
        return kExitFailed;
    }
    if (!WriteFileBytes(args[2], out))
        return Fail("cannot write " + args[2]);
    return kExitDone;
}

int Version(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return Usage();
    PeFile file;
    ResourceList resources;
    std::string error;
    if (!LoadLibraryResources(args[0], file, resources, error))
        return Fail(error);
    std::set<uint32_t> languages;
    for (const Resource& resource : resources)
        languages.insert(resource.language);
    std::cout << "languages:";
    for (uint32_t language : languages)
        std::cout << " " << language;
    std::cout << "\n";
    const Resource* version = FindResource(resources, kRtVersion, 1);
    VersionInfo info;
    if (version != nullptr && ParseVersionInfo(version->data, info)) {
        std::cout << "FileVersion (fixed): " << VersionText(info.fileVersion) << "\n";
        std::cout << "ProductVersion (fixed): " << VersionText(info.productVersion) << "\n";
        for (const auto& [key, value] : info.strings)
            std::cout << Utf16ToUtf8(key) << ": " << Utf16ToUtf8(value) << "\n";
    }
    const Resource* icon = nullptr;
    for (const Resource& resource : resources)
        if (resource.type.Is(kRtGroupIcon) && icon == nullptr)
            icon = &resource;
    if (icon != nullptr)
        std::cout << "icon " << icon->name.Shown() << ": " << IconSizes(*icon) << "\n";
    return kExitDone;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "export")
        return Export(args);
    if (command == "build")
        return Build(args);
    if (command == "brand")
        return BrandCommand(args);
    if (command == "version")
        return Version(args);
    if (command == "-h" || command == "--help") {
        Usage();
        return kExitDone;
    }
    return Usage();
}
