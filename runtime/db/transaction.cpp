/*
 * Runs SQL statements against one SQLite connection and records the outcome of the last one as a
 * code, a text and a row count. A statement normally passes ready(), is taken from the idle cache
 * or compiled by acquire(), then bound, stepped by run() or fetch(), and handed back with
 * release(). Transaction control and catalogue reads use the same acquire and release pair but
 * skip ready(). connect() raises a generation number, by which attach() and detach() tell
 * statements of the present connection from older ones. An open scope blocks disconnect, commit
 * and rollback.
 */
#include "runtime/db/transaction.h"

#include <sqlite3.h>

#include <exception>
#include <list>
#include <new>

#include "runtime/base/script_error.h"
#include "runtime/db/database_file.h"
#include "runtime/db/handle.h"
#include "runtime/db/sqlite_values.h"
#include "runtime/sys/paths.h"

namespace rt::db {
namespace {

// Limits idle statements only; those in use have left the list and do not count.
constexpr std::size_t cache_capacity = 64;
constexpr std::string_view not_connected = "未连接数据库";

// Bytes outside A to Z pass unchanged, so the bytes of multi-byte UTF-8 characters are not
// damaged.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = lower(c);
    return out;
}

// The semicolon counts as blank because it may trail a statement without starting another one.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';';
}

// True for an empty text as well, which is the usual tail after a single statement.
bool blank(std::string_view s) {
    for (char c : s)
        if (!is_blank(c)) return false;
    return true;
}

// Keeps the status of the transaction object across internal statements.
class KeepStatus {
  public:
    KeepStatus(int& code, std::string& text, std::int64_t& rows)
        : code_(code),
          text_(text),
          rows_(rows),
          saved_code_(code),
          saved_text_(text),
          saved_rows_(rows) {}
    // Runs on every way out of the enclosing block, early returns included, so whatever status
    // acquire() set meanwhile is undone.
    ~KeepStatus() {
        code_ = saved_code_;
        text_ = std::move(saved_text_);
        rows_ = saved_rows_;
    }
    KeepStatus(const KeepStatus&) = delete;
    KeepStatus& operator=(const KeepStatus&) = delete;

  private:
    // References to the live status members; the saved_ copies below hold what the destructor puts
    // back.
    int& code_;
    std::string& text_;
    std::int64_t& rows_;
    int saved_code_;
    std::string saved_text_;
    std::int64_t saved_rows_;
};

// Why column i of the row at the statement cannot be read into `out` ("" when it can): a
// stored value its type cannot hold. Memory that runs out is no such reason: it passes.
std::string read_column(sqlite3_stmt* stmt, std::size_t i, const ColumnType& type, Value& out) {
    // bad_alloc is caught ahead of its base std::exception; without that first handler, exhausted
    // memory would be reported as a bad column value.
    try {
        detail::read(stmt, static_cast<int>(i), type, out);
        return {};
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // The index counts from 0 and the message from 1: i = 2 is reported as column 3.
        return "第 " + std::to_string(i + 1) + " 列：" + e.what();
    }
}

}  // namespace

// Must run again whenever the statement is recompiled, as names and types belong to one
// compilation. A statement that returns no rows, such as an update, has 0 columns and leaves both
// lists empty.
void detail::Prepared::describe() {
    names.clear();
    types.clear();
    int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        // SQLite gives a null declared type for an expression column such as count(*); it is
        // parsed as the empty type name.
        const char* decl = sqlite3_column_decltype(stmt, i);
        names.emplace_back(sqlite3_column_name(stmt, i));
        types.push_back(ColumnType::parse(decl ? decl : ""));
    }
    // SQLite raises this counter when it recompiles a statement by itself after a schema change.
    // The value stored here marks which compilation the names and types describe.
    reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

// The front of the list is the most recently released statement and the back is the next to be
// evicted. A text can occur twice when two users held it at the same time.
struct Transaction::Cache {
    struct Idle {
        std::string sql;
        detail::Prepared prepared;
    };
    std::list<Idle> idle;
};

Transaction::Transaction() : cache_(std::make_unique<Cache>()) {}

// Handles can outlive this object. close_all() takes their statements away first, then the cleared
// owner tells them that there is no transaction to return to.
Transaction::~Transaction() {
    close_all();
    for (detail::Handle* h : handles_)
        h->owner = nullptr;
}

