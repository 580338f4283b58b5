// Drawing of the skin pictures. Sizes follow the pictures' controls; the layout of the background is fixed
// for the reference size and scales with it.
#include "SkinArt.h"

#include "BitmapFont.h"
#include "Draw.h"
#include "Pictograms.h"

#include <algorithm>
#include <cmath>

namespace cdgen {

namespace {

constexpr float kReferenceWidth = 600.0f;
constexpr float kReferenceHeight = 504.0f;
// The face colour of Windows dialogs (COLOR_BTNFACE) since Vista, which Wine shares.
constexpr Rgba kDialogFace = hexColour(0xF0F0F0);

Shape rect(float x, float y, float w, float h) {
    return roundedRect(x, y, w, h, 0);
}

void drawHeader(Canvas& c, const Theme& t, const BackgroundText& text, float sx, float sy, float bottom) {
    float w = static_cast<float>(c.width());
    float ruleHeight = 3 * sy;
    float band = bottom - ruleHeight;
    Shape header = rect(0, 0, w, band);
    fill(c, header,
         linearGradient(0, 0, w, band * 2,
                        {{0.0f, t.deep}, {0.65f, t.primary}, {1.0f, lighter(t.primary, 0.12f)}}));
    fill(c, header,
         radialGradient(0.8f * w, -0.9f * band, 0.5f * w,
                        {{0.0f, withAlpha(kWhite, 0.28f)}, {1.0f, withAlpha(kWhite, 0.0f)}}));
    // Two faint slanted streaks of light.
    for (float at : {0.42f, 0.52f}) {
        float width = (at == 0.42f ? 0.07f : 0.025f) * w;
        fill(c,
             polygon({{at * w, 0},
                      {at * w + width, 0},
                      {at * w + width - 0.08f * w, band},
                      {at * w - 0.08f * w, band}}),
             solid(withAlpha(kWhite, 0.05f)));
    }

    drawScanner(c, 18 * sx, 11 * sy, 62 * sx, t);

    TextStyle brand;
    brand.cell = 4.0f * sy;
    brand.weight = 0.46f;
    brand.tracking = 1.2f;
    float brandX = 96 * sx, brandY = 9 * sy;
    dropShadow(c, textShape(text.brand, brandX, brandY, brand), 1, 1.5f, 1.5f, withAlpha(kBlack, 0.45f));
    brand.paint = linearGradient(0, brandY, 0, brandY + textHeight(brand),
                                 {{0.0f, kWhite}, {1.0f, lighter(t.accent, 0.6f)}});
    drawText(c, text.brand, brandX, brandY, brand);

    TextStyle tagline;
    tagline.cell = 1.35f * sy;
    tagline.weight = 0.42f;
    tagline.tracking = 2.2f;
    tagline.paint = solid(lighter(t.accent, 0.35f));
    drawText(c, text.tagline, brandX + 1, brandY + textHeight(brand) + 8 * sy, tagline);

    TextStyle model;
    model.cell = 2.6f * sy;
    model.weight = 0.44f;
    model.tracking = 1.1f;
    float modelX = w - 20 * sx - textWidth(text.model, model);
    float modelY = (band - textHeight(model)) / 2;
    dropShadow(c, textShape(text.model, modelX, modelY, model), 1, 1, 1, withAlpha(kBlack, 0.4f));
    model.paint = solid(kWhite);
    drawText(c, text.model, modelX, modelY, model);
    fill(c,
         capsule(modelX, modelY + textHeight(model) + 6 * sy, modelX + textWidth(text.model, model),
                 modelY + textHeight(model) + 6 * sy, 0.9f * sy),
         linearGradient(modelX, 0, modelX + textWidth(text.model, model), 0,
                        {{0.0f, withAlpha(t.accent, 0.0f)}, {1.0f, t.accent}}));

    // The rule under the header, and a soft shade it casts on the page.
    fill(
        c, rect(0, band, w, ruleHeight),
        linearGradient(0, 0, w, 0, {{0.0f, t.primary}, {0.35f, t.accent}, {1.0f, lighter(t.accent, 0.45f)}}));
    fill(c, rect(0, bottom, w, 7 * sy),
         linearGradient(0, bottom, 0, bottom + 7 * sy,
                        {{0.0f, withAlpha(t.deep, 0.16f)}, {1.0f, withAlpha(t.deep, 0.0f)}}));
}

void drawPage(Canvas& c, const Theme& t, float top, float bottom) {
    float w = static_cast<float>(c.width());
    // The gradient runs across only, so that pictures drawn for one height fit at any other.
    Shape page = rect(0, top, w, bottom - top);
    fill(c, page, linearGradient(0, 0, w, 0, {{0.0f, t.bodyLeft}, {0.45f, t.bodyLeft}, {1.0f, t.bodyRight}}));
    // A large faint disc rising from the lower right corner, where no control lies on any screen.
    float cx = 0.93f * w, cy = bottom + 0.02f * w, r = 0.29f * w;
    fill(c, intersect(circle(cx, cy, r * 1.35f), page),
         radialGradient(cx, cy, r * 1.35f,
                        {{0.0f, withAlpha(t.accent, 0.16f)}, {1.0f, withAlpha(t.accent, 0.0f)}}));
    for (float k : {1.0f, 0.86f, 0.72f, 0.58f, 0.30f})
        fill(c, intersect(outline(circle(cx, cy, k * r), k == 1.0f ? 1.6f : 0.8f), page),
             solid(withAlpha(t.primary, k == 1.0f ? 0.10f : 0.06f)));
    // The product in front of the disc.
    float productWidth = 0.28f * w;
    drawScanner(c, 0.95f * w - productWidth, bottom - 0.62f * productWidth - 0.03f * w, productWidth, t);
}

void drawFooter(Canvas& c, const Theme& t, float top) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    fill(c, rect(0, top, w, h - top),
         linearGradient(0, 0, w, 0, {{0.0f, lighter(t.footer, 0.35f)}, {1.0f, t.footer}}));
    fill(c, rect(0, top, w, 1), solid(withAlpha(t.primary, 0.30f)));
    fill(c, rect(0, top + 1, w, 1), solid(withAlpha(kWhite, 0.85f)));
}

struct ButtonColours {
    Rgba top, bottom, border, ink;
};

ButtonColours buttonColours(const Theme& t, ButtonState state) {
    switch (state) {
    case ButtonState::Hover:
        return {kWhite, mix(kWhite, t.accent, 0.40f), mix(t.primary, t.accent, 0.5f),
                mix(t.primary, t.accent, 0.45f)};
    case ButtonState::Pressed:
        return {mix(kWhite, t.primary, 0.42f), mix(kWhite, t.primary, 0.22f), darker(t.primary, 0.3f),
                t.deep};
    case ButtonState::Disabled:
        return {hexColour(0xF3F3F3), hexColour(0xD5D5D5), hexColour(0xA8A8A8), hexColour(0x9A9A9A)};
    case ButtonState::Normal:
        break;
    }
    return {mix(kWhite, t.primary, 0.04f), mix(kWhite, t.primary, 0.30f), t.primary, t.primary};
}

void drawPictogram(Canvas& c, Pictogram p, float x, float y, float size, const Paint& ink) {
    switch (p) {
    case Pictogram::Exit:
        drawExitDoor(c, x, y, size, ink);
        break;
    case Pictogram::Back:
        drawBackArrow(c, x, y, size, ink);
        break;
    case Pictogram::Folder:
        drawFolder(c, x, y, size, ink);
        break;
    case Pictogram::None:
        break;
    }
}

} // namespace

