#pragma once
// The cross-tabulation as its tests see it: a field catalogue and value codes of the test's
// own, the window opened by "统计" from a retrieved workbench, the fields chosen as a user
// chooses them, and the column-value picker worked when it opens.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace crosstab {

using namespace querytest;
using rt::ui::Window;

const std::string gap(30, ' ');

// One catalogue row of zbmc.
struct Field {
    std::string zddm;
    std::string zbmc;
    int sort = 0;
    std::string dwname = "d_tjcdxx";
    std::optional<std::string> tjid = "12";
};

// Replaces the shipped catalogue by `fields`.
inline void set_catalogue(AppRun& r, const std::vector<Field>& fields) {
    r.sql("DELETE FROM zbmc");
    for (const Field& f : fields)
        r.sql("INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES (?, ?, ?, ?, ?)",
              {rt::Value(f.zddm), rt::Value(f.zbmc), rt::Value(std::int64_t{f.sort}),
               rt::Value(f.dwname), f.tjid ? rt::Value(*f.tjid) : rt::Value()});
}

// Replaces the value codes of field `zddm` in tjzdxx, xh in the order given.
inline void set_values(AppRun& r, const std::string& zddm,
                       const std::vector<std::pair<std::string, std::string>>& values) {
    r.sql("DELETE FROM tjzdxx WHERE zddm = ?", {rt::Value(zddm)});
    std::int64_t xh = 0;
    for (const auto& [code, name] : values)
        r.sql("INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES (?, ?, ?, ?)",
              {rt::Value(zddm), rt::Value(code), rt::Value(name), rt::Value(++xh)});
}

inline rt::ui::DropDownListBox& list(Window& tj, std::string_view name) {
    return tj.control<rt::ui::DropDownListBox>(name);
}

// Retrieves the workbench's records of `year`.
inline void retrieve_year(AppRun& r, const std::string& year) {
    pick_year(r, "dw_yy", year);
    pick_year(r, "dw_yy1", year);
    r.d.at("w_query").click("cb_find");
    r.s.user_action([] {});
}

// Opens the cross-tabulation from the open workbench and runs `body` while it is open.
inline void open_cross_tab(AppRun& r, const std::function<void(Window&)>& body) {
    bool opened = false;
    r.d.expect_window("w_query_tj", [&](Window& tj) {
        opened = true;
        body(tj);
        if (r.s.is_valid(&tj)) r.d.at("w_query_tj").click("cb_exit");
    });
    r.d.at("w_query").click("cb_tj");
    EXPECT_TRUE(opened) << "the cross-tabulation did not open";
}

// The workbench with the records of `year` retrieved, then the cross-tabulation over it.
inline void in_cross_tab(AppRun& r, const std::string& year,
                         const std::function<void(Window&)>& body) {
    in_query_window(r, [&](Window&) {
        retrieve_year(r, year);
        open_cross_tab(r, body);
    });
}

// The position of the entry whose caption is `caption` (0: none).
inline int entry_index(Window& tj, std::string_view name, const std::string& caption) {
    auto& l = list(tj, name);
    for (int i = 1; i <= l.total_items(); ++i)
        if (l.text(i).starts_with(caption + gap + "/")) return i;
    ADD_FAILURE() << "no entry " << caption << " in " << name;
    return 0;
}

inline void choose_row_field(AppRun& r, Window& tj, const std::string& caption) {
    r.d.at("w_query_tj").choose("ddlb_zl", entry_index(tj, "ddlb_zl", caption));
}

// Chooses a column field; the picker that opens is worked by `picker`.
inline void choose_column_field(AppRun& r, Window& tj, const std::string& caption,
                                std::function<void(Window&)> picker) {
    r.d.expect_window("w_select_bl", std::move(picker));
    r.d.at("w_query_tj").choose("ddlb_bl", entry_index(tj, "ddlb_bl", caption));
}

// The picker confirmed with nothing marked: every value, when there are at most 20.
inline std::function<void(Window&)> take_all(AppRun& r) {
    return [&r](Window&) { r.d.at("w_select_bl").click("cb_ok"); };
}

inline rt::dw::DataWindowControl& grid_of(Window& w, std::string_view name) {
    return w.control<rt::dw::DataWindowControl>(name);
}

// The xxdm of every row of a grid, joined by ",".
inline std::string codes(const rt::dw::DataWindow& dw, const char* column = "xxdm") {
    std::string out;
    for (long i = 1; i <= dw.row_count(); ++i)
        out += (i > 1 ? "," : "") + dw.get_item_string(i, column).to_text();
    return out;
}

// The cross-tabulation of 水平 against 阶段 over `n` records of 2005, record i at level i
// ("水平i") and stage 1 ("初期"): a table of `n` rows, each counting 1.
inline void with_levels_table(AppRun& r, int n, const std::function<void(Window&)>& body) {
    auto recs = records_of("2005", n, "1");
    std::vector<std::pair<std::string, std::string>> levels;
    for (int i = 1; i <= n; ++i) {
        recs[i - 1].columns = {{"item_2", rt::Value(std::to_string(i))},
                               {"item_16", rt::Value("1")}};
        levels.emplace_back(std::to_string(i), "水平" + std::to_string(i));
    }
    vemo9test::store_records(r, recs);
    vemo9test::count_records(r);
    set_catalogue(r, {{.zddm = "item_2", .zbmc = "水平", .sort = 1},
                      {.zddm = "item_16", .zbmc = "阶段", .sort = 2}});
    set_values(r, "item_2", levels);
    set_values(r, "item_16", {{"1", "初期"}});
    in_cross_tab(r, "2005", [&](Window& tj) {
        choose_row_field(r, tj, "水平");
        choose_column_field(r, tj, "阶段", take_all(r));
        r.d.at("w_query_tj").click("cb_tj");
        ASSERT_EQ(grid_of(tj, "dw_tj").row_count(), n);
        body(tj);
    });
}

}  // namespace crosstab
