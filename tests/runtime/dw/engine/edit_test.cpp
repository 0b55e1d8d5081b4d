// The pending edit, validation and the item events.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/base/convert.h"
#include "runtime/base/strings.h"
#include "runtime/dw/datawindow.h"

using namespace rt::dw;
using rt::Value;

namespace {

constexpr std::string_view kForm = R"yaml(
columns:
  - {name: unit_name, type: char(150), tab: 10, x: 130, y: 8, width: 300, heading: 单位名称：}
  - {name: unit_code, type: char(3), tab: 30, x: 130, width: 40, heading: 单位代码：,
     validation: "counted(len( trim(gettext()) ) = 3)", message: 单位代码必须为三位！！！}
  - {name: unit_zip, type: char(10), tab: 20, x: 130, width: 60, edit: {limit: 6},
     validation: "isNumber(gettext())", message: 邮政编码为数字}
  - {name: price, type: "numeric(9,2)", tab: 40, x: 130, width: 60, heading: 单价：,
     validation: "counted(isnull(gettext()) or number(gettext()) >= 0)"}
  - {name: qty, type: integer, tab: 50, x: 130, width: 60}
  - {name: memo, type: char(10), tab: 60, x: 130, width: 60, empty_is_null: true}
  - {name: flag, type: char(1), tab: 70, x: 130, width: 20,
     edit: {style: checkbox, on: "1", off: "0"}}
  - {name: hidden, type: char(5)}
)yaml";

// The events in the order they ran, as "name(row,column,data)".
struct Log {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
};

class Edit : public ::testing::Test {
  protected:
    void SetUp() override {
        dw.reporter = reports.reporter();
        dw.events.itemchanged = [this](long row, const std::string& col, const std::string& d) {
            log.add("itemchanged(" + std::to_string(row) + "," + col + "," + d + ")");
            log.add("  getcolumnname=" + dw.get_column_name() + " gettext=" + dw.get_text());
            return itemchanged_answer;
        };
        dw.events.itemerror = [this](long row, const std::string& col, const std::string& d) {
            log.add("itemerror(" + std::to_string(row) + "," + col + "," + d + ")");
            return itemerror_answer;
        };
        dw.events.editchanged = [this](long, const std::string& col, const std::string& d) {
            log.add("editchanged(" + col + "," + d + ")");
        };
        dw.events.rowfocuschanging = [this](long from, long to) {
            log.add("rowfocuschanging(" + std::to_string(from) + "," + std::to_string(to) + ")");
            return refuse_row_change ? 1 : 0;
        };
        dw.events.rowfocuschanged = [this](long row) {
            log.add("rowfocuschanged(" + std::to_string(row) + ")");
        };
        dw.events.itemfocuschanged = [this](long row, const std::string& col) {
            log.add("itemfocuschanged(" + std::to_string(row) + "," + col + ")");
        };
        dw.insert_row(0);
        dw.insert_row(0);
        log.lines.clear();
    }
    // Types `text` into `column` of the current row (the focus moves there first).
    void type(const char* column, const char* text) {
        dw.set_column(column);
        log.lines.clear();
        dw.edit_changed(text);
    }

    DataWindow dw{dwtest::define(kForm)};
    dwtest::Reports reports;
    Log log;
    int itemchanged_answer = 0;
    int itemerror_answer = 0;
    bool refuse_row_change = false;
};

// Counts its evaluations and gives its argument: a rule wrapped in it shows when it runs.
int rule_runs = 0;
const bool counted_registered =
    rt::dw::expr::functions().add({.name = "counted",
                                   .min_args = 1,
                                   .max_args = 1,
                                   .params = {rt::dw::expr::Kind::Bool},
                                   .result = rt::dw::expr::Kind::Bool,
                                   .fn =
                                       [](rt::dw::expr::Args a, const rt::dw::expr::Env&) {
                                           ++rule_runs;
                                           return *a[0];
                                       },
                                   .null_gives_null = false});

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(Edit, TheDefaultMessageNamesTheColumnsHeading) {
    EXPECT_EQ(DataWindow::default_item_error("单价："), "输入的值不符合“单价”的要求，请重新输入！");
}

