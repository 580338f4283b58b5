// Branding of the launcher for a CD author: the version block's company,
// product, description, version and copyright, and the icon, from a small
// file of the author's:
//
//   [BRAND]
//   COMPANY=Fotona Imaging
//   PRODUCT=FS-900 Scanner Setup
//   DESCRIPTION=FS-900 installation CD
//   VERSION=2.1.0.0
//   COPYRIGHT=Copyright (C) 2027 Fotona Imaging      (optional)
//   ICON=fs900.ico                                    (optional, beside the file)
//
// Only resources change: the program's code, manifest and templates stay as
// they were, so it behaves as before.
#pragma once

#include "Bytes.h"

#include <string>
#include <vector>

namespace cdres {

struct BrandFile {
    std::string company;
    std::string product;
    std::string description;
    std::string version;
    std::string copyright;
    std::string icon; // a path: relative ones are taken from the brand file's folder
};

// False with `errors` ("FILE:LINE: ...") for a key it does not know (with
// the nearest one it does), a missing key or a version that is no version.
bool ReadBrandFile(const std::string& path, BrandFile& brand, std::vector<std::string>& errors);

bool BrandProgram(const std::string& programPath, const std::string& brandPath, Bytes& out,
                  std::vector<std::string>& errors);

} // namespace cdres
