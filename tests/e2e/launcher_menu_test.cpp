// End-to-end cases of the main menu and the documents screen on the sample CD: the menu in each language
// through its language list, hover texts, the Acrobat Reader offer (installed note, a run of the setup
// stand-in, a setup that cannot start), browsing the CD, the web link, the documents with their menu, and
// leaving from the menu and from the documents screen.
#include "CdFixture.h"
#include "E2eSession.h"
#include "JobProcess.h"
#include "MessageBoxes.h"
#include "Registry.h"
#include "Screenshot.h"
#include "StylePrefix.h"
#include "Text.h"
#include "WindowActions.h"
#include "WindowQuery.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace e2e {
namespace {

// Only stops a hung launcher; it measures nothing.
constexpr Millis kLimit{60000};
// The model with an Acrobat Reader setup, and the one without.
constexpr wchar_t kModel[] = L"SP2400";
// Picked for the greyed button case. SetUp covers its device key as well as that of kModel, so
// that StartWithMenu can leave just the one model it is given detected.
constexpr wchar_t kModelWithoutAcrobat[] = L"SP4800";
// Where the sample CD's Acrobat Reader setup stand-in marks itself installed.
const RegKeyPath kReaderKey{HKEY_CURRENT_USER, L"Software\\VantrelDemo\\PdfReader"};

// A file that does not exist yet gives an empty string, not an error; WaitForRecord depends on
// this to poll for a file another process has still to write. Binary mode keeps the bytes as they
// were written.
std::string ReadWholeFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MenuCase : public ::testing::Test {
protected:
    // A failed assertion or a skip leaves at once, with the later members still unset. Googletest
    // calls TearDown even then, which is why it tests m_launcher and m_recordDir first.
    void SetUp() override {
        const std::wstring& source = Session().cdDir;
        ASSERT_FALSE(source.empty()) << "no sample CD: pass --cd=<folder>";
        wchar_t folder[64] = {};
        // Read straight from the source folder because m_cd does not exist yet. The default is an
        // empty string, so a missing file, section or key all end in the skip below.
        GetPrivateProfileStringW(L"MODEL", kModel, L"", folder, 64, (source + L"\\Model.ini").c_str());
        if (folder[0] == 0)
            GTEST_SKIP() << "the CD does not list the model " << ToUtf8(kModel);
        // Has to come before the keys: DeviceKey reads AP.INI through m_cd.
        m_cd = std::make_unique<CdFixture>(source);
        for (const wchar_t* model : {kModel, kModelWithoutAcrobat})
            m_keys.push_back(std::make_unique<ScopedKeyRemoval>(DeviceKey(model)));
        // The reader key is covered too, because the launcher's installed note depends on it: one
        // case expects the note to be empty at the start, another creates the key itself.
        m_keys.push_back(std::make_unique<ScopedKeyRemoval>(kReaderKey));
        m_recordDir = MakeTempDir(L"menu");
    }

    // The launcher is stopped before its record folder is removed, so that no process of its job
    // still writes there.
    void TearDown() override {
        if (m_launcher)
            m_launcher->KillAll();
        if (!m_recordDir.empty())
            RemoveTree(m_recordDir);
    }

    // Takes the second comma field of the INSTALL entry and drops its first three characters,
    // which stand before the registry path. For example "1,ab\Software\X,0" gives "ab\Software\X"
    // and then "Software\X". A field of three characters or fewer is used as it is.
    RegKeyPath DeviceKey(const std::wstring& model) const {
        const std::wstring entry = m_cd->ReadIniValue(model + L"\\AP.INI", L"DEVICE", L"INSTALL");
        std::wstring key = BeforeFirstComma(AfterFirstComma(entry));
        return {HKEY_LOCAL_MACHINE, key.size() > 3 ? key.substr(3) : key};
    }

    // The sample CD's files are written in their language's code page.
    static unsigned CodePageOf(const std::wstring& folderOrCode) {
        return folderOrCode == L"RUSSIAN" || folderOrCode == L"1049" ? 1251 : 1252;
    }

    std::wstring Language(const std::wstring& model, const std::wstring& folder, const wchar_t* section,
                          const wchar_t* key) const {
        return m_cd->ReadIniText(model + L"\\" + folder + L"\\Language.ini", section, key,
                                 CodePageOf(folder));
    }

    // The model's second name in a language, which the titles use.
    std::wstring Title(const std::wstring& folder, const std::wstring& code) const {
        std::wstring title = Language(kModel, folder, L"SYSTEM", L"TITLE");
        const std::wstring name =
            AfterFirstComma(m_cd->ReadIniText(L"Model.ini", kModel, code, CodePageOf(code)));
        const size_t at = title.find(L"%2");
        if (at != std::wstring::npos)
            title.replace(at, 2, name);
        return title;
    }

    // Starts the launcher with only `model` detected and waits for its main menu.
    HWND StartWithMenu(const std::wstring& model = kModel) {
        // The key must exist before the process starts, so that the model is there when the
        // launcher looks for it. EXPECT is used because the fatal ASSERT macros work only in
        // functions that return void.
        EXPECT_TRUE(CreateKey(DeviceKey(model)));
        m_launcher = std::make_unique<JobProcess>(m_cd->Path(L"Install.exe"), L"");
        return WaitForMenu();
    }

    // Knows a main menu by the presence of its language list, shown or hidden, so it also finds
    // the menu of a CD with a single language. After a change of language the caller passes the
    // old menu as `other`, or that window could be returned again while the new one is being made.
    // Returns null after the limit.
    HWND WaitForMenu(HWND other = nullptr) {
        HWND found = nullptr;
        PumpUntil(kLimit, [&] {
            for (HWND window : TopLevelWindows(*m_launcher))
                if (window != other && FindControl(window, IDC_MENU_LANGUAGE_LIST))
                    found = window;
            return found != nullptr;
        });
        // Lets the first painting finish before texts are read or pictures taken. The result is
        // not looked at, so this wait fails no case by itself.
        if (found != nullptr)
            WaitUntilSettled(found, Millis(3000));
        return found;
    }

    // Unlike WaitForMenu it leaves no window out, so after a change of language the case first
    // checks that the earlier documents screen is gone.
    HWND WaitForDocuments() {
        HWND found = nullptr;
        PumpUntil(kLimit, [&] {
            for (HWND window : TopLevelWindows(*m_launcher))
                if (FindControl(window, IDC_DOCUMENT_INTRO))
                    found = window;
            return found != nullptr;
        });
        if (found != nullptr)
            WaitUntilSettled(found, Millis(3000));
        return found;
    }

    // The placeholder keeps a missing control apart from one with an empty text, which matters
    // where a case expects an empty string.
    std::wstring ControlText(HWND window, int id) {
        const auto control = FindControl(window, id);
        return control ? control->text : L"<no control>";
    }

    // False for a hidden control and for a missing one alike.
    bool Visible(HWND window, int id) {
        const auto control = FindControl(window, id);
        return control && control->visible;
    }

    // Chooses a line of the language list as a user does: the selection, then the notification.
    void ChooseLanguage(HWND menu, int line) {
        // CB_SETCURSEL moves the selection without telling the parent, so the CBN_SELCHANGE that a
        // user's choice would cause has to be posted by hand. It is posted rather than sent so
        // that the test does not block while the launcher replaces its menu. A failed assertion
        // here ends only this helper; the caller goes on and fails at its wait for the new menu.
        const auto combo = FindControl(menu, IDC_MENU_LANGUAGE_LIST);
        ASSERT_TRUE(combo);
        SendMessageW(combo->hwnd, CB_SETCURSEL, line, 0);
        PostMessageW(menu, WM_COMMAND, MAKEWPARAM(IDC_MENU_LANGUAGE_LIST, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo->hwnd));
    }

    // Answers the exit question with `answer`; returns the question.
    std::optional<MessageBoxInfo> AnswerExit(int answer) {
        // Text and caption are in the returned copy, so cases can compare them after the button
        // has closed the box. An empty result means that no question came within the limit.
        auto box = WaitForMessageBox(*m_launcher, kLimit);
        if (!box)
            return box;
        SaveStepShot(box->hwnd, "exit-question");
        PressMessageBoxButton(box->hwnd, answer);
        return box;
    }

    // A recorder: the setup stand-in appends its command line to a file.
    std::wstring RecorderCommand(const std::wstring& file) const {
        // The shell puts the opened file or address in place of %1, so it ends up in the recorded
        // command line that the cases search.
        return L"\"" + m_cd->Path(L"Acrobat\\AcroRead.exe") + L"\" /record=" + file + L" \"%1\"";
    }

    // Waits until a process of the launcher's job other than the launcher runs with `folder` (compared
    // without case, a trailing backslash or not) in its command line; returns the command lines seen last.
    std::vector<std::wstring> WaitForFolderOpened(const std::wstring& folder, bool& found) {
        // Both sides are brought to one form, without trailing backslashes and in lower case,
        // because the folder may be written differently on a command line.
        std::wstring wanted = folder;
        while (!wanted.empty() && wanted.back() == L'\\')
            wanted.pop_back();
        CharLowerW(wanted.data());
        std::vector<std::wstring> lines;
        found = PumpUntil(kLimit, [&] {
            lines = m_launcher->CommandLines();
            for (std::wstring line : lines) {
                CharLowerW(line.data());
                // The launcher's own line is left out. The name is in lower case because the line
                // has just been lowered.
                if (line.find(L"install.exe") != std::wstring::npos)
                    continue;
                // The folder itself, not one below it: after its name the line ends, or a quote or a final
                // backslash follows.
                for (size_t at = line.find(wanted); at != std::wstring::npos;
                     at = line.find(wanted, at + 1)) {
                    // With "d:\cd" wanted, the line "explorer d:\cd\" leaves a backslash, which is
                    // removed, and the empty rest matches. "d:\cd\manuals" leaves "manuals" and
                    // "d:\cd2" leaves "2", so neither matches, and the search goes on to the next
                    // place in the line.
                    std::wstring rest = line.substr(at + wanted.size());
                    if (!rest.empty() && rest[0] == L'\\')
                        rest.erase(0, 1);
                    if (rest.empty() || rest[0] == L'"' || rest[0] == L' ')
                        return true;
                }
            }
            return false;
        });
        return lines;
    }
    // Puts each command line on an indented line of its own for the failure messages.
    static std::string Joined(const std::vector<std::wstring>& lines) {
        std::string text;
        for (const std::wstring& line : lines)
            text += "\n  " + ToUtf8(line);
        return text;
    }

    // Returns at the first content it sees, old or new, so a case that uses one file twice must
    // delete it in between. After the limit the text is empty and the caller's search in it fails.
    std::string WaitForRecord(const std::wstring& file) {
        std::string text;
        PumpUntil(kLimit, [&] {
            text = ReadWholeFile(file);
            return !text.empty();
        });
        return text;
    }

    // Members are destroyed in reverse order: the key guards go first, then the launcher object,
    // then the CD. The launcher's processes have been stopped by TearDown before that.
    std::unique_ptr<CdFixture> m_cd;
    std::unique_ptr<JobProcess> m_launcher;
    std::vector<std::unique_ptr<ScopedKeyRemoval>> m_keys;
    std::wstring m_recordDir;
};

// ---- languages

TEST_F(MenuCase, EachLanguageFromTheListAndScreensMadeAgain) {
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    // The documents screen of the first language; a change of language must not show it again.
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_DOCUMENTS));
    HWND documents = WaitForDocuments();
    ASSERT_NE(documents, nullptr);
    ASSERT_TRUE(ClickControl(documents, IDC_DOCUMENT_BACK));
    ASSERT_TRUE(PumpUntil(kLimit, [&] { return IsWindowVisible(menu) != FALSE; }));

    struct Step {
        int line; // in key order: 1031, 1033, 1036, 1049
        const wchar_t* folder;
        const wchar_t* code;
    };
    const Step steps[] = {
        {1, L"ENGLISH", L"1033"}, {0, L"GERMAN", L"1031"}, {2, L"FRENCH", L"1036"}, {3, L"RUSSIAN", L"1049"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(ToUtf8(step.folder));
        if (std::wstring(step.code) != L"1033") {
            ChooseLanguage(menu, step.line);
            HWND next = WaitForMenu(menu);
            ASSERT_NE(next, nullptr) << "no new main menu";
            EXPECT_FALSE(IsWindow(documents)) << "the documents screen of the earlier language survived";
            menu = next;
        }
        SaveStepShot(menu, ToUtf8(step.folder));
        EXPECT_EQ(ToUtf8(WindowTitle(menu)), ToUtf8(Title(step.folder, step.code)));
        EXPECT_EQ(ToUtf8(ControlText(menu, IDC_MENU_SOFTWARE)),
                  ToUtf8(WithoutStylePrefix(Language(kModel, step.folder, L"INSTALL", L"SOFTWARE"))));
        EXPECT_EQ(ToUtf8(ControlText(menu, IDC_MENU_LANGUAGE_LABEL)),
                  ToUtf8(WithoutStylePrefix(Language(kModel, step.folder, L"INSTALL", L"LANGUAGE"))));
        EXPECT_EQ(ToUtf8(ControlText(menu, IDC_MENU_WEB_LINK)),
                  ToUtf8(WithoutStylePrefix(Language(kModel, step.folder, L"INSTALL", L"WWW"))));
        for (int id : {IDC_MENU_SOFTWARE, IDC_MENU_ACROBAT, IDC_MENU_BROWSE_CD, IDC_MENU_DOCUMENTS})
            EXPECT_NE(ControlText(menu, id).find(L"IDS_"), 0u) << "a template text shows";

        ASSERT_TRUE(ClickControl(menu, IDC_MENU_DOCUMENTS));
        documents = WaitForDocuments();
        ASSERT_NE(documents, nullptr);
        SaveStepShot(documents, std::string("documents-") + ToUtf8(step.folder));
        EXPECT_EQ(ToUtf8(ControlText(documents, IDC_DOCUMENT_MANUAL)),
                  ToUtf8(WithoutStylePrefix(Language(kModel, step.folder, L"DOCUMENT", L"MANUAL"))));
        ASSERT_TRUE(ClickControl(documents, IDC_DOCUMENT_BACK));
        ASSERT_TRUE(PumpUntil(kLimit, [&] { return IsWindowVisible(menu) != FALSE; }));
    }
}

