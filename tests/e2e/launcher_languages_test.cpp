// End-to-end cases of the CD's languages on an English system (code page 1252, user language 1033): the
// sample CD's Russian and, written by the case in their own code pages, Polish, Greek and Japanese show their
// own letters on every screen, read back from the launcher's windows as UTF-16: the title, buttons and
// labels, the language list, the exit question, the documents screen and its menu, and a document of a name
// in that language opens. And a CD in a folder whose name no single code page holds, or deeper than
// MAX_PATH, starts and installs.
#include "InstallCase.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace e2e {
namespace {

// What a language's screens show, as the case writes it into its Language.ini and Model.ini.
struct LanguageRow {
    const char* name;
    Language language;
    const wchar_t* title;     // [SYSTEM] TITLE, with %2
    const wchar_t* exit;      // [SYSTEM] EXIT: button, question
    const wchar_t* software;  // [INSTALL] SOFTWARE
    const wchar_t* documents; // [INSTALL] DOCUMENTS
    const wchar_t* ownName;   // the language's own line in its list
    const wchar_t* manual;    // [DOCUMENT] MANUAL
    const wchar_t* quickFile; // the second document of MANUAL FILES, in Manuals
    const wchar_t* faqFile;   // the one document of FAQ FILES, in Manuals
    const wchar_t* modelName; // Model.ini: the model's second name
    bool written;             // written by the case; the sample CD has the others
};

const LanguageRow kLanguages[] = {
    {"Russian", kRussian, L"%2 — установка", L"Выход,Вы действительно хотите выйти из программы установки?",
     L"$1,Установить программы", L"$1,Руководства и ответы", L"Русский", L"$1,Руководства",
     L"Краткое руководство.txt", L"Вопросы и ответы.txt", L"Сканер Vantrel ScanPro 2400", false},
    {"Polish",
     {1045, L"POLISH", 1250},
     L"Instalacja: %2",
     L"Zakończ,Czy na pewno zakończyć instalację?",
     L"$1,Zainstaluj oprogramowanie",
     L"$1,Podręczniki i pytania",
     L"Polski",
     L"$1,Podręczniki",
     L"Szybki start.txt",
     L"Pytania i odpowiedzi.txt",
     L"Skaner ScanPro 2400",
     true},
    {"Greek",
     {1032, L"GREEK", 1253},
     L"Εγκατάσταση %2",
     L"Έξοδος,Θέλετε πράγματι να βγείτε από την εγκατάσταση;",
     L"$1,Εγκατάσταση λογισμικού",
     L"$1,Εγχειρίδια",
     L"Ελληνικά",
     L"$1,Εγχειρίδια χρήσης",
     L"Γρήγορη έναρξη.txt",
     L"Συχνές ερωτήσεις.txt",
     L"Σαρωτής ScanPro 2400",
     true},
    {"Japanese",
     {1041, L"JAPANESE", 932},
     L"%2 セットアップ",
     L"終了,セットアップを終了しますか?",
     L"$1,ソフトウェアのインストール",
     L"$1,マニュアルとFAQ",
     L"日本語",
     L"$1,マニュアル",
     L"クイックスタート.txt",
     L"よくある質問.txt",
     L"スキャナ ScanPro 2400",
     true},
};

void PrintTo(const LanguageRow& row, std::ostream* out) {
    *out << row.name;
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

// A text in a code page, as a CD holds it; a letter the code page lacks is a fault of the case.
std::string Encoded(const std::wstring& text, unsigned codePage) {
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, &lost);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                        &lost);
    EXPECT_FALSE(lost) << "code page " << codePage << " cannot write " << ToUtf8(text);
    return bytes;
}