BackgroundBands backgroundBands(int height) {
    float sy = height / kReferenceHeight;
    return {static_cast<int>(std::lround(65 * sy)), static_cast<int>(std::lround(450 * sy))};
}

Canvas drawBackground(const Theme& theme, int width, int height, const BackgroundText& text) {
    Canvas c(width, height, kWhite);
    float sx = width / kReferenceWidth, sy = height / kReferenceHeight;
    BackgroundBands bands = backgroundBands(height);
    drawPage(c, theme, static_cast<float>(bands.headerBottom), static_cast<float>(bands.footerTop));
    drawFooter(c, theme, static_cast<float>(bands.footerTop));
    drawHeader(c, theme, text, sx, sy, static_cast<float>(bands.headerBottom));
    return c;
}

Canvas drawButton(const Theme& theme, const Canvas& backdrop, const ButtonLook& look) {
    Canvas c = backdrop.flattened(kWhite);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    bool pressed = look.state == ButtonState::Pressed;
    float shift = pressed ? 1.0f : 0.0f;
    float bx = 0.5f + shift, by = 0.5f + shift, bw = w - 2.0f, bh = h - 2.5f;
    float radius = std::min(bh / 2, 7.0f);
    Shape body = roundedRect(bx, by, bw, bh, radius);
    ButtonColours colours = buttonColours(theme, look.state);

    if (pressed)
        dropShadow(c, body, 0, 0, 1, withAlpha(theme.deep, 0.12f));
    else
        dropShadow(c, body, 0.4f, 1.2f, 1,
                   withAlpha(theme.deep, look.state == ButtonState::Disabled ? 0.15f : 0.32f));
    fill(c, body, linearGradient(0, by, 0, by + bh, {{0.0f, colours.top}, {1.0f, colours.bottom}}));

    if (pressed) {
        // A shade along the top edge: the button looks pushed in.
        fill(c, intersect(body, rect(bx, by, bw, 4)),
             linearGradient(0, by, 0, by + 4,
                            {{0.0f, withAlpha(theme.deep, 0.22f)}, {1.0f, withAlpha(theme.deep, 0)}}));
    } else {
        Shape gloss =
            intersect(body, roundedRect(bx + 1, by + 1, bw - 2, bh * 0.48f, std::max(0.0f, radius - 1)));
        fill(c, gloss,
             linearGradient(0, by, 0, by + bh * 0.5f,
                            {{0.0f, withAlpha(kWhite, 0.85f)}, {1.0f, withAlpha(kWhite, 0.25f)}}));
        if (look.state != ButtonState::Disabled) {
            // Light reflected off the page along the lower edge.
            float ly = by + bh - 2.2f;
            fill(c, capsule(bx + radius, ly, bx + bw - radius, ly, 0.6f),
                 linearGradient(bx, 0, bx + bw, 0,
                                {{0.0f, withAlpha(theme.accent, 0.0f)},
                                 {0.5f, withAlpha(theme.accent, 0.7f)},
                                 {1.0f, withAlpha(theme.accent, 0.0f)}}));
        }
    }
    if (look.edgeMark)
        fill(c, intersect(body, rect(bx, by, radius + 3, bh)),
             linearGradient(0, by, 0, by + bh, {{0.0f, lighter(theme.accent, 0.2f)}, {1.0f, theme.primary}}));
    if (look.state == ButtonState::Hover)
        fill(c,
             outline(roundedRect(bx + 1.6f, by + 1.6f, bw - 3.2f, bh - 3.2f, std::max(0.0f, radius - 1.6f)),
                     0.6f),
             solid(withAlpha(theme.accent, 0.45f)));
    fill(c, outline(body, 0.55f), solid(colours.border));

    if (look.pictogram != Pictogram::None) {
        float size = std::min(bh - 5, bw - 8);
        float px = bx + (bw - size) / 2, py = by + (bh - size) / 2;
        drawPictogram(c, look.pictogram, px, py + 0.8f, size, solid(withAlpha(kWhite, 0.9f)));
        drawPictogram(c, look.pictogram, px, py, size, solid(colours.ink));
    }
    return c;
}