TEST_F(MenuCase, ASingleLanguageHidesTheList) {
    for (const wchar_t* code : {L"1031", L"1036", L"1049"})
        ASSERT_TRUE(m_cd->DeleteIniKey(std::wstring(kModel) + L"\\AP.INI", L"LANGUAGE", code));
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Visible(menu, IDC_MENU_LANGUAGE_LIST));
    EXPECT_FALSE(Visible(menu, IDC_MENU_LANGUAGE_LABEL));
    EXPECT_FALSE(Visible(menu, IDC_MENU_LANGUAGE_ICON));
}

// ---- hover texts and Acrobat Reader

TEST_F(MenuCase, HoverTextsFollowThePointerAndTheInstalledNoteShowsOnAcrobat) {
    ASSERT_TRUE(CreateKey(kReaderKey));
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    const std::wstring installed =
        WithoutStylePrefix(Language(kModel, L"ENGLISH", L"INSTALL", L"ACROBAT INSTALLED TEXT"));
    EXPECT_EQ(ToUtf8(ControlText(menu, IDC_MENU_ACROBAT_INSTALLED)), ToUtf8(installed));
    EXPECT_FALSE(Visible(menu, IDC_MENU_ACROBAT_INSTALLED));

    const auto hoverText = [&] { return ControlText(menu, IDC_MENU_HOVER_TEXT); };
    ASSERT_TRUE(HoverControl(menu, IDC_MENU_SOFTWARE));
    const std::wstring software =
        WithoutStylePrefix(Language(kModel, L"ENGLISH", L"INSTALL", L"SOFTWARE TEXT"));
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return hoverText() == software; })) << ToUtf8(hoverText());
    SaveStepShot(menu, "hover-software");

    // Straight on to another button: the text is replaced, not cleared in between.
    ASSERT_TRUE(HoverControl(menu, IDC_MENU_BROWSE_CD));
    const std::wstring browse =
        WithoutStylePrefix(Language(kModel, L"ENGLISH", L"INSTALL", L"BROWSECD TEXT"));
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return hoverText() == browse; })) << ToUtf8(hoverText());

    ASSERT_TRUE(HoverControl(menu, IDC_MENU_ACROBAT));
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return Visible(menu, IDC_MENU_ACROBAT_INSTALLED); }));
    WaitUntilSettled(menu, Millis(2000));
    SaveStepShot(menu, "hover-acrobat-installed");

    // The bare background clears the text and hides the note; what shows there is the background again.
    const auto label = FindControl(menu, IDC_MENU_HOVER_TEXT);
    ASSERT_TRUE(label);
    ASSERT_TRUE(MovePointerTo(menu, 4, 4));
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return !Visible(menu, IDC_MENU_ACROBAT_INSTALLED); }));
    WaitUntilSettled(menu, Millis(2000));
    const auto shot = CaptureWindow(label->hwnd);
    ASSERT_TRUE(shot);
    int dark = 0;
    for (size_t i = 0; i + 2 < shot->rgb.size(); i += 3)
        dark += shot->rgb[i] + shot->rgb[i + 1] + shot->rgb[i + 2] < 3 * 128 ? 1 : 0;
    EXPECT_EQ(dark, 0) << "text is left under the hover label";
    SaveStepShot(menu, "hover-cleared");
}

