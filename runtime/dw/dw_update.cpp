// Update: the buffers' changes written back as one unit of work.
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "runtime/base/gbk.h"
#include "runtime/db/scope.h"
#include "runtime/dw/datawindow.h"

namespace rt::dw {
namespace {

// The column's name in the update table ("vemo.item_4" -> "item_4").
std::string sql_name(const ColumnDef& c) {
    auto dot = c.dbname.rfind('.');
    return dot == std::string::npos ? c.dbname : c.dbname.substr(dot + 1);
}

bool is_new(const Row& r) {
    return r.status == RowStatus::New || r.status == RowStatus::NewModified;
}

// A row to write, where it is, and what is done with it; one for each row written, so kept
// small.
struct Job {
    enum class Kind : std::uint8_t { Insert, Update, Delete };

    std::uint32_t index;       // 0-based in its buffer
    std::uint32_t serial = 0;  // of a key-changed row's temporary key; 0 for the others
    std::uint8_t in;           // the buffer
    Kind kind;

    Job(Buffer b, std::size_t i, Kind k)
        : index(static_cast<std::uint32_t>(i)), in(static_cast<std::uint8_t>(b)), kind(k) {}
    Buffer buffer() const { return static_cast<Buffer>(in); }
    long number() const { return static_cast<long>(index) + 1; }
    bool key_changed() const { return serial != 0; }
};

}  // namespace

int DataWindow::update(bool accept, bool reset_flags) {
    if (accept && accept_text() == -1) return -1;
    if (share_primary_) return share_primary_->update(false, reset_flags);
    if (!def_ || !trans_) return -1;
    const Definition& d = *def_;
    const auto& updatable = d.update.columns;
    const auto& key = d.update.key;

    // What is to be written: deletes first, then the primary and filter buffers in row order,
    // counted first so that the list is made once.
    const std::vector<Row>* buffers[] = {&store_->primary, &store_->filter, &store_->deleted};
    auto row_of = [&buffers](const Job& j) -> const Row& {
        return (*buffers[static_cast<std::size_t>(j.buffer())])[j.index];
    };
    auto each_job = [&](const auto& job) {
        for (std::size_t i = 0; i < store_->deleted.size(); ++i)
            if (!is_new(store_->deleted[i])) job(Buffer::Delete, i, Job::Kind::Delete);
        for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
            const auto& rs = *buffers[static_cast<std::size_t>(b)];
            for (std::size_t i = 0; i < rs.size(); ++i) {
                const Row& r = rs[i];
                if (r.status == RowStatus::NewModified) {
                    job(b, i, Job::Kind::Insert);
                } else if (r.status == RowStatus::DataModified) {
                    bool any = false;
                    for (int c : updatable)
                        any = any || r.item_modified(static_cast<std::size_t>(c));
                    if (any) job(b, i, Job::Kind::Update);
                }
            }
        }
    };
    std::size_t count = 0;
    each_job([&count](Buffer, std::size_t, Job::Kind) { ++count; });
    std::vector<Job> jobs;
    jobs.reserve(count);
    each_job([&jobs](Buffer b, std::size_t i, Job::Kind k) { jobs.emplace_back(b, i, k); });
    auto finish = [&](long inserted, long updated, long deleted) {
        if (reset_flags) reset_update();
        notify(events.updateend, inserted, updated, deleted);
        return 1;
    };
    if (jobs.empty()) return finish(0, 0, 0);
    if (d.update.table.empty()) {
        db_error("数据窗口 " + object_name_ + " 不能更新数据库", "", Buffer::Primary, 0);
        return -1;
    }

    // Every value written must fit its column: nothing is ever cut short.
    for (const Job& j : jobs) {
        if (j.kind == Job::Kind::Delete) continue;
        for (int c : updatable) {
            auto col = static_cast<std::size_t>(c);
            if (j.kind == Job::Kind::Update && !row_of(j).item_modified(col)) continue;
            const ColumnDef& cd = d.columns[col];
            if (cd.type.kind != ColumnType::Kind::Char || row_of(j).is_null(col)) continue;
            if (!gbk::fits(row_of(j).text(col), static_cast<std::size_t>(cd.type.width))) {
                db_error("第 " + std::to_string(j.number()) + " 行“" + d.heading(c) + "”（" +
                             cd.name + "）的值超过 " + std::to_string(cd.type.width) +
                             " 个字节（一个汉字占两个字节），未能保存",
                         "", j.buffer(), j.number());
                return -1;
            }
        }
    }

    // Rows whose key changed are first moved to temporary keys, so that swaps and renumberings
    // never meet a key that is still in use. The temporary key replaces one key column: a text
    // one where there is one (SQLite keeps any text in a char(n) column).
    int temp_col = key.empty() ? -1 : key.front();
    for (int c : key)
        if (d.columns[static_cast<std::size_t>(c)].type.is_text()) {
            temp_col = c;
            break;
        }
    std::uint32_t serial = 0;
    for (Job& j : jobs) {
        if (j.kind != Job::Kind::Update) continue;
        bool changed = false;
        for (int c : key) {
            auto col = static_cast<std::size_t>(c);
            const ColumnType& t = d.columns[col].type;
            bool written = std::find(updatable.begin(), updatable.end(), c) != updatable.end();
            if (written && row_of(j).item_modified(col) &&
                !(row_of(j).get(col, t) == row_of(j).original(col, t)))
                changed = true;
        }
        if (changed) j.serial = ++serial;
    }
    auto temporary_key = [&](const Job& j) {
        if (d.columns[static_cast<std::size_t>(temp_col)].type.is_text())
            return Value(
                "\x01"
                "dw-key-" +
                std::to_string(j.serial));
        return Value(std::numeric_limits<std::int64_t>::min() + j.serial);
    };

