// Code page conversion: the system's on Windows, iconv's elsewhere.
#include "platform/CodePageText.h"

#ifdef _WIN32
#include <windows.h>

#include <memory>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace platform {

size_t Utf8SequenceAt(const std::string& text, size_t at, unsigned long& value) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    if (lead < 0x80) {
        value = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(at + i) & 0x3Fu);
    }
    const unsigned long smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

bool IsNoCharacter(unsigned long c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF);
}

void AppendUtf8(std::string& out, unsigned long c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

#ifndef _WIN32

bool IsDoubleByteCodePage(unsigned codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool IsLeadByte(unsigned codePage, unsigned char byte) {
    if (codePage == 932)
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return IsDoubleByteCodePage(codePage) && byte >= 0x81 && byte <= 0xFE;
}

// What the system gives for a lead byte without a valid trail byte.
unsigned long DefaultCharacter(unsigned codePage) {
    return codePage == 932 ? 0x30FB : '?';
}

// Single bytes that iconv rejects and the system's tables map: most into
// the private use area, since the code page leaves them undefined.
struct PrivateUseByte {
    unsigned codePage;
    unsigned char byte;
    unsigned short character;
};

constexpr PrivateUseByte kPrivateUseBytes[] = {
    {874, 0xDB, 0xF8C1},  {874, 0xDC, 0xF8C2},  {874, 0xDD, 0xF8C3},  {874, 0xDE, 0xF8C4},
    {874, 0xFC, 0xF8C5},  {874, 0xFD, 0xF8C6},  {874, 0xFE, 0xF8C7},  {874, 0xFF, 0xF8C8},
    {932, 0xA0, 0xF8F0},  {932, 0xFD, 0xF8F1},  {932, 0xFE, 0xF8F2},  {932, 0xFF, 0xF8F3},
    {936, 0xFF, 0xF8F5},  {949, 0xFF, 0xF8F7},  {950, 0xFF, 0xF8F8},  {1253, 0xAA, 0xF8F9},
    {1253, 0xD2, 0xF8FA}, {1253, 0xFF, 0xF8FB}, {1255, 0xD9, 0xF88D}, {1255, 0xDA, 0xF88E},
    {1255, 0xDB, 0xF88F}, {1255, 0xDC, 0xF890}, {1255, 0xDD, 0xF891}, {1255, 0xDE, 0xF892},
    {1255, 0xDF, 0xF893}, {1255, 0xFB, 0xF894}, {1255, 0xFC, 0xF895}, {1255, 0xFF, 0xF896},
    {1257, 0xA1, 0xF8FC}, {1257, 0xA5, 0xF8FD}, {1255, 0xCA, 0x05BA},
};

// Blocks of user-defined characters of the double-byte code pages, which
// the system maps in order into the private use area and iconv rejects:
// rows of lead bytes, each row one trail range or two.
struct UserDefinedBlock {
    unsigned codePage;
    unsigned char leadFirst, leadLast;
    unsigned char trailFirst, trailLast;   // the row's first trail range
    unsigned char trail2First, trail2Last; // its second one, or 0, 0
    unsigned short firstCharacter;
};

constexpr UserDefinedBlock kUserDefinedBlocks[] = {
    {936, 0xAA, 0xAF, 0xA1, 0xFE, 0, 0, 0xE000},       {936, 0xF8, 0xFE, 0xA1, 0xFE, 0, 0, 0xE234},
    {936, 0xA1, 0xA7, 0x40, 0x7E, 0x80, 0xA0, 0xE4C6}, {949, 0xC9, 0xC9, 0xA1, 0xFE, 0, 0, 0xE000},
    {949, 0xFE, 0xFE, 0xA1, 0xFE, 0, 0, 0xE05E},       {950, 0xFA, 0xFE, 0x40, 0x7E, 0xA1, 0xFE, 0xE000},
    {950, 0x8E, 0xA0, 0x40, 0x7E, 0xA1, 0xFE, 0xE311}, {950, 0x81, 0x8D, 0x40, 0x7E, 0xA1, 0xFE, 0xEEB8},
};

// The pair of bytes of a user-defined character, or an empty text when it
// is none of those blocks.
std::string UserDefinedBytes(unsigned codePage, unsigned long character) {
    for (const UserDefinedBlock& block : kUserDefinedBlocks) {
        if (block.codePage != codePage || character < block.firstCharacter)
            continue;
        const unsigned first = block.trailLast - block.trailFirst + 1u;
        const unsigned second = block.trail2First == 0 ? 0u : block.trail2Last - block.trail2First + 1u;
        const unsigned long offset = character - block.firstCharacter;
        const unsigned long row = offset / (first + second);
        const unsigned long index = offset % (first + second);
        if (row > static_cast<unsigned long>(block.leadLast - block.leadFirst))
            continue;
        const auto lead = static_cast<char>(block.leadFirst + row);
        const auto trail =
            static_cast<char>(index < first ? block.trailFirst + index : block.trail2First + (index - first));
        return std::string{lead, trail};
    }
    return std::string();
}

// The user-defined character of a pair, or 0 when the pair is none.
unsigned long UserDefinedPair(unsigned codePage, unsigned char lead, unsigned char trail) {
    for (const UserDefinedBlock& block : kUserDefinedBlocks) {
        if (block.codePage != codePage || lead < block.leadFirst || lead > block.leadLast)
            continue;
        const unsigned first = block.trailLast - block.trailFirst + 1u;
        const unsigned second = block.trail2First == 0 ? 0u : block.trail2Last - block.trail2First + 1u;
        unsigned index = 0;
        if (trail >= block.trailFirst && trail <= block.trailLast)
            index = trail - block.trailFirst;
        else if (second != 0 && trail >= block.trail2First && trail <= block.trail2Last)
            index = first + (trail - block.trail2First);
        else
            return 0;
        return block.firstCharacter + (lead - block.leadFirst) * (first + second) + index;
    }
    return 0;
}

// What the system gives for a single byte that iconv rejects.
unsigned long UndefinedByte(unsigned codePage, unsigned char byte) {
    for (const PrivateUseByte& entry : kPrivateUseBytes)
        if (entry.codePage == codePage && entry.byte == byte)
            return entry.character;
    if (byte >= 0x80 && byte <= 0x9F)
        return byte;
    return '?';
}

std::string IconvName(unsigned codePage) {
    return codePage == kCodePageUtf8 ? std::string("UTF-8") : "CP" + std::to_string(codePage);
}

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // One character's bytes converted on their own, so that a fault never
    // takes its neighbours with it. Code pages 1255 and 1258 hold a letter
    // back in case a combining mark follows: the flush gives it out.
    bool Convert(const char* bytes, size_t count, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes);
        size_t inLeft = count;
        char buffer[32];
        char* to = buffer;
        size_t toLeft = sizeof buffer;
        if (iconv(cd_, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return false;
        iconv(cd_, nullptr, nullptr, &to, &toLeft);
        out.assign(buffer, sizeof buffer - toLeft);
        return true;
    }

private:
    iconv_t cd_;
};

// The Unicode character of a UTF-8 text of one character.
unsigned long CharacterOf(const std::string& utf8) {
    unsigned long value = 0;
    return utf8.empty() || Utf8SequenceAt(utf8, 0, value) == 0 ? 0xFFFD : value;
}

// The single byte whose character (as this file converts it) is one that
// iconv cannot write in the code page: a byte the code page leaves
// undefined, which the system's tables map both ways. 0 when there is none.
unsigned char ByteOfUndefined(unsigned codePage, unsigned long character) {
    if (character < 0x80 ||
        (character > 0x9F && (character < 0xE000 || character > 0xF8FF) && character != 0x05BA))
        return 0;
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        const auto candidate = static_cast<unsigned char>(byte);
        if (!IsLeadByte(codePage, candidate) && UndefinedByte(codePage, candidate) == character &&
            CharacterOf(CodePageToUtf8(std::string(1, static_cast<char>(candidate)), codePage)) == character)
            return candidate;
    }
    return 0;
}

bool Utf8ToUtf8(const std::string& text, std::string& out) {
    // Each byte that starts no valid sequence becomes U+FFFD, as the system
    // converts invalid UTF-8.
    bool clean = true;
    out.clear();
    for (size_t at = 0; at < text.size();) {
        unsigned long value = 0;
        const size_t length = Utf8SequenceAt(text, at, value);
        if (length == 0) {
            AppendUtf8(out, 0xFFFD);
            clean = false;
            ++at;
        } else {
            out.append(text, at, length);
            clean = clean && !IsNoCharacter(value);
            at += length;
        }
    }
    return clean;
}

#endif

} // namespace

