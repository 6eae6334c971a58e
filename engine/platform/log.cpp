/*
 * Formats printf-style messages and hands each to the installed sink, or prints it on standard
 * error with its level when there is none. `log`, `logAt` and a failed `assertLog` all end in
 * `emit`, and `setLogSink` swaps the one process-wide sink they share.
 */
#include "engine/platform/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

// Built on first use, so a message logged during static initialisation finds a constructed sink.
LogSink& sink() {
    static LogSink s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void emit(LogLevel level, const char* format, va_list args) {
    char buffer[2048];
    // Cuts a message at 2047 bytes and still terminates it.
    vsnprintf(buffer, sizeof buffer, format, args);
    if (sink()) {
        sink()(level, buffer);
    } else {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), buffer);
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::Info, format, args);
    va_end(args);
}

void logAt(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(level, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

bool assertLog(bool condition, const char* source, const char* message) {
    if (!condition) logAt(LogLevel::Error, "assertion failed in %s: %s", source, message);
    return condition;
}

std::string shownValue(const std::string& value) {
    // Up to about 32 characters of the value, control characters written as escapes so the
    // message stays one readable line; a longer value is cut (never inside a UTF-8 sequence)
    // and its length given.
    constexpr std::size_t kShownChars = 32;
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    // The limit is checked before each byte and an escape adds four characters, so the text can
    // reach 35: 31 plain ones and one escape.
    for (; i < value.size() && out.size() < kShownChars; ++i) {
        // Where char is signed, UTF-8 bytes would compare below 0x20 and be escaped without this
        // cast.
        auto u = static_cast<unsigned char>(value[i]);
        if (u >= 0x20 && u != 0x7f) {
            out += value[i];
        } else {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    if (i == value.size()) return out;
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    // The loop above took the trailing continuation bytes; this takes their lead byte, so a
    // multi-byte character at the cut goes entirely. Forty letters "a" come out as 32 of them and
    // "... (40 bytes)".
    if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    return out + "... (" + std::to_string(value.size()) + " bytes)";
}

}  // namespace engine
