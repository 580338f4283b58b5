// The dialog base.
#include "platform/win32/Dialog.h"

#include "platform/win32/Control.h"
#include "platform/win32/Win32Platform.h"

#include "platform/RunLog.h"

namespace win {

namespace {

// Dialogs whose windows have gone, waiting to be deleted.
Dialog* g_closed = nullptr;

// The screen table the program handed over, and where binding faults go.
const TemplateRow* g_rows = nullptr;
size_t g_rowCount = 0;
Dialog::BindingFaultHandler g_bindingFault = nullptr;

// A row can say of at most this many controls whether they were bound.
constexpr size_t kMaxRowControls = 64;

const TemplateRow* FindRow(int templateId) {
    for (size_t i = 0; i < g_rowCount; ++i)
        if (g_rows[i].id == static_cast<unsigned>(templateId))
            return &g_rows[i];
    return nullptr;
}

// Whether the current resource module has the template. A language library
// without it would leave the user with no window and no word of why: the
// box says which template is missing, like the one for a missing background.
bool HasTemplate(int id) {
    if (FindResourceA(platform::ResourceInstance(), MAKEINTRESOURCEA(id), RT_DIALOG) != nullptr)
        return true;
    char text[64];
    wsprintfA(text, "Dialog %d not found in Language.Dll", id);
    platform::LogMessageBox(text, "Error", MessageBoxA(GetActiveWindow(), text, "Error", MB_ICONERROR),
                            "answered");
    return false;
}

// A screen as the run's log names it, by its template.
const char* ScreenName(int templateId) {
    const TemplateRow* row = FindRow(templateId);
    return row != nullptr ? row->logName : "dialog";
}

// A screen whose bindings and row disagree was changed in one place and not
// in the other: its control would be drawn by nothing, or the CD check would
// not ask a language library for it.
void ReportBindingFault(const char* format, unsigned control, int templateId) {
    char text[256];
    wsprintfA(text, format, control, ScreenName(templateId), templateId);
    if (g_bindingFault != nullptr)
        g_bindingFault(text);
    else
        runlog::Line("Binding fault: %s", text);
}

} // namespace

void Dialog::SetTemplateTable(const TemplateRow* rows, size_t count) {
    g_rows = rows;
    g_rowCount = count;
}

void Dialog::SetBindingFaultHandler(BindingFaultHandler handler) {
    g_bindingFault = handler;
}

void Dialog::DeleteClosed() {
    while (Dialog* closed = g_closed) {
        g_closed = closed->nextClosed_;
        delete closed;
    }
}

Dialog::~Dialog() {
    // A modeless window outliving its object would call into freed memory.
    if (hwnd_ != nullptr && !modal_) {
        SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
        DestroyWindow(hwnd_);
    }
}

bool Dialog::Create(HWND parent) {
    modal_ = false;
    if (!HasTemplate(templateId_))
        return false;
    // A Unicode dialog: its controls take texts of any language. (Made by the
    // ANSI call, the dialog and its controls would pass every text through
    // the system's code page, and a letter outside it would become "?".)
    HWND window = CreateDialogParamW(platform::ResourceInstance(), MAKEINTRESOURCEW(templateId_), parent,
                                     Procedure, reinterpret_cast<LPARAM>(this));
    return window != nullptr;
}

INT_PTR Dialog::DoModal(HWND parent) {
    modal_ = true;
    if (!HasTemplate(templateId_))
        return -1;
    return DialogBoxParamW(platform::ResourceInstance(), MAKEINTRESOURCEW(templateId_), parent, Procedure,
                           reinterpret_cast<LPARAM>(this));
}

void Dialog::End(INT_PTR result) {
    if (modal_)
        EndDialog(hwnd_, result);
    else
        Destroy();
}

void Dialog::Destroy() {
    if (hwnd_ != nullptr)
        DestroyWindow(hwnd_);
}

bool Dialog::OnCommand(int id, int code, HWND) {
    return code == BN_CLICKED && OnButtonClicked(id);
}

bool Dialog::OnButtonClicked(int id) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

bool Dialog::OnNotify(const NMHDR*, LRESULT&) {
    return false;
}

bool Dialog::OnTimer(UINT_PTR) {
    return false;
}

bool Dialog::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
    switch (message) {
    case WM_INITDIALOG:
        BindControls();
        result = OnInit() ? TRUE : FALSE;
        return true;
    case WM_COMMAND:
        return OnCommand(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l));
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<const NMHDR*>(l), result);
    case WM_TIMER:
        return OnTimer(w);
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        if (item != nullptr && item->CtlType != ODT_MENU && item->hwndItem != nullptr) {
            result = SendMessageW(item->hwndItem, kReflectBase + WM_DRAWITEM, w, l);
            return result != 0;
        }
        return false;
    }
    case WM_DESTROY:
        OnDestroy();
        return false;
    default:
        return false;
    }
}

