// The launcher on a hostile CD: each file it reads is in turn missing, empty,
// random bytes, cut in half, or huge (INI sections and name lists beyond the
// reader's 32,767 bytes, a 50 MB picture), and every such CD is run through
// each stage of the program that reads files. A stage either does what it
// does on a sound CD, or what it does without that file (a clear message
// where there is one), and never crashes, hangs or reads out of range; the
// host tier runs under AddressSanitizer and UBSan, which see the last.
//
// Stages: the start-up sequence alone; the start-up with the main menu's
// initialisation (its text styles, its model with every caption, text and
// picture, the screen's background); and the start-up with every picture of
// the skin as the screens load them (with their fallback, a button's
// pictures and sounds). A stage meets the damaged files it opens: the
// start-up alone opens no picture, cursor or sound, so those are damaged for
// the later stages only.
#include "BmpBuilder.h"
#include "RandomBytes.h"
#include "SharedState.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "menu/MainMenu.h"
#include "skin/ButtonModel.h"
#include "skin/Dib.h"
#include "skin/InstallIcon.h"
#include "skin/LabelModel.h"
#include "skin/SkinFolders.h"
#include "startup/StartupSequence.h"
#include "startup/StartupViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Empty, Random, Truncated, Huge };
enum class Stage { StartUp, MainMenu, ScreenPictures };
enum class Kind { ModelIni, ApIni, LanguageIni, Library, Picture, Other };

struct Target {
    std::string name; // for the test's name
    std::string path; // below the CD folder, with "/"
    Kind kind;
    bool openedAtStartUp;
};

constexpr const char* kModelFolder = "SP2400";
constexpr const char* kSkinFolder = "SP2400/ENGLISH/";
// What the sample CD's AP.INI of the model names as the device key.
constexpr const char* kDeviceKey = "Software\\Vantrel\\ScanPro 2400\\Device";
constexpr size_t kHugeFile = 50u << 20;

// The generated files of the model, as the sample CD's list names them.
std::vector<std::string> GeneratedFiles() {
    std::ifstream list(std::string(LAUNCHER_SAMPLECD_DIR) + "/assets.txt");
    std::vector<std::string> files;
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string path;
        fields >> path;
        if (path.rfind(std::string(kModelFolder) + "/", 0) == 0)
            files.push_back(path);
    }
    return files;
}

std::vector<std::string> SkinPictures() {
    std::vector<std::string> pictures;
    for (const std::string& file : GeneratedFiles())
        if (file.rfind(kSkinFolder, 0) == 0 && file.size() > 4 && file.substr(file.size() - 4) == ".bmp")
            pictures.push_back(file.substr(std::string(kSkinFolder).size()));
    return pictures;
}

std::vector<Target> Targets() {
    std::vector<Target> targets = {
        {"ModelIni", "Model.ini", Kind::ModelIni, true},
        {"ApIni", "SP2400/AP.INI", Kind::ApIni, true},
        {"LanguageIni", "SP2400/ENGLISH/Language.ini", Kind::LanguageIni, true},
        {"LanguageDll", "SP2400/ENGLISH/Language.Dll", Kind::Library, true},
        {"InstallIco", "SP2400/install.ico", Kind::Other, true},
        {"HandCur", "SP2400/Hand.cur", Kind::Other, false},
        {"ClickSound", "SP2400/Sounds/Click.wav", Kind::Other, false},
    };
    for (const std::string& picture : SkinPictures()) {
        std::string name = "Picture_" + picture.substr(0, picture.size() - 4);
        targets.push_back({name, kSkinFolder + picture, Kind::Picture, false});
    }
    return targets;
}

const Damage kDamages[] = {Damage::Missing, Damage::Empty, Damage::Random, Damage::Truncated, Damage::Huge};

// Every damaged file with every stage that opens it.
std::vector<std::tuple<Target, Damage, Stage>> Cases() {
    std::vector<std::tuple<Target, Damage, Stage>> cases;
    for (const Target& target : Targets())
        for (Damage damage : kDamages)
            for (Stage stage : {Stage::StartUp, Stage::MainMenu, Stage::ScreenPictures})
                if (stage != Stage::StartUp || target.openedAtStartUp)
                    cases.emplace_back(target, damage, stage);
    return cases;
}