// Returns the code it stores, so callers can write "return fail(...)". The default empty text and
// 0 rows wipe what an earlier statement left.
int Transaction::set_status(int code, std::string text, std::int64_t nrows) {
    sqlcode_ = code;
    sqlerrtext_ = std::move(text);
    sqlnrows_ = nrows;
    return code;
}

// The engine's message describes its latest call on this connection, so this must run before
// another SQLite call replaces it.
int Transaction::fail_engine() {
    return fail(sqlite3_errmsg(db_));
}

// ---- connection ----------------------------------------------------------------------------

int Transaction::connect(const std::filesystem::path& base_dir) {
    // Settings are checked before anything is opened, so these refusals leave the object without a
    // connection to clean up. Later refusals go through `refuse`, which closes what was opened.
    if (db_) return fail("已连接数据库，须先断开");
    if (ascii_lower(dbms) != "sqlite")
        return fail(dbms.empty() ? "未设置数据库接口（dbms），本系统使用 SQLite"
                                 : "不支持的数据库接口“" + dbms + "”，本系统使用 SQLite");
    if (!autocommit) return fail("SQLite 接口只以自动提交方式（AutoCommit）连接");
    if (database.empty()) return fail("未设置数据库文件（database）");

    base_dir_ = base_dir;
    std::filesystem::path name(database);
    std::error_code ec;
    // An absolute name is used as it is; a relative one is joined to the base folder. For example
    // "data/a.db" under "/app" becomes "/app/data/a.db".
    file_ = std::filesystem::absolute(name.is_absolute() ? name : base_dir / name, ec)
                .lexically_normal();
    const std::string path = file_.string();
    // The reason is taken by value: the engine's message lives in the connection, which
    // close_all() closes before the text is used.
    auto refuse = [&](std::string reason) {
        close_all();
        return fail("无法连接数据库 " + path + "：" + reason);
    };

    // READWRITE without CREATE: a missing file stays missing. The program uses a connection
    // from one thread only, so the engine need not lock it on every call.
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still yields a connection carrying the detailed message, and that
    // connection has to be closed too. Without one, only the general text for the code is
    // available.
    if (rc != SQLITE_OK) return refuse(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    held_ = sys::HeldFiles({file_, path + "-wal", path + "-shm", path + "-journal"});
    // An empty file would silently become a new, empty database.
    if (std::filesystem::file_size(file_, ec) == 0 && !ec) return refuse("文件为空，不是数据库");
    // Set before the first read, so that the checks below already wait for another program's lock
    // instead of failing at once.
    sqlite3_busy_timeout(db_, busy_timeout_ms);
    detail::register_gbk_collation(db_);
    // The first read of the catalogue finds a corrupt or foreign file.
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return refuse(sqlite3_errmsg(db_));
    // SQLite falls back to read-only access when the system denies writing, and the open still
    // succeeds. Asked here, before the journal switch, which needs to write.
    if (sqlite3_db_readonly(db_, "main") == 1) return refuse("文件只读，不能写入");

    std::string mode;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string why = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (ascii_lower(mode) != "wal") return refuse("不能使用 WAL 日志方式：" + why);
    sqlite3_exec(db_, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);

    // Installed last, so the statements connect() itself runs are not traced.
    install_trace();
    // Statements prepared on an earlier connection now carry a smaller number, and attach()
    // prepares them again.
    ++generation_;
    forget_tables();
    return set_status(0);
}

void Transaction::trace_statements(std::function<void(std::string_view sql)> trace) {
    trace_ = std::move(trace);
    if (db_) install_trace();
}

// The hook belongs to the SQLite connection, not to this object, so each connect has to set it
// anew. With an empty function it is removed, because calling an empty std::function would throw.
void Transaction::install_trace() {
    if (!trace_) {
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
        return;
    }
    // Captures nothing, as a C callback requires; the object arrives through the context pointer.
    // The text is the statement as written, with its parameter marks and not the bound values.
    auto started = [](unsigned, void* self, void* stmt, void*) -> int {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        static_cast<Transaction*>(self)->trace_(sql ? sql : "");
        return 0;
    };
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, started, this);
}

