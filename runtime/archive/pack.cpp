#include "runtime/archive/pack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "runtime/archive/archive_error.h"
#include "runtime/archive/member_name.h"
#include "runtime/archive/thread_locale.h"
#include "runtime/base/gbk.h"
#include "runtime/sys/atomic_file.h"

namespace rt::archive {

namespace fs = std::filesystem;
using detail::ArchiveError;

namespace {

struct Output {
    sys::AtomicFile* file;
    std::string error;  // of the last failed write
};

la_ssize_t write_block(::archive* a, void* client, const void* buffer, size_t size) {
    auto* out = static_cast<Output*>(client);
    try {
        out->file->write(std::string_view(static_cast<const char*>(buffer), size));
        return static_cast<la_ssize_t>(size);
    } catch (const sys::AtomicWriteError& e) {
        out->error = e.what();
        archive_set_error(a, EIO, "write failed");
        return -1;
    }
}

struct ArchiveFree {
    void operator()(::archive* a) const { archive_write_free(a); }
};

struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

std::vector<std::string> gbk_names(const std::vector<PackItem>& items) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& name = items[i].name;
        bool twice = false;
        for (std::size_t j = 0; j < i; ++j)
            twice = twice || same_name(name, items[j].name);
        auto encoded = gbk::try_encode(name);
        if (!is_plain_name(name) || twice || !encoded) {
            throw ArchiveError("压缩文件的成员名“" + name +
                               "”无效：须是不含文件夹、不重复、可用 GBK 表示的文件名");
        }
        names.push_back(*encoded);
    }
    return names;
}

class Source {
  public:
    explicit Source(const fs::path& path) : path_(path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not block
        if (fd_ < 0 || ::fstat(fd_, &stat_) != 0) fail(errno);
        if (!S_ISREG(stat_.st_mode)) fail(EISDIR);
    }
    ~Source() {
        if (fd_ >= 0) ::close(fd_);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    const struct stat& status() const { return stat_; }

    std::size_t read(char* buffer, std::size_t size) {
        for (;;) {
            ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) fail(errno);
        }
    }

    [[noreturn]] void fail(int err) const {
        throw ArchiveError("无法读取要压缩的文件“" + path_.string() + "”：" +
                           sys::describe_os_error(err));
    }

  private:
    fs::path path_;
    int fd_ = -1;
    struct stat stat_ {};
};

thread_local const std::string* staging_fault = nullptr;

std::unique_ptr<sys::AtomicFile> stage(const fs::path& target, const std::vector<PackItem>& items) {
    std::vector<std::string> names = gbk_names(items);
    std::string failed = "无法写入压缩文件“" + target.string() + "”";
    auto file = std::make_unique<sys::AtomicFile>(target);
    Output out{file.get(), {}};
    // In the "C" locale libarchive stores the name bytes as given and sets no UTF-8 flag.
    detail::ThreadLocale locale("C");
    std::unique_ptr<::archive, ArchiveFree> a(archive_write_new());
    if (!a || archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
        archive_write_zip_set_compression_deflate(a.get()) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK ||
        archive_write_open(a.get(), &out, nullptr, write_block, nullptr) != ARCHIVE_OK) {
        throw ArchiveError(failed);
    }
    if (staging_fault) throw ArchiveError(failed + "：" + *staging_fault);
    auto check = [&](bool ok) {
        if (!ok) throw ArchiveError(out.error.empty() ? failed : out.error);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        Source source(items[i].source);
        std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        archive_entry_copy_pathname(entry.get(), names[i].c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), source.status().st_size);
        archive_entry_set_mtime(entry.get(), source.status().st_mtime, 0);
        check(archive_write_header(a.get(), entry.get()) == ARCHIVE_OK);
        char buffer[64 * 1024];
        la_int64_t total = 0;
        while (std::size_t n = source.read(buffer, sizeof buffer)) {
            check(archive_write_data(a.get(), buffer, n) == static_cast<la_ssize_t>(n));
            total += static_cast<la_int64_t>(n);
        }
        if (total != source.status().st_size) {
            throw ArchiveError("要压缩的文件“" + items[i].source.string() + "”在压缩时被改动");
        }
    }
    check(archive_write_close(a.get()) == ARCHIVE_OK);
    file->finish();
    return file;
}

}  // namespace

StagedZip::StagedZip(fs::path target, std::unique_ptr<sys::AtomicFile> file, std::string error)
    : target_(std::move(target)), file_(std::move(file)), error_(std::move(error)) {}
StagedZip::StagedZip(StagedZip&&) noexcept = default;
StagedZip& StagedZip::operator=(StagedZip&&) noexcept = default;
StagedZip::~StagedZip() = default;

const fs::path& StagedZip::staged() const {
    static const fs::path none;
    return file_ ? file_->pending_path() : none;
}

PackResult StagedZip::commit() {
    if (!file_)
        return {error_.empty() ? "压缩文件“" + target_.string() + "”没有可提交的内容" : error_};
    try {
        file_->commit();
        file_.reset();
        return {};
    } catch (const sys::AtomicWriteError& e) {
        file_.reset();
        return {e.what()};
    }
}

StagedZip stage_zip(const fs::path& target, const std::vector<PackItem>& items) {
    try {
        return StagedZip(target, stage(target, items), {});
    } catch (const ArchiveError& e) {
        return StagedZip(target, nullptr, e.what());
    } catch (const sys::AtomicWriteError& e) {
        return StagedZip(target, nullptr, e.what());
    }
}

PackResult pack_zip(const fs::path& target, const std::vector<PackItem>& items) {
    StagedZip staged = stage_zip(target, items);
    if (!staged.ok()) return {staged.error()};
    return staged.commit();
}

StagingFault::StagingFault(std::string reason) : reason_(std::move(reason)), outer_(staging_fault) {
    staging_fault = &reason_;
}

StagingFault::~StagingFault() {
    staging_fault = outer_;
}

}  // namespace rt::archive