class LanguageCase : public InstallCase, public ::testing::WithParamInterface<LanguageRow> {
protected:
    // The row's language on the CD: for a language the case writes, a Language.ini in its own code page (the
    // English one with the row's texts; the language borrows the English library, as a language without
    // one of its own does), its documents, its line in AP.INI and its names in Model.ini.
    void WriteLanguage(const LanguageRow& row) {
        const std::wstring folder = m_model + L"\\" + row.language.folder;
        const std::wstring code = std::to_wstring(row.language.code);
        if (row.written) {
            ASSERT_TRUE(CreateDirectoryW(m_cd->Path(folder).c_str(), nullptr));
            ASSERT_TRUE(CreateDirectoryW(m_cd->Path(folder + L"\\Manuals").c_str(), nullptr));
            std::wstring text;
            const std::string english = ReadBytes(m_cd->Path(m_model + L"\\ENGLISH\\Language.ini"));
            const int units =
                MultiByteToWideChar(1252, 0, english.data(), static_cast<int>(english.size()), nullptr, 0);
            text.resize(static_cast<size_t>(units));
            MultiByteToWideChar(1252, 0, english.data(), static_cast<int>(english.size()), &text[0], units);
            const std::pair<const wchar_t*, std::wstring> lines[] = {
                {L"TITLE=", row.title},
                {L"EXIT=", row.exit},
                {L"SOFTWARE=", row.software},
                {L"DOCUMENTS=", row.documents},
                {L"MANUAL=", row.manual},
                {L"QUICK START=", std::wstring(L"Quick Start,Manuals\\") + row.quickFile},
                {L"FAQ DOCUMENT=", std::wstring(L"FAQ,Manuals\\") + row.faqFile},
            };
            for (const auto& [key, value] : lines) {
                const size_t at = text.find(L"\n" + std::wstring(key));
                ASSERT_NE(at, std::wstring::npos) << ToUtf8(key);
                const size_t end = text.find(L'\r', at);
                text.replace(at + 1, end - at - 1, key + value);
            }
            // The language list: each language by its English name, this one by its own.
            const size_t list = text.find(L"[LANGUAGE]\r\n");
            ASSERT_NE(list, std::wstring::npos);
            text.replace(list, text.find(L"\r\n\r\n", list) - list,
                         L"[LANGUAGE]\r\n1033=English\r\n1031=German\r\n1036=French\r\n1049=Russian\r\n" +
                             code + L"=" + row.ownName);
            ASSERT_TRUE(m_cd->WriteFile(folder + L"\\Language.ini", Encoded(text, row.language.codePage)));
            const std::pair<const wchar_t*, std::wstring> copies[] = {{L"UserGuide.txt", L"UserGuide.txt"},
                                                                      {L"QuickStart.txt", row.quickFile},
                                                                      {L"FAQ.txt", row.faqFile}};
            for (const auto& [source, own] : copies)
                ASSERT_TRUE(CopyFileW(m_cd->Path(m_model + L"\\ENGLISH\\Manuals\\" + source).c_str(),
                                      m_cd->Path(folder + L"\\Manuals\\" + own).c_str(), FALSE));
            ASSERT_TRUE(m_cd->SetIniValue(m_model + L"\\AP.INI", L"LANGUAGE", code,
                                          std::wstring(row.language.folder) + L"," + code));
            // Model.ini holds each language's names in that language's own code page.
            std::string models = ReadBytes(m_cd->Path(kModelIni));
            const std::string section = "[" + ToUtf8(m_model) + "]\r\n";
            const size_t at = models.find(section);
            ASSERT_NE(at, std::string::npos);
            models.insert(at + section.size(),
                          Encoded(code + L"=ScanPro 2400," + row.modelName + L"\r\n", row.language.codePage));
            ASSERT_TRUE(m_cd->WriteFile(kModelIni, models));
        }
        m_language = row.language;
    }

    std::wstring ExpectedTitle(const LanguageRow& row) const {
        return Replace(row.title, L"%2", row.modelName);
    }

    // The launcher's document opens go to a recorder, which writes their command lines in UTF-8.
    std::wstring RecorderCommand(const std::wstring& file) const {
        return L"\"" + m_cd->Path(L"Acrobat\\AcroRead.exe") + L"\" /record=" + file + L" \"%1\"";
    }
};

