// The export window as it opens, the list of records not yet exported with its counts and the
// choice of records, secrecy, and sorting by a column of the catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sys/listing.h"
#include "tests/vemo9/export/sjdc/sjdc_fixture.h"

namespace {

using namespace sjdctest;

TEST(ExportWindow, OpensWithItsPagesByUserType) {
    struct Case {
        std::optional<std::string> usertype;
        bool second_page;
    };
    const std::string first_sort_entry = "成果密级" + std::string(40, ' ') + "/item_1";
    for (const Case& c :
         {Case{"1", true}, Case{"2", false}, Case{"", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.usertype.value_or("null"));
        AppRun r;
        ClockGuard clock;
        start(r, "1");
        r.sql("INSERT INTO vemo_dmtj (year, cglb, dqdm, xh) VALUES ('2010', '1', '110', 1)");
        r.sql("INSERT INTO vemo_dmtj (year, cglb, dqdm, xh) VALUES ('2009', '1', '110', 1)");
        r.app.gs_usertype = c.usertype;
        with_window(r, [&](vemo9::w_sjdc& w) {
            EXPECT_EQ(w.tabpage_2.visible(), c.second_page);
            EXPECT_EQ(w.tab_1.select_tab(2), c.second_page ? 1 : -1);
            w.tab_1.select_tab(1);
            EXPECT_EQ(w.tabpage_1.text(), "   未导出成果   ");
            EXPECT_EQ(w.tabpage_2.text(), "   已导出成果   ");
            EXPECT_FALSE(w.title_bar());
            EXPECT_FALSE(w.cb_2.enabled());
            EXPECT_FALSE(w.cb_2_1.enabled());
            EXPECT_TRUE(w.rb_desc.checked());
            EXPECT_FALSE(w.rb_asc.checked());
            for (auto* rb : {&w.rb_3, &w.rb_4, &w.rb_5, &w.rb_6})
                EXPECT_FALSE(rb->checked()) << rb->name();
            EXPECT_EQ(w.dw_1.row_count(), 0);
            EXPECT_EQ(w.dw_2.row_count(), 0);
            EXPECT_EQ(w.sle_5.text(), "");
            EXPECT_EQ(w.sle_1.text(), "");
            EXPECT_EQ(w.ddlb_sortcol.text(), first_sort_entry);
            EXPECT_EQ(w.ddlb_sortcol.total_items(), 39);
            EXPECT_FALSE(w.ddlb_year.visible());
            ASSERT_EQ(w.ddlb_year.total_items(), 2);
            EXPECT_EQ(w.ddlb_year.text(1), "2009");
            EXPECT_EQ(w.ddlb_year.text(2), "2010");
        });
        EXPECT_EQ(r.value("SELECT count(*) FROM dcqkk").to_text(), "0");
    }
}

TEST(ExportWindow, HelpAndEitherExitButton) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    r.d.expect_window("w_help", [&](rt::ui::Window&) {
        EXPECT_NE(r.d.at("w_help").text("mle_1").find("上报"), std::string::npos);
        r.d.at("w_help").click("cb_1");
    });
    with_window(r, [&](vemo9::w_sjdc&) {
        auto w = r.d.at("w_sjdc");
        w.click("cb_4");
        w.select_tab("tab_1", 2);
        w.click("cb_exit2");
    });
    EXPECT_FALSE(r.s.is_valid("w_sjdc"));
}

TEST(ExportWindow, LoadsAndCountsTheRecordsNotYetExported) {
    struct Case {
        const char* name;
        int plain, secret, exported;
        const char* year;  // nullptr: "全部"
        long rows;
        std::string status;
    };
    const std::string count = "工作区未导出成果数：";
    const Case cases[] = {
        {"none left", 0, 0, 2, nullptr, 0, ""},
        {"twelve, none secret", 12, 0, 1, nullptr, 12, count + "12"},
        {"twelve, three secret", 9, 3, 1, nullptr, 12, count + "12      其中涉密成果条数: 3"},
        {"a year with none", 4, 1, 0, "2009", 0, count + "0"},
        {"a year", 4, 1, 0, "2025", 5, count + "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        ClockGuard clock;
        start(r, "1");
        r.sql("INSERT INTO vemo_dmtj (year, cglb, dqdm, xh) VALUES ('2009', '1', '110', 1)");
        r.sql("INSERT INTO vemo_dmtj (year, cglb, dqdm, xh) VALUES ('2025', '1', '110', 1)");
        int n = 0;
        auto number = [&n] {
            ++n;
            return "2025" + std::string(n < 10 ? "00000" : "0000") + std::to_string(n);
        };
        for (int i = 0; i < c.plain; ++i)
            add_record(r, number(), i % 2 ? rt::Value("1") : rt::Value("5"));
        for (int i = 0; i < c.secret; ++i)
            add_record(r, number(), "3");
        for (int i = 0; i < c.exported; ++i) {
            std::string key = number();
            add_record(r, key, "2");
            r.sql("UPDATE vemo SET item_sjdc = '1' WHERE item_4 = ?", {key});
        }
        std::vector<std::string> progress;
        r.d.on_repaint([&] {
            auto* w = r.s.find<vemo9::w_sjdc>("w_sjdc");
            if (w && w->st_7.visible()) progress.push_back(w->st_7.text());
        });
        with_window(r, [&](vemo9::w_sjdc& w) {
            auto a = r.d.at("w_sjdc");
            if (c.year) {
                a.click("rb_4");
                EXPECT_TRUE(w.ddlb_year.visible());
                a.choose("ddlb_year", c.year);
                EXPECT_EQ(w.dw_1.data_object(), "d_o_vemo_year");
            } else {
                a.click("rb_3");
                EXPECT_EQ(w.dw_1.data_object(), "d_o_vemo");
            }
            EXPECT_EQ(w.dw_1.row_count(), c.rows);
            EXPECT_EQ(w.sle_5.text(), c.status);
            for (long row = 1; row <= w.dw_1.row_count(); ++row)
                EXPECT_EQ(w.dw_1.get_item(row, "item_sjdc").to_text(), "1");
            EXPECT_FALSE(w.st_7.visible());
            EXPECT_TRUE(w.cb_dc.enabled());
        });
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.front(), "正在库中搜索未导出数据，请等候......");
        if (c.rows > 0) {
            EXPECT_EQ(progress[1], "正在工作: 1");
        }
    }
}

TEST(ExportWindow, AFailedRetrievalShowsTheDatabaseTextAndLeavesTheListEmpty) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    add_record(r, "2025000001", "1");
    with_window(r, [&](vemo9::w_sjdc& w) {
        r.sql("ALTER TABLE vemo RENAME TO vemo_away");
        r.d.expect_box({tip, "读取数据失败：no such table: vemo", Icon::Exclamation});
        r.d.at("w_sjdc").click("rb_3");
        EXPECT_EQ(w.dw_1.row_count(), 0);
        EXPECT_EQ(w.sle_5.text(), "");
        EXPECT_TRUE(w.cb_dc.enabled());
        r.sql("ALTER TABLE vemo_away RENAME TO vemo");
    });
}

