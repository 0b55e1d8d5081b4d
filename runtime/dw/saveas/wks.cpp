/*
 * Builds the complete sheet in memory and only then writes it to disk. wks_file checks the sheet's
 * size, then has one WksWriter append the records in file order. Cell values pass through value,
 * which picks number or label; both start their body with head and finish in record. An error in a
 * late cell therefore throws before write_wks touches the target.
 */
#include "runtime/dw/saveas/wks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "runtime/base/gbk.h"
#include "runtime/sys/atomic_file.h"

namespace rt::dw::saveas {

namespace {

enum Record : unsigned {
    rec_bof = 0x00,
    rec_eof = 0x01,
    rec_range = 0x06,
    rec_number = 0x0E,
    rec_label = 0x0F
};

constexpr unsigned char cell_format = 0xFF;  // protected, the sheet's default format

// Low byte first: 8191 (1FFFh) becomes FF 1F. Higher bits are dropped, so the limits checked in
// wks_file must keep rows and columns within 16 bits.
void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// Counts from 1 and in sheet rows, so with a heading row the first data row is reported as row 2.
std::string where(std::size_t row, std::size_t col) {
    return "第 " + std::to_string(row + 1) + " 行第 " + std::to_string(col + 1) + " 列";
}

class WksWriter {
  public:
    // The length field has 16 bits; the longest body, a full label, takes 5 + 1 + 240 + 1 = 247
    // bytes.
    void record(unsigned type, std::string_view body) {
        put16(out_, type);
        put16(out_, static_cast<unsigned>(body.size()));
        out_ += body;
    }

    void label(std::size_t row, std::size_t col, std::string_view utf8) {
        if (utf8.empty()) return;
        auto gbk = gbk::try_encode(utf8);
        if (!gbk) throw WksError(where(row, col) + "的文字无法以 GBK 保存");
        // The limit counts encoded bytes, not characters: 120 two-byte characters fit, 121 make
        // 242 bytes and throw.
        if (gbk->size() > wks_max_label) {
            throw WksError(where(row, col) + "的文字共 " + std::to_string(gbk->size()) +
                           " 字节，超过 WKS 单元格 240 字节的上限");
        }
        std::string body = head(row, col);
        body += '\'';
        body += *gbk;
        body += '\0';
        record(rec_label, body);
    }

    void number(std::size_t row, std::size_t col, double v) {
        std::string body = head(row, col);
        // Shifting an integer copy of the bits gives little-endian output whatever the host's byte
        // order.
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            body += static_cast<char>((bits >> (8 * i)) & 0xFF);
        record(rec_number, body);
    }

    void value(std::size_t row, std::size_t col, const Value& v) {
        if (v.is_null()) return;
        switch (v.type()) {
            case Type::Long:
            case Type::Decimal: {
                // Goes through text to reach the nearest double; from_chars ignores the locale, so
                // the decimal point is read the same everywhere.
                std::string plain = v.as_decimal().to_string();
                double d = 0;
                std::from_chars(plain.data(), plain.data() + plain.size(), d);
                return number(row, col, d);
            }
            case Type::Bool:
                return number(row, col, v.boolean() ? 1 : 0);
            default:
                return label(row, col, v.to_text());
        }
    }

    std::string& bytes() { return out_; }

  private:
    // The column precedes the row in the file, the reverse of the parameter order.
    static std::string head(std::size_t row, std::size_t col) {
        std::string body(1, static_cast<char>(cell_format));
        put16(body, static_cast<unsigned>(col));
        put16(body, static_cast<unsigned>(row));
        return body;
    }

    std::string out_;
};

}  // namespace

std::string wks_file(const std::vector<std::vector<Value>>& rows,
                     const std::vector<std::string>& headings) {
    std::size_t cols = headings.size();
    // Rows may differ in length; the widest row or the heading sets the range, and shorter rows
    // just write fewer cells.
    for (const auto& r : rows)
        cols = std::max(cols, r.size());
    std::size_t total = rows.size() + (headings.empty() ? 0 : 1);
    if (total > wks_max_rows) {
        throw WksError("共 " + std::to_string(total) +
                       " 行，超过 WKS 工作表 8192 行的上限（含标题行）");
    }
    if (cols > wks_max_columns) {
        throw WksError("共 " + std::to_string(cols) + " 列，超过 WKS 工作表 256 列的上限");
    }
    WksWriter out;
    std::string bof;
    put16(bof, 0x0404);
    out.record(rec_bof, bof);
    std::string range;
    // Rows without any columns count as empty too, which also keeps cols - 1 and total - 1 from
    // wrapping. A heading and three rows of two columns give 0, 0, 1, 3.
    bool empty = total == 0 || cols == 0;
    put16(range, empty ? 0xFFFF : 0);
    put16(range, 0);
    put16(range, empty ? 0 : static_cast<unsigned>(cols - 1));
    put16(range, empty ? 0 : static_cast<unsigned>(total - 1));
    out.record(rec_range, range);
    std::size_t row = 0;
    if (!headings.empty()) {
        for (std::size_t c = 0; c < headings.size(); ++c)
            out.label(row, c, headings[c]);
        ++row;
    }
    for (const auto& r : rows) {
        for (std::size_t c = 0; c < r.size(); ++c)
            out.value(row, c, r[c]);
        ++row;
    }
    out.record(rec_eof, {});
    // bytes() returns a reference, so without the move the whole file would be copied.
    return std::move(out.bytes());
}

void write_wks(const std::filesystem::path& target, const std::vector<std::vector<Value>>& rows,
               const std::vector<std::string>& headings) {
    std::string bytes = wks_file(rows, headings);
    try {
        sys::write_file_atomically(target, bytes);
    } catch (const sys::AtomicWriteError& e) {
        throw WksError(e.what());
    }
}

}  // namespace rt::dw::saveas
