// A new language library from a base library and a texts file: the sample CD's libraries are made that
// way, so they must hold the templates, menus and strings byte for byte as the resource compiler makes
// them from the same texts, with the language set; and a texts file that does not fit its base is refused
// with the line at fault.
#include "LibraryTexts.h"
#include "MenuTemplate.h"
#include "TestFiles.h"
#include "TextsFile.h"

#include <gtest/gtest.h>

#include <map>

using namespace cdres;
using namespace cdres_test;

namespace {

TextsFile ReadTexts(const std::string& text) {
    TextsFile file;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadTextsFile(text, file, errors)) << (errors.empty() ? "" : errors[0]);
    return file;
}

// The dialogs, menus and strings of a library by type and number.
std::map<std::pair<uint32_t, uint32_t>, const Resource*> TextResources(const ResourceList& resources) {
    std::map<std::pair<uint32_t, uint32_t>, const Resource*> found;
    for (const Resource& r : resources)
        if (r.type.Is(kRtDialog) || r.type.Is(kRtMenu) || r.type.Is(kRtString))
            found[{r.type.id, r.name.id}] = &r;
    return found;
}

ResourceList Build(const ResourceList& base, const std::vector<LibraryText>& texts, uint32_t language,
                   ApplyResult& result) {
    ResourceList made;
    ApplyTexts(base, texts, language, made, result);
    return made;
}

} // namespace

TEST(LibraryBuild, MakesTheLibraryTheResourceCompilerMakesFromTheSameTexts) {
    // The libraries of the build are made by cdres; the program's own resources come from the resource
    // compiler, from the same templates and its own texts. Built from the base with the program's texts
    // exported from the program, the library must hold exactly the program's resources.
    const ResourceList program = ResourcesOf(ReadAll(CdProgram()));
    std::vector<LibraryText> texts;
    std::string error;
    ASSERT_TRUE(ExtractTexts(program, texts, error)) << error;
    ApplyResult result;
    const ResourceList made = Build(ResourcesOf(ReadAll(BaseLibrary())), texts, 1034, result);
    EXPECT_TRUE(result.errors.empty());
    PeFile base;
    ASSERT_TRUE(base.Parse(ReadAll(BaseLibrary()), error)) << error;
    const ResourceList library = ResourcesOf(MakeResourceLibrary(base, made));
    const auto expected = TextResources(program);
    const auto got = TextResources(library);
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [id, resource] : expected) {
        const auto it = got.find(id);
        ASSERT_NE(it, got.end()) << "type " << id.first << " number " << id.second;
        EXPECT_EQ(it->second->data, resource->data) << "type " << id.first << " number " << id.second;
        EXPECT_EQ(it->second->language, 1034u);
    }
}

TEST(LibraryBuild, SampleLibrariesHoldTheirTextsFilesAndLanguage) {
    const struct {
        const char* folder;
        const char* texts;
        uint32_t language;
        const char* someText; // UTF-8, to see that the file's encoding was read
    } rows[] = {{"ENGLISH", "English", 1033, "Point at an application to read what it does."},
                {"GERMAN", "German", 1031, "Benötigter Speicherplatz:"},
                {"FRENCH", "French", 1036, "Espace nécessaire :"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        const TextsFile file = ReadTexts(ReadText(TextsOf(row.texts)));
        const ResourceList library = ResourcesOf(ReadAll(SampleLibrary(row.folder)));
        std::vector<LibraryText> texts;
        std::string error;
        ASSERT_TRUE(ExtractTexts(library, texts, error)) << error;
        ASSERT_EQ(texts.size(), file.texts.size());
        bool found = false;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].key, file.texts[i].key);
            EXPECT_EQ(texts[i].text, file.texts[i].text) << texts[i].section << " " << texts[i].key;
            found |= Utf16ToUtf8(texts[i].text) == row.someText;
        }
        EXPECT_TRUE(found) << row.someText;
        for (const Resource& r : library)
            EXPECT_EQ(r.language, row.language);
    }
}

