// The two particle pictures and the encodings a particle file needs to carry them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fxgen {

// A square white picture whose alpha holds the shape (particles are tinted by their colours).
struct Picture {
    int size = 0;
    std::vector<uint8_t> rgba;  // size * size * 4, row 0 at the top
};

// A soft round dot: full alpha in the middle fading to nothing at the rim.
Picture softDot(int size);
// A four-pointed sparkle with a small glow, for stars and glitter.
Picture sparkle(int size);

// The picture as a PNG file (8-bit RGBA, no interlace).
std::vector<uint8_t> encodePng(const Picture& picture);
// Data wrapped in a gzip stream (as the particle format's embedded picture wants it).
std::vector<uint8_t> gzip(const std::vector<uint8_t>& data);
// Standard base64 with padding, no line breaks.
std::string base64(const std::vector<uint8_t>& data);

}  // namespace fxgen
