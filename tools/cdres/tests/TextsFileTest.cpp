// The texts file a translator edits: what it accepts, in which encodings, and the line it names for what
// it refuses.
#include "TextsFile.h"
#include "CodePageText.h"

#include <gtest/gtest.h>

using namespace cdres;

namespace {

const std::string kHead = "[LIBRARY]\nLANGUAGE=1034\n";

} // namespace

TEST(TextsFile, RefusesWhatItCannotTakeAndNamesTheLine) {
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } rows[] = {
        {"no closing quote", kHead + "[STRING]\n101=\"Acerca de\n",
         "line 4: the text has no closing double quote"},
        {"text without quotes", kHead + "[STRING]\n101=Acerca de\n",
         "line 4: a text must stand in double quotes"},
        {"unknown escape", kHead + "[STRING]\n101=\"C:\\dir\"\n",
         "line 4: unknown escape \\d (write \\\\ for a backslash)"},
        {"something after the text", kHead + "[STRING]\n101=\"a\" b\n",
         "line 4: something follows the text's closing quote"},
        {"no equals sign", kHead + "[STRING]\n101\n", "line 4: expected KEY=\"text\""},
        {"text before a section", "LANGUAGE=1034\n", "line 1: a text before the first section"},
        {"no language", "[LIBRARY]\nENCODING=UTF-8\n",
         "[LIBRARY] LANGUAGE is missing: the Windows language of the new library"},
        {"font without size", kHead + "[DIALOG 102]\nFONT=\"Tahoma\"\n",
         "line 4: FONT is the size in points, a comma and the font's name in quotes"},
        {"not UTF-8", kHead + "[STRING]\n101=\"Se\xF1or\"\n",
         "line 4: byte 8 is not UTF-8: save the file as UTF-8, or name its code page in ENCODING"},
        {"byte of no character of the code page", kHead + "ENCODING=1252\n[STRING]\n101=\"\x81\"\n",
         "line 5: byte 6 is no character of code page 1252"},
        {"UTF-8 mark, code page named", "\xEF\xBB\xBF" + kHead + "ENCODING=1252\n",
         "the file begins with a UTF-8 mark but says ENCODING=1252: save it in that code page, or write "
         "ENCODING=UTF-8"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TextsFile file;
        std::vector<std::string> errors;
        EXPECT_FALSE(ReadTextsFile(row.text, file, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], row.error);
    }
}

TEST(TextsFile, ReadsEveryEncodingAlike) {
    // "Señal" and "Дом" in UTF-8, with and without its mark, and in the code pages 1252 and 1251.
    const struct {
        const char* name;
        std::string text;
        std::string expected; // UTF-8
    } rows[] = {
        {"UTF-8",
         kHead + "ENCODING=UTF-8\n[STRING]\n101=\"Se\xC3\xB1"
                 "al\\n\\\"x\\\"\"\n",
         "Se\xC3\xB1"
         "al\n\"x\""},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF" + kHead +
             "[STRING]\n101=\"Se\xC3\xB1"
             "al\"\n",
         "Se\xC3\xB1"
         "al"},
        {"code page 1252",
         kHead + "ENCODING=1252\n[STRING]\n101=\"Se\xF1"
                 "al\"\n",
         "Se\xC3\xB1"
         "al"},
        {"code page 1251", kHead + "ENCODING=1251\n[STRING]\n101=\"\xC4\xEE\xEC\"\n",
         "\xD0\x94\xD0\xBE\xD0\xBC"},
        {"CR LF line ends", kHead + "[STRING]\r\n101=\"a\"\r\n", "a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TextsFile file;
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadTextsFile(row.text, file, errors)) << errors[0];
        ASSERT_EQ(file.texts.size(), 1u);
        EXPECT_EQ(Utf16ToUtf8(file.texts[0].text), row.expected);
        EXPECT_EQ(file.texts[0].key, "101");
        EXPECT_EQ(file.language, 1034u);
    }
}

TEST(TextsFile, WritesWhatItReadsInUtf8AndInTheCodePage) {
    TextsFile file;
    file.language = 1049;
    file.texts.push_back({"DIALOG 102", "FONT", u"MS Shell Dlg", 8, "the font", 0});
    file.texts.push_back(
        {"DIALOG 102", "1001",
         u"\u0423\u0441\u0442\u0430\u043d\u043e\u0432\u0438\u0442\u044c \"&\u041f\u041e\"\n\\", 0, "a button",
         0});
    for (unsigned encoding : {kUtf8Encoding, 1251u}) {
        SCOPED_TRACE(encoding);
        file.encoding = encoding;
        std::string bytes, error;
        ASSERT_TRUE(WriteTextsFile(file, "RUSSIAN\\Language.Dll", bytes, error)) << error;
        TextsFile read;
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadTextsFile(bytes, read, errors)) << errors[0];
        EXPECT_EQ(read.encoding, encoding);
        EXPECT_EQ(read.language, 1049u);
        ASSERT_EQ(read.texts.size(), 2u);
        EXPECT_EQ(read.texts[0].pointSize, 8u);
        EXPECT_EQ(read.texts[0].text, u"MS Shell Dlg");
        EXPECT_EQ(read.texts[1].text, file.texts[1].text);
    }
    file.encoding = 1252;
    std::string bytes, error;
    EXPECT_FALSE(WriteTextsFile(file, "RUSSIAN\\Language.Dll", bytes, error));
    EXPECT_EQ(error, "code page 1252 has no character U+0423 of these texts: write the file in UTF-8");
}

TEST(CodePageText, DoubleByteCodePagesBothWays) {
    // "説明書" in code page 932.
    const std::string ansi = "\x90\xE0\x96\xBE\x8F\x91";
    std::u16string wide;
    ASSERT_TRUE(AnsiToUtf16(ansi, 932, wide));
    EXPECT_EQ(wide, u"\u8AAC\u660E\u66F8");
    std::string back;
    ASSERT_TRUE(Utf16ToAnsi(wide, 932, back));
    EXPECT_EQ(back, ansi);
    size_t bad = 0;
    EXPECT_FALSE(AnsiToUtf16("ab\x90", 932, wide, &bad)) << "a lead byte at the end";
    EXPECT_EQ(bad, 2u);
}