// --- the CD ------------------------------------------------------------------

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample CD's text files and stand-ins for its generated ones: small
// pictures, the cursor, stand-in bytes for the icon, the sounds and the
// language libraries (the host platform only looks at their existence).
void MakeCd(const fs::path& cd) {
    fs::copy(LAUNCHER_SAMPLECD_DIR, cd, fs::copy_options::recursive);
    for (const std::string& file : GeneratedFiles()) {
        std::string bytes = "stand-in for " + file;
        if (file.substr(file.size() - 4) == ".bmp")
            bytes = testbmp::SolidBmp(6, 3, testbmp::Rgb{20, 40, 200});
        else if (file.substr(file.size() - 4) == ".cur")
            bytes = testbmp::MakeCursor(4, 1);
        WriteFile(cd / file, bytes);
    }
    for (const char* language : {"ENGLISH", "GERMAN", "FRENCH"})
        WriteFile(cd / kModelFolder / language / "Language.Dll", "MZ stand-in library");
}

// A file of 50 MB that starts with `head`; the rest is a hole in the file,
// so that making it costs nothing.
void WriteHuge(const fs::path& file, const std::string& head) {
    WriteFile(file, head);
    fs::resize_file(file, kHugeFile);
}

// An INI file grown past the reader's limits: a section whose lines, and a
// list of section names, each hold far more than 32,767 bytes. Both come
// after what the file held, which stays within the limits.
std::string HugeIni(const std::string& original) {
    std::string text = original + "\r\n[HUGE SECTION]\r\n";
    for (int i = 0; i < 4000; ++i)
        text += "KEY" + std::to_string(100000 + i) + "=a value that fills the section\r\n";
    for (int i = 0; i < 3000; ++i)
        text += "[PADDING SECTION NUMBER " + std::to_string(100000 + i) + "]\r\nK=v\r\n";
    return text;
}

// A picture of about 50 MB: a good 24-bit header, black pixels.
std::string HugePictureHeader() {
    testbmp::BmpSpec spec;
    spec.width = 4096;
    spec.height = 1;
    std::string bytes = testbmp::MakeBmp(spec);
    const uint32_t rows = static_cast<uint32_t>((kHugeFile - 54) / (4096 * 3));
    bytes.resize(54);
    testbmp::Put32(bytes, 2, static_cast<uint32_t>(54 + rows * 4096 * 3));
    testbmp::Put32(bytes, 22, rows);
    testbmp::Put32(bytes, 34, rows * 4096 * 3);
    return bytes;
}

void Spoil(const fs::path& file, Kind kind, Damage damage) {
    const std::string original = ReadFile(file);
    switch (damage) {
    case Damage::Missing:
        fs::remove(file);
        break;
    case Damage::Empty:
        WriteFile(file, "");
        break;
    case Damage::Random:
        WriteFile(file, RandomBytes(std::max<size_t>(original.size(), 256), 12345));
        break;
    case Damage::Truncated:
        WriteFile(file, original.substr(0, original.size() / 2));
        break;
    case Damage::Huge:
        if (kind == Kind::ModelIni || kind == Kind::ApIni || kind == Kind::LanguageIni) {
            WriteFile(file, HugeIni(original));
        } else if (kind == Kind::Picture) {
            const std::string header = HugePictureHeader();
            WriteFile(file, header);
            fs::resize_file(file, testbmp::Get32(header, 2));
        } else {
            WriteHuge(file, original);
        }
        break;
    }
}

// --- expectations ------------------------------------------------------------

// Whether the main menu comes up: the model is found through its AP.INI's
// device key, which Model.ini leads to. Empty: either may be right (a file
// cut in half may or may not keep the lines that matter).
std::optional<bool> MenuExpected(Kind kind, Damage damage) {
    if (kind != Kind::ModelIni && kind != Kind::ApIni)
        return true;
    switch (damage) {
    case Damage::Missing:
    case Damage::Empty:
    case Damage::Random:
        return false;
    case Damage::Truncated:
        return std::nullopt;
    case Damage::Huge:
        return true;
    }
    return std::nullopt;
}

