/*
 * Turns whole strings into numbers through the C library, writing `out` only on success, so a
 * refused text leaves the caller's value as it was.
 */
#include "tools/common/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tools {

bool parseLong(const std::string& text, long* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // A successful strtol leaves errno alone, so an older error would refuse good input.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *out = value;
    return true;
}

bool parseDouble(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

}  // namespace tools