// One record per secrecy value, judged by the four places of the list and by the run.
TEST(ExportWindow, SecrecyOfEachLevel) {
    struct Case {
        const char* item_4;
        rt::Value item_1;
        bool counted, cleared, red_all, red_year;
    };
    const std::vector<Case> cases = {
        {"2025000001", rt::Value(), false, true, false, true},
        {"2025000002", "", true, true, false, true},
        {"2025000003", "1", false, false, false, false},
        {"2025000004", "2", true, true, true, true},
        {"2025000005", "4", true, true, true, true},
        {"2025000006", "5", false, false, false, false},
        {"2025000007", "9", true, true, false, true},
    };
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    r.sql("INSERT INTO vemo_dmtj (year, cglb, dqdm, xh) VALUES ('2025', '1', '110', 1)");
    for (const auto& c : cases)
        add_record(r, c.item_4, c.item_1);
    const std::string out = r.scratch.mkdir("out").string();
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        auto red = [&w](long row) {
            const auto& def = w.dw_1.definition();
            const auto& name = def.objects[static_cast<std::size_t>(def.object_index("item_3"))];
            return w.dw_1.attribute(name.color, row).to_text() == "255";
        };
        a.click("rb_3");
        int counted = 0;
        for (const auto& c : cases)
            counted += c.counted;
        EXPECT_EQ(w.sle_5.text(),
                  "工作区未导出成果数：7      其中涉密成果条数: " + std::to_string(counted));
        for (const auto& c : cases)
            EXPECT_EQ(red(row_of(w, c.item_4)), c.red_all) << c.item_4;
        a.click("rb_6");
        for (const auto& c : cases)
            EXPECT_EQ(w.dw_1.get_item(row_of(w, c.item_4), "item_sjdc").to_text(),
                      c.cleared ? "0" : "1")
                << c.item_4;
        a.click("rb_4");
        a.choose("ddlb_year", "2025");
        for (const auto& c : cases)
            EXPECT_EQ(red(row_of(w, c.item_4)), c.red_year) << c.item_4;

        // The run asks exactly when a chosen record is secret; No stops it.
        set_target(r, out);
        rt::dw::DataWindowActions list(a, "dw_1");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.item_4);
            a.click("rb_5");
            list.tick(row_of(w, c.item_4), "item_sjdc");
            if (c.cleared) {
                r.d.expect_box(
                    {tip, "有涉密成果将被导出,是否继续？", Icon::Question, Buttons::YesNo, 2, 2});
                a.click("cb_dc");
                EXPECT_FALSE(w.st_status.visible());
                EXPECT_EQ(w.sfsm, "Y");
                EXPECT_NE(row_of(w, c.item_4), 0);
            } else {
                r.d.expect_window("w_delay",
                                  [&](rt::ui::Window&) { r.d.at("w_delay").click("cb_1"); });
                a.click("cb_dc");
                EXPECT_EQ(w.sfsm, "N");
                EXPECT_EQ(row_of(w, c.item_4), 0);  // exported and gone from the list
            }
        }
    });
    r.d.finish();
    EXPECT_EQ(marks(r),
              "2025000001=0;2025000002=0;2025000003=1;2025000004=0;2025000005=0;2025000006=1;"
              "2025000007=0");
}

