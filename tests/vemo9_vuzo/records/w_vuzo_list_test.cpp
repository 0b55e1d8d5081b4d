// The year and category of the record list: typed and picked years, the category and the
// section radios it shows, and the refusals while something is unsaved or pending.
#include <gtest/gtest.h>

#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Buttons;
using rt::ui::Icon;
using rt::ui::Window;

// Three applied-technology records and one soft-science record of 2017, one of 2015; the
// counters make 2017 the year at opening.
void with_list(const std::function<void(AppRun&, Window&)>& body) {
    AppRun r;
    r.register_as("1");
    auto stored = records_of("2017", 3);
    stored.push_back({.item_4 = "2017000009", .item_cglb = "2", .item_3 = rt::Value("软科学一")});
    stored.push_back({.item_4 = "2015000001"});
    vemo9test::store_records(r, stored);
    vemo9test::count_records(r);
    vemo9test::in_record_window(r, [&](Window& w) { body(r, w); });
}

rt::dw::DataWindowControl& picker(Window& w) {
    return w.control<rt::dw::DataWindowControl>("dw_yy");
}
std::string years(Window& w) {
    auto* list = picker(w).get_child("yyear");
    std::string out;
    for (long row = 1; row <= list->row_count(); ++row)
        out += (row > 1 ? "," : "") + list->get_item(row, "year").to_text();
    return out;
}
std::string picked(Window& w) {
    return picker(w).get_item(1, "yyear").to_text();
}

const char* range_text = "年份输入必须在1980～2050之间!";

