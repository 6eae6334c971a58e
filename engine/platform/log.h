// The platform log. Every engine and game message goes through `log`, so tests
// can capture it and the desktop host prints it on standard error.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style message at info level.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style message at a given level.
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces where log lines go (null restores standard error). Returns the previous sink.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink setLogSink(LogSink sink);

// The assertion log: reports a failed condition with its source and carries on.
// Returns the condition, so callers can write `if (!assertLog(ok, "Classes/X", "...")) return;`.
bool assertLog(bool condition, const char* source, const char* message);

// A value as an error line shows it: whole when short, else its first bytes and its length,
// control characters escaped, so a runaway argument or script word stays one readable line.
std::string shownValue(const std::string& value);

}  // namespace engine
