// An X server of a test's own (Xvfb on a display number it picks itself), ended when the
// test ends, even when the test is killed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testx {

inline bool haveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// `sharedMemory` false starts it without MIT-SHM, as a display reached over the network
// would be.
class PrivateXServer {
  public:
    explicit PrivateXServer(bool sharedMemory = true) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server ends with the test even when the test is killed, and keeps quiet.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0) ::dup2(quiet, 1), ::dup2(quiet, 2);
            const std::string fd = std::to_string(fds[1]);
            std::vector<const char*> argv = {"Xvfb", "-displayfd",   fd.c_str(),  "-screen",
                                             "0",    "1024x1024x24", "-nolisten", "tcp"};
            if (!sharedMemory) argv.insert(argv.end(), {"-extension", "MIT-SHM"});
            argv.push_back(nullptr);
            ::execvp("Xvfb", const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The server writes its display number once it takes connections, then a line end
        // on its own: it gives up if the pipe is closed before that has gone too.
        std::string line;
        char c = 0;
        pollfd ready{fds[0], POLLIN, 0};
        while (pid_ > 0 && line.size() < 16 && ::poll(&ready, 1, 20000) > 0 &&
               ::read(fds[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        ::close(fds[0]);
        if (c == '\n' && !line.empty()) name_ = ":" + line;
    }
    ~PrivateXServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    const std::string& name() const { return name_; }  // empty when it did not start

  private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace testx
