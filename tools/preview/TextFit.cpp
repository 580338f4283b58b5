// Measuring a text as DrawText lays it out, in a memory DC of the screen.
#include "TextFit.h"

#include "UniqueHandle.h"

namespace preview {

TextFit MeasureText(const LOGFONTW& font, const std::wstring& text, SIZE box, TextLayout layout) {
    TextFit fit;
    fit.has = box;
    e2e::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    e2e::UniqueGdiObject created(CreateFontIndirectW(&font));
    if (!dc || !created)
        return fit;
    const e2e::SelectedObject selected(dc.get(), created.get());
    // The controls draw without DT_NOPREFIX: an ampersand underlines the next character and takes no room.
    UINT format = DT_CALCRECT;
    if (layout == TextLayout::Wrapped)
        format |= DT_WORDBREAK;
    else if (layout == TextLayout::SingleLine)
        format |= DT_SINGLELINE;
    RECT rect{0, 0, box.cx, box.cy};
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &rect, format);
    fit.needs = {rect.right - rect.left, rect.bottom - rect.top};
    fit.cut = fit.needs.cx > box.cx || fit.needs.cy > box.cy;
    return fit;
}

} // namespace preview
