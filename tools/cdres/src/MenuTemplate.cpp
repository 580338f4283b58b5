// Menu and string table resources.
#include "MenuTemplate.h"

namespace cdres {

namespace {

constexpr uint32_t kMfPopup = 0x10;
constexpr uint32_t kMfEnd = 0x80;
constexpr uint32_t kMenuExPopup = 0x01;
constexpr uint32_t kMenuExEnd = 0x80;
constexpr size_t kStringsPerBlock = 16;

} // namespace

bool ParseMenu(const Bytes& data, MenuTemplate& menu) {
    menu = MenuTemplate();
    const ByteReader r(data);
    uint32_t version = 0;
    uint32_t offset = 0;
    if (!r.U16(0, version) || !r.U16(2, offset))
        return false;
    size_t at = 0;
    int depth = 1; // open levels
    if (version == 0) {
        at = 4 + offset;
        if (!r.Slice(0, at, menu.header))
            return false;
        while (depth > 0) {
            MenuItem item;
            if (!r.U16(at, item.flags))
                return false;
            at += 2;
            item.popup = (item.flags & kMfPopup) != 0;
            if (!item.popup) {
                if (!r.U16(at, item.id))
                    return false;
                at += 2;
            }
            if (!r.Text(at, item.text))
                return false;
            // A popup opens a level and every end mark closes one. A popup
            // that is the last of its level carries the end mark before its
            // own items, which changes the count's order but not where it
            // reaches zero: behind the last item of the template.
            if (item.popup)
                ++depth;
            if ((item.flags & kMfEnd) != 0)
                --depth;
            menu.items.push_back(item);
        }
        return true;
    }
    if (version == 1) {
        menu.extended = true;
        at = 4 + offset;
        if (!r.Slice(0, at, menu.header))
            return false;
        while (depth > 0) {
            at = AlignUp(at, 4);
            MenuItem item;
            uint32_t flags = 0;
            if (!r.Slice(at, 14, item.exFields) || !r.U32(at + 8, item.id) || !r.U16(at + 12, flags))
                return false;
            at += 14;
            if (!r.Text(at, item.text))
                return false;
            item.flags = flags;
            item.popup = (flags & kMenuExPopup) != 0;
            if (item.popup) {
                at = AlignUp(at, 4);
                if (!r.Slice(at, 4, item.exHelp))
                    return false;
                at += 4;
                ++depth;
            }
            if ((flags & kMenuExEnd) != 0)
                --depth;
            menu.items.push_back(item);
        }
        return true;
    }
    return false;
}

Bytes WriteMenu(const MenuTemplate& menu) {
    ByteWriter w;
    w.Append(menu.header);
    for (const MenuItem& item : menu.items) {
        if (menu.extended) {
            w.Align(4);
            w.Append(item.exFields);
            w.Text(item.text);
            if (item.popup) {
                w.Align(4);
                w.Append(item.exHelp);
            }
        } else {
            w.U16(item.flags);
            if (!item.popup)
                w.U16(item.id);
            w.Text(item.text);
        }
    }
    return w.Data();
}

bool ParseStringBlock(const Bytes& data, std::vector<std::u16string>& strings) {
    strings.assign(kStringsPerBlock, std::u16string());
    const ByteReader r(data);
    size_t at = 0;
    for (size_t i = 0; i < kStringsPerBlock; ++i) {
        uint32_t length = 0;
        if (!r.U16(at, length))
            return false;
        at += 2;
        for (uint32_t k = 0; k < length; ++k) {
            uint32_t c = 0;
            if (!r.U16(at, c))
                return false;
            strings[i].push_back(static_cast<char16_t>(c));
            at += 2;
        }
    }
    return true;
}

Bytes WriteStringBlock(const std::vector<std::u16string>& strings) {
    ByteWriter w;
    for (size_t i = 0; i < kStringsPerBlock; ++i) {
        const std::u16string& text = i < strings.size() ? strings[i] : std::u16string();
        w.U16(static_cast<uint32_t>(text.size()));
        for (char16_t c : text)
            w.U16(c);
    }
    return w.Data();
}

} // namespace cdres
