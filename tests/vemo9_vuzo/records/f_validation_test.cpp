// The required-field check against the lists of `cgbtb`.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/decimal.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/function_registry.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::Value;
using rt::dw::DataWindow;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using vemo9test::AppRun;

// Through the registry, as the forms of the other library call it.
std::string f_validation(AppRun& r, DataWindow& dw, std::string_view form, long row) {
    return rt::ui::function<std::string(rt::ui::Session&, DataWindow&, std::string_view, long)>(
        "f_validation")(r.s, dw, form, row);
}

// A form of text, number and decimal columns; its list in `cgbtb` names a column with a
// trailing blank, a display name with blanks, a column the form lacks, and is stored out of
// checking order. Another form's list must not apply.
void add_form(AppRun& r) {
    rt::dw::add_definition("d_test_required", R"yaml(
columns:
  - {name: item_3, type: char(140)}
  - {name: item_9, type: char(140)}
  - {name: yy, type: "numeric(4,0)", validation: "number(gettext()) > 1900", message: 年份有误}
  - {name: item_5, type: "numeric(9,2)"}
  - {name: note, type: char(20)}
)yaml");
    r.sql(
        "insert into cgbtb (dwname, fddm, fdmc, xh) values "
        "('d_test_required', 'item_5', '金额', 5), ('d_test_required', 'yy', '年份', 3), "
        "('d_test_required', 'item_9', ' 第一完成单位 ', 2), "
        "('d_test_required', 'item_3 ', '成果名称', 1), "
        "('d_test_required', 'ghost', '不存在的字段', 4), ('d_other', 'note', '备注', 1)");
}

const ExpectedBox ghost_box{
    "系统提示", "必填项表中表单 d_test_required 的字段 ghost 不在表单中，检查时已跳过。",
    Icon::Exclamation};
ExpectedBox missing_box(const std::string& name) {
    return {"系统提示", name + "为必填项，不得为空！"};
}

TEST(RequiredFields, FirstMissingColumnInListOrder) {
    AppRun r;
    add_form(r);
    r.start();
    struct Case {
        const char* what;
        Value item_3, item_9, yy, item_5;
        const char* result;
        std::vector<ExpectedBox> boxes;
    };
    const Value filled = "有";
    const Value amount = rt::Decimal::from_parts(1250, 2);
    const std::vector<Case> cases = {
        {"all filled", filled, filled, 2004, amount, "null", {ghost_box}},
        {"two missing: the lower xh",
         Value(),
         "  ",
         2004,
         amount,
         "item_3",
         {missing_box("成果名称")}},
        {"blanks only", "   ", filled, 2004, amount, "item_3", {missing_box("成果名称")}},
        {"empty text", filled, "", 2004, amount, "item_9", {missing_box("第一完成单位")}},
        {"a text with a blank inside", " a b ", filled, 2004, amount, "null", {ghost_box}},
        {"number 0 is filled", filled, filled, 0, rt::Decimal(0), "null", {ghost_box}},
        {"null number", filled, filled, Value(), amount, "yy", {missing_box("年份")}},
        {"after the column the form lacks",
         filled,
         filled,
         2004,
         Value(),
         "item_5",
         {ghost_box, missing_box("金额")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataWindow dw("d_test_required");
        dw.insert_row(0);
        dw.insert_row(0);
        const Value values[] = {c.item_3, c.item_9, c.yy, c.item_5};
        for (int col = 1; col <= 4; ++col)
            ASSERT_EQ(dw.set_item(2, col, values[col - 1]), 1);
        for (const auto& box : c.boxes)
            r.d.expect_box(box);
        EXPECT_EQ(f_validation(r, dw, "d_test_required", 2), c.result);
        r.d.finish();
    }
    // A form without a list has no required fields.
    DataWindow dw("d_test_required");
    dw.insert_row(0);
    EXPECT_EQ(f_validation(r, dw, "d_no_list", 1), "null");
    r.d.at("w_login").click("p_4");
}

TEST(RequiredFields, PendingEditIsAcceptedFirst) {
    AppRun r;
    add_form(r);
    r.start();
    auto form = [](const char* column, const char* typed) {
        auto dw = std::make_unique<DataWindow>("d_test_required");
        dw->insert_row(0);
        dw->set_item(1, "item_3", "名称");
        dw->set_item(1, "item_9", "单位");
        dw->set_item(1, "yy", 2004);
        dw->set_row(1);
        dw->set_column(column);
        dw->edit_changed(typed);
        return dw;
    };
    // The typed text fills the field.
    auto dw = form("item_5", "12.5");
    r.d.expect_box(ghost_box);
    EXPECT_EQ(f_validation(r, *dw, "d_test_required", 1), "null");
    EXPECT_EQ(dw->get_item(1, "item_5"), Value(rt::Decimal::from_parts(125, 1)));
    // Typing blanks over a filled field empties it.
    dw = form("item_3", "   ");
    r.d.expect_box(missing_box("成果名称"));
    EXPECT_EQ(f_validation(r, *dw, "d_test_required", 1), "item_3");
    // A refused edit ends the check: the form has said why, the check says nothing more.
    dw = form("yy", "1800");
    std::vector<std::string> reports;
    dw->reporter = [&](const rt::dw::Report& report) { reports.push_back(report.text); };
    EXPECT_EQ(f_validation(r, *dw, "d_test_required", 1), "");
    EXPECT_EQ(reports, std::vector<std::string>{"年份有误"});
    // Row 0 or no rows: "null" at once, the pending edit left alone.
    dw = form("item_3", "   ");
    EXPECT_EQ(f_validation(r, *dw, "d_test_required", 0), "null");
    EXPECT_TRUE(dw->edit_pending());
    DataWindow empty("d_test_required");
    EXPECT_EQ(f_validation(r, empty, "d_test_required", 1), "null");
    r.d.at("w_login").click("p_4");
}

TEST(RequiredFields, AnUnreadableListIsAFailure) {
    AppRun r;
    add_form(r);
    r.sql("alter table cgbtb rename to cgbtb_old");
    r.start();
    DataWindow dw("d_test_required");
    dw.insert_row(0);
    r.d.expect_box({"系统提示", "无法读取必填项表 cgbtb，未能检查必填项：no such table: cgbtb",
                    Icon::Exclamation});
    EXPECT_EQ(f_validation(r, dw, "d_test_required", 1), "");
    r.d.at("w_login").click("p_4");
}

}  // namespace
