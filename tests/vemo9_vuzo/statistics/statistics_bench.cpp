// The statistics computation ("统计") on a generated year of 25,000, 50,000 and 100,000
// records on the shipped template (codes from the shipped lists and the template's keys, some
// empty or unknown, two-decimal amounts, four completing persons and one or two patents each),
// the whole click in the statistics window; beside it, on the same file, the floor: the same
// statistics through the sqlite3 C API by one aggregating select over the records, one over
// their completing persons and one over their patents, each grouped by the type column and the
// mark, with one aggregate per counted key and the sums of the amounts. The floor checks that
// its record count and national funds equal the computation's rows. Two more floors say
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
    // A two-decimal amount below 1,000, null one time in eight: the year's sums stay within
    // what the report's computed rows hold.
    Value amount() {
        if (next() % 8 == 0) return Value::null(rt::Type::Decimal);
        return Value(rt::Decimal::from_parts(static_cast<std::int64_t>(next() % 100000), 2));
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
        for (auto _ : state) {
            d.expect_box({"提示", "统计完成！"});
            d.at("w_tjbb").click("cb_tj");
        }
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

// The template's condition keys that name a code ("field=code"), in sequence order.
std::vector<std::string> template_keys(sqlite3* db) {
    std::vector<std::string> keys;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select tjtj from vemo_report where tjtj like '%=%' order by xh", -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return keys;
}

// The type column t and the mark m of the record columns of `from`.
const char* const type_and_mark =
    "case item_62 when '1' then 'dlkyjg' when '2' then 'dzyx' when '3' "
    "then 'qy' when '4' then 'yljg' else 'qt' end as t, "
    "case when item_62 = '3' and item_163 = '1' then 'kyzzqy' else 'null' end as m";

// Per type column and mark of `from`: `first` aggregates, then for every template key of a
// field in `fields` the count of rows whose field expression equals the key's code (any code
// for "HJ"), or, for a field of `options`, whose value holds the code.
std::string aggregates(const std::vector<std::string>& keys, const std::string& first,
                       const std::map<std::string, std::string>& fields,
                       const std::map<std::string, std::string>& options, const std::string& from) {
    std::string sql = "select t, m, " + first;
    for (const auto& key : keys) {
        std::string field = key.substr(0, key.find('='));
        std::string code = key.substr(key.find('=') + 1);
        if (auto f = fields.find(field); f != fields.end())
            sql += code == "HJ" ? ", sum((" + f->second + ") is not null)"
                                : ", sum((" + f->second + ") = '" + code + "')";
        else if (auto o = options.find(field); o != options.end() && code != "HJ")
            sql += ", sum(instr(" + o->second + ", '" + code + "') > 0)";
    }
    return sql + " from " + from + " group by t, m";
}

// The floor's three selects, built from the template's keys: the records (the record count,
// one count per key of a record-level field, the granted patents, the nine funding sums, the
// application and transformation counts and amounts), their completing persons and their
// patents.
std::vector<std::string> floor_selects(sqlite3* db) {
    const std::vector<std::string> keys = template_keys(db);
    const char* applied = "item_cglb = '1'";
    auto of_applied = [&](const std::string& e) {
        return "case when " + std::string(applied) + " then " + e + " end";
    };
    const std::map<std::string, std::string> fields = {
        {"item_21", "ev"},
        {"item_123", of_applied("case when item_123 in ('A','B','C','D','E') then item_123 end")},
        {"item_cglb", "item_cglb"},
        {"item_126", "case when src <> '01' then src end"},
        {"gjkjjh", "case when src = '01' then gjkjjh end"},
        {"item_125_1", of_applied("item_125_1")},
        {"item_2", of_applied("item_2")},
        {"item_16", of_applied("item_16")},
        {"item_125", of_applied("substr(item_125, 1, 2)")},
        {"item_124_1", of_applied("substr(item_124_1, 1, 2)")},
        {"item_32", of_applied("st")},
        {"item_32_1", of_applied("case when st = '3' then substr(item_32_1, 1, 1) end")},
        {"tyyyfl", of_applied("case when st = '2' then substr(tyyyfl, 1, 1) end")},
        {"zhjlbc", of_applied("zhjlbc")},
        {"yfryzt", of_applied("yfryzt")},
    };
    std::map<std::string, std::string> options;
    for (const char* f : {"item_161", "yyxg", "zytj", "zhzfzc", "dwzhzczc", "item_51"})
        options[f] = of_applied(f);
    std::string first = "count(*), sum(item_51_3)";
    for (const char* f : {"item_149", "item_141", "item_148", "item_142", "item_143", "item_144",
                          "item_243", "item_244", "item_145"})
        first += std::string(", sum(") + f + ")";
    const std::string income =
        "ifnull(item_151_1, 0) + ifnull(item_152_1, 0) + "
        "ifnull(item_153, 0) + ifnull(zwzhxyzsr, 0) + ifnull(item_154, 0)";
    first += ", sum(" +
             of_applied("(" + income + " > 0) + (ifnull(hzzhsr, 0) > 0) + " +
                        "(ifnull(item_150, 0) > 0)") +
             ")";
    for (const char* f :
         {"zwzhxyzsr", "item_151_1", "item_152_1", "item_153", "item_154", "hzzhsr", "item_150"})
        first += ", sum(" + of_applied(std::string("ifnull(") + f + ", 0)") + ")";
    first += ", sum(" + of_applied("jirgzj") + "), sum(" + of_applied("round(item_162)") + ")";
    first += ", sum(" +
             of_applied("st = '1' and (" + income +
                        " > 0 or ifnull(hzzhsr, 0) > 0 or ifnull(item_150, 0) > 0)") +
             ")";
    std::string records =
        "(select *, " + std::string(type_and_mark) +
        ", case when item_21 = '9' then case when item_cglb = '1' then '5' else '6' end else "
        "item_21 end as ev, "
        "case when trim(ifnull(item_126, '')) = '' then '19' else substr(trim(item_126), 1, 2) "
        "end as src, ifnull(item_32, '3') as st from vemo where item_4 >= ?1 and item_4 < ?2)";
    const std::string year_join =
        " join vemo v on v.item_4 = c.item_4 and v.item_dqdm = "
        "c.item_dqdm where v.item_4 >= ?1 and v.item_4 < ?2)";
    std::string persons =
        "(select item_184, title, case when item_182 is null then null when age <= 35 then '1' "
        "when age <= 45 then '2' when age <= 55 then '3' when age <= 65 then '4' else '5' end as "
        "band, t, m from (select c.item_184, c.item_182, case when c.item_183 in ('a', 'b', "
        "'c') then '1' else c.item_183 end as title, cast(strftime('%Y', 'now', 'localtime') "
        "as integer) - cast(substr(c.item_182, 1, 4) as integer) as age, " +
        std::string(type_and_mark) + " from cgwcr c" + year_join + ")";
    std::string patents =
        "(select c.patent_ty, " + std::string(type_and_mark) + " from zlqk c" + year_join;
    return {aggregates(keys, first, fields, options, records),
            aggregates(keys, "count(*)",
                       {{"item_184", "item_184"}, {"item_182", "band"}, {"item_183", "title"}}, {},
                       persons),
            aggregates(keys, "count(*)", {{"patent_ty", "patent_ty"}}, {}, patents)};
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
    std::vector<sqlite3_stmt*> selects;
    for (const std::string& sql : floor_selects(db))
        selects.push_back(prepare(db, sql));
    std::int64_t records = 0;
    double national = 0;
    for (auto _ : state) {
        records = 0;
        national = 0;
        for (sqlite3_stmt* st : selects) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, kYear, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "2025", -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (st != selects.front()) continue;
                records += sqlite3_column_int64(st, 2);
                national += sqlite3_column_double(st, 5);
            }
        }
    }
    for (sqlite3_stmt* st : selects)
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
