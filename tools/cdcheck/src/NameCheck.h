// Names the launcher does not read: sections and keys of Model.ini, AP.INI
// and Language.ini that are no name of its and no data (a model key, a
// language code, an application or document item that a list names), each
// with the nearest name it does read. And the gaps between the languages of
// a model: a key that one language's Language.ini has and another lacks,
// reported at the language that lacks it.
#pragma once

#include "CheckSink.h"

#include <set>
#include <string>

class CIniStore;

void CheckModelIniNames(CheckSink& sink, const std::string& path, const CIniStore& models);
void CheckModelNames(CheckSink& sink, const ModelFiles& model);

// The applications that the OPTION lists of the model's languages name.
std::set<std::string> ListedApplications(const ModelFiles& model);
