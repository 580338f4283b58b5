// The command-line switches and the exit code.
#include "startup/Switches.h"

#include "config/SetupState.h"
#include "platform/Platform.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Turns a command line into a Switches record, and the outcome of a run into one exit code.
// ParseSwitches cuts the line into words, reads them from left to right and stops at the first
// fault, which it leaves as text in the error field. Only then does it look for a log path it has
// not reached and check the switches against each other. Nothing is applied here: the caller acts
// on the record and later passes its RunOutcome to DecideExitCode.
struct TypeWord {
    int kind;
    const char* word;
};
const TypeWord kTypeWords[] = {
    {kInstallStandard, "standard"}, {kInstallCustom, "custom"}, {kInstallCompact, "compact"}};

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Splits a command line into words: blanks separate, double quotes group
// and are removed.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    // Tells an empty quoted word from no word at all: /dir "" gives two words, the second one
    // empty, while a run of blanks gives none.
    bool any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any)
                words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    // The last word has no blank after it to end it. An unclosed quote also ends here, with the
    // rest of the line in one word.
    if (any)
        words.push_back(word);
    return words;
}

// Splits at commas, trims blanks and tabs, puts the names in upper case and drops empty ones: "a,
// ,b" gives "A" and "B". Duplicates stay.
std::vector<std::string> NameList(const std::string& value) {
    std::vector<std::string> names;
    size_t start = 0;
    // A trailing comma leaves start equal to the size, which substr still accepts and which gives
    // an empty name; after the last name start is beyond the size and the loop ends.
    while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string::npos)
            comma = value.size();
        std::string name = value.substr(start, comma - start);
        const size_t first = name.find_first_not_of(" \t");
        const size_t last = name.find_last_not_of(" \t");
        if (first != std::string::npos)
            names.push_back(Upper(name.substr(first, last - first + 1)));
        start = comma + 1;
    }
    return names;
}

bool IsSwitchWord(const std::string& word) {
    return !word.empty() && (word[0] == '/' || word[0] == '-');
}

} // namespace

const char* InstallTypeWord(int kind) {
    for (const TypeWord& type : kTypeWords)
        if (type.kind == kind)
            return type.word;
    return "standard";
}

bool IsSwitchLine(const std::string& commandLine) {
    for (const std::string& word : Words(commandLine))
        if (IsSwitchWord(word))
            return true;
    return false;
}

bool ParseMinutes(const std::string& text, unsigned long& milliseconds) {
    // Whole minutes, and up to three decimals of one.
    unsigned long whole = 0;
    unsigned long thousandths = 0;
    unsigned long scale = 1000;
    bool point = false;
    bool digits = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && (point ? scale > 1 : whole <= kLongestTimeLimitMinutes)) {
            digits = true;
            if (point)
                thousandths += static_cast<unsigned long>(c - '0') * (scale /= 10);
            else
                whole = whole * 10 + static_cast<unsigned long>(c - '0');
        } else {
            return false;
        }
    }
    const unsigned long total = whole * 60000 + thousandths * 60;
    if (!digits || total == 0 || whole > kLongestTimeLimitMinutes ||
        (whole == kLongestTimeLimitMinutes && thousandths != 0))
        return false;
    milliseconds = total;
    return true;
}

bool UsableFolder(const std::string& path) {
    if (!platform::IsFullPath(path) || !FitsShortPath(path))
        return false;
    // The colon of the drive is the only one allowed.
    for (size_t i = 0; i < path.size(); ++i)
        if (std::strchr("<>\"|?*", path[i]) != nullptr || static_cast<unsigned char>(path[i]) < 32 ||
            (path[i] == ':' && i != 1))
            return false;
    return true;
}

