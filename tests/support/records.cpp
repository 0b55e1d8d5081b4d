#include "tests/support/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "runtime/db/scope.h"
#include "tests/support/bench_directory.h"
#include "vemo9_vuzo/library.h"

namespace vemo9test {

namespace {

// The counter rows of the stored records: per year, category and organisation the number of
// records and the highest number.
constexpr const char* count_statement =
    "INSERT INTO vemo_dmtj (year, cglb, dqdm, xh, item_4) SELECT substr(item_4, 1, 4), "
    "item_cglb, item_dqdm, count(*), max(item_4) FROM vemo "
    "GROUP BY substr(item_4, 1, 4), item_cglb, item_dqdm";

void check(rt::db::Transaction& db, int rc, const std::string& sql) {
    if (rc != 0)
        throw std::runtime_error("generated rows not stored: " + db.sqlerrtext() + " (" + sql +
                                 ")");
}

// Child tables: name, sequence column, a text column.
struct Child {
    const char* table;
    const char* sequence;
    const char* text;
    int Record::*count;
};
constexpr Child children[] = {
    {"cgwcdw", "item_176", "item_170", &Record::units},
    {"cgwcr", "item_187", "item_180", &Record::persons},
    {"jdwyhmd", "item_190", "item_191", &Record::members},
    {"zlqk", "item_no", "patent_name", &Record::patents},
};

void store_one(AppRun& r, const Record& rec) {
    std::string names =
        "item_4, item_dqdm, item_cglb, item_3, item_9, item_120, item_sjdc, "
        "item_sjdr";
    std::string marks = "?, ?, ?, ?, ?, ?, ?, ?";
    rt::db::Params params = {rec.item_4, rec.item_dqdm, rec.item_cglb, rec.item_3,
                             rec.item_9, rec.item_120,  rec.item_sjdc, rec.item_sjdr};
    for (const auto& [name, value] : rec.columns) {
        names += ", " + name;
        marks += ", ?";
        params.push_back(value);
    }
    r.sql("INSERT INTO vemo (" + names + ") VALUES (" + marks + ")", params);
    for (const auto& c : children)
        for (int i = 1; i <= rec.*c.count; ++i)
            r.sql(std::string("INSERT INTO ") + c.table + " (item_4, item_dqdm, " + c.sequence +
                      ", " + c.text + ") VALUES (?, ?, ?, ?)",
                  {rec.item_4, rec.item_dqdm, rt::Value(std::int64_t{i}),
                   rt::Value(std::string(c.table) + " " + std::to_string(i))});
    for (const auto& batch : rec.batches)
        r.sql(
            "INSERT INTO dcqkk (dcpc, nf, item_4, item_3, item_dqdm, item_120, sfdc) "
            "VALUES (?, ?, ?, ?, ?, ?, '1')",
            {batch, rec.item_4.substr(0, 4), rec.item_4, rec.item_3, rec.item_dqdm, rec.item_120});
}

}  // namespace

void store_records(AppRun& r, const std::vector<Record>& records) {
    r.sql("BEGIN");
    for (const auto& rec : records)
        store_one(r, rec);
    r.sql("COMMIT");
}

void store_counter(AppRun& r, const std::string& year, const std::string& cglb,
                   const std::string& dqdm, long xh, const std::string& item_4) {
    r.sql("INSERT INTO vemo_dmtj (year, cglb, dqdm, xh, item_4) VALUES (?, ?, ?, ?, ?)",
          {year, cglb, dqdm, rt::Value(std::int64_t{xh}), item_4});
}

void count_records(AppRun& r) {
    r.sql("DELETE FROM vemo_dmtj");
    r.sql(count_statement);
}

void in_record_window(AppRun& r, const std::function<void(rt::ui::Window&)>& body) {
    if (!r.s.is_valid("w_main")) r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
    bool opened = false;
    r.d.expect_window("w_vuzo", [&](rt::ui::Window& w) {
        opened = true;
        // The first retrieval is posted by the opening: let it run before the body.
        r.s.user_action([] {});
        body(w);
        if (r.s.is_valid(&w)) r.s.close_window(w, {}, true);
    });
    r.d.menu("m_vuzo_outcome");
    EXPECT_TRUE(opened) << "the record window did not open";
}

std::string repeated(std::string_view text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(std::max(times, 0)));
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string zero_padded(long n, std::size_t digits) {
    std::string s = std::to_string(n);
    return s.size() < digits ? std::string(digits - s.size(), '0') + s : s;
}

std::string record_key(std::string_view year, long n) {
    return std::string(year) + zero_padded(n, 6);
}

std::function<int(long)> each(int rows) {
    return [rows](long) { return rows; };
}

GeneratedRows rows_on_records(const std::string& table, const std::string& columns,
                              const std::string& values, long records, int per_record,
                              const std::function<std::string(long)>& key) {
    return {.count = records * per_record,
            .insert = "INSERT INTO " + table + " (item_4, item_dqdm, " + columns +
                      ") VALUES (?, '110', ?, " + values + ")",
            .values = [per_record, key](long n) {
                return rt::db::Params{key(n / per_record), n % per_record + 1};
            }};
}

void store_rows(rt::db::Transaction& db, const GeneratedRows& rows) {
    rt::db::Statement row = db.prepare(rows.insert);
    std::vector<rt::db::Statement> children;
    for (const ChildRows& c : rows.children)
        children.push_back(db.prepare(c.insert));
    for (long i = 0; i < rows.count; ++i) {
        const rt::db::Params values = rows.values(i);
        check(db, row.execute(values), rows.insert);
        for (std::size_t c = 0; c < children.size(); ++c) {
            const ChildRows& child = rows.children[c];
            for (int k = 1, n = child.count(i); k <= n; ++k)
                check(db, children[c].execute(child.values(values, i, k)), child.insert);
        }
    }
}

GeneratedDirectory::GeneratedDirectory(const std::function<void(rt::db::Transaction&)>& fill)
    : GeneratedDirectory(fill, Options{}) {}

GeneratedDirectory::GeneratedDirectory(const std::function<void(rt::db::Transaction&)>& fill,
                                       Options options) {
    vemo9_vuzo::load();
    lay_out_for_bench(dir);
    rt::db::Transaction db;
    connect_for_bench(db, dir);
    rt::db::Scope tx(db);
    const std::string registration =
        "INSERT INTO userid (unit_code, unit_name, unit_level) VALUES ('110', '管理处', '1')";
    if (options.registered) check(db, db.execute(registration), registration);
    fill(db);
    if (options.counted) check(db, db.execute(count_statement), count_statement);
    check(db, tx.commit(), "COMMIT");
    db.disconnect();
}

}  // namespace vemo9test
