#pragma once
// The transaction object: one connection to an SQLite database file, made from the eight
// connection settings of the ini file, and the status of the last statement. The program has
// one, which scripts call `sqlca`.
//
// Status. After every statement sqlcode() is 0 (success), 100 (a select or fetch found no row)
// or -1 (failure); sqlerrtext() is the engine's error text, or ours in Chinese, after -1 and
// empty otherwise; sqlnrows() is the number of rows a statement inserted, updated or deleted,
// or the number of rows a select or fetch delivered (0 or 1).
//
// Statements are SQLite's dialect, one statement per call. Every value is a bound parameter
// (`?` or `?N`, numbered from 1 in the order of `params`); SQL text is never built from data.
// The number of values must match the statement's parameters. Repeated statements are prepared
// once and kept in a cache.
//
// Values in:  null of any type -> NULL; Text -> TEXT (UTF-8); Long -> INTEGER; a whole Decimal
//             -> INTEGER (exact); any other Decimal -> REAL, so that SQL arithmetic and
//             comparisons treat it as a number wherever it appears; Date -> "yyyy-mm-dd";
//             DateTime -> "yyyy-mm-dd hh:mm:ss"; Time -> "hh:mm:ss"; Bool -> 1 or 0.
// Values out: by the column's declared type where the column is a table column:
//             char(n), long varchar -> Text; integer -> Long; numeric(p,s) -> Decimal at scale
//             s (a REAL is rounded half away from zero to that scale, so numeric(9,2) 0.1 reads
//             as 0.10 and 1234567.89 exactly); date -> Date; datetime -> DateTime; a NULL is a
//             null of that type. A stored value that does not fit the declared type (text in
//             an integer column) and every expression column are read by storage class:
//             INTEGER -> Long, REAL -> Decimal (shortest exact form), TEXT -> Text, NULL ->
//             untyped null.
//
// Text. Equality is exact (case and trailing blanks count); LIKE is SQLite's (ASCII letters
// without regard to case, `%` and `_`). The collation GBK, registered on every connection,
// orders text by its GBK bytes (rt::gbk::compare): `ORDER BY name COLLATE GBK` sorts Chinese
// text as the register's lists do. Nulls sort first ascending and last descending.
//
// Transactions. The connection runs in auto-commit: every statement takes effect at once.
// Several statements that must succeed or fail together run inside a Scope (scope.h); BEGIN,
// COMMIT and SAVEPOINT are not written as plain SQL while a Scope is open.
// commit() and rollback() outside a scope end a transaction that plain SQL opened, and
// otherwise succeed and do nothing; while a Scope is open they are a programming error. DDL is
// transactional like every other statement.
//
// Memory. Memory that runs out while a row is read (std::bad_alloc) is no database error: it
// passes to the caller, to be told where the user's action began.
//
// Threads. A transaction object, its statements and cursors are used from one thread, as the
// program uses them: the engine does not lock the connection on each call.
//
// Files. While connected, the database file and its companions ("-wal", "-shm", "-journal")
// are held (runtime/sys/held_files.h): the engine's locks on them last as long as nothing else
// in the process opens them, so the runtime's file functions refuse them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/db/catalogue.h"
#include "runtime/db/column_type.h"
#include "runtime/db/host.h"
#include "runtime/db/scope.h"
#include "runtime/db/statement.h"
#include "runtime/sys/held_files.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt::db {
namespace detail {
struct Prepared;
}

