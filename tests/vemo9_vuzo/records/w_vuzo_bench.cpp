// The record window on 100,000 generated records over ten years, one year and category
// holding 20,000: switching the list to that year (the retrieve with the join and the refresh
// of the display) and "最末页" through it, each beside its floor, the same select stepped
// through the sqlite3 C API alone. Two floors say whether the year prefix needs a range
// condition on the key beside the LIKE. Then the save of a renamed record (the duplicate
// check over the trimmed names, the row's update) and the draw of a new number, each beside the
// same statements through the C API.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"
#include "vemo9_vuzo/records/record_counters.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kBigRecords = 20000;  // of the year kBig and category "1"
constexpr const char* kBig = "2025";

// The application directory with the generated records, made once.
vemo9test::GeneratedDirectory& records() {
    static vemo9test::GeneratedDirectory r([](rt::db::Transaction& db) {
        db.execute(
            "insert into userlist (unit_code, unit_name, unit_lrbz, unit_no) "
            "values ('201', '下属甲', '1', 1)");
        // 20,000 applied-technology records of the big year, and 80,000 over the nine years
        // before it in the three categories, under 30 organisation codes.
        const char* codes[] = {"110", "201", "305"};
        int serial[10][30] = {};
        vemo9test::store_rows(
            db, {.count = kRecords,
                 .insert = "insert into vemo (item_4, item_dqdm, item_120, item_3, item_9, "
                           "item_cglb, item_sjdc, item_sjdr, item_110, outcomebelong) "
                           "values (?, ?, ?, ?, ?, ?, ?, '1', '0', ?)",
                 .values = [&](long i) {
                     bool big = i < kBigRecords;
                     long y = big ? 9 : i % 9;
                     long org = (i / 10) % 30;
                     std::string dqdm = org < 3 ? codes[org] : std::to_string(400 + org);
                     std::string cglb = big ? "1" : std::to_string(1 + (i / 9) % 3);
                     const int n = ++serial[y][org];
                     std::string item_4 = vemo9test::record_key(std::to_string(2016 + y), n);
                     return rt::db::Params{
                         item_4,
                         dqdm,
                         "京科成" + item_4,
                         "某项高效节能新型复合材料的研究与应用 " + std::to_string(n),
                         "北京某某研究院第" + std::to_string(org) + "研究所",
                         cglb,
                         i % 7 == 0 ? "1" : "0",
                         "1100001000"};
                 }});
    });
    return r;
}

// The record window open on the generated directory; `work` runs while it is open.
void in_record_window(const std::function<void(rt::ui::TestDriver&, rt::ui::Window&)>& work) {
    auto& r = records();
    vemo9test::BenchRun run(r.dir);
    auto& d = run.d;
    auto& s = run.s;
    d.expect_window("w_vuzo", [&](rt::ui::Window& w) {
        s.user_action([] {});
        work(d, w);
        s.close_window(w, {}, true);
    });
    s.open("w_vuzo");
    d.finish();
}

void type_year(rt::ui::TestDriver& d, const char* year) {
    d.at("w_vuzo").type("sle_year", year);
    d.at("w_vuzo").enter();
}

long rows_of(rt::ui::Window& w) {
    return w.control<rt::dw::DataWindowControl>("dw_vuzo").row_count();
}

void SwitchToTheYear(benchmark::State& state) {
    in_record_window([&](rt::ui::TestDriver& d, rt::ui::Window& w) {
        for (auto _ : state) {
            state.PauseTiming();
            type_year(d, "2016");
            state.ResumeTiming();
            type_year(d, kBig);
        }
        state.counters["rows"] = static_cast<double>(rows_of(w));
    });
}
BENCHMARK(SwitchToTheYear)->Unit(benchmark::kMillisecond);

void LastPageThroughTheYear(benchmark::State& state) {
    in_record_window([&](rt::ui::TestDriver& d, rt::ui::Window& w) {
        type_year(d, kBig);
        for (auto _ : state) {
            state.PauseTiming();
            d.at("w_vuzo").click("cb_top");
            state.ResumeTiming();
            d.at("w_vuzo").click("cb_bott");
        }
        state.counters["rows"] = static_cast<double>(rows_of(w));
    });
}
BENCHMARK(LastPageThroughTheYear)->Unit(benchmark::kMillisecond);