// The exit button shows pictures only: its text comes as the tooltip of the shared tooltip window.
TEST_F(MenuCase, ExitButtonHoveredShowsItsTooltip) {
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(HoverControl(menu, IDC_MENU_EXIT));
    HWND tip =
        WaitForWindow(*m_launcher, WindowMatch{std::wstring(L"tooltips_class32"), std::nullopt}, kLimit);
    ASSERT_NE(tip, nullptr) << "no tooltip showed over the exit button";
    // WM_GETTEXT of a tooltip window gives its current tip; the system carries it across processes.
    wchar_t text[256] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(tip, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    const std::wstring expected =
        BeforeFirstComma(WithoutStylePrefix(Language(kModel, L"ENGLISH", L"SYSTEM", L"EXIT")));
    EXPECT_EQ(ToUtf8(text), ToUtf8(expected));
    SaveStepShot(tip, "exit-tooltip");
}

TEST_F(MenuCase, AcrobatSetupRunsWithTheMenuPutAsideAndTheNoteRefreshed) {
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ToUtf8(ControlText(menu, IDC_MENU_ACROBAT_INSTALLED)), "");
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_ACROBAT));
    // The stand-in waits 3 s before it marks itself installed.
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return IsIconic(menu) && !IsWindowEnabled(menu); }))
        << "the menu was not minimised and disabled during the setup";
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return m_launcher->TotalProcesses() >= 2; }));
    ASSERT_TRUE(PumpUntil(kLimit, [&] { return !IsIconic(menu) && IsWindowEnabled(menu); }))
        << "the menu did not come back";
    EXPECT_TRUE(KeyExists(kReaderKey));
    const std::wstring installed =
        WithoutStylePrefix(Language(kModel, L"ENGLISH", L"INSTALL", L"ACROBAT INSTALLED TEXT"));
    EXPECT_EQ(ToUtf8(ControlText(menu, IDC_MENU_ACROBAT_INSTALLED)), ToUtf8(installed));
    EXPECT_FALSE(Visible(menu, IDC_MENU_ACROBAT_INSTALLED));
    SaveStepShot(menu, "after-acrobat");
}

