// The decoding steps of map layer data. The first byte picks the step and the size the
// caller expects; whatever the input, a step never gives other than that size on success.
#include <cmath>
#include <cstdlib>

#include "engine/assets/tmx_decode.h"
#include "fuzz_support.h"

using engine::tmx::Compression;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::quietLog();
    if (size < 2) return 0;
    const uint8_t step = data[0] % 6;
    const std::size_t expected = static_cast<std::size_t>(data[1]) * 4;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<uint8_t> in(data + 2, data + size), out;
    std::vector<uint32_t> numbers;
    std::string error;
    switch (step) {
        case 0:
            if (engine::tmx::decodeBase64(text, out, error) && out.size() > text.size())
                std::abort();
            break;
        case 1:
        case 2:
        case 3:
        case 4: {
            const Compression kinds[] = {Compression::None, Compression::Zlib, Compression::Gzip,
                                         Compression::Zstd};
            if (engine::tmx::decompress(kinds[step - 1], in, expected, out, error) &&
                out.size() != expected)
                std::abort();
            break;
        }
        case 5:
            if (engine::tmx::parseCsv(text, expected / 4, numbers, error) &&
                numbers.size() != expected / 4)
                std::abort();
            break;
    }
    uint32_t u;
    int64_t i;
    double d;
    engine::tmx::parseUint32(text, u);
    engine::tmx::parseInt(text, i);
    if (engine::tmx::parseDouble(text, d) && !std::isfinite(d)) std::abort();
    return 0;
}
