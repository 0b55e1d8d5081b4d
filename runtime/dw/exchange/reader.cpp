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

}  // namespace

bool Fields::is_null(std::size_t c) const {
    return columns_[c].kind == Kind::Text ? spans_[c].second == 0 : values_[c].is_null();
}

Value Fields::get(std::size_t c) const {
    if (columns_[c].kind != Kind::Text) return values_[c];
    if (is_null(c)) return Value::null(Type::Text);
    return Value(std::string(text(c)));
}

namespace detail {

// Parses rows from the start of the bytes it is given. When the bytes may go on (not the end
// of the file) and a row reaches past them, that row is left for the next call, which gets
// its bytes again with more after them.
class Parser {
  public:
    Parser(std::span<const Column> columns, std::string_view file, const RowSink& sink,
           Quoting quoting)
        : columns_(columns), file_(file), sink_(sink), quoting_(quoting), fields_(columns) {}

    // Hands every whole row at the start of `data` to the sink; `last`: the file ends with
    // `data`. The bytes taken: those before the first row that is not whole yet.
    std::size_t parse(std::string_view data, bool last) {
        data_ = data;
        last_ = last;
        pos_ = 0;
        while (pos_ < data_.size()) {
            const std::size_t start = pos_, start_line = line_;
            try {
                if (std::size_t end = line_end_length(pos_)) {  // an empty line
                    pos_ += end;
                    ++line_;
                    continue;
                }
                row();
            } catch (const NeedMore&) {
                line_ = start_line;
                return start;
            }
            sink_(fields_);
        }
        return pos_;
    }

  private:
    // The row goes on past the bytes at hand.
    struct NeedMore {};

    std::span<const Column> columns_;
    std::string_view file_;
    const RowSink& sink_;
    Quoting quoting_;
    Fields fields_;
    std::string_view data_;
    bool last_ = true;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::string unquoted_;  // a quoted field's text with its quotes undoubled
    std::string scratch_;   // a number's or date's text

    // Whether i is the end of the file; past the bytes at hand when more may come.
    bool at_end(std::size_t i) const {
        if (i < data_.size()) return false;
        if (!last_) throw NeedMore{};
        return true;
    }

    // The length of the line end at i < size (LF, CRLF, or a CR that ends the file), or 0.
    std::size_t line_end_length(std::size_t i) const {
        if (data_[i] == '\n') return 1;
        if (data_[i] == '\r') {
            if (at_end(i + 1)) return 1;
            if (data_[i + 1] == '\n') return 2;
        }
        return 0;
    }

    bool ends_field(std::size_t i) const {
        return at_end(i) || data_[i] == '\t' || line_end_length(i);
    }

    [[noreturn]] void fail(std::size_t line, std::size_t c, std::string reason) const {
        ExchangeError::Where w{std::string(file_), line, 0, {}};
        if (c < columns_.size()) w.column = c + 1, w.column_name = columns_[c].name;
        throw ExchangeError(std::move(w), std::move(reason));
    }

    void row() {
        const std::size_t row_line = line_;
        fields_.line_ = row_line;
        fields_.text_.clear();
        std::size_t fields = 0;
        while (true) {
            const std::size_t field_line = line_;
            std::string_view field = next_field();
            if (fields < columns_.size()) value(field, field_line, fields);
            ++fields;
            if (!next_field_follows()) break;
        }
        // A writer puts every field on the line, the empty ones between their tabs, so a line
        // of another count is cut short or belongs to another layout.
        if (fields != columns_.size())
            fail(row_line, columns_.size(),
                 "有 " + std::to_string(fields) + " 个字段，应为 " +
                     std::to_string(columns_.size()) + " 个");
    }