// The floor: the list's select stepped through the C API, every column read as text.
void floor(benchmark::State& state, const char* where) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((records().dir / "vemo9.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string sql =
        "SELECT vemo.item_dqdm, vemo.item_120, vemo.item_3, vemo.item_9, vemo.item_4, "
        "vemo.item_cglb, vemo.item_sjdc, vemo.item_sjdr, userlist_lr.unit_code, vemo.item_110, "
        "'  ' AS item_9a, vemo.outcomebelong FROM vemo LEFT OUTER JOIN userlist_lr ON "
        "vemo.item_dqdm = userlist_lr.unit_code WHERE " +
        std::string(where) + " AND vemo.item_cglb = ?2 ORDER BY vemo.item_dqdm, vemo.item_120";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, "2025%", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "1", -1, SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 12; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void FloorSelectWithLike(benchmark::State& state) {
    floor(state, "vemo.item_4 LIKE ?1");
}
BENCHMARK(FloorSelectWithLike)->Unit(benchmark::kMillisecond);

void FloorSelectWithLikeAndKeyRange(benchmark::State& state) {
    floor(state,
          "vemo.item_4 LIKE ?1 AND vemo.item_4 >= substr(?1, 1, 4) AND "
          "vemo.item_4 < substr(?1, 1, 4) || 'z'");
}
BENCHMARK(FloorSelectWithLikeAndKeyRange)->Unit(benchmark::kMillisecond);

void SaveARenamedRecord(benchmark::State& state) {
    in_record_window([&](rt::ui::TestDriver& d, rt::ui::Window& w) {
        type_year(d, kBig);
        auto& grid = w.control<rt::dw::DataWindowControl>("dw_vuzo");
        long i = 0;
        for (auto _ : state) {
            state.PauseTiming();
            grid.set_item(1, "item_3", "改名的成果 " + std::to_string(++i));
            w.set_var("l_tag", 1);
            d.expect_box({"系统信息", "数据存盘成功!"});
            state.ResumeTiming();
            w.control<rt::ui::CommandButton>("cb_save").clicked.trigger();
        }
    });
}
BENCHMARK(SaveARenamedRecord)->Unit(benchmark::kMillisecond);

void DrawANumber(benchmark::State& state) {
    in_record_window([&](rt::ui::TestDriver&, rt::ui::Window& w) {
        auto& sqlca = w.session().app<vemo9::Application>().sqlca;
        std::string number;
        for (auto _ : state)
            vemo9_vuzo::draw_number(sqlca, kBig, "110", number);
        benchmark::DoNotOptimize(number);
    });
}
BENCHMARK(DrawANumber)->Unit(benchmark::kMicrosecond);

// The floors of the save and the draw: their statements prepared once and stepped.
struct Floor {
    sqlite3* db = nullptr;
    Floor() { sqlite3_open((records().dir / "vemo9.db").c_str(), &db); }
    ~Floor() { sqlite3_close(db); }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    }
};

void FloorSaveARenamedRecord(benchmark::State& state) {
    Floor f;
    sqlite3_stmt* exists = f.prepare(
        "SELECT EXISTS (SELECT 1 FROM vemo WHERE trim(item_3) = ? AND NOT (item_4 = ? AND "
        "item_dqdm = ?))");
    sqlite3_stmt* update =
        f.prepare("UPDATE vemo SET item_3 = ? WHERE item_4 = ? AND item_dqdm = ?");
    long i = 0;
    for (auto _ : state) {
        std::string name = "改名的成果 " + std::to_string(++i);
        sqlite3_exec(f.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* st : {exists, update}) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, "2025000001", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, "110", -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
        }
        sqlite3_exec(f.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(exists);
    sqlite3_finalize(update);
}
BENCHMARK(FloorSaveARenamedRecord)->Unit(benchmark::kMillisecond);

void FloorDrawANumber(benchmark::State& state) {
    Floor f;
    sqlite3_stmt* st = f.prepare(
        "SELECT max(m) FROM (SELECT max(item_4) AS m FROM vemo_dmtj WHERE year = ?1 AND dqdm = "
        "?2 UNION ALL SELECT * FROM (SELECT item_4 FROM vemo WHERE item_4 BETWEEN ?3 AND ?4 "
        "AND +item_dqdm = ?2 ORDER BY item_4 DESC LIMIT 1))");
    for (auto _ : state) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, kBig, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "110", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, "2025000000", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, "2025999999", -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
}
BENCHMARK(FloorDrawANumber)->Unit(benchmark::kMicrosecond);

}  // namespace
