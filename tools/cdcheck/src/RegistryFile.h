// The registry of a machine for the dry run, read from a text file: one key
// per line, with the values it holds after it.
//
//   # a comment (also ";")
//   HKEY_LOCAL_MACHINE\Software\Vantrel\ScanPro 2400\Device INSTALLED=1
//   HKCU\Software\VantrelDemo\PdfReader
//   HKLM\Software\Microsoft\Windows\CurrentVersion ProgramFilesDir="C:\Program Files (x86)"
//
// A line is a root (HKEY_CURRENT_USER or HKCU, HKEY_LOCAL_MACHINE or HKLM),
// a backslash and the key's path, then optionally blank-separated values
// NAME=VALUE: a number (decimal or 0x hexadecimal) is a DWORD, a text in
// double quotes (or any other text without blanks) a string. The values
// begin at the last blank before the first "=", so a key's own names may
// hold blanks but no "=".
#pragma once

#include "platform/host/HostPlatform.h"

#include <string>

// Enters the keys and values of the text into the platform's registry.
// False with `error` ("line N: ...") at the first line it cannot read;
// the lines before it are entered.
bool LoadRegistryText(const std::string& text, platform::HostPlatform& host, std::string& error);

// The same for a file; false when it cannot be read.
bool LoadRegistryFile(const std::string& path, platform::HostPlatform& host, std::string& error);
