#include "runtime/dw/exchange/import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/reader.h"

namespace rt::dw::exchange {
namespace {

// The whole file, or nullopt with `error` set.
std::optional<std::string> load(const std::filesystem::path& path, const std::string& name,
                                std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = "无法读取文件“" + name + "”：" + why;
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            error = "文件“" + name + "”不存在";
            return std::nullopt;
        }
        return refuse(std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("不是普通文件");
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (true) {
        if (done == bytes.size()) bytes.resize(done + 65536);  // the file may have grown
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return refuse(std::strerror(err));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

}  // namespace

ImportResult import_file(const std::filesystem::path& path, std::span<const Column> columns,
                         std::string_view file_name) {
    const std::string name = file_name.empty() ? path.filename().string() : std::string(file_name);
    ImportResult result;
    auto bytes = load(path, name, result.error);
    if (!bytes) {
        result.code = -1;
        return result;
    }
    try {
        result.rows = read(*bytes, columns, name);
    } catch (const ExchangeError& e) {
        result.code = -3;
        result.error = e.what();
        return result;
    }
    result.code = result.rows.empty() ? -2 : static_cast<long>(result.rows.size());
    return result;
}

}  // namespace rt::dw::exchange