// Also serves a failed connect() and the destructor, so it accepts a connection that is null,
// which SQLite closes as a no-op.
int Transaction::close_all() {
    for (detail::Handle* h : handles_) {
        sqlite3_finalize(h->prepared.stmt);
        h->prepared.stmt = nullptr;
        // Remembers that a cursor was open when the connection went; it must be read before the
        // next line clears the flag.
        h->lost = h->open;
        h->open = h->done = false;
    }
    for (auto& idle : cache_->idle)
        sqlite3_finalize(idle.prepared.stmt);
    cache_->idle.clear();
    forget_tables();
    int rc = sqlite3_close_v2(db_);  // every statement is finalized, so this closes at once
    db_ = nullptr;
    // Given up only after the close, since the files must stay held as long as the engine may have
    // locks on them.
    held_ = {};
    return rc;
}

int Transaction::disconnect() {
    // Thrown before anything is touched, so the scope still finds its connection and can end its
    // transaction.
    if (!scopes_.empty()) throw ScriptError("事务范围（Scope）未结束时不能断开数据库连接");
    if (!db_) return fail(std::string(not_connected));
    if (close_all() != SQLITE_OK) return fail("断开数据库连接失败");
    return set_status(0);
}

int Transaction::reconnect() {
    // Stops if the disconnect fails, leaving that status for the caller; connecting is not tried
    // then.
    if (db_ && disconnect() != 0) return sqlcode_;
    return connect(base_dir_);
}

bool Transaction::ready() {
    if (!db_) return fail(std::string(not_connected)), false;
    // One frame that failed to begin refuses statements for all nested scopes: they would
    // otherwise run outside the unit the caller asked for.
    for (const Frame& f : scopes_)
        if (!f.failure.empty()) return fail("事务未能开始，语句未执行：" + f.failure), false;
    if (!scopes_.empty() && !in_transaction()) {
        // The engine ended the transaction itself after an error (a full disk, an I/O error);
        // further statements would otherwise take effect one by one.
        for (Frame& f : scopes_)
            f.failure = "数据库已回滚事务";
        return fail("事务已被数据库回滚，语句未执行"), false;
    }
    return true;
}

// SQLite turns its auto-commit flag off between BEGIN and the end of the transaction, so the flag
// also shows a rollback the engine made itself.
bool Transaction::in_transaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

// ---- statements ----------------------------------------------------------------------------

std::optional<detail::Prepared> Transaction::acquire(std::string_view sql, bool cache) {
    auto& idle = cache_->idle;
    if (cache) {
        for (auto it = idle.begin(); it != idle.end(); ++it) {
            if (it->sql != sql) continue;
            // The statement leaves the list while in use. A second user of the same text gets a
            // separate one, and neither resets the other's rows. The caller must hand it back
            // through release().
            detail::Prepared p = std::move(it->prepared);
            idle.erase(it);
            return p;
        }
    }
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // The length is passed because a string_view need not end in a zero byte. The persistent flag
    // tells SQLite that a cached statement will live long.
    int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                cache ? SQLITE_PREPARE_PERSISTENT : 0, &st, &tail);
    if (rc != SQLITE_OK) return fail_engine(), std::nullopt;
    // Text holding only blanks or comments compiles without an error to a null statement.
    if (!st) return fail("SQL 语句为空"), std::nullopt;
    // Text after the first statement would silently not run: refuse it unless it is only
    // blanks, semicolons or comments.
    std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!blank(rest)) {
        sqlite3_stmt* next = nullptr;
        // Compiling the rest tells comments from statements. After "SELECT 1; -- x" it yields
        // nothing and the text is accepted; "SELECT 1; SELECT 2" yields a statement and is
        // refused, as is a tail that does not compile.
        bool more = sqlite3_prepare_v2(db_, rest.data(), static_cast<int>(rest.size()), &next,
                                       nullptr) != SQLITE_OK ||
                    next;
        sqlite3_finalize(next);
        if (more) {
            sqlite3_finalize(st);
            return fail("一次只能执行一条 SQL 语句"), std::nullopt;
        }
    }
    detail::Prepared p;
    p.stmt = st;
    p.describe();
    return p;
}

