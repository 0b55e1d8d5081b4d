#include "runtime/archive/member_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/archive/archive_error.h"
#include "runtime/sys/atomic_file.h"
#include "runtime/sys/held_files.h"

namespace rt::archive::detail {

std::string damaged_text(const std::filesystem::path& archive) {
    return "压缩文件“" + archive.string() + "”已损坏或不是 zip、ARJ 格式的压缩文件";
}

std::string damaged_member_text(const std::filesystem::path& archive, std::string_view member) {
    return "压缩文件“" + archive.string() + "”已损坏：成员“" + std::string(member) +
           "”的数据不完整或校验不符";
}

std::unique_ptr<MemberReader> open_member_reader(const std::filesystem::path& archive) {
    if (auto held = sys::refuse_held(archive, "打开"); !held.ok()) throw ArchiveError(held.message);
    int fd = ::open(archive.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    int err = fd < 0 ? errno : (::fstat(fd, &st) != 0 ? errno : 0);
    if (err == 0 && !S_ISREG(st.st_mode)) err = EISDIR;
    unsigned char magic[2] = {0, 0};
    ssize_t got = err == 0 ? ::read(fd, magic, 2) : -1;
    if (got < 0 && err == 0) err = errno;
    if (fd >= 0) ::close(fd);
    if (err != 0) {
        throw ArchiveError("无法打开压缩文件“" + archive.string() + "”：" +
                           sys::describe_os_error(err));
    }
    if (got == 2 && magic[0] == 0x60 && magic[1] == 0xEA) return open_arj_reader(archive);
    return open_zip_reader(archive);
}

}  // namespace rt::archive::detail
