// Drives Install.exe through every screen for every model and language of a CD, as a user would, saving a
// screenshot of each screen and measuring the texts of its controls.
#pragma once

#include "CdLayout.h"
#include "JobProcess.h"
#include "TextCheck.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace preview {

// The screens, in the order the contact sheet shows them; also their file names.
extern const std::vector<std::wstring> kScreens;

struct ScreenShot {
    std::wstring model;
    std::wstring language;
    std::wstring screen;
    // Relative to the output folder, with forward slashes; empty when the screen was not shown.
    std::wstring file;
    // Why a screen is missing, or what else showed on the way.
    std::wstring note;
};

struct CutRow {
    std::wstring model;
    std::wstring language;
    CutText cut;
};

class ScreenTour {
public:
    // Visits the models in the language with this code, which must be the user language that Wine reports
    // (LC_ALL): the model dialog and the not-found message show the user's language. cd is a private copy,
    // which the tour edits: every setup becomes the setup stand-in.
    ScreenTour(e2e::CdFixture& cd, const CdLayout& layout, int code, std::wstring outDir,
               std::wstring setupStandin);

    void Run();

    const std::vector<ScreenShot>& Shots() const { return shots_; }
    const std::vector<CutRow>& Cut() const { return cut_; }

private:
    struct Visit;

    void ReplaceSetups();
    void ResetRegistry() const;
    void VisitModel(const CdModel& model, const CdLanguage& language);
    void VisitNotFound(const CdLanguage& language);

    ScreenShot& Shot(const CdModel& model, const CdLanguage& language, const std::wstring& screen);
    bool Save(Visit& visit, HWND window, const std::wstring& screen);
    void Note(Visit& visit, const std::wstring& screen, const std::wstring& note);
    void Measure(Visit& visit, HWND window, const std::wstring& screen, int templateId);
    // Points at each control in turn and measures the text that the label then shows.
    void MeasureHovers(Visit& visit, HWND window, const std::wstring& screen, int templateId,
                       const std::vector<int>& pointAt, int labelId);

    HWND WaitForScreen(Visit& visit, int controlId, int otherControlId = 0);
    HWND ChooseLanguage(Visit& visit, HWND menu);
    void VisitSelection(Visit& visit, HWND installType, int buttonId, const std::wstring& screen);
    void VisitCompletion(Visit& visit, HWND selection);

    e2e::CdFixture& cd_;
    const CdLayout& layout_;
    int code_;
    std::wstring outDir_;
    std::wstring setupStandin_;
    std::vector<ScreenShot> shots_;
    std::vector<CutRow> cut_;
};

} // namespace preview
