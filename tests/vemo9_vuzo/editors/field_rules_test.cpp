// The field rules of the overview forms as the user meets them: the validation of the date
// parts, the secrecy notice, and the single-choice check-box groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overview_fixture.h"

namespace {

using namespace overviewtest;
using rt::Value;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using vemo9_vuzo::w_single_input_cgkg;
using vemo9test::AppRun;

rt::dw::DataWindowActions form(AppRun& r) {
    return rt::dw::DataWindowActions(r.d.at("w_single_input_cgkg"), "dw_1");
}

TEST(OverviewFieldRules, DatePartsKeepTheirRanges) {
    struct Case {
        const char* key;
        const char* column;
        const char* typed;
        const char* box;  // the refusal's text, nullptr when the entry is taken
    };
    const std::vector<Case> cases = {
        {key_a, "yy", "1948", "非法年份"},
        {key_a, "yy", "1949", nullptr},
        {key_a, "yy", "2051", nullptr},
        {key_a, "yy", "2052", "非法年份"},
        {key_s, "yy", "1948", "非法年份！"},
        {key_s, "yy", "2051", nullptr},
        {key_a, "yy_s", "1948", "非法年份"},
        {key_a, "yy_s", "1949", nullptr},
        {key_a, "yy_s", "195", "非法年份"},
        {key_a, "yy_s", "19a9", "非法年份"},
        {key_a, "yy_e", "2051", nullptr},
        {key_a, "yy_e", "2052", "非法年份"},
        {key_a, "yy_e", "195", "非法年份"},
        {key_s, "yy_s", "1948", "非法日期！"},
        {key_s, "yy_s", "195", "非法日期！"},
        {key_s, "yy_s", "19a9", "非法日期！"},
        {key_s, "yy_e", "1948", "非法年法！"},
        {key_s, "yy_e", "2051", nullptr},
        {key_a, "mm", "0", "非法月份"},
        {key_a, "mm", "1", nullptr},
        {key_a, "mm", "12", nullptr},
        {key_s, "mm", "13", "非法月份！"},
        {key_a, "mm_s", "13", "非法月份"},
        {key_s, "mm_e", "0", "非法月份！"},
        {key_s, "mm_e", "12", nullptr},
        {key_a, "dd", "0", "非法日期"},
        {key_a, "dd", "31", nullptr},
        {key_s, "dd", "32", "非法日期！"},
        {key_a, "yy", "", nullptr},
        {key_s, "mm", "", nullptr},
        {key_a, "dd", "", nullptr},
        {key_a, "yy_s", "", nullptr},
        {key_s, "mm_s", "", nullptr},
        {key_a, "yy_e", "", nullptr},
        {key_s, "mm_e", "", nullptr},
    };
    AppRun r;
    start_with_records(r);
    for (const char* key : {key_a, key_s}) {
        store(r, key, "item_121", rt::Date{2010, 5, 7});
        store(r, key, "item_8", "2004.05   至2006.11");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.column + " '" + c.typed + "'");
        with_editor(r, c.key, [&](w_single_input_cgkg& w) {
            Value before = w.dw_1.get_item(1, c.column);
            if (c.box) r.d.expect_box({"成果概况", c.box, Icon::Exclamation});
            ASSERT_TRUE(form(r).type(1, c.column, c.typed));
            form(r).tab();
            Value after = w.dw_1.get_item(1, c.column);
            if (c.box) {
                EXPECT_EQ(after, before);
                EXPECT_EQ(w.dw_1.get_column_name(), c.column);  // the focus stays
                w.dw_1.discard_edit();
            } else if (*c.typed) {
                EXPECT_EQ(after.to_text(), c.typed);
            } else {
                EXPECT_TRUE(after.is_null());
            }
        });
    }
}