// Deliberate: each language in its own letters whatever the system's code page (docs/decisions.md).
TEST_P(LanguageCase, ShowsItsOwnLettersOnAnEnglishSystem) {
    const LanguageRow& row = GetParam();
    Use(kFirst);
    WriteLanguage(row);
    const std::wstring record = m_cd->Path(L"opened.txt");
    // Wine's prefix has the class but not the extension's link to it.
    ScopedClassesValue extension(L".txt", L"txtfile");
    ScopedClassesValue opener(L"txtfile\\shell\\open\\command", RecorderCommand(record));
    ASSERT_TRUE(extension.Applied() && opener.Applied());

    HWND menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    WaitUntilSettled(menu, Millis(2000));
    SaveStepShot(menu, std::string("menu-") + row.name);
    EXPECT_EQ(ToUtf8(WindowTitle(menu)), ToUtf8(ExpectedTitle(row)));
    EXPECT_EQ(ToUtf8(TextOf(menu, IDC_MENU_SOFTWARE)),
              ToUtf8(WithoutStylePrefix(std::wstring(row.software))));
    EXPECT_EQ(ToUtf8(TextOf(menu, IDC_MENU_DOCUMENTS)),
              ToUtf8(WithoutStylePrefix(std::wstring(row.documents))));
    EXPECT_EQ(ToUtf8(TextOf(menu, IDC_MENU_EXIT)), ToUtf8(BeforeComma(row.exit)));
    // The language list shows the language's own line, selected.
    const auto list = FindControl(menu, IDC_MENU_LANGUAGE_LIST);
    ASSERT_TRUE(list);
    const LRESULT selected = SendMessageW(list->hwnd, CB_GETCURSEL, 0, 0);
    ASSERT_GE(selected, 0);
    wchar_t line[128] = {};
    SendMessageW(list->hwnd, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(ToUtf8(line), ToUtf8(row.ownName));

    // The exit question, answered Cancel.
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_EXIT));
    const auto question = WaitForMessageBox(*m_launcher, kLimit);
    ASSERT_TRUE(question) << "no exit question";
    SaveStepShot(question->hwnd, std::string("exit-") + row.name);
    EXPECT_EQ(ToUtf8(question->text), ToUtf8(AfterFirstComma(row.exit)));
    EXPECT_EQ(ToUtf8(question->caption), ToUtf8(ExpectedTitle(row)));
    PressMessageBoxButton(question->hwnd, IDCANCEL);
    ASSERT_TRUE(PumpUntil(kLimit, [&] { return !IsWindow(question->hwnd); }));

    // The documents screen; the second document of its menu (chosen with the keyboard, since the menu is the
    // launcher's own and reads back in no other process) and the one document of FAQ FILES open under the
    // names in the language.
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_DOCUMENTS));
    HWND documents = WaitForScreen(IDC_DOCUMENT_HOVER_TEXT);
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(ToUtf8(TextOf(documents, IDC_DOCUMENT_MANUAL)),
              ToUtf8(WithoutStylePrefix(std::wstring(row.manual))));
    ASSERT_TRUE(ClickControl(documents, IDC_DOCUMENT_MANUAL, ClickHow::Mouse));
    HWND popup = nullptr;
    ASSERT_TRUE(PumpUntil(kLimit, [&] {
        popup = FindWindowW(L"#32768", nullptr);
        return popup != nullptr && IsWindowVisible(popup);
    })) << "no document menu";
    WaitUntilSettled(documents, Millis(1000));
    SaveStepShot(documents, std::string("documents-") + row.name);
    for (WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        TypeKeyToFocus(key);
        PumpFor(Millis(150));
    }
    const auto opens = [&](const std::wstring& file) {
        const std::string wanted = ToUtf8(std::wstring(row.language.folder) + L"\\Manuals\\" + file);
        std::string opened;
        PumpUntil(kLimit, [&] {
            opened = ReadBytes(record);
            return opened.find(wanted) != std::string::npos;
        });
        EXPECT_NE(opened.find(wanted), std::string::npos) << opened;
    };
    opens(row.quickFile);
    ASSERT_TRUE(ClickControl(documents, IDC_DOCUMENT_FAQ));
    opens(row.faqFile);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageCase, ::testing::ValuesIn(kLanguages), RowName<LanguageRow>);

// A CD copied into folders of any name: Cyrillic, Greek and Japanese letters, which no single code page
// holds; and a folder so deep that its files lie beyond MAX_PATH (260 characters), while Install.exe itself
// can still be started (Windows starts no program of a longer path).
struct FolderRow {
    const char* name;
    const wchar_t* folders;
    size_t length; // of the CD folder's path; 0: as it comes
};

const FolderRow kFolders[] = {
    {"NamedOutsideTheCodePage", L"Драйверы сканера Ελληνικά ユーザー", 0},
    {"FilesBeyondMaxPath", L"Сканер установочный диск\\copied-from-the-disc-", 240},
};

