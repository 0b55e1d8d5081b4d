/*
 * Reads and writes GBK text files while callers work in UTF-8. Reading loads the whole file, cuts
 * it into raw lines and decodes them one by one, giving up at the first bad line. A TextWriter
 * owns a locked descriptor from open() to close(), with fd_ at -1 while closed, and write_line()
 * encodes a line completely before its first byte goes out.
 */
#include "runtime/sys/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "runtime/base/gbk.h"
#include "runtime/sys/files.h"
#include "runtime/sys/held_files.h"

namespace rt::sys {
namespace {

std::string quoted(const fs::path& p) {
    return "“" + p.string() + "”";
}

std::string reason(int err) {
    return std::system_category().message(err);
}

}  // namespace

// The lines are views into `bytes`, so the caller must keep that buffer alive and unchanged while
// using them.
std::vector<RawLine> split_lines(std::string_view bytes) {
    std::vector<RawLine> lines;
    while (!bytes.empty()) {
        std::size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            lines.push_back({bytes, {}});
            break;
        }
        // For "ab\r\n", lf is 3 and text_end is 2: the text is "ab" and the end "\r\n". The lf > 0
        // test covers a line that is only LF.
        std::size_t text_end = lf > 0 && bytes[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back({bytes.substr(0, text_end), bytes.substr(text_end, lf + 1 - text_end)});
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

std::string malformed_line_message(const fs::path& file, std::size_t line,
                                   const std::string& reason) {
    return "文件" + quoted(file) + "第 " + std::to_string(line) + " 行：" + reason;
}

TextLines read_text_lines(const fs::path& file) {
    TextLines out;
    std::string bytes;
    if (out.status = read_file(file, bytes); !out.status.ok()) return out;
    auto raw = split_lines(bytes);
    out.lines.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        try {
            out.lines.push_back(gbk::decode(raw[i].text));
        } catch (const gbk::EncodingError& e) {
            // Lines already decoded are dropped, so a failure never comes with partial content;
            // the message counts lines from 1.
            out.lines.clear();
            out.status =
                Status::failure(Fault::malformed, malformed_line_message(file, i + 1, e.what()));
            return out;
        }
    }
    return out;
}

TextWriter::~TextWriter() {
    if (is_open()) (void)close();
}

Status TextWriter::open(const fs::path& file) {
    if (is_open()) (void)close();
    if (Status held = refuse_held(file, "写入"); !held.ok()) return held;
    // Opened without O_TRUNC: emptying waits until the lock is held, or a refused open would wipe
    // what another writer is writing.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return Status::failure(Fault::io, "无法创建文件" + quoted(file) + "：" + reason(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Status::failure(Fault::io, "文件" + quoted(file) + "正被写入，无法打开");
    }
    if (::ftruncate(fd, 0) != 0) {
        int err = errno;
        ::close(fd);
        return Status::failure(Fault::io, "无法清空文件" + quoted(file) + "：" + reason(err));
    }
    // Set only after every step succeeded, so a failed open leaves the writer closed.
    fd_ = fd;
    file_ = file;
    return Status::success();
}

Status TextWriter::write_line(std::string_view utf8) {
    if (!is_open()) return Status::failure(Fault::io, "文件未打开，无法写入");
    std::string bytes;
    try {
        bytes = gbk::encode(utf8) + "\r\n";
    } catch (const gbk::EncodingError& e) {
        return Status::failure(Fault::refused, "写入文件" + quoted(file_) + "失败：" + e.what());
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
        // write() may take fewer bytes than offered, so the loop goes on with the rest and repeats
        // a call that a signal interrupted.
        ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            return Status::failure(Fault::io,
                                   "写入文件" + quoted(file_) + "失败：" + reason(errno));
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return Status::success();
}

Status TextWriter::close() {
    if (!is_open()) return Status::success();
    int fd = fd_;
    // Reset before closing, so that a failed close is not repeated by the destructor on a number
    // the system may have reused.
    fd_ = -1;
    if (::close(fd) != 0)
        return Status::failure(Fault::io, "写入文件" + quoted(file_) + "失败：" + reason(errno));
    return Status::success();
}

}  // namespace rt::sys
