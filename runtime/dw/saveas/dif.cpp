/*
 * Builds a whole DIF file in memory, then writes it in one step. dif_file() finds the column
 * count, writes the header items and passes the cells to DifWriter, which appends lines to one
 * string. The row and column given to the writer serve its error messages; a cell's place in the
 * file follows from the order of calls, so row_start() comes before a row's values and these go
 * left to right.
 */
#include "runtime/dw/saveas/dif.h"

#include <algorithm>

#include "runtime/base/gbk.h"
#include "runtime/sys/atomic_file.h"

namespace rt::dw::saveas {

namespace {

std::string where(std::size_t row, std::size_t col) {
    return "第 " + std::to_string(row + 1) + " 行第 " + std::to_string(col + 1) + " 列";
}

class DifWriter {
  public:
    void item(std::string_view topic, std::size_t number, std::string_view text) {
        line(topic);
        line("0," + std::to_string(number));
        line(text);
    }

    void row_start() {
        line("-1,0");
        line("BOT");
    }

    void text(std::size_t row, std::size_t col, std::string_view utf8) {
        if (utf8.find_first_of("\r\n") != std::string_view::npos)
            throw DifError(where(row, col) + "的文字含有换行，DIF 文件无法保存");
        auto gbk = gbk::try_encode(utf8);
        if (!gbk) throw DifError(where(row, col) + "的文字无法以 GBK 保存");
        std::string quoted = "\"";
        // Quotes can be doubled byte by byte after encoding, because the second byte of a GBK
        // character is at least 0x40 and so cannot be a quote (0x22). The text 5" is written as
        // "5""".
        for (char c : *gbk) {
            quoted += c;
            if (c == '"') quoted += '"';
        }
        quoted += '"';
        line("1,0");
        line(quoted);
    }

    void value(std::size_t row, std::size_t col, const Value& v) {
        // A null still takes an entry; without it the later values of the row would move one
        // column to the left.
        if (v.is_null()) return text(row, col, "");
        switch (v.type()) {
            case Type::Long:
            case Type::Decimal:
                line("0," + v.to_text());
                return line("V");
            case Type::Bool:
                line(v.boolean() ? "0,1" : "0,0");
                return line(v.boolean() ? "TRUE" : "FALSE");
            default:
                return text(row, col, v.to_text());
        }
    }

    void line(std::string_view s) {
        out_ += s;
        out_ += "\r\n";
    }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

}  // namespace

std::string dif_file(const std::vector<std::vector<Value>>& rows,
                     const std::vector<std::string>& headings) {
    // The widest row or the heading sets the count. Shorter rows are filled with nulls below, so
    // that the entries per row agree with VECTORS.
    std::size_t cols = headings.size();
    for (const auto& r : rows)
        cols = std::max(cols, r.size());
    DifWriter out;
    out.item("TABLE", 1, "\"\"");
    out.item("VECTORS", cols, "\"\"");
    out.item("TUPLES", rows.size() + (headings.empty() ? 0 : 1), "\"\"");
    out.item("DATA", 0, "\"\"");
    // Counts the heading too, so with a heading the first data row appears as row 2 in messages.
    std::size_t row = 0;
    if (!headings.empty()) {
        out.row_start();
        for (std::size_t c = 0; c < cols; ++c)
            out.text(row, c, c < headings.size() ? headings[c] : "");
        ++row;
    }
    for (const auto& r : rows) {
        out.row_start();
        for (std::size_t c = 0; c < cols; ++c)
            out.value(row, c, c < r.size() ? r[c] : Value());
        ++row;
    }
    out.line("-1,0");
    out.line("EOD");
    return std::move(out.bytes());
}

void write_dif(const std::filesystem::path& target, const std::vector<std::vector<Value>>& rows,
               const std::vector<std::string>& headings) {
    // Built outside the try block and before the write, so a text that cannot be saved is reported
    // while the target is untouched.
    std::string bytes = dif_file(rows, headings);
    try {
        sys::write_file_atomically(target, bytes);
    } catch (const sys::AtomicWriteError& e) {
        throw DifError(e.what());
    }
}

}  // namespace rt::dw::saveas