TEST_F(MenuCase, AcrobatSetupThatCannotStartIsReported) {
    const std::wstring file = std::wstring(kModel) + L"\\ENGLISH\\Language.ini";
    // The second field is the path of kReaderKey behind "%4\", and the fifth names a setup file
    // that is meant to be absent. The entry must be written before the launcher starts.
    ASSERT_TRUE(m_cd->SetIniValue(file, L"INSTALL", L"ACROBAT EXE",
                                  L"1,%4\\Software\\VantrelDemo\\PdfReader,1,0,Acrobat\\Missing.exe,/q"));
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_ACROBAT));
    // The shell may say something of its own first.
    bool reported = false;
    // Every box is answered, whether it is the expected one or not, because an open box would hold
    // up the launcher and the one waited for might never come. The text is read before the button
    // is pressed, while the box still exists.
    PumpUntil(kLimit, [&] {
        for (HWND box : MessageBoxesOf(*m_launcher)) {
            const MessageBoxInfo info = ReadMessageBox(box);
            if (info.text == L"Execute can't run" && info.caption == L"ERROR") {
                SaveStepShot(box, "execute-cannot-run");
                reported = true;
            }
            PressMessageBoxButton(box, IDOK);
        }
        return reported;
    });
    EXPECT_TRUE(reported);
    // A failed start must bring the menu back just as a finished setup does.
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return !IsIconic(menu) && IsWindowEnabled(menu); }));
}

