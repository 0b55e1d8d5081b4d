#include "schema_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "runtime/sys/resources.h"

namespace schema_test {

Db::Db() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open an in-memory database";
    }
}

Db::~Db() {
    sqlite3_close(db_);
}

std::string Db::run(std::string_view sql) {
    const char* p = sql.data();
    const char* end = sql.data() + sql.size();
    for (int n = 1; p < end; ++n) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, p, static_cast<int>(end - p), &st, &tail) != SQLITE_OK) {
            return "statement " + std::to_string(n) + ": " + sqlite3_errmsg(db_);
        }
        p = tail;
        if (!st) break;  // only blanks or comments were left
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            return "statement " + std::to_string(n) + ": " + sqlite3_errmsg(db_);
        }
    }
    return "";
}

std::string Db::load_schema() {
    for (const auto& r : rt::sys::resources("schema")) {
        std::string error = run(r.data);
        if (!error.empty()) return std::string(r.name) + ", " + error;
    }
    return "";
}

namespace {
std::string text_of(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "<null>";
}

// Rows of a query, each as its column texts.
std::vector<std::vector<std::string>> rows_of(sqlite3* db, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row.push_back(text_of(st, i));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}
}  // namespace

std::vector<Column> Db::columns(const std::string& table) {
    std::vector<Column> cols;
    // cid, name, type, notnull, dflt_value, pk
    for (const auto& r : rows_of(db_, "pragma table_info(\"" + table + "\")")) {
        std::string type = r[2];
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        cols.push_back({r[1], type, r[3] == "1", std::stoi(r[5]), r[4] != "<null>"});
    }
    return cols;
}

void PrintTo(const Column& c, std::ostream* os) {
    *os << c.name << " " << c.type << (c.not_null ? " not null" : "") << " pk " << c.pk
        << (c.has_default ? " default" : "");
}

std::vector<Index> Db::indexes(const std::string& table) {
    std::vector<Index> result;
    // seq, name, unique, origin, partial
    for (const auto& r : rows_of(db_, "pragma index_list(\"" + table + "\")")) {
        Index ix{r[1], r[2] == "1", r[3], {}};
        for (const auto& c : rows_of(db_, "pragma index_info(\"" + r[1] + "\")")) {
            ix.columns.push_back(c[2]);
        }
        result.push_back(ix);
    }
    std::sort(result.begin(), result.end(),
              [](const Index& a, const Index& b) { return a.name < b.name; });
    return result;
}

std::vector<std::string> Db::tables() {
    return texts("select name from sqlite_master where type = 'table' order by name");
}

std::vector<std::string> Db::texts(const std::string& select) {
    std::vector<std::string> out;
    for (const auto& r : rows_of(db_, select))
        out.push_back(r.at(0));
    return out;
}

long long Db::count(const std::string& select) {
    auto t = texts(select);
    return t.empty() ? -1 : std::stoll(t.front());
}

std::string resource(std::string_view name) {
    auto r = rt::sys::find_resource("schema", name);
    if (!r) {
        ADD_FAILURE() << "no schema resource " << name;
        return "";
    }
    return std::string(*r);
}

}  // namespace schema_test
