// The application list's windows: the driver line and the application lines
// are created as child windows on the places that the template's hidden
// buttons mark; ApplicationList decides everything they show.
#include "install/StandardDlg_win.h"

#include "install/ApplicationList.h"
#include "install/InstallKinds.h"
#include "resources/resource.h"
#include "screens/ScreenSupport_win.h"

namespace {

// Plain child windows painted by IButton; the low style bits mean nothing to
// their window class.
constexpr DWORD kLineStyle = WS_CHILD | WS_VISIBLE | 3;

// The line's caption as its window text too, so that it can be read from
// outside like a button's.
void ShowLineCaption(IButton& line) {
    line.SetText(line.m_strCaption);
    InvalidateRect(line.hwnd(), nullptr, TRUE);
}

} // namespace

// Creates the application lines one under the other, from the place of the
// hidden control 1015 on, and keeps them in the screen's m_items.
class CStandardDlg::LineWindowsOfScreen : public LineWindows {
public:
    LineWindowsOfScreen(CStandardDlg& screen, RECT firstPlace) : screen_(screen), place_(firstPlace) {}

    ButtonModel* CreateLine(int id) override {
        auto line = std::make_unique<IButton>();
        if (!line->CreateChild(screen_.hwnd(), place_, id, kLineStyle))
            return nullptr;
        const int height = place_.bottom - place_.top;
        place_.top += height;
        place_.bottom += height;
        line->m_pfnOnHover = ItemHoverCallback;
        line->m_pfnOnClick = ItemClickCallback;
        pending_ = std::move(line);
        return pending_.get();
    }

    void DestroyLine(ButtonModel* line) override {
        if (pending_ && pending_.get() == line) {
            DestroyWindow(pending_->hwnd());
            pending_.reset();
        }
    }

    void KeepLine(int index, ButtonModel* line) override {
        if (!pending_ || pending_.get() != line)
            return;
        pending_->Show(SW_SHOW);
        screen_.m_items[index] = std::move(pending_);
    }

    platform::Handle Owner() override { return screen_.hwnd(); }

private:
    CStandardDlg& screen_;
    RECT place_;
    std::unique_ptr<IButton> pending_;
};

void CStandardDlg::BuildItemList(const std::string& list) {
    // The driver line, made once.
    if (!m_pDeviceItem) {
        auto device = std::make_unique<IButton>();
        if (device->CreateChild(hwnd_, PlaceOf(m_btnDevicePlace.hwnd()), kDeviceLineId, kLineStyle)) {
            device->m_pfnOnHover = ItemHoverCallback;
            device->m_pfnOnClick = DeviceClickCallback;
            SetUpDeviceLine(*device, m_strSection, m_nInstallMode);
            ShowLineCaption(*device);
            device->Show(SW_SHOW);
            skin::RepaintBehind(hwnd_, device->hwnd());
            m_pDeviceItem = std::move(device);
        }
        m_btnDevicePlace.Show(SW_HIDE);
    }

    if (list.empty())
        return;
    LineWindowsOfScreen windows(*this, PlaceOf(m_wndListOrigin.hwnd()));
    BuildApplicationLines(list, m_strSection, m_nInstallMode, windows);
    for (auto& [index, line] : m_items)
        ShowLineCaption(*line);
}
