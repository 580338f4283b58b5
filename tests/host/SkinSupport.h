// A host test of the skinned controls: drive T: as in HostTest, and a model
// data folder T:\DATA\ whose AP.INI names English (1033, folder ENG) as the
// current and German (1031, folder GER) as the default language. theSetup
// is put back as it was found at the end.
#pragma once

#include "BmpBuilder.h"
#include "TestSupport.h"
#include "startup/SetupState.h"

#include <cstring>

class SkinTest : public HostTest {
public:
    SkinTest() {
        std::strcpy(theSetup.m_szDataDir, "T:\\DATA\\");
        theSetup.m_strLangCode = "1033";
        theSetup.theApIni.Clear();
        theSetup.theApIni.Get("LANGUAGE", "1033") = "ENG,1";
        theSetup.theApIni.Get("LANGUAGE", "1031") = "GER,2";
        theSetup.theApIni.Get("LANGUAGE", "DEFAULT") = "1031";
    }
    ~SkinTest() {
        theSetup.m_szDataDir[0] = '\0';
        theSetup.m_strLangCode.clear();
        theSetup.theApIni.Clear();
    }

    // A picture of the given width (and height 2) under T:\DATA\.
    void Picture(const std::string& relative, int width) const {
        folder.Write("DATA/" + relative, testbmp::SolidBmp(width, 2, testbmp::Rgb{10, 20, 30}));
    }
};
