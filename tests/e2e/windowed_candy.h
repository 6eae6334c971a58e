// The built game in a real window on a private X server, as a player would run it, and what
// its window shows. Include it after the engine's and desktop's headers: Xlib's macros (None,
// Bool, Status) clash with names in them.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host_support.h"

// Xlib's macros (None, Bool, Status) clash with names in other headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace hosttest {

inline void pause(int ms) { ::usleep(static_cast<useconds_t>(ms) * 1000); }

// The game, started on `display` with its output kept in `dir` and `more` arguments; ended
// (as a player closing it would) when it goes out of scope unless it was ended before.
class WindowedCandy {
  public:
    WindowedCandy(const std::string& display, const std::string& dir,
                  const std::vector<std::string>& more = {})
        : dir_(dir) {
        std::vector<std::string> env = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                                        "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "DISPLAY=", 8) && std::strncmp(*e, "SDL_VIDEODRIVER=", 16) &&
                std::strncmp(*e, "SDL_AUDIODRIVER=", 16)) {
                env.emplace_back(*e);
            }
        }
        std::vector<std::string> args = {std::string(CANDY_BINARY_DIR) + "/desktop/candy",
                                         "--resources",
                                         CANDY_RESOURCES,
                                         "--data",
                                         dir,
                                         "--mute"};
        args.insert(args.end(), more.begin(), more.end());
        const std::string errPath = dir + "/stderr.txt";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            FILE* err = std::freopen(errPath.c_str(), "w", stderr);
            FILE* out = std::freopen((dir + "/stdout.txt").c_str(), "w", stdout);
            (void)err, (void)out;
            std::vector<char*> argv, envp;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
            argv.push_back(nullptr);
            envp.push_back(nullptr);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~WindowedCandy() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    WindowedCandy(const WindowedCandy&) = delete;
    WindowedCandy& operator=(const WindowedCandy&) = delete;

    bool started() const { return pid_ > 0; }
    // Asks the game to close and waits for it: its exit status, or -1 when it did not end.
    int close() {
        ::kill(pid_, SIGTERM);
        for (int tries = 0; tries < 500; ++tries) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            pause(10);
        }
        return -1;
    }
    std::string errors() const { return readFile(dir_ + "/stderr.txt"); }

  private:
    pid_t pid_ = -1;
    std::string dir_;
};

// The game's mapped top-level window (no window manager runs, so it is a child of the
// root); 0 until there is one.
inline Window gameWindow(Display* display) {
    Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return 0;
    }
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
            XFetchName(display, children[i], &name) && name) {
            if (std::string(name) == "Temko Candy") found = children[i];
        }
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

// Waits up to 15 s for the game's window to be mapped; 0 when it never was.
inline Window waitForGameWindow(Display* display) {
    Window game = 0;
    for (int tries = 0; tries < 300 && !game; ++tries) {
        pause(50);
        game = gameWindow(display);
    }
    return game;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    bool operator==(const Picture&) const = default;
    // Whether the whole picture is one colour (a window nothing was drawn in).
    bool flat() const {
        for (uint32_t p : rgb) {
            if (p != rgb.front()) return false;
        }
        return true;
    }
    // The pixels of the rectangle that differ from `other`'s.
    int differentIn(const Picture& other, int x0, int y0, int w, int h) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const size_t i = static_cast<size_t>(y) * width + x;
                n += rgb[i] != other.rgb[i];
            }
        }
        return n;
    }
};

// The window's pixels as the server holds them; empty when they cannot be read.
inline Picture windowPicture(Display* display, Window window) {
    Picture picture;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return picture;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = a.width;
    picture.height = a.height;
    picture.rgb.reserve(static_cast<size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            picture.rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
        }
    }
    XDestroyImage(image);
    return picture;
}

// Waits for the window to show a picture that stays as it is (a still screen): the same
// picture read again `held` times on end, 100 ms apart, within `tries` reads; empty when it
// did not settle.
inline Picture stillPicture(Display* display, Window window, int held = 1, int tries = 100) {
    Picture last;
    for (int same = 0; tries > 0; --tries) {
        pause(100);
        Picture now = windowPicture(display, window);
        same = !now.rgb.empty() && !now.flat() && now == last ? same + 1 : 0;
        if (same == held) return now;
        last = std::move(now);
    }
    return {};
}

// Waits until the window shows `expected` again; the last picture read.
inline Picture waitFor(Display* display, Window window, const Picture& expected) {
    Picture now;
    for (int tries = 0; tries < 100; ++tries) {
        now = windowPicture(display, window);
        if (now == expected) break;
        pause(50);
    }
    return now;
}

}  // namespace hosttest
