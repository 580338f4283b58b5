// The sample CD's asset list: every skin picture, icon, cursor and sound that the launcher looks for is
// listed for every model, and every line generates a well-formed file.
#include "AssetList.h"
#include "FileFields.h"
#include "Generators.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace cdgen {
namespace {

std::vector<AssetEntry> sampleList() {
    std::ifstream in(CDGEN_SAMPLE_ASSETS, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return parseAssetList(text.str());
}

std::vector<std::string> requiredFiles(const std::string& model) {
    std::vector<std::string> files{model + "/install.ico", model + "/Hand.cur", model + "/Sounds/Click.wav",
                                   model + "/Sounds/Hover.wav"};
    const std::string skin = model + "/ENGLISH/";
    for (const char* base :
         {"installSW", "InstallAcrobat", "BrowseCD", "ViewDoc", "ExitLogo", "BackLogo", "Manual", "FAQ",
          "InstallSTD", "InstallCtm", "InstallCompact", "Install", "BrowseIcon"})
        for (const char* state : {"_0", "_1", "_2"})
            files.push_back(skin + base + state + ".bmp");
    for (const char* name : {"BackGround", "InstallAcrobat_3", "StandardInstall", "CustomFALSE", "CustomTRUE",
                             "MustInstall", "CustomGarayedout", "Languages", "FinishIcon"})
        files.push_back(skin + name + ".bmp");
    return files;
}

TEST(SampleAssets, ListEveryFileTheLauncherLooksForInEachModel) {
    std::set<std::string> listed;
    for (const AssetEntry& e : sampleList())
        listed.insert(e.path);
    for (const char* model : {"SP2400", "SP4800"})
        for (const std::string& file : requiredFiles(model))
            EXPECT_TRUE(listed.count(file)) << file << " is missing";
}

TEST(SampleAssets, EveryLineGeneratesAWellFormedFile) {
    BackdropCache backdrops;
    std::set<int> depths;
    for (const AssetEntry& e : sampleList()) {
        Bytes file = generateAsset(e, backdrops);
        if (e.path.size() > 4 && e.path.compare(e.path.size() - 4, 4, ".bmp") == 0) {
            EXPECT_EQ(test::bitmapFault(file), "") << e.path;
            depths.insert(static_cast<int>(test::u16At(file, 28)));
        }
    }
    EXPECT_EQ(depths, (std::set<int>{4, 8, 24})) << "the sample exercises every depth the launcher reads";
}

} // namespace
} // namespace cdgen
