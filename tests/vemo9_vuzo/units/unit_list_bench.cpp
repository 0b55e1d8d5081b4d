// The unit list over a large registry: 9,999 top-level units with 30,000 sub-units. Opening
// w_unit (the retrieve of the top-level units) and a locate of the last unit, each beside its
// floor through the sqlite3 C API alone: the plain select of the same rows, and the same LIKE
// in SQL.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "runtime/ui/session.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/scratch.h"
#include "vemo9/library.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"
#include "vemo9_vuzo/units/unit_list_window.h"

namespace {

constexpr int top_units = 9999;
constexpr int sub_units = 30000;

std::string serial(int n, int digits) {
    std::string s = std::to_string(n);
    return std::string(static_cast<std::size_t>(digits) - s.size(), '0') + s;
}
std::string name_of(int unit) {
    return "某某科学研究院第" + std::to_string(unit) + "研究所";
}

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        sqlite3_free(error);
    }
}

// An application directory whose registry holds the units, opened once for every benchmark.
struct Registry {
    Scratch scratch;
    std::filesystem::path dir = scratch / "app";
    rt::ui::TestDriver d{[](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); }};
    rt::ui::Session s{d};
    std::unique_ptr<vemo9::Application> app;
    sqlite3* db = nullptr;

    Registry() {
        vemo9::lay_out_application_directory(dir, {"Adm-bench-1", "Sys-bench-1"});
        sqlite3_open((dir / "vemo9.db").c_str(), &db);
        exec(db, "BEGIN");
        exec(db,
             "INSERT INTO userid (unit_code, unit_name, unit_level) VALUES ('345', '管理', '1')");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO unit (unitcode, item_9, unitlevel, endlevel, upunitcode) "
                           "VALUES (?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        auto add = [&](const std::string& code, const std::string& name, bool top) {
            std::string up = code.substr(0, 7) + "000";
            sqlite3_bind_text(insert, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, top ? "1" : "2", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 4, top ? 1 : 0);
            if (top)
                sqlite3_bind_null(insert, 5);
            else
                sqlite3_bind_text(insert, 5, up.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        };
        int subs = 0;
        for (int unit = 1; unit <= top_units; ++unit) {
            std::string stem = "345" + serial(unit, 4);
            add(stem + "000", name_of(unit), true);
            for (int k = 1; k <= 3 && subs < sub_units; ++k, ++subs)
                add(stem + serial(k, 2) + "0", name_of(unit) + "第" + std::to_string(k) + "室",
                    false);
        }
        for (int k = 4; subs < sub_units; ++k, ++subs)  // the rest under the first unit
            add("3450001" + serial(k, 2) + "0", "补充室" + std::to_string(k), false);
        sqlite3_finalize(insert);
        exec(db, "COMMIT");

        app = std::make_unique<vemo9::Application>(s, dir);
        app->sqlca.dbms = "SQLite";
        app->sqlca.database = "vemo9.db";
        app->sqlca.connect(dir);
    }
    ~Registry() { sqlite3_close(db); }

    // Runs `work` on w_unit while it is open.
    void with_units(const std::function<void()>& work) {
        d.expect_window("w_unit", [&](rt::ui::Window&) {
            work();
            d.at("w_unit").close_box();
        });
        s.user_action([&] { s.open("w_unit"); });
    }
};

Registry& registry() {
    vemo9::load();
    vemo9_vuzo::load();
    static Registry r;
    return r;
}

void OpenUnitList(benchmark::State& state) {
    auto& r = registry();
    long rows = 0;
    for (auto _ : state)
        r.with_units(
            [&] { rows = r.s.find<vemo9_vuzo::unit_list_window>("w_unit")->dw_1.row_count(); });
    if (rows != top_units) state.SkipWithError("the list does not hold every top-level unit");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(OpenUnitList)->Unit(benchmark::kMillisecond);

void SelectTopLevelUnitsInSql(benchmark::State& state) {
    auto& r = registry();
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(r.db,
                       "SELECT unitcode, item_9, upunitcode, endlevel, unitlevel, item_64 "
                       "FROM unit WHERE substr(unit.unitcode, 8, 2) = '00'",
                       -1, &select, nullptr);
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(select, c));
            ++rows;
        }
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(SelectTopLevelUnitsInSql)->Unit(benchmark::kMillisecond);

void LocateTheLastUnit(benchmark::State& state) {
    auto& r = registry();
    r.with_units([&] {
        auto& w = *r.s.find<vemo9_vuzo::unit_list_window>("w_unit");
        w.sle_1.text("第" + std::to_string(top_units) + "研究所");
        for (auto _ : state) {
            r.d.at("w_unit").click("cb_loca");
            benchmark::DoNotOptimize(w.cur_row);
        }
        if (w.cur_row != top_units) state.SkipWithError("the last unit was not found");
    });
}
BENCHMARK(LocateTheLastUnit)->Unit(benchmark::kMillisecond);

void LikeInSql(benchmark::State& state) {
    auto& r = registry();
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(r.db,
                       "SELECT unitcode FROM unit WHERE substr(unit.unitcode, 8, 2) = '00' AND "
                       "upper(item_9) LIKE ? LIMIT 1",
                       -1, &find, nullptr);
    std::string pattern = "%第" + std::to_string(top_units) + "研究所%";
    sqlite3_bind_text(find, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
    for (auto _ : state) {
        if (sqlite3_step(find) != SQLITE_ROW) state.SkipWithError("no match");
        benchmark::DoNotOptimize(sqlite3_column_text(find, 0));
        sqlite3_reset(find);
    }
    sqlite3_finalize(find);
}
BENCHMARK(LikeInSql)->Unit(benchmark::kMillisecond);

}  // namespace