#ifdef _WIN32

namespace {

std::unique_ptr<wchar_t[]> ToWide(unsigned codePage, const std::string& text, bool& clean, int& units) {
    const int size = static_cast<int>(text.size());
    units = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    clean = units > 0;
    const DWORD flags = clean ? MB_ERR_INVALID_CHARS : 0;
    if (!clean)
        units = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (units <= 0)
        return nullptr;
    std::unique_ptr<wchar_t[]> wide(new wchar_t[static_cast<size_t>(units)]);
    MultiByteToWideChar(codePage, flags, text.data(), size, wide.get(), units);
    return wide;
}

} // namespace

bool IsKnownCodePage(unsigned codePage) {
    return codePage == kCodePageUtf8 || IsValidCodePage(codePage) != FALSE;
}

bool CodePageToUtf8(const std::string& text, unsigned codePage, std::string& utf8) {
    if (text.empty()) {
        utf8.clear();
        return true;
    }
    bool clean = false;
    int units = 0;
    const std::unique_ptr<wchar_t[]> wide = ToWide(codePage, text, clean, units);
    if (wide == nullptr) {
        utf8 = text;
        return false;
    }
    for (int i = 0; i < units && clean; ++i)
        clean = !IsNoCharacter(wide[i]);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.get(), units, nullptr, 0, nullptr, nullptr);
    utf8.assign(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.get(), units, &utf8[0], bytes, nullptr, nullptr);
    return clean;
}

