// A host test of the install screens' rules: the skin test's data folder and
// languages, a model whose names are "A100" and "Series A", text style 1
// with four different colours, and a stand-in for the selection screen's
// line windows that records what the list builder asks of it.
#pragma once

#include "SkinSupport.h"
#include "config/InstallApp.h"
#include "install/ApplicationList.h"

#include <map>
#include <memory>
#include <vector>

class InstallTest : public SkinTest {
public:
    InstallTest() {
        theSetup.m_bSingleModel = 1;
        theSetup.m_strModelKey = "M1";
        theSetup.theModelIni.Get("M1", "1033") = "A100,Series A";
        auto style = std::make_unique<TextStyle>();
        for (int entry = 0; entry < 4; ++entry)
            style->entries[entry].color = 0x101010u * static_cast<uint32_t>(entry + 1);
        theSetup.m_textStyles[1] = std::move(style);
    }

    std::string& Language(const std::string& section, const std::string& key) {
        return theSetup.theLanguageIni.Get(section, key);
    }
    std::string& Ap(const std::string& section, const std::string& key) {
        return theSetup.theApIni.Get(section, key);
    }
    // An application NAME with its entry whose key is HKCU\Software\Test\NAME.
    void App(const std::string& name, int sizeMB) {
        Ap("APPLICATION", name) = Entry(name);
        Ap("APPLICATION", name + " SIZES") = std::to_string(sizeMB);
    }
    static std::string Entry(const std::string& name) {
        return "1,%4\\Software\\Test\\" + name + ",1,0,Apps\\" + name + "\\Setup.exe,/quiet";
    }
    void Installed(const std::string& name, int installedValue = -1) {
        host.SetRegistryKey(platform::RegRoot::CurrentUser, "Software\\Test\\" + name);
        if (installedValue >= 0)
            host.SetRegistryDword(platform::RegRoot::CurrentUser, "Software\\Test\\" + name, "INSTALLED",
                                  static_cast<uint32_t>(installedValue));
    }
};

// The screen's side of the list builder, without windows.
class RecordedLines : public LineWindows {
public:
    ButtonModel* CreateLine(int id) override {
        createdIds.push_back(id);
        auto line = std::make_unique<ButtonModel>();
        pending = line.get();
        lines.push_back(std::move(line));
        return pending;
    }
    void DestroyLine(ButtonModel* line) override { destroyed.push_back(line); }
    void KeepLine(int index, ButtonModel* line) override { kept[index] = line; }
    platform::Handle Owner() override { return &owner_; }

    std::vector<int> createdIds;
    std::vector<ButtonModel*> destroyed;
    std::map<int, ButtonModel*> kept;
    std::vector<std::unique_ptr<ButtonModel>> lines;
    ButtonModel* pending = nullptr;

private:
    int owner_ = 0;
};