TEST(RecordListYear, TypedYears) {
    struct Case {
        const char* typed;
        bool accepted;
        long rows;          // of the list afterwards
        const char* years;  // the picker's list afterwards
    };
    const Case cases[] = {
        {"1979", false, 3, "2017,2015"},     {"2051", false, 3, "2017,2015"},
        {"ab", false, 3, "2017,2015"},       {"200", false, 3, "2017,2015"},
        {"1980", true, 0, "2017,2015,1980"}, {"2050", true, 0, "2017,2015,2050"},
        {"2015", true, 1, "2017,2015"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        with_list([&](AppRun& r, Window& w) {
            if (!c.accepted) r.d.expect_box({"系统信息", range_text});
            r.d.type("sle_year", c.typed);
            r.d.enter();
            EXPECT_EQ(text(w, "sle_year"), c.typed);
            EXPECT_EQ(grid(w).row_count(), c.rows);
            EXPECT_EQ(years(w), c.years);
            EXPECT_EQ(picked(w), c.accepted ? c.typed : "2017");
            EXPECT_EQ(var(w, "oldyy"), c.accepted ? c.typed : "2017");
            if (!c.accepted) {
                EXPECT_EQ(w.focused(), &w.control("sle_year"));
            }
            if (c.rows == 0) {
                EXPECT_EQ(status(w), " 当前记录: 0/0 ");
                EXPECT_EQ(var(w, "old_item4"), "");
                EXPECT_EQ(number(w, "pre_row"), 1);  // kept from the first list
            }
        });
    }
}

TEST(RecordListYear, AYearThePickerLacksIsAppendedOnce) {
    with_list([&](AppRun& r, Window& w) {
        for (const char* year : {"2020", "2017", "2020"}) {
            r.d.type("sle_year", year);
            r.d.enter();
        }
        EXPECT_EQ(years(w), "2017,2015,2020");
        EXPECT_EQ(picked(w), "2020");
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo_dmtj WHERE year = '2020'").as_long(), 0);
    });
}

TEST(RecordListYear, APickedYearLoadsItsList) {
    with_list([&](AppRun& r, Window& w) {
        rt::dw::DataWindowActions yy(r.d.at("w_vuzo"), "dw_yy");
        EXPECT_TRUE(yy.choose(1, "yyear", "2015"));
        EXPECT_EQ(text(w, "sle_year"), "2015");
        EXPECT_EQ(var(w, "oldyy"), "2015");
        EXPECT_EQ(grid(w).row_count(), 1);
        EXPECT_EQ(var(w, "old_item4"), "2015000001");
    });
}

TEST(RecordListYear, TheSaveQuestionOfAYearChange) {
    rt::ui::ExpectedBox question{
        "系统信息", "数据窗中尚有未存盘的信息，是否存盘？", Icon::Question, Buttons::YesNo, 2, 2};
    // No: the flag goes to 0 and the new year's list replaces the edit.
    with_list([&](AppRun& r, Window& w) {
        r.d.type("sle_year", "2015");
        w.set_var("l_tag", 1);
        r.d.expect_box(question);
        r.d.enter();
        EXPECT_EQ(number(w, "l_tag"), 0);
        EXPECT_EQ(grid(w).row_count(), 1);
    });
    // No, then a year out of range: flag 0, the edit still in the grid, the text kept.
    with_list([&](AppRun& r, Window& w) {
        r.d.type("sle_year", "1979");
        grid(w).set_item(1, "item_3", "改过");
        w.set_var("l_tag", 1);
        r.d.expect_box(question);
        r.d.expect_box({"系统信息", range_text});
        r.d.enter();
        EXPECT_EQ(number(w, "l_tag"), 0);
        EXPECT_EQ(grid(w).get_item(1, "item_3").to_text(), "改过");
        EXPECT_EQ(text(w, "sle_year"), "1979");
    });
    // Yes, and the save is refused: the year goes back, the edit stays.
    with_list([&](AppRun& r, Window& w) {
        r.d.type("sle_year", "2015");
        grid(w).set_item(1, "item_3", "成果2");
        w.set_var("l_tag", 1);
        question.answer = 1;
        r.d.expect_box(question);
        r.d.expect_box({"系统提示", "所输入的成果名称库中已经存在，请重新修改！"});
        r.d.enter();
        EXPECT_EQ(number(w, "l_tag"), 1);
        EXPECT_EQ(text(w, "sle_year"), "2017");
        EXPECT_EQ(picked(w), "2017");
        EXPECT_EQ(grid(w).row_count(), 3);
        EXPECT_EQ(grid(w).get_item(1, "item_3").to_text(), "成果2");
    });
}

// The changes refused while a field is edited or a new record lacks sections: the category
// back to the list's, the picker back to the list's year, the focus in the grid.
TEST(RecordListGuards, RefusedWhileUnsavedOrPending) {
    struct State {
        const char* name;
        int l_tag;
        const char* modified_table;
        const char* category_text;
        const char* year_text;
    };
    const char* pending = "第一完成单位情况,成果完成人员名单, ";
    const State states[] = {
        {"edited", 1, " ", "当前记录已经修改，请先存盘！", "当前记录已经修改，请先存盘！"},
        {"edited with sections pending", 2, pending, "当前记录已经修改，请先存盘！",
         "当前记录已经修改，请先存盘！"},
        {"sections pending", 0, pending,
         "第3条第一完成单位情况,成果完成人员名单, 尚未输入！不能更改成果类型！",
         "第3条第一完成单位情况,成果完成人员名单, 尚未输入！不能更改年份！"},
    };
    for (const State& st : states) {
        SCOPED_TRACE(st.name);
        with_list([&](AppRun& r, Window& w) {
            rt::dw::DataWindowActions(r.d.at("w_vuzo"), "dw_vuzo").click(3, "item_120");
            w.set_var("l_tag", st.l_tag);
            w.set_var("modified_table", st.modified_table);
            w.set_var("modified_row", 3);
            auto in_grid = [&] { EXPECT_EQ(w.focused(), &w.control("dw_vuzo")); };

            r.d.expect_box({"系统提示", st.category_text});
            r.d.choose("ddlb_zblb", "软科学");
            EXPECT_EQ(text(w, "ddlb_zblb"), "应用技术");
            EXPECT_EQ(var(w, "l_cglb"), "1");
            EXPECT_EQ(grid(w).row_count(), 3);
            in_grid();

            r.d.expect_box({"系统提示", st.year_text});
            r.d.focus("sle_year");
            in_grid();

            r.d.expect_box({"系统提示", st.year_text});
            rt::dw::DataWindowActions(r.d.at("w_vuzo"), "dw_yy").choose(1, "yyear", "2015");
            EXPECT_EQ(picked(w), "2017");
            EXPECT_EQ(text(w, "sle_year"), "2017");
            EXPECT_EQ(grid(w).row_count(), 3);
            in_grid();
        });
    }
}

// The category matrix: which section radios show and which carries the check.
TEST(RecordListCategory, TheSectionsOfACategory) {
    struct Case {
        const char* name;
        const char* first;   // category chosen first, or nullptr
        const char* radio;   // clicked before the change
        const char* chosen;  // the category chosen
        const char* cglb;
        const char* shown;    // rb_2 rb_4 rb_5 rb_8 rb_10 shown
        const char* checked;  // the radio checked afterwards
        const char* form;
        long rows;
        const char* editor;  // opened by the click, closed at once
    };
    const Case cases[] = {
        {"soft science over IP", nullptr, "rb_4", "软科学", "2", "00011", "rb_1",
         "d_vemo_cggk_jcll", 1, "w_single_input"},
        {"basic theory over overview", nullptr, "rb_1", "基础理论", "3", "00011", "rb_1",
         "d_vemo_cggk_jcll", 0, "w_single_input_cgkg"},
        {"basic theory keeps first unit", nullptr, "rb_5", "基础理论", "3", "00011", "rb_5",
         "d_vemo_dywcdw", 0, "w_single_input"},
        {"applied over project of soft science", "软科学", "rb_8", "应用技术", "1", "11100", "rb_1",
         "d_vemo_cggk", 3, "w_single_input"},
        {"applied keeps a hidden first unit", "软科学", "rb_10", "应用技术", "1", "11100", "rb_10",
         "d_vemo_dywcdw_jcll", 3, "w_single_input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        with_list([&](AppRun& r, Window& w) {
            if (c.first) r.d.choose("ddlb_zblb", c.first);
            r.d.expect_window(c.editor, [](Window& e) { e.close(); });
            r.d.click(c.radio);
            r.d.choose("ddlb_zblb", c.chosen);
            EXPECT_EQ(var(w, "l_cglb"), c.cglb);
            EXPECT_EQ(var(w, "oldzblb"), c.chosen);
            std::string shown_now;
            for (const char* rb : {"rb_2", "rb_4", "rb_5", "rb_8", "rb_10"})
                shown_now += shown(w, rb) ? '1' : '0';
            EXPECT_EQ(shown_now, c.shown);
            EXPECT_TRUE(shown(w, "rb_jdzs"));
            for (const char* rb : {"rb_1", "rb_2", "rb_8", "rb_4", "rb_5", "rb_10", "rb_6", "rb_7",
                                   "rb_3", "rb_jdzs"})
                EXPECT_EQ(w.control<rt::ui::RadioButton>(rb).checked(),
                          std::string(rb) == c.checked)
                    << rb;
            EXPECT_EQ(var(w, "datawindow_name"), c.form);
            EXPECT_EQ(grid(w).row_count(), c.rows);
        });
    }
}

}  // namespace
