// Zip members through libarchive. Only the seekable reader is enabled: it works from the central
// directory, so a truncated archive is refused as a whole instead of giving the members that
// happen to come before the cut, and the file types stored there (links) are seen.
#include <archive.h>
#include <archive_entry.h>

#include "runtime/archive/archive_error.h"
#include "runtime/archive/member_reader.h"
#include "runtime/archive/thread_locale.h"

namespace rt::archive::detail {

namespace {

class ZipReader : public MemberReader {
  public:
    explicit ZipReader(const std::filesystem::path& archive) : path_(archive) {
        a_ = archive_read_new();
        if (a_ == nullptr) throw ArchiveError(damaged_text(path_));
        // Names without the UTF-8 flag are GBK; converted to UTF-8 (the locale pinned above).
        if (archive_read_support_format_zip_seekable(a_) != ARCHIVE_OK ||
            archive_read_set_options(a_, "hdrcharset=GBK") != ARCHIVE_OK ||
            archive_read_open_filename(a_, path_.c_str(), 64 * 1024) != ARCHIVE_OK) {
            archive_read_free(a_);
            throw ArchiveError(damaged_text(path_));
        }
    }
    ~ZipReader() override { archive_read_free(a_); }

    bool next(MemberHeader& header) override {
        archive_entry* entry = nullptr;
        int r = archive_read_next_header(a_, &entry);
        if (r == ARCHIVE_EOF) return false;
        if (r < ARCHIVE_WARN)
            throw ArchiveError(damaged_text(path_));  // a name that did not
                                                      // convert is a warning
        const char* name = archive_entry_pathname(entry);
        header.name = name != nullptr ? name : "";
        header.size = archive_entry_size_is_set(entry)
                          ? std::optional<std::uint64_t>(archive_entry_size(entry))
                          : std::nullopt;
        header.encrypted = archive_entry_is_encrypted(entry) != 0;
        switch (archive_entry_filetype(entry)) {
            case AE_IFREG:
                header.kind =
                    archive_entry_hardlink(entry) != nullptr ? MemberKind::Link : MemberKind::File;
                break;
            case AE_IFDIR:
                header.kind = MemberKind::Folder;
                break;
            case AE_IFLNK:
                header.kind = MemberKind::Link;
                break;
            default:
                header.kind = MemberKind::Other;
        }
        current_ = header.name;
        return true;
    }

    void read(const Sink& sink) override {
        char buffer[64 * 1024];
        for (;;) {
            la_ssize_t n = archive_read_data(a_, buffer, sizeof buffer);
            if (n == 0) return;
            if (n < 0) throw ArchiveError(damaged_member_text(path_, current_));
            sink(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
    }

  private:
    ThreadLocale locale_{"C.UTF-8"};  // first member: set before libarchive looks at it
    std::filesystem::path path_;
    ::archive* a_ = nullptr;
    std::string current_;
};

}  // namespace

std::unique_ptr<MemberReader> open_zip_reader(const std::filesystem::path& archive) {
    return std::make_unique<ZipReader>(archive);
}

}  // namespace rt::archive::detail
