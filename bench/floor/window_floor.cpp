// The least a frame in a window costs here: an X client with nothing else to do wakes on a
// 60 Hz beat, looks for events, changes one rectangle, hands it to the server through shared
// memory, waits for the server's answer and sleeps again. Measured beside the game and
// gweled (scripts/bench-window floor), it shows how much of a frame's processor time is the
// window system's before anything is drawn.
//
//   window_floor [SECONDS [WIDTH HEIGHT]]   (default 60 s, a 440 x 180 rectangle: the title's logo)
//
// Prints the frames shown and the processor time a frame took over the run.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int kWidth = 480, kHeight = 800;
constexpr long kFrameNs = 16'666'667;

double processorSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

double seconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

int fail(const char* why) {
    std::fprintf(stderr, "window_floor: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const double runSeconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const int rectWidth = argc > 3 ? std::atoi(argv[2]) : 440;
    const int rectHeight = argc > 3 ? std::atoi(argv[3]) : 180;
    if (runSeconds <= 0.0 || rectWidth < 1 || rectHeight < 1 || rectWidth > kWidth - 8 ||
        rectHeight > kHeight) {
        return fail("usage: window_floor [SECONDS [WIDTH HEIGHT]] (a rectangle inside 472 x 800)");
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return fail("cannot open the display");
    if (!XShmQueryExtension(display)) return fail("the X server has no shared memory images");
    const int screen = DefaultScreen(display);
    if (DefaultDepth(display, screen) != 24) return fail("the screen is not 24 bits deep");
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0, 0, 0);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify) break;
    }

    XShmSegmentInfo shm{};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, nullptr,
                                    &shm, kWidth, kHeight);
    if (!image) return fail("cannot make a shared memory image");
    shm.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * kHeight, IPC_CREAT | 0600);
    if (shm.shmid < 0) return fail("cannot make a shared memory segment");
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    XShmAttach(display, &shm);
    XSync(display, False);
    shmctl(shm.shmid, IPC_RMID, nullptr);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    const int completion = XShmGetEventBase(display) + ShmCompletion;

    auto row = [&](int y) {
        return reinterpret_cast<uint32_t*>(image->data +
                                           static_cast<ptrdiff_t>(y) * image->bytes_per_line);
    };
    // A picture that is not one flat colour, so the window counts as drawn.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            row(y)[x] = 0xFF000000u | uint32_t(x & 0xFF) << 8 | (y & 0xFF);
    }
    XShmPutImage(display, window, gc, image, 0, 0, 0, 0, kWidth, kHeight, False);
    XSync(display, False);

    timespec next{}, start{}, now{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    start = next;
    const double startCpu = processorSeconds();
    long frames = 0;
    do {
        next.tv_nsec += kFrameNs;
        if (next.tv_nsec >= 1'000'000'000) {
            next.tv_nsec -= 1'000'000'000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        // The rectangle moves a pixel a frame and changes colour, as a hopping logo would.
        const int x = 4 + static_cast<int>(frames & 3), y = (kHeight - rectHeight) / 2;
        for (int r = 0; r < rectHeight; ++r) {
            std::memset(row(y + r) + x, static_cast<int>(frames & 0x7F),
                        static_cast<size_t>(rectWidth) * sizeof(uint32_t));
        }
        XShmPutImage(display, window, gc, image, x, y, x, y, static_cast<unsigned>(rectWidth),
                     static_cast<unsigned>(rectHeight), True);
        XFlush(display);
        for (bool answered = false; !answered;) {
            XEvent event;
            XNextEvent(display, &event);
            answered = event.type == completion;
        }
        ++frames;
        clock_gettime(CLOCK_MONOTONIC, &now);
    } while (seconds(now) - seconds(start) < runSeconds);
    const double cpu = processorSeconds() - startCpu;
    std::printf("window_floor: %ld frames in %.1f s, %.1f us of processor time a frame\n", frames,
                seconds(now) - seconds(start), cpu * 1e6 / static_cast<double>(frames));
    XShmDetach(display, &shm);
    shmdt(shm.shmaddr);
    XCloseDisplay(display);
    return 0;
}