class Transaction {
  public:
    // The eight connection settings, as read from the ini file (no trimming, no decoding).
    std::string dbms;      // the database interface: "SQLite" (letter case ignored)
    std::string database;  // the database file; a relative name is taken from the base folder
    std::string userid;    // the four settings below are accepted and not used by SQLite
    std::string dbpass;    // never logged, shown or used
    std::string logid;
    std::string logpass;  // the ini key LogPassWord; never logged, shown or used
    std::string servername;
    std::string dbparm;  // further parameters of the interface: none are defined for SQLite
    // Auto-commit, the only mode of this interface: connect() refuses false.
    bool autocommit = true;
    // How long a statement waits for another program's lock on the file before it fails.
    int busy_timeout_ms = 5000;

    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Opens the database file (`database` resolved against `base_dir`, the application
    // directory) and returns sqlcode(). Opening never creates a file: a missing, empty,
    // unreadable, read-only, corrupt or foreign file fails with -1 and a text naming the file
    // and giving the engine's reason ("file is not a database"). So does an interface other
    // than "SQLite", an empty `database`, and a connection that is already open. On success
    // the journal is in WAL mode, foreign keys are not enforced, and the GBK collation is
    // registered.
    int connect(const std::filesystem::path& base_dir);

    // Closes the connection. Cursors still open are closed; prepared Statements stay valid
    // and are prepared again on their next use after a connect. -1 when not connected. While a
    // Scope is open it is a programming error and throws rt::ScriptError.
    int disconnect();

    // disconnect() when connected, then connect() with the same settings and base folder;
    // sqlcode() and sqlerrtext() report a failed connect.
    int reconnect();

    bool connected() const { return db_ != nullptr; }
    // The database file of the last connect.
    const std::filesystem::path& file() const { return file_; }

    // The status of the last statement (see the top of this file).
    int sqlcode() const { return sqlcode_; }
    const std::string& sqlerrtext() const { return sqlerrtext_; }
    std::int64_t sqlnrows() const { return sqlnrows_; }

    // Runs one statement (insert, update, delete, DDL) to its end; sqlnrows() is the number of
    // rows it changed. Returns sqlcode().
    int execute(std::string_view sql, const Params& params = {});

    // Runs one statement of constant text, such as DDL from the schema, without parameters.
    // Trailing blanks and semicolons (" ;") are removed first. A failure is reported in the
    // status like any other, so a sequence of such statements can go on after one fails.
    int execute_immediate(std::string_view sql);

    // A select that must find at most one row, into host variables: Value, std::string,
    // std::int64_t, int, Decimal, Date, DateTime, or std::optional of one of them (host.h).
    // 0 when one row was found and stored into `out...`; 100 when no row was found; -1 when
    // the statement fails, finds several rows, has another number of columns than there are
    // host variables, or a value does not convert. On 100 and -1 the host variables keep what
    // they held.
    template <class... Out>
    int select_into(std::string_view sql, const Params& params, Out&... out);

    // The same with the row as Values: `row` is replaced on 0 and left as it was otherwise.
    int select_row(std::string_view sql, const Params& params, std::vector<Value>& row);

    // A cursor over the rows of a select with its parameters (statement.h). Nothing runs until
    // the cursor is opened; an error in the text is reported by open().
    Cursor declare(std::string sql, Params params = {});

    // A prepared statement with positional parameters (statement.h). sqlcode() tells whether
    // the text was accepted (Statement::valid()).
    Statement prepare(std::string sql);

    // Outside a Scope: ends a transaction that plain SQL opened; with none open they succeed
    // and do nothing. Inside a Scope they are a programming error and throw rt::ScriptError:
    // the scope owns the end of its transaction.
    int commit();
    int rollback();

    // Writes the WAL log into the database file and truncates the log to zero bytes (the
    // place of deleting the database's log). -1 when not connected, or when a reader or a
    // transaction keeps the log from being truncated.
    int checkpoint();

    // Writes a copy of the open database, with what its log holds, to `target`: the engine's
    // online backup into a new temporary file in the target's folder, one self-contained file
    // (rollback journal mode, nothing beside it), synced, then renamed over `target`. The
    // connection stays open and untouched. On any failure (a folder under that name, a full
    // disk, the database file itself or one of its companion files as the target, an engine
    // error) the temporary file is removed, an earlier file at `target` is left as it was, and
    // the result is -1 with the reason. Refused inside a transaction.
    int backup_to(const std::filesystem::path& target);

    // Replaces the database file by a copy of the database `source`, which is only read: the
    // copy is made and checked (check_database_file) in a temporary file in the database's
    // folder while the connection stays as it is; then the log is emptied (checkpoint()), the
    // connection closed, the log files removed, the copy renamed over the database file, and
    // the connection made again with the same settings. A failure before the rename removes
    // the copy and leaves the database as it was, connected again: -1 with the reason. A
    // connect that fails after the rename: -1 with its text, and no connection. Cut short at
    // any moment, the folder holds either the old database or the new one whole, without a
    // log of the other. Refused inside a transaction, and for a `source` that a connection of
    // the process holds (held_files.h): that file is not opened again.
    int replace_database(const std::filesystem::path& source);

    // Calls `trace` with the text of every statement the connection starts to run, for counting
    // the queries a piece of work makes; kept across reconnects, ended by an empty function.
    void trace_statements(std::function<void(std::string_view sql)> trace);

    // The declared columns of a table, or nullptr when the database has no such table or is
    // not connected. Read once per connection and read again after the schema has changed.
    // Leaves the status alone.
    std::shared_ptr<const Table> table(std::string_view name);

    // check_value() (catalogue.h) against a table's column; also refuses an unknown table or
    // column. Leaves the status alone.
    std::optional<std::string> check_value(std::string_view table, std::string_view column,
                                           const Value& value);

  private:
    friend class Statement;
    friend class Cursor;
    friend class Scope;

    struct Cache;  // prepared statements not in use, most recently used first
    struct Frame {
        std::string savepoint;  // empty for the outermost scope (BEGIN IMMEDIATE)
        std::string failure;    // why the scope could not begin; statements are then refused
    };

    int set_status(int code, std::string text = {}, std::int64_t nrows = 0);
    int fail(std::string text) { return set_status(-1, std::move(text)); }
    int fail_engine();
    // True when statements may run; otherwise sets -1 and the reason.
    bool ready();
    // A prepared statement for the text, from the cache or newly prepared; nullopt (status -1)
    // when the text is not exactly one statement the engine accepts.
    std::optional<detail::Prepared> acquire(std::string_view sql, bool cache = true);
    void release(std::string_view sql, const detail::Prepared& p, bool cache = true);
    int bind_all(sqlite3_stmt* stmt, const Params& params);
    int run(sqlite3_stmt* stmt);
    int fetch(detail::Prepared& p, std::vector<Value>& row);
    int fetch(detail::Prepared& p, std::vector<Field>& row);
    int select_checked(std::string_view sql, const Params& params, std::vector<Value>& row,
                       int columns);
    int control(std::string_view sql);
    // Rolls back what a scope's frame began; 0 when there was nothing left to undo.
    int undo(const Frame& frame);
    bool in_transaction() const;
    // Prepares a handle's statement on the current connection when it is not yet.
    bool attach(detail::Handle& h);
    void detach(detail::Handle& h);
    int close_all();
    std::int64_t schema_version();
    void forget_tables();

    sqlite3* db_ = nullptr;
    std::function<void(std::string_view)> trace_;
    void install_trace();
    std::filesystem::path base_dir_;
    std::filesystem::path file_;
    sys::HeldFiles held_;           // file_ and its companions while connected
    std::uint64_t generation_ = 0;  // one more at every connect
    int sqlcode_ = 0;
    std::string sqlerrtext_;
    std::int64_t sqlnrows_ = 0;
    std::unique_ptr<Cache> cache_;
    std::unordered_set<detail::Handle*> handles_;
    std::vector<Frame> scopes_;
    std::unordered_map<std::string, std::shared_ptr<const Table>> tables_;
    std::int64_t tables_version_ = -1;
};

template <class... Out>
int Transaction::select_into(std::string_view sql, const Params& params, Out&... out) {
    std::vector<Value> row;
    if (select_checked(sql, params, row, static_cast<int>(sizeof...(Out))) != 0) return sqlcode_;
    if (auto error = host::assign_all(row, out...)) return fail(std::move(*error));
    return sqlcode_;
}

}  // namespace rt::db
