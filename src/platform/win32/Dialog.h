// The dialog base of every screen: a template of the current resource module
// run modeless (Create) or modal (DoModal); the two differ only in how they
// start and end. One static procedure stores the object at WM_INITDIALOG and
// hands every message to the virtual OnMessage, whose default unpacks the
// common ones into the typed handlers below.
#pragma once

#include "platform/win32/Window.h"

namespace win {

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

protected:
    // The first stop of every message. Returns true when handled, with the
    // message's answer in `result`.
    virtual bool OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result);

    // Before OnInit: each control that the screen table lists for this
    // dialog's template, in the table's order, with its window (null when the
    // loaded template lacks it). A screen binds its control objects here, so
    // that the table the CD check reads is the one the screens bind from.
    virtual void OnBindItem(int /*id*/, HWND /*item*/) {}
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
    void BindTemplateItems();
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);

    int templateId_;
    bool modal_ = false;
    bool deleteWithWindow_ = false;
    Dialog* nextClosed_ = nullptr;
};

} // namespace win