Canvas drawCheck(const Theme& theme, const Canvas& backdrop, CheckKind kind) {
    Canvas c = backdrop.flattened(kWhite);
    float h = static_cast<float>(c.height());
    float size = std::min(15.0f, h - 4);
    float bx = 3.5f, by = std::floor((h - size) / 2) - 0.5f;
    Shape box = roundedRect(bx, by, size, size, 3);
    Shape mark = checkMarkShape(bx + 1, by + 1, size - 2, 1.15f);

    switch (kind) {
    case CheckKind::Unchecked:
    case CheckKind::Checked:
        dropShadow(c, box, 0, 0.6f, 1, withAlpha(theme.deep, 0.18f));
        fill(
            c, box,
            linearGradient(0, by, 0, by + size, {{0.0f, mix(kWhite, theme.primary, 0.10f)}, {1.0f, kWhite}}));
        fill(c, outline(box, 0.55f), solid(mix(theme.primary, kWhite, 0.15f)));
        if (kind == CheckKind::Checked) {
            fill(c, translate(mark, 0, 0.8f), solid(withAlpha(kWhite, 0.8f)));
            fill(c, mark, solid(theme.primary));
        }
        break;
    case CheckKind::Required:
        dropShadow(c, box, 0, 0.8f, 1, withAlpha(theme.deep, 0.3f));
        fill(c, box,
             linearGradient(0, by, 0, by + size,
                            {{0.0f, lighter(theme.primary, 0.25f)}, {1.0f, theme.primary}}));
        fill(c, outline(box, 0.55f), solid(darker(theme.primary, 0.25f)));
        fill(c, mark, solid(kWhite));
        break;
    case CheckKind::Installed:
        fill(c, box, solid(mix(kWhite, theme.primary, 0.12f)));
        fill(c, outline(box, 0.55f), solid(mix(kWhite, theme.primary, 0.45f)));
        fill(c, mark, solid(mix(kWhite, theme.primary, 0.55f)));
        break;
    case CheckKind::Greyed:
        fill(c, box, solid(hexColour(0xEDEDED)));
        fill(c, outline(box, 0.55f), solid(hexColour(0xA6A6A6)));
        fill(c, mark, solid(hexColour(0x9A9A9A)));
        break;
    }
    return c;
}

