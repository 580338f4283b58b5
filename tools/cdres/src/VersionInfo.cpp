// Version block reading and writing.
#include "VersionInfo.h"

#include <cstdlib>

namespace cdres {

namespace {

constexpr size_t kFixedSize = 52;
constexpr uint32_t kFixedSignature = 0xFEEF04BD;
constexpr uint32_t kTextType = 1;

struct Node {
    size_t start = 0;
    size_t end = 0; // start + wLength
    uint32_t valueLength = 0;
    uint32_t type = 0;
    std::u16string key;
    size_t value = 0;    // where the value begins
    size_t children = 0; // where the children begin (binary values: behind the value)
};

bool ReadNode(const ByteReader& r, size_t at, size_t limit, Node& node) {
    uint32_t length = 0;
    if (!r.U16(at, length) || !r.U16(at + 2, node.valueLength) || !r.U16(at + 4, node.type) || length < 6 ||
        at + length > limit)
        return false;
    node.start = at;
    node.end = at + length;
    size_t cursor = at + 6;
    if (!r.Text(cursor, node.key) || cursor > node.end)
        return false;
    node.value = AlignUp(cursor, 4);
    const size_t valueBytes =
        node.type == kTextType ? 2 * static_cast<size_t>(node.valueLength) : node.valueLength;
    node.children = AlignUp(node.value + valueBytes, 4);
    return true;
}

// The children of a node, each on a 4-byte boundary.
bool Children(const ByteReader& r, const Node& parent, std::vector<Node>& children) {
    children.clear();
    for (size_t at = parent.children; at + 6 <= parent.end; at = AlignUp(at, 4)) {
        Node child;
        if (!ReadNode(r, at, parent.end, child))
            return false;
        children.push_back(child);
        at = child.end;
    }
    return true;
}

void WriteHeader(ByteWriter& w, const std::u16string& key, uint32_t valueLength, uint32_t type) {
    w.U16(0); // the length, filled in at the end
    w.U16(valueLength);
    w.U16(type);
    w.Text(key);
    w.Align(4);
}

void EndNode(ByteWriter& w, size_t start) {
    w.PutU16(start, static_cast<uint32_t>(w.Size() - start));
}

} // namespace

bool ParseVersionInfo(const Bytes& data, VersionInfo& info) {
    info = VersionInfo();
    const ByteReader r(data);
    Node root;
    if (!ReadNode(r, 0, data.size(), root) || root.valueLength != kFixedSize ||
        !r.Slice(root.value, kFixedSize, info.fixed))
        return false;
    uint32_t signature = 0, fileHigh = 0, fileLow = 0, productHigh = 0, productLow = 0;
    r.U32(root.value, signature);
    r.U32(root.value + 8, fileHigh);
    r.U32(root.value + 12, fileLow);
    r.U32(root.value + 16, productHigh);
    r.U32(root.value + 20, productLow);
    if (signature != kFixedSignature)
        return false;
    info.fileVersion = static_cast<uint64_t>(fileHigh) << 32 | fileLow;
    info.productVersion = static_cast<uint64_t>(productHigh) << 32 | productLow;
    std::vector<Node> blocks;
    if (!Children(r, root, blocks))
        return false;
    for (const Node& block : blocks) {
        if (block.key == u"VarFileInfo") {
            r.Slice(block.start, block.end - block.start, info.varFileInfo);
            continue;
        }
        if (block.key != u"StringFileInfo")
            continue;
        std::vector<Node> tables;
        if (!Children(r, block, tables))
            return false;
        if (tables.empty())
            continue;
        info.tableKey = tables[0].key;
        std::vector<Node> strings;
        if (!Children(r, tables[0], strings))
            return false;
        for (const Node& entry : strings) {
            // The value is text up to its NUL: tools disagree on whether its
            // length field counts the NUL, or counts bytes.
            std::u16string value;
            size_t at = entry.value;
            for (uint32_t c = 0; at + 2 <= entry.end && r.U16(at, c) && c != 0; at += 2)
                value.push_back(static_cast<char16_t>(c));
            info.strings.emplace_back(entry.key, value);
        }
    }
    return true;
}

Bytes WriteVersionInfo(const VersionInfo& info) {
    ByteWriter w;
    WriteHeader(w, u"VS_VERSION_INFO", kFixedSize, 0);
    const size_t fixed = w.Size();
    w.Append(info.fixed);
    w.PutU32(fixed + 8, static_cast<uint32_t>(info.fileVersion >> 32));
    w.PutU32(fixed + 12, static_cast<uint32_t>(info.fileVersion));
    w.PutU32(fixed + 16, static_cast<uint32_t>(info.productVersion >> 32));
    w.PutU32(fixed + 20, static_cast<uint32_t>(info.productVersion));
    w.Align(4);

    const size_t block = w.Size();
    WriteHeader(w, u"StringFileInfo", 0, kTextType);
    const size_t table = w.Size();
    WriteHeader(w, info.tableKey.empty() ? u"040904b0" : info.tableKey, 0, kTextType);
    for (const auto& [key, value] : info.strings) {
        w.Align(4);
        const size_t entry = w.Size();
        WriteHeader(w, key, static_cast<uint32_t>(value.size() + 1), kTextType);
        w.Text(value);
        EndNode(w, entry);
    }
    EndNode(w, table);
    EndNode(w, block);
    if (!info.varFileInfo.empty()) {
        w.Align(4);
        w.Append(info.varFileInfo);
    }
    EndNode(w, 0);
    return w.Data();
}

std::string VersionText(uint64_t version) {
    return std::to_string(version >> 48 & 0xFFFF) + "." + std::to_string(version >> 32 & 0xFFFF) + "." +
           std::to_string(version >> 16 & 0xFFFF) + "." + std::to_string(version & 0xFFFF);
}

bool ParseVersion(const std::string& text, uint64_t& version) {
    version = 0;
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (at >= text.size() || text[at] < '0' || text[at] > '9')
            return false;
        char* end = nullptr;
        const unsigned long value = std::strtoul(text.c_str() + at, &end, 10);
        if (value > 0xFFFF)
            return false;
        version |= static_cast<uint64_t>(value) << (48 - 16 * part);
        at = static_cast<size_t>(end - text.c_str());
        if (at == text.size())
            return true;
        if (text[at] != '.')
            return false;
        ++at;
    }
    return false;
}

void SetVersionString(VersionInfo& info, const std::u16string& key, const std::u16string& value) {
    for (auto& entry : info.strings)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    info.strings.emplace_back(key, value);
}

} // namespace cdres