// Whether a picture loads: damaged ones do not (the default language's
// folder is the same folder here), except the huge one, which is good.
bool PictureLoads(const Target& target, Damage damage, const std::string& picture) {
    return target.kind != Kind::Picture || target.path != kSkinFolder + picture || damage == Damage::Huge;
}

std::string Name(Damage damage) {
    switch (damage) {
    case Damage::Missing:
        return "Missing";
    case Damage::Empty:
        return "Empty";
    case Damage::Random:
        return "Random";
    case Damage::Truncated:
        return "Truncated";
    case Damage::Huge:
        return "Huge";
    }
    return "?";
}

std::string Name(Stage stage) {
    switch (stage) {
    case Stage::StartUp:
        return "StartUp";
    case Stage::MainMenu:
        return "MainMenu";
    case Stage::ScreenPictures:
        return "ScreenPictures";
    }
    return "?";
}

void PrintTo(const Target& target, std::ostream* out) {
    *out << target.path;
}
void PrintTo(Damage damage, std::ostream* out) {
    *out << Name(damage);
}
void PrintTo(Stage stage, std::ostream* out) {
    *out << Name(stage);
}

// --- the stages ----------------------------------------------------------------

// The screens: the model dialog takes the first model, the main menu runs
// the stage's work and is left at once.
class StageViews : public IStartupViews {
public:
    std::function<void()> onMenu;
    int menuRuns = 0;
    std::vector<std::string> menuDataDirs;

    int RunModelDialog(int) override { return kModelConfirmed; }
    void RunMainMenu() override {
        ++menuRuns;
        menuDataDirs.emplace_back(theSetup.m_szDataDir);
        if (onMenu)
            onMenu();
        theSetup.m_nMenuExitCode = kMenuExitLeave;
    }
};

using Case = std::tuple<Target, Damage, Stage>;

class HostileCd : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        cd = fs::path(test.folder.path()) / "CD";
        MakeCd(cd);
        test.host.moduleFileName = "T:\\CD\\Install.exe";
        test.host.userLangId = 1033;
        // Windows XP: without a model there is only the not-found message.
        test.host.version = platform::OsVersion{2, 5, 1, 0, 1, true};
        test.host.SetRegistryKey(platform::RegRoot::LocalMachine, kDeviceKey);
        g_hInstallIcon = nullptr;
    }

    // The main menu's initialisation, as its window does it: the text styles
    // from the base font, the model, the background.
    void InitialiseMainMenu(const Target& target, Damage damage) {
        ButtonModel software, acrobat, browseCd, documents, exit;
        LabelModel webLink, hoverText, acrobatInstalled, language, intro, languageIcon;
        MainMenu menu({software, acrobat, browseCd, documents, exit, webLink, hoverText, acrobatInstalled,
                       language, intro, languageIcon});
        theApp.BuildTextStyles();
        const size_t messagesBefore = test.host.messageBoxes.size();
        const MainMenuSetup setup = menu.Initialise([](int) {});
        // The pictures the menu reads once it is painted, read as its timer would.
        while (menu.LoadNextPicture()) {
        }
        HDib background;
        const bool backgroundLoads = PictureLoads(target, damage, "BackGround.bmp");
        EXPECT_EQ(LoadScreenBackground(background, nullptr, "Error", platform::kMbIconError),
                  backgroundLoads);
        ASSERT_EQ(test.host.messageBoxes.size(), messagesBefore + (backgroundLoads ? 0 : 1));

        for (ButtonModel* button : {&software, &browseCd, &documents, &exit})
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(button->m_stateImages[i].m_bValid != 0,
                          PictureLoads(target, damage, button->m_strImageFile[i]))
                    << button->m_strImageFile[i];
        EXPECT_EQ(languageIcon.m_image.m_bValid != 0, PictureLoads(target, damage, "Languages.bmp"));
        // The sample CD offers its four languages whatever happened to the
        // texts that name them.
        if (target.kind != Kind::ApIni)
            EXPECT_EQ(setup.languages.size(), 4u);
    }

    // What the screens load when they open, as the main menu does.
    void LoadScreens(const Target& target, Damage damage) {
        for (const std::string& picture : SkinPictures()) {
            SCOPED_TRACE(picture);
            HDib dib;
            EXPECT_EQ(LoadSkinPicture(dib, picture), PictureLoads(target, damage, picture));
            EXPECT_EQ(dib.m_bValid != 0, PictureLoads(target, damage, picture));
        }
        const size_t messagesBefore = test.host.messageBoxes.size();
        HDib background;
        const bool backgroundLoads = PictureLoads(target, damage, "BackGround.bmp");
        EXPECT_EQ(LoadScreenBackground(background, nullptr, "Caption", platform::kMbIconError),
                  backgroundLoads);
        ASSERT_EQ(test.host.messageBoxes.size(), messagesBefore + (backgroundLoads ? 0 : 1));
        if (!backgroundLoads)
            EXPECT_EQ(test.host.messageBoxes.back().text, "Background.bmp not found");

        ButtonModel button;
        button.m_strFolder = CurrentSkinFolder();
        button.m_strImageFile[0] = "installSW_0.bmp";
        button.m_strImageFile[1] = "installSW_1.bmp";
        button.m_strImageFile[2] = "installSW_2.bmp";
        button.LoadImages();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(button.m_stateImages[i].m_bValid != 0,
                      PictureLoads(target, damage, button.m_strImageFile[i]));
        button.PlayButtonSound(button.m_strClickSound);
        if (theSetup.theApIni.Get("SYSTEM", "SOUND") == "1") {
            ASSERT_EQ(test.host.playedSounds.size(), 1u);
            EXPECT_EQ(test.host.playedSounds[0], "T:\\CD\\SP2400\\Sounds\\Click.wav");
        }
    }

    AppStateTest test;
    StageViews views;
    fs::path cd;
};