TEST_F(MenuCase, WithoutAcrobatSetupTheButtonIsGreyed) {
    HWND menu = StartWithMenu(kModelWithoutAcrobat);
    ASSERT_NE(menu, nullptr);
    const auto button = FindControl(menu, IDC_MENU_ACROBAT);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->visible);
    EXPECT_FALSE(button->enabled);
    EXPECT_EQ(ToUtf8(button->text),
              ToUtf8(WithoutStylePrefix(Language(kModelWithoutAcrobat, L"ENGLISH", L"INSTALL", L"ACROBAT"))));
    SaveStepShot(menu, "acrobat-greyed");
}

// ---- browse, web link

TEST_F(MenuCase, BrowseOpensTheProgramFolderAndTheMenuKeepsAnswering) {
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    // Counted before the click, so that a process started very quickly is not missed.
    const DWORD before = m_launcher->TotalProcesses();
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_BROWSE_CD));
    ASSERT_TRUE(PumpUntil(kLimit, [&] { return m_launcher->TotalProcesses() > before; }))
        << "no folder window was started";
    bool found = false;
    const std::vector<std::wstring> lines = WaitForFolderOpened(m_cd->Path(L""), found);
    EXPECT_TRUE(found) << "the program's folder was not opened; command lines:" << Joined(lines);
    // The folder window is found by exclusion: a top-level window of the job that is neither the
    // menu nor has the menu's exit button.
    HWND folder = nullptr;
    PumpUntil(kLimit, [&] {
        for (HWND window : TopLevelWindows(*m_launcher))
            if (window != menu && !FindControl(window, IDC_MENU_EXIT))
                folder = window;
        return folder != nullptr;
    });
    ASSERT_NE(folder, nullptr) << "no folder window";
    SaveStepShot(folder, "folder");
    // While the folder is open the menu still answers and paints.
    EXPECT_TRUE(WaitUntilSettled(menu, Millis(5000)));
    EXPECT_TRUE(IsWindowVisible(menu));
    ASSERT_TRUE(PressCloseBox(folder));
    // One active process means that only the launcher is left and the folder's process has ended.
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return m_launcher->ActiveProcesses() == 1; }));
}

