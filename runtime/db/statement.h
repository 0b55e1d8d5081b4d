#pragma once
// Statements that live beyond one call: a prepared Statement with positional parameters and
// column access by index, and a Cursor over the rows of a select. Both belong to the
// Transaction that made them, report through its status (sqlcode(), sqlerrtext(), sqlnrows())
// and return the same code. Several may be open at once on one connection.
//
// Across a reconnect: a Statement is prepared again on its next use, transparently; a Cursor
// that was open is closed (fetch() gives -1 and says so) and can be opened again. Used after
// its Transaction is gone, either does nothing and gives -1.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/db/column_type.h"
#include "runtime/db/host.h"

namespace rt::db {

// The values of a statement's parameters, in order: params[0] is `?1`.
using Params = std::vector<Value>;

// One column of a fetched row for a reader that keeps the row in storage of its own and so
// copies each text once: a text that fetch() would give as it stands (stored as text or blob,
// in a column not declared a date) stays where the engine holds it, `text` valid until the
// next fetch or close; any other value is `value`, as fetch() gives it.
struct Field {
    bool is_text = false;
    std::string_view text;
    Value value;  // when not is_text
};

class Transaction;
namespace detail {
struct Handle;
}

class Statement {
  public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    // The text was one statement that the engine accepted. When not, every call below gives
    // -1 with the engine's reason.
    bool valid() const;
    const std::string& sql() const;

    // The result columns, 0-based: their number (0 for a statement without rows), their names
    // as the select gives them, and their declared types (Kind::Other for expressions).
    int column_count() const;
    const std::string& column_name(int i) const;
    ColumnType column_type(int i) const;
    int parameter_count() const;

    // Runs the statement to its end, as Transaction::execute. A query still open is closed.
    int execute(const Params& params = {});

    // Starts the query with these parameters (closing it first when it is open); 0 or -1.
    int open(const Params& params = {});
    // The next row into `row` (replaced on 0): 0 a row, 100 no more rows, -1 an error. `row`
    // is left as it was on 100 and -1.
    int fetch(std::vector<Value>& row);
    // The same, the row's texts left in the engine (Field).
    int fetch(std::vector<Field>& row);
    // Ends the query; 0, also when it was not open. Leaves the status alone, so that the
    // status of the last fetch can still be read.
    int close();
    bool is_open() const;

  private:
    friend class Transaction;
    friend class Cursor;
    explicit Statement(std::unique_ptr<detail::Handle> handle);
    void drop();
    template <class Out>
    int fetch_row(std::vector<Out>& row);

    std::unique_ptr<detail::Handle> h_;
};

// DECLARE ... CURSOR FOR a select with its parameters, taken by value when declared; then
// open, fetch until sqlcode() != 0, close.
class Cursor {
  public:
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    // Runs the select with the declared parameters: 0, or -1 (a bad text, not connected, the
    // cursor already open).
    int open();
    // The next row: 0 stored into `row` (or the host variables), 100 no more rows, -1 an error
    // (also: not open, a value that does not convert). Nothing is stored on 100 and -1.
    int fetch(std::vector<Value>& row);
    template <class... Out>
    int fetch_into(Out&... out);
    // Ends the query; 0, also when it was not open. Leaves the status alone.
    int close();
    bool is_open() const;

  private:
    friend class Transaction;
    Cursor(Transaction& owner, std::string sql, Params params);
    int report(std::string error);

    Statement stmt_;
    Params params_;
    std::vector<Value> into_;  // the row fetch_into reads, its storage kept for the next
};

template <class... Out>
int Cursor::fetch_into(Out&... out) {
    if (int rc = fetch(into_); rc != 0) return rc;
    if (auto error = host::assign_all(into_, out...)) return report(std::move(*error));
    return 0;
}

}  // namespace rt::db
