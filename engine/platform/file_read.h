// Reading a whole content file into memory, with the checks every loader needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads the regular file at `path` into `out`. Refuses files larger than `maxBytes`.
// On failure returns false and sets `error` to a short reason for the log line.
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out,
                   std::string& error);
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out,
                   std::string& error);

}  // namespace engine
