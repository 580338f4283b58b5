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
