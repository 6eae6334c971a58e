// Reading a whole content file into memory, with the checks every loader needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads the regular file at `path` into `out`. Refuses files larger than `maxBytes`, and
// anything that is not a regular file (folders, named pipes, devices) without waiting on it.
// On failure returns false and sets `error` to a short reason for the log line ("cannot open file",
// "not a regular file", ...).
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out,
                   std::string& error);
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out,
                   std::string& error);

// True when `path` is a regular file that can be opened for reading; checked before a path
// is handed to a library that opens it itself (fonts, sounds). False with the reason otherwise.
bool isRegularFile(const std::string& path, std::string& error);

}  // namespace engine