TEST(LibraryBuild, TextsTheBaseLacksAreRefusedWithTheirLines) {
    const ResourceList base = ResourcesOf(ReadAll(BaseLibrary()));
    const struct {
        const char* name;
        const char* text;
        const char* error;
    } rows[] = {
        {"control the template lacks", "[DIALOG 102]\n1999=\"x\"\n", "line 4: [DIALOG 102] 1999"},
        {"template the library lacks", "[DIALOG 999]\n1=\"x\"\n", "line 4: [DIALOG 999] 1"},
        {"menu item past the menu's end", "[MENU 178]\n9=\"x\"\n", "line 4: [MENU 178] 9"},
        {"string the tables lack", "[STRING]\n4000=\"x\"\n", "line 4: [STRING] 4000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TextsFile file = ReadTexts(std::string("[LIBRARY]\nLANGUAGE=1034\n") + row.text);
        ResourceList made;
        ApplyResult result;
        EXPECT_FALSE(ApplyTexts(base, file.texts, 1034, made, result));
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors[0].rfind(row.error, 0), 0u) << result.errors[0];
        EXPECT_TRUE(made.empty());
    }
}

TEST(LibraryBuild, TextsTheFileLeavesOutKeepTheBasesAndAreListed) {
    const ResourceList base = ResourcesOf(ReadAll(BaseLibrary()));
    const TextsFile file =
        ReadTexts("[LIBRARY]\nLANGUAGE=1034\n[DIALOG 170]\n1027=\"Señale una aplicación.\"\n");
    ApplyResult result;
    const ResourceList made = Build(base, file.texts, 1034, result);
    std::vector<LibraryText> texts;
    std::string error;
    ASSERT_TRUE(ExtractTexts(made, texts, error));
    std::vector<LibraryText> baseTexts;
    ASSERT_TRUE(ExtractTexts(base, baseTexts, error));
    ASSERT_EQ(texts.size(), baseTexts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].section == "DIALOG 170" && texts[i].key == "1027")
            EXPECT_EQ(Utf16ToUtf8(texts[i].text), "Señale una aplicación.");
        else
            EXPECT_EQ(texts[i].text, baseTexts[i].text) << texts[i].section << " " << texts[i].key;
    }
    EXPECT_EQ(result.untranslated.size(), baseTexts.size() - 1);
}

// Templates in the older DIALOG form, with a repeated control ID and creation data, and menus of both
// forms with nested popups: the texts change, every other byte stays.
TEST(TemplateForms, OlderDialogFormKeepsItsLayoutWhenItsTextsChange) {
    ByteWriter w;
    w.U32(0x80C80040); // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT
    w.U32(0);
    w.U16(3);
    for (int v : {0, 0, 200, 100})
        w.U16(static_cast<uint32_t>(v));
    w.U16(0);
    w.U16(0);
    w.Text(u"Old caption");
    w.U16(8);
    w.Text(u"MS Shell Dlg");
    const struct {
        uint32_t id;
        const char16_t* text;
        uint32_t extra;
    } controls[] = {{1001, u"First", 0}, {0xFFFF, u"Frame", 2}, {0xFFFF, u"Second frame", 0}};
    for (const auto& c : controls) {
        w.Align(4);
        w.U32(0x50000000);
        w.U32(0);
        for (int v : {10, 10, 50, 14})
            w.U16(static_cast<uint32_t>(v));
        w.U16(c.id);
        w.U16(0xFFFF);
        w.U16(0x82);
        w.Text(c.text);
        w.U16(c.extra);
        for (uint32_t i = 0; i < c.extra; ++i)
            w.U8(0xAB);
    }
    DialogTemplate dialog;
    ASSERT_TRUE(ParseDialog(w.Data(), dialog));
    EXPECT_FALSE(dialog.extended);
    EXPECT_EQ(WriteDialog(dialog), w.Data()) << "written back unchanged";
    EXPECT_EQ(ControlKeys(dialog), (std::vector<std::string>{"1001", "-1", "-1#2"}));

    Resource resource;
    resource.type.id = kRtDialog;
    resource.name.id = 300;
    resource.data = w.Data();
    const TextsFile file = ReadTexts("[LIBRARY]\nLANGUAGE=1034\n[DIALOG 300]\nCAPTION=\"Título\"\n"
                                     "FONT=9,\"Tahoma\"\n-1#2=\"Segundo marco\"\n");
    ResourceList made;
    ApplyResult result;
    ASSERT_TRUE(ApplyTexts({resource}, file.texts, 1034, made, result));
    DialogTemplate changed;
    ASSERT_TRUE(ParseDialog(made[0].data, changed));
    EXPECT_EQ(Utf16ToUtf8(changed.caption), "Título");
    EXPECT_EQ(changed.face, u"Tahoma");
    EXPECT_EQ(changed.pointSize, 9u);
    ASSERT_EQ(changed.controls.size(), 3u);
    EXPECT_EQ(changed.controls[1].title.text, u"Frame");
    EXPECT_EQ(changed.controls[2].title.text, u"Segundo marco");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(changed.controls[i].fixed, dialog.controls[i].fixed);
        EXPECT_EQ(changed.controls[i].extra, dialog.controls[i].extra);
    }
}

