#include "runtime/dw/exchange/reader.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "runtime/base/gbk.h"
#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/field.h"

namespace rt::dw::exchange {
namespace {

Type type_of(Kind k) {
    switch (k) {
        case Kind::Text:
            return Type::Text;
        case Kind::Long:
            return Type::Long;
        case Kind::Decimal:
            return Type::Decimal;
        case Kind::Date:
            return Type::Date;
        case Kind::DateTime:
            return Type::DateTime;
    }
    return Type::Null;
}

std::string hex_bytes(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", c);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

class Parser {
  public:
    Parser(std::string_view data, std::span<const Column> columns, std::string_view file,
           Fields fields)
        : data_(data),
          columns_(columns),
          file_(file),
          last_quote_(fields == Fields::Bare ? std::string_view::npos : data.rfind('"')) {}

    std::vector<Row> rows(std::vector<std::size_t>* row_lines) {
        std::vector<Row> out;
        while (pos_ < data_.size()) {
            if (std::size_t end = line_end_length(pos_)) {  // an empty line
                pos_ += end;
                ++line_;
                continue;
            }
            if (row_lines) row_lines->push_back(line_);
            out.push_back(row());
        }
        return out;
    }

  private:
    std::string_view data_;
    std::span<const Column> columns_;
    std::string_view file_;
    std::size_t last_quote_;  // npos when no field is read as quoted
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::string unquoted_;  // a quoted field's text with its quotes undoubled

    // The length of the line end at i (LF, CRLF, or a CR that ends the data), or 0.
    std::size_t line_end_length(std::size_t i) const {
        if (data_[i] == '\n') return 1;
        if (data_[i] == '\r') {
            if (i + 1 == data_.size()) return 1;
            if (data_[i + 1] == '\n') return 2;
        }
        return 0;
    }

    bool ends_field(std::size_t i) const {
        return i == data_.size() || data_[i] == '\t' || line_end_length(i);
    }

    [[noreturn]] void fail(std::size_t line, std::size_t c, std::string reason) const {
        ExchangeError::Where w{std::string(file_), line, 0, {}};
        if (c < columns_.size()) w.column = c + 1, w.column_name = columns_[c].name;
        throw ExchangeError(std::move(w), std::move(reason));
    }

    Row row() {
        Row r;
        r.reserve(columns_.size());
        const std::size_t row_line = line_;
        std::size_t fields = 0;
        while (true) {
            const std::size_t field_line = line_;
            std::string_view field = next_field();
            if (fields < columns_.size()) r.push_back(value(field, field_line, fields));
            ++fields;
            if (!next_field_follows()) break;
        }
        // A writer puts every field on the line, the empty ones between their tabs, so a line
        // of another count is cut short or belongs to another layout.
        if (fields != columns_.size())
            fail(row_line, columns_.size(),
                 "有 " + std::to_string(fields) + " 个字段，应为 " +
                     std::to_string(columns_.size()) + " 个");
        return r;
    }

    // Steps over what ends the field at pos_: true after a tab, false at a line end or the end.
    bool next_field_follows() {
        if (pos_ == data_.size()) return false;
        if (data_[pos_] == '\t') {
            ++pos_;
            return true;
        }
        pos_ += line_end_length(pos_);
        ++line_;
        return false;
    }

    // The field at pos_, quoted or bare; leaves pos_ on what ends it (tab, line end or the end).
    std::string_view next_field() {
        if (pos_ < data_.size() && data_[pos_] == '"' && last_quote_ != std::string_view::npos &&
            pos_ < last_quote_)
            if (auto f = quoted_field()) return *f;
        std::size_t i = pos_;
        while (i < data_.size() && data_[i] != '\t' && data_[i] != '\n')
            ++i;
        std::size_t end = i;
        if (end > pos_ && data_[end - 1] == '\r' && (i == data_.size() || data_[i] == '\n')) --end;
        std::string_view f = data_.substr(pos_, end - pos_);
        pos_ = end;
        return f;
    }

    std::optional<std::string_view> quoted_field() {
        const std::size_t start = pos_ + 1;
        bool doubled = false;
        std::size_t i = start;
        while (true) {
            std::size_t q = data_.find('"', i);
            if (q == std::string_view::npos) return std::nullopt;
            if (q + 1 < data_.size() && data_[q + 1] == '"') {
                doubled = true;
                i = q + 2;
                continue;
            }
            if (!ends_field(q + 1)) return std::nullopt;
            std::string_view inner = data_.substr(start, q - start);
            line_ += static_cast<std::size_t>(std::count(inner.begin(), inner.end(), '\n'));
            pos_ = q + 1;
            if (!doubled) return inner;
            unquoted_.clear();
            for (std::size_t k = 0; k < inner.size(); ++k) {
                unquoted_ += inner[k];
                if (inner[k] == '"') ++k;
            }
            return std::string_view(unquoted_);
        }
    }

    Value value(std::string_view field, std::size_t field_line, std::size_t c) {
        const Column& col = columns_[c];
        if (field.empty()) return Value::null(type_of(col.kind));
        std::string utf8;
        try {
            utf8 = gbk::decode(field);
        } catch (const gbk::EncodingError& e) {
            std::size_t at = e.offset();
            auto lf = std::count(field.begin(), field.begin() + static_cast<long>(at), '\n');
            std::size_t n = static_cast<unsigned char>(field[at]) >= 0x81 &&
                                    static_cast<unsigned char>(field[at]) <= 0xFE &&
                                    at + 1 < field.size()
                                ? 2
                                : 1;
            fail(field_line + static_cast<std::size_t>(lf), c,
                 "含有无效的 GBK 字节 " + hex_bytes(field.substr(at, n)));
        }
        // A text field's GBK bytes are its length; the other types are parsed from the text.
        if (col.kind == Kind::Text) {
            if (auto why = width_refusal(field.size(), col); !why.empty()) fail(field_line, c, why);
            return Value(std::move(utf8));
        }
        try {
            return parse(std::move(utf8), col);
        } catch (const FieldError& e) {
            fail(field_line, c, e.what());
        }
    }
};

}  // namespace

std::vector<Row> read(std::string_view bytes, std::span<const Column> columns,
                      std::string_view file_name, std::vector<std::size_t>* row_lines,
                      Fields fields) {
    return Parser(bytes, columns, file_name, fields).rows(row_lines);
}

}  // namespace rt::dw::exchange