void Dialog::Bind(int id, Control& control) {
    control.Attach(Item(id));
    NoteBound(id);
}

void Dialog::BindItem(int id) {
    NoteBound(id);
}

void Dialog::NoteBound(int id) {
    const TemplateRow* row = bindingRow_;
    size_t index = 0;
    while (row != nullptr && index < row->count && row->controls[index] != static_cast<unsigned>(id))
        ++index;
    if (row == nullptr || index == row->count) {
        ReportBindingFault("control %u is bound on the %s (template %d) but not in its row",
                           static_cast<unsigned>(id), templateId_);
        return;
    }
    if (index >= kMaxRowControls)
        return;
    const uint64_t bit = uint64_t{1} << index;
    if (bound_ & bit)
        ReportBindingFault("control %u is bound twice on the %s (template %d)", static_cast<unsigned>(id),
                           templateId_);
    bound_ |= bit;
}

void Dialog::BindControls() {
    bindingRow_ = FindRow(templateId_);
    bound_ = 0;
    listed_ = true;
    OnBind();
    if (const TemplateRow* row = bindingRow_; row != nullptr && listed_) {
        for (size_t i = 0; i < row->count && i < kMaxRowControls; ++i)
            if (!(bound_ & (uint64_t{1} << i)))
                ReportBindingFault("control %u of the %s (template %d) is bound to nothing", row->controls[i],
                                   templateId_);
    }
    bindingRow_ = nullptr;
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(l);
        SetWindowLongPtrW(window, DWLP_USER, l);
        self->hwnd_ = window;
    }
    if (self == nullptr)
        return FALSE;
    // The run's log: every button pressed (a control's own click; the
    // screens' internal commands come without a control).
    if (message == WM_COMMAND && HIWORD(w) == BN_CLICKED && l != 0) {
        runlog::Line("Button pressed: \"%s\" (control %d, on the %s)",
                     WindowText(reinterpret_cast<HWND>(l)).c_str(), LOWORD(w),
                     ScreenName(self->TemplateId()));
    }

    LRESULT result = 0;
    bool handled = false;
    try {
        handled = self->OnMessage(message, w, l, result);
    } catch (...) {
        // Exceptions never travel back into Windows.
        handled = false;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, DWLP_USER, 0);
        self->hwnd_ = nullptr;
        if (self->deleteWithWindow_) {
            self->nextClosed_ = g_closed;
            g_closed = self;
            return handled ? TRUE : FALSE;
        }
    }
    if (message == WM_INITDIALOG) {
        runlog::Line("Screen shown: the %s, titled \"%s\"", ScreenName(self->TemplateId()),
                     WindowText(window).c_str());
    }
    if (!handled)
        return FALSE;
    switch (message) {
    // These answers go back as the procedure's own return value.
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return static_cast<INT_PTR>(result);
    default:
        SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
        return TRUE;
    }
}

} // namespace win
