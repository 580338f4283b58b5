// The model dialog's content and selection.
#include "startup/ModelChoice.h"

#include "config/SetupState.h"
#include "config/TextParts.h"

namespace {

// Cuts the next comma-separated field off the front of `rest`; the last
// field takes what is left.
std::string NextField(std::string& rest) {
    const size_t comma = rest.find(',');
    std::string field = rest.substr(0, comma);
    rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    return field;
}

} // namespace

std::string ModelLabel(int position) {
    const auto it = theSetup.m_detectedModels.find(position);
    if (it == theSetup.m_detectedModels.end())
        return std::string();
    return AfterFirstComma(theSetup.theModelIni.Get(it->second, theSetup.m_strLangCode));
}

ModelChoice ModelChoice::Build() {
    ModelChoice choice;
    // Caption, prompt, first and second button; a fourth comma ends the
    // last one.
    std::string rest = theSetup.theModelIni.Get("MULTIPLE-MODEL", theSetup.m_strLangCode);
    choice.caption = NextField(rest);
    choice.prompt = NextField(rest);
    choice.confirmText = NextField(rest);
    choice.leaveText = NextField(rest);

    theSetup.m_nSelectedModel = 0;
    const int count = static_cast<int>(theSetup.m_detectedModels.size());
    choice.listed = count > 2;
    const int lines = choice.listed ? count : 2;
    for (int position = 0; position < lines; ++position)
        choice.labels.push_back(ModelLabel(position));
    return choice;
}

void ModelChoice::SelectRadio(int position) {
    theSetup.m_nSelectedModel = position;
}

int ModelChoice::SelectListItem(int current) {
    if (current >= 0)
        theSetup.m_nSelectedModel = current;
    return theSetup.m_nSelectedModel;
}
