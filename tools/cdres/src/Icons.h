// A program's icon resources: the icon group (RT_GROUP_ICON) and its images
// (RT_ICON), replaced by the images of an .ico file.
#pragma once

#include "Resources.h"

#include <string>

namespace cdres {

// Puts the .ico file's images in place of the program's first icon group,
// which keeps its name and language (128 and the first language of the
// resources when there is none). False with `error` for a file that is no
// icon file.
bool ReplaceIcon(ResourceList& resources, const Bytes& icoFile, std::string& error);

// "16x16 32-bit, 32x32 32-bit, ..." of an icon group.
std::string IconSizes(const Resource& group);

} // namespace cdres