    int rc = raise(events.updatestart, 0);
    if (rc == 1) return -1;

    const std::string& table = d.update.table;
    auto where_key = [&](std::string& sql, std::size_t first_param) {
        sql += " WHERE ";
        for (std::size_t k = 0; k < key.size(); ++k) {
            if (k) sql += " AND ";
            sql += sql_name(d.columns[static_cast<std::size_t>(key[k])]) + " = ?" +
                   std::to_string(first_param + k);
        }
    };
    auto key_params = [&](db::Params& params, const Job& j, bool temporary) {
        for (int c : key) {
            auto col = static_cast<std::size_t>(c);
            params.push_back(temporary && c == temp_col
                                 ? temporary_key(j)
                                 : row_of(j).original(col, d.columns[col].type));
        }
    };
    // Runs one statement; false (reported) when it fails or finds no row it must find. The
    // move to a temporary key is not previewed, and the statement that gives a key-changed row
    // its final key cannot be skipped: that would leave the temporary key in the table.
    auto run = [&](const std::string& sql, const db::Params& params, const Job& j, bool must_find,
                   bool previewed = true) {
        if (previewed && events.sqlpreview) {
            int preview = raise(events.sqlpreview, 0, sql);
            if (preview == 1) return false;
            if (preview == 2 && !j.key_changed()) return true;
        }
        if (statement(sql).execute(params) != 0) {
            db_error("保存数据失败（" + table + " 第 " + std::to_string(j.number()) + " 行）：" +
                         trans_->sqlerrtext(),
                     sql, j.buffer(), j.number());
            return false;
        }
        if (must_find && trans_->sqlnrows() == 0) {
            db_error("保存数据失败（" + table + " 第 " + std::to_string(j.number()) +
                         " 行）：数据库中已没有这一行，可能已被他人修改或删除",
                     sql, j.buffer(), j.number());
            return false;
        }
        return true;
    };

    db::Scope scope(*trans_);
    if (!scope.ok()) {
        db_error("保存数据失败：" + trans_->sqlerrtext(), "", Buffer::Primary, 0);
        return -1;
    }
    long inserted = 0, updated = 0, deleted = 0;
    db::Params params;
    std::string delete_sql = "DELETE FROM " + table;
    where_key(delete_sql, 1);
    for (const Job& j : jobs) {
        if (j.kind != Job::Kind::Delete) continue;
        params.clear();
        key_params(params, j, false);
        if (!run(delete_sql, params, j, true)) return -1;
        ++deleted;
    }
    if (serial > 0) {
        std::string move_sql = "UPDATE " + table + " SET " +
                               sql_name(d.columns[static_cast<std::size_t>(temp_col)]) + " = ?1";
        where_key(move_sql, 2);
        for (const Job& j : jobs) {
            if (!j.key_changed()) continue;
            params.assign(1, temporary_key(j));
            key_params(params, j, false);
            if (!run(move_sql, params, j, true, false)) return -1;
        }
    }
    std::string insert_sql;
    std::unordered_map<std::string, std::string> update_sql;  // by the set of columns written
    std::string signature;
    for (const Job& j : jobs) {
        if (j.kind == Job::Kind::Delete) continue;
        params.clear();
        if (j.kind == Job::Kind::Insert) {
            if (insert_sql.empty()) {
                std::string names, marks;
                for (std::size_t k = 0; k < updatable.size(); ++k) {
                    if (k) names += ", ", marks += ", ";
                    names += sql_name(d.columns[static_cast<std::size_t>(updatable[k])]);
                    marks += "?" + std::to_string(k + 1);
                }
                insert_sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
            }
            for (int c : updatable) {
                auto col = static_cast<std::size_t>(c);
                params.push_back(row_of(j).get(col, d.columns[col].type));
            }
            if (!run(insert_sql, params, j, false)) return -1;
            ++inserted;
            continue;
        }
        // The columns changed since retrieve; a key-changed row also takes back the final
        // value of the column that held its temporary key.
        signature.assign(updatable.size() + 1, '0');
        for (std::size_t k = 0; k < updatable.size(); ++k) {
            auto col = static_cast<std::size_t>(updatable[k]);
            if (row_of(j).item_modified(col) || (j.key_changed() && updatable[k] == temp_col)) {
                signature[k] = '1';
                params.push_back(row_of(j).get(col, d.columns[col].type));
            }
        }
        if (j.key_changed()) {
            signature.back() = '1';
            bool listed =
                std::find(updatable.begin(), updatable.end(), temp_col) != updatable.end();
            if (!listed) {
                auto col = static_cast<std::size_t>(temp_col);
                params.push_back(row_of(j).get(col, d.columns[col].type));
            }
        }
        std::string& sql = update_sql[signature];
        if (sql.empty()) {
            sql = "UPDATE " + table + " SET ";
            std::size_t n = 0;
            auto set = [&](std::size_t col) {
                if (n) sql += ", ";
                sql += sql_name(d.columns[col]) + " = ?" + std::to_string(++n);
            };
            for (std::size_t k = 0; k < updatable.size(); ++k)
                if (signature[k] == '1') set(static_cast<std::size_t>(updatable[k]));
            if (j.key_changed() &&
                std::find(updatable.begin(), updatable.end(), temp_col) == updatable.end())
                set(static_cast<std::size_t>(temp_col));
            where_key(sql, n + 1);
        }
        key_params(params, j, j.key_changed());
        if (!run(sql, params, j, true)) return -1;
        ++updated;
    }
    if (scope.commit() != 0) {
        db_error("保存数据失败：" + trans_->sqlerrtext(), "", Buffer::Primary, 0);
        return -1;
    }
    return finish(inserted, updated, deleted);
}

}  // namespace rt::dw
