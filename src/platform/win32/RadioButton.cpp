// A radio button that answers a screen reader for itself.
#include "platform/win32/Accessible.h"

#include <oleacc.h>

namespace win {

LRESULT RadioButton::WindowProc(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerGetObject(hwnd_, w, l))
            return answer;
        break;
    case kAccessibleRole:
        return ROLE_SYSTEM_RADIOBUTTON;
    case kAccessibleState:
        return Default(BM_GETCHECK, 0, 0) == BST_CHECKED ? STATE_SYSTEM_CHECKED : 0;
    case kAccessibleAction:
        return Default(BM_CLICK, 0, 0);
    default:
        break;
    }
    return Default(message, w, l);
}

} // namespace win
