#pragma once
// The batch actions of the query workbench as their tests see them: the records of one year
// retrieved, rows marked by hand, and the stored numbers, counters and logged numbers read back.
#include <string>
#include <vector>

#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace querytest {

// Retrieves the records of `year` in the category entry `category` (1: all categories).
inline void retrieve_year(AppRun& r, const std::string& year, int category = 1) {
    r.d.at("w_query").choose("ddlb_zblb", category);
    pick_year(r, "dw_yy", year);
    pick_year(r, "dw_yy1", year);
    r.d.at("w_query").click("cb_find");
    r.s.user_action([] {});
}

// Marks exactly the rows `rows` (1-based) of the grid.
inline void mark_only(AppRun& r, const std::vector<long>& rows) {
    r.d.at("w_query").click("rb_remove");
    for (long row : rows)
        rt::dw::DataWindowActions(r.d.at("w_query"), "dw_1").tick(row, "item_sjdr");
}

// A column of the grid, row by row, joined by "|".
inline std::string column_of(rt::ui::Window& w, const char* column) {
    auto& dw = grid(w);
    std::string out;
    for (long row = 1; row <= dw.row_count(); ++row)
        out += (row > 1 ? "|" : "") + dw.get_item(row, column).to_text();
    return out;
}

// What the batch actions may write: the records' numbers and units, the logged numbers and the
// counters, each ordered by key and joined by "|".
inline std::string stored(AppRun& r) {
    return r
        .value(
            "SELECT (SELECT group_concat(v, '|') FROM (SELECT item_4 || '=' || "
            "coalesce(item_120, '-') || '/' || coalesce(outcomebelong, '-') AS v FROM vemo "
            "ORDER BY item_4)) || ' # ' || coalesce((SELECT group_concat(v, '|') FROM (SELECT "
            "dcpc || ':' || item_4 || '=' || coalesce(item_120, '-') AS v FROM dcqkk ORDER BY "
            "dcpc, item_4)), '') || ' # ' || coalesce((SELECT group_concat(v, '|') FROM "
            "(SELECT year || cglb || '=' || xh AS v FROM djh_max ORDER BY year, cglb)), '')")
        .to_text();
}

}  // namespace querytest
