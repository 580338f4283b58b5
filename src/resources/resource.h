// Resource and control identifiers, shared by the program's own resources and
// by every language library.
#pragma once

// Icon and version.
#define IDR_MAINFRAME 128

// Dialog templates.
#define IDD_MAIN_MENU 102
#define IDD_MODEL_LIST 183
#define IDD_MODEL_RADIO 184

// Main menu controls.
#define IDC_MENU_HOVER_TEXT 1000
#define IDC_MENU_SOFTWARE 1001
#define IDC_MENU_ACROBAT 1002
#define IDC_MENU_BROWSE_CD 1003
#define IDC_MENU_DOCUMENTS 1004
#define IDC_MENU_EXIT 1005
#define IDC_MENU_WEB_LINK 1006
#define IDC_MENU_LANGUAGE_LIST 1008
#define IDC_MENU_ACROBAT_INSTALLED 1049
#define IDC_MENU_LANGUAGE_LABEL 1054
#define IDC_MENU_INTRO 1055
#define IDC_MENU_LANGUAGE_ICON 1061

// Model dialog controls.
#define IDC_MODEL_LIST 1001
#define IDC_MODEL_PROMPT 1004
#define IDC_MODEL_FIRST 1056
#define IDC_MODEL_SECOND 1057
#define IDC_MODEL_CONFIRM 1059
#define IDC_MODEL_LEAVE 1060

// The registered window message by which a setup tells the launcher that
// it has ended.
#define INSTALLATION_MESSAGE_NAME "VantrelInstallation"

// String and menu resources.
#define IDS_ABOUTBOX 101
#define IDR_DOCUMENT_MENU 178
#define IDM_DOCUMENT_FIRST 32776

// Dialog templates of the further screens.
#define IDD_SOFTWARE 169
#define IDD_STANDARD 170
#define IDD_DOCUMENT 173
#define IDD_COMPLETE 182

// Install-type screen controls.
#define IDC_SOFTWARE_STANDARD 1005
#define IDC_SOFTWARE_CUSTOM 1006
#define IDC_SOFTWARE_BACK 1007
#define IDC_SOFTWARE_EXIT 1008
#define IDC_SOFTWARE_INTRO 1009
#define IDC_SOFTWARE_HOVER_TEXT 1010
#define IDC_SOFTWARE_COMPACT 1013

// Application selection screen controls.
#define IDC_STANDARD_DEVICE_PLACE 1014
#define IDC_STANDARD_LIST_ORIGIN 1015
#define IDC_STANDARD_INSTALL 1018
#define IDC_STANDARD_BACK 1019
#define IDC_STANDARD_EXIT 1025
#define IDC_STANDARD_INTRO 1026
#define IDC_STANDARD_DESCRIPTION 1027
#define IDC_STANDARD_NEEDED 1028
#define IDC_STANDARD_DISK_SPACE 1029
#define IDC_STANDARD_BROWSE 1050
#define IDC_STANDARD_FOLDER 1051
#define IDC_STANDARD_SCANNER_HEADING 1062
#define IDC_STANDARD_APPLICATION_HEADING 1063
// The selection screen's lines, which the screen creates itself: the
// driver line, then the application lines one ID after the other.
#define IDC_STANDARD_DEVICE_LINE 8192
#define IDC_STANDARD_FIRST_ITEM_LINE 8193

// Documents screen controls.
#define IDC_DOCUMENT_MANUAL 1001
#define IDC_DOCUMENT_FAQ 1002
#define IDC_DOCUMENT_BACK 1004
#define IDC_DOCUMENT_EXIT 1005
#define IDC_DOCUMENT_INTRO 1031
#define IDC_DOCUMENT_HOVER_TEXT 1032

// Completion dialog controls.
#define IDC_COMPLETE_RESTART_NOW 1056
#define IDC_COMPLETE_RESTART_LATER 1057
#define IDC_COMPLETE_PICTURE 1059
#define IDC_COMPLETE_TOP_TEXT 1060
#define IDC_COMPLETE_BOTTOM_TEXT 1061
#define IDC_COMPLETE_CONFIRM 1062