// Ends the caller's use of the statement: afterwards it is in the cache or finalized, and the
// pointer in `p` must not be stepped again.
void Transaction::release(std::string_view sql, const detail::Prepared& p, bool cache) {
    // Resetting ends the read the statement holds on the database. Clearing sets its parameters to
    // NULL, so no value of this use reaches the next one.
    sqlite3_reset(p.stmt);
    sqlite3_clear_bindings(p.stmt);
    if (!cache || !db_) {
        sqlite3_finalize(p.stmt);
        return;
    }
    auto& idle = cache_->idle;
    // The row values read last stay with their reader, not in the cache.
    idle.push_front(Cache::Idle{std::string(sql), {p.stmt, p.names, p.types, p.reprepared, {}}});
    // Checked after the insertion: the 65th idle statement pushes out the one unused for longest.
    if (idle.size() > cache_capacity) {
        sqlite3_finalize(idle.back().prepared.stmt);
        idle.pop_back();
    }
}

int Transaction::bind_all(sqlite3_stmt* st, const Params& params) {
    // SQLite reports the highest parameter number, not the number of marks: a text using ?1 twice
    // needs one value, and one using only ?3 needs three.
    int n = sqlite3_bind_parameter_count(st);
    if (static_cast<int>(params.size()) != n)
        return fail("SQL 语句有 " + std::to_string(n) + " 个参数，给出了 " +
                    std::to_string(params.size()) + " 个值");
    for (int i = 0; i < n; ++i)
        if (detail::bind(st, i + 1, params[static_cast<std::size_t>(i)]) != SQLITE_OK)
            return fail_engine();
    return 0;
}

// Steps to the end and discards any rows, then resets, so the statement holds no lock afterwards.
// Parameters must already be bound.
int Transaction::run(sqlite3_stmt* st) {
    // Rows changed by this statement; DDL and selects change none.
    std::int64_t before = sqlite3_total_changes64(db_);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        fail_engine();
        sqlite3_reset(st);
        return -1;
    }
    std::int64_t changed = sqlite3_total_changes64(db_) - before;
    sqlite3_reset(st);
    return set_status(0, {}, changed);
}

int Transaction::fetch(detail::Prepared& p, std::vector<Value>& row) {
    int rc = sqlite3_step(p.stmt);
    if (rc == SQLITE_DONE) return set_status(100);
    if (rc != SQLITE_ROW) return fail_engine();
    // Stepping may have recompiled the statement after a schema change, so this comes after the
    // step and before the column types are used.
    p.follow_schema();
    // Values are read into the scratch row and swapped out only when all columns succeeded, so a
    // failure leaves the caller's row as it was. The swap also hands the old row's storage back
    // for the next fetch.
    std::vector<Value>& got = p.scratch;
    got.resize(p.types.size());
    for (std::size_t i = 0; i < p.types.size(); ++i)
        if (std::string why = read_column(p.stmt, i, p.types[i], got[i]); !why.empty())
            return fail(why);
    row.swap(got);
    return set_status(0, {}, 1);
}

int Transaction::fetch(detail::Prepared& p, std::vector<Field>& row) {
    int rc = sqlite3_step(p.stmt);
    if (rc == SQLITE_DONE) return set_status(100);
    if (rc != SQLITE_ROW) return fail_engine();
    p.follow_schema();
    // Unlike the overload for Values, this fills the caller's row in place: when column 3 fails,
    // columns 1 and 2 already hold the new row. At the end of the rows it is not touched.
    row.resize(p.types.size());
    for (std::size_t i = 0; i < p.types.size(); ++i) {
        Field& f = row[i];
        // A column delivered as text is finished here; f.value is then left alone and is_text
        // tells the reader which member counts.
        f.is_text = detail::read_text(p.stmt, static_cast<int>(i), p.types[i], f.text);
        if (f.is_text) continue;
        if (std::string why = read_column(p.stmt, i, p.types[i], f.value); !why.empty())
            return fail(why);
    }
    return set_status(0, {}, 1);
}

// Once acquired, the statement is released even if binding or running failed; the error text was
// copied into the status before that.
int Transaction::execute(std::string_view sql, const Params& params) {
    if (!ready()) return sqlcode_;
    auto p = acquire(sql);
    if (!p) return sqlcode_;
    int rc = bind_all(p->stmt, params);
    if (rc == 0) rc = run(p->stmt);
    release(sql, *p);
    return rc;
}