void PrintTo(const FolderRow& row, std::ostream* out) {
    *out << row.name;
}

class CdFolderOfAnyName : public InstallCase, public ::testing::WithParamInterface<FolderRow> {
protected:
    void SetUp() override {
        InstallCase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_cd = std::make_unique<CdFixture>(Session().cdDir, GetParam().folders, GetParam().length);
    }
};

TEST_P(CdFolderOfAnyName, StartsAndInstalls) {
    ASSERT_GE(m_cd->Dir().size(), std::wstring(GetParam().folders).size());
    if (GetParam().length != 0) {
        ASSERT_EQ(m_cd->Dir().size(), GetParam().length);
        ASSERT_GT(m_cd->Path(m_model + L"\\ENGLISH\\Language.Dll").size(), static_cast<size_t>(MAX_PATH));
        // The setups stay within MAX_PATH: the shell starts a program of a longer path by its short 8.3
        // form, which Windows has on volumes that keep those names, but which Wine's shell does not start
        // in a process with the common controls' manifest.
        ASSERT_TRUE(CopyFileW(m_cd->Path(L"Apps\\ScanManager\\Setup.exe").c_str(),
                              m_cd->Path(L"Setup.exe").c_str(), FALSE));
        const std::pair<const wchar_t*, const wchar_t*> entries[] = {
            {L"APPLICATION", L"SCANMANAGER"}, {L"APPLICATION", L"PHOTODESK"}, {L"DEVICE", L"INSTALL"}};
        for (const auto& [section, key] : entries) {
            Texts fields = SplitAtCommas(m_cd->ReadIniValue(L"SP2400\\AP.INI", section, key));
            ASSERT_GT(fields.size(), 5u) << ToUtf8(key);
            fields[4] = L"Setup.exe";
            std::wstring entry;
            for (size_t i = 0; i < fields.size(); ++i)
                entry += (i ? L"," : L"") + fields[i];
            ASSERT_TRUE(m_cd->SetIniValue(L"SP2400\\AP.INI", section, key, entry));
        }
    }
    Use(kFirst);
    HWND menu = OpenMainMenu();
    ASSERT_NE(menu, nullptr);
    // What the screens show, from the sample CD itself: Wine's profile functions read no file beyond
    // MAX_PATH.
    const auto sample = [](const wchar_t* file, const wchar_t* section, const wchar_t* key) {
        wchar_t value[512] = {};
        GetPrivateProfileStringW(section, key, L"", value, 512, (Session().cdDir + L"\\" + file).c_str());
        return std::wstring(value);
    };
    const std::wstring name = AfterFirstComma(sample(kModelIni, kFirst, L"1033"));
    EXPECT_EQ(ToUtf8(WindowTitle(menu)),
              ToUtf8(Replace(sample(L"SP2400\\ENGLISH\\Language.ini", L"SYSTEM", L"TITLE"), L"%2", name)));
    EXPECT_EQ(ToUtf8(TextOf(menu, IDC_MENU_SOFTWARE)),
              ToUtf8(WithoutStylePrefix(sample(L"SP2400\\ENGLISH\\Language.ini", L"INSTALL", L"SOFTWARE"))));
    m_launcher->KillAll();

    // An unattended installation from there, with a log of a name in the same letters beside the CD.
    const std::wstring log = m_cd->Path(L"журнал установки.log");
    m_launcher =
        std::make_unique<JobProcess>(m_cd->Path(kInstallExe), L"/quiet /type compact /log \"" + log + L"\"");
    ASSERT_TRUE(m_launcher->WaitForExit(kLimit));
    const std::string written = ReadBytes(log);
    EXPECT_EQ(m_launcher->ExitCode().value_or(1234), 3010u) << written;
    EXPECT_TRUE(KeyExists(ApplicationKey(L"PHOTODESK"))) << written;
    EXPECT_NE(written.find(ToUtf8(m_cd->Dir())), std::string::npos) << "the log names the CD folder:\n"
                                                                    << written;
}

INSTANTIATE_TEST_SUITE_P(Folders, CdFolderOfAnyName, ::testing::ValuesIn(kFolders), RowName<FolderRow>);

} // namespace
} // namespace e2e
