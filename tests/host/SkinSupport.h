// A host test of the skinned controls: drive T: and fresh shared state as in
// AppStateTest, and a model data folder T:\DATA\ whose AP.INI names English
// (1033, folder ENG) as the current and German (1031, folder GER) as the
// default language.
#pragma once

#include "BmpBuilder.h"
#include "SharedState.h"
#include "config/SetupState.h"

class SkinTest : public AppStateTest {
public:
    SkinTest() {
        AssignPath(theSetup.m_szDataDir, "T:\\DATA\\");
        theSetup.m_strLangCode = "1033";
        theSetup.theApIni.Clear();
        theSetup.theApIni.Get("LANGUAGE", "1033") = "ENG,1";
        theSetup.theApIni.Get("LANGUAGE", "1031") = "GER,2";
        theSetup.theApIni.Get("LANGUAGE", "DEFAULT") = "1031";
    }

    // A picture of the given width (and height 2) under T:\DATA\.
    void Picture(const std::string& relative, int width) const {
        folder.Write("DATA/" + relative, testbmp::SolidBmp(width, 2, testbmp::Rgb{10, 20, 30}));
    }
};
