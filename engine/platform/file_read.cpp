#include "engine/platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens `path` without waiting (a named pipe with no writer would otherwise hold the caller
// forever) and accepts it only when it is a regular file. Sets `size` to its length.
bool openRegular(const std::string& path, Descriptor& file, uint64_t& size, std::string& error) {
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0) {
        error = "cannot open file";
        return false;
    }
    struct stat info {};
    if (fstat(file.fd, &info) != 0) {
        error = "cannot open file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "not a regular file (a folder)" : "not a regular file";
        return false;
    }
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

template <class Buffer>
bool readInto(const std::string& path, std::size_t maxBytes, Buffer& out, std::string& error) {
    Descriptor file;
    uint64_t size = 0;
    if (!openRegular(path, file, size, error)) return false;
    if (size > maxBytes) {
        error = "file is too large";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(file.fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot read file";
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool isRegularFile(const std::string& path, std::string& error) {
    Descriptor file;
    uint64_t size = 0;
    return openRegular(path, file, size, error);
}

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out,
                   std::string& error) {
    return readInto(path, maxBytes, out, error);
}

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out,
                   std::string& error) {
    return readInto(path, maxBytes, out, error);
}

}  // namespace engine
