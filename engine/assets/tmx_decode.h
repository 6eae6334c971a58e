// Decoding steps of tiled-map layer data: base64, the three compressions and
// CSV. Each step checks its input fully and never produces more than the
// caller expects, so a hostile file cannot blow up memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::tmx {

enum class Compression { None, Zlib, Gzip, Zstd };

// Decodes base64 text (whitespace ignored, padding optional); false with `error` on bad input.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string& error);

// Inflates `in` into exactly `expected` bytes; more, fewer or corrupt data is an error.
bool decompress(Compression compression, const std::vector<uint8_t>& in, std::size_t expected,
                std::vector<uint8_t>& out, std::string& error);

// Reads exactly `expected` comma-separated unsigned 32-bit numbers.
bool parseCsv(std::string_view text, std::size_t expected, std::vector<uint32_t>& out,
              std::string& error);

// Whole-string number parsing (surrounding whitespace allowed); false on anything else.
bool parseUint32(std::string_view text, uint32_t& value);
bool parseInt(std::string_view text, int64_t& value);
bool parseDouble(std::string_view text, double& value);

}  // namespace engine::tmx
