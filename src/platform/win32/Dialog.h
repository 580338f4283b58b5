// The dialog base of every screen: a template of the current resource module
// run modeless (Create) or modal (DoModal); the two differ only in how they
// start and end. One static procedure stores the object at WM_INITDIALOG and
// hands every message to the virtual OnMessage, whose default unpacks the
// common ones into the typed handlers below. At WM_INITDIALOG a screen binds
// its controls in one list (OnBind), which the dialog checks against the
// template's row of the screen table that the program hands it.
#pragma once

#include "platform/win32/Window.h"

#include <cstddef>
#include <cstdint>

namespace win {

class Control;

// A template's row of the program's screen table: the controls its screen
// binds and the screen's name in the run log.
struct TemplateRow {
    unsigned id;
    const char* logName;
    const unsigned* controls;
    size_t count;
};

// Messages a dialog passes on to the child control they concern (owner-draw
// requests), offset so that the control can tell them from its own.
constexpr UINT kReflectBase = 0xBC00;

class Dialog : public Window {
public:
    explicit Dialog(int templateId) : templateId_(templateId) {}
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int TemplateId() const { return templateId_; }
    bool Create(HWND parent);
    INT_PTR DoModal(HWND parent);
    // Ends a modal run with a result, or destroys a modeless window.
    void End(INT_PTR result);
    void Destroy();
    // For a modeless dialog made with new: the object is deleted once its
    // window has been destroyed, whoever destroys it. Not at once: a handler
    // of the dialog (or of one of its controls) may still be on the stack,
    // below the nested loop (a message box, a wait, a modal dialog) in which
    // the window went, and goes on using the object when that loop returns.
    void DeleteWithWindow() { deleteWithWindow_ = true; }
    // Deletes the objects of the dialogs whose windows have gone. Called
    // only where no handler is on the stack: between the messages of the
    // outermost loop, and after it.
    static void DeleteClosed();

    // The screen table, handed over once before the first dialog is made;
    // the rows must live as long as the dialogs. A template without a row
    // has no controls to bind (a Bind there is a binding fault), and the log
    // calls its dialog "dialog".
    static void SetTemplateTable(const TemplateRow* rows, size_t count);
    // Where a disagreement between a screen's bindings and its row goes: a
    // line of the run log unless a test takes it. Null puts that back.
    using BindingFaultHandler = void (*)(const char* fault);
    static void SetBindingFaultHandler(BindingFaultHandler handler);

    // The dialog's items by control ID.
    void SetItemText(int id, const std::string& text) const {
        SetDlgItemTextW(hwnd_, id, platform::WideText(text).get());
    }
    void ShowItem(int id, bool show) const { ShowWindow(Item(id), show ? SW_SHOW : SW_HIDE); }
    void EnableItem(int id, bool enable) const { EnableWindow(Item(id), enable ? TRUE : FALSE); }
    void CheckItem(int id, bool checked) const {
        CheckDlgButton(hwnd_, id, checked ? BST_CHECKED : BST_UNCHECKED);
    }
    bool IsItemChecked(int id) const { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }
    LRESULT SendItem(int id, UINT message, WPARAM w = 0, LPARAM l = 0) const {
        return SendDlgItemMessageW(hwnd_, id, message, w, l);
    }

protected:
    // The first stop of every message. Returns true when handled, with the
    // message's answer in `result`.
    virtual bool OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result);

    // Before OnInit, one line per control of the template: Bind for a
    // control drawn or handled by an object, BindItem for one the screen
    // reaches through the item helpers by its ID. A control that the loaded
    // template lacks leaves its object without a window. Afterwards every
    // control of the template's row must have been bound once, and nothing
    // else: a control bound twice, bound without being in the row, or in
    // the row but not bound is a binding fault. A dialog without a list of
    // its own only shows its template, and is not checked.
    virtual void OnBind() { listed_ = false; }
    void Bind(int id, Control& control);
    void BindItem(int id);
    virtual bool OnInit() { return true; }
    // WM_COMMAND, unpacked. The default hands notification code 0 on to
    // OnButtonClicked and leaves every other notification unhandled.
    virtual bool OnCommand(int id, int code, HWND control);
    // A command with notification code 0: a button pressed (BN_CLICKED), a
    // command the program sends itself (hover and click codes), Enter (IDOK)
    // or Esc and the close box (IDCANCEL). The default runs OnOK and OnCancel.
    virtual bool OnButtonClicked(int id);
    virtual bool OnNotify(const NMHDR* header, LRESULT& result);
    virtual bool OnTimer(UINT_PTR id);
    virtual void OnDestroy() {}
    // Enter and Esc (and the close box) end the dialog unless overridden.
    virtual void OnOK() { End(IDOK); }
    virtual void OnCancel() { End(IDCANCEL); }

private:
    void BindControls();
    void NoteBound(int id);
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);

    int templateId_;
    // While OnBind runs: this template's row, and which of its controls have
    // been bound (bit i for control i of the row).
    const TemplateRow* bindingRow_ = nullptr;
    uint64_t bound_ = 0;
    bool listed_ = true;
    bool modal_ = false;
    bool deleteWithWindow_ = false;
    Dialog* nextClosed_ = nullptr;
};

} // namespace win
