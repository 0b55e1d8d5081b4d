// The save button of the statistics window: a computed or corrected report stored as one unit
// of work, then the default year in the ini file, the text dump and the report buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/sys/ini.h"
#include "runtime/ui/controls/command_button.h"
#include "tests/support/statistics.h"

namespace {

using rt::dw::DataWindowControl;
using rt::ui::Window;
using vemo9test::AppRun;

std::string report_states(Window& w) {
    std::string s;
    for (const char* b : {"cb_save", "cb_saveas", "cb_sb", "cb_sh", "cb_print"})
        s += w.control<rt::ui::CommandButton>(b).enabled() ? '1' : '0';
    return s;
}
// "xh:hj" of the stored rows of 2017 in xh order.
std::string stored(AppRun& r) {
    return r
        .value(
            "SELECT ifnull(group_concat(xh || ':' || printf('%.2f', hj), ','), '') FROM "
            "(SELECT xh, hj FROM vemo_report_result WHERE year = '2017' ORDER BY xh)")
        .text();
}
std::string ini_year(AppRun& r) {
    return rt::sys::profile_string(r.dir / "vemo9.ini", "TjReport", "Year", "none").value;
}
std::string dump(AppRun& r) {
    std::ifstream in(r.dir / "VADOVE.TXT", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The grid as the computation leaves it: the template rows copied as new rows of the year,
// the first row's total 50, the replace mark "1", the five buttons enabled.
void compute(Window& w) {
    auto& grid = w.control<DataWindowControl>("dw_1");
    auto& tmpl = w.control<DataWindowControl>("dw_2");
    grid.reset();
    ASSERT_EQ(tmpl.rows_copy(1, tmpl.row_count(), rt::dw::Buffer::Primary, grid, 1,
                             rt::dw::Buffer::Primary),
              1);
    for (long row = 1; row <= grid.row_count(); ++row) {
        grid.set_item(row, "year", rt::Value("2017"));
        grid.set_item(row, "glbmdm", rt::Value("110"));
    }
    grid.set_item(1, "hj", rt::Value(50));
    w.set_var("newid", rt::Value("1"));
    for (const char* b : {"cb_save", "cb_saveas", "cb_sb", "cb_sh", "cb_print"})
        w.control<rt::ui::CommandButton>(b).enabled(true);
}
// A correction typed into the retrieved report: row 2's total 20.
void correct(Window& w) {
    auto& grid = w.control<DataWindowControl>("dw_1");
    grid.user_click(2, "hj");
    ASSERT_TRUE(grid.user_type("20"));
    grid.accept_text();
}

TEST(StatisticsSave, StoresTheReportAsOneUnitOfWork) {
    struct Case {
        const char* name;
        bool computed;     // else retrieved and corrected
        bool stored_rows;  // the year has a stored report of the template's three rows
        bool fail;         // a trigger refuses row 002
        std::string after;
    };
    const Case cases[] = {
        {"computed, new year", true, false, false, "001:50.00,002:0.00,003:0.00"},
        {"computed, replacing", true, true, false, "001:50.00,002:0.00,003:0.00"},
        {"corrected", false, true, false, "001:1.00,002:20.00,003:3.00"},
        {"computed, new year, failing", true, false, true, ""},
        {"computed, replacing, failing", true, true, true, "001:1.00,002:2.00,003:3.00"},
        {"corrected, failing", false, true, true, "001:1.00,002:2.00,003:3.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        vemo9test::store_template(r, 3);
        vemo9test::store_years(r, {"2017"});
        if (c.stored_rows) vemo9test::store_report(r, "2017", 3);
        if (c.fail) {
            for (const char* on : {"INSERT", "UPDATE"})
                r.sql(std::string("CREATE TRIGGER refuse_") + on + " BEFORE " + on +
                      " ON vemo_report_result WHEN NEW.xh = '002' BEGIN SELECT RAISE(ABORT, "
                      "'row 002 refused'); END");
        }
        vemo9test::in_statistics_window(r, [&](Window& w) {
            if (c.computed)
                compute(w);
            else
                correct(w);
            std::string mark = w.var("newid").text();
            if (c.fail)
                r.d.expect_box(
                    {"错误",
                     "数据存盘失败!\n保存数据失败（vemo_report_result 第 2 行）：row 002 refused"});
            r.d.at("w_tjbb").click("cb_save");
            EXPECT_EQ(stored(r), c.after);
            if (c.fail) {
                EXPECT_EQ(w.var("newid").text(), mark);
                EXPECT_EQ(report_states(w), "11111");
                EXPECT_EQ(ini_year(r), "none");
                EXPECT_FALSE(std::filesystem::exists(r.dir / "VADOVE.TXT"));
                // The retry without the trigger writes the same rows, once each.
                r.sql("DROP TRIGGER refuse_INSERT");
                r.sql("DROP TRIGGER refuse_UPDATE");
                r.d.at("w_tjbb").click("cb_save");
                EXPECT_EQ(stored(r), c.computed ? "001:50.00,002:0.00,003:0.00"
                                                : "001:1.00,002:20.00,003:3.00");
            }
            EXPECT_EQ(w.var("newid").text(), "0");
            EXPECT_EQ(report_states(w), "01111");
            EXPECT_EQ(ini_year(r), "2017");
            std::string text = dump(r);
            EXPECT_NE(text.find(c.computed ? "\t50.00\t" : "\t20.00\t"), std::string::npos);
            EXPECT_NE(text.find("\r\n"), std::string::npos);
        });
    }
}

TEST(StatisticsSave, ADumpThatCannotBeWrittenIsToldAfterTheStore) {
    AppRun r;
    r.register_as("1");
    vemo9test::store_template(r, 3);
    vemo9test::store_years(r, {"2017"});
    std::filesystem::create_directory(r.dir / "VADOVE.TXT");
    vemo9test::in_statistics_window(r, [&](Window& w) {
        compute(w);
        r.d.expect_box({"错误", "数据已存盘，但统计结果文件VADOVE.TXT未能写入：无法写入文件“" +
                                    (r.dir / "VADOVE.TXT").string() + "”：这是一个文件夹"});
        r.d.at("w_tjbb").click("cb_save");
        EXPECT_EQ(stored(r), "001:50.00,002:0.00,003:0.00");
        EXPECT_EQ(report_states(w), "01111");
        EXPECT_EQ(w.var("newid").text(), "0");
    });
}

}  // namespace