int Transaction::execute_immediate(std::string_view sql) {
    // Works on the view, so the caller's text is not changed. "DROP TABLE t ; " is compiled as
    // "DROP TABLE t".
    while (!sql.empty() && is_blank(sql.back()))
        sql.remove_suffix(1);
    if (!ready()) return sqlcode_;
    // Not cached, so a run of one-off schema statements does not push repeated queries out of the
    // cache.
    auto p = acquire(sql, false);
    if (!p) return sqlcode_;
    int rc = bind_all(p->stmt, {});
    if (rc == 0) rc = run(p->stmt);
    release(sql, *p, false);
    return rc;
}

int Transaction::select_row(std::string_view sql, const Params& params, std::vector<Value>& row) {
    // -1 switches off the check of the column count.
    return select_checked(sql, params, row, -1);
}

int Transaction::select_checked(std::string_view sql, const Params& params, std::vector<Value>& row,
                                int columns) {
    if (!ready()) return sqlcode_;
    auto p = acquire(sql);
    if (!p) return sqlcode_;
    int n = static_cast<int>(p->types.size());
    // Carries the first failure through the steps below; each runs only while it is 0. An end
    // without rows gives 100, which also skips the rest.
    int rc = 0;
    if (n == 0)
        rc = fail("不是查询语句");
    else if (columns >= 0 && n != columns)
        rc = fail(
            host::count_mismatch(static_cast<std::size_t>(n), static_cast<std::size_t>(columns)));
    try {
        if (rc == 0) rc = bind_all(p->stmt, params);
        std::vector<Value> first;
        if (rc == 0) rc = fetch(*p, first);
        // The schema changed since the statement was checked.
        if (rc == 0 && columns >= 0 && static_cast<int>(first.size()) != columns)
            rc = fail(host::count_mismatch(first.size(), static_cast<std::size_t>(columns)));
        if (rc == 0) {
            // A second step proves that the row was the only one. Neither it nor release() changes
            // the status on success, so the code 0 and the row count 1 from fetch() stand.
            int more = sqlite3_step(p->stmt);
            if (more == SQLITE_ROW)
                rc = fail("单行查询找到了不止一行");
            else if (more != SQLITE_DONE)
                rc = fail_engine();
            else
                row = std::move(first);
        }
    } catch (...) {
        // Memory that ran out while the row was read: the statement goes back reset, so it
        // holds no read open on the database.
        release(sql, *p);
        throw;
    }
    release(sql, *p);
    return rc;
}

Cursor Transaction::declare(std::string sql, Params params) {
    return Cursor(*this, std::move(sql), std::move(params));
}

Statement Transaction::prepare(std::string sql) {
    auto h = std::make_unique<detail::Handle>();
    h->owner = this;
    h->sql = std::move(sql);
    Statement s(std::move(h));
    // attach() leaves the status alone when it succeeds, so an older failure is cleared here. When
    // it fails, the status already holds the reason.
    if (attach(*s.h_)) set_status(0);
    return s;
}

// The error is copied into the handle because the shared status is overwritten by the next
// statement, whoever runs it.
bool Transaction::attach(detail::Handle& h) {
    if (!ready()) return h.error = sqlerrtext_, false;
    // Nothing to do while the statement belongs to this connection. After a reconnect the pointer
    // is null or the number differs, and the text is compiled again.
    if (h.prepared.stmt && h.generation == generation_) return true;
    auto p = acquire(h.sql);
    if (!p) return h.error = sqlerrtext_, false;
    h.prepared = std::move(*p);
    h.generation = generation_;
    h.parameters = sqlite3_bind_parameter_count(h.prepared.stmt);
    h.error.clear();
    return true;
}

void Transaction::detach(detail::Handle& h) {
    if (h.prepared.stmt) {
        // Only a statement of the present connection may enter its cache; one from another
        // generation is finalized.
        if (db_ && h.generation == generation_)
            release(h.sql, h.prepared);
        else
            sqlite3_finalize(h.prepared.stmt);
    }
    h.prepared.stmt = nullptr;
    h.open = h.done = false;
}

// ---- transactions --------------------------------------------------------------------------

