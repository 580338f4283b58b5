// The sample CD's unattended runs on the host.
#include "UnattendedRunSupport.h"

#include "config/InstallApp.h"
#include "config/SetupState.h"
#include "platform/RunLog.h"
#include "startup/StartupSequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Blanks separate, double quotes group and are removed, as the C runtime
// splits a command line.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c == ' ') {
            if (any)
                words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any)
        words.push_back(word);
    return words;
}

bool Option(const std::string& word, const char* name, std::string& value) {
    const std::string prefix = std::string("/") + name;
    if (word == prefix) {
        value.clear();
        return true;
    }
    if (word.rfind(prefix + "=", 0) != 0)
        return false;
    value = word.substr(prefix.size() + 1);
    return true;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

void StandInSetups::Progress(const std::string& caption, int number, int count) {
    progress.push_back(caption + " (" + std::to_string(number) + " of " + std::to_string(count) + ")");
    if (onProgress)
        onProgress();
}

void StandInSetups::Play(const std::string& program, const std::string& parameters, bool notifies) {
    started.push_back(program);
    limits.push_back(limit_);
    if (onStart)
        onStart();
    std::string key;
    std::string installed;
    std::string code;
    std::string value;
    bool hangs = false;
    signals_ = false;
    for (const std::string& word : Words(parameters)) {
        if (Option(word, "key", value))
            key = value;
        else if (Option(word, "installed", value))
            installed = value;
        else if (Option(word, "exitcode", value))
            code = value;
        else if (Option(word, "hang", value))
            hangs = true;
        else if (Option(word, "broadcast", value) || Option(word, "sendbroadcast", value))
            signals_ = true;
    }
    exitCode_.reset();
    if (hangs) {
        end_ = WaitEnd::TimeLimit;
        return;
    }
    const size_t slash = key.find('\\');
    if (slash != std::string::npos) {
        const std::string root = key.substr(0, slash);
        const platform::RegRoot where =
            root == "HKLM" ? platform::RegRoot::LocalMachine : platform::RegRoot::CurrentUser;
        host_.SetRegistryKey(where, key.substr(slash + 1));
        if (!installed.empty())
            host_.SetRegistryDword(where, key.substr(slash + 1), "INSTALLED",
                                   static_cast<uint32_t>(std::stoul(installed)));
    }
    exitCode_ = code.empty() ? 0ul : std::stoul(code);
    end_ = notifies && !signals_ ? WaitEnd::NoEndMessage : WaitEnd::Usual;
}

intptr_t StandInSetups::StartSetup(const std::string& program, const std::string& parameters) {
    Play(program, parameters, true);
    return kShellStartedAbove + 1;
}

void StandInSetups::WaitForEndMessage() {
    if (end_ != WaitEnd::TimeLimit)
        theSetup.m_bWaitingForSetup = 0;
}

bool StandInSetups::RunSetupAndWait(const std::string& program, const std::string& parameters) {
    Play(program, parameters, false);
    return true;
}

int UnattendedViews::RunModelDialog(int) {
    ADD_FAILURE() << "an unattended run shows no model dialog";
    return kModelLeave;
}

void UnattendedViews::RunMainMenu() {
    ADD_FAILURE() << "an unattended run shows no main menu";
    theSetup.m_nMenuExitCode = kMenuExitLeave;
}

RunOutcome UnattendedViews::RunUnattended(const Switches& switches) {
    return RunUnattendedInstall(switches, setups_);
}

namespace {
// The longest file name of the host's file systems.
constexpr size_t kLongestHostName = 255;
} // namespace

SampleCdRun::SampleCdRun(const std::string& folder)
    : host(test.host), setups(test.host), views(setups), cd(folder.empty() ? "D:\\" : "D:\\" + folder + "\\"),
      // A folder name longer than the host's file system takes lies in a folder of another name.
      hostDir_(
          (fs::path(test.folder.path()) / (folder.size() > kLongestHostName ? "deep" : folder)).string()) {
    fs::create_directories(hostDir_);
    fs::copy(LAUNCHER_SAMPLECD_DIR, hostDir_, fs::copy_options::recursive);
    for (const char* setup : {"Apps/ScanManager/Setup.exe", "Apps/PhotoDesk/Setup.exe",
                              "Apps/TextReader/Setup.exe", "Apps/PaperFile/Setup.exe", "Driver/Setup.exe"}) {
        const fs::path file = fs::path(hostDir_) / setup;
        fs::create_directories(file.parent_path());
        std::ofstream(file).flush();
    }
    host.MapDrive('D', test.folder.path());
    if (folder.size() > kLongestHostName)
        host.MapFolder("D:\\" + folder, hostDir_);
    // The system drive, empty but for what a test puts there.
    fs::create_directories(fs::path(test.folder.path()) / "system-drive");
    host.MapDrive('C', (fs::path(test.folder.path()) / "system-drive").string());
    host.moduleFileName = cd + "Install.exe";
    host.tempDirectory = "C:\\Windows\\Temp\\";
    host.freeDiskBytes["C:"] = 100ull * 1024 * 1024 * 1024;
    runlog::Reset();
}

SampleCdRun::~SampleCdRun() {
    runlog::Reset();
}

void SampleCdRun::SetIni(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& value) {
    std::string relative = file;
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    const fs::path path = fs::path(hostDir_) / relative;
    std::istringstream in(ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    const auto upper = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string header = "[" + upper(section) + "]";
    size_t at = 0;
    while (at < lines.size() && upper(lines[at]) != header)
        ++at;
    if (at == lines.size())
        lines.push_back(header);
    size_t end = at + 1;
    while (end < lines.size() && (lines[end].empty() || lines[end][0] != '['))
        ++end;
    bool set = false;
    for (size_t i = at + 1; i < end && !set; ++i) {
        const size_t equals = lines[i].find('=');
        if (equals != std::string::npos && upper(lines[i].substr(0, equals)) == upper(key)) {
            lines[i] = key + "=" + value;
            set = true;
        }
    }
    if (!set)
        lines.insert(lines.begin() + static_cast<long>(at + 1), key + "=" + value);
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\r\n";
}

void SampleCdRun::SetEntryField(const std::string& section, const std::string& name, size_t field,
                                const std::string& value) {
    CIniStore ap;
    ASSERT_TRUE(ap.Load((cd + "SP2400\\AP.INI").c_str()));
    std::string entry = ap.Get(section, name);
    size_t start = 0;
    for (size_t i = 1; i < field; ++i)
        start = entry.find(',', start) + 1;
    const size_t end = field == 6 ? std::string::npos : entry.find(',', start);
    entry.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
    SetIni("SP2400\\AP.INI", section, name, entry);
}

void SampleCdRun::ConnectScanner() {
    host.SetRegistryKey(platform::RegRoot::LocalMachine, kDeviceKey);
}

int SampleCdRun::Run(const std::string& commandLine) {
    host.commandLine = commandLine;
    StartupSequence startup(&views);
    theApp.InitInstance(startup);
    return startup.ExitCode();
}

std::string SampleCdRun::Log() const {
    const auto it = host.writtenFiles.find(runlog::Path());
    return it == host.writtenFiles.end() ? std::string() : it->second;
}

std::vector<std::string> SampleCdRun::LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(Log());
    // "YYYY-MM-DD hh:mm:ss.mmm  " before each.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line.size() > 25 ? line.substr(25) : line);
    }
    return lines;
}
