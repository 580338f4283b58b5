// Clock, medians, the prepared CD and the painted window of the benchmarks.
#include "BenchSupport.h"

#include "Text.h"
#include "resource.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

// How long a program may take to answer the WM_NULL; only stops a hung one.
constexpr UINT kAnswerLimitMs = 10000;
// Between looks at the program's windows. Each look asks the Wine server
// (and the launcher's window has many children), so looking more often would
// take the server's time from the program being measured.
constexpr DWORD kPollMs = 5;

BOOL CALLBACK FindPending(HWND child, LPARAM pending) {
    if (GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(pending) = true;
        return FALSE;
    }
    return TRUE;
}

// Nothing of the window or of the windows below it waits to be painted.
bool NothingToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE))
        return false;
    bool pending = false;
    EnumChildWindows(window, FindPending, reinterpret_cast<LPARAM>(&pending));
    return !pending;
}

struct Search {
    DWORD processId;
    const WindowTest* isWanted;
    HWND found;
};

BOOL CALLBACK FindWanted(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search->processId || !IsWindowVisible(window) || !(*search->isWanted)(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) / frequency;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

MenuCd::MenuCd(const std::wstring& sourceCd, const std::wstring& model) : cd_(sourceCd) {
    const std::wstring folder = cd_.ReadIniValue(L"Model.ini", L"MODEL", model);
    if (folder.empty())
        throw std::runtime_error("the CD lists no model " + e2e::ToUtf8(model));
    const auto key = KeyOfInstallEntry(cd_.ReadIniValue(folder + L"\\AP.INI", L"DEVICE", L"INSTALL"));
    if (!key)
        throw std::runtime_error("the model " + e2e::ToUtf8(model) + " names no device key");
    keyRemoval_ = std::make_unique<e2e::ScopedKeyRemoval>(*key);
    if (!e2e::CreateKey(*key))
        throw std::runtime_error("cannot create the device key " + e2e::ToUtf8(key->subkey));
}

MenuCd::~MenuCd() = default;

HWND WaitUntilPainted(const e2e::JobProcess& program, const WindowTest& isWanted, double limitSeconds) {
    const double end = Now() + limitSeconds;
    HWND window = nullptr;
    while (Now() < end) {
        if (window == nullptr || !IsWindowVisible(window)) {
            Search search{program.ProcessId(), &isWanted, nullptr};
            EnumWindows(FindWanted, reinterpret_cast<LPARAM>(&search));
            window = search.found;
        }
        if (window != nullptr && NothingToPaint(window)) {
            DWORD_PTR ignored = 0;
            if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerLimitMs, &ignored) &&
                NothingToPaint(window))
                return window;
        }
        // Wakes early when the program ends.
        if (WaitForSingleObject(program.Process(), kPollMs) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

std::optional<e2e::RegKeyPath> KeyOfInstallEntry(const std::wstring& entry) {
    const size_t first = entry.find(L',');
    if (first == std::wstring::npos)
        return std::nullopt;
    const size_t second = entry.find(L',', first + 1);
    const std::wstring field =
        entry.substr(first + 1, second == std::wstring::npos ? second : second - first - 1);
    if (field.size() < 4 || field[0] != L'%' || field[2] != L'\\' || (field[1] != L'4' && field[1] != L'5'))
        return std::nullopt;
    return e2e::RegKeyPath{field[1] == L'4' ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, field.substr(3)};
}

bool IsMainMenu(HWND window) {
    return GetDlgItem(window, IDC_MENU_EXIT) != nullptr && GetDlgItem(window, IDC_MENU_SOFTWARE) != nullptr &&
           GetDlgItem(window, IDC_MENU_ACROBAT) != nullptr;
}

} // namespace bench