bool Utf8ToCodePage(const std::string& utf8, unsigned codePage, std::string& text) {
    if (utf8.empty()) {
        text.clear();
        return true;
    }
    bool valid = false;
    int units = 0;
    const std::unique_ptr<wchar_t[]> wide = ToWide(CP_UTF8, utf8, valid, units);
    if (wide == nullptr) {
        text.clear();
        return false;
    }
    if (codePage == kCodePageUtf8) {
        text = utf8;
        return valid;
    }
    // No best fit: a character the code page lacks must not turn into a
    // similar one that names another key or file.
    BOOL usedDefault = FALSE;
    const int bytes =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.get(), units, nullptr, 0, "?", &usedDefault);
    text.assign(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.get(), units, &text[0], bytes, "?",
                            &usedDefault);
    return valid && bytes > 0 && !usedDefault;
}

#else

bool IsKnownCodePage(unsigned codePage) {
    return Converter("UTF-8", IconvName(codePage).c_str()).ok();
}

bool CodePageToUtf8(const std::string& text, unsigned codePage, std::string& utf8) {
    if (codePage == kCodePageUtf8)
        return Utf8ToUtf8(text, utf8);
    Converter converter("UTF-8", IconvName(codePage).c_str());
    if (!converter.ok()) {
        utf8 = text;
        return false;
    }
    bool clean = true;
    std::string out;
    out.reserve(text.size());
    std::string character;
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        if (IsLeadByte(codePage, byte)) {
            // A lead byte takes the byte after it whatever it is, except the
            // end of the text (a NUL included).
            if (at + 1 >= text.size() || text[at + 1] == '\0') {
                AppendUtf8(out, DefaultCharacter(codePage));
                clean = false;
                ++at;
                continue;
            }
            const unsigned long userDefined =
                UserDefinedPair(codePage, byte, static_cast<unsigned char>(text[at + 1]));
            if (converter.Convert(text.data() + at, 2, character)) {
                out += character;
                clean = clean && !IsNoCharacter(CharacterOf(character));
            } else if (userDefined != 0) {
                AppendUtf8(out, userDefined);
                clean = false;
            } else {
                AppendUtf8(out, DefaultCharacter(codePage));
                clean = false;
            }
            at += 2;
            continue;
        }
        if (converter.Convert(text.data() + at, 1, character)) {
            out += character;
            clean = clean && !IsNoCharacter(CharacterOf(character));
        } else {
            const unsigned long value = UndefinedByte(codePage, byte);
            AppendUtf8(out, value);
            clean = clean && value != '?' && !IsNoCharacter(value);
        }
        ++at;
    }
    utf8 = std::move(out);
    return clean;
}

bool Utf8ToCodePage(const std::string& utf8, unsigned codePage, std::string& text) {
    Converter converter(IconvName(codePage).c_str(), "UTF-8");
    text.clear();
    if (!converter.ok())
        return false;
    bool clean = true;
    std::string bytes;
    for (size_t at = 0; at < utf8.size();) {
        unsigned long value = 0;
        const size_t length = Utf8SequenceAt(utf8, at, value);
        if (length == 0) {
            text += '?';
            clean = false;
            ++at;
            continue;
        }
        if (converter.Convert(utf8.data() + at, length, bytes)) {
            text += bytes;
        } else if (const unsigned char byte = ByteOfUndefined(codePage, value)) {
            text += static_cast<char>(byte);
        } else if (const std::string pair = UserDefinedBytes(codePage, value); !pair.empty()) {
            text += pair;
        } else {
            text += '?';
            clean = false;
        }
        at += length;
    }
    return clean;
}

#endif

std::string CodePageToUtf8(const std::string& text, unsigned codePage) {
    std::string utf8;
    CodePageToUtf8(text, codePage, utf8);
    return utf8;
}

size_t Utf16Length(const std::string& utf8) {
    size_t units = 0;
    for (size_t at = 0; at < utf8.size();) {
        unsigned long value = 0;
        const size_t length = Utf8SequenceAt(utf8, at, value);
        units += value >= 0x10000 && length != 0 ? 2 : 1;
        at += length == 0 ? 1 : length;
    }
    return units;
}

} // namespace platform
