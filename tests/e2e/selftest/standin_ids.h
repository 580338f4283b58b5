// Resource and control IDs of the driver's stand-in program, shared by its resource script, its code and
// the self-tests that drive it.
#pragma once

#define IDD_STANDIN_CONTROLS 100
#define IDC_STANDIN_PROMPT 1001
#define IDC_STANDIN_OPTION 1002
#define IDC_STANDIN_FIRST 1003
#define IDC_STANDIN_SECOND 1004
#define IDC_STANDIN_LINES 1005
#define IDC_STANDIN_DISABLED 1006
#define IDC_STANDIN_PRESS 1007
#define IDC_STANDIN_SWATCH 1008
#define IDC_STANDIN_TREE 1009
// The ID that a message box gives its text, here on a label of an ordinary dialog.
#define IDC_STANDIN_LABEL 0xFFFF

// The swatch's colour, which the screenshot test looks for.
#define STANDIN_SWATCH_RED 0
#define STANDIN_SWATCH_GREEN 128
#define STANDIN_SWATCH_BLUE 255

// The tree's items: a drive, and a folder below it.
#define STANDIN_TREE_ROOT L"Local Disk (C:)"
#define STANDIN_TREE_CHILD L"Ordner \u00c4\u00df \u7dda"
