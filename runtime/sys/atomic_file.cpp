/*
 * Writes new content to a hidden temporary file and renames it over the target. The steps run in
 * the order constructor, write(), finish(), commit(), and commit() calls finish() itself if that
 * has not happened. fd_ and temp_ record what is still to be cleaned up: each is cleared once its
 * resource is gone, so discard() can run at any point and more than once. Temporary names are also
 * noted in a list through note_temporary and taken off it by temporary_gone.
 */
#include "runtime/sys/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "runtime/sys/held_files.h"
#include "runtime/sys/run_lock.h"

namespace rt::sys {

namespace fs = std::filesystem;

std::string describe_os_error(int errnum) {
    switch (errnum) {
        case ENOENT:
            return "文件或文件夹不存在";
        case EACCES:
        case EPERM:
            return "没有权限";
        case ENOSPC:
        case EDQUOT:
            return "磁盘空间不足";
        case EROFS:
            return "磁盘只能读不能写";
        case EISDIR:
            return "这是一个文件夹";
        case ENOTDIR:
            return "路径中有一项不是文件夹";
        case ENAMETOOLONG:
            return "文件名太长";
        case EEXIST:
            return "文件已存在";
        case EFBIG:
            return "文件超过了允许的大小";
        case EBUSY:
        case ETXTBSY:
            return "文件正在使用";
        case EIO:
            return "磁盘读写错误";
        case EMFILE:
        case ENFILE:
            return "打开的文件太多";
        default:
            return std::generic_category().message(errnum);
    }
}

namespace {

std::string write_error_text(const fs::path& target, int errnum) {
    return "无法写入文件“" + target.string() + "”：" + describe_os_error(errnum);
}

// ".<name>.<random>.tmp" beside the target: hidden, and on the same file system so that the
// rename is atomic.
fs::path temp_name_for(const fs::path& target, std::mt19937_64& random) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, ' ');
    // sizeof counts the closing NUL of the array, so one is taken off to keep it out of the name.
    for (char& c : suffix)
        c = letters[random() % (sizeof letters - 1)];
    // Cut to 200 bytes so that the 14 added ones stay within the usual limit of 255 for a file
    // name.
    std::string stem = target.filename().string().substr(0, 200);
    return target.parent_path() / ("." + stem + "." + suffix + ".tmp");
}

}  // namespace

// The held check comes before the temporary file is made, so a refusal leaves nothing to remove;
// the destructor does not run when a constructor throws.
AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
    if (Status held = refuse_held(target_, "写入"); !held.ok())
        throw AtomicWriteError(held.message);
    temp_ = create_temp_beside(target_, fd_);
}

AtomicFile::~AtomicFile() {
    discard();
}

// Shared by the destructor and fail(). After a commit both members are already cleared and nothing
// happens here. The name leaves the list only after the unlink, so a run killed in between still
// has the file listed.
void AtomicFile::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temporary_gone(temp_);
        temp_.clear();
    }
}

// Takes errno by value because the close and unlink in discard() may overwrite it.
void AtomicFile::fail(int errnum) {
    failed_ = true;
    discard();
    throw AtomicWriteError(write_error_text(target_, errnum));
}

void AtomicFile::write(std::string_view bytes) {
    if (failed_ || finished_ || fd_ < 0) throw AtomicWriteError(write_error_text(target_, EBADF));
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        // The system may take fewer bytes than offered; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AtomicFile::finish() {
    if (failed_ || finished_ || fd_ < 0) throw AtomicWriteError(write_error_text(target_, EBADF));
    if (::fsync(fd_) != 0) fail(errno);
    int fd = fd_;
    // Given up before the close: the number must not be closed again even if close reports an
    // error, as another open may have received it by then.
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
    finished_ = true;
}

void AtomicFile::commit() {
    if (!finished_) finish();
    // temp_ is empty after a commit, so a second one ends here.
    if (failed_ || temp_.empty()) throw AtomicWriteError(write_error_text(target_, EBADF));
    if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno);
    // The temporary name no longer exists after the rename; clearing temp_ keeps the destructor
    // from unlinking it.
    temporary_gone(temp_);
    temp_.clear();
    sync_folder(target_.parent_path());
}

fs::path create_temp_beside(const fs::path& target, int& fd) {
    if (target.filename().empty()) throw AtomicWriteError(write_error_text(target, EISDIR));
    std::mt19937_64 random(std::random_device{}());
    fs::path temp;
    fd = -1;
    // Only a name already taken (EEXIST) leads to another try; any other error ends the loop at
    // once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = temp_name_for(target, random);
        // Listed first: a run killed right after the file is made has it listed all the same.
        note_temporary(temp);
        // O_EXCL makes the open fail on an existing name, a link included, so no other file is
        // ever opened or cut short here.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            // Saved first, since temporary_gone may change errno.
            int errnum = errno;
            temporary_gone(temp);
            if (errnum != EEXIST) throw AtomicWriteError(write_error_text(target, errnum));
        }
    }
    if (fd < 0) throw AtomicWriteError(write_error_text(target, EEXIST));
    // fchmod is not subject to the umask, so a target with 0664 keeps exactly that. Without an
    // existing regular target the mode from open stays.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 07777) != 0) {
        int errnum = errno;
        ::close(fd);
        fd = -1;
        ::unlink(temp.c_str());
        temporary_gone(temp);
        throw AtomicWriteError(write_error_text(target, errnum));
    }
    return temp;
}

void sync_folder(const fs::path& folder) {
    // A target without a folder part has an empty parent path, which open would reject.
    const fs::path dir_path = folder.empty() ? fs::path(".") : folder;
    int dir = ::open(dir_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void write_file_atomically(const fs::path& target, std::string_view bytes) {
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

}  // namespace rt::sys