TEST_F(MenuCase, WebLinkGoesToTheShell) {
    const std::wstring record = m_recordDir + L"\\link.txt";
    ScopedClassesValue https(L"https\\shell\\open\\command", RecorderCommand(record));
    ASSERT_TRUE(https.Applied());
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    const auto link = FindControl(menu, IDC_MENU_WEB_LINK);
    ASSERT_TRUE(link);
    ASSERT_TRUE(Click(link->hwnd, ClickHow::Mouse));
    const std::string text = WaitForRecord(record);
    EXPECT_NE(text.find(ToUtf8(WithoutStylePrefix(Language(kModel, L"ENGLISH", L"INSTALL", L"WWW")))),
              std::string::npos)
        << text;
}

// ---- documents

TEST_F(MenuCase, DocumentsMenuOfTwoAndASingleDocumentAtOnce) {
    const std::wstring record = m_recordDir + L"\\documents.txt";
    // Wine's prefix has the class but not the extension's link to it.
    ScopedClassesValue extension(L".txt", L"txtfile");
    ScopedClassesValue text(L"txtfile\\shell\\open\\command", RecorderCommand(record));
    ASSERT_TRUE(extension.Applied() && text.Applied());
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_DOCUMENTS));
    HWND documents = WaitForDocuments();
    ASSERT_NE(documents, nullptr);
    EXPECT_FALSE(IsWindowVisible(menu));

    // FAQ FILES names one document: it opens at once.
    ASSERT_TRUE(ClickControl(documents, IDC_DOCUMENT_FAQ));
    std::string opened = WaitForRecord(record);
    EXPECT_NE(opened.find("Manuals\\FAQ.txt"), std::string::npos) << opened;
    DeleteFileW(record.c_str());

    // MANUAL FILES names two: a menu below the button; the second line is chosen with the keyboard.
    ASSERT_TRUE(ClickControl(documents, IDC_DOCUMENT_MANUAL, ClickHow::Mouse));
    HWND popup = nullptr;
    ASSERT_TRUE(PumpUntil(kLimit, [&] {
        popup = FindWindowW(L"#32768", nullptr);
        return popup != nullptr && IsWindowVisible(popup);
    })) << "no document menu";
    WaitUntilSettled(documents, Millis(1000));
    SaveStepShot(documents, "document-menu");
    RECT button{}, menuRect{};
    GetWindowRect(FindControl(documents, IDC_DOCUMENT_MANUAL)->hwnd, &button);
    GetWindowRect(popup, &menuRect);
    EXPECT_NEAR(menuRect.top, button.bottom, 2);
    for (WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        TypeKeyToFocus(key);
        PumpFor(Millis(150));
    }
    opened = WaitForRecord(record);
    const std::wstring second = AfterFirstComma(Language(kModel, L"ENGLISH", L"DOCUMENT", L"QUICK START"));
    EXPECT_NE(opened.find(ToUtf8(second)), std::string::npos) << opened;
}

