#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/host.h"

namespace {

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Two things the X libraries do on every start that the game never uses, set aside
// before any of them run (this process only):
// - Xlib's input method reads the locale's whole compose table (half a megabyte of
//   text, about 7 ms) so that dead keys can build letters; the game takes no typed text.
// - Without a session bus to talk to, D-Bus forks and execs dbus-launch (a few ms, and
//   a bus daemon left running where it is installed) just to find none; nothing the
//   game uses lives on such a fresh bus. A session that has a bus keeps using it.
void skipUnusedDesktopServices() {
    if (!std::getenv("XCOMPOSEFILE")) setenv("XCOMPOSEFILE", "/dev/null", 1);
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime || !exists(std::string(runtime) + "/bus")) {
            setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    skipUnusedDesktopServices();
    return desktop::runCandy(std::vector<std::string>(argv + 1, argv + argc));
}
