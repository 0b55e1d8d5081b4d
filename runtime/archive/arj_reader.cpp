// ARJ archives: a main header, then one local header per member followed by its data, then a
// header of size 0. Every header is "60 EA", a 16-bit size, the basic header of that size, its
// CRC-32 and a chain of extended headers; numbers are little-endian. Files of type 0 (binary) and
// 1 (text) are regular files; their bytes are taken as stored (text mode converts nothing).
// Encrypted members and members split over volumes cannot be taken.
#include <cstdio>
#include <memory>

#include "runtime/archive/archive_error.h"
#include "runtime/archive/arj_decode.h"
#include "runtime/archive/crc32.h"
#include "runtime/archive/member_reader.h"
#include "runtime/base/gbk.h"

namespace rt::archive::detail {

namespace {

constexpr std::size_t max_basic_header = 2600;
constexpr std::size_t first_header_fields = 30;
constexpr unsigned flag_garbled = 0x01, flag_volume = 0x04, flag_ext_file = 0x08;
constexpr int type_binary = 0, type_text = 1, type_directory = 3;

unsigned u16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) |
           static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::uint32_t u32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2))
                                                        << 16;
}

// Names from DOS and Windows are in the code page of the machine, GBK here; an ARJ made on a
// UTF-8 system carries UTF-8. Bytes that are neither become '?'.
std::string name_text(const std::string& raw) {
    if (auto text = gbk::try_decode(raw)) return *text;
    std::string out;
    for (std::size_t i = 0; i < raw.size();) {
        gbk::Char c = gbk::char_at(raw, i);
        out += c.valid ? raw.substr(i, c.utf8_size) : "?";
        i += c.utf8_size;
    }
    return out;
}

class ArjReader : public MemberReader {
  public:
    explicit ArjReader(const std::filesystem::path& archive) : path_(archive) {
        file_.reset(std::fopen(path_.c_str(), "rb"));
        if (!file_) throw ArchiveError(damaged_text(path_));
        std::string main;
        if (!read_header(main) || main.size() < first_header_fields ||
            static_cast<unsigned char>(main[6]) != 2) {  // file type 2: the main header
            throw ArchiveError(damaged_text(path_));
        }
    }

    bool next(MemberHeader& header) override {
        if (has_data_ && std::fseek(file_.get(), data_end_, SEEK_SET) != 0) damaged();
        has_data_ = false;
        std::string h;
        if (!read_header(h)) return false;
        std::size_t first = static_cast<unsigned char>(h[0]);
        if (first < first_header_fields || first > h.size()) damaged();
        unsigned flags = static_cast<unsigned char>(h[4]);
        method_ = static_cast<unsigned char>(h[5]);
        int type = static_cast<unsigned char>(h[6]);
        compressed_ = u32(h, 12);
        original_ = u32(h, 16);
        crc_ = u32(h, 20);
        std::size_t name_end = h.find('\0', first);
        if (name_end == std::string::npos) damaged();

        header.name = name_text(h.substr(first, name_end - first));
        header.size = original_;
        header.encrypted = (flags & flag_garbled) != 0;
        bool split = (flags & (flag_volume | flag_ext_file)) != 0;
        header.kind = split                                        ? MemberKind::Other
                      : (type == type_binary || type == type_text) ? MemberKind::File
                      : type == type_directory                     ? MemberKind::Folder
                                                                   : MemberKind::Other;
        current_ = header.name;
        data_start_ = std::ftell(file_.get());
        data_end_ = data_start_ + static_cast<long>(compressed_);
        has_data_ = true;
        return true;
    }

    void read(const Sink& sink) override {
        if (!has_data_ || std::fseek(file_.get(), data_start_, SEEK_SET) != 0) damaged_member();
        std::uint64_t left = compressed_;
        ByteSource source = [&](char* buffer, std::size_t size) -> std::size_t {
            std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
            std::size_t got = want == 0 ? 0 : std::fread(buffer, 1, want, file_.get());
            left -= got;
            return got;
        };
        std::uint32_t crc = 0;
        std::uint64_t total = 0;
        auto checked = [&](std::string_view bytes) {
            crc = crc32(crc, bytes);
            total += bytes.size();
            sink(bytes);
        };
        try {
            if (method_ == 0) {
                char buffer[64 * 1024];
                while (std::size_t n = source(buffer, sizeof buffer))
                    checked({buffer, n});
            } else {
                arj_decode(method_, source, original_, checked);
            }
        } catch (const CorruptData&) {
            damaged_member();
        }
        if (total != original_ || crc != crc_) damaged_member();
    }

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    [[noreturn]] void damaged() const { throw ArchiveError(damaged_text(path_)); }
    [[noreturn]] void damaged_member() const {
        throw ArchiveError(damaged_member_text(path_, current_));
    }

    bool read_bytes(std::string& out, std::size_t n) {
        out.resize(n);
        return n == 0 || std::fread(out.data(), 1, n, file_.get()) == n;
    }

    // The basic header of the next block; false at the end marker. Extended headers are
    // skipped: the format defines none that a regular file needs.
    bool read_header(std::string& basic) {
        std::string head;
        if (!read_bytes(head, 4) || static_cast<unsigned char>(head[0]) != 0x60 ||
            static_cast<unsigned char>(head[1]) != 0xEA) {
            damaged();
        }
        std::size_t size = u16(head, 2);
        if (size == 0) return false;
        std::string crc;
        if (size > max_basic_header || !read_bytes(basic, size) || !read_bytes(crc, 4) ||
            crc32(0, basic) != u32(crc, 0)) {
            damaged();
        }
        for (;;) {
            std::string ext;
            if (!read_bytes(ext, 2)) damaged();
            std::size_t ext_size = u16(ext, 0);
            if (ext_size == 0) break;
            if (std::fseek(file_.get(), static_cast<long>(ext_size) + 4, SEEK_CUR) != 0) damaged();
        }
        return true;
    }

    std::filesystem::path path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::string current_;
    int method_ = 0;
    std::uint32_t compressed_ = 0, original_ = 0, crc_ = 0;
    long data_start_ = 0, data_end_ = 0;
    bool has_data_ = false;
};

}  // namespace

std::unique_ptr<MemberReader> open_arj_reader(const std::filesystem::path& archive) {
    return std::make_unique<ArjReader>(archive);
}

}  // namespace rt::archive::detail
