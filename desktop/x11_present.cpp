#include "desktop/x11_present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/platform/log.h"

namespace desktop {
namespace {

// How long a frame waits for the server to take the last one before the path is given up.
constexpr int kAnswerTimeoutMs = 2000;

// Xlib's default error handler ends the process. Errors on our own connection are kept
// here instead and turn the path off; errors on any other connection (SDL's) go on to the
// handler that was there before.
Display* ownDisplay = nullptr;
int ownError = 0;  // the first error code seen since the last check
XErrorHandler previousHandler = nullptr;

int keepOwnErrors(Display* display, XErrorEvent* event) {
    if (display == ownDisplay) {
        if (ownError == 0) ownError = event->error_code;
        return 0;
    }
    return previousHandler ? previousHandler(display, event) : 0;
}

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

std::string errorText(Display* display, int code) {
    char text[128] = "";
    XGetErrorText(display, code, text, sizeof text);
    return text;
}

}  // namespace

std::string x11PresentRefusal(const char* request, const char* videoDriver,
                              const char* displayName) {
    if (request && std::strcmp(request, "sdl") == 0) return "CANDY_PRESENT=sdl asks for it";
    if (request && *request && std::strcmp(request, "x11") != 0) {
        return std::string("CANDY_PRESENT=") + engine::shownValue(request) +
               " is neither x11 nor sdl";
    }
    if (!videoDriver || std::strcmp(videoDriver, "x11") != 0) {
        return std::string("the video driver is ") + (videoDriver ? videoDriver : "unknown") +
               ", not x11";
    }
    if (!displayName || !*displayName) return "the X display has no name";
    if (!(displayName[0] == ':' || startsWith(displayName, "unix:"))) {
        return std::string("the X display ") + engine::shownValue(displayName) +
               " is not on this machine";
    }
    return "";
}

bool drawableImageLayout(int bitsPerPixel, unsigned long redMask, unsigned long greenMask,
                         unsigned long blueMask, bool leastSignificantByteFirst) {
    return bitsPerPixel == 32 && redMask == 0xff0000 && greenMask == 0xff00 && blueMask == 0xff &&
           leastSignificantByteFirst == (std::endian::native == std::endian::little);
}

void ringCopies(const std::vector<SDL_Rect>& rects, const RowRing& ring,
                std::vector<ImageCopy>& out) {
    out.clear();
    const int ringEnd = ring.top + ring.rows;
    for (const SDL_Rect& r : rects) {
        const int end = r.y + r.h;
        for (int y = r.y; y < end;) {
            int next = end, from = y;
            if (ring.rows > 0 && y < ring.top) {
                next = std::min(end, ring.top);
            } else if (ring.rows > 0 && y < ringEnd) {
                // Stored from row `k` of the ring on, up to its end at most.
                const int k = (y - ring.top + ring.first) % ring.rows;
                from = ring.top + k;
                next = std::min({end, ringEnd, y + ring.rows - k});
            }
            out.push_back({r.x, y, r.w, next - y, from});
            y = next;
        }
    }
}

struct X11Present::Connection {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    int completionType = 0;  // the ShmCompletion event's number on this connection
    XShmSegmentInfo shm{};
    XImage* image = nullptr;
    bool attached = false;  // the server holds the image's memory
    bool pending = false;   // a show the server has not finished with yet
};

X11Present::X11Present(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

std::unique_ptr<X11Present> X11Present::open(SDL_Window* window, std::string& why) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* displayName = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const bool x11Window = driver && std::strcmp(driver, "x11") == 0 &&
                           SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
    if (x11Window) displayName = XDisplayString(info.info.x11.display);
    why = x11PresentRefusal(SDL_getenv("CANDY_PRESENT"), driver, displayName);
    if (!why.empty()) return nullptr;
    if (ownDisplay) {
        why = "another window already shows through it";
        return nullptr;
    }

    auto x = std::make_unique<Connection>();
    x->display = XOpenDisplay(displayName);
    if (!x->display) {
        why = std::string("cannot open a second connection to ") + displayName;
        return nullptr;
    }
    ownDisplay = x->display;
    ownError = 0;
    previousHandler = XSetErrorHandler(keepOwnErrors);
    std::unique_ptr<X11Present> present(new X11Present(std::move(x)));
    Connection& c = *present->x_;
    c.window = info.info.x11.window;

    // Asked by name first: Xlib's own query says on stderr when the extension is missing.
    int opcode = 0, firstEvent = 0, firstError = 0;
    int major = 0, minor = 0;
    Bool sharedPixmaps = False;
    if (!XQueryExtension(c.display, "MIT-SHM", &opcode, &firstEvent, &firstError) ||
        !XShmQueryVersion(c.display, &major, &minor, &sharedPixmaps)) {
        why = "the X server has no MIT-SHM";
        return nullptr;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(c.display, c.window, &attributes) || ownError) {
        why = "the window cannot be seen from a second connection";
        return nullptr;
    }
    c.visual = attributes.visual;
    c.depth = attributes.depth;
    c.completionType = XShmGetEventBase(c.display) + ShmCompletion;
    XGCValues values;
    values.graphics_exposures = False;
    c.gc = XCreateGC(c.display, c.window, GCGraphicsExposures, &values);
    if (!present->resize(attributes.width, attributes.height, why)) return nullptr;
    return present;
}

X11Present::~X11Present() {
    Connection& c = *x_;
    // The server may still be reading the pixels of the last frame.
    if (c.pending) waitIdle();
    releaseImage();
    if (c.gc) XFreeGC(c.display, c.gc);
    XCloseDisplay(c.display);
    // Put the handler back, unless someone has set another since.
    XErrorHandler current = XSetErrorHandler(previousHandler);
    if (current != keepOwnErrors) XSetErrorHandler(current);
    ownDisplay = nullptr;
    previousHandler = nullptr;
}

void X11Present::releaseImage() {
    Connection& c = *x_;
    if (!c.image) return;
    if (c.attached) {
        XShmDetach(c.display, &c.shm);
        XSync(c.display, False);
        c.attached = false;
    }
    if (c.shm.shmaddr && c.shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(c.shm.shmaddr);
    c.shm = XShmSegmentInfo{};
    // Only the image's own record is Xlib's to free: its pixels are the shared memory, and it
    // points at our segment record.
    XFree(c.image);
    c.image = nullptr;
}

bool X11Present::resize(int width, int height, std::string& why) {
    Connection& c = *x_;
    if (!waitIdle()) {
        why = "the X server did not take the last frame";
        return false;
    }
    releaseImage();
    if (width <= 0 || height <= 0) {
        why = "the window has no pixels (" + std::to_string(width) + " x " +
              std::to_string(height) + ")";
        return false;
    }
    c.image = XShmCreateImage(c.display, c.visual, static_cast<unsigned>(c.depth), ZPixmap, nullptr,
                              &c.shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!c.image) {
        why = "the X server gives no shared image of the window's format";
        return false;
    }
    if (!drawableImageLayout(c.image->bits_per_pixel, c.image->red_mask, c.image->green_mask,
                             c.image->blue_mask, c.image->byte_order == LSBFirst)) {
        why = "the window's pixels are " + std::to_string(c.image->bits_per_pixel) +
              "-bit, not 32-bit RGB";
        releaseImage();
        return false;
    }
    const size_t bytes = static_cast<size_t>(c.image->bytes_per_line) * c.image->height;
    c.shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (c.shm.shmid < 0) {
        why = std::string("no shared memory (") + std::strerror(errno) + ")";
        releaseImage();
        return false;
    }
    c.shm.shmaddr = static_cast<char*>(shmat(c.shm.shmid, nullptr, 0));
    if (c.shm.shmaddr == reinterpret_cast<char*>(-1)) {
        why = std::string("cannot map shared memory (") + std::strerror(errno) + ")";
        shmctl(c.shm.shmid, IPC_RMID, nullptr);
        releaseImage();
        return false;
    }
    c.image->data = c.shm.shmaddr;
    c.shm.readOnly = False;
    ownError = 0;
    XShmAttach(c.display, &c.shm);
    XSync(c.display, False);
    // The segment goes away once both sides let go of it, even if we are killed.
    shmctl(c.shm.shmid, IPC_RMID, nullptr);
    if (ownError) {
        why = "the X server cannot attach shared memory (" + errorText(c.display, ownError) + ")";
        ownError = 0;
        releaseImage();
        return false;
    }
    c.attached = true;
    return true;
}

uint32_t* X11Present::pixels() const { return reinterpret_cast<uint32_t*>(x_->image->data); }
int X11Present::width() const { return x_->image->width; }
int X11Present::height() const { return x_->image->height; }
int X11Present::pitch() const { return x_->image->bytes_per_line; }

void X11Present::show(const std::vector<ImageCopy>& copies) {
    Connection& c = *x_;
    if (copies.empty()) return;
    // The server answers only the last copy: it handles a connection's requests in order.
    for (size_t i = 0; i < copies.size(); ++i) {
        const ImageCopy& r = copies[i];
        XShmPutImage(c.display, c.window, c.gc, c.image, r.x, r.fromY, r.x, r.y,
                     static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                     i + 1 == copies.size() ? True : False);
    }
    c.pending = true;
    XFlush(c.display);
}

bool X11Present::waitIdle() {
    Connection& c = *x_;
    // The time-out runs on the clock, not in steps: a connection that keeps bringing
    // something else must not keep the wait going.
    const auto start = std::chrono::steady_clock::now();
    while (true) {
        while (c.pending && XPending(c.display) > 0) {
            XEvent event;
            XNextEvent(c.display, &event);
            if (event.type == c.completionType) c.pending = false;
        }
        if (ownError) {
            engine::log("desktop: the X server refused a frame (%s)",
                        errorText(c.display, ownError).c_str());
            ownError = 0;
            c.pending = false;
            return false;
        }
        if (!c.pending) return true;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        if (waited >= kAnswerTimeoutMs) {
            engine::log("desktop: the X server did not take a frame in %d ms",
                        static_cast<int>(waited));
            c.pending = false;
            return false;
        }
        pollfd wait{ConnectionNumber(c.display), POLLIN, 0};
        ::poll(&wait, 1, static_cast<int>(kAnswerTimeoutMs - waited));
    }
}

}  // namespace desktop