int Transaction::control(std::string_view sql) {
    auto p = acquire(sql);
    if (!p) return sqlcode_;
    int rc = run(p->stmt);
    release(sql, *p);
    return rc;
}

int Transaction::undo(const Frame& frame) {
    forget_tables();  // DDL inside the scope is undone too
    // The engine may already have rolled everything back after an error; then nothing is left to
    // undo and that counts as success.
    if (!in_transaction()) return set_status(0);
    if (frame.savepoint.empty()) return control("ROLLBACK");
    // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then removes it. The
    // outer transaction goes on.
    int rc = control("ROLLBACK TO " + frame.savepoint);
    int released = control("RELEASE " + frame.savepoint);
    return rc != 0 ? rc : released;
}

int Transaction::commit() {
    if (!scopes_.empty())
        throw ScriptError("事务范围（Scope）未结束时不能调用 commit()：由事务范围提交");
    if (!db_) return fail(std::string(not_connected));
    if (!in_transaction()) return set_status(0);
    return control("COMMIT");
}

int Transaction::rollback() {
    if (!scopes_.empty())
        throw ScriptError("事务范围（Scope）未结束时不能调用 rollback()：由事务范围回滚");
    if (!db_) return fail(std::string(not_connected));
    if (!in_transaction()) return set_status(0);
    // The schema version is rolled back too and can be reached again by other DDL: 7 becomes 8,
    // returns to 7, then 8 with different tables. Comparing numbers alone would then keep stale
    // columns.
    forget_tables();
    return control("ROLLBACK");
}

int Transaction::checkpoint() {
    if (!db_) return fail(std::string(not_connected));
    // Refused up front, because the log cannot be emptied while this connection's own transaction
    // is using it.
    if (in_transaction()) return fail("事务进行中，不能清理数据库日志");
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail_engine();
    return set_status(0);
}

// ---- the database file as a whole ---------------------------------------------------------

int Transaction::backup_to(const std::filesystem::path& target) {
    if (!db_) return fail(std::string(not_connected));
    if (!scopes_.empty() || in_transaction()) return fail("事务进行中，不能备份数据库");
    sys::ProtectedFiles own;
    own.add_database(file_);
    // Checked before the copy is made: renaming over the open database or its log would pull the
    // file from under the connection.
    if (own.covers(target)) return fail("不能将数据库备份到它自身的文件“" + target.string() + "”");
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec))
        return fail("无法写入文件“" + target.string() + "”：这是一个文件夹");
    // The copy is completed under a temporary name and only then installed, so a failed copy does
    // not touch an earlier file at the target.
    auto copy = detail::copy_database(db_, target);
    if (!copy.error.empty()) return fail(std::move(copy.error));
    if (auto error = detail::install_copy(copy.temp, target)) return fail(std::move(*error));
    return set_status(0);
}

int Transaction::replace_database(const std::filesystem::path& source) {
    if (!db_) return fail(std::string(not_connected));
    if (!scopes_.empty() || in_transaction()) return fail("事务进行中，不能恢复数据库");
    // A copy of the path, because connect() assigns file_ again while this method still needs the
    // name.
    const std::filesystem::path database = file_;
    if (sys::is_held(source))
        return fail("文件“" + source.string() + "”是正在使用的数据库文件，不能用它恢复数据库");

    sqlite3* from = nullptr;
    int rc = detail::open_read_only(source, &from);
    detail::DatabaseCopy copy;
    if (rc != SQLITE_OK)
        copy.error = "无法读取文件“" + source.string() + "”：" +
                     (from ? sqlite3_errmsg(from) : sqlite3_errstr(rc));
    else
        copy = detail::copy_database(from, database);
    // Closed on success and failure alike, after the message was taken from it. Closing null does
    // nothing.
    sqlite3_close(from);
    if (!copy.error.empty()) return fail(std::move(copy.error));
    // Checked while the old connection is still open, so an unsuitable source costs no more than
    // the temporary file.
    if (auto problem = check_database_file(copy.temp)) {
        detail::remove_copy(copy.temp);
        return fail("文件“" + source.string() + "”：" + *problem);
    }

    // Up to the rename the old database stays whole; a failure goes back to it.
    auto abandon = [&](std::string why) {
        detail::remove_copy(copy.temp);
        // Connects again only if the connection was already given up. The reason is a parameter of
        // its own, as connect() overwrites sqlerrtext_.
        if (!db_ && connect(base_dir_) != 0) why += "\n" + sqlerrtext_;
        return fail(std::move(why));
    };
    // Needs the open connection, so it comes before disconnect(): committed changes in the log
    // enter the old file, which stays complete if a later step fails.
    if (checkpoint() != 0) return abandon("不能清理数据库日志：" + sqlerrtext_);
    if (disconnect() != 0) return abandon(sqlerrtext_);
    // A log left beside the new file would be read into it: it must go (it is empty now). The
    // shared-memory index is rebuilt by the next connect.
    std::error_code ec;
    const std::filesystem::path log = database.string() + "-wal";
    std::filesystem::remove(log, ec);
    std::filesystem::remove(database.string() + "-shm", ec);
    // An empty log that could not be deleted does no harm and is tolerated. If its size cannot be
    // read, file_size gives the largest value, which counts as not empty.
    if (sys::entry_exists(log) && std::filesystem::file_size(log, ec) != 0)
        return abandon("无法删除数据库日志“" + log.string() + "”");
    if (auto error = detail::install_copy(copy.temp, database)) return abandon(*error);
    return connect(base_dir_);
}

