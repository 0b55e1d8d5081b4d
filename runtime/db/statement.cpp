#include "runtime/db/statement.h"

#include <sqlite3.h>

#include "runtime/base/script_error.h"
#include "runtime/db/handle.h"
#include "runtime/db/transaction.h"

namespace rt::db {

// ---- Statement -----------------------------------------------------------------------------

Statement::Statement(std::unique_ptr<detail::Handle> handle) : h_(std::move(handle)) {
    if (h_->owner) h_->owner->handles_.insert(h_.get());
}

Statement::Statement(Statement&&) noexcept = default;

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        drop();
        h_ = std::move(other.h_);
    }
    return *this;
}

Statement::~Statement() {
    drop();
}

void Statement::drop() {
    if (!h_) return;
    if (Transaction* t = h_->owner) {
        t->detach(*h_);
        t->handles_.erase(h_.get());
    }
    h_.reset();
}

bool Statement::valid() const {
    return h_ && h_->error.empty();
}

const std::string& Statement::sql() const {
    return h_->sql;
}

int Statement::column_count() const {
    return static_cast<int>(h_->prepared.names.size());
}

const std::string& Statement::column_name(int i) const {
    if (i < 0 || i >= column_count())
        throw ScriptError("结果列 " + std::to_string(i) + " 不存在（共 " +
                          std::to_string(column_count()) + " 列）");
    return h_->prepared.names[static_cast<std::size_t>(i)];
}

ColumnType Statement::column_type(int i) const {
    column_name(i);  // checks the index
    return h_->prepared.types[static_cast<std::size_t>(i)];
}

int Statement::parameter_count() const {
    return h_->parameters;
}

int Statement::execute(const Params& params) {
    Transaction* t = h_->owner;
    if (!t) return -1;
    close();
    if (!t->attach(*h_)) return t->sqlcode();
    if (t->bind_all(h_->prepared.stmt, params) != 0) return t->sqlcode();
    return t->run(h_->prepared.stmt);
}

int Statement::open(const Params& params) {
    Transaction* t = h_->owner;
    if (!t) return -1;
    close();
    if (!t->attach(*h_)) return t->sqlcode();
    if (h_->prepared.names.empty()) return t->fail("不是查询语句");
    if (t->bind_all(h_->prepared.stmt, params) != 0) return t->sqlcode();
    h_->open = true;
    return t->set_status(0);
}

template <class Out>
int Statement::fetch_row(std::vector<Out>& row) {
    Transaction* t = h_->owner;
    if (!t) return -1;
    if (!h_->open) return t->fail(h_->lost ? "数据库连接已断开，查询已关闭" : "查询未打开");
    if (!h_->failure.empty()) return t->fail(h_->failure);
    if (h_->done) return t->set_status(100);
    int rc = t->fetch(h_->prepared, row);
    if (rc == 100) h_->done = true;
    // After an error the engine would start the query again on the next step.
    if (rc == -1) h_->failure = t->sqlerrtext();
    return rc;
}

int Statement::fetch(std::vector<Value>& row) {
    return fetch_row(row);
}

int Statement::fetch(std::vector<Field>& row) {
    return fetch_row(row);
}

int Statement::close() {
    if (h_->prepared.stmt) sqlite3_reset(h_->prepared.stmt);
    h_->open = h_->done = h_->lost = false;
    h_->failure.clear();
    return 0;
}

bool Statement::is_open() const {
    return h_ && h_->open;
}

// ---- Cursor --------------------------------------------------------------------------------

Cursor::Cursor(Transaction& owner, std::string sql, Params params)
    : stmt_([&] {
          auto h = std::make_unique<detail::Handle>();
          h->owner = &owner;
          h->sql = std::move(sql);
          return Statement(std::move(h));
      }()),
      params_(std::move(params)) {}

Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

int Cursor::open() {
    if (stmt_.is_open()) return report("游标已经打开");
    return stmt_.open(params_);
}

int Cursor::fetch(std::vector<Value>& row) {
    return stmt_.fetch(row);
}

int Cursor::close() {
    return stmt_.close();
}

bool Cursor::is_open() const {
    return stmt_.is_open();
}

int Cursor::report(std::string error) {
    Transaction* t = stmt_.h_->owner;
    return t ? t->fail(std::move(error)) : -1;
}

}  // namespace rt::db