Switches ParseSwitches(const std::string& commandLine) {
    Switches s;
    s.given = IsSwitchLine(commandLine);
    if (!s.given)
        return s;
    const std::vector<std::string> words = Words(commandLine);
    bool quietAndPassive = false;
    // The fault: a text, a value of the command line, a text.
    const auto fault = [&s](const char* before, const std::string& value, const char* after) {
        std::string text = before;
        text += value;
        text += after;
        s.error.swap(text);
    };
    for (size_t i = 0; i < words.size() && s.error.empty(); ++i) {
        const std::string& word = words[i];
        if (word.size() < 2 || !IsSwitchWord(word)) {
            // A model key in front of the switches is a common slip.
            fault("not a switch: ", word, "");
            if (i == 0)
                fault(s.error.c_str(), "; to name a model, write /model ", word.c_str());
            break;
        }
        std::string name = word.substr(1);
        std::string value;
        bool hasValue = false;
        const size_t colon = name.find(':');
        if (colon != std::string::npos) {
            value = name.substr(colon + 1);
            name.resize(colon);
            hasValue = true;
        }
        name = Upper(name);
        // Flags first; every other switch takes a value.
        if (name == "QUIET" || name == "PASSIVE" || name == "?" || name == "NORESTART" ||
            name == "FORCERESTART") {
            if (hasValue) {
                fault("/", name, " takes no value");
            } else if (name == "QUIET" || name == "PASSIVE") {
                const UiLevel level = name == "QUIET" ? UiLevel::Quiet : UiLevel::Passive;
                quietAndPassive = quietAndPassive || (s.ui != UiLevel::Full && s.ui != level);
                s.ui = level;
            } else if (name == "?") {
                s.help = true;
            } else if (name == "NORESTART") {
                s.noRestart = true;
            } else {
                s.forceRestart = true;
            }
            continue;
        }
        const bool known = name == "MODEL" || name == "LANGUAGE" || name == "TYPE" || name == "SELECT" ||
                           name == "DESELECT" || name == "DIR" || name == "LOG" || name == "TIMEOUT";
        if (!known) {
            fault("unknown switch ", word, "");
            break;
        }
        if (!hasValue) {
            if (i + 1 >= words.size() || (words[i + 1].size() > 1 && words[i + 1][0] == '/')) {
                fault("/", name, " needs a value");
                break;
            }
            value = words[++i];
        }
        if (value.empty()) {
            fault("/", name, " needs a value");
        } else if (name == "MODEL") {
            s.model = Upper(value);
        } else if (name == "LANGUAGE") {
            // A language identifier: digits, as the CD writes its codes.
            const unsigned long code = std::strtoul(value.c_str(), nullptr, 10);
            if (value.find_first_not_of("0123456789") != std::string::npos || code == 0 || code > 0xFFFF)
                fault("unknown language ", value, "");
            s.language = value;
        } else if (name == "TIMEOUT") {
            if (!ParseMinutes(value, s.timeLimitMs))
                fault("not a time limit in minutes: ", value, "");
        } else if (name == "TYPE") {
            const std::string kind = Upper(value);
            bool typeKnown = false;
            for (const TypeWord& type : kTypeWords)
                if (kind == Upper(type.word)) {
                    s.kind = type.kind;
                    typeKnown = true;
                }
            if (!typeKnown)
                fault("unknown installation type ", value, "");
        } else if (name == "SELECT" || name == "DESELECT") {
            // "/select A, B": a list goes on after a blank that follows a comma.
            while (value.back() == ',' && i + 1 < words.size() && !IsSwitchLine(words[i + 1]))
                value += words[++i];
            for (const std::string& key : NameList(value))
                (name == "SELECT" ? s.select : s.deselect).push_back(key);
        } else if (name == "DIR") {
            if (UsableFolder(value))
                s.dir = value;
            else
                fault("not a usable destination folder: ", value, "");
        } else {
            s.logPath = value;
        }
    }
    // A fault stops the reading, but the log still goes where /log says.
    for (size_t i = 0; !s.error.empty() && s.logPath.empty() && i < words.size(); ++i) {
        const std::string& word = words[i];
        const std::string name =
            word.size() > 1 && IsSwitchLine(word) ? Upper(word.substr(1, 4)) : std::string();
        if (name == "LOG:" && word.size() > 5)
            s.logPath = word.substr(5);
        else if (name == "LOG" && i + 1 < words.size() && !IsSwitchLine(words[i + 1]))
            s.logPath = words[i + 1];
    }
    if (s.error.empty() && s.noRestart && s.forceRestart)
        s.error = "/norestart and /forcerestart together";
    if (s.error.empty() && quietAndPassive)
        s.error = "/quiet and /passive together";
    if (s.error.empty() && (!s.select.empty() || !s.deselect.empty()) && s.kind != kInstallCustom)
        s.error = "/select and /deselect need /type custom";
    return s;
}

const char* const kSwitchUsage =
    "Install [/quiet | /passive] [/model KEY] [/language CODE]\n"
    "        [/type standard|custom|compact] [/select NAME,...] [/deselect NAME,...]\n"
    "        [/dir PATH] [/norestart | /forcerestart] [/timeout MINUTES] [/log PATH] [/?]\n\n"
    "/quiet\tno window at all\n/passive\ta progress window only\n"
    "Exit codes: 0 done, 3010 restart needed, 1641 restart started,\n"
    "87 bad switches, 1602 cancelled, 1603 failed,\n"
    "1618 another launcher or installation runs: try again later.";

const char* ExitCodeMeaning(int exitCode) {
    switch (exitCode) {
    case kExitSuccess:
        return "success";
    case kExitBadSwitches:
        return "bad switches, nothing installed";
    case kExitCancelled:
        return "cancelled";
    case kExitFailed:
        return "failed";
    case kExitAlreadyRunning:
        return "another launcher or installation is running, try again later";
    case kExitRestartStarted:
        return "installed, restart started";
    case kExitRestartNeeded:
        return "installed, restart needed";
    default:
        return "unknown";
    }
}

int DecideExitCode(const RunOutcome& outcome) {
    if (outcome.badSwitches)
        return kExitBadSwitches;
    if (outcome.alreadyRunning)
        return kExitAlreadyRunning;
    if (outcome.cancelled)
        return kExitCancelled;
    if (outcome.failed)
        return kExitFailed;
    if (outcome.setupBusy)
        return kExitAlreadyRunning;
    if (outcome.restartStarted)
        return kExitRestartStarted;
    if (outcome.restartNeeded)
        return kExitRestartNeeded;
    return kExitSuccess;
}
