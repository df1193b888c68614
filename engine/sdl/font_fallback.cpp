/*
 * Finds the file of an installed font that can draw a given code point. A lookup answers from the
 * cache or, on a miss, has fontconfig rank the installed fonts and takes the first that passes its
 * own checks. The configuration is loaded at the first miss and kept until the object goes.
 */
#include "engine/sdl/font_fallback.h"

#include <fontconfig/fontconfig.h>

namespace engine::sdl {

FontFallback::~FontFallback() {
    if (config_) FcConfigDestroy(config_);
}

const std::string& FontFallback::FileFor(char32_t cp) {
    if (auto it = byCodePoint_.find(cp); it != byCodePoint_.end()) return it->second;
    // This empty entry is also the remembered answer when nothing is found, so a failed search is
    // not repeated. Map elements stay put when others are added, so references returned earlier
    // remain good.
    std::string& file = byCodePoint_[cp];
    if (!tried_) {
        // Set before loading, so that a failed load is not tried again for each new letter.
        tried_ = true;
        config_ = FcInitLoadConfigAndFonts();
    }
    if (!config_) return file;

    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, cp);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(config_, pattern, FcFalse, nullptr, &result);
    if (fonts) {
        for (int i = 0; i < fonts->nfont && file.empty(); ++i) {
            FcPattern* font = fonts->fonts[i];
            FcCharSet* has = nullptr;
            FcBool scalable = FcFalse, color = FcFalse;
            FcChar8* path = nullptr;
            // The sort only ranks fonts by closeness to the pattern, so even the first may lack
            // the letter.
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, cp))
                continue;
            FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
            // Colour bitmap faces come at one fixed size; outline faces scale to any text size.
            FcPatternGetBool(font, FC_COLOR, 0, &color);
            if (!scalable || color) continue;
            if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
        }
        FcFontSetDestroy(fonts);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace engine::sdl
