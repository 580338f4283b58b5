// Session arguments and screenshot naming of the e2e test programs.
#include "E2eSession.h"

#include "Screenshot.h"
#include "Text.h"
#include "WindowQuery.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cwchar>

namespace e2e {

namespace {

// An unset or empty variable gives an empty string. So does a value too long for the buffer: the
// call then returns the size it needs, which the upper bound rejects.
std::wstring Environment(const wchar_t* name) {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableW(name, buffer, MAX_PATH * 4);
    return length > 0 && length < MAX_PATH * 4 ? std::wstring(buffer, length) : std::wstring();
}

// Leaves `value` alone when the prefix doesn't match, so a folder set earlier survives. A bare
// prefix such as "--cd=" matches and empties it.
bool TakeOption(const std::wstring& argument, const wchar_t* prefix, std::wstring& value) {
    const std::wstring start(prefix);
    if (argument.compare(0, start.size(), start) != 0)
        return false;
    value = ToWindowsPath(argument.substr(start.size()));
    return true;
}

std::string FileNamePart(std::string text) {
    // The cast matters: std::isalnum is undefined for negative values, which bytes beyond ASCII
    // can have as plain char.
    for (char& c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            c = '_';
    return text;
}

} // namespace

E2eSession& Session() {
    static E2eSession session;
    return session;
}

std::string ParseSessionArguments(int argc, wchar_t** argv) {
    E2eSession& session = Session();
    session.cdDir = ToWindowsPath(Environment(L"LAUNCHER_E2E_CD"));
    session.shotsDir = ToWindowsPath(Environment(L"LAUNCHER_E2E_SHOTS"));
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (!TakeOption(argument, L"--cd=", session.cdDir) &&
            !TakeOption(argument, L"--shots=", session.shotsDir) &&
            !TakeOption(argument, L"--session-record=", session.sessionRecord))
            return "unknown argument " + ToUtf8(argument) +
                   " (expected --cd=<folder>, --shots=<folder> and --session-record=<file>)";
    }
    while (!session.cdDir.empty() && session.cdDir.back() == L'\\')
        session.cdDir.pop_back();
    return {};
}

std::wstring UserLanguageKey() {
    wchar_t key[16];
    // Decimal, padded with zeros to four digits: 1033 gives "1033", 7 gives "0007".
    std::swprintf(key, 16, L"%.4d", GetUserDefaultLangID());
    return key;
}

// Maps a Unix path onto Wine's Z: drive: "/tmp/cd" becomes "Z:\tmp\cd". Anything not starting with
// "/" comes back unchanged, so converting twice does no harm.
std::wstring ToWindowsPath(const std::wstring& path) {
    if (path.empty() || path[0] != L'/')
        return path;
    std::wstring result = L"Z:" + path;
    for (wchar_t& c : result)
        if (c == L'/')
            c = L'\\';
    return result;
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring folder(path, length);
    const auto slash = folder.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
}

std::wstring SaveStepShot(HWND window, const std::string& step) {
    const E2eSession& session = Session();
    if (session.shotsDir.empty())
        return {};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test gtest returns null here. Parameterised names contain "/", which
    // FileNamePart turns into "_".
    const std::string name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    const std::wstring file = session.shotsDir + L"\\" + FromUtf8(FileNamePart(name + "-" + step)) + L".png";
    WaitUntilSettled(window, Millis(2000));
    if (!SaveWindowShot(window, file)) {
        // Marks the test as failed but lets it carry on.
        ADD_FAILURE() << "could not save the screenshot " << ToUtf8(file);
        return {};
    }
    ::testing::Test::RecordProperty("screenshot-" + FileNamePart(step), ToUtf8(file));
    return file;
}

} // namespace e2e
