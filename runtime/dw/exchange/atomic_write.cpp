/*
 * Fills a temporary file made by mkstemp, sets its permissions, flushes and closes it, and only
 * then renames it, so the target's name never points at partial contents. Failures before the
 * close go through discard; later ones unlink the file themselves, as the descriptor is already
 * given up.
 */
#include "runtime/dw/exchange/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/dw/exchange/error.h"

namespace rt::dw::exchange {
namespace {

[[noreturn]] void fail_errno(const std::string& what, int err) {
    throw ExchangeError({}, what + "：" + std::strerror(err));
}

}  // namespace

void write_atomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // It lies in the target's own folder because rename cannot cross file systems.
    std::string tmp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) fail_errno("无法在目标文件夹中建立临时文件", errno);
    auto discard = [&](const std::string& what, int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        fail_errno(what, err);
    };
    // One write may take only part of the bytes, so the loop goes on from where it stopped.
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            discard("写入失败", errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file readable by its owner only; give it the usual permissions.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0644.
    if (::fchmod(fd, 0666 & ~mask) != 0) discard("无法设置文件权限", errno);
    if (::fsync(fd) != 0) discard("写入磁盘失败", errno);
    if (::close(fd) != 0) {
        // Saved first, since unlink may overwrite errno.
        int err = errno;
        ::unlink(tmp.c_str());
        fail_errno("写入失败", err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        fail_errno("无法替换目标文件", err);
    }
}

}  // namespace rt::dw::exchange