TEST_F(MenuCase, AnEmptyDocumentListOpensTheLanguageFolder) {
    // The key is kept with an empty value, and written before the start.
    ASSERT_TRUE(m_cd->SetIniValue(std::wstring(kModel) + L"\\ENGLISH\\Language.ini", L"DOCUMENT",
                                  L"MANUAL FILES", L""));
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_DOCUMENTS));
    HWND documents = WaitForDocuments();
    ASSERT_NE(documents, nullptr);
    const DWORD before = m_launcher->TotalProcesses();
    ASSERT_TRUE(ClickControl(documents, IDC_DOCUMENT_MANUAL));
    EXPECT_TRUE(PumpUntil(kLimit, [&] { return m_launcher->TotalProcesses() > before; }))
        << "nothing was opened for the language folder";
    bool found = false;
    // The match is on this folder itself, so opening the CD's main folder or a folder below this
    // one does not pass.
    const std::vector<std::wstring> lines =
        WaitForFolderOpened(m_cd->Path(std::wstring(kModel) + L"\\ENGLISH"), found);
    EXPECT_TRUE(found) << "the language folder was not opened; command lines:" << Joined(lines);
}

// ---- leaving

TEST_F(MenuCase, ExitCancelStaysOkEndsAndMarksTheModel) {
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    // The key that made the model detected is removed once the menu is up, so finding it at the
    // end shows that the launcher wrote it on leaving.
    ASSERT_TRUE(DeleteKeyTree(DeviceKey(kModel)));
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_EXIT));
    auto box = AnswerExit(IDCANCEL);
    ASSERT_TRUE(box);
    EXPECT_EQ(ToUtf8(box->text), ToUtf8(AfterFirstComma(Language(kModel, L"ENGLISH", L"SYSTEM", L"EXIT"))));
    EXPECT_EQ(ToUtf8(box->caption), ToUtf8(Title(L"ENGLISH", L"1033")));
    // Gives a launcher that wrongly ends on Cancel time to do so before the checks.
    PumpFor(Millis(500));
    EXPECT_FALSE(m_launcher->HasExited());
    EXPECT_TRUE(IsWindowVisible(menu));

    ASSERT_TRUE(ClickControl(menu, IDC_MENU_EXIT));
    ASSERT_TRUE(AnswerExit(IDOK));
    // The key is looked up only after all processes have ended, so it cannot be checked too early.
    EXPECT_TRUE(m_launcher->WaitForNoProcess(kLimit));
    EXPECT_TRUE(KeyExists(DeviceKey(kModel))) << "the model's device key was not made at the end";
}

TEST_F(MenuCase, ExitFromTheDocumentsScreenByButtonAndByCloseCommand) {
    HWND menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickControl(menu, IDC_MENU_DOCUMENTS));
    HWND documents = WaitForDocuments();
    ASSERT_NE(documents, nullptr);

    // The close box must ask the same question as the exit button, and Cancel must leave the
    // documents screen open.
    ASSERT_TRUE(PressCloseBox(documents));
    ASSERT_TRUE(AnswerExit(IDCANCEL));
    PumpFor(Millis(500));
    EXPECT_TRUE(IsWindowVisible(documents)) << "closing the documents screen closed it";

    ASSERT_TRUE(ClickControl(documents, IDC_DOCUMENT_EXIT));
    ASSERT_TRUE(AnswerExit(IDOK));
    // Leaving from here ends the whole launcher; it does not return to the menu.
    EXPECT_TRUE(m_launcher->WaitForNoProcess(kLimit));
}

} // namespace
} // namespace e2e
