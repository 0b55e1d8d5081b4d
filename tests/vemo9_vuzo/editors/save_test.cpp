// The save of the overview section: its refusals in their order, the summary's bounds in GBK
// bytes, the registration date and the research period rebuilt from their parts, and the
// outcome on a real database that another connection changes meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/strings.h"
#include "save_fixture.h"

namespace {

using namespace overviewtest;
using rt::Value;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using vemo9_vuzo::w_single_input_cgkg;
using vemo9test::AppRun;

const Value null_long = Value::null(rt::Type::Long);
const Value null_text = Value::null(rt::Type::Text);

std::string shown(const Value& v) {
    return v.is_null() ? "<null>" : v.to_text();
}

// What the form holds once the save has run, and what the database still holds.
void expect_row(AppRun& r, w_single_input_cgkg& w, const char* key, const char* item_121,
                const char* item_8, const char* item_125) {
    EXPECT_EQ(item(w.dw_1, "item_121"), item_121);
    EXPECT_EQ(item(w.dw_1, "item_8"), item_8);
    EXPECT_EQ(item(w.dw_1, "item_125"), item_125);
    EXPECT_EQ(stored(r, key, "item_121"), "2010-05-07");
    EXPECT_EQ(stored(r, key, "item_8"), stored_period);
    EXPECT_EQ(stored(r, key, "item_125"), "03;");
}

TEST(OverviewSave, RefusalsComeInTheSavesOrderAndStoreNothing) {
    struct Case {
        const char* what;
        const char* key;
        Edits edits;
        ExpectedBox box;
        const char* focus;   // the control with the focus afterwards
        const char* column;  // the current column of dw_1 afterwards
        // The row afterwards: what the save had written before its refusal.
        const char* item_121;
        const char* item_8;
        const char* item_125;
    };
    const std::vector<Case> cases = {
        {"no calendar date; the research start not yet written",
         key_a,
         {{"mm", 2}, {"dd", 29}, {"yy_s", "2005"}},
         {"系统提示信息", "非法日期！"},
         "dw_1",
         "dd",
         "2010-05-07",
         stored_period,
         "03;"},
        {"a short summary before two industry boxes; dates already rewritten",
         key_s,
         {{"dd", 8}, {"yy_e", "2007"}, {"hydm7", "1"}, {"item_13_1", han(149) + "a"}},
         {"系统提示信息", "成果简介请不少于150字,不超过2000字"},
         "dw_13_1",
         nullptr,
         "2010-05-08",
         "2004.05   至2007.11",
         "03;"},
        {"an empty required column before an inverted research period; groups packed",
         key_a,
         {{"item_2", null_text}, {"hydm3", "0"}, {"hydm7", "1"}, {"yy_s", "2007"}},
         {"系统提示", "成果水平为必填项，不得为空！"},
         "dw_1",
         "item_2",
         "2010-05-07",
         "2007.05   至2006.11",
         "07;"},
        {"two industry boxes before an inverted research period",
         key_s,
         {{"hydm7", "1"}, {"yy_s", "2007"}},
         {"错误提示", "应用行业只能选择一项！", Icon::None},
         "dw_1",
         "hydm1",
         "2010-05-07",
         "2007.05   至2006.11",
         "03;"},
        {"research start after its end",
         key_s,
         {{"yy_s", "2007"}, {"mm_s", "1"}},
         {"错误提示", "起始时间不应大于终止时间！"},
         "dw_1",
         "yy_s",
         "2010-05-07",
         "2007.01   至2006.11",
         "03;"},
        {"research end after the registration month",
         key_a,
         {{"yy_e", "2010"}, {"mm_e", "06"}},
         {"错误提示", "研究终止时间不应大于登记日期！"},
         "dw_1",
         "yy_e",
         "2010-05-07",
         "2004.05   至2010.06",
         "03;"},
    };
    AppRun r;
    start_with_saveable_records(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        with_editor(r, c.key, [&](w_single_input_cgkg& w) {
            write_items(w.dw_1, c.edits);
            w.l_tag = 1;
            r.d.expect_box(c.box);
            click_save(r);
            EXPECT_TRUE(w.control(c.focus).has_focus());
            if (c.column) {
                EXPECT_EQ(w.dw_1.get_column_name(), c.column);
            }
            EXPECT_EQ(w.l_tag, 1);
            expect_row(r, w, c.key, c.item_121, c.item_8, c.item_125);
            w.close();
        });
    }
}

TEST(OverviewSave, AnEntryItsRuleRefusesStopsTheSave) {
    AppRun r;
    start_with_saveable_records(r);
    with_editor(r, key_a, [&](w_single_input_cgkg& w) {
        rt::dw::DataWindowActions form(r.d.at("w_single_input_cgkg"), "dw_1");
        ASSERT_TRUE(form.type(1, "dd", "32"));
        // The click moves the focus first, which the rule refuses: the button does nothing.
        r.d.expect_box({"成果概况", "非法日期", Icon::Exclamation});
        click_save(r);
        EXPECT_EQ(w.dw_1.get_column_name(), "dd");
        // A save run without a focus change accepts the entry itself and says it failed.
        r.d.expect_box({"成果概况", "非法日期", Icon::Exclamation});
        r.d.expect_box(save_failed());
        r.s.user_action([&] { w.cb_save.clicked.trigger(); });
        EXPECT_EQ(w.l_tag, 1);
        expect_row(r, w, key_a, "2010-05-07", stored_period, "03;");
        w.dw_1.discard_edit();
        w.close();
    });
}

TEST(OverviewSave, TheSummaryIsMeasuredInGbkBytes) {
    struct Case {
        const char* what;
        Value summary;
        bool passes;
        int page = 1;  // the page shown when the user saves
    };
    const std::vector<Case> cases = {
        {"150 Chinese characters", han(150), true},
        {"149 Chinese characters and a letter", han(149) + "a", false},
        {"2000 Chinese characters", han(2000), true},
        {"2000 Chinese characters and a letter", han(2000) + "a", false},
        {"300 letters", std::string(300, 'a'), true},
        {"no value", null_text, true},
        {"the empty text", "", false},
        {"too short while the bulletin page is shown", han(10), false, 2},
    };
    AppRun r;
    start_with_saveable_records(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store(r, key_a, "item_13_1", "未存");
        with_editor(r, key_a, [&](w_single_input_cgkg& w) {
            write_items(w.dw_1, {{"item_13_1", c.summary}});
            if (c.page != 1) r.d.at("w_single_input_cgkg").select_tab("tab_1", c.page);
            r.d.expect_box(c.passes
                               ? saved()
                               : ExpectedBox{"系统提示信息", "成果简介请不少于150字,不超过2000字"});
            click_save(r);
            if (!c.passes) {
                EXPECT_EQ(w.tab_1.selected_tab(), 1);
                EXPECT_TRUE(w.dw_13_1.has_focus());
            }
        });
        EXPECT_EQ(stored(r, key_a, "item_13_1"), c.passes ? shown(c.summary) : "未存");
    }
}

TEST(OverviewSave, DatesAreRebuiltFromTheirParts) {
    const ExpectedBox not_a_date{"系统提示信息", "非法日期！"};
    const ExpectedBox end_too_late{"错误提示", "研究终止时间不应大于登记日期！"};
    struct Case {
        const char* what;
        Edits edits;
        ExpectedBox box;
        const char* row_item_121;  // in the form afterwards
        const char* item_121;      // stored
        const char* item_8;        // stored
    };
    const std::vector<Case> cases = {
        {"2010-2-29",
         {{"mm", 2}, {"dd", 29}},
         not_a_date,
         "2010-05-07",
         "2010-05-07",
         stored_period},
        {"2012-2-29",
         {{"yy", 2012}, {"mm", 2}, {"dd", 29}},
         saved(),
         "2012-02-29",
         "2012-02-29",
         stored_period},
        {"no day: no date, the end still compared with the month",
         {{"dd", null_long}, {"yy_e", "2010"}, {"mm_e", "06"}},
         end_too_late,
         "<null>",
         "2010-05-07",
         stored_period},
        {"no day, the end in the registration month",
         {{"dd", null_long}, {"yy_e", "2010"}, {"mm_e", "05"}},
         saved(),
         "<null>",
         "<null>",
         "2004.05   至2010.05"},
        {"2009/3 to 2011/12 without a registration date",
         {{"yy", null_long},
          {"mm", null_long},
          {"dd", null_long},
          {"yy_s", "2009"},
          {"mm_s", "3"},
          {"yy_e", "2011"},
          {"mm_e", "12"}},
         saved(),
         "<null>",
         "<null>",
         "2009.03   至2011.12"},
        {"no end month: no period and no order check",
         {{"yy_s", "2011"}, {"mm_s", "05"}, {"yy_e", "2010"}, {"mm_e", null_text}},
         saved(),
         "2010-05-07",
         "2010-05-07",
         "<null>"},
        {"end 2010.05 with registration 2010.05.07",
         {{"yy_e", "2010"}, {"mm_e", "05"}},
         saved(),
         "2010-05-07",
         "2010-05-07",
         "2004.05   至2010.05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        start_with_saveable_records(r);
        with_editor(r, key_a, [&](w_single_input_cgkg& w) {
            write_items(w.dw_1, c.edits);
            r.d.expect_box(c.box);
            click_save(r);
            EXPECT_EQ(item(w.dw_1, "item_121"), c.row_item_121);
            if (c.box.text == not_a_date.text) {
                EXPECT_EQ(w.dw_1.get_column_name(), "dd");
            } else if (c.box.text == end_too_late.text) {
                EXPECT_EQ(w.dw_1.get_column_name(), "yy_e");
            }
            w.close();
        });
        EXPECT_EQ(stored(r, key_a, "item_121"), c.item_121);
        EXPECT_EQ(stored(r, key_a, "item_8"), c.item_8);
    }
}

TEST(OverviewSave, TheStoredPeriodKeepsItsBytePositions) {
    AppRun r;
    start_with_saveable_records(r);
    store(r, key_s, "item_8", "2001.01   至2002.02");
    with_editor(r, key_s, [&](w_single_input_cgkg& w) {
        write_items(w.dw_1, {{"yy_s", "2004"}, {"mm_s", "5"}, {"yy_e", "2006"}, {"mm_e", "11"}});
        r.d.expect_box(saved());
        click_save(r);
    });
    const std::string period = stored(r, key_s, "item_8");
    EXPECT_EQ(period, "2004.05   至2006.11");
    EXPECT_EQ(rt::len(period), 19);
    EXPECT_EQ(rt::mid(period, 1, 7), "2004.05");
    EXPECT_EQ(rt::mid(period, 13, 7), "2006.11");
    with_editor(r, key_s, [&](w_single_input_cgkg& w) {
        for (const auto& [column, part] : {std::pair{"yy_s", "2004"}, std::pair{"mm_s", "05"},
                                           std::pair{"yy_e", "2006"}, std::pair{"mm_e", "11"}})
            EXPECT_EQ(item(w.dw_1, column), part);
    });
}

TEST(OverviewSave, ColumnsChangedElsewhereSurviveTheSave) {
    AppRun r;
    start_with_saveable_records(r);
    with_editor(r, key_a, [&](w_single_input_cgkg& w) {
        // The record window renames the record and the patent list counts its patents.
        r.sql("update vemo set item_3 = '他处改名', item_51_2 = 4 where item_4 = ?", {key_a});
        write_items(w.dw_1, {{"item_120", "京科2010"}});
        w.l_tag = 1;
        r.d.expect_box(saved());
        click_save(r);
        EXPECT_EQ(w.l_tag, 0);
    });
    EXPECT_EQ(stored(r, key_a, "item_120"), "京科2010");
    EXPECT_EQ(stored(r, key_a, "item_3"), "他处改名");
    EXPECT_EQ(stored(r, key_a, "item_51_2"), "4");
}

TEST(OverviewSave, ARowDeletedElsewhereFailsTheSave) {
    AppRun r;
    start_with_saveable_records(r);
    with_editor(r, key_a, [&](w_single_input_cgkg& w) {
        r.sql("delete from vemo where item_4 = ?", {key_a});
        write_items(w.dw_1, {{"item_120", "京科2010"}});
        w.l_tag = 1;
        r.d.expect_box(
            {"数据库错误",
             "保存数据失败（vemo 第 1 行）：数据库中已没有这一行，可能已被他人修改或删除",
             Icon::StopSign});
        r.d.expect_box(save_failed());
        click_save(r);
        EXPECT_EQ(w.l_tag, 1);
        EXPECT_EQ(item(w.dw_1, "item_120"), "京科2010");  // kept for another try
        r.d.expect_box(close_question(2));
        r.d.at("w_single_input_cgkg").click("cb_close");
        EXPECT_FALSE(w.is_open());
    });
    EXPECT_EQ(r.value("select count(*) from vemo where item_4 = ?", {key_a}).as_long(), 0);
}

}  // namespace