// ---- catalogue -----------------------------------------------------------------------------

void Transaction::forget_tables() {
    // Callers holding a table keep it through their shared_ptr; only the lookup forgets it.
    tables_.clear();
    tables_version_ = -1;
}

std::int64_t Transaction::schema_version() {
    // Stays -1 when the version cannot be read, the same value forget_tables() sets, so the next
    // version read successfully clears the tables.
    std::int64_t version = -1;
    if (auto p = acquire("PRAGMA schema_version")) {
        if (sqlite3_step(p->stmt) == SQLITE_ROW) version = sqlite3_column_int64(p->stmt, 0);
        release("PRAGMA schema_version", *p);
    }
    return version;
}

std::shared_ptr<const Table> Transaction::table(std::string_view name) {
    if (!db_) return nullptr;
    // Declared before the first internal statement, as acquire() sets the status when it fails.
    KeepStatus keep(sqlcode_, sqlerrtext_, sqlnrows_);
    std::int64_t version = schema_version();
    if (version != tables_version_) {
        tables_.clear();
        tables_version_ = version;
    }
    // SQLite ignores ASCII case in table names, so "Orders" and "orders" share one entry. Its
    // `name` keeps the spelling of the call that loaded it.
    std::string key = ascii_lower(name);
    if (auto it = tables_.find(key); it != tables_.end()) return it->second;

    static constexpr std::string_view sql =
        "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)";
    auto p = acquire(sql);
    if (!p) return nullptr;
    auto table = std::make_shared<Table>();
    table->name = std::string(name);
    if (detail::bind(p->stmt, 1, Value(name)) == SQLITE_OK) {
        while (sqlite3_step(p->stmt) == SQLITE_ROW) {
            Column c;
            c.name = reinterpret_cast<const char*>(sqlite3_column_text(p->stmt, 0));
            c.declared = reinterpret_cast<const char*>(sqlite3_column_text(p->stmt, 1));
            c.type = ColumnType::parse(c.declared);
            c.not_null = sqlite3_column_int(p->stmt, 2) != 0;
            // The position within the primary key, from 1, or 0 outside it: for PRIMARY KEY (a,
            // b), a has 1 and b has 2.
            c.primary_key = sqlite3_column_int(p->stmt, 3);
            table->columns.push_back(std::move(c));
        }
    }
    release(sql, *p);
    // An unknown table gives no rows rather than an error. It is not remembered, so the next call
    // asks the database again.
    if (table->columns.empty()) return nullptr;
    tables_[key] = table;
    return table;
}

std::optional<std::string> Transaction::check_value(std::string_view table_name,
                                                    std::string_view column, const Value& value) {
    auto t = table(table_name);
    if (!t) return "表 " + std::string(table_name) + " 不存在";
    const Column* c = t->find(column);
    if (!c) return "表 " + std::string(table_name) + " 没有列 " + std::string(column);
    // Qualified because the member of the same name hides the free function.
    return rt::db::check_value(*c, value);
}

}  // namespace rt::db
