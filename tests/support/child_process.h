#pragma once
// Work run in a child process, for tests of what a file size limit or a kill does to it. The
// child reports through its exit code only (its test assertions would not reach the parent);
// it ends with _exit, so nothing of the parent's state is torn down twice.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace childtest {

// A one-way signal between a parent and a child: made before the fork, sent by one side,
// received by the other.
class Signal {
  public:
    Signal() {
        if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Signal() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void send() {
        char c = '.';
        (void)!::write(fds_[1], &c, 1);
    }
    // True once the signal came; false when none came within `timeout_ms`.
    bool receive(int timeout_ms = 60000) {
        pollfd p{fds_[0], POLLIN, 0};
        char c = 0;
        return ::poll(&p, 1, timeout_ms) == 1 && ::read(fds_[0], &c, 1) == 1;
    }

  private:
    int fds_[2];
};

// Starts `body` in a child process; with `file_size_limit` the child can write no file
// beyond that many bytes, and a write past it fails as on a full disk (EFBIG, no signal).
inline pid_t start(const std::function<int()>& body,
                   std::optional<rlim_t> file_size_limit = std::nullopt) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    int code = 99;
    try {
        if (file_size_limit) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{*file_size_limit, *file_size_limit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(98);
        }
        code = body();
    } catch (...) {
    }
    ::_exit(code);
}

// The child's exit code, or -1 when a signal ended it.
inline int wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `body` in a child process to its end; its exit code.
inline int run(const std::function<int()>& body,
               std::optional<rlim_t> file_size_limit = std::nullopt) {
    return wait(start(body, file_size_limit));
}

// Starts `body` in a child process and kills it (SIGKILL) after `after`, unless it ended first.
inline void kill_after(const std::function<int()>& body, std::chrono::microseconds after) {
    pid_t pid = start(body);
    std::this_thread::sleep_for(after);
    ::kill(pid, SIGKILL);
    wait(pid);
}

}  // namespace childtest
