// The sample CD's install screens are complete in every language of every
// model: both lists (and on one model the compact list), every listed
// application with a caption, a description that survives the description
// rule whole, an install entry and a size, the space and folder texts with
// their placeholders, and the description window's eleven numbers; across the
// CD, applications on the second disc, one that asks for a restart and one
// that custom mode always installs.
#include "SharedState.h"
#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "config/TextParts.h"
#include "install/ApplicationList.h"
#include "install/InstallKinds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

std::vector<std::string> Fields(const std::string& value) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        fields.push_back(value.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

TEST(SampleCdInstall, EveryModelAndLanguageDescribesItsApplications) {
    AppStateTest test;
    test.host.MapDrive('S', LAUNCHER_SAMPLECD_DIR);
    AssignPath(theSetup.m_szProgramDir, "S:\\");
    ASSERT_TRUE(theSetup.theModelIni.Load("S:\\Model.ini"));
    const CIniStore::Section models = theSetup.theModelIni["MODEL"];
    ASSERT_GE(models.size(), 2u);

    int compactModels = 0;
    std::set<std::string> secondDisc, restart, required;
    for (const auto& [model, folder] : models) {
        SCOPED_TRACE(model);
        AssignPath(theSetup.m_szDataDir, "S:\\" + folder + "\\");
        theSetup.m_strLangCode = "1033";
        theApp.LoadLanguage(false);
        std::vector<std::string> codes;
        for (const auto& [key, value] : theSetup.theApIni["LANGUAGE"])
            if (key != "DEFAULT")
                codes.push_back(key);
        ASSERT_GE(codes.size(), 3u);
        EXPECT_GT(std::atoi(theSetup.theApIni.Get("DEVICE", "SIZES").c_str()), 0);

        bool compact = false;
        for (const std::string& code : codes) {
            SCOPED_TRACE(code);
            theSetup.m_strLangCode = code;
            theApp.LoadLanguage(false);
            CIniStore& language = theSetup.theLanguageIni;
            EXPECT_NE(language.Get("SOFTWARE", "STANDARD"), "");
            EXPECT_NE(language.Get("SOFTWARE", "CUSTOM"), "");
            const bool compactHere = !language.Get("COMPACT", "OPTION").empty();
            EXPECT_EQ(!language.Get("SOFTWARE", "COMPACT").empty(), compactHere)
                << "the compact button exactly where a compact list exists";
            compact = compact || compactHere;

            for (int kind : {kInstallStandard, kInstallCustom, kInstallCompact}) {
                const std::string section = SectionOfKind(kind);
                const std::string list = language.Get(section, "OPTION");
                if (kind == kInstallCompact && list.empty())
                    continue;
                SCOPED_TRACE(section);
                const std::vector<std::string> names = SplitApplicationList(list);
                EXPECT_GE(names.size(), kind == kInstallCompact ? 2u : 4u);
                EXPECT_NE(language.Get(section, "DEVICE"), "");
                EXPECT_NE(language.Get(section, "DISKSPACE").find('%'), std::string::npos);
                EXPECT_NE(language.Get(section, "NEEDED").find('%'), std::string::npos);
                EXPECT_NE(language.Get(section, "FOLDER").find("%1"), std::string::npos);
                EXPECT_EQ(Fields(language.Get(section, "DESCRIPTION WINDOW")).size(), 11u);
                for (const std::string& name : names) {
                    SCOPED_TRACE(name);
                    const std::string entry = theSetup.theApIni.Get("APPLICATION", name);
                    const std::vector<std::string> entryFields = Fields(entry);
                    ASSERT_GE(entryFields.size(), 6u) << entry;
                    EXPECT_GT(std::atoi(theSetup.theApIni.Get("APPLICATION", name + " SIZES").c_str()), 0);
                    // The text is a style prefix, (in custom a flag,) a caption and a description with no
                    // comma of its own, so that the description rule gives all of it.
                    const std::vector<std::string> fields = Fields(language.Get(section, name));
                    ASSERT_EQ(fields.size(), kind == kInstallCustom ? 4u : 3u);
                    std::string description;
                    ASSERT_TRUE(ItemDescription(section, entry, kind, description));
                    EXPECT_EQ(description, fields.back());
                    EXPECT_GT(description.size(), 20u);
                    if (entryFields[0].back() == '2')
                        secondDisc.insert(name);
                    if (entryFields[3].back() == '1')
                        restart.insert(name);
                    if (kind == kInstallCustom && fields[1] == "1")
                        required.insert(name);
                }
            }
        }
        compactModels += compact ? 1 : 0;
    }
    EXPECT_GE(compactModels, 1);
    EXPECT_LT(compactModels, static_cast<int>(models.size())) << "one model goes without the compact list";
    EXPECT_FALSE(secondDisc.empty());
    EXPECT_FALSE(restart.empty());
    EXPECT_FALSE(required.empty());
}

} // namespace
