#include "runtime/archive/zip_members.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "runtime/archive/archive_error.h"
#include "runtime/archive/member_name.h"
#include "runtime/archive/thread_locale.h"
#include "runtime/base/gbk.h"
#include "runtime/sys/atomic_file.h"
#include "runtime/sys/held_files.h"

namespace rt::archive {

namespace fs = std::filesystem;
using detail::ArchiveError;

namespace {

// Members carry no meaningful time; a fixed one keeps equal content giving equal bytes
// (1980-01-02, inside the DOS date range in every time zone).
constexpr time_t member_time = 315619200;

std::string in_quotes(std::string_view s) {
    return "“" + std::string(s) + "”";
}

// UTF-8, relative, every part a name: no leading '/', no ".." part, no backslash, no control
// character.
bool is_member_name(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (unsigned char c : name) {
        if (c == '\\' || c < 0x20 || c == 0x7F) return false;
    }
    for (std::size_t i = 0; i < name.size(); i += gbk::char_at(name, i).utf8_size) {
        if (!gbk::char_at(name, i).valid) return false;
    }
    for (std::size_t start = 0;;) {
        std::size_t end = name.find('/', start);
        if (name.substr(start, end - start) == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// Names are compared as office packages compare them: ASCII letters without regard to case.
std::string name_key(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

struct ReadFree {
    void operator()(::archive* a) const { archive_read_free(a); }
};

using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t size)>;

std::uint64_t little(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

struct Directory {
    bool found = false;
    std::uint64_t entries = 0;
    std::string bytes;  // as stored
};

// The central directory, found from the end of the archive (zip64 too). Not found: libarchive
// then judges the archive. A directory beyond `most` bytes is refused before libarchive, which
// reads it whole, gets to it.
Directory central_directory(std::uint64_t size, const ReadAt& read_at, std::uint64_t most,
                            const std::string& too_big) {
    std::size_t tail_size = static_cast<std::size_t>(std::min<std::uint64_t>(size, 22 + 65535));
    std::uint64_t tail_at = size - tail_size;
    std::string tail = read_at(tail_at, tail_size);
    std::size_t end = tail.size() < 22 ? std::string::npos : tail.rfind("PK\5\6", tail.size() - 22);
    if (end == std::string::npos) return {};
    std::uint64_t entries = little(tail, end + 10, 2), cd_size = little(tail, end + 12, 4),
                  cd_at = little(tail, end + 16, 4);
    if (entries == 0xFFFF || cd_size == 0xFFFFFFFF || cd_at == 0xFFFFFFFF) {
        if (tail_at + end < 20) return {};
        std::string locator = read_at(tail_at + end - 20, 20);
        if (locator.size() < 20 || locator.compare(0, 4, "PK\6\7") != 0) return {};
        std::string record = read_at(little(locator, 8, 8), 56);
        if (record.size() < 56 || record.compare(0, 4, "PK\6\6") != 0) return {};
        entries = little(record, 32, 8);
        cd_size = little(record, 40, 8);
        cd_at = little(record, 48, 8);
    }
    if (cd_at > size || cd_size > size - cd_at) return {};
    if (cd_size > most) throw ArchiveError(too_big);
    return {true, entries, read_at(cd_at, static_cast<std::size_t>(cd_size))};
}

// The first name in the central directory holding a backslash, which libarchive would read as
// a folder separator.
std::optional<std::string> name_with_backslash(std::string_view directory) {
    for (std::size_t at = 0; at + 46 <= directory.size() &&
                             directory.compare(at, 4, std::string_view("PK\1\2", 4)) == 0;) {
        std::size_t name_size = little(directory, at + 28, 2);
        std::string_view name = directory.substr(at + 46, name_size);
        if (name.find('\\') != std::string_view::npos) return std::string(name);
        at += 46 + name_size + little(directory, at + 30, 2) + little(directory, at + 32, 2);
    }
    return std::nullopt;
}

// Takes every member of the opened archive `a` into memory.
std::vector<ZipMember> take_members(::archive* a, std::string_view label, const ZipLimits& limits) {
    std::string in_archive = "压缩文件" + in_quotes(label);
    std::string damaged = in_archive + "已损坏或不是 zip 格式的压缩文件";
    std::string too_big =
        in_archive + "的内容超过 " + size_text(limits.max_total_size) + " 的总大小上限，已拒绝";
    std::vector<ZipMember> members;
    std::set<std::string> seen;
    std::size_t entries = 0;
    std::uint64_t total = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        int r = archive_read_next_header(a, &entry);
        if (r == ARCHIVE_EOF) return members;
        if (r < ARCHIVE_WARN) throw ArchiveError(damaged);
        if (++entries > limits.max_members) {
            throw ArchiveError(in_archive + "的成员超过 " + std::to_string(limits.max_members) +
                               " 个的上限，已拒绝");
        }
        const char* stored = archive_entry_pathname(entry);
        std::string name = stored != nullptr ? stored : "";
        std::string member = in_archive + "的成员" + in_quotes(name);
        auto type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) continue;
        if (type != AE_IFREG || archive_entry_hardlink(entry) != nullptr)
            throw ArchiveError(member + "不是普通文件，已拒绝");
        if (!is_member_name(name))
            throw ArchiveError(
                member + "的名称无效（绝对路径、“..”、反斜杠、控制字符或不是 UTF-8），已拒绝");
        if (!seen.insert(name_key(name)).second)
            throw ArchiveError(in_archive + "中有不止一个名为" + in_quotes(name) + "的成员");
        if (archive_entry_is_encrypted(entry) != 0) throw ArchiveError(member + "已加密，无法读取");
        if (archive_entry_size_is_set(entry) &&
            static_cast<std::uint64_t>(archive_entry_size(entry)) > limits.max_total_size - total)
            throw ArchiveError(too_big);
        ZipMember taken{std::move(name), {}};
        char buffer[64 * 1024];
        for (;;) {
            la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) throw ArchiveError(member + "的数据不完整或校验不符");
            total += static_cast<std::uint64_t>(n);
            if (total > limits.max_total_size) throw ArchiveError(too_big);
            taken.bytes.append(buffer, static_cast<std::size_t>(n));
        }
        members.push_back(std::move(taken));
    }
}

// Opens a reader with `open` and takes the members; the error text on failure.
template <class Open>
ZipMembers read_with(std::string_view label, const ZipLimits& limits, std::uint64_t size,
                     const ReadAt& read_at, Open open) {
    ZipMembers result;
    try {
        std::string in_archive = "压缩文件" + in_quotes(label);
        // Room for the most members with the longest names the format has.
        std::uint64_t most = static_cast<std::uint64_t>(limits.max_members) * (46 + 3 * 65535);
        Directory directory = central_directory(
            size, read_at, most,
            in_archive + "的成员超过 " + std::to_string(limits.max_members) + " 个的上限，已拒绝");
        // libarchive does not take an archive without members, as write_zip_members() gives it.
        if (directory.found && directory.entries == 0 && directory.bytes.empty()) return result;
        if (auto name = name_with_backslash(directory.bytes)) {
            throw ArchiveError(in_archive + "的成员" + in_quotes(*name) + "的名称含反斜杠，已拒绝");
        }
        // Names flagged as UTF-8 come out unchanged; others are kept as stored.
        detail::ThreadLocale locale("C.UTF-8");
        std::unique_ptr<::archive, ReadFree> a(archive_read_new());
        if (!a || archive_read_support_format_zip_seekable(a.get()) != ARCHIVE_OK ||
            open(a.get()) != ARCHIVE_OK) {
            throw ArchiveError(in_archive + "已损坏或不是 zip 格式的压缩文件");
        }
        result.members = take_members(a.get(), label, limits);
    } catch (const ArchiveError& e) {
        result.members.clear();
        result.error = e.what();
    }
    return result;
}

la_ssize_t append_block(::archive*, void* client, const void* buffer, size_t size) {
    static_cast<std::string*>(client)->append(static_cast<const char*>(buffer), size);
    return static_cast<la_ssize_t>(size);
}

struct WriteFree {
    void operator()(::archive* a) const { archive_write_free(a); }
};

struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// The whole archive's bytes.
std::string build_zip(const fs::path& target, const std::vector<ZipMember>& members) {
    std::string failed = "无法写入压缩文件" + in_quotes(target.string());
    std::set<std::string> seen;
    for (const auto& m : members) {
        if (!is_member_name(m.name) || !seen.insert(name_key(m.name)).second)
            throw ArchiveError(failed + "：成员名" + in_quotes(m.name) + "无效或重复");
    }
    std::string bytes;
    detail::ThreadLocale locale("C.UTF-8");
    std::unique_ptr<::archive, WriteFree> a(archive_write_new());
    if (!a || archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
        archive_write_zip_set_compression_deflate(a.get()) != ARCHIVE_OK ||
        archive_write_set_options(a.get(), "hdrcharset=UTF-8") != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK ||
        archive_write_open(a.get(), &bytes, nullptr, append_block, nullptr) != ARCHIVE_OK) {
        throw ArchiveError(failed);
    }
    for (const auto& m : members) {
        std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        archive_entry_copy_pathname(entry.get(), m.name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(m.bytes.size()));
        archive_entry_set_mtime(entry.get(), member_time, 0);
        if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK ||
            (!m.bytes.empty() && archive_write_data(a.get(), m.bytes.data(), m.bytes.size()) !=
                                     static_cast<la_ssize_t>(m.bytes.size()))) {
            const char* why = archive_error_string(a.get());
            throw ArchiveError(why != nullptr ? failed + "：" + why : failed);
        }
    }
    if (archive_write_close(a.get()) != ARCHIVE_OK) throw ArchiveError(failed);
    return bytes;
}

}  // namespace

ZipMembers read_zip_members(const fs::path& archive, const ZipLimits& limits) {
    if (auto held = sys::refuse_held(archive, "打开"); !held.ok()) return {{}, held.message};
    int fd = ::open(archive.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not block
    std::unique_ptr<int, void (*)(int*)> closing(&fd, [](int* d) {
        if (*d >= 0) ::close(*d);
    });
    struct stat st {};
    int err = fd < 0 ? errno : (::fstat(fd, &st) != 0 ? errno : 0);
    if (err == 0 && !S_ISREG(st.st_mode)) err = EISDIR;
    if (err != 0) {
        return {
            {},
            "无法打开压缩文件" + in_quotes(archive.string()) + "：" + sys::describe_os_error(err)};
    }
    auto read_at = [&](std::uint64_t offset, std::size_t size) {
        std::string bytes(size, '\0');
        std::size_t got = 0;
        while (got < size) {
            ssize_t n =
                ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        return bytes;
    };
    return read_with(archive.string(), limits, static_cast<std::uint64_t>(st.st_size), read_at,
                     [&](::archive* a) { return archive_read_open_fd(a, fd, 64 * 1024); });
}

ZipMembers read_zip_members(std::string_view bytes, std::string_view label,
                            const ZipLimits& limits) {
    auto read_at = [&](std::uint64_t offset, std::size_t size) {
        return offset >= bytes.size() ? std::string() : std::string(bytes.substr(offset, size));
    };
    return read_with(label, limits, bytes.size(), read_at, [&](::archive* a) {
        return archive_read_open_memory(a, bytes.data(), bytes.size());
    });
}

std::string write_zip_members(const fs::path& target, const std::vector<ZipMember>& members) {
    try {
        sys::write_file_atomically(target, build_zip(target, members));
        return {};
    } catch (const ArchiveError& e) {
        return e.what();
    } catch (const sys::AtomicWriteError& e) {
        return e.what();
    }
}

}  // namespace rt::archive
