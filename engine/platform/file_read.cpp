#include "engine/platform/file_read.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace engine {
namespace {

template <class Buffer>
bool readInto(const std::string& path, std::size_t maxBytes, Buffer& out, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = "cannot open file";
        return false;
    }
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = "file is too large";
        return false;
    }
    out.resize(static_cast<std::size_t>(info.st_size));
    if (std::fread(out.data(), 1, out.size(), file.get()) != out.size()) {
        error = "cannot read file";
        return false;
    }
    return true;
}

}  // namespace

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out,
                   std::string& error) {
    return readInto(path, maxBytes, out, error);
}

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out,
                   std::string& error) {
    return readInto(path, maxBytes, out, error);
}

}  // namespace engine
