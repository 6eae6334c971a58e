// The script parser of candy's offscreen runs: any text gives commands or "line N: reason",
// the reason stays short however long the line, and every command it reads is written back
// (as a recording does) to a line that reads as the same command.
#include <cstdlib>
#include <sstream>

#include "desktop/script.h"
#include "fuzz_support.h"

namespace {

bool same(const desktop::ScriptCommand& a, const desktop::ScriptCommand& b) {
    return a.kind == b.kind && a.from.x == b.from.x && a.from.y == b.from.y && a.to.x == b.to.x &&
           a.to.y == b.to.y && a.file == b.file && a.ok == b.ok &&
           desktop::formatCommand(a) == desktop::formatCommand(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    desktop::ScriptResult result = desktop::parseScript(in);
    if (!result.error.empty()) {
        if (result.error.rfind("line ", 0) != 0 || result.errorLine < 1) std::abort();
        if (result.error.size() > 300) std::abort();
        return 0;
    }
    for (const desktop::ScriptCommand& command : result.commands) {
        desktop::LineResult back = desktop::parseScriptLine(desktop::formatCommand(command));
        if (!back.isCommand || !same(back.command, command)) std::abort();
        if (command.seconds < 0 || desktop::framesFor(command.seconds) < 0) std::abort();
    }
    return 0;
}
