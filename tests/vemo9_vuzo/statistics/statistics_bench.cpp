// The statistics computation ("统计") on a generated year of 25,000, 50,000 and 100,000
// records on the shipped template (codes from the shipped lists and the template's keys, some
// empty or unknown, two-decimal amounts, four completing persons and one or two patents each),
// the whole click in the statistics window; beside it, on the same file, two floors through
// the sqlite3 C API. The first is one select that reads the year's records, their completing
// persons and their patents once each and sums, per report cell, what those rows add into it
// (a sum filtered by the cell's condition and institution type); it checks that every cell it
// sums equals the computation's. The second reads alone: the computation's own three selects
// stepped, every column read. Two more say whether the year's records are found by a range on
// the key or by its first four characters.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/datetime.h"
#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"
#include "vemo9_vuzo/statistics/w_tjbb_pass_record.h"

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
using Year = vemo9test::GeneratedDirectory;

Year& year_of(long n) {
    static std::map<long, std::unique_ptr<Year>> years;
    auto& y = years[n];
    if (y) return *y;
    Choice c;
    auto record = [&](long i) {
        return rt::db::Params{
            vemo9test::record_key(i < n ? kYear : "2023", i + 1),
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
    };
    auto person = [&](const rt::db::Params& r, long, int k) {
        return rt::db::Params{r[0], k, c.of({"1975.03", "1990.07", "1962.11", ""}),
                              c.of({"1", "a", "5", ""}), c.of({"1", "2", "3", "4", "5", "9", ""})};
    };
    auto patent = [&](const rt::db::Params& r, long, int k) {
        return rt::db::Params{r[0], k, c.of({"1", "2", "3", "4"})};
    };
    y = std::make_unique<Year>(
        [&](rt::db::Transaction& db) {
            vemo9test::store_rows(
                db,
                {.count = n + n / 10,
                 .insert = "insert into vemo (item_4, item_dqdm, item_3, item_62, item_163, "
                           "item_cglb, item_21, item_51_3, item_123, item_126, gjkjjh, item_149, "
                           "item_141, item_148, item_142, item_143, item_144, item_243, item_244, "
                           "item_145, item_125_1, item_2, item_16, item_125, item_124_1, item_32, "
                           "item_161, yyxg, item_51) values (?, '110', '成果', ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 .values = record,
                 .children = {{.insert = "insert into cgwcr (item_4, item_dqdm, item_187, "
                                         "item_180, item_182, item_183, item_184) values (?, "
                                         "'110', ?, '完成人', ?, ?, ?)",
                               .count = vemo9test::each(4),
                               .values = person},
                              {.insert = "insert into zlqk (item_4, item_dqdm, item_no, "
                                         "patent_ty) values (?, '110', ?, ?)",
                               .count = [](long i) { return 1 + static_cast<int>(i % 2); },
                               .values = patent}}});
        },
        Year::Options{.counted = false});
    return *y;
}

// The report's seven value columns, in the grid's order.
constexpr const char* value_columns[] = {"hj", "dlkyjg", "dzyx", "qy", "kyzzqy", "yljg", "qt"};
constexpr std::size_t kyzzqy = 4;

// The template rows the records count into: the first row ("" for its missing key), then every
// condition key at its first row, each with its row code.
struct TemplateRow {
    std::string key, bh;
};
std::vector<TemplateRow> counted_rows(sqlite3* db) {
    std::vector<TemplateRow> rows;
    std::set<std::string> seen;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select tjtj, bh from vemo_report order by xh", -1, &st, nullptr);
    for (bool first = true; sqlite3_step(st) == SQLITE_ROW; first = false) {
        auto text = [st](int c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string key = text(0);
        if ((key.empty() && !first) || !seen.insert(key).second) continue;
        rows.push_back({key, text(1)});
    }
    sqlite3_finalize(st);
    return rows;
}

// The rows that the phases after the record loop write over: the intellectual-property and
// funding totals and the LTZ rows. The floor leaves them out.
bool written_after_loop(const TemplateRow& row) {
    return row.key == "item_51=HJ" || row.key == "item_149" ||
           row.bh.find("LTZ0") != std::string::npos;
}

// Every cell the computation left in the rows it counts into, as text: "null", or the number
// without trailing zeros.
using Cells = std::map<std::string, std::array<std::string, 7>>;
std::map<long, Cells>& counted() {
    static std::map<long, Cells> c;
    return c;
}

Cells grid_cells(const rt::dw::DataWindow& grid) {
    Cells cells;
    for (long row = 1; row <= grid.row_count(); ++row) {
        Value key = grid.get_item_string(row, "tjtj");
        if (key.is_null() && row > 1) continue;
        auto [at, fresh] = cells.try_emplace(key.is_null() ? std::string() : key.text());
        if (!fresh) continue;
        for (std::size_t c = 0; c < 7; ++c) {
            Value v = grid.get_item_number(row, value_columns[c]);
            at->second[c] = v.is_null() ? "null" : v.as_decimal().normalized().to_string();
        }
    }
    return cells;
}

void StatisticsPass(benchmark::State& state) {
    const long n = state.range(0);
    Year& y = year_of(n);
    vemo9test::BenchRun run(y.dir);
    auto& d = run.d;
    auto& s = run.s;
    d.expect_window("w_tjbb", [&](rt::ui::Window& w) {
        auto& grid = w.control<rt::dw::DataWindowControl>("dw_1");
        w.control<rt::dw::DataWindowControl>("dw_yy").set_item(1, "yyear", Value(kYear));
        for (auto _ : state) {
            d.expect_box({"提示", "统计完成！"});
            d.at("w_tjbb").click("cb_tj");
        }
        counted()[n] = grid_cells(grid);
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

// What one row (a record, person or patent) adds into the row of a key: `amount` when
// `condition` holds (always when empty), `converted` in kyzzqy; nothing when `amount` is empty.
struct Addition {
    std::string condition, amount, converted;
};
Addition same(std::string condition, std::string amount = "1") {
    return {std::move(condition), amount, amount};
}

// A code of the shipped template as an SQL literal: letters, digits and underscores only.
std::string literal(const std::string& code) {
    for (char ch : code)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') std::abort();
    return "'" + code + "'";
}
std::string literals(const std::vector<std::string>& codes) {
    std::string list;
    for (const std::string& c : codes)
        list += (list.empty() ? "" : ", ") + literal(c);
    return "(" + list + ")";
}

// Per field, the codes of its "field=code" keys other than HJ.
using Codes = std::map<std::string, std::vector<std::string>>;
Codes template_codes(const std::vector<TemplateRow>& rows) {
    Codes codes;
    for (const TemplateRow& r : rows)
        if (auto eq = r.key.find('='); eq != std::string::npos && r.key.substr(eq + 1) != "HJ")
            codes[r.key.substr(0, eq)].push_back(r.key.substr(eq + 1));
    return codes;
}

// The multi-choice fields and the options that the computation counts.
const std::map<std::string, std::string> multi_choice = {{"item_161", "167"},
                                                         {"yyxg", "1234"},
                                                         {"zytj", "1239"},
                                                         {"zhzfzc", "12345"},
                                                         {"dwzhzczc", "1234"}};

// What a record adds, over the columns of `records_source`.
Addition record_addition(const std::string& key, const Codes& codes) {
    if (key.empty()) return same("");
    const auto eq = key.find('=');
    const std::string field = key.substr(0, eq);
    const std::string code = eq == std::string::npos ? "" : key.substr(eq + 1);
    const std::string is = eq == std::string::npos ? "" : " = " + literal(code);
    auto applied = [](const std::string& condition, std::string amount = "1") {
        return same("app" + (condition.empty() ? "" : " AND " + condition), std::move(amount));
    };
    const std::string income =
        "ifnull(item_151_1, 0) + ifnull(item_152_1, 0) + ifnull(item_153, 0) + "
        "ifnull(zwzhxyzsr, 0) + ifnull(item_154, 0) > 0";
    if (eq == std::string::npos) {
        if (key == "item_51_3") return same("", "CAST(item_51_3 AS INTEGER)");
        if (key == "item_142") return {"", "CAST(item_142 AS INTEGER)", "item_142"};
        for (const char* f : {"item_149", "item_141", "item_148", "item_143", "item_144",
                              "item_243", "item_244", "item_145"})
            if (key == f) return same("", key);
        for (const char* f :
             {"zwzhxyzsr", "item_151_1", "item_152_1", "item_153", "hzzhsr", "item_150"})
            if (key == f) return applied("", "ifnull(" + key + ", 0)");
        if (key == "item_154")
            return {"app", "ifnull(item_154, 0)", "CAST(ifnull(item_154, 0) AS INTEGER)"};
        if (key == "jirgzj") return {"app", "jirgzj", "CAST(jirgzj AS INTEGER)"};
        if (key == "item_162") return applied("", "CAST(round(item_162) AS INTEGER)");
        if (key == "zwzhxyzsr_hj") {
            const std::string counts =
                "(" + income + ") + (ifnull(hzzhsr, 0) > 0) + (ifnull(item_150, 0) > 0)";
            return applied(counts + " > 0", counts);
        }
        return {};
    }
    const auto& of_field = codes.count(field) ? codes.at(field) : std::vector<std::string>{};
    if (field == "item_21") return same("ev" + is);
    if (field == "item_cglb") return same("cat" + is);
    if (field == "item_123") {
        std::vector<std::string> counted;
        for (const std::string& c : of_field)
            if (!c.empty() && std::string_view("A;B;C;D;E;").find(c) != std::string::npos)
                counted.push_back(c);
        if (code == "HJ")
            return counted.empty() ? Addition{} : same("f123 IN " + literals(counted));
        return std::find(counted.begin(), counted.end(), code) == counted.end() ? Addition{}
                                                                                : same("f123" + is);
    }
    if (field == "item_126") {
        if (code == "01") return {};
        if (code == "19")
            return same("src <> '01' AND (src = '19' OR src NOT IN " + literals(of_field) + ")");
        return same("src" + is);
    }
    if (field == "gjkjjh") {
        if (code == "HJ") return same("src = '01'");
        std::vector<std::string> known = of_field;
        known.push_back("HJ");
        if (code == "99")
            return same("src = '01' AND (gjkjjh IS NULL OR gjkjjh = '99' OR gjkjjh NOT IN " +
                        literals(known) + ")");
        return same("src = '01' AND gjkjjh" + is);
    }
    for (const char* f : {"item_125_1", "item_2", "item_16", "zhjlbc", "yfryzt"})
        if (field == f) return applied(field + is);
    if (field == "item_125" || field == "item_124_1")
        return applied("substr(" + field + ", 1, 2)" + is);
    if (field == "item_32") return applied("st" + is);
    if (field == "item_32_1") return applied("st = '3' AND substr(item_32_1, 1, 1)" + is);
    if (field == "tyyyfl") return applied("st = '2' AND substr(tyyyfl, 1, 1)" + is);
    if (field == "item_161" && code == "HJ")
        return applied("st = '1' AND (" + income +
                       " OR ifnull(hzzhsr, 0) > 0 OR ifnull(item_150, 0) > 0)");
    if (auto m = multi_choice.find(field); m != multi_choice.end())
        return code.size() == 1 && m->second.find(code) != std::string::npos
                   ? applied("instr(" + field + ", " + literal(code) + ") > 0")
                   : Addition{};
    if (field == "item_51" && code.size() == 1 &&
        std::string_view("3569").find(code[0]) != std::string_view::npos)
        return same("instr(f51, " + literal(code) + ") > 0");
    return {};
}

// What a person or a patent adds.
Addition child_addition(const std::string& key) {
    const auto eq = key.find('=');
    const std::string field = key.substr(0, eq), is = " = " + literal(key.substr(eq + 1));
    if (field == "item_184") return same("item_184" + is);
    if (field == "item_182") return same("band" + is);
    if (field == "item_183") return same("title" + is);
    return same("patent_ty" + is);
}

// The institution type (1 to 5: dlkyjg, dzyx, qy, yljg, qt) and the converted-enterprise mark of
// a record.
std::string type_and_mark(const std::string& v) {
    return "CASE " + v +
           "item_62 WHEN '1' THEN 1 WHEN '2' THEN 2 WHEN '3' THEN 3 WHEN '4' THEN 4 " +
           "ELSE 5 END AS ty, " + v + "item_62 = '3' AND " + v + "item_163 = '1' AS kz";
}

// The year's records, completing persons and patents with the values the statistics use, each
// read once (a subquery with an offset is not merged into the select around it).
const std::string records_source =
    "(SELECT " + type_and_mark("") +
    ", item_cglb = '1' AS app, item_cglb AS cat, "
    "CASE WHEN item_21 = '9' THEN CASE WHEN item_cglb = '1' THEN '5' ELSE '6' END "
    "ELSE item_21 END AS ev, "
    "CASE WHEN item_cglb IN ('2', '3') THEN '' ELSE item_123 END AS f123, "
    "CASE WHEN trim(ifnull(item_126, '')) = '' THEN '19' ELSE substr(trim(item_126), 1, 2) END "
    "AS src, ifnull(item_32, '3') AS st, "
    "CASE WHEN item_cglb IN ('2', '3') THEN '' ELSE item_51 END AS f51, "
    "gjkjjh, item_51_3, item_149, item_141, item_148, item_142, item_143, item_144, item_243, "
    "item_244, item_145, item_125_1, item_2, item_16, item_125, item_124_1, item_32_1, tyyyfl, "
    "item_161, item_151_1, item_152_1, item_153, item_154, zwzhxyzsr, hzzhsr, jirgzj, item_150, "
    "item_162, yyxg, zytj, zhzfzc, dwzhzczc, zhjlbc, yfryzt "
    "FROM vemo WHERE item_4 >= ?1 AND item_4 < ?2 LIMIT -1 OFFSET 0)";
const std::string year_join =
    " JOIN vemo v ON v.item_4 = c.item_4 AND v.item_dqdm = c.item_dqdm "
    "WHERE v.item_4 >= ?1 AND v.item_4 < ?2 LIMIT -1 OFFSET 0)";
std::string age_up_to(int years) {
    return "?3 - CAST(substr(c.item_182, 1, 4) AS INTEGER) <= " + std::to_string(years);
}
const std::string persons_source =
    "(SELECT " + type_and_mark("v.") +
    ", c.item_184, CASE WHEN c.item_182 IS NULL THEN NULL WHEN " + age_up_to(35) +
    " THEN '1' WHEN " + age_up_to(45) + " THEN '2' WHEN " + age_up_to(55) + " THEN '3' WHEN " +
    age_up_to(65) +
    " THEN '4' ELSE '5' END AS band, CASE WHEN c.item_183 IN ('a', 'b', 'c') THEN '1' ELSE "
    "c.item_183 END AS title FROM cgwcr c" +
    year_join;
const std::string patents_source =
    "(SELECT " + type_and_mark("v.") + ", c.patent_ty FROM zlqk c" + year_join;

// The one select of the floor and what each of its columns holds: the count of the rows of
// each source, then one sum per report cell that something adds into.
struct FloorSelect {
    std::string sql;
    struct Column {
        std::string key;
        int cell = -1;  // an index into value_columns; -1 for a source's row count
    };
    std::vector<Column> columns;
};

FloorSelect floor_select(const std::vector<TemplateRow>& rows) {
    const Codes codes = template_codes(rows);
    FloorSelect floor;
    auto part = [&](const std::string& source, auto addition_of, auto belongs) {
        std::string sql = "(SELECT count(*)";
        floor.columns.push_back({});
        for (const TemplateRow& row : rows) {
            if (written_after_loop(row) || !belongs(row.key)) continue;
            Addition a = addition_of(row.key);
            if (a.amount.empty()) continue;
            const std::string when = a.condition.empty() ? "" : " AND (" + a.condition + ")";
            for (int c = 0; c < 7; ++c) {
                std::string type = c == 0             ? std::string("1")
                                   : c == int(kyzzqy) ? std::string("kz")
                                   : c < int(kyzzqy)  ? "ty = " + std::to_string(c)
                                                      : "ty = " + std::to_string(c - 1);
                sql += ", sum(" + (c == int(kyzzqy) ? a.converted : a.amount) + ") FILTER (WHERE " +
                       type + when + ")";
                floor.columns.push_back({row.key, c});
            }
        }
        floor.sql += (floor.sql.empty() ? "SELECT * FROM " : ", ") + sql + " FROM " + source + ")";
    };
    auto field_of = [](const std::string& key) { return key.substr(0, key.find('=')); };
    auto of_persons = [&](const std::string& key) {
        std::string f = field_of(key);
        return key.find('=') != std::string::npos &&
               (f == "item_184" || f == "item_182" || f == "item_183");
    };
    auto of_patents = [&](const std::string& key) {
        return key.find('=') != std::string::npos && field_of(key) == "patent_ty";
    };
    part(
        records_source, [&](const std::string& key) { return record_addition(key, codes); },
        [&](const std::string& key) { return !of_persons(key) && !of_patents(key); });
    part(persons_source, child_addition, of_persons);
    part(patents_source, child_addition, of_patents);
    return floor;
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

// A sum of the floor as a report cell's text.
std::string sum_text(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL:
            return "null";
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(st, c));
        default: {
            char text[40];
            std::snprintf(text, sizeof text, "%.2f", sqlite3_column_double(st, c));
            return rt::Decimal::parse(text)->normalized().to_string();
        }
    }
}

// The first cell in which the floor and the computation differ; "" when none does.
std::string first_difference(const std::vector<TemplateRow>& rows, const Cells& floor,
                             const Cells& pass) {
    for (const TemplateRow& row : rows) {
        if (written_after_loop(row)) continue;
        auto f = floor.find(row.key);
        auto p = pass.find(row.key);
        for (std::size_t c = 0; c < 7; ++c) {
            std::string mine = f == floor.end() ? "null" : f->second[c];
            std::string theirs = p == pass.end() ? "null" : p->second[c];
            if (mine != theirs)
                return "“" + row.key + "” " + value_columns[c] + ": the floor " + mine +
                       ", the computation " + theirs;
        }
    }
    return {};
}

void FloorCellSums(benchmark::State& state) {
    const long n = state.range(0);
    sqlite3* db = open_file(year_of(n));
    const std::vector<TemplateRow> rows = counted_rows(db);
    const FloorSelect floor = floor_select(rows);
    sqlite3_stmt* st = prepare(db, floor.sql);
    Cells cells;
    for (auto _ : state) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, kYear, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "2025", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 3, rt::today().year);
        if (sqlite3_step(st) != SQLITE_ROW) std::abort();
        cells.clear();
        for (std::size_t c = 0; c < floor.columns.size(); ++c) {
            const auto& column = floor.columns[c];
            if (column.cell < 0) continue;
            auto [at, fresh] = cells.try_emplace(column.key);
            if (fresh) at->second.fill("null");
            at->second[static_cast<std::size_t>(column.cell)] = sum_text(st, static_cast<int>(c));
        }
    }
    state.counters["cells"] = static_cast<double>(floor.columns.size());
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (auto pass = counted().find(n); pass != counted().end()) {
        std::string difference = first_difference(rows, cells, pass->second);
        if (!difference.empty()) state.SkipWithError(difference.c_str());
    }
    state.SetComplexityN(n);
    state.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FloorCellSums)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The floor of reading alone: the computation's three selects (the year's records, their
// completing persons and their patents, in key order) stepped, every column read as the
// database holds it.
void FloorReadColumns(benchmark::State& state) {
    const long n = state.range(0);
    sqlite3* db = open_file(year_of(n));
    std::vector<sqlite3_stmt*> selects;
    for (const char* sql :
         {vemo9_vuzo::w_tjbb::PassRecord::select, vemo9_vuzo::w_tjbb::PassRecord::persons_select,
          vemo9_vuzo::w_tjbb::PassRecord::patents_select})
        selects.push_back(prepare(db, sql));
    std::int64_t records = 0;
    for (auto _ : state) {
        for (sqlite3_stmt* st : selects) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, kYear, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "2025", -1, SQLITE_STATIC);
            const int columns = sqlite3_column_count(st);
            for (records = 0; sqlite3_step(st) == SQLITE_ROW; ++records)
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(st, c)) {
                        case SQLITE_INTEGER:
                            benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                            break;
                        case SQLITE_FLOAT:
                            benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                            break;
                        case SQLITE_NULL:
                            break;
                        default:
                            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                            benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
                    }
                }
            if (st == selects.front() && records != n) std::abort();
        }
    }
    for (sqlite3_stmt* st : selects)
        sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetComplexityN(n);
    state.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FloorReadColumns)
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
