#pragma once
// The reader of the exchange format: GBK text, one row per line, one tab between fields, no
// heading.
//
// - Lines end in LF or CRLF; a last line without a line end counts. Empty lines are skipped
//   (the writer never makes one), so a file of no or only empty lines has no rows.
// - A field is a quoted field only when it starts and ends with a double quote and every quote
//   inside is doubled; it may then hold tabs, CR and LF, and its inner quotes are undoubled.
//   Any other field is taken bare, as it stands (so "5"寸 is the text "5"寸).
// - Fields go by position into the columns and are read as field.h says; an empty field is
//   null for every type. A line must hold exactly one field per column (its empty last
//   fields still between their tabs); fewer or more is an error naming both counts. A file
//   that fills only the leading columns of a layout is read with a layout of those columns.
// - Strict GBK: a malformed byte sequence is an error, never replaced.
// - A file whose values are written as stored, without quotes (Quoting::Bare), has every
//   field taken as it stands, quotes included.
// Errors name the file, the line and the column.
//
// Rows stream: each row is handed to a sink as soon as its last byte is read and every field
// of it is checked (count, GBK, width, type), so a reader holds one row at a time and the first
// bad row stops the read. A file can come in pieces (Reader), so that it is never held whole.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/dw/exchange/column.h"
#include "runtime/dw/exchange/rows.h"

namespace rt::dw::exchange {

namespace detail {
class Parser;
}

// How fields are taken: quoted or bare as above, or every field bare (a file without quotes).
enum class Quoting { Quoted, Bare };

// One row as the reader hands it to a sink, its fields read and checked; valid only during
// the call.
class Fields {
  public:
    std::size_t size() const { return values_.size(); }
    // The line on which the row starts (1-based).
    std::size_t line() const { return line_; }
    bool is_null(std::size_t c) const;
    // A text column's UTF-8 text ("" for null), to be copied by a sink that keeps it.
    std::string_view text(std::size_t c) const {
        return std::string_view(text_.data() + spans_[c].first, spans_[c].second);
    }
    // The value of a column of the other kinds (a null of the column's type when empty).
    const Value& value(std::size_t c) const { return values_[c]; }
    // Any column's value, a text copied.
    Value get(std::size_t c) const;

  private:
    friend class detail::Parser;
    explicit Fields(std::span<const Column> columns)
        : columns_(columns), spans_(columns.size()), values_(columns.size()) {}

    std::span<const Column> columns_;
    std::size_t line_ = 0;
    std::string text_;                                        // the row's texts, one by one
    std::vector<std::pair<std::size_t, std::size_t>> spans_;  // text columns: offset, length
    std::vector<Value> values_;                               // the other columns
};

// Receives each row. An exception it throws ends the read and passes through.
using RowSink = std::function<void(const Fields& row)>;

// Hands the rows of a file's bytes to `sink`; `file_name` is how messages name the file. Throws
// ExchangeError at the first bad row, after the rows before it were handed over.
void read(std::string_view bytes, std::span<const Column> columns, std::string_view file_name,
          const RowSink& sink, Quoting quoting = Quoting::Quoted);

// The rows of a file's bytes, all or nothing: throws ExchangeError.
std::vector<Row> read(std::string_view bytes, std::span<const Column> columns,
                      std::string_view file_name, Quoting quoting = Quoting::Quoted);

// The same for a file that comes in pieces, cut anywhere: each row goes to the sink once its
// last byte has come. A row longer than a piece is held until it is whole; nothing else is
// kept. feed() and finish() throw ExchangeError at the first bad row.
class Reader {
  public:
    Reader(std::span<const Column> columns, std::string_view file_name, RowSink sink,
           Quoting quoting = Quoting::Quoted);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The next bytes of the file.
    void feed(std::string_view piece);
    // The end of the file: its last row, which may lack a line end.
    void finish();

  private:
    RowSink sink_;
    std::unique_ptr<detail::Parser> parser_;
    std::string held_;          // the bytes of the row that is not whole yet
    std::size_t wait_for_ = 0;  // held bytes before that row is tried again
};

}  // namespace rt::dw::exchange
