// A language library on disk: read, its texts exported, a new one built.
#pragma once

#include "PeFile.h"
#include "TextsFile.h"

#include <string>
#include <vector>

namespace cdres {

bool ReadFileBytes(const std::string& path, Bytes& bytes);
bool WriteFileBytes(const std::string& path, const Bytes& bytes);

// The library's resources; false with `error` for a file that is no library
// or whose resources are damaged.
bool LoadLibraryResources(const std::string& path, PeFile& file, ResourceList& resources, std::string& error);

// The resources' first language: the language of the library.
uint32_t LibraryLanguage(const ResourceList& resources);

// Where a template and its controls show, for the notes of the texts file:
// the screen, the control's name and kind, its size and, where the launcher
// replaces the template's text, the Language.ini key that does.
std::string DescribeScreenControl(uint32_t dialog, const DialogTemplate& layout,
                                  const DialogControl* control);

} // namespace cdres
