#pragma once
// Helpers of the export window's tests: a logged-in run of a given registration, records of
// `vemo` with a child row of each kind stored by plain SQL, the window worked inside its
// modal loop, and the state of the log and the marks as text.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "runtime/base/datetime.h"
#include "runtime/dw/control/driver_actions.h"
#include "tests/support/app_fixture.h"
#include "vemo9/export/w_sjdc.h"

namespace sjdctest {

using rt::ui::Buttons;
using rt::ui::Icon;
using vemo9test::AppRun;

inline constexpr const char* tip = "系统提示信息";

// A run registered as `level` ("1" management organisation "110", "2" a completing unit),
// logged in, with the program's clock on 5 March 2026.
inline void start(AppRun& r, const std::optional<std::string>& level) {
    r.register_as(level);
    r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
    rt::set_fixed_now({{2026, 3, 5}, {10, 0, 0}});
}

struct ClockGuard {
    ~ClockGuard() { rt::clear_fixed_now(); }
};

// A record not yet exported, with one co-operating unit, person, committee member and patent.
inline void add_record(AppRun& r, const std::string& item_4, const rt::Value& item_1,
                       const std::string& name = "成果", const std::string& dqdm = "110") {
    r.sql(
        "INSERT INTO vemo (item_4, item_dqdm, item_3, item_1, item_120, item_9, item_sjdc) "
        "VALUES (?, ?, ?, ?, ?, '第一研究所', '0')",
        {item_4, dqdm, name, item_1, "批准" + item_4});
    r.sql("INSERT INTO cgwcdw (item_4, item_dqdm, item_176, item_170) VALUES (?, ?, 1, '合作')",
          {item_4, dqdm});
    r.sql("INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180) VALUES (?, ?, 1, '张三')",
          {item_4, dqdm});
    r.sql("INSERT INTO jdwyhmd (item_4, item_dqdm, item_190, item_192) VALUES (?, ?, 1, '李四')",
          {item_4, dqdm});
    r.sql("INSERT INTO zlqk (item_4, item_dqdm, item_no, patent_no) VALUES (?, ?, 1, 'ZL1')",
          {item_4, dqdm});
}

// Opens the export window by name and runs `body` on it, then leaves it by "退出".
inline void with_window(AppRun& r, const std::function<void(vemo9::w_sjdc&)>& body) {
    bool ran = false;
    r.d.expect_window("w_sjdc", [&](rt::ui::Window& w) {
        ran = true;
        body(static_cast<vemo9::w_sjdc&>(w));
        if (!r.s.is_valid("w_sjdc")) return;
        auto& window = static_cast<vemo9::w_sjdc&>(w);
        r.d.at("w_sjdc").click(window.tab_1.selected_tab() == 2 ? "cb_exit2" : "cb_exit");
    });
    r.s.open("w_sjdc");
    EXPECT_TRUE(ran);
}

// Picks the drive "/" and then `folder` through the chooser on page 1.
inline void set_target(AppRun& r, const std::string& folder) {
    auto w = r.d.at("w_sjdc");
    w.click("cb_1");
    w.choose("lb_2", "/");
    r.d.expect_folder(folder);
    w.click("cb_2");
}

// The log as "dcpc,nf,sj,item_4,item_3,item_dqdm,item_120;..." in key order.
inline std::string log_rows(AppRun& r) {
    return r
        .value(
            "SELECT coalesce(group_concat(line, ';'), '') FROM (SELECT dcpc || ',' || nf || ',' || "
            "coalesce(sj, '-') || ',' || item_4 || ',' || coalesce(item_3, '-') || ',' || "
            "item_dqdm || ',' || coalesce(item_120, '-') AS line FROM dcqkk "
            "ORDER BY nf, length(dcpc), dcpc, item_4)")
        .to_text();
}

// The records' marks as "item_4=item_sjdc;..." in key order.
inline std::string marks(AppRun& r) {
    return r
        .value(
            "SELECT coalesce(group_concat(line, ';'), '') FROM (SELECT item_4 || '=' || "
            "coalesce(item_sjdc, '-') AS line FROM vemo ORDER BY item_4)")
        .to_text();
}

// The marks of the list's rows as "item_4=mark;..." in row order.
inline std::string list_marks(const vemo9::w_sjdc& w) {
    std::string out;
    for (long row = 1; row <= w.dw_1.row_count(); ++row)
        out += (out.empty() ? "" : ";") + w.dw_1.get_item(row, "item_4").to_text() + "=" +
               w.dw_1.get_item(row, "item_sjdc").to_text();
    return out;
}

// The row of the list holding record `item_4` (0 when none).
inline long row_of(const vemo9::w_sjdc& w, const std::string& item_4) {
    for (long row = 1; row <= w.dw_1.row_count(); ++row)
        if (w.dw_1.get_item(row, "item_4").to_text() == item_4) return row;
    return 0;
}

}  // namespace sjdctest
