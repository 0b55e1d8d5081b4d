// The audit button of the statistics window: the report file of the failures in the
// application directory and its viewer, the pass that opens saving, and the failures of the
// rule table and of the file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime/base/gbk.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "tests/support/statistics.h"

namespace {

using rt::dw::DataWindowControl;
using rt::ui::Window;
using vemo9test::AppRun;

const char* const value_columns[] = {"hj", "dlkyjg", "dzyx", "qy", "kyzzqy", "yljg", "qt"};

// The grid of the worked example: rows B1 to B3 ("" for a null).
void fill_example(Window& w) {
    const char* rows[3][8] = {{"B1", "12", "5", "3", "2", "1", "1", "1"},
                              {"B2", "7", "2", "2", "2", "", "0", "1"},
                              {"B3", "5", "1", "1", "0", "0", "1", "1"}};
    auto& grid = w.control<DataWindowControl>("dw_1");
    for (auto& r : rows) {
        long row = grid.insert_row(0);
        grid.set_item(row, "bh", rt::Value(std::string(r[0])));
        for (int c = 0; c < 7; ++c) {
            if (*r[c + 1]) grid.set_item(row, value_columns[c], rt::Value(std::stoi(r[c + 1])));
        }
    }
    w.control<rt::ui::CommandButton>("cb_sh").enabled(true);
    w.control<rt::ui::CommandButton>("cb_save").enabled(false);
}

void add_rule(AppRun& r, const char* lb, const char* tj, const char* pmt) {
    r.sql("INSERT INTO shdmb (shbmc, tj, pmt, lb) VALUES ('vemo_report', ?1, ?2, ?3)",
          {rt::Value(tj), rt::Value(pmt), rt::Value(lb)});
}

std::string file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
std::string buttons(Window& w) {
    return std::string(w.control<rt::ui::CommandButton>("cb_save").enabled() ? "1" : "0") +
           (w.control<rt::ui::CommandButton>("cb_sh").enabled() ? "1" : "0");
}
// The next viewer's lines go to `lines`.
void expect_viewer(AppRun& r, std::vector<std::string>& lines) {
    lines.clear();
    r.d.expect_window("w_show_shjg", [&](Window& v) {
        auto& dw = v.control<DataWindowControl>("dw_1");
        for (long row = 1; row <= dw.row_count(); ++row)
            lines.push_back(dw.get_item(row, "text").to_text());
        r.s.close_window(v, {}, true);
    });
}

AppRun& prepared(AppRun& r) {
    r.register_as("1");
    r.sql("DELETE FROM shdmb");
    vemo9test::store_template(r, 3);
    return r;
}

// The ten lines of the worked example, in GBK with CRLF, as the file holds them.
const std::string gbk_example = rt::gbk::encode(
    "审核未通过！\r\n \r\n横向条件审核未通过记录如下：\r\n  第3行不满足如下条件:\r\n    Hp\r\n"
    "审核未通过！\r\n \r\n纵向条件审核未通过记录如下：\r\n  第9栏：其他 不满足如下条件:\r\n"
    "    Zp\r\n");

TEST(StatisticsAudit, TheWorkedExampleByteForByteThenASumRuleFirst) {
    AppRun r;
    prepared(r);
    add_rule(r, "H", "hj = dlkyjg + dzyx + qy + yljg + qt", "Hp");
    add_rule(r, "Z", "B1 >= B2 + B3", "Zp");
    auto file = r.dir / "tjbbshjg.txt";
    vemo9test::in_statistics_window(r, [&](Window& w) {
        fill_example(w);
        std::vector<std::string> lines;
        expect_viewer(r, lines);
        r.d.at("w_tjbb").click("cb_sh");
        EXPECT_EQ(file_bytes(file), gbk_example);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[8], "  第9栏：其他 不满足如下条件:");
        EXPECT_EQ(buttons(w), "01");

        add_rule(r, "*", "B1 = B2 + B3", "Sp");
        expect_viewer(r, lines);
        r.d.at("w_tjbb").click("cb_sh");
        const std::vector<std::string> head{"审核未通过！",
                                            " ",
                                            "纵向条件审核未通过记录如下：",
                                            "  第4栏：独立科研机构 不满足如下条件:",
                                            "    Sp",
                                            "  第7栏：其中：科研机构转制型企业 不满足如下条件:",
                                            "    Sp",
                                            "  第9栏：其他 不满足如下条件:",
                                            "    Sp"};
        ASSERT_EQ(lines.size(), 19u);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), head);
        std::string bytes = file_bytes(file);
        ASSERT_GT(bytes.size(), gbk_example.size());
        EXPECT_EQ(bytes.substr(bytes.size() - gbk_example.size()), gbk_example);
    });
}

TEST(StatisticsAudit, ZeroRulesPassAndEmptyAFailedRunsFile) {
    AppRun r;
    prepared(r);
    auto file = r.dir / "tjbbshjg.txt";
    { std::ofstream(file) << "old\r\n"; }
    vemo9test::in_statistics_window(r, [&](Window& w) {
        fill_example(w);
        r.d.expect_box({"", "审核通过! 符合全国科技成果年度统计要求。"});
        r.d.at("w_tjbb").click("cb_sh");
        EXPECT_EQ(file_bytes(file), "");
        EXPECT_EQ(buttons(w), "10");
    });
}

TEST(StatisticsAudit, AValueStillBeingTypedIsAudited) {
    AppRun r;
    prepared(r);
    add_rule(r, "H", "hj = dlkyjg + dzyx + qy + yljg + qt", "Hp");
    vemo9test::in_statistics_window(r, [&](Window& w) {
        fill_example(w);
        auto& grid = w.control<DataWindowControl>("dw_1");
        grid.user_click(3, "hj");
        ASSERT_TRUE(grid.user_type("4"));
        w.control<rt::ui::CommandButton>("cb_sh").enabled(true);
        r.d.expect_box({"", "审核通过! 符合全国科技成果年度统计要求。"});
        r.d.at("w_tjbb").click("cb_sh");
    });
}

// An unreadable rule table and a report file that cannot be written: a box, no viewer, the
// buttons as they were.
TEST(StatisticsAudit, FailuresToReadTheRulesOrWriteTheFileAreNotAPass) {
    struct Case {
        const char* name;
        bool drop_rules;
        std::string box;
    };
    const Case cases[] = {
        {"rules unreadable", true, "审核条件读取失败!\nno such table: shdmb"},
        {"file a folder", false, "不能写入审核结果文件tjbbshjg.txt!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        prepared(r);
        add_rule(r, "H", "hj = qt", "Hp");
        if (c.drop_rules)
            r.sql("DROP TABLE shdmb");
        else
            std::filesystem::create_directory(r.dir / "tjbbshjg.txt");
        vemo9test::in_statistics_window(r, [&](Window& w) {
            fill_example(w);
            r.d.expect_box({"错误", c.box});
            r.d.at("w_tjbb").click("cb_sh");
            EXPECT_EQ(buttons(w), "01");
        });
    }
}

}  // namespace
