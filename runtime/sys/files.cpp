/*
 * File operations for scripts that report failure as a Status with a message for the user, or as a
 * plain yes or no for simple queries. Operations that touch content or names first ask refuse_held
 * about the files involved, then check existence and kind, and only then act. Writing goes through
 * the atomic writer, which makes the held check itself. A rename across file systems is put
 * together from copy_file and delete_file.
 */
#include "runtime/sys/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "runtime/sys/atomic_file.h"
#include "runtime/sys/held_files.h"
#include "runtime/sys/paths.h"

namespace rt::sys {
namespace {

std::string quoted(const fs::path& p) {
    return "“" + p.string() + "”";
}

std::string reason(int err) {
    return describe_os_error(err);
}

// Closes the descriptor on every way out of a function, early returns and exceptions from a
// callback included. Not copyable, as two owners would close the same number twice.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Compares two files chunk by chunk (a database copy need not fit in memory twice).
bool same_content(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    if (!x || !y) return false;
    std::vector<char> bx(1 << 16), by(1 << 16);
    for (;;) {
        x.read(bx.data(), static_cast<std::streamsize>(bx.size()));
        y.read(by.data(), static_cast<std::streamsize>(by.size()));
        // The counts are compared first, so a file that ends earlier is found before its buffer's
        // stale tail could be looked at.
        if (x.gcount() != y.gcount() ||
            !std::equal(bx.begin(), bx.begin() + x.gcount(), by.begin()))
            return false;
        // A short last chunk sets eof together with the fail state, so eof has to be tested before
        // the streams' general state. Files of exactly 65536 bytes reach it one round later, with
        // two empty reads.
        if (x.eof() || y.eof()) return x.eof() && y.eof() && !x.bad() && !y.bad();
        if (!x || !y) return false;
    }
}

}  // namespace

// Follows links: a link to a missing file does not exist here, and a link to a folder counts as a
// folder.
bool file_exists(const fs::path& file) {
    std::error_code ec;
    auto st = fs::status(file, ec);
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

std::optional<std::uintmax_t> file_size(const fs::path& file) {
    if (!file_exists(file)) return std::nullopt;
    std::error_code ec;
    auto n = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    return n;
}

Status delete_file(const fs::path& file) {
    if (Status held = refuse_held(file, "删除"); !held.ok()) return held;
    std::error_code ec;
    // Looks at the link itself, not at what it points to, so a dangling link can be deleted and a
    // link to a folder is not taken for a folder.
    auto st = fs::symlink_status(file, ec);
    if (ec || !fs::exists(st))
        return Status::failure(Fault::not_found, "文件" + quoted(file) + "不存在");
    // Needed because fs::remove would also delete an empty folder.
    if (fs::is_directory(st))
        return Status::failure(Fault::refused, quoted(file) + "是文件夹，不是文件");
    if (!fs::remove(file, ec) || ec)
        return Status::failure(Fault::io, "无法删除文件" + quoted(file) + "：" + ec.message());
    return Status::success();
}

// Refuses in a fixed order: held files, missing source, copy onto itself, folder as target,
// existing target without `overwrite`. Only after that is anything written, and the result is read
// back and compared before success is reported.
Status copy_file(const fs::path& from, const fs::path& to, bool overwrite) {
    for (const auto& file : {from, to})
        if (Status held = refuse_held(file, "复制"); !held.ok()) return held;
    if (!file_exists(from))
        return Status::failure(Fault::not_found, "文件" + quoted(from) + "不存在");
    if (same_path(from, to))
        return Status::failure(Fault::refused, "不能把文件" + quoted(from) + "复制到它自身");
    std::error_code ec;
    bool existed = entry_exists(to);
    if (existed && fs::is_directory(to, ec))
        return Status::failure(Fault::refused, "目标" + quoted(to) + "是文件夹");
    if (existed && !overwrite)
        return Status::failure(Fault::exists, "目标文件" + quoted(to) + "已存在");

    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        // Removes a partial copy only if the target was not there before; a file that existed is
        // not deleted.
        if (!existed) fs::remove(to, ignored);
        return Status::failure(Fault::io,
                               "复制文件" + quoted(from) + "到" + quoted(to) + "失败：" + why);
    };
    // With `none`, fs::copy_file itself fails on an existing target, which covers one that appears
    // after the check above.
    auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    if (!fs::copy_file(from, to, options, ec) || ec) return fail(ec.message());
    // The copy can take over the source's read-only mode; adding these bits turns 0444 into 0644,
    // so its owner can write to it.
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec) return fail(ec.message());
    if (!same_content(from, to)) return fail("复制后的内容与原文件不一致");
    return Status::success();
}

Status rename_file(const fs::path& from, const fs::path& to) {
    for (const auto& file : {from, to})
        if (Status held = refuse_held(file, "改名"); !held.ok()) return held;
    if (!entry_exists(from))
        return Status::failure(Fault::not_found, "文件" + quoted(from) + "不存在");
    // A target that is the source under another spelling is let through, or a name could not be
    // changed to such a spelling.
    if (entry_exists(to) && !same_path(from, to))
        return Status::failure(Fault::exists, "目标文件" + quoted(to) + "已存在");
    if (from == to) return Status::success();
    std::error_code ec;
    fs::rename(from, to, ec);
    // rename cannot cross file systems. The source is deleted only after a verified copy; if that
    // deletion fails, its failure is returned and both files remain.
    if (ec == std::errc::cross_device_link) {
        if (Status s = copy_file(from, to, false); !s.ok()) return s;
        return delete_file(from);
    }
    if (ec)
        return Status::failure(
            Fault::io, "无法把" + quoted(from) + "改名为" + quoted(to) + "：" + ec.message());
    return Status::success();
}

bool set_file_attributes(const fs::path& file, unsigned /*attributes*/) {
    return file_exists(file);
}

// Collects the pieces of the streaming form below. After a failure midway `bytes` holds what was
// read up to then, so the Status has to be checked first.
Status read_file(const fs::path& file, std::string& bytes) {
    bytes.clear();
    return read_file(file, [&bytes](std::string_view piece) { bytes.append(piece); });
}

// Hands the file on in pieces of up to 64 KiB, so its size does not matter for memory. The view
// points into the local buffer and is valid only during the call; an empty file gives no call at
// all.
Status read_file(const fs::path& file, const std::function<void(std::string_view)>& piece) {
    if (Status held = refuse_held(file, "读取"); !held.ok()) return held;
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        Fault f = errno == ENOENT || errno == ENOTDIR ? Fault::not_found : Fault::io;
        return Status::failure(f, "无法打开文件" + quoted(file) + "：" + reason(errno));
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so it has to be recognised here to get a clear message.
    if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode))
        return Status::failure(Fault::io, quoted(file) + "是文件夹，不是文件");
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return Status::failure(Fault::io, "读取文件" + quoted(file) + "失败：" + reason(errno));
        }
        piece(std::string_view(buf, static_cast<std::size_t>(n)));
    }
    return Status::success();
}

// Turns the writer's exception into a Status. Its message already names the file, so it is passed
// on unchanged; a refusal for a held file arrives as Fault::io too.
Status write_file(const fs::path& file, std::string_view bytes) {
    try {
        write_file_atomically(file, bytes);
    } catch (const AtomicWriteError& e) {
        return Status::failure(Fault::io, e.what());
    }
    return Status::success();
}

}  // namespace rt::sys