TEST(ExportWindow, ClearingAllMarksAndTickingOne) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    add_record(r, "2025000001", "1");
    add_record(r, "2025000002", "1", "成果", ".");
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        a.click("rb_3");
        // The code "." is not drawn.
        const int code = w.dw_1.definition().object_index("item_dqdm");
        EXPECT_TRUE(w.dw_1.object_visible(code, 1));
        EXPECT_FALSE(w.dw_1.object_visible(code, 2));
        const std::string status = w.sle_5.text();
        a.click("rb_5");
        EXPECT_EQ(list_marks(w), "2025000001=0;2025000002=0");
        rt::dw::DataWindowActions(a, "dw_1").tick(2, "item_sjdc");
        EXPECT_EQ(list_marks(w), "2025000001=0;2025000002=1");
        EXPECT_EQ(w.sle_5.text(), status);
        // A name cell takes no input.
        EXPECT_FALSE(rt::dw::DataWindowActions(a, "dw_1").type(1, "item_3", "改"));
        EXPECT_EQ(w.dw_1.get_item(1, "item_3").to_text(), "成果");
    });
}

TEST(ExportWindow, SortsByTheChosenColumnAndDirection) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    add_record(r, "2025000001", "2", "乙");
    add_record(r, "2025000002", "1", "甲");
    add_record(r, "2025000003", "3", "丙");
    const std::string blanks(40, ' ');
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        auto order = [&w] {
            std::string out;
            for (long row = 1; row <= w.dw_1.row_count(); ++row)
                out += w.dw_1.get_item(row, "item_4").to_text().substr(9);
            return out;
        };
        a.click("rb_3");
        a.click("rb_5");
        rt::dw::DataWindowActions(a, "dw_1").tick(1, "item_sjdc");  // record 1 alone chosen
        // A column chosen before any direction: its name and one blank, ascending.
        a.choose("ddlb_sortcol", "成果名称" + blanks + "/item_3");
        EXPECT_EQ(w.dw_1.sort_spec(), "item_3 ");
        EXPECT_EQ(w.is_sort_sequence, "");
        EXPECT_EQ(order(), "321");  // 丙 甲 乙 in GBK order
        // The pre-chosen "降序" first sets the direction; the column stays.
        a.click("rb_desc");
        EXPECT_EQ(w.dw_1.sort_spec(), "item_3 d");
        EXPECT_EQ(order(), "123");
        a.choose("ddlb_sortcol", "成果密级" + blanks + "/item_1");
        EXPECT_EQ(w.dw_1.sort_spec(), "item_1 d");
        EXPECT_EQ(order(), "312");
        a.click("rb_asc");
        EXPECT_EQ(w.dw_1.sort_spec(), "item_1 a");
        EXPECT_EQ(order(), "213");
        EXPECT_EQ(list_marks(w), "2025000002=0;2025000001=1;2025000003=0");
        // The column without a tag shows its name and still sorts by itself.
        a.choose("ddlb_sortcol", "item_210" + blanks + "/item_210");
        EXPECT_EQ(w.dw_1.sort_spec(), "item_210 a");
        EXPECT_GT(w.ddlb_sortcol.find_item("ZOTR系统登记号" + blanks + "/item_4"), 0);
        // A new load comes in the order of the retrieval.
        a.choose("ddlb_sortcol", "成果名称" + blanks + "/item_3");
        a.click("rb_3");
        EXPECT_EQ(order(), "123");
    });
}

