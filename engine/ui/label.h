// A line (or lines) of text drawn with a TrueType font. The text is rendered
// once into a texture whenever it changes and drawn like a sprite, so the
// node's colour tints it (the glyphs are rendered white).
//
// Fonts come from the system's font folder: "Arial" is drawn with Liberation
// Sans (the same metrics), and any text with characters beyond ASCII (Chinese)
// is drawn with Noto Sans CJK. A font name ending in ".ttf" is a content file.
#pragma once

#include <string>

#include "engine/ui/sprite.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };

class Label : public Sprite {
  public:
    // `fontSize` is the em size in points; null after a log line if no font can be opened.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    // Text wrapped to `dimensions.width` points (0: only at line breaks), aligned within it.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextHAlignment alignment);

    // Opens the font and renders the text; false after a log line if no font can be opened.
    bool initWithText(const std::string& text, const std::string& fontName, float fontSize,
                      Size dimensions, TextHAlignment alignment);

    // Renders the new text (nothing happens when it is the same).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // How the lines of a multi-line text line up.
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return alignment_; }
    // Switches to another font and size in points, rendering the text again.
    void setFont(const std::string& fontName, float fontSize);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    // Labels larger than these are refused with a log line (the label keeps its last picture).
    static constexpr int kMostPoints = 512;
    static constexpr long kMostPixels = 4096L * 1024L;

    const char* kind() const override { return "label"; }
    // The text.
    std::string describe() const override { return text_; }

    // The font file and face index used for `fontName` and `text`; empty path if none is found.
    static std::string fontFileFor(const std::string& fontName, const std::string& text,
                                   int* faceIndex);

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Params, class... Args>
    friend T* createObject(bool (T::*init)(Params...), Args&&... args);
    Label() = default;
    ~Label() override;

  private:
    bool render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment alignment_ = TextHAlignment::Center;
    // The font file chosen for `resolvedFor_` and text with / without CJK characters.
    std::string fontFile_;
    int fontFace_ = 0;
    std::string resolvedFor_;
    bool resolvedCjk_ = false;
};

}  // namespace engine
