// Control and template IDs of the wine-tier test screen of the skinned
// controls.
#pragma once

#define IDD_SKIN_TEST 9100
#define IDC_TEST_NORMAL 101
#define IDC_TEST_PRESSED 102
#define IDC_TEST_HOVER 103
#define IDC_TEST_NO_PICTURE 104
#define IDC_TEST_TEXT 201
#define IDC_TEST_LINK 202
#define IDC_TEST_PICTURE 203
#define IDC_TEST_PLAIN 204
#define IDC_TEST_RIGHT 205
#define IDC_TEST_FIRST_LINE 301
