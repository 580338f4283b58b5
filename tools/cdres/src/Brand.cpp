// The author's brand file and its application to the program.
#include "Brand.h"

#include "Icons.h"
#include "LibraryFile.h"
#include "NameSuggestion.h"
#include "VersionInfo.h"

#include <map>

namespace cdres {

namespace {

const char* const kKeys[] = {"COMPANY", "PRODUCT", "DESCRIPTION", "VERSION", "COPYRIGHT", "ICON"};

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

std::u16string Wide(const std::string& utf8) {
    std::u16string out;
    Utf8ToUtf16(utf8, out);
    return out;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
}

} // namespace

bool ReadBrandFile(const std::string& path, BrandFile& brand, std::vector<std::string>& errors) {
    brand = BrandFile();
    errors.clear();
    Bytes bytes;
    if (!ReadFileBytes(path, bytes)) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    if (!IsValidUtf8(text)) {
        errors.push_back(path + ": is not UTF-8 (save it as UTF-8)");
        return false;
    }
    std::map<std::string, std::string> values;
    std::string section;
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++number;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            section = Upper(Trim(line.substr(1, line.find(']') - 1)));
            if (section != "BRAND")
                errors.push_back(where + "[" + section +
                                 "] is no section of a brand file; it has [BRAND] only");
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            errors.push_back(where + "expected KEY=value");
            continue;
        }
        const std::string key = Upper(Trim(line.substr(0, equals)));
        const std::string value = Trim(line.substr(equals + 1));
        const std::vector<std::string> known(std::begin(kKeys), std::end(kKeys));
        bool isKnown = false;
        for (const std::string& k : known)
            isKnown |= k == key;
        if (!isKnown) {
            const std::string nearest = NearestName(key, known);
            errors.push_back(where + key + " is no key of a brand file" +
                             (nearest.empty() ? std::string() : " (did you mean " + nearest + "?)"));
            continue;
        }
        if (section != "BRAND")
            continue;
        values[key] = value;
    }
    brand.company = values["COMPANY"];
    brand.product = values["PRODUCT"];
    brand.description = values["DESCRIPTION"];
    brand.version = values["VERSION"];
    brand.copyright = values["COPYRIGHT"];
    brand.icon = values["ICON"];
    for (const char* required : {"COMPANY", "PRODUCT", "DESCRIPTION", "VERSION"})
        if (values[required].empty())
            errors.push_back(path + ": [BRAND] " + required + " is missing");
    uint64_t version = 0;
    if (!brand.version.empty() && !ParseVersion(brand.version, version))
        errors.push_back(path + ": VERSION " + brand.version +
                         " is no version: write up to four numbers, "
                         "e.g. 2.1.0.0");
    if (!brand.icon.empty() && !IsAbsolute(brand.icon))
        brand.icon = FolderOf(path) + brand.icon;
    return errors.empty();
}

bool BrandProgram(const std::string& programPath, const std::string& brandPath, Bytes& out,
                  std::vector<std::string>& errors) {
    BrandFile brand;
    if (!ReadBrandFile(brandPath, brand, errors))
        return false;
    PeFile program;
    ResourceList resources;
    std::string error;
    if (!LoadLibraryResources(programPath, program, resources, error)) {
        errors.push_back(error);
        return false;
    }
    Resource* block = FindResource(resources, kRtVersion, 1);
    VersionInfo info;
    if (block == nullptr || !ParseVersionInfo(block->data, info)) {
        errors.push_back(programPath + ": has no version block to brand");
        return false;
    }
    uint64_t version = 0;
    ParseVersion(brand.version, version);
    info.fileVersion = version;
    info.productVersion = version;
    const std::u16string versionText = Wide(VersionText(version));
    SetVersionString(info, u"CompanyName", Wide(brand.company));
    SetVersionString(info, u"ProductName", Wide(brand.product));
    SetVersionString(info, u"FileDescription", Wide(brand.description));
    SetVersionString(info, u"FileVersion", versionText);
    SetVersionString(info, u"ProductVersion", versionText);
    if (!brand.copyright.empty())
        SetVersionString(info, u"LegalCopyright", Wide(brand.copyright));
    block->data = WriteVersionInfo(info);
    if (!brand.icon.empty()) {
        Bytes ico;
        if (!ReadFileBytes(brand.icon, ico)) {
            errors.push_back(brandPath + ": ICON " + brand.icon + " cannot be read");
            return false;
        }
        if (!ReplaceIcon(resources, ico, error)) {
            errors.push_back(brand.icon + ": " + error);
            return false;
        }
    }
    if (!ReplaceResources(program, resources, out, error)) {
        errors.push_back(programPath + ": " + error);
        return false;
    }
    return true;
}

} // namespace cdres
