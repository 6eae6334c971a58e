// Writing JSON text: the one escaping every tool and trace line uses.
#pragma once

#include <string>

namespace engine {

// Appends `text` to `out` as a JSON string literal (quotes included); bytes that are
// not valid UTF-8 become U+FFFD, so the output is valid JSON whatever the text holds.
void appendJsonString(std::string& out, const std::string& text);

// `text` as a JSON string literal.
std::string jsonQuote(const std::string& text);

// Appends a number with at most two decimals, no trailing zeros, never "-0", and 0
// for values that are not finite.
void appendJsonNumber(std::string& out, double value);

}  // namespace engine
