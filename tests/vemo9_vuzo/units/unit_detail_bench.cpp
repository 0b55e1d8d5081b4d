// The classification picker and the unit detail form over large code tables, each beside its
// floor through the sqlite3 C API alone: expanding an entry with 2,000 children in a library
// classification of 50,000 entries beside the select of those children, and opening the unit
// form with 10,000 disciplines beside one select of the discipline list's rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/session.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/scratch.h"
#include "vemo9/library.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"
#include "vemo9_vuzo/units/unit_detail_form.h"
#include "vemo9_vuzo/units/w_selectfl.h"

namespace {

constexpr int library_entries = 50000;
constexpr int wide_children = 2000;
constexpr int disciplines = 10000;
constexpr const char* unit = "3450001000";
constexpr const char* children_select =
    "SELECT xxdm, xxmc, level, endlevel FROM ztflh WHERE level = '2' AND dm1 = ? ORDER BY xxdm";
constexpr const char* discipline_select =
    "SELECT xxdm, xxdm || ' - ' || xxmc AS dmmc FROM xkfl ORDER BY xxdm";

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        sqlite3_free(error);
    }
}

// Level 1: entries "A" (with the wide branch) to "Y"; the other entries at level 2 under "B"
// to "Y" and at level 3 under those.
void add_library(sqlite3* db) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, endlevel) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    auto add = [&](const char* level, const std::string& code, const std::string& dm1,
                   const std::string& dm2, int endlevel) {
        const std::string name = "中图分类" + code;
        sqlite3_bind_text(insert, 1, level, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        if (dm1.empty())
            sqlite3_bind_null(insert, 4);
        else
            sqlite3_bind_text(insert, 4, dm1.c_str(), -1, SQLITE_TRANSIENT);
        if (dm2.empty())
            sqlite3_bind_null(insert, 5);
        else
            sqlite3_bind_text(insert, 5, dm2.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 6, endlevel);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    };
    exec(db, "DELETE FROM ztflh");
    int count = 0;
    for (char top = 'A'; top <= 'Y'; ++top, ++count)
        add("1", std::string(1, top), "", "", 1);
    for (int k = 0; k < wide_children; ++k, ++count)
        add("2", "A" + std::to_string(10000 + k), "A", "", 0);
    for (int k = 0; count < library_entries; ++k) {
        const std::string parent(1, static_cast<char>('B' + k % 24));
        const std::string second = parent + std::to_string(10000 + k / 24);
        add("2", second, parent, "", 1);
        ++count;
        for (int j = 0; j < 10 && count < library_entries; ++j, ++count)
            add("3", second + "." + std::to_string(j), parent, second, 0);
    }
    sqlite3_finalize(insert);
}

void add_disciplines(sqlite3* db) {
    exec(db, "DELETE FROM xkfl");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO xkfl (level, xxdm, xxmc, endlevel) VALUES ('1', ?, ?, 0)",
                       -1, &insert, nullptr);
    for (int k = 0; k < disciplines; ++k) {
        const std::string code = std::to_string(1000000 + k);
        const std::string name = "学科" + code;
        sqlite3_bind_text(insert, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

struct Tables {
    Scratch scratch;
    std::filesystem::path dir = scratch / "app";
    rt::ui::TestDriver d{[](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); }};
    rt::ui::Session s{d};
    std::unique_ptr<vemo9::Application> app;
    sqlite3* db = nullptr;

    Tables() {
        vemo9::lay_out_application_directory(dir, {"Adm-bench-1", "Sys-bench-1"});
        sqlite3_open((dir / "vemo9.db").c_str(), &db);
        exec(db, "BEGIN");
        add_library(db);
        add_disciplines(db);
        exec(db,
             "INSERT INTO unit (unitcode, item_9, unitlevel, endlevel, item_15, item_124_1) "
             "VALUES ('3450001000', '某研究院', '1', 1, '1000001;1000002;', '01;')");
        exec(db, "COMMIT");
        app = std::make_unique<vemo9::Application>(s, dir);
        app->sqlca.dbms = "SQLite";
        app->sqlca.database = "vemo9.db";
        app->sqlca.connect(dir);
    }
    ~Tables() { sqlite3_close(db); }

    void with(const char* window, rt::ui::Parm parm, const std::function<void()>& work) {
        d.expect_window(window, [&](rt::ui::Window& w) {
            work();
            w.close();
        });
        s.user_action([&] { s.open_with_parm(window, parm); });
    }
};

Tables& tables() {
    vemo9::load();
    vemo9_vuzo::load();
    static Tables t;
    return t;
}

long plain_rows(sqlite3* db, const char* sql, const char* argument) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (argument) sqlite3_bind_text(st, 1, argument, -1, SQLITE_STATIC);
    long rows = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, c));
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

void ExpandWideEntry(benchmark::State& state) {
    auto& t = tables();
    const vemo9_vuzo::str_multifl library{"d_cdxx_ztflh1", "d_cdxx_ztflh2", "d_cdxx_ztflh3",
                                          "d_cdxx_ztflh4", "中图分类号"};
    std::size_t shown = 0;
    for (auto _ : state) {
        t.with("w_selectfl", rt::ui::Parm::structure(library), [&] {
            auto& w = *t.s.find<vemo9_vuzo::w_selectfl>("w_selectfl");
            const long first = w.tv_1.children_of(w.tv_1.children_of(0).at(0)).at(0);
            w.tv_1.user_expand(first);
            shown = w.tv_1.children_of(first).size();
        });
    }
    if (shown != wide_children) state.SkipWithError("the entry does not show its children");
    state.SetItemsProcessed(state.iterations() * static_cast<long>(shown));
}
BENCHMARK(ExpandWideEntry)->Unit(benchmark::kMillisecond);

void ExpandWideEntryFloor(benchmark::State& state) {
    auto& t = tables();
    long rows = 0;
    for (auto _ : state)
        rows = plain_rows(t.db, children_select, "A");
    if (rows != wide_children) state.SkipWithError("the select does not find the children");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(ExpandWideEntryFloor)->Unit(benchmark::kMillisecond);

void OpenUnitForm(benchmark::State& state) {
    auto& t = tables();
    long listed = 0;
    for (auto _ : state)
        t.with("w_unit_detail", std::string(unit) + "/某研究院", [&] {
            auto& w = *t.s.find<vemo9_vuzo::unit_detail_form>("w_unit_detail");
            listed = w.dw_1.drop_down("sxkfl1")->row_count();
        });
    if (listed != disciplines) state.SkipWithError("the discipline list is not read");
    state.SetItemsProcessed(state.iterations() * listed);
}
BENCHMARK(OpenUnitForm)->Unit(benchmark::kMillisecond);

void OpenUnitFormFloor(benchmark::State& state) {
    auto& t = tables();
    long rows = 0;
    for (auto _ : state)
        rows = plain_rows(t.db, discipline_select, nullptr);
    if (rows != disciplines) state.SkipWithError("the select does not find the disciplines");
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(OpenUnitFormFloor)->Unit(benchmark::kMillisecond);

}  // namespace