Canvas drawLanguagePicture(const Theme& theme, const Canvas& backdrop) {
    Canvas c = backdrop.flattened(kWhite);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float r = std::min(w, h) / 2 - 2.5f;
    dropShadow(c, circle(w / 2, h / 2, r), 0.3f, 1, 1, withAlpha(theme.deep, 0.3f));
    drawGlobe(c, w / 2, h / 2 - 0.5f, r, theme);
    return c;
}

Canvas drawFinishPicture(const Theme& theme, int width, int height, const std::string& brand) {
    Canvas c(width, height, kWhite);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    fillAll(c, linearGradient(0, 0, w * 0.3f, h, {{0.0f, lighter(theme.primary, 0.1f)}, {1.0f, theme.deep}}));
    fillAll(c,
            radialGradient(0.3f * w, 0.3f * h, 0.9f * w,
                           {{0.0f, withAlpha(theme.accent, 0.35f)}, {1.0f, withAlpha(theme.accent, 0.0f)}}));

    // The completion dialog's template places its two radio buttons over the picture's area: from about a
    // fifth of its width on, between about 28 % and 59 % of its height. That band is left plain, in the
    // dialog's own face colour, beside a ribbon of the brand colours along the left edge, so the buttons
    // and their texts sit on a calm ground; the pictograms go above and below it.
    const float bandTop = 0.26f * h, bandBottom = 0.62f * h, ribbon = 0.16f * w;
    fill(c, rect(ribbon, bandTop, w - ribbon, bandBottom - bandTop), solid(kDialogFace));
    fill(c, rect(ribbon - 1, bandTop, 1, bandBottom - bandTop), solid(withAlpha(kWhite, 0.5f)));

    const float scannerWidth = 0.62f * w;
    drawScanner(c, (w - scannerWidth) / 2, 0.025f * h, scannerWidth, theme);
    drawDisc(c, 0.66f * w, 0.745f * h, 0.21f * w, theme);

    float bx = 0.36f * w, byc = 0.775f * h, br = 0.15f * w;
    Shape badge = circle(bx, byc, br);
    dropShadow(c, badge, 0, 2, 2.5f, withAlpha(kBlack, 0.4f));
    fill(c, badge,
         radialGradient(bx - 0.3f * br, byc - 0.4f * br, 1.5f * br,
                        {{0.0f, lighter(theme.accent, 0.4f)}, {1.0f, darker(theme.accent, 0.25f)}}));
    fill(c, outline(badge, 1.2f), solid(withAlpha(kWhite, 0.9f)));
    fill(c, checkMarkShape(bx - 0.62f * br, byc - 0.62f * br, 1.24f * br, 0.13f * br), solid(kWhite));

    TextStyle label;
    label.cell = std::max(1.0f, w / 65);
    label.weight = 0.45f;
    label.tracking = 1.5f;
    label.paint = solid(withAlpha(kWhite, 0.85f));
    drawText(c, brand, (w - textWidth(brand, label)) / 2, h - 7 * label.cell - 0.03f * h, label);
    return c;
}

} // namespace cdgen
