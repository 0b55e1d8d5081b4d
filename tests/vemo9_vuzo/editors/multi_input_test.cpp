// The multi-row editor's grid: the persons' study-abroad flag stored on opening, the committee
// in the order of its roles, adding and deleting rows, the rule of one chairman, Enter as Tab,
// and the checks of the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multi_fixture.h"

namespace {

using namespace multitest;
using rt::Value;
using vemo9_vuzo::w_multi_input;
using vemo9test::AppRun;

std::string text_or(const Value& v) {
    return v.is_null() ? "~" : v.to_text();
}

void person(AppRun& r, long number, const Value& name, const Value& flag = Value("0")) {
    r.sql(
        "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_188, item_185) "
        "values (?, ?, ?, ?, ?, '某单位')",
        {key, dqdm, number, name, flag});
}

void member(AppRun& r, long number, const Value& role, const char* name = "委") {
    r.sql(
        "insert into jdwyhmd (item_4, item_dqdm, item_190, item_191, item_192) "
        "values (?, ?, ?, ?, ?)",
        {key, dqdm, number, role, name});
}

TEST(MultiInputOpening, PersonsStudyAbroadFlagIsStoredAtOnce) {
    AppRun r;
    start(r);
    const std::vector<Value> flags = {
        Value::null(rt::Type::Text), Value(""), Value(" "), Value("2"), Value("0"), Value("1")};
    for (std::size_t i = 0; i < flags.size(); ++i)
        person(r, static_cast<long>(i + 1), Value("人"), flags[i]);
    with_editor(r, {}, [&](w_multi_input& w) {
        EXPECT_EQ(stored(r, "cgwcr", "item_188", "item_187"),
                  (std::vector<std::string>{"0", "0", "0", "0", "0", "1"}));
        EXPECT_EQ(w.l_tag, 0);
        EXPECT_FALSE(w.cb_save.enabled());
        EXPECT_EQ(w.dw_1.get_column_name(), "item_187");
        EXPECT_EQ(w.dw_1.row_focus_indicator(), rt::dw::DataWindow::FocusIndicator::Hand);
        // Nothing is pending, so the exit asks nothing.
        r.d.at("w_multi_input").click("cb_exit");
        EXPECT_FALSE(w.is_open());
    });
}

TEST(MultiInputOpening, CommitteeInTheOrderOfItsRoles) {
    AppRun r;
    start(r);
    const std::vector<Value> roles = {
        Value("委员"), Value("主任委员"),          Value(""), Value("副主任委员"), Value("秘书"),
        Value("委员"), Value::null(rt::Type::Text)};
    for (std::size_t i = 0; i < roles.size(); ++i)
        member(r, static_cast<long>(i + 1), roles[i]);
    with_editor(r, {committee, "评价委员会名单"}, [&](w_multi_input& w) {
        EXPECT_EQ(shown(w.dw_1, "item_190,item_191a"),
                  (std::vector<std::string>{"2|1", "4|2", "1|3", "6|3", "3|9", "5|9", "7|9"}));
        EXPECT_EQ(w.l_tag, 0);
    });
}

TEST(MultiInputRows, AddingGivesNumberKeyAndFocusAfterTheNameCheck) {
    struct Case {
        const char* form;
        const char* name_column;
        const char* caption;
        const char* first_number;  // "~": none
        const char* focus_after_add;
    };
    const Case cases[] = {
        {persons, "item_180", "姓名", "1", "item_180"},
        {committee, "item_192", "姓名", "1", "item_191"},
        {units, "item_170", "单位名称", "~", "item_170"},
        {patents, "patent_name", "专利名称", "1", "patent_st"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        AppRun r;
        start(r);
        with_editor(r, {c.form, "某表"}, [&](w_multi_input& w) {
            // An empty grid has no current row to check.
            r.d.at("w_multi_input").click("cb_add");
            ASSERT_EQ(w.dw_1.row_count(), 1);
            const std::string number = w.dw_1.column(0).name;
            EXPECT_EQ(
                shown(w.dw_1, number + ",item_4,item_dqdm"),
                (std::vector<std::string>{std::string(c.first_number) + "|" + key + "|" + dqdm}));
            EXPECT_EQ(w.dw_1.get_column_name(), c.focus_after_add);
            EXPECT_EQ(w.l_tag, 1);
            EXPECT_TRUE(w.cb_save.enabled());
            if (std::string(c.form) == persons) {
                EXPECT_EQ(w.dw_1.get_item(1, "item_188").to_text(), "0");
            }
            // The current row lacks its name: refused, the name made current.
            r.d.expect_box(required(c.caption));
            r.d.at("w_multi_input").click("cb_add");
            EXPECT_EQ(w.dw_1.row_count(), 1);
            EXPECT_EQ(w.dw_1.get_column_name(), c.name_column);
            ASSERT_TRUE(grid(r).type(1, c.name_column, "某"));
            r.d.at("w_multi_input").click("cb_add");
            ASSERT_EQ(w.dw_1.row_count(), 2);
            EXPECT_EQ(w.dw_1.get_row(), 2);
            EXPECT_EQ(text_or(w.dw_1.get_item(2, number)), *c.first_number == '~' ? "~" : "2");
        });
    }
}

TEST(MultiInputRows, DeletingClosesUpTheNumbersBelow) {
    AppRun r;
    start(r);
    for (long n = 1; n <= 4; ++n)
        person(r, n, Value("人" + std::to_string(n)));
    with_editor(r, {}, [&](w_multi_input& w) {
        w.dw_1.set_row(2);
        r.d.at("w_multi_input").click("cb_del");
        EXPECT_EQ(shown(w.dw_1, "item_187,item_180"),
                  (std::vector<std::string>{"1|人1", "2|人3", "3|人4"}));
        EXPECT_EQ(w.l_tag, 1);
        EXPECT_TRUE(w.cb_save.enabled());
        w.dw_1.set_row(3);
        r.d.at("w_multi_input").click("cb_del");
        EXPECT_EQ(shown(w.dw_1, "item_187,item_180"), (std::vector<std::string>{"1|人1", "2|人3"}));
        r.d.at("w_multi_input").click("cb_del");
        r.d.at("w_multi_input").click("cb_del");
        EXPECT_EQ(w.dw_1.row_count(), 0);
        // Nothing goes from the database before the save.
        EXPECT_EQ(stored(r, "cgwcr", "item_187", "item_187").size(), 4u);
    });
}

TEST(MultiInputRows, OneChairmanWhereverTheOtherStands) {
    AppRun r;
    start(r);
    member(r, 1, Value("委员"), "甲");
    member(r, 2, Value("主任委员"), "乙");
    member(r, 3, Value("委员"), "丙");
    with_editor(r, {committee, "评价委员会名单"}, [&](w_multi_input& w) {
        // In committee order: 乙 (主任委员), 甲, 丙.
        const rt::ui::ExpectedBox refused{"评价委员会名单", "鉴定会主任不能设二人！",
                                          rt::ui::Icon::Exclamation};
        for (long row : {2L, 3L}) {
            r.d.expect_box(refused);
            EXPECT_FALSE(grid(r).choose(row, "item_191", "主任委员"));
            EXPECT_EQ(w.dw_1.get_item(row, "item_191").to_text(), "委员");
            // The refused choice keeps the focus until the field is put right.
            EXPECT_TRUE(grid(r).choose(row, "item_191", "委员"));
        }
        // A refused change still marks the list changed.
        EXPECT_EQ(w.l_tag, 1);
        EXPECT_TRUE(grid(r).choose(1, "item_191", "委员"));
        EXPECT_TRUE(grid(r).choose(3, "item_191", "主任委员"));
        EXPECT_EQ(w.dw_1.get_item(3, "item_191").to_text(), "主任委员");
    });
}

TEST(MultiInputRows, EnterInTheLastFieldMovesOnAsTab) {
    AppRun r;
    start(r);
    person(r, 1, Value("甲"));
    person(r, 2, Value("乙"));
    with_editor(r, {}, [&](w_multi_input& w) {
        ASSERT_TRUE(grid(r).type(1, "item_186", "贡献"));
        grid(r).enter();
        EXPECT_EQ(w.dw_1.get_row(), 2);
        EXPECT_EQ(w.dw_1.get_column_name(), "item_187");
        EXPECT_EQ(w.dw_1.get_item(1, "item_186").to_text(), "贡献");
    });
}

TEST(MultiInputExit, ChecksThePersonsListAfterTheSaveQuestion) {
    struct Case {
        const char* name;
        const char* form;
        int l_tag;
        int answer;  // to the save question; 0: none asked
        std::vector<Value> names;
        std::vector<rt::ui::ExpectedBox> boxes;
        bool closes;
    };
    const rt::ui::ExpectedBox empty{"提示", "成果完成人员名单不能为空！"};
    const Value none = Value::null(rt::Type::Text);
    const std::vector<Case> cases = {
        {"no rows", persons, 0, 0, {}, {empty}, false},
        {"one failing", persons, 0, 0, {none}, {required("姓名")}, false},
        {"one passing", persons, 0, 0, {Value("甲")}, {}, true},
        {"two unchecked", persons, 0, 0, {none, none}, {}, true},
        {"committee empty", committee, 0, 0, {}, {}, true},
        {"no, no rows", persons, 1, 2, {}, {question(2), empty}, false},
        {"no, one passing", persons, 1, 2, {Value("甲")}, {question(2)}, true},
        {"yes, one failing", persons, 1, 1, {none}, {question(1), required("姓名")}, false},
        {"yes, one passing", persons, 1, 1, {Value("甲")}, {question(1), saved_box()}, true},
        {"yes, no rows", persons, 1, 1, {}, {question(1), saved_box(), empty}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r);
        for (std::size_t i = 0; i < c.names.size(); ++i)
            person(r, static_cast<long>(i + 1), c.names[i]);
        with_editor(r, {c.form, "成果完成人员名单"}, [&](w_multi_input& w) {
            w.l_tag = c.l_tag;
            for (const auto& box : c.boxes)
                r.d.expect_box(box);
            r.d.at("w_multi_input").click("cb_exit");
            EXPECT_EQ(!w.is_open(), c.closes);
            if (w.is_open() && c.names.size() == 1) {
                EXPECT_EQ(w.dw_1.get_row(), 1);
                EXPECT_EQ(w.dw_1.get_column_name(), "item_180");
            }
        });
    }
}

TEST(MultiInputExit, NoDropsEveryUnsavedChange) {
    AppRun r;
    start(r);
    person(r, 1, Value("甲"));
    person(r, 2, Value("乙"));
    with_editor(r, {}, [&](w_multi_input& w) {
        ASSERT_TRUE(grid(r).type(1, "item_180", "改名"));
        w.dw_1.set_row(2);
        r.d.at("w_multi_input").click("cb_del");
        r.d.at("w_multi_input").click("cb_add");
        ASSERT_TRUE(grid(r).type(2, "item_180", "新人"));
        r.d.expect_box(question(2));
        r.d.at("w_multi_input").click("cb_exit");
        EXPECT_FALSE(w.is_open());
    });
    EXPECT_EQ(stored(r, "cgwcr", "item_187,item_180", "item_187"),
              (std::vector<std::string>{"1|甲", "2|乙"}));
}

TEST(MultiInputHelp, ShowsTheHelpOfTheForm) {
    struct Case {
        const char* form;
        const char* key;  // nullptr: no help text
    };
    const Case cases[] = {{persons, "w_vuzo_cgwcr"},
                          {committee, "w_vuzo_jdwyh"},
                          {units, "w_vuzo_hzwcdw"},
                          {patents, "w_vuzo_zlqk"},
                          {"d_vemo_other", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        AppRun r;
        start(r);
        const std::string expected =
            c.key ? r.value("select help from window_h_t where windowname = ?", {c.key}).text()
                  : std::string();
        with_editor(r, {c.form, "某表"}, [&](w_multi_input&) {
            std::string seen = "<not opened>";
            r.d.expect_window("w_help", [&](rt::ui::Window& h) {
                seen = h.parm().text();
                h.close();
            });
            r.d.at("w_multi_input").click("cb_help");
            EXPECT_EQ(seen, expected);
        });
    }
}

}  // namespace
