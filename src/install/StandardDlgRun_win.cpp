// The selection screen's install button: the run of InstallRun over the
// screen's lines, with the screen itself put aside while each setup runs.
#include "config/SetupState.h"
#include "install/InstallRun.h"
#include "install/ScreenRunHost_win.h"
#include "install/StandardDlg_win.h"
#include "skin/ControlSupport_win.h"

#include <vector>

void CStandardDlg::OnInstall() {
    // The application lines in index order, beside what the run sees of them;
    // the run's log names each by its AP.INI key.
    const std::vector<std::string> names =
        SplitApplicationList(theSetup.theLanguageIni.Get(m_strSection, "OPTION"));
    std::vector<IButton*> buttons;
    std::vector<RunLine> lines;
    for (auto& [index, line] : m_items) {
        if (!line)
            continue;
        buttons.push_back(line.get());
        lines.push_back(RunLineOf(*line));
        if (index >= 0 && static_cast<size_t>(index) < names.size())
            lines.back().name = names[static_cast<size_t>(index)];
    }
    RunLine device;
    if (m_pDeviceItem)
        device = RunLineOf(*m_pDeviceItem);
    device.name = "DEVICE";

    // What an installed line looks like, and the space figures, are the
    // screen's own.
    class SelectionRunHost : public ScreenRunHost {
    public:
        SelectionRunHost(CStandardDlg& screen, const std::vector<IButton*>& buttons)
            : ScreenRunHost(screen.hwnd()), screen_(screen), buttons_(buttons) {}

        void LineInstalled(int index) override {
            IButton* line = index < 0 ? screen_.m_pDeviceItem.get() : buttons_[static_cast<size_t>(index)];
            if (line == nullptr)
                return;
            MarkInstalled(*line);
            line->m_nUserValue = 0;
            skin::RepaintBehind(screen_.hwnd(), line->hwnd());
            InvalidateRect(line->hwnd(), nullptr, TRUE);
            UpdateWindow(line->hwnd());
        }
        void UpdateDiskSpace() override {
            // The window may have gone in a loop of the run (the object
            // lives on until no handler is on the stack): nothing to show.
            if (screen_.hwnd() != nullptr)
                screen_.UpdateDiskSpace();
        }

    private:
        CStandardDlg& screen_;
        const std::vector<IButton*>& buttons_;
    } host(*this, buttons);
    InstallRun run(host, m_strSection);
    run.OnInstall(m_fFreeMB, m_fNeededMB, lines, m_pDeviceItem ? &device : nullptr);
}
