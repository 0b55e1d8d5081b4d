#pragma once
// The bulletin dialogs as their tests see them: the workbench opened on stored records, the
// item choice and the bulletin window opened from its buttons, the stored choice in gbitem.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/format.h"
#include "runtime/dw/control/driver_actions.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace bulletintest {

using namespace querytest;
using rt::ui::Window;

// Opens the workbench on the records of 2005 (stored before) and runs `body` after the find.
inline void in_workbench(AppRun& r, const std::function<void(Window&)>& body) {
    in_query_window(r, [&](Window& q) {
        pick_year(r, "dw_yy", "2005");
        pick_year(r, "dw_yy1", "2005");
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        body(q);
    });
}

// Opens `window` from the workbench's `button` and runs `work` in it.
inline void with_dialog(AppRun& r, const char* button, const char* window,
                        const std::function<void(Window&)>& work) {
    bool opened = false;
    r.d.expect_window(window, [&](Window& w) {
        opened = true;
        work(w);
    });
    r.d.at("w_query").click(button);
    EXPECT_TRUE(opened) << window << " did not open";
}

// The stored choice, "xh code label" per row in the order of xh.
inline std::vector<std::string> stored_items(AppRun& r) {
    std::vector<std::string> out;
    auto c = r.app.sqlca.declare("SELECT xh, zddm, zbmc FROM gbitem ORDER BY xh");
    std::vector<rt::Value> row;
    c.open();
    while (c.fetch(row) == 0)
        out.push_back(row[0].to_text() + " " + row[1].to_text() + " " + row[2].to_text());
    return out;
}

inline void store_items(AppRun& r, const std::vector<std::pair<std::string, std::string>>& items) {
    int xh = 0;
    for (const auto& [code, label] : items) {
        ASSERT_EQ(r.app.sqlca.execute("INSERT INTO gbitem VALUES (?, ?, ?)",
                                      {code, label, rt::string(rt::Value(++xh), "000")}),
                  0);
    }
}

}  // namespace bulletintest