TEST(OverviewFieldRules, SecretLevelsAreNoticedOnceAndKept) {
    AppRun r;
    start_with_records(r);
    for (const char* code : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(code);
        with_editor(r, key_s, [&](w_single_input_cgkg& w) {
            bool secret = std::string("234").find(code) != std::string::npos;
            if (secret)
                r.d.expect_box(
                    {"提示", "对于涉密的成果最好不要使用本系统，请按照科技保密规定处理！"});
            std::string name =
                r.value("select xxmc from zdxx where zddm = 'item_1' and xxdm = ?", {code})
                    .to_text();
            form(r).choose(1, "item_1", name);
            EXPECT_EQ(item(w.dw_1, "item_1"), code);
            EXPECT_EQ(w.l_tag, std::string(code) == "1" ? 0 : 1);  // "1" was read in already
        });
    }
}

// The boxes of the three groups that hold other than " ", as "name=value".
std::string group_boxes(const rt::dw::DataWindow& dw) {
    std::string out;
    for (int c = 0; c < dw.column_count(); ++c) {
        const std::string& name = dw.column(c).name;
        if (name.rfind("hydm", 0) && name.rfind("gxjsdm", 0) && name.rfind("shjjmb", 0)) continue;
        std::string v = dw.get_item(1, name).to_text();
        if (v != " ") out += (out.empty() ? "" : " ") + name + "=" + v;
    }
    return out;
}

TEST(OverviewFieldRules, EachGroupTakesOneChoice) {
    const std::vector<int> industry = {1,  2,  3,  4,  5,  7,  8,  9,  10, 20,
                                       21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    const std::vector<int> high_tech = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // A tick of hydm5: every other industry member 0, in the form's column order.
    auto industry_after = [&](int ticked) {
        std::string out;
        for (int n : industry)
            out += (out.empty() ? "" : " ") + ("hydm" + std::to_string(n)) +
                   (n == ticked ? "=1" : "=0");
        return out;
    };
    struct Case {
        const char* what;
        const char* key;
        const char* column;  // stored code column
        const char* stored;
        std::vector<const char*> clicks;  // boxes clicked, or "item_128" typed into
        std::string after;
    };
    const std::vector<Case> cases = {
        {"tick with another ticked", key_a, "item_125", "20;", {"hydm5"}, industry_after(5)},
        {"tick with none ticked", key_s, "item_125", "", {"hydm30"}, industry_after(30)},
        {"untick the only one", key_a, "item_125", "05;", {"hydm5"}, "hydm5=0"},
        {"two read, a third ticked", key_a, "item_125", "07;20;", {"hydm1"}, industry_after(1)},
        {"two read, one unticked", key_s, "item_125", "07;20;", {"hydm7"}, "hydm7=0 hydm20=1"},
        {"a change outside the groups", key_a, "item_125", "07;", {"item_128"}, "hydm7=1"},
        {"another group untouched",
         key_a,
         "item_125",
         "07;",
         {"gxjsdm6"},
         [&] {
             std::string out;
             for (int n : high_tech)
                 out += ("gxjsdm" + std::to_string(n)) + (n == 6 ? "=1 " : "=0 ");
             return out + "hydm7=1";
         }()},
        {"goals on S",
         key_s,
         "item_200",
         "01;",
         {"shjjmb13"},
         [&] {
             std::string out;
             for (int n = 1; n <= 13; ++n)
                 out += (out.empty() ? "" : " ") + ("shjjmb" + std::to_string(n)) +
                        (n == 13 ? "=1" : "=0");
             return out;
         }()},
    };
    AppRun r;
    start_with_records(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store(r, key_a, "item_125", Value());
        store(r, key_s, "item_125", Value());
        store(r, c.key, c.column, c.stored);
        with_editor(r, c.key, [&](w_single_input_cgkg& w) {
            int changes = 0;
            auto inner = w.dw_1.events.itemchanged;
            w.dw_1.events.itemchanged = [&, inner](long row, const std::string& col,
                                                   const std::string& data) {
                ++changes;
                return inner(row, col, data);
            };
            for (const char* click : c.clicks) {
                if (std::string(click) == "item_128") {
                    form(r).type(1, click, "推荐单位");
                    form(r).tab();
                } else {
                    form(r).tick(1, click);
                }
            }
            EXPECT_EQ(group_boxes(w.dw_1), c.after);
            EXPECT_EQ(changes, static_cast<int>(c.clicks.size()));
            EXPECT_EQ(w.l_tag, 1);
        });
    }
}

}  // namespace
