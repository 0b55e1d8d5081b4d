// Closing the intellectual-property form: the patents of a form code that declared none go
// when the changes are discarded, and a status that needs a reason keeps the editor open.
#include <gtest/gtest.h>

#include <optional>

#include "section_checks_fixture.h"

namespace {

using namespace checkstest;
using overviewtest::key_a;
using overviewtest::key_s;
using rt::Value;
using sectiontest::form;
using sectiontest::property;
using sectiontest::question;
using sectiontest::stored;
using sectiontest::with_section;
using vemo9_vuzo::w_single_input;
using vemo9test::AppRun;

const Patents two_patents = {{"1", "1"}, {"2", "2"}};

TEST(PropertyClose, DiscardedChangesTakeThePatentsOfAFormCodeThatDeclaredNone) {
    struct Case {
        const char* name;
        Value item_51;
        bool deleted;
        bool required_empty = false;  // a required column keeps the editor open afterwards
        const char* fault = nullptr;  // SQL that makes the clean-up fail
    };
    const std::vector<Case> cases = {
        {"the bare code 3", Value("3"), true},
        {"empty", Value(""), true},
        {"blanks", Value("  "), true},
        {"never stored", no_text(), false},
        {"a patent declared", Value("1;"), false},
        {"the older patent code", Value("2"), false},
        {"a required column then keeps the editor open", Value(""), true, true},
        {"the database refuses: both kept, closing goes on", Value(""), false, false,
         "create trigger keep before delete on zlqk begin select raise(abort, '不许删'); end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        if (c.required_empty)
            r.sql(
                "insert into cgbtb (dwname, fddm, fdmc, xh) values (?, 'zhjlbc', "
                "'转化的奖励和报酬', "
                "1)",
                {property});
        sectiontest::start(r);
        store_all(r, key_a,
                  {{"item_51", c.item_51}, {"item_51_2", Value(1L)}, {"item_51_3", Value(1L)}});
        store_all(r, key_s, {{"item_51_2", Value(1L)}});
        store_patents(r, key_a, two_patents);
        store_patents(r, key_s, two_patents);
        if (c.fault) r.sql(c.fault);
        with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
            EXPECT_TRUE(form(r).type(1, "zytj_qt_sm", "改了"));
            r.d.expect_box(question(2));
            if (c.fault) r.d.expect_box({rt::dw::db_error_title, "不许删", rt::ui::Icon::StopSign});
            if (c.required_empty) r.d.expect_box(sectiontest::required("转化的奖励和报酬"));
            r.d.at("w_single_input").click("cb_close");
            EXPECT_EQ(w.is_open(), c.required_empty);
            w.close();
        });
        EXPECT_EQ(patent_count(r, key_a), c.deleted ? 0 : 2);
        EXPECT_EQ(stored(r, key_a, "item_51_2"), c.deleted ? "0" : "1");
        EXPECT_EQ(stored(r, key_a, "item_51_3"), c.deleted ? "0" : "1");
        EXPECT_EQ(stored(r, key_a, "zytj_qt_sm"), "<null>");
        EXPECT_EQ(patent_count(r, key_s), 2);
        EXPECT_EQ(stored(r, key_s, "item_51_2"), "1");
    }
}

TEST(PropertyClose, AStatusThatNeedsAReasonKeepsTheEditorOpen) {
    const rt::ui::ExpectedBox no_nonuse{"错误提示", "必须指定未应用原因"};
    const rt::ui::ExpectedBox no_stop{"错误提示", "必须指定应用后停用原因"};
    struct Case {
        const char* name;
        Cells stored;
        Cells entered;              // set in the form
        std::optional<int> answer;  // the question's answer when the form was changed
        std::vector<rt::ui::ExpectedBox> boxes;
        bool closes;
    };
    const Cells not_applied = {{"item_32", Value("3")}, {"item_32_1", Value("")}};
    const Cells stopped = {{"item_32", Value("2")}, {"tyyyfl", Value("")}};
    const std::vector<Case> cases = {
        {"not applied, no reason, no change", not_applied, {}, {}, {no_nonuse}, false},
        {"changed, No: a box ticked in the form is not read",
         not_applied,
         {{"nouse1", Value("1")}},
         2,
         {no_nonuse},
         false},
        {"changed to applied, No", not_applied, {{"item_32", Value("1")}}, 2, {}, true},
        {"changed, Yes: the save packs the reason",
         not_applied,
         {{"nouse2", Value("1")}},
         1,
         {sectiontest::saved_box()},
         true},
        {"unchanged, the boxes give a reason", not_applied, {{"nouse3", Value("1")}}, {}, {}, true},
        {"not applied, no reason ever stored", {{"item_32", Value("3")}}, {}, {}, {}, true},
        {"stopped, no reason, no change", stopped, {}, {}, {no_stop}, false},
        {"stopped, unchanged, the boxes give a reason",
         stopped,
         {{"nouse2_4", Value("1")}},
         {},
         {},
         true},
        {"no status", {{"item_32_1", Value("")}}, {}, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        sectiontest::start(r);
        store_all(r, key_a, c.stored);
        with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
            enter_all(w, c.entered);
            if (c.answer) {
                w.l_tag = 1;
                r.d.expect_box(question(*c.answer));
            }
            for (const auto& box : c.boxes)
                r.d.expect_box(box);
            r.d.at("w_single_input").click("cb_close");
            EXPECT_EQ(w.is_open(), !c.closes);
            w.close();
        });
        if (c.answer == 1) {
            EXPECT_EQ(stored(r, key_a, "item_32_1"), "2;");
        }
    }
}

}  // namespace
