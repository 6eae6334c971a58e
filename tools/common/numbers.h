// Numbers given on the tools' command lines, read whole: "2x", "" or a value out of range
// is refused rather than read as far as it goes.
#pragma once

#include <string>

namespace tools {

// A decimal integer that fits a long.
bool parseLong(const std::string& text, long* out);

// A finite decimal number; nan and inf are refused.
bool parseDouble(const std::string& text, double* out);

}  // namespace tools
