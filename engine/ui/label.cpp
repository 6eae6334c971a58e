#include "engine/ui/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemFonts = "/usr/share/fonts";
constexpr const char* kSansFile = "LiberationSans-Regular.ttf";
constexpr const char* kSansBoldFile = "LiberationSans-Bold.ttf";
constexpr const char* kCjkFile = "NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBoldFile = "NotoSansCJK-Bold.ttc";
// Face of the CJK collection with the simplified Chinese glyph shapes.
constexpr int kCjkChineseFace = 2;

bool hasNonAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A font file of the system by its file name: the usual Debian folders first, then a search.
std::string systemFont(const std::string& fileName) {
    static const char* const kUsual[] = {"/usr/share/fonts/truetype/liberation2/",
                                         "/usr/share/fonts/truetype/liberation/",
                                         "/usr/share/fonts/opentype/noto/"};
    std::error_code ec;
    for (const char* dir : kUsual) {
        std::string path = std::string(dir) + fileName;
        if (fs::is_regular_file(path, ec)) return path;
    }
    for (fs::recursive_directory_iterator it(kSystemFonts, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename() == fileName) return it->path().string();
    }
    return {};
}

// The Debian font with the same metrics as a font name the game asks for.
const char* substituteFor(const std::string& fontName) {
    const std::string name = lower(fontName);
    const bool bold = name.find("bold") != std::string::npos;
    if (name.find("times") != std::string::npos) {
        return bold ? "LiberationSerif-Bold.ttf" : "LiberationSerif-Regular.ttf";
    }
    if (name.find("courier") != std::string::npos) {
        return bold ? "LiberationMono-Bold.ttf" : "LiberationMono-Regular.ttf";
    }
    // Arial, Helvetica and anything unknown.
    return bold ? kSansBoldFile : kSansFile;
}

}  // namespace

std::string Label::fontFileFor(const std::string& fontName, const std::string& text,
                               int* faceIndex) {
    if (faceIndex) *faceIndex = 0;
    if (hasNonAscii(text)) {
        const bool bold = lower(fontName).find("bold") != std::string::npos;
        std::string path = systemFont(bold ? kCjkBoldFile : kCjkFile);
        if (!path.empty()) {
            if (faceIndex) *faceIndex = kCjkChineseFace;
            return path;
        }
    }
    const std::string ext = lower(fs::path(fontName).extension().string());
    if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") {
        std::error_code ec;
        std::string content = Director::getInstance()->fullPath(fontName);
        if (fs::is_regular_file(content, ec)) return content;
        std::string path = systemFont(fs::path(fontName).filename().string());
        if (!path.empty()) return path;
    }
    return systemFont(substituteFor(fontName));
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     Size dimensions, TextHAlignment alignment) {
    return createObject<Label>(&Label::initWithText, text, fontName, fontSize, dimensions,
                               alignment);
}

Label::~Label() = default;

bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextHAlignment alignment) {
    init();
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize > 0.f ? fontSize : 12.f;
    dimensions_ = dimensions;
    alignment_ = alignment;
    return render();
}

bool Label::render() {
    // A size or a text far beyond any screen's (a broken scene file) is refused before a
    // font is opened or a picture made for it.
    if (fontSize_ > kMostPoints) {
        logAt(LogLevel::Error, "Label: font size %g is more than %d points", fontSize_,
              kMostPoints);
        return false;
    }
    // Finding a font may search the font folder: only again when the choice can change.
    const bool cjk = hasNonAscii(text_);
    if (fontFile_.empty() || resolvedFor_ != fontName_ || resolvedCjk_ != cjk) {
        fontFile_ = fontFileFor(fontName_, text_, &fontFace_);
        resolvedFor_ = fontName_;
        resolvedCjk_ = cjk;
    }
    const std::string& file = fontFile_;
    const int face = fontFace_;
    if (file.empty()) {
        logAt(LogLevel::Error, "Label: no font file for \"%s\" under %s", fontName_.c_str(),
              kSystemFonts);
        return false;
    }
    const int points = std::max(1, static_cast<int>(std::lround(fontSize_)));
    // Shared with every other label of this font and size; the cache logs a failure.
    TTF_Font* font = Director::getInstance()->textureCache().fonts().get(file, face, points);
    if (!font) return false;
    if (text_.empty()) {
        setTexture(static_cast<Texture*>(nullptr));
        return true;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    const bool multiLine = text_.find('\n') != std::string::npos || dimensions_.width > 0.f;
    // The picture's size, worked out line by line (a wrapped line takes as many rows of the
    // wrapping width as it needs), before any pixel is made for it; not needed where even
    // glyphs two sizes wide and tall could not come near the bound (every label of the game).
    const long em = 2L * points;
    const bool small = static_cast<long>(text_.size()) * em * em <= kMostPixels;
    const long wrap =
        multiLine && dimensions_.width >= 1.f ? static_cast<long>(dimensions_.width) : 0;
    long rows = 0, widest = 0;
    int lineHeight = 0;
    for (std::size_t from = 0; !small && from <= text_.size();) {
        const std::size_t end = std::min(text_.find('\n', from), text_.size());
        int w = 0;
        if (TTF_SizeUTF8(font, text_.substr(from, end - from).c_str(), &w, &lineHeight) != 0) break;
        rows += wrap > 0 ? std::max(1L, (w + wrap - 1) / wrap) : 1;
        widest = std::max(widest, wrap > 0 ? std::min<long>(wrap, w) : static_cast<long>(w));
        from = end + 1;
    }
    if (widest * lineHeight * rows > kMostPixels) {
        logAt(LogLevel::Error, "Label: \"%.40s\" at %d points is larger than %ld pixels",
              text_.c_str(), points, kMostPixels);
        return false;
    }
    if (multiLine) {
        const int align = alignment_ == TextHAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : alignment_ == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER;
        TTF_SetFontWrappedAlign(font, align);
        const auto wrap = static_cast<Uint32>(std::max(0.f, dimensions_.width));
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, wrap);
    } else {
        surface = TTF_RenderUTF8_Blended(font, text_.c_str(), white);
    }
    if (!surface) {
        logAt(LogLevel::Error, "Label: cannot render \"%s\": %s", text_.c_str(), TTF_GetError());
        return false;
    }
    // The angle brackets mark a generated texture: reloading leaves it alone.
    Texture* texture = Texture::createWithSurface(surface, "<label " + text_ + ">");
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
    markDirty();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    render();
    markDirty();
}

void Label::setFont(const std::string& fontName, float fontSize) {
    if (fontName == fontName_ && fontSize == fontSize_) return;
    fontName_ = fontName;
    fontSize_ = fontSize > 0.f ? fontSize : fontSize_;
    render();
    markDirty();
}

}  // namespace engine
