#include "engine/platform/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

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

}  // namespace engine
