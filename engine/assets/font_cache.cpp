#include "engine/assets/font_cache.h"

#include <SDL_ttf.h>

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
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logAt(LogLevel::Error, "FontCache: cannot start the font engine: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), points, face);
    if (!font) {
        if (reportedFailures_.insert(file).second) {
            logAt(LogLevel::Error, "FontCache: cannot open font %s: %s", file.c_str(),
                  TTF_GetError());
        }
        return nullptr;
    }
    fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace engine