TEST(ExportWindow, TargetFolderOnBothPages) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    const auto drives = rt::sys::drives();
    const std::string picked = r.scratch.mkdir("pick").string();
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        a.click("cb_1");
        ASSERT_TRUE(w.lb_2.visible());
        ASSERT_EQ(w.lb_2.total_items(), static_cast<int>(drives.size()));
        a.choose("lb_2", "/");
        EXPECT_FALSE(w.lb_2.visible());
        EXPECT_EQ(w.sle_1.text(), "/");
        EXPECT_EQ(w.dir, "/");
        EXPECT_TRUE(w.cb_2.enabled());
        EXPECT_FALSE(w.cb_2_1.enabled());
        r.d.expect_folder(picked + "/");
        a.click("cb_2");
        EXPECT_EQ(w.sle_1.text(), picked);
        r.d.expect_folder(std::nullopt);
        a.click("cb_2");
        EXPECT_EQ(w.sle_1.text(), picked);

        a.select_tab("tab_1", 2);
        a.click("cb_1_1");
        const std::string last = w.lb_2_1.text(w.lb_2_1.total_items());
        a.choose("lb_2_1", w.lb_2_1.total_items());
        EXPECT_EQ(w.sle_1_1.text(), last);
        EXPECT_EQ(w.dir, last);
        EXPECT_EQ(last.back(), '/');
        r.d.expect_box({tip,
                        "如果操作系统是windows98或更低版本的系统，文件目录最好不能有中文、空格、"
                        "下划线等"});
        r.d.expect_folder(picked);
        a.click("cb_2_1");
        EXPECT_EQ(w.sle_1_1.text(), picked);
        EXPECT_EQ(w.sle_1.text(), picked);
    });
}

}  // namespace
