/*
 * Turns the text of a layer's data into tile numbers or raw bytes, with small strict number
 * parsers beside it. Base64 text goes through decodeBase64() and its bytes then through
 * decompress(), which picks zlib, gzip, zstd or a plain size check; CSV text goes straight to
 * parseCsv(). The caller says how much it expects from the last step, and any other amount is an
 * error. After a failure the output may hold partial data and must not be used.
 */
#include "engine/assets/tmx_decode.h"

#include <zlib.h>
#include <zstd.h>

#include <charconv>
#include <cmath>
#include <memory>

namespace engine::tmx {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns a view into the same characters, so it lives only as long as they do.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// -1 marks a character outside the alphabet, '=' included; decodeBase64() deals with padding
// before it asks.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool inflateData(const std::vector<uint8_t>& in, bool gzip, std::size_t expected,
                 std::vector<uint8_t>& out, std::string& error) {
    z_stream stream{};
    // 15 window bits with a zlib header, +16 for a gzip header.
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) {
        error = "cannot start decompression";
        return false;
    }
    // One spare byte tells "exactly the expected size" from "larger than expected".
    out.assign(expected + 1, 0);
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH fits because the whole input and the whole output buffer are given in one call.
    int rc = inflate(&stream, Z_FINISH);
    std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (rc == Z_STREAM_END && produced == expected) {
        out.resize(expected);
        return true;
    }
    // Size comes first: with 400 bytes expected, a 1000-byte stream fills the 401-byte buffer and
    // stops before its end, which would otherwise be reported as truncated.
    if (produced > expected) {
        error = "decompressed data is larger than the layer";
    } else if (rc == Z_STREAM_END) {
        error = "decompressed data is smaller than the layer";
    } else if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) {
        error = gzip ? "corrupt gzip data" : "corrupt zlib data";
    } else {
        error = gzip ? "truncated gzip data" : "truncated zlib data";
    }
    return false;
}

bool zstdData(const std::vector<uint8_t>& in, std::size_t expected, std::vector<uint8_t>& out,
              std::string& error) {
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> stream(ZSTD_createDCtx(), ZSTD_freeDCtx);
    // A small window bounds the memory a hostile frame header can make us allocate.
    if (!stream || ZSTD_isError(ZSTD_DCtx_setParameter(stream.get(), ZSTD_d_windowLogMax, 23))) {
        error = "cannot start decompression";
        return false;
    }
    out.assign(expected + 1, 0);
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    // Starts non-zero so that empty input, which skips the loop, ends as truncated.
    std::size_t rc = 1;
    // Stops when the frame ends, the input runs out or the output cap is reached.
    while (input.pos < input.size && output.pos < output.size) {
        rc = ZSTD_decompressStream(stream.get(), &output, &input);
        if (ZSTD_isError(rc)) {
            error = "corrupt zstd data";
            return false;
        }
        // Zero means the frame is complete and fully written out; input behind it is left for the
        // check below.
        if (rc == 0) break;
    }
    // The spare byte was used, so the frame is too large. Tested before `rc`, since such a frame
    // can stop unfinished and would then look truncated.
    if (output.pos > expected) {
        error = "decompressed data is larger than the layer";
        return false;
    }
    if (rc != 0) {
        error = "truncated zstd data";
        return false;
    }
    if (input.pos != input.size) {
        error = "unexpected data after the zstd frame";
        return false;
    }
    if (output.pos != expected) {
        error = "decompressed data is smaller than the layer";
        return false;
    }
    out.resize(expected);
    return true;
}

}  // namespace

// Gathers four 6-bit values into 24 bits and splits them into three bytes: "TWFu" gives 19, 22, 5,
// 46 and so the bytes 77, 97, 110.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t bits = 0;
    int count = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = base64Value(c);
        // Once padding is seen, only more padding or whitespace may follow.
        if (v < 0 || padding > 0) {
            error = "invalid base64 data";
            return false;
        }
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One left-over character holds 6 bits, too few for a byte. Padding, if present, must fill the
    // group to four: "TQ" and "TQ==" pass, "TQ=" does not.
    if (count == 1 || padding > 2 || (padding > 0 && count + padding != 4)) {
        error = "invalid base64 data";
        return false;
    }
    // Two characters hold 12 bits, of which the low 4 are dropped, so "TQ" gives 77; three hold 18
    // and lose the low 2.
    if (count == 2) {
        out.push_back(static_cast<uint8_t>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
}

bool decompress(Compression compression, const std::vector<uint8_t>& in, std::size_t expected,
                std::vector<uint8_t>& out, std::string& error) {
    switch (compression) {
        case Compression::None:
            if (in.size() != expected) {
                error = in.size() < expected ? "layer data is shorter than the layer"
                                             : "layer data is longer than the layer";
                return false;
            }
            out = in;
            return true;
        case Compression::Zlib:
            return inflateData(in, false, expected, out, error);
        case Compression::Gzip:
            return inflateData(in, true, expected, out, error);
        case Compression::Zstd:
            return zstdData(in, expected, out, error);
    }
    // Reached only by a value outside the enum.
    error = "unknown compression";
    return false;
}

bool parseCsv(std::string_view text, std::size_t expected, std::vector<uint32_t>& out,
              std::string& error) {
    out.clear();
    out.reserve(expected);
    text = trim(text);
    // Some writers end the list with a comma; one trailing comma is harmless.
    if (!text.empty() && text.back() == ',') text.remove_suffix(1);
    if (text.empty()) {
        error = "empty CSV layer data";
        return false;
    }
    std::size_t start = 0;
    // With `<=` an empty last entry is still seen: "1,2,," loses one comma above, and its empty
    // third entry is then refused. After a last number `start` is size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        uint32_t value = 0;
        if (!parseUint32(text.substr(start, comma - start), value)) {
            error = "bad number in CSV layer data at entry " + std::to_string(out.size() + 1);
            return false;
        }
        // Checked before adding, so the list does not grow past `expected`.
        if (out.size() == expected) {
            error = "CSV layer data has more tiles than the layer";
            return false;
        }
        out.push_back(value);
        start = comma + 1;
    }
    if (out.size() != expected) {
        error = "CSV layer data has " + std::to_string(out.size()) + " tiles, expected " +
                std::to_string(expected);
        return false;
    }
    return true;
}

// from_chars reports a number that does not fit, such as 4294967296, and `end` catches left-over
// characters as in "12x". `value` may have changed even when this returns false.
bool parseUint32(std::string_view text, uint32_t& value) {
    text = trim(text);
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseInt(std::string_view text, int64_t& value) {
    text = trim(text);
    // from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseDouble(std::string_view text, double& value) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan"; isfinite turns them away.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace engine::tmx
