// The sample CD's model table, read as the launcher reads it: every language
// has the model dialog's four texts, the not-found caption and text, and a
// demonstration file that exists on the CD.
#include "SharedState.h"
#include "config/InstallApp.h"
#include "startup/NotFound.h"
#include "startup/ModelChoice.h"
#include "config/SetupState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(SampleCdModelTable, EveryLanguageHasItsTextsAndDemo) {
    AppStateTest test;
    test.host.MapDrive('S', LAUNCHER_SAMPLECD_DIR);
    ASSERT_TRUE(theSetup.theModelIni.Load("S:\\Model.ini"));
    theSetup.m_detectedModels = {{0, "SP2400"}, {1, "SP4800"}};

    for (const char* code : {"1033", "1031", "1036"}) {
        SCOPED_TRACE(code);
        theSetup.m_strLangCode = code;
        const ModelChoice choice = ModelChoice::Build();
        EXPECT_FALSE(choice.caption.empty());
        EXPECT_FALSE(choice.prompt.empty());
        EXPECT_FALSE(choice.confirmText.empty());
        EXPECT_FALSE(choice.leaveText.empty());
        // No fifth field: a comma in a text would cut it short.
        const std::string& texts = theSetup.theModelIni.Get("MULTIPLE-MODEL", code);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), ','), 3);
        for (const std::string& label : choice.labels)
            EXPECT_FALSE(label.empty());

        const NotFoundMessage message =
            NotFoundMessage::FromValue(theSetup.theModelIni.Get("SCANNER NOT FOUND", code));
        EXPECT_FALSE(message.caption.empty());
        EXPECT_FALSE(message.text.empty());

        const std::string demo = theSetup.theModelIni.Get("WIN7 INSTALL DEMO", code);
        EXPECT_TRUE(test.host.FileExists(("S:\\" + demo).c_str())) << demo;
    }
    const std::string fallback = theSetup.theModelIni.Get("WIN7 INSTALL DEMO", "DEFAULT");
    EXPECT_FALSE(theSetup.theModelIni.Get("WIN7 INSTALL DEMO", fallback).empty());
}

} // namespace
