// The selection screen's install button: the run of InstallRun over the
// screen's lines, with the screen itself put aside while each setup runs.
#include "install/InstallRun.h"
#include "install/ScreenRunHost_win.h"
#include "install/StandardDlg_win.h"
#include "skin/ControlSupport_win.h"

#include <vector>

void CStandardDlg::OnInstall() {
    // The application lines in index order, beside what the run sees of them.
    std::vector<IButton*> buttons;
    std::vector<RunLine> lines;
    for (auto& [index, line] : m_items) {
        if (!line)
            continue;
        buttons.push_back(line.get());
        lines.push_back(RunLineOf(*line));
    }
    RunLine device;
    if (m_pDeviceItem)
        device = RunLineOf(*m_pDeviceItem);

    ScreenRunHost host(
        hwnd_,
        [&](int index) {
            IButton* line = index < 0 ? m_pDeviceItem.get() : buttons[static_cast<size_t>(index)];
            if (line == nullptr)
                return;
            MarkInstalled(*line);
            line->m_nUserValue = 0;
            skin::RepaintBehind(hwnd_, line->hwnd());
            InvalidateRect(line->hwnd(), nullptr, TRUE);
            UpdateWindow(line->hwnd());
        },
        [this] { UpdateDiskSpace(); });
    InstallRun run(host, m_strSection);
    run.OnInstall(m_fFreeMB, m_fNeededMB, lines, m_pDeviceItem ? &device : nullptr);
}
