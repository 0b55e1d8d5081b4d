// Closing the overview editor: the question about unsaved changes, the save it runs, and the
// required-field check that keeps the editor open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save_fixture.h"

namespace {

using namespace overviewtest;
using rt::Value;
using rt::ui::ExpectedBox;
using vemo9_vuzo::w_single_input_cgkg;
using vemo9test::AppRun;

TEST(OverviewClose, ClosesOnlyWhenSavedOrComplete) {
    const ExpectedBox required{"系统提示", "批准登记号为必填项，不得为空！"};
    const ExpectedBox short_summary{"系统提示信息", "成果简介请不少于150字,不超过2000字"};
    struct Case {
        const char* what;
        Value stored_120;
        const char* typed;  // into item_120; nullptr: nothing changed
        bool summary_too_short;
        std::vector<ExpectedBox> boxes;
        bool closes;
        const char* item_120;  // stored afterwards
    };
    const std::vector<Case> cases = {
        {"no change, filled", "K1", nullptr, false, {}, true, "K1"},
        {"no change, never filled",
         Value::null(rt::Type::Text),
         nullptr,
         false,
         {required},
         false,
         "<null>"},
        {"changed, No, filled", "K1", "K2", false, {close_question(2)}, true, "K1"},
        {"changed, No, emptied", "K1", "", false, {close_question(2), required}, false, "K1"},
        {"changed, Yes, saved", "K1", "K2", false, {close_question(1), saved()}, true, "K2"},
        {"changed, Yes, emptied: the save's own check",
         "K1",
         "",
         false,
         {close_question(1), required},
         false,
         "K1"},
        {"changed, Yes, the save refused",
         "K1",
         "K2",
         true,
         {close_question(1), short_summary},
         false,
         "K1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        r.sql("insert into cgbtb (dwname, fddm, fdmc, xh) values (?, 'item_120', '批准登记号', 2)",
              {form_a});
        start_with_saveable_records(r);
        store(r, key_a, "item_120", c.stored_120);
        if (c.summary_too_short) store(r, key_a, "item_13_1", han(10));
        with_editor(r, key_a, [&](w_single_input_cgkg& w) {
            auto editor = r.d.at("w_single_input_cgkg");
            if (c.typed) {
                ASSERT_TRUE(rt::dw::DataWindowActions(editor, "dw_1").type(1, "item_120", c.typed));
            }
            for (const auto& box : c.boxes)
                r.d.expect_box(box);
            editor.click("cb_close");
            EXPECT_EQ(w.is_open(), !c.closes);
            if (w.is_open()) {
                EXPECT_EQ(w.l_tag, c.typed ? 1 : 0);
                w.close();
            }
        });
        EXPECT_EQ(stored(r, key_a, "item_120"), c.item_120);
    }
}

}  // namespace
