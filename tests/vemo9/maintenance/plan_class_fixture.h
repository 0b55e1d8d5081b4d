#pragma once
// Helpers of the plan-class tests: a run logged in as a management organisation, classes and
// records stored with plain SQL, and the plan-class tables and the editor's grid as text.
#include <gtest/gtest.h>

#include <string>

#include "runtime/dw/datawindow.h"
#include "tests/support/app_fixture.h"

namespace plantest {

using vemo9test::AppRun;

// Registers the run as a management organisation and opens the main frame through the login.
inline void log_in_as_management(AppRun& r) {
    r.register_as("1");
    r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
}

inline void add_class(AppRun& r, const std::string& plan, const std::string& code,
                      const std::string& name) {
    r.sql("INSERT INTO dfjhzdxx (item_126, item_41_1, xxmc) VALUES (?, ?, ?)", {plan, code, name});
}

// A record that names the class `code`.
inline void add_record(AppRun& r, const std::string& number, const std::string& code) {
    r.sql("INSERT INTO vemo (item_4, item_dqdm, item_3, item_41_1) VALUES (?, '110', '成果', ?)",
          {number, code});
}

// Every row of dfjhzdxx as "plan:code=name", in plan and code order.
inline std::string classes(AppRun& r) {
    return r
        .value(
            "SELECT group_concat(line, ';') FROM (SELECT item_126 || ':' || item_41_1 || '=' || "
            "ifnull(xxmc, '<null>') AS line FROM dfjhzdxx ORDER BY item_126, item_41_1)")
        .to_text();
}

// The rows of ktly_gjjh of one list as "code=name", in code order.
inline std::string copies(AppRun& r, const std::string& list = "item_41_1") {
    return r
        .value(
            "SELECT group_concat(line, ';') FROM (SELECT xxdm || '=' || ifnull(xxmc, '<null>') "
            "AS line FROM ktly_gjjh WHERE zddm = ? ORDER BY xxdm)",
            {list})
        .to_text();
}

// The copies that every successful save leaves: one per class of every plan.
inline std::string classes_as_copies(AppRun& r) {
    return r
        .value(
            "SELECT group_concat(line, ';') FROM (SELECT item_41_1 || '=' || ifnull(xxmc, "
            "'<null>') AS line FROM dfjhzdxx ORDER BY item_41_1)")
        .to_text();
}

// The rows of a grid as "code=name", in grid order.
inline std::string grid(const rt::dw::DataWindow& dw) {
    std::string text;
    for (long row = 1; row <= dw.row_count(); ++row) {
        if (row > 1) text += ";";
        text += dw.get_item(row, "item_41_1").to_text() + "=" + dw.get_item(row, "xxmc").to_text();
    }
    return text;
}

}  // namespace plantest
