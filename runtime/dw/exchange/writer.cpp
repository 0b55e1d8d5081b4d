#include "runtime/dw/exchange/writer.h"

#include <stdexcept>

#include "runtime/base/gbk.h"
#include "runtime/dw/exchange/atomic_write.h"
#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/field.h"

namespace rt::dw::exchange {
namespace {

class Writer {
  public:
    Writer(std::span<const Column> columns, char separator)
        : columns_(columns), separator_(separator) {}

    std::string out;

    void text_row(const std::vector<std::string>& texts) {
        start_row();
        for (std::size_t c = 0; c < texts.size(); ++c) {
            if (c) out += separator_;
            append_text(texts[c], 0, c);
        }
        end_row();
    }

    void value_row(const RowSource& rows, std::size_t r) {
        start_row();
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (c) out += separator_;
            const Value& v = rows.cell(r, c);
            if (v.is_null()) continue;
            if (v.type() == Type::Text && columns_[c].kind == Kind::Text) {
                append_text(v.text(), r + 1, c);
                continue;
            }
            try {
                append_text(render(v, columns_[c]), r + 1, c);
            } catch (const FieldError& e) {
                fail(r + 1, c, e.what());
            }
        }
        end_row();
    }

  private:
    std::span<const Column> columns_;
    char separator_;
    std::size_t row_start_ = 0;

    void start_row() { row_start_ = out.size(); }

    void end_row() {
        if (out.size() == row_start_ && columns_.size() == 1) out += "\"\"";
        out += "\r\n";
    }

    // `row` is the 1-based data row, 0 for the heading.
    [[noreturn]] void fail(std::size_t row, std::size_t c, const std::string& reason) {
        throw ExchangeError({"", row, c + 1, columns_[c].name}, row ? reason : "标题" + reason);
    }

    void append_text(std::string_view utf8, std::size_t row, std::size_t c) {
        bool ascii = true, quote = false;
        for (char ch : utf8) {
            if (static_cast<unsigned char>(ch) >= 0x80)
                ascii = false;
            else if (ch == separator_ || ch == '\r' || ch == '\n' || ch == '"')
                quote = true;
        }
        std::string encoded;
        if (!ascii) {
            try {
                encoded = gbk::encode(utf8);
            } catch (const gbk::EncodingError&) {
                fail(row, c, *gbk::refusal(utf8));
            }
            utf8 = encoded;
        }
        if (!quote) {
            out.append(utf8);
            return;
        }
        // A GBK trail byte is never below 0x40, so every '"' byte here is a quote.
        out += '"';
        for (char ch : utf8) {
            if (ch == '"') out += '"';
            out += ch;
        }
        out += '"';
    }
};

}  // namespace

std::string write(std::span<const Column> columns, const RowSource& rows, const Layout& layout) {
    if (layout.heading && layout.heading->size() != columns.size())
        throw std::invalid_argument("heading has " + std::to_string(layout.heading->size()) +
                                    " texts for " + std::to_string(columns.size()) + " columns");
    Writer w(columns, layout.separator);
    w.out.reserve(rows.count * (columns.size() * 8 + 2));
    if (layout.heading) w.text_row(*layout.heading);
    for (std::size_t r = 0; r < rows.count; ++r)
        w.value_row(rows, r);
    return std::move(w.out);
}

WriteResult write_file(const std::filesystem::path& path, std::span<const Column> columns,
                       const RowSource& rows, const Layout& layout) {
    const std::string name = path.filename().string();
    try {
        write_atomically(path, write(columns, rows, layout));
        return {true, {}};
    } catch (const ExchangeError& e) {
        return {false, "无法写入文件“" + name + "”：" + e.what()};
    }
}

}  // namespace rt::dw::exchange
