// The resources of a Windows DLL read from its bytes, without Windows: which
// dialog templates, menus and strings a Language.Dll holds, and the control
// IDs of a dialog template. Every offset is checked against the file; a
// malformed file gives an error text, never a read out of range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Resource types by number.
constexpr uint32_t kResourceMenu = 4;
constexpr uint32_t kResourceDialog = 5;
constexpr uint32_t kResourceString = 6;

struct PeResource {
    uint32_t type = 0;
    uint32_t id = 0;       // resources named by text are left out
    size_t dataOffset = 0; // file offset of the data (of its first language)
    size_t dataSize = 0;
    size_t entryOffset = 0; // file offset of the directory entry that names the id
};

// The numbered resources of the file; false with `error` set when the file
// is not a PE file or its resource directory is malformed. A file without
// resources gives true and an empty list.
bool ReadPeResources(const std::vector<uint8_t>& file, std::vector<PeResource>& resources,
                     std::string& error);

const PeResource* FindPeResource(const std::vector<PeResource>& resources, uint32_t type, uint32_t id);

// The control IDs of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX); false
// when the template is cut short or malformed.
bool DialogControlIds(const uint8_t* data, size_t size, std::vector<uint32_t>& ids);

// The length in characters of string `id` in its string table block (the
// resource `id / 16 + 1`); -1 when the block is missing or malformed.
int StringLength(const std::vector<uint8_t>& file, const std::vector<PeResource>& resources, uint32_t id);
