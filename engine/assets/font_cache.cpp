/*
 * Opens a font on its first request and hands the same pointer to later requests for that file,
 * face and size; the cache owns it until cleared or destroyed.
 */
#include "engine/assets/font_cache.h"

#include <SDL_ttf.h>

#include "engine/platform/file_read.h"
#include "engine/platform/log.h"

namespace engine {

FontCache::~FontCache() { clear(); }

void FontCache::clear() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::get(const std::string& file, int face, int points) {
    auto key = std::make_tuple(file, face, points);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A failed start is not remembered, so the next miss tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logAt(LogLevel::Error, "FontCache: cannot start the font engine: %s", TTF_GetError());
        return nullptr;
    }
    // The font library opens the file itself and would wait forever on a named pipe.
    std::string reason;
    TTF_Font* font =
        isRegularFile(file, reason) ? TTF_OpenFontIndex(file.c_str(), points, face) : nullptr;
    if (!font) {
        // A failed open is tried again on the next request, but is logged once per file whatever
        // the face or size; clear() does not reset that.
        if (reportedFailures_.insert(file).second) {
            logAt(LogLevel::Error, "FontCache: cannot open font %s: %s", file.c_str(),
                  reason.empty() ? TTF_GetError() : reason.c_str());
        }
        return nullptr;
    }
    fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace engine