TEST_F(Edit, AnAcceptedEditIsStoredAfterItemchanged) {
    EXPECT_EQ(dw.get_column_name(), "unit_name");  // the first column in tab order
    type("unit_name", "甲单位");
    EXPECT_EQ(dw.get_text(), "甲单位");
    EXPECT_TRUE(dw.edit_pending());
    EXPECT_EQ(dw.accept_text(), 1);
    EXPECT_EQ(log.lines, (Lines{"editchanged(unit_name,甲单位)", "itemchanged(1,unit_name,甲单位)",
                                "  getcolumnname=unit_name gettext=甲单位"}));
    EXPECT_EQ(dw.get_item_string(1, "unit_name"), Value("甲单位"));
    EXPECT_EQ(dw.get_item_status(1, 0), RowStatus::NewModified);
    EXPECT_FALSE(dw.edit_pending());
    EXPECT_EQ(dw.accept_text(), 1);  // nothing pending: nothing happens
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(Edit, ARefusedRuleShowsItsMessageKeepsTheTextAndTheFocus) {
    dw.set_item(1, "unit_code", Value("001"));
    type("unit_code", "12");
    EXPECT_EQ(dw.accept_text(), -1);
    EXPECT_EQ(log.lines, (Lines{"editchanged(unit_code,12)", "itemerror(1,unit_code,12)"}));
    EXPECT_EQ(reports.texts(), (Lines{"单位代码必须为三位！！！"}));
    EXPECT_EQ(reports.items[0].kind, Report::Kind::ItemError);
    EXPECT_EQ(dw.get_text(), "12");                               // the typed text stays
    EXPECT_EQ(dw.get_item_string(1, "unit_code"), Value("001"));  // the old value is kept
    EXPECT_EQ(dw.set_row(2), -1);                                 // and the focus stays
    EXPECT_EQ(dw.get_row(), 1);
    dw.edit_changed("123");
    EXPECT_EQ(dw.set_row(2), 1);
    EXPECT_EQ(dw.get_item_string(1, "unit_code"), Value("123"));
    EXPECT_EQ(dw.get_row(), 2);
}

TEST_F(Edit, ItemerrorAnswersDecideWhatBecomesOfARefusedEdit) {
    struct Case {
        int answer;
        int accept;
        const char* stored;
        bool pending;
        std::size_t messages;
    } cases[] = {
        {0, -1, "001", true, 1},  // message, text and focus stay
        {1, -1, "001", true, 0},  // silently
        {2, 1, "12", false, 0},   // the value is taken all the same
        {3, 1, "001", false, 0},  // the edit is dropped, the focus may move
    };
    for (const auto& c : cases) {
        dw.set_item(1, "unit_code", Value("001"));
        reports.items.clear();
        itemerror_answer = c.answer;
        type("unit_code", "12");
        EXPECT_EQ(dw.accept_text(), c.accept) << c.answer;
        EXPECT_EQ(dw.get_item_string(1, "unit_code"), Value(c.stored)) << c.answer;
        EXPECT_EQ(dw.edit_pending(), c.pending) << c.answer;
        EXPECT_EQ(reports.items.size(), c.messages) << c.answer;
        dw.discard_edit();
    }
}

TEST_F(Edit, ItemchangedAnswersRejectOrKeepWhatTheScriptWrote) {
    // 1: rejected; itemerror follows with the column's message, or the default one.
    itemchanged_answer = 1;
    type("unit_name", "乙");
    EXPECT_EQ(dw.accept_text(), -1);
    EXPECT_EQ(log.lines.back(), "itemerror(1,unit_name,乙)");
    EXPECT_EQ(reports.texts(), (Lines{"输入的值不符合“单位名称”的要求，请重新输入！"}));
    EXPECT_TRUE(dw.get_item_string(1, "unit_name").is_null());
    dw.discard_edit();
    // 2: what the script wrote stays, the edit is dropped, the focus may move.
    itemchanged_answer = 2;
    dw.events.itemchanged = [this](long row, const std::string&, const std::string&) {
        dw.set_item(row, "unit_name", Value("脚本写的"));
        return 2;
    };
    type("unit_name", "丙");
    EXPECT_EQ(dw.accept_text(), 1);
    EXPECT_EQ(dw.get_item_string(1, "unit_name"), Value("脚本写的"));
    EXPECT_FALSE(dw.edit_pending());
}

TEST_F(Edit, AcceptTextInsideItemchangedStoresWithoutValidatingAgain) {
    int calls = 0;
    dw.events.itemchanged = [&](long row, const std::string&, const std::string&) {
        ++calls;
        EXPECT_EQ(dw.accept_text(), 1);
        EXPECT_EQ(dw.get_item_string(row, "unit_code"), Value("abc"));
        return 0;
    };
    type("unit_code", "abc");
    rule_runs = 0;
    EXPECT_EQ(dw.accept_text(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rule_runs, 1);
    EXPECT_EQ(dw.get_item_string(1, "unit_code"), Value("abc"));
}

TEST_F(Edit, EmptiedEditsAndTypedNumbers) {
    dw.set_item(1, "price", Value(5));
    dw.set_item(1, "qty", Value(5));
    dw.set_item(1, "unit_name", Value("甲"));
    dw.set_item(1, "memo", Value("备注"));
    struct Case {
        const char* column;
        const char* text;
        int accept;
        const char* stored;  // nullptr: null
    } cases[] = {
        {"price", "", 1, nullptr},  // an emptied number is null (the rule sees null)
        {"qty", "", 1, nullptr},         {"unit_name", "", 1, ""},  // an emptied text is ""
        {"memo", "", 1, nullptr},         // unless the column stores null for it
        {"price", "12.345", 1, "12.35"},  // kept at the column's scale
        {"price", "-1", -1, "12.35"},     // refused by the rule
        {"qty", "3.5", -1, nullptr},      // not a whole number
        {"qty", " 42 ", 1, "42"},
    };
    for (const auto& c : cases) {
        type(c.column, c.text);
        EXPECT_EQ(dw.accept_text(), c.accept) << c.column << " '" << c.text << "'";
        Value v = dw.get_item(1, c.column);
        if (c.stored)
            EXPECT_EQ(v.to_text(), c.stored) << c.column << " '" << c.text << "'";
        else
            EXPECT_TRUE(v.is_null()) << c.column << " '" << c.text << "'";
        dw.discard_edit();
    }
}

TEST_F(Edit, NonNumericTextIsRefusedBeforeTheRuleRuns) {
    type("price", "十二");
    rule_runs = 0;
    EXPECT_EQ(dw.accept_text(), -1);
    EXPECT_EQ(rule_runs, 0);
    EXPECT_EQ(reports.texts(), (Lines{"输入的值不符合“单价”的要求，请重新输入！"}));
}

TEST_F(Edit, AValueTooWideForItsColumnIsRefusedWithTheRulesMessageWhereTheRuleRefusesIt) {
    dw.set_item(1, "unit_code", Value("001"));
    dw.set_item(1, "unit_zip", Value("100081"));
    dw.set_item(1, "price", Value(5));
    dw.set_item(1, "memo", Value("备注"));
    dw.set_item(1, "unit_name", Value("甲"));
    struct Case {
        const char* column;
        const char* text;
        const char* message;  // the message, or a part of it
    } cases[] = {
        // four GBK bytes in char(3): the rule counts them too and refuses
        {"unit_code", "中文", "单位代码必须为三位！！！"},
        {"unit_zip", "1234567890a", "邮政编码为数字"},            // refused by both
        {"unit_zip", "12345678901", "“unit_zip”超过 10 个字节"},  // the rule accepts it
        {"price", "-100000000", "输入的值不符合“单价”的要求，请重新输入！"},
        {"price", "100000000", "“单价”超出 7 位整数"},
        {"memo", "12345678901", "超过 10 个字节"},  // no rule
        {"unit_name", "😀", "GBK"},                  // never reaches a rule
    };
    for (const auto& c : cases) {
        Value before = dw.get_item(1, c.column);
        type(c.column, c.text);
        reports.items.clear();
        EXPECT_EQ(dw.accept_text(), -1) << c.column << " " << c.text;
        ASSERT_EQ(reports.items.size(), 1u) << c.column << " " << c.text;
        EXPECT_NE(reports.items[0].text.find(c.message), std::string::npos)
            << c.column << " " << c.text << ": " << reports.items[0].text;
        EXPECT_EQ(dw.get_item(1, c.column), before) << c.column << " " << c.text;
        dw.discard_edit();
    }
}

TEST_F(Edit, ScriptWritesBypassRulesAndRaiseNothing) {
    EXPECT_EQ(dw.set_item(1, "unit_code", Value("1")), 1);
    dw.insert_row(0);
    dw.set_sort("unit_code A");
    dw.sort();
    dw.reset();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Edit, AnUnchangedValueIsAcceptedWithoutEvents) {
    dw.set_item(1, "unit_code", Value("001"));
    type("unit_code", "001");
    EXPECT_EQ(dw.accept_text(), 1);
    EXPECT_EQ(log.lines, Lines{"editchanged(unit_code,001)"});
}

TEST_F(Edit, ACheckBoxClickIsAnEditAcceptedAtOnce) {
    for (Value v : {Value(), Value(" "), Value("2"), Value("0")}) {
        dw.set_item(1, "flag", v);
        EXPECT_FALSE(dw.check_box_ticked(1, "flag")) << v;
        EXPECT_EQ(dw.check_box_click_value(1, "flag"), "1");
    }
    dw.set_column("flag");
    log.lines.clear();
    EXPECT_EQ(dw.choose("1"), EditOutcome::Accepted);
    EXPECT_EQ(log.lines.front(), "itemchanged(1,flag,1)");
    EXPECT_EQ(dw.get_item_string(1, "flag"), Value("1"));
    EXPECT_TRUE(dw.check_box_ticked(1, "flag"));
    EXPECT_EQ(dw.check_box_click_value(1, "flag"), "0");
}

TEST_F(Edit, FocusMovesRunTheirEventsInOrderAndARefusalStopsThem) {
    dw.set_column("unit_name");
    log.lines.clear();
    EXPECT_EQ(dw.move_focus(2, dw.column_index("unit_code")), 1);
    EXPECT_EQ(log.lines, (Lines{"rowfocuschanging(1,2)", "rowfocuschanged(2)",
                                "itemfocuschanged(2,unit_code)"}));
    log.lines.clear();
    type("unit_code", "1");  // a refused pending edit stops the move
    log.lines.clear();
    EXPECT_EQ(dw.move_focus(1, dw.column_index("unit_name")), -1);
    EXPECT_EQ(log.lines, Lines{"itemerror(2,unit_code,1)"});
    EXPECT_EQ(dw.get_row(), 2);
    EXPECT_EQ(dw.get_column_name(), "unit_code");
    dw.discard_edit();
    refuse_row_change = true;
    log.lines.clear();
    EXPECT_EQ(dw.set_row(1), -1);
    EXPECT_EQ(log.lines, Lines{"rowfocuschanging(2,1)"});
    EXPECT_EQ(dw.get_row(), 2);
    refuse_row_change = false;
    log.lines.clear();
    EXPECT_EQ(dw.set_column("unit_code"), 1);  // no change: no event
    EXPECT_EQ(dw.set_column("nosuch"), -1);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(dw.tab_order(),
              (std::vector<int>{0, 2, 1, 3, 4, 5, 6}));  // by tab number; `hidden` not reachable
}

TEST_F(Edit, AScriptErrorInAHandlerEndsThatHandlerOnly) {
    dw.events.itemchanged = [](long, const std::string&, const std::string&) -> int {
        throw rt::ScriptError("数据窗口没有第 9 行");
    };
    type("unit_name", "丁");
    EXPECT_EQ(dw.accept_text(), 1);
    EXPECT_EQ(dw.get_item_string(1, "unit_name"), Value("丁"));
    ASSERT_EQ(reports.items.size(), 1u);
    EXPECT_EQ(reports.items[0].kind, Report::Kind::ScriptError);
    EXPECT_EQ(reports.items[0].text, "数据窗口没有第 9 行");
}
