// The four grid forms of a record's child rows as the multi-row editor shows them on a real
// database: the birth date in two parts with their rules, the typing limits, the title list
// that stores the academicians' letters, and the "院士" shown over a title it does not offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "multi_fixture.h"

namespace {

using namespace multitest;
using rt::Value;
using vemo9_vuzo::w_multi_input;
using vemo9test::AppRun;

std::string text(const Value& v) {
    return v.is_null() ? "~" : v.to_text();
}

TEST(ChildForms, StoredBirthDateShowsAsYearAndMonth) {
    AppRun r;
    start(r);
    const std::vector<Value> dates = {Value("1965.03"), Value("1965"), Value(""),
                                      Value::null(rt::Type::Text)};
    for (std::size_t i = 0; i < dates.size(); ++i)
        r.sql(
            "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_182, item_188) "
            "values (?, ?, ?, '人', ?, '0')",
            {key, dqdm, static_cast<long>(i + 1), dates[i]});
    with_editor(r, {}, [&](w_multi_input& w) {
        EXPECT_EQ(shown(w.dw_1, "wyy,wmm"),
                  (std::vector<std::string>{"1965|03", "1965|~", "~|~", "~|~"}));
    });
}

TEST(ChildForms, BirthYearAndMonthEntriesAtAndBeyondTheirBounds) {
    struct Case {
        const char* column;
        const char* typed;
        const char* refusal;  // nullptr: accepted
    };
    const Case cases[] = {
        {"wyy", "1899", "非法年份"}, {"wyy", "1900", nullptr},    {"wyy", "2000", nullptr},
        {"wyy", "2001", "非法年份"}, {"wyy", "19a5", "非法年份"}, {"wyy", "", nullptr},
        {"wmm", "0", "非法月份"},    {"wmm", "1", nullptr},       {"wmm", "12", nullptr},
        {"wmm", "13", "非法月份"},
    };
    AppRun r;
    start(r);
    with_editor(r, {}, [&](w_multi_input& w) {
        r.d.at("w_multi_input").click("cb_add");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.column) + " " + c.typed);
            auto g = grid(r);
            ASSERT_TRUE(g.type(1, c.column, c.typed));
            if (c.refusal)
                r.d.expect_box({"成果完成人员名单", c.refusal, rt::ui::Icon::Exclamation});
            g.tab();
            if (c.refusal) {
                EXPECT_EQ(w.dw_1.get_column_name(), c.column);
                ASSERT_TRUE(g.type(1, c.column, ""));
                g.tab();
            } else {
                EXPECT_EQ(text(w.dw_1.get_item(1, c.column)), *c.typed ? c.typed : "~");
            }
        }
    });
}

TEST(ChildForms, NamesAndPatentNumbersAreCutAtTheirTypingLimits) {
    struct Case {
        const char* form;
        const char* column;
        std::string typed;
        std::string kept;
    };
    const std::string ten = "一二三四五六七八九十";
    const std::string thirty(30, '7');
    const Case cases[] = {
        {persons, "item_180", ten, ten},
        {persons, "item_180", ten + "零", ten},
        {patents, "patent_no", thirty, thirty},
        {patents, "patent_no", thirty + "8", thirty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        AppRun r;
        start(r);
        with_editor(r, {c.form, "某表"}, [&](w_multi_input& w) {
            r.d.at("w_multi_input").click("cb_add");
            ASSERT_TRUE(grid(r).type(1, c.column, c.typed));
            grid(r).tab();
            EXPECT_EQ(text(w.dw_1.get_item(1, c.column)), c.kept);
        });
    }
}

TEST(ChildForms, TitlesStoreTheAcademiciansLetterAndShow院士ForCode1) {
    for (const char* form : {persons, committee}) {
        SCOPED_TRACE(form);
        const bool person = std::string(form) == persons;
        const char* column = person ? "item_183" : "item_198";
        AppRun r;
        start(r);
        if (person)
            r.sql(
                "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_183, item_188) "
                "values (?, ?, 1, '甲', '1', '0'), (?, ?, 2, '乙', 'a', '0')",
                {key, dqdm, key, dqdm});
        else
            r.sql(
                "insert into jdwyhmd (item_4, item_dqdm, item_190, item_191, item_192, item_198) "
                "values (?, ?, 1, '委员', '甲', '1'), (?, ?, 2, '委员', '乙', 'a')",
                {key, dqdm, key, dqdm});
        with_editor(r, {form, "某表"}, [&](w_multi_input& w) {
            const int overlay = w.dw_1.definition().object_index("t_ys");
            ASSERT_GE(overlay, 0);
            EXPECT_TRUE(w.dw_1.object_visible(overlay, 1));
            EXPECT_FALSE(w.dw_1.object_visible(overlay, 2));
            // The list offers neither "院士" nor a value "1".
            const rt::dw::DataWindow* list = w.dw_1.drop_down(column);
            ASSERT_NE(list, nullptr);
            std::vector<std::string> offered;
            for (long row = 1; row <= list->row_count(); ++row) {
                EXPECT_NE(list->get_item(row, "xxdmm").to_text(), "1");
                offered.push_back(list->get_item(row, "xxmc").to_text());
            }
            EXPECT_EQ(offered.front(), "中国科学院院士");
            EXPECT_EQ(std::count(offered.begin(), offered.end(), "院士"), 0);
            EXPECT_TRUE(grid(r).choose(1, column, "中国工程院院士"));
            EXPECT_EQ(text(w.dw_1.get_item(1, column)), "b");
            EXPECT_FALSE(w.dw_1.object_visible(overlay, 1));
            EXPECT_TRUE(grid(r).choose(2, column, "正高级"));
            EXPECT_EQ(text(w.dw_1.get_item(2, column)), "2");
        });
    }
}

}  // namespace
