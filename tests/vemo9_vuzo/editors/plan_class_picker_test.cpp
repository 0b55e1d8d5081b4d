// The plan class picker: the source's name, its classes, the highlighted row and the answer,
// and the one split of an answer into class name and code.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "runtime/dw/control/driver_actions.h"
#include "tests/support/app_fixture.h"
#include "vemo9_vuzo/editors/plan_class_answer.h"
#include "vemo9_vuzo/editors/w_dfjhxx_choice.h"

namespace {

using vemo9_vuzo::w_dfjhxx_choice;
using vemo9test::AppRun;

void start(AppRun& r) {
    r.sql("delete from dfjhzdxx");
    r.sql(
        "insert into dfjhzdxx (item_126, item_41_1, xxmc) values "
        "('02', '01', 'A'), ('02', '02', 'B'), ('02', '03', NULL), ('03', '01', '国家/省部级')");
    r.start();
}

struct Seen {
    std::string source;
    long rows = 0;
    std::string highlighted;  // the highlighted rows' numbers
};

rt::ui::Parm pick(AppRun& r, const std::string& code,
                  const std::function<void(rt::dw::DataWindowActions&)>& clicks, const char* button,
                  Seen* seen = nullptr) {
    r.d.expect_window("w_dfjhxx_choice", [&](rt::ui::Window& window) {
        auto& w = dynamic_cast<w_dfjhxx_choice&>(window);
        rt::dw::DataWindowActions list(r.d.at("w_dfjhxx_choice"), "dw_1");
        clicks(list);
        if (seen) {
            seen->source = w.st_2.text();
            seen->rows = w.dw_1.row_count();
            for (long row = 1; row <= w.dw_1.row_count(); ++row)
                if (w.dw_1.is_selected(row)) seen->highlighted += std::to_string(row);
        }
        r.d.at("w_dfjhxx_choice").click(button);
    });
    rt::ui::Parm answer;
    r.s.user_action([&] { answer = r.s.open_with_parm("w_dfjhxx_choice", code); });
    return answer;
}

std::string shown(const rt::ui::Parm& p) {
    return p.is_null() ? "<null>" : p.text();
}

TEST(PlanClassPicker, AnswersTheLastClassClicked) {
    struct Case {
        const char* name;
        const char* code;
        std::function<void(rt::dw::DataWindowActions&)> clicks;
        const char* button;
        std::string answer, source;
        long rows;
        std::string highlighted;
    };
    using Actions = rt::dw::DataWindowActions;
    const std::vector<Case> cases = {
        {"one click", "02", [](Actions& l) { l.click(2, "xxmc"); }, "cb_1", "B/02", "部门计划", 3,
         "2"},
        {"none", "02", [](Actions&) {}, "cb_1", "", "部门计划", 3, ""},
        {"give up", "02", [](Actions& l) { l.click(1, "xxmc"); }, "cb_cancel", "", "部门计划", 3,
         "1"},
        {"two clicks", "02",
         [](Actions& l) {
             l.click(1, "xxmc");
             l.click(2, "item_41_1");
         },
         "cb_1", "B/02", "部门计划", 3, "2"},
        {"a click below the rows", "02",
         [](Actions& l) {
             l.click(1, "xxmc");
             l.click(0);
         },
         "cb_1", "A/01", "部门计划", 3, "1"},
        {"a double click", "02",
         [](Actions& l) {
             l.click(1, "xxmc");
             l.double_click(2, "xxmc");
         },
         "cb_1", "B/02", "部门计划", 3, "2"},
        {"a class without a name", "02", [](Actions& l) { l.click(3, "item_41_1"); }, "cb_1",
         "<null>", "部门计划", 3, "3"},
        {"an unknown source", "77", [](Actions&) {}, "cb_1", "", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r);
        Seen seen;
        EXPECT_EQ(shown(pick(r, c.code, c.clicks, c.button, &seen)), c.answer);
        EXPECT_EQ(seen.source, c.source);
        EXPECT_EQ(seen.rows, c.rows);
        EXPECT_EQ(seen.highlighted, c.highlighted);
    }
}

TEST(PlanClassAnswer, SplitsAtTheLastSlash) {
    struct Case {
        const char* answer;
        std::optional<std::pair<std::string, std::string>> split;
    };
    const Case cases[] = {
        {"B/02", std::pair{"B", "02"}},
        {"国家/省部级/0301", std::pair{"国家/省部级", "0301"}},
        {"", std::nullopt},
        {"无斜线", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        auto got = vemo9_vuzo::split_plan_class(c.answer);
        ASSERT_EQ(got.has_value(), c.split.has_value());
        if (got) {
            EXPECT_EQ(got->name, c.split->first);
            EXPECT_EQ(got->code, c.split->second);
        }
    }
}

}  // namespace
