/*
 * Draws two square pictures by formula, storing the shape in the alpha bytes alone, and encodes
 * them for embedding. A picture passes through encodePng, then gzip, then base64. The first two
 * share one deflate routine and differ in its window bits, and a zlib failure there leaves as a
 * std::runtime_error.
 */
#include "texture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fxgen {
namespace {

Picture blank(int size) {
    Picture p;
    p.size = size;
    p.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
    return p;
}

// The clamp matters for sparkle, whose rays exceed 1 near the middle (about 1.09 at size 32);
// unclamped, that would wrap round in the byte and leave a nearly transparent spot.
void setAlpha(Picture& p, int x, int y, double a) {
    a = std::clamp(a, 0.0, 1.0);
    p.rgba[(static_cast<size_t>(y) * p.size + x) * 4 + 3] =
        static_cast<uint8_t>(std::lround(a * 255));
}

// Highest byte first, as PNG wants its integers: 32 becomes 0, 0, 0, 32.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the body alone, while the checksum covers type and body but not the length;
// hence the joined copy.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// Deflates with the given window bits (15 = zlib stream, 31 = gzip stream).
std::vector<uint8_t> deflateAll(const std::vector<uint8_t>& in, int windowBits) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib refused to start");
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can take all
    // the input and end the stream.
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(in.size())) + 32);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Tested only after deflateEnd, so zlib's memory is released before the throw too.
    if (rc != Z_STREAM_END) throw std::runtime_error("zlib could not compress the picture");
    return out;
}

}  // namespace

// At size 32 the centre is 15.5, between the middle pixels, and the radius 16. Half way out, d =
// 0.5 gives 0.75^1.5 = 0.65, stored as 166. From d = 1 on, alpha is set to 0 directly, since pow
// of a negative base would give NaN.
Picture softDot(int size) {
    Picture p = blank(size);
    double c = (size - 1) / 2.0, r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - c, y - c) / r;
            setAlpha(p, x, y, d >= 1 ? 0 : std::pow(1 - d * d, 1.5));
        }
    return p;
}

Picture sparkle(int size) {
    Picture p = blank(size);
    double c = (size - 1) / 2.0, r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = std::abs(x - c) / r, dy = std::abs(y - c) / r;
            // Two thin diamonds crossing make the rays; a faint disc makes the glow.
            double rays = std::max(1 - (dx + 6 * dy), 1 - (dy + 6 * dx));
            // The glow ends at 1 / 2.2, about 0.45 of the radius. Further out only the rays show:
            // at dx = 0.5, dy = 0 they give 0.5 * 1.4 = 0.7, but on the diagonal at 0.5, 0.5 they
            // are negative and glow's 0 wins.
            double glow = 0.55 * std::max(0.0, 1 - std::hypot(dx, dy) * 2.2);
            setAlpha(p, x, y, std::max(rays * 1.4, glow));
        }
    return p;
}

std::vector<uint8_t> encodePng(const Picture& picture) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(picture.size));
    put32(ihdr, static_cast<uint32_t>(picture.size));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, no interlace
    chunk(out, "IHDR", ihdr);
    std::vector<uint8_t> rows;
    size_t stride = static_cast<size_t>(picture.size) * 4;
    for (int y = 0; y < picture.size; ++y) {
        // This byte makes each row stride + 1 long; at size 32 the data is 32 * 129 = 4128 bytes
        // before compression.
        rows.push_back(0);  // filter: none
        auto row = picture.rgba.begin() + static_cast<long>(y * stride);
        rows.insert(rows.end(), row, row + static_cast<long>(stride));
    }
    chunk(out, "IDAT", deflateAll(rows, 15));
    chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) { return deflateAll(data, 31); }

// Three bytes make four characters of six bits each. A short last group is filled with zero bits
// and marked with '=': the single byte 0x4D gives "TQ==".
std::string base64(const std::vector<uint8_t>& data) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (i + 2 < data.size()) v |= data[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < data.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < data.size() ? abc[v & 63] : '=';
    }
    return out;
}

}  // namespace fxgen
