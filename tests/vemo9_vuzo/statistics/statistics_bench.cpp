// The statistics computation ("统计") on a generated year of 25,000, 50,000 and 100,000
// records on the shipped template (codes from the shipped lists and the template's keys, some
// empty or unknown, two-decimal amounts, four completing persons and one or two patents each),
// the whole click in the statistics window; beside it, on the same file, the floor: the same
// statistics by one aggregating select through the sqlite3 C API, grouped by the type column
// and the mark, with one aggregate per counted key and the nine funding sums. The floor checks
// that its record count and national funds equal the computation's rows. Two more floors say
// whether the year's records are found by a range on the key or by its first four characters.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/scratch.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

using rt::Value;

constexpr const char* kYear = "2024";

// A small generator of repeatable choices.
struct Choice {
    unsigned state = 12345;
    unsigned next() {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xffffff;
    }
    // One of the texts; "" stands for null.
    Value of(const std::vector<const char*>& texts) {
        const char* t = texts[next() % texts.size()];
        return *t ? Value(t) : Value::null(rt::Type::Text);
    }
    // A two-decimal amount below 10,000, null one time in eight.
    Value amount() {
        if (next() % 8 == 0) return Value::null(rt::Type::Decimal);
        return Value(rt::Decimal::from_parts(static_cast<std::int64_t>(next() % 1000000), 2));
    }
};

// The application directory with `n` records of kYear and n/10 of the year before.
struct Year {
    Scratch scratch;
    std::filesystem::path dir = scratch / "app";

    explicit Year(long n) {
        vemo9_vuzo::load();
        vemo9test::lay_out_for_bench(dir);
        rt::db::Transaction db;
        vemo9test::connect_for_bench(db, dir);
        rt::db::Scope tx(db);
        db.execute(
            "insert into userid (unit_code, unit_name, unit_level) values ('110', '管理处', '1')");
        rt::db::Statement record = db.prepare(
            "insert into vemo (item_4, item_dqdm, item_3, item_62, item_163, item_cglb, item_21, "
            "item_51_3, item_123, item_126, gjkjjh, item_149, item_141, item_148, item_142, "
            "item_143, item_144, item_243, item_244, item_145, item_125_1, item_2, item_16, "
            "item_125, item_124_1, item_32, item_161, yyxg, item_51) values (?, '110', '成果', ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        rt::db::Statement person = db.prepare(
            "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_182, item_183, "
            "item_184) values (?, '110', ?, '完成人', ?, ?, ?)");
        rt::db::Statement patent = db.prepare(
            "insert into zlqk (item_4, item_dqdm, item_no, patent_ty) values (?, '110', ?, ?)");
        Choice c;
        const long total = n + n / 10;
        for (long i = 0; i < total; ++i) {
            std::string serial = std::to_string(i + 1);
            std::string year = i < n ? kYear : "2023";
            std::string item_4 = year + std::string(6 - serial.size(), '0') + serial;
            rt::db::Params p = {
                item_4,
                c.of({"1", "2", "3", "3", "4", "9", "5", ""}),
                c.of({"1", "0", "0", ""}),
                c.of({"1", "1", "1", "2", "3", ""}),
                c.of({"1", "2", "3", "4", "5", "6", "8", "9", ""}),
                c.next() % 5 ? Value(static_cast<std::int64_t>(c.next() % 6))
                             : Value::null(rt::Type::Decimal),
                c.of({"A", "B", "C", "D", "E", "F", "1", ""}),
                c.of({"01;", "02;", "03;05;", " 05", "06;", "07;", "08;", "09;", "10;", "19;", "77",
                      ""}),
                c.of({"01", "05", "12", "21", "99", "5x", ""}),
                c.amount(),
                c.amount(),
                c.amount(),
                c.amount(),
                c.amount(),
                c.amount(),
                c.amount(),
                c.amount(),
                c.amount(),
                c.of({"1", "2", "3", "9", ""}),
                c.of({"1", "2", "3", "4", "5", "6", "A", ""}),
                c.of({"1", "2", "3", ""}),
                c.of({"05;07;", "01;", "20;23;", "30;", "99;", ""}),
                c.of({"01;", "02;05;", "13;", "1", ""}),
                c.of({"1", "2", "3", "4", "5", ""}),
                c.of({"1;", "6;7;", "2;", ""}),
                c.of({"1;2;", "4;", ""}),
                c.of({"1;", "3;9;", "3;5;6;", ""}),
            };
            if (record.execute(p) != 0) std::abort();
            for (int k = 1; k <= 4; ++k) {
                if (person.execute({item_4, k, c.of({"1975.03", "1990.07", "1962.11", ""}),
                                    c.of({"1", "a", "5", ""}),
                                    c.of({"1", "2", "3", "4", "5", "9", ""})}) != 0)
                    std::abort();
            }
            for (int k = 1; k <= 1 + static_cast<int>(i % 2); ++k)
                if (patent.execute({item_4, k, c.of({"1", "2", "3", "4"})}) != 0) std::abort();
        }
        if (tx.commit() != 0) std::abort();
        db.disconnect();
    }
};

Year& year_of(long n) {
    static std::map<long, std::unique_ptr<Year>> years;
    auto& y = years[n];
    if (!y) y = std::make_unique<Year>(n);
    return *y;
}

// What the computation gave: its record count and national funds.
struct Counted {
    std::string records, national_funds;
};
std::map<long, Counted>& counted() {
    static std::map<long, Counted> c;
    return c;
}