TEST(TemplateForms, MenusOfBothFormsKeepTheirNesting) {
    // File > (Open, Recent > (One, Two)), Help (last, so its end mark comes before its own items).
    ByteWriter plain;
    plain.U32(0);
    const struct {
        uint32_t flags;
        uint32_t id;
        const char16_t* text;
    } items[] = {{0x10, 0, u"File"}, {0, 1, u"Open"},    {0x90, 0, u"Recent"}, {0, 2, u"One"},
                 {0x80, 3, u"Two"},  {0x90, 0, u"Help"}, {0x80, 4, u"About"}};
    for (const auto& item : items) {
        plain.U16(item.flags);
        if ((item.flags & 0x10) == 0)
            plain.U16(item.id);
        plain.Text(item.text);
    }
    plain.Append(Bytes{0xEE, 0xEE}); // bytes behind the menu are no part of it
    MenuTemplate menu;
    ASSERT_TRUE(ParseMenu(plain.Data(), menu));
    ASSERT_EQ(menu.items.size(), 7u);
    Bytes without(plain.Data().begin(), plain.Data().end() - 2);
    EXPECT_EQ(WriteMenu(menu), without);

    ByteWriter ex;
    ex.U16(1);
    ex.U16(4);
    ex.U32(0);
    const struct {
        uint32_t id;
        uint32_t flags;
        const char16_t* text;
    } exItems[] = {{0, 0x01, u"File"}, {7, 0x80, u"Open"}, {0, 0x81, u"Help"}, {8, 0x80, u"About"}};
    for (const auto& item : exItems) {
        ex.Align(4);
        ex.U32(0);
        ex.U32(0);
        ex.U32(item.id);
        ex.U16(item.flags);
        ex.Text(item.text);
        if ((item.flags & 0x01) != 0) {
            ex.Align(4);
            ex.U32(0);
        }
    }
    MenuTemplate extended;
    ASSERT_TRUE(ParseMenu(ex.Data(), extended));
    EXPECT_TRUE(extended.extended);
    ASSERT_EQ(extended.items.size(), 4u);
    EXPECT_EQ(extended.items[3].id, 8u);
    EXPECT_EQ(WriteMenu(extended), ex.Data());
    extended.items[1].text = u"Abrir";
    MenuTemplate again;
    ASSERT_TRUE(ParseMenu(WriteMenu(extended), again));
    ASSERT_EQ(again.items.size(), 4u);
    EXPECT_EQ(again.items[1].text, u"Abrir");
    EXPECT_EQ(again.items[3].text, u"About");
}

TEST(DamagedLibraries, AreRefusedNotOverread) {
    const Bytes whole = ReadAll(SampleLibrary("ENGLISH"));
    // Every cut through the headers and the resource directory, and some through the data.
    for (size_t size = 0; size < whole.size(); size += size < 0x800 ? 1 : 61) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        PeFile file;
        ResourceList resources;
        std::string error;
        if (file.Parse(cut, error) && ReadResources(file, resources, error)) {
            std::vector<LibraryText> texts;
            ExtractTexts(resources, texts, error);
        }
    }
    // A directory entry that leads back to the root.
    PeFile file;
    std::string error;
    ASSERT_TRUE(file.Parse(whole, error));
    const uint32_t root = file.DataDirectory(PeFile::kResourceDirectory).rva;
    Bytes looped = whole;
    for (const PeFile::Section& s : file.Sections())
        if (s.virtualAddress == root) {
            // The first type's entry points at the root directory itself.
            const size_t entry = s.rawOffset + 16 + 4;
            looped[entry] = 0;
            looped[entry + 1] = 0;
            looped[entry + 2] = 0;
            looped[entry + 3] = 0x80;
        }
    PeFile loop;
    ResourceList resources;
    ASSERT_TRUE(loop.Parse(looped, error));
    EXPECT_FALSE(ReadResources(loop, resources, error));
    EXPECT_EQ(error, "a resource directory refers back to itself");
}
