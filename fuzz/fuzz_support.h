// Shared pieces of the fuzzing harnesses: a quiet log, a private scratch folder, and a
// way to cut one input into several fields.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/log.h"

namespace fuzzing {

// Log lines are dropped: a harness checks results, and printing them would slow it down.
inline void quietLog() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
}

// A folder of this process under $TMPDIR (or /tmp), made once.
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string d = std::string(base && *base ? base : "/tmp") + "/candy-fuzz-" +
                        std::to_string(::getpid());
        std::string command = "mkdir -p '" + d + "'";
        if (std::system(command.c_str()) != 0) std::abort();
        return d;
    }();
    return dir;
}

inline void writeFile(const std::string& path, const uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// Reads fields off the front of an input: single bytes, and parts that end at a NUL byte.
class Fields {
  public:
    Fields(const uint8_t* data, std::size_t size)
        : text_(reinterpret_cast<const char*>(data), size) {}

    uint8_t byte() {
        if (text_.empty()) return 0;
        auto b = static_cast<uint8_t>(text_.front());
        text_.remove_prefix(1);
        return b;
    }
    std::string part() {
        std::size_t end = text_.find('\0');
        std::string out(text_.substr(0, end));
        text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
        return out;
    }
    std::vector<std::string> parts() {
        std::vector<std::string> out;
        while (!text_.empty()) out.push_back(part());
        return out;
    }
    std::string rest() {
        std::string out(text_);
        text_ = {};
        return out;
    }
    bool empty() const { return text_.empty(); }

  private:
    std::string_view text_;
};

}  // namespace fuzzing
