// The previews' report: the contact sheet (index.html: per language every screen of every model side by
// side, and the texts that do not fit) and the list of those texts alone (cutoff.txt).
#pragma once

#include "ScreenTour.h"

#include <string>
#include <vector>

namespace preview {

// One line of cutoff.txt: model language screen [SECTION] KEY, control ID: "text" needs WxH, has WxH; a text
// that no Language.ini key gives is named "Language.Dll text of control ID".
std::wstring CutLine(const CutRow& row);

// The results of one language's tour, appended to a file that the runs for the other languages share, and
// read back for the sheet: one tab-separated line per screen and per text that does not fit.
bool AppendResults(const std::wstring& path, const std::vector<ScreenShot>& shots,
                   const std::vector<CutRow>& cut);
bool ReadResults(const std::wstring& path, std::vector<ScreenShot>& shots, std::vector<CutRow>& cut);

bool WriteCutoffList(const std::wstring& path, const std::vector<CutRow>& cut);
bool WriteContactSheet(const std::wstring& path, const std::wstring& cdName,
                       const std::vector<ScreenShot>& shots, const std::vector<CutRow>& cut);

} // namespace preview
