// Dialog template reading and writing.
#include "DialogTemplate.h"

namespace cdres {

namespace {

constexpr uint32_t kDsSetFont = 0x40;
constexpr uint32_t kOrdinalMark = 0xFFFF;
// No template of a real screen comes near this; more is damage.
constexpr uint32_t kMostControls = 4096;

bool ReadTextOrNumber(const ByteReader& r, size_t& at, TextOrNumber& field) {
    field = TextOrNumber();
    uint32_t first = 0;
    if (!r.U16(at, first))
        return false;
    if (first == kOrdinalMark) {
        field.isNumber = true;
        at += 2;
        if (!r.U16(at, field.number))
            return false;
        at += 2;
        return true;
    }
    return r.Text(at, field.text);
}

void WriteTextOrNumber(ByteWriter& w, const TextOrNumber& field) {
    if (field.isNumber) {
        w.U16(kOrdinalMark);
        w.U16(field.number);
    } else {
        w.Text(field.text);
    }
}

int Signed16(uint32_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

} // namespace

ControlClass DialogControl::Class() const {
    if (windowClass.isNumber) {
        switch (windowClass.number) {
        case 0x80:
            return ControlClass::Button;
        case 0x81:
            return ControlClass::Edit;
        case 0x82:
            return ControlClass::Static;
        case 0x83:
            return ControlClass::ListBox;
        case 0x84:
            return ControlClass::ScrollBar;
        case 0x85:
            return ControlClass::ComboBox;
        default:
            return ControlClass::Other;
        }
    }
    std::string name;
    for (char16_t c : windowClass.text)
        name.push_back(c >= u'A' && c <= u'Z' ? static_cast<char>(c + 32) : static_cast<char>(c));
    if (name == "button")
        return ControlClass::Button;
    if (name == "edit")
        return ControlClass::Edit;
    if (name == "static")
        return ControlClass::Static;
    if (name == "listbox")
        return ControlClass::ListBox;
    if (name == "scrollbar")
        return ControlClass::ScrollBar;
    if (name == "combobox")
        return ControlClass::ComboBox;
    return ControlClass::Other;
}

bool ParseDialog(const Bytes& data, DialogTemplate& dialog) {
    dialog = DialogTemplate();
    const ByteReader r(data);
    uint32_t version = 0;
    uint32_t signature = 0;
    if (!r.U16(0, version) || !r.U16(2, signature))
        return false;
    dialog.extended = version == 1 && signature == 0xFFFF;
    uint32_t count = 0;
    uint32_t x = 0, y = 0, cx = 0, cy = 0;
    size_t at = 0;
    if (dialog.extended) {
        if (!r.U32(12, dialog.style) || !r.U16(16, count) || !r.U16(18, x) || !r.U16(20, y) ||
            !r.U16(22, cx) || !r.U16(24, cy))
            return false;
        at = 26;
    } else {
        if (!r.U32(0, dialog.style) || !r.U16(8, count) || !r.U16(10, x) || !r.U16(12, y) || !r.U16(14, cx) ||
            !r.U16(16, cy))
            return false;
        at = 18;
    }
    if (count > kMostControls)
        return false;
    dialog.x = Signed16(x);
    dialog.y = Signed16(y);
    dialog.width = Signed16(cx);
    dialog.height = Signed16(cy);
    r.Slice(0, at, dialog.fixed);
    if (!ReadTextOrNumber(r, at, dialog.menu) || !ReadTextOrNumber(r, at, dialog.windowClass) ||
        !r.Text(at, dialog.caption))
        return false;
    if ((dialog.style & kDsSetFont) != 0) {
        dialog.hasFont = true;
        if (!r.U16(at, dialog.pointSize))
            return false;
        at += 2;
        if (dialog.extended) {
            if (!r.U16(at, dialog.weight) || !r.U8(at + 2, dialog.italic) || !r.U8(at + 3, dialog.charset))
                return false;
            at += 4;
        }
        if (!r.Text(at, dialog.face))
            return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        at = AlignUp(at, 4);
        DialogControl control;
        const size_t fixedSize = dialog.extended ? 24 : 18;
        const size_t rect = dialog.extended ? 12 : 8;
        if (!r.Slice(at, fixedSize, control.fixed) || !r.U32(at + (dialog.extended ? 8 : 0), control.style) ||
            !r.U16(at + rect, x) || !r.U16(at + rect + 2, y) || !r.U16(at + rect + 4, cx) ||
            !r.U16(at + rect + 6, cy))
            return false;
        if (dialog.extended)
            r.U32(at + 20, control.id);
        else
            r.U16(at + 16, control.id);
        control.x = Signed16(x);
        control.y = Signed16(y);
        control.width = Signed16(cx);
        control.height = Signed16(cy);
        at += fixedSize;
        uint32_t extra = 0;
        if (!ReadTextOrNumber(r, at, control.windowClass) || !ReadTextOrNumber(r, at, control.title) ||
            !r.U16(at, extra) || !r.Slice(at, 2 + static_cast<size_t>(extra), control.extra))
            return false;
        at += 2 + extra;
        dialog.controls.push_back(control);
    }
    return true;
}

Bytes WriteDialog(const DialogTemplate& dialog) {
    ByteWriter w;
    w.Append(dialog.fixed);
    w.PutU16(dialog.extended ? 16 : 8, static_cast<uint32_t>(dialog.controls.size()));
    WriteTextOrNumber(w, dialog.menu);
    WriteTextOrNumber(w, dialog.windowClass);
    w.Text(dialog.caption);
    if (dialog.hasFont) {
        w.U16(dialog.pointSize);
        if (dialog.extended) {
            w.U16(dialog.weight);
            w.U8(dialog.italic);
            w.U8(dialog.charset);
        }
        w.Text(dialog.face);
    }
    for (const DialogControl& control : dialog.controls) {
        w.Align(4);
        w.Append(control.fixed);
        WriteTextOrNumber(w, control.windowClass);
        WriteTextOrNumber(w, control.title);
        w.Append(control.extra);
    }
    return w.Data();
}

} // namespace cdres