    // Steps over what ends the field at pos_: true after a tab, false at a line end or the end.
    bool next_field_follows() {
        if (at_end(pos_)) return false;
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
        if (quoting_ == Quoting::Quoted && pos_ < data_.size() && data_[pos_] == '"')
            if (auto f = quoted_field()) return *f;
        std::size_t i = pos_;
        while (i < data_.size() && data_[i] != '\t' && data_[i] != '\n')
            ++i;
        const bool end = at_end(i);
        std::size_t field_end = i;
        if (field_end > pos_ && data_[field_end - 1] == '\r' && (end || data_[i] == '\n'))
            --field_end;
        std::string_view f = data_.substr(pos_, field_end - pos_);
        pos_ = field_end;
        return f;
    }

    // The field at pos_ when it is quoted. The scan for its close ends at the first quote that
    // is not half of a pair. A later field whose scan goes past its own opening quotes starts
    // with an odd run of quotes, where this scan ends: so scans never overlap, and a file costs
    // its length however many of its fields open a quote that never closes.
    std::optional<std::string_view> quoted_field() {
        const std::size_t start = pos_ + 1;
        bool doubled = false;
        std::size_t i = start;
        while (true) {
            std::size_t q = data_.find('"', i);
            if (q == std::string_view::npos) {
                at_end(data_.size());
                return std::nullopt;
            }
            if (!at_end(q + 1) && data_[q + 1] == '"') {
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

    // The field's UTF-8 text onto the end of `out`.
    void decode(std::string& out, std::string_view field, std::size_t field_line, std::size_t c) {
        try {
            gbk::append_decoded(out, field);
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
    }

    void value(std::string_view field, std::size_t field_line, std::size_t c) {
        const Column& col = columns_[c];
        if (col.kind == Kind::Text) {
            // A text field's GBK bytes are its length.
            auto& span = fields_.spans_[c];
            span = {fields_.text_.size(), 0};
            if (field.empty()) return;
            decode(fields_.text_, field, field_line, c);
            if (auto why = width_refusal(field.size(), col); !why.empty()) fail(field_line, c, why);
            span.second = fields_.text_.size() - span.first;
            return;
        }
        // The other types are parsed from the text.
        if (field.empty()) {
            fields_.values_[c] = Value::null(type_of(col.kind));
            return;
        }
        scratch_.clear();
        decode(scratch_, field, field_line, c);
        try {
            fields_.values_[c] = exchange::parse(std::move(scratch_), col);
        } catch (const FieldError& e) {
            fail(field_line, c, e.what());
        }
    }
};

}  // namespace detail

void read(std::string_view bytes, std::span<const Column> columns, std::string_view file_name,
          const RowSink& sink, Quoting quoting) {
    detail::Parser(columns, file_name, sink, quoting).parse(bytes, true);
}

std::vector<Row> read(std::string_view bytes, std::span<const Column> columns,
                      std::string_view file_name, Quoting quoting) {
    std::vector<Row> rows;
    read(
        bytes, columns, file_name,
        [&rows](const Fields& f) {
            Row& r = rows.emplace_back();
            r.reserve(f.size());
            for (std::size_t c = 0; c < f.size(); ++c)
                r.push_back(f.get(c));
        },
        quoting);
    return rows;
}

Reader::Reader(std::span<const Column> columns, std::string_view file_name, RowSink sink,
               Quoting quoting)
    : sink_(std::move(sink)),
      parser_(std::make_unique<detail::Parser>(columns, file_name, sink_, quoting)) {}

Reader::~Reader() = default;

void Reader::feed(std::string_view piece) {
    held_.append(piece);
    if (held_.size() < wait_for_) return;
    const std::size_t taken = parser_->parse(held_, false);
    held_.erase(0, taken);
    // A row longer than all that was held is tried again only once twice as much has come, so
    // that a long row costs its length, not its length squared.
    wait_for_ = taken == 0 ? 2 * held_.size() : 0;
}

void Reader::finish() {
    parser_->parse(held_, true);
    held_.clear();
}

}  // namespace rt::dw::exchange