TEST_P(HostileCd, RunsAsWithoutTheFileOrWithAClearMessage) {
    const auto& [target, damage, stage] = GetParam();
    Spoil(cd / target.path, target.kind, damage);
    if (stage == Stage::MainMenu)
        views.onMenu = [&, target = target, damage = damage] { InitialiseMainMenu(target, damage); };
    if (stage == Stage::ScreenPictures)
        views.onMenu = [&, target = target, damage = damage] { LoadScreens(target, damage); };

    StartupSequence startup(&views);
    EXPECT_FALSE(theApp.InitInstance(startup));

    if (const std::optional<bool> menu = MenuExpected(target.kind, damage))
        EXPECT_EQ(views.menuRuns, *menu ? 1 : 0);
    for (const std::string& dataDir : views.menuDataDirs)
        EXPECT_EQ(dataDir, "T:\\CD\\SP2400\\");
    if (views.menuRuns == 0) {
        // The user is told that no scanner was found.
        ASSERT_EQ(test.host.messageBoxes.size(), 1u);
        if (target.kind != Kind::ModelIni)
            EXPECT_NE(test.host.messageBoxes[0].text.find("No Vantrel scanner was found"), std::string::npos)
                << test.host.messageBoxes[0].text;
    }
    // Nothing beyond the reader's limits reached a store.
    for (const CIniStore* store : {&theSetup.theModelIni, &theSetup.theApIni, &theSetup.theLanguageIni}) {
        size_t names = 0;
        for (const auto& [name, section] : store->Sections()) {
            names += name.size() + 1;
            size_t lines = 0;
            for (const auto& [key, value] : section)
                lines += key.size() + 1 + value.size() + 1;
            EXPECT_LE(lines, CIniStore::kListBufferSize) << name;
        }
        EXPECT_LE(names, CIniStore::kListBufferSize);
    }
    // Everything taken was given back.
    EXPECT_EQ(test.host.openHandles, 0);
    EXPECT_EQ(test.host.ResourceModule(), test.host.OwnModule());
    EXPECT_EQ(g_hInstallIcon, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileCd, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& row) {
                             return std::get<0>(row.param).name + "_" + Name(std::get<1>(row.param)) + "_" +
                                    Name(std::get<2>(row.param));
                         });

} // namespace
