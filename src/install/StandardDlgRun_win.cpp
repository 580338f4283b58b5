// The selection screen's install button.
#include "install/StandardDlg_win.h"

// The run of the setups (one after the other, in list order, the driver
// last) takes the lines in m_items and m_pDeviceItem that take part.
void CStandardDlg::OnInstall() {}
