#include "runtime/archive/unpack.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/archive/archive_error.h"
#include "runtime/archive/member_name.h"
#include "runtime/archive/member_reader.h"
#include "runtime/sys/atomic_file.h"

namespace rt::archive {

namespace fs = std::filesystem;
using detail::ArchiveError;

namespace {

std::string quoted(const fs::path& p) {
    return "“" + p.string() + "”";
}

// A new file in the private folder, written through the reader's sink.
class MemberFile {
  public:
    explicit MemberFile(const fs::path& path) : path_(path) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) fail(errno);
    }
    ~MemberFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    MemberFile(const MemberFile&) = delete;
    MemberFile& operator=(const MemberFile&) = delete;

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail(errno);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    void close() {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) fail(errno);
    }

  private:
    [[noreturn]] void fail(int err) const {
        throw ArchiveError("无法写入临时文件" + quoted(path_) + "：" + sys::describe_os_error(err));
    }

    fs::path path_;
    int fd_ = -1;
};

void check_expected(const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        bool twice = false;
        for (std::size_t j = 0; j < i; ++j)
            twice = twice || same_name(expected[i], expected[j]);
        if (!is_plain_name(expected[i]) || twice) {
            throw ArchiveError("要取出的成员名“" + expected[i] + "”无效或重复");
        }
    }
}

int expected_index(const std::vector<std::string>& expected, std::string_view name) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (same_name(expected[i], name)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

const fs::path& Unpacked::folder() const {
    static const fs::path none;
    return dir_ ? dir_->path() : none;
}

std::optional<fs::path> Unpacked::file(std::string_view expected_name) const {
    for (std::size_t i = 0; i < found_.size(); ++i) {
        if (same_name(found_[i], expected_name)) return dir_->path() / taken_[i];
    }
    return std::nullopt;
}

std::string Unpacked::refusal(std::string_view expected_name) const {
    std::string lines;
    for (std::size_t i = 0; i < refused_.size(); ++i) {
        if (!same_name(base_name(refused_[i]), expected_name)) continue;
        const bool path_or_link =
            refused_kinds_[i] == MemberKind::File || refused_kinds_[i] == MemberKind::Link;
        if (!lines.empty()) lines += '\n';
        lines += "成员“" + refused_[i] + "”" + (path_or_link ? "含路径或为链接" : "不是普通文件") +
                 "，已拒绝";
    }
    return lines;
}

std::string Unpacked::missing_text() const {
    std::string refused, absent;
    for (const auto& name : missing_) {
        std::string why = refusal(name);
        if (why.empty())
            absent += " " + name;
        else
            refused += (refused.empty() ? "" : "\n") + why;
    }
    if (absent.empty()) return refused;
    return refused + (refused.empty() ? "" : "\n") + "压缩文件中没有" + absent;
}

Unpacked unpack(const fs::path& archive, const std::vector<std::string>& expected,
                const UnpackOptions& options) {
    Unpacked result;
    try {
        check_expected(expected);
        auto reader = detail::open_member_reader(archive);
        sys::TempDir dir(options.temp_parent);
        std::vector<std::optional<std::string>> taken(expected.size());  // the name in the archive
        std::uint64_t total = 0;
        detail::MemberHeader member;
        while (reader->next(member)) {
            int index = expected_index(expected, base_name(member.name));
            if (index < 0) continue;
            if (member.name != base_name(member.name) || member.kind != MemberKind::File) {
                result.refused_.push_back(member.name);
                result.refused_kinds_.push_back(member.kind);
                continue;
            }
            const std::string& name = expected[static_cast<std::size_t>(index)];
            std::string in_archive = "压缩文件" + quoted(archive) + "中";
            if (taken[static_cast<std::size_t>(index)]) {
                throw ArchiveError(in_archive + "有不止一个名为“" + name + "”的成员（不分大小写）");
            }
            if (member.encrypted) {
                throw ArchiveError(in_archive + "的成员“" + member.name + "”已加密，无法解包");
            }
            std::string too_big = in_archive + "的成员“" + member.name + "”超过 " +
                                  size_text(options.max_member_size) + " 的大小上限，已拒绝";
            if (member.size && *member.size > options.max_member_size) throw ArchiveError(too_big);
            MemberFile out(dir.path() / member.name);
            std::uint64_t size = 0;
            reader->read([&](std::string_view bytes) {
                size += bytes.size();
                total += bytes.size();
                if (size > options.max_member_size) throw ArchiveError(too_big);
                if (total > options.max_total_size) {
                    throw ArchiveError("压缩文件" + quoted(archive) + "取出的内容超过 " +
                                       size_text(options.max_total_size) + " 的总大小上限，已拒绝");
                }
                out.write(bytes);
            });
            out.close();
            taken[static_cast<std::size_t>(index)] = member.name;
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!taken[i]) {
                result.missing_.push_back(expected[i]);
                continue;
            }
            result.found_.push_back(expected[i]);
            result.taken_.push_back(*taken[i]);
        }
        result.dir_ = std::move(dir);
    } catch (const ArchiveError& e) {
        result = Unpacked();
        result.error_ = e.what();
    } catch (const sys::TempDirError& e) {
        result = Unpacked();
        result.error_ = e.what();
    }
    return result;
}

Listing list_members(const fs::path& archive) {
    Listing listing;
    try {
        auto reader = detail::open_member_reader(archive);
        detail::MemberHeader member;
        while (reader->next(member)) {
            listing.members.push_back({member.name, member.kind, member.size.value_or(0)});
        }
    } catch (const ArchiveError& e) {
        listing.members.clear();
        listing.error = e.what();
    }
    return listing;
}

}  // namespace rt::archive