void StatisticsPass(benchmark::State& state) {
    const long n = state.range(0);
    Year& y = year_of(n);
    rt::ui::TestDriver d([](const std::string& m) {
        std::fprintf(stderr, "driver: %s\n", m.c_str());
        std::abort();
    });
    rt::ui::Session s(d);
    vemo9::Application app(s, y.dir);
    vemo9test::connect_for_bench(app.sqlca, y.dir);
    app.gs_usertype = "1";
    d.expect_window("w_tjbb", [&](rt::ui::Window& w) {
        auto& grid = w.control<rt::dw::DataWindowControl>("dw_1");
        w.control<rt::dw::DataWindowControl>("dw_yy").set_item(1, "yyear", Value(kYear));
        for (auto _ : state)
            d.at("w_tjbb").click("cb_tj");
        long national = grid.find("tjtj='item_141'", 1, grid.row_count());
        if (national < 1) std::abort();
        counted()[n] = {grid.get_item_number(1, "hj").as_decimal().normalized().to_string(),
                        grid.get_item_number(national, "hj").as_decimal().normalized().to_string()};
        s.close_window(w, {}, true);
    });
    s.open("w_tjbb");
    d.finish();
    state.SetComplexityN(n);
    state.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(StatisticsPass)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The floor's select, built from the template's keys: per type column and mark, the record
// count, one count per key of a record-level field, the granted patents and the nine sums.
std::string floor_select(sqlite3* db) {
    std::vector<std::string> keys;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select tjtj from vemo_report where tjtj like '%=%' order by xh", -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // The record's codes as the computation keys them.
    const std::map<std::string, std::string> fields = {
        {"item_21", "ev"},
        {"item_123",
         "case when item_cglb = '1' and item_123 in ('A','B','C','D','E') then "
         "item_123 end"},
        {"item_cglb", "item_cglb"},
        {"item_126", "case when src <> '01' then src end"},
        {"gjkjjh", "case when src = '01' then gjkjjh end"},
        {"item_125_1", "case when item_cglb = '1' then item_125_1 end"},
        {"item_2", "case when item_cglb = '1' then item_2 end"},
        {"item_16", "case when item_cglb = '1' then item_16 end"},
        {"item_125", "case when item_cglb = '1' then substr(item_125, 1, 2) end"},
        {"item_124_1", "case when item_cglb = '1' then substr(item_124_1, 1, 2) end"},
    };
    std::string sql = "select t, m, count(*), sum(item_51_3)";
    for (const char* f : {"item_149", "item_141", "item_148", "item_142", "item_143", "item_144",
                          "item_243", "item_244", "item_145"})
        sql += std::string(", sum(") + f + ")";
    for (const auto& key : keys) {
        std::string field = key.substr(0, key.find('='));
        std::string code = key.substr(key.find('=') + 1);
        auto f = fields.find(field);
        if (f == fields.end()) continue;
        if (code == "HJ")
            sql += ", sum((" + f->second + ") is not null)";
        else
            sql += ", sum((" + f->second + ") = '" + code + "')";
    }
    sql +=
        " from (select *, case item_62 when '1' then 'dlkyjg' when '2' then 'dzyx' when '3' "
        "then 'qy' when '4' then 'yljg' else 'qt' end as t, "
        "case when item_62 = '3' and item_163 = '1' then 'kyzzqy' else 'null' end as m, "
        "case when item_21 = '9' then case when item_cglb = '1' then '5' else '6' end else "
        "item_21 end as ev, "
        "case when trim(ifnull(item_126, '')) = '' then '19' else substr(trim(item_126), 1, 2) "
        "end as src from vemo where item_4 >= ?1 and item_4 < ?2) group by t, m";
    return sql;
}

// The year's database file opened for reading, and a statement prepared on it.
sqlite3* open_file(const Year& y) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((y.dir / "vemo9.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        std::abort();
    return db;
}
sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
    return st;
}

void FloorAggregateSelect(benchmark::State& state) {
    const long n = state.range(0);
    sqlite3* db = open_file(year_of(n));
    sqlite3_stmt* st = prepare(db, floor_select(db));
    std::int64_t records = 0;
    double national = 0;
    for (auto _ : state) {
        records = 0;
        national = 0;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, kYear, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "2025", -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            records += sqlite3_column_int64(st, 2);
            national += sqlite3_column_double(st, 5);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    char funds[32];
    std::snprintf(funds, sizeof funds, "%.2f", national);
    std::string floor_funds = rt::Decimal::parse(funds)->normalized().to_string();
    auto pass = counted().find(n);
    if (pass != counted().end() && (pass->second.records != std::to_string(records) ||
                                    pass->second.national_funds != floor_funds))
        state.SkipWithError(("the floor counted " + std::to_string(records) + " and " +
                             floor_funds + ", the computation " + pass->second.records + " and " +
                             pass->second.national_funds)
                                .c_str());
    state.SetComplexityN(n);
    state.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FloorAggregateSelect)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The year's records with the computation's columns, stepped: by a range on the key, which its
// index serves, and by the key's first four characters.
void StepYear(benchmark::State& state, const char* condition) {
    sqlite3* db = open_file(year_of(100000));
    std::string sql =
        "select item_62, item_163, item_cglb, item_21, item_123, item_126, gjkjjh, item_51_3, "
        "item_149, item_141, item_148, item_142, item_143, item_144, item_243, item_244, "
        "item_145, item_125_1, item_2, item_16, item_125, item_124_1, item_4, item_dqdm from vemo "
        "where " +
        std::string(condition) + " order by item_4, item_dqdm";
    sqlite3_stmt* st = prepare(db, sql);
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, kYear, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "2025", -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(StepYear, KeyRange, "item_4 >= ?1 and item_4 < ?2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StepYear, FirstFourCharacters, "substr(item_4, 1, 4) = ?1 and ?2 is not null")
    ->Unit(benchmark::kMillisecond);

}  // namespace
