// The change rules of the project forms as the user meets them: the project-source boxes and
// the national plan as one choice, the second-level plan class with its picker, the source's
// name following the focus, and the funding amounts with their totals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "section_fixture.h"

namespace {

using namespace sectiontest;
using overviewtest::key_a;
using overviewtest::key_s;
using overviewtest::store;
using rt::Value;
using rt::ui::ExpectedBox;
using vemo9_vuzo::w_single_input;
using vemo9test::AppRun;

const ExpectedBox plan_notice{"系统提示信息", "请准确填写课题立项编号和课题立项名称！！"};
// The clearing entry of the national plan on the soft-science form shows no caption.
constexpr const char* clearing = "";

// The stored records, and second-level classes of the sources "05", "07", "10" and "19".
void start_with_classes(AppRun& r) {
    start(r);
    r.sql("delete from dfjhzdxx");
    r.sql(
        "insert into dfjhzdxx (item_126, item_41_1, xxmc) values ('05', '0501', '基金甲'), "
        "('05', '0502', '基金/乙'), ('07', '0701', '合作甲'), ('07', '0702', NULL), ('10', '1001', "
        "'自选甲'), "
        "('19', '1901', '其他甲')");
}

std::string cell(w_single_input& w, const std::string& column) {
    Value v = w.dw_1.get_item_string(1, column);
    return v.is_null() ? "<null>" : v.text();
}

// The project-source boxes ktly1 to ktly19 in form order: ticked "1", "0", or "." for the
// other values the read leaves in unticked boxes.
std::string boxes(w_single_input& w) {
    std::string s;
    for (const char* b : {"ktly1", "ktly2", "ktly3", "ktly5", "ktly6", "ktly7", "ktly8", "ktly9",
                          "ktly10", "ktly19"}) {
        const std::string v = cell(w, b);
        s += v == "1" ? '1' : v == "0" ? '0' : '.';
    }
    return s;
}

// The picker opened once for `source`: the class of row `row` clicked (0: none) and "确定",
// or "放弃". `opened` counts the openings.
void expect_picker(AppRun& r, const std::string& source, long row, bool give_up = false,
                   int* opened = nullptr) {
    r.d.expect_window("w_dfjhxx_choice", [&r, source, row, give_up, opened](rt::ui::Window& w) {
        if (opened) ++*opened;
        EXPECT_EQ(w.parm().text_or("<null>"), source);
        rt::dw::DataWindowActions list(r.d.at("w_dfjhxx_choice"), "dw_1");
        if (row > 0) list.click(row, "xxmc");
        r.d.at("w_dfjhxx_choice").click(give_up ? "cb_cancel" : "cb_1");
    });
}

TEST(ProjectRules, PlanClassOfThePendingSource) {
    struct Case {
        const char* name;
        const char* item_126;  // stored; item_41_1 is stored "0501"
        std::function<void(AppRun&)> act;
        const char* item_41_1;
        const char* dfjhxs;
        const char* column;  // the current column afterwards
        const char* dfjhbs;
    };
    const std::vector<Case> cases = {
        {"rechoice after the read", "05;",
         [](AppRun& r) {
             expect_picker(r, "05", 2);
             form(r).click(1, "rechoice");
         },
         "0502", "基金/乙", "item_127", "部门基金"},
        {"rechoice after an edit", "05;",
         [](AppRun& r) {
             ASSERT_TRUE(form(r).type(1, "item_127", "X-1"));
             form(r).click(1, "rechoice");
         },
         "0501", "0501", "rechoice", "部门基金"},
        {"give up on rechoice", "05;",
         [](AppRun& r) {
             expect_picker(r, "05", 1, true);
             form(r).click(1, "rechoice");
         },
         "0501", "0501", "rechoice", "部门基金"},
        {"rechoice of a source without classes", "03;",
         [](AppRun& r) { form(r).click(1, "rechoice"); }, "", "", "rechoice", "地方计划"},
        {"tick of a source without classes", "05;", [](AppRun& r) { form(r).tick(1, "ktly3"); }, "",
         "", "ktly3", "地方计划"},
        {"answer after a tick", "02;",
         [](AppRun& r) {
             expect_picker(r, "05", 2);
             form(r).tick(1, "ktly5");
         },
         "0502", "基金/乙", "ktly5", "部门基金"},
        {"give up after a tick", "05;",
         [](AppRun& r) {
             expect_picker(r, "07", 1, true);
             form(r).tick(1, "ktly7");
         },
         "", "", "ktly7", "国际合作"},
        {"a class without a name after a tick", "05;",
         [](AppRun& r) {
             expect_picker(r, "07", 2);
             form(r).tick(1, "ktly7");
         },
         "<null>", "<null>", "ktly7", "国际合作"},
        {"confirm without a class after a tick", "02;",
         [](AppRun& r) {
             expect_picker(r, "05", 0);
             form(r).tick(1, "ktly5");
         },
         "", "", "ktly5", "部门基金"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start_with_classes(r);
        store(r, key_a, "item_126", Value(c.item_126));
        store(r, key_a, "item_41_1", Value("0501"));
        with_section(r, {key_a, project_a, "某节"}, [&](w_single_input& w) {
            c.act(r);
            EXPECT_EQ(cell(w, "item_41_1"), c.item_41_1);
            EXPECT_EQ(cell(w, "dfjhxs"), c.dfjhxs);
            EXPECT_EQ(w.dw_1.get_column_name(), c.column);
            EXPECT_EQ(cell(w, "dfjhbs"), c.dfjhbs);
            w.close();
        });
    }
}

TEST(ProjectRules, AFailedClassLookupKeepsTheStoredClass) {
    AppRun r;
    start_with_classes(r);
    store(r, key_a, "item_126", Value("05;"));
    store(r, key_a, "item_41_1", Value("0501"));
    with_section(r, {key_a, project_a, "某节"}, [&](w_single_input& w) {
        r.sql("DROP TABLE dfjhzdxx");
        r.d.expect_box({rt::dw::db_error_title, "读取数据失败：no such table: dfjhzdxx",
                        rt::ui::Icon::StopSign});
        form(r).tick(1, "ktly7");
        EXPECT_EQ(cell(w, "ktly7"), "1");
        EXPECT_EQ(cell(w, "item_41_1"), "0501");
        EXPECT_EQ(cell(w, "dfjhxs"), "0501");
        w.close();
    });
}

TEST(ProjectRules, SourceBoxesAndNationalPlanAreOneChoice) {
    struct Case {
        const char* name;
        const char* item_126;
        const char* gjkjjh;
        std::function<void(AppRun&)> act;
        const char* boxes;  // ktly1, 2, 3, 5, 6, 7, 8, 9, 10, 19
        const char* gjkjjh_after;
        const char* dfjh;
        const char* item_41_1;  // stored "0501"
    };
    const std::vector<Case> cases = {
        {"a source ticked while a plan is chosen", "01;", "04",
         [](AppRun& r) {
             expect_picker(r, "07", 1);
             form(r).tick(1, "ktly7");
         },
         "0000010000", " ", "07", "0701"},
        {"the other source", "01;", "04",
         [](AppRun& r) {
             expect_picker(r, "19", 1);
             form(r).tick(1, "ktly19");
         },
         "0000000001", " ", "19", "1901"},
        {"unticking the only box", "02;", " ",
         [](AppRun& r) {
             expect_picker(r, "05", 2);
             form(r).tick(1, "ktly5");
             form(r).tick(1, "ktly5");
         },
         "0000000000", " ", "", "0502"},
        {"unticking one of several read", "02;05;", " ",
         [](AppRun& r) { form(r).tick(1, "ktly2"); }, ".0.1......", " ", "", "0501"},
        {"a plan while a source is ticked", "05;", " ",
         [](AppRun& r) {
             r.d.expect_box(plan_notice);
             ASSERT_TRUE(form(r).choose(1, "gjkjjh", "高技术研究发展计划（863计划）"));
         },
         "1000000000", "04", "", "0501"},
        {"another plan", "01;", "04",
         [](AppRun& r) {
             r.d.expect_box(plan_notice);
             ASSERT_TRUE(form(r).choose(1, "gjkjjh", "星火计划"));
         },
         "1000000000", "07", "", "0501"},
        {"another national plan", "02;", " ",
         [](AppRun& r) {
             r.d.expect_box(plan_notice);
             ASSERT_TRUE(form(r).choose(1, "gjkjjh", "其他国家科技计划"));
         },
         "1000000000", "99", "", "0501"},
        {"clearing the plan", "01;", "04",
         [](AppRun& r) { ASSERT_TRUE(form(r).choose(1, "gjkjjh", clearing)); }, "0.........", " ",
         "", "0501"},
        {"clearing while a source is ticked", "03;", "04",
         [](AppRun& r) { ASSERT_TRUE(form(r).choose(1, "gjkjjh", clearing)); }, "0.1.......", " ",
         "", "0501"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start_with_classes(r);
        store(r, key_s, "item_126", Value(c.item_126));
        store(r, key_s, "gjkjjh", Value(c.gjkjjh));
        store(r, key_s, "item_41_1", Value("0501"));
        with_section(r, {key_s, project_s, "某节"}, [&](w_single_input& w) {
            c.act(r);
            EXPECT_EQ(boxes(w), c.boxes);
            EXPECT_EQ(cell(w, "gjkjjh"), c.gjkjjh_after);
            EXPECT_EQ(w.dfjh, c.dfjh);
            EXPECT_EQ(cell(w, "item_41_1"), c.item_41_1);
            EXPECT_EQ(w.l_tag, 1);
            w.close();
        });
    }
}

TEST(ProjectRules, TheSourceNameFollowsTheFocus) {
    AppRun r;
    start(r);
    store(r, key_a, "item_126", Value("10;"));
    with_section(r, {key_a, project_a, "某节"}, [&](w_single_input& w) {
        EXPECT_EQ(cell(w, "dfjhbs"), "自选");
        ASSERT_EQ(w.dw_1.set_column("gjkjjh"), 1);
        std::vector<std::string> names;
        for (int i = 0; i < 9; ++i) {
            form(r).tab();
            names.push_back(w.dw_1.get_column_name() + " " + cell(w, "dfjhbs"));
        }
        EXPECT_EQ(names,
                  (std::vector<std::string>{"ktly2 部门计划", "ktly3 地方计划", "ktly5 部门基金",
                                            "ktly6 地方基金", "ktly9 民间基金", "ktly7 国际合作",
                                            "ktly8 横向委托", "ktly10 自选课题", "ktly19 其他"}));
        for (const char* other : {"ktly1", "gjkjjh", "item_127", "item_141"}) {
            ASSERT_EQ(w.dw_1.set_column(other), 1) << other;
            EXPECT_EQ(cell(w, "dfjhbs"), "其他") << other;
        }
        EXPECT_EQ(w.l_tag, 0);
        w.close();
    });
}

TEST(ProjectRules, TickThenTabIntoRechoiceOpensOneDialogEach) {
    AppRun r;
    start_with_classes(r);
    store(r, key_a, "item_126", Value("02;"));
    with_section(r, {key_a, project_a, "某节"}, [&](w_single_input& w) {
        int opened = 0;
        // An amount typed and left by the click on the box: its rule runs once, before the tick.
        ASSERT_TRUE(form(r).type(1, "item_143", "12.6"));
        expect_picker(r, "10", 1, false, &opened);
        form(r).tick(1, "ktly10");
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(w.dw_1.get_item_number(1, "item_143").as_decimal().to_string(), "13.00");
        EXPECT_EQ(w.dw_1.get_item_number(1, "item_149").as_decimal().round(0).to_string(), "13");
        EXPECT_EQ(cell(w, "ktly10"), "1");
        EXPECT_EQ(cell(w, "item_41_1"), "1001");
        form(r).tab();
        EXPECT_EQ(w.dw_1.get_column_name(), "ktly19");
        EXPECT_EQ(opened, 1);
        w.dw_1.set_item(1, "item_41_1", Value(""));
        expect_picker(r, "10", 1, false, &opened);
        form(r).tab();
        EXPECT_EQ(opened, 2);
        EXPECT_EQ(w.dw_1.get_column_name(), "item_127");
        EXPECT_EQ(cell(w, "ktly10"), "1");
        EXPECT_EQ(cell(w, "item_41_1"), "1001");
        EXPECT_EQ(cell(w, "dfjhxs"), "自选甲");
        EXPECT_EQ(cell(w, "dfjhbs"), "其他");
        w.close();
    });
}

TEST(ProjectRules, FundingAmountsRoundAndAddUp) {
    const std::vector<const char*> amounts = {"item_141", "item_142_1", "item_142_2", "item_142_3",
                                              "item_143", "item_144",   "item_145",   "item_148",
                                              "item_243", "item_244"};
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        const char* column;
        const char* typed;
        // the ten amounts, then item_149 and item_142 ("-" for null)
        std::vector<const char*> after;
    };
    const std::vector<Case> cases = {
        {"one amount with the rest null",
         {},
         "item_143",
         "12.6",
         {"-", "-", "-", "-", "13.00", "-", "-", "-", "-", "-", "13.00", "0.00"}},
        {"the local levels",
         {{"item_142_1", "5"}, {"item_142_2", "3"}, {"item_142_3", "2"}},
         "item_141",
         "10",
         {"10.00", "5.00", "3.00", "2.00", "-", "-", "-", "-", "-", "-", "20.00", "10.00"}},
        {"halves away from zero, the other amounts too",
         {{"item_244", "2.5"}, {"item_145", "0.5"}},
         "item_148",
         "12.5",
         {"-", "-", "-", "-", "-", "-", "1.00", "13.00", "-", "3.00", "17.00", "0.00"}},
        {"an amount cleared",
         {{"item_142_2", "4"}, {"item_141", "1"}, {"item_142", "4"}},
         "item_142_2",
         "",
         {"1.00", "-", "-", "-", "-", "-", "-", "-", "-", "-", "1.00", "0.00"}},
        {"another field",
         {{"item_141", "1.4"}, {"item_149", "99"}, {"item_142", "7"}},
         "item_127_1",
         "某项目",
         {"1.40", "-", "-", "-", "-", "-", "-", "-", "-", "-", "99.00", "7.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r);
        for (const auto& [column, value] : c.stored)
            r.sql("update vemo set " + std::string(column) + " = ? where item_4 = ?",
                  {Value(rt::Decimal::parse(value).value()), key_a});
        with_section(r, {key_a, project_a, "某节"}, [&](w_single_input& w) {
            ASSERT_TRUE(form(r).type(1, c.column, c.typed));
            form(r).tab();
            std::vector<const char*> columns = amounts;
            columns.push_back("item_149");
            columns.push_back("item_142");
            for (std::size_t i = 0; i < columns.size(); ++i) {
                Value v = w.dw_1.get_item_number(1, columns[i]);
                EXPECT_EQ(v.is_null() ? "-" : v.as_decimal().round(2).to_string(), c.after[i])
                    << columns[i];
            }
            // The typed text went no further than the rule: the focus moved on.
            EXPECT_NE(w.dw_1.get_column_name(), c.column);
            EXPECT_FALSE(w.dw_1.edit_pending());
            w.close();
        });
    }
}

TEST(FirstUnitRules, AttributeAndConvertedInstituteAreSingleChoices) {
    struct Case {
        const char* name;
        std::vector<const char*> ticks;
        const char* boxes;  // dwsx1 to dwsx5, kyzzqy1, kyzzqy2
        const char* item_41_3;
    };
    const std::vector<Case> cases = {
        {"another attribute", {"dwsx1"}, "1000010", ""},
        {"the other attribute", {"dwsx5"}, "0000110", ""},
        {"unticking 企业", {"dwsx3"}, "0000010", "11"},
        {"企业 ticked again", {"dwsx3", "dwsx3"}, "0010010", ""},
        {"否 unticks 是", {"kyzzqy2"}, "0010001", "11"},
        {"是 unticks 否", {"kyzzqy2", "kyzzqy1"}, "0010010", "11"},
        {"unticking 是", {"kyzzqy1"}, "0010000", "11"},
    };
    for (const auto& [key, form_name] : {std::pair{key_a, first_unit_a}, {key_s, first_unit_s}})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form_name) + " " + c.name);
            AppRun r;
            start(r);
            store(r, key, "item_62", Value("3"));
            store(r, key, "item_163", Value("1"));
            store(r, key, "item_41_3", Value("11"));
            with_section(r, {key, form_name, "某节"}, [&](w_single_input& w) {
                for (const char* box : c.ticks)
                    form(r).tick(1, box);
                std::string shown;
                for (const char* b :
                     {"dwsx1", "dwsx2", "dwsx3", "dwsx4", "dwsx5", "kyzzqy1", "kyzzqy2"})
                    shown += cell(w, b) == "1" ? '1' : '0';
                EXPECT_EQ(shown, c.boxes);
                EXPECT_EQ(cell(w, "item_41_3"), c.item_41_3);
                w.close();
            });
        }
}

}  // namespace
