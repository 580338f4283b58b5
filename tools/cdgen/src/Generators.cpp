// The generator table: background, button, check, languages, finish, icon, cursor, sound.
#include "Generators.h"

#include "BmpWriter.h"
#include "IconWriter.h"
#include "PointerArt.h"
#include "Quantizer.h"
#include "SkinArt.h"
#include "SoundSynth.h"
#include "WavWriter.h"

#include <stdexcept>

namespace cdgen {

namespace {

// The screens' background size: 400 x 310 dialog units.
constexpr int kPageWidth = 600;
constexpr int kPageHeight = 504;

const ParamRule kTheme{"theme", "", true};
const ParamRule kBits{"bits", "24"};
const ParamRule kPalette{"palette", "auto"};

const Theme& themeOf(const GeneratorParams& p) {
    return themeByName(p.text("theme"));
}

// A picture file in the bit depth the line asks for; palette pictures get a median-cut palette of their
// own colours, or with palette=grey an even grey ramp.
Bytes encodePicture(const Canvas& picture, const GeneratorParams& p) {
    int bits = p.choice<int>("bits", {{"24", 24}, {"8", 8}, {"4", 4}});
    if (bits == 24)
        return encodeBmp24(picture);
    bool grey = p.choice<bool>("palette", {{"auto", false}, {"grey", true}});
    Canvas opaque = picture.flattened(kWhite);
    IndexedImage indexed = grey ? quantizeGrey(opaque, 1 << bits) : quantizeMedianCut(opaque, 1 << bits);
    return encodeBmpIndexed(indexed, bits);
}

Canvas backdropAt(BackdropCache& backdrops, const GeneratorParams& p, const PixelRect& r) {
    return backdrops.page(p.text("theme"), kPageWidth, kPageHeight).crop(r.x, r.y, r.width, r.height);
}

Bytes makeBackground(const GeneratorParams& p, BackdropCache&) {
    auto [w, h] = p.size("size");
    BackgroundText text{p.text("brand"), p.text("model"), p.text("tagline")};
    return encodePicture(drawBackground(themeOf(p), w, h, text), p);
}

Bytes makeButton(const GeneratorParams& p, BackdropCache& backdrops) {
    PixelRect r = p.dialogRect("du");
    if (r.width == 0)
        throw std::invalid_argument("parameter 'du': a button needs x,y,width,height");
    ButtonLook look;
    look.state = p.choice<ButtonState>("state", {{"normal", ButtonState::Normal},
                                                 {"pressed", ButtonState::Pressed},
                                                 {"hover", ButtonState::Hover},
                                                 {"disabled", ButtonState::Disabled}});
    look.pictogram = p.choice<Pictogram>("pictogram", {{"none", Pictogram::None},
                                                       {"exit", Pictogram::Exit},
                                                       {"back", Pictogram::Back},
                                                       {"folder", Pictogram::Folder}});
    look.edgeMark = p.choice<bool>("mark", {{"no", false}, {"yes", true}});
    return encodePicture(drawButton(themeOf(p), backdropAt(backdrops, p, r), look), p);
}

Bytes makeCheck(const GeneratorParams& p, BackdropCache& backdrops) {
    PixelRect r = p.dialogRect("du");
    auto [w, h] = p.size("size");
    r.width = w;
    r.height = h;
    CheckKind kind = p.choice<CheckKind>("kind", {{"installed", CheckKind::Installed},
                                                  {"unchecked", CheckKind::Unchecked},
                                                  {"checked", CheckKind::Checked},
                                                  {"required", CheckKind::Required},
                                                  {"greyed", CheckKind::Greyed}});
    return encodePicture(drawCheck(themeOf(p), backdropAt(backdrops, p, r), kind), p);
}

Bytes makeLanguages(const GeneratorParams& p, BackdropCache& backdrops) {
    PixelRect r = p.dialogRect("du");
    if (r.width == 0)
        throw std::invalid_argument("parameter 'du': the picture needs x,y,width,height");
    return encodePicture(drawLanguagePicture(themeOf(p), backdropAt(backdrops, p, r)), p);
}

Bytes makeFinish(const GeneratorParams& p, BackdropCache&) {
    auto [w, h] = p.size("size");
    return encodePicture(drawFinishPicture(themeOf(p), w, h, p.text("brand")), p);
}

Bytes makeIcon(const GeneratorParams& p, BackdropCache&) {
    std::vector<Canvas> images;
    for (int size : p.integers("sizes", 8, 256))
        images.push_back(drawIconImage(themeOf(p), size));
    return encodeIcon(images);
}

Bytes makeCursor(const GeneratorParams&, BackdropCache&) {
    CursorPicture hand = drawHandCursor();
    return encodeCursor(hand.image, hand.hotspotX, hand.hotspotY);
}

Bytes makeSound(const GeneratorParams& p, BackdropCache&) {
    SoundParams sound;
    sound.kind = p.choice<SoundKind>("kind", {{"click", SoundKind::Click}, {"tick", SoundKind::Tick}});
    sound.milliseconds = p.integer("ms", 5, 2000);
    sound.volume = p.number("volume", 0.0f, 1.0f);
    sound.pitch = p.number("pitch", 50.0f, 10000.0f);
    sound.sampleRate = static_cast<std::uint32_t>(p.integer("rate", 8000, 96000));
    return encodeWav(synthesiseSound(sound), sound.sampleRate);
}

} // namespace

BackdropCache::BackdropCache() = default;
BackdropCache::~BackdropCache() = default;

const Canvas& BackdropCache::page(const std::string& theme, int width, int height) {
    auto key = std::make_tuple(theme, width, height);
    auto& slot = pages_[key];
    if (!slot)
        slot = std::make_unique<Canvas>(drawBackground(themeByName(theme), width, height, {}));
    return *slot;
}

const std::vector<Generator>& generatorTable() {
    static const std::vector<Generator> table = {
        {"background",
         "screen background: header with logo and model name, page, footer",
         {kTheme,
          {"model", "", true},
          {"brand", "VANTREL"},
          {"tagline", ""},
          {"size", "600x504"},
          kBits,
          kPalette},
         makeBackground},
        {"button",
         "image button state picture drawn over the background at its control's place",
         {kTheme,
          {"du", "", true},
          {"state", "normal"},
          {"pictogram", "none"},
          {"mark", "no"},
          kBits,
          kPalette},
         makeButton},
        {"check",
         "check picture of an application list line",
         {kTheme, {"kind", "", true}, {"du", "9,135"}, {"size", "24x23"}, kBits, kPalette},
         makeCheck},
        {"languages",
         "globe beside the language list",
         {kTheme, {"du", "", true}, kBits, kPalette},
         makeLanguages},
        {"finish",
         "picture of the completion dialog",
         {kTheme, {"size", "137x288"}, {"brand", "VANTREL"}, kBits, kPalette},
         makeFinish},
        {"icon", "multi-size 32-bit icon of a scanner", {kTheme, {"sizes", "16,32,48"}}, makeIcon},
        {"cursor", "32 x 32 hand pointer, hotspot at the fingertip", {}, makeCursor},
        {"sound",
         "short 16-bit mono PCM click or tick",
         {{"kind", "click"}, {"ms", "70"}, {"volume", "0.25"}, {"pitch", "1900"}, {"rate", "22050"}},
         makeSound},
    };
    return table;
}

Bytes generateAsset(const AssetEntry& entry, BackdropCache& backdrops) {
    for (const Generator& generator : generatorTable()) {
        if (generator.name != entry.generator)
            continue;
        try {
            return generator.make(GeneratorParams(entry, generator.params), backdrops);
        } catch (const std::invalid_argument& e) {
            throw AssetListError(entry.line, entry.path + ": " + e.what());
        }
    }
    std::string known;
    for (const Generator& generator : generatorTable())
        known += (known.empty() ? "" : ", ") + generator.name;
    throw AssetListError(entry.line, "unknown generator '" + entry.generator + "' (known: " + known + ")");
}

} // namespace cdgen
