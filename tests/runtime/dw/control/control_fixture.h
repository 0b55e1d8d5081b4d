#pragma once
// A window with a grid dw_1 (external rows), an edit and a button, whose DataWindow handlers
// write every event into the run's log as "name(args)"; a fixture that opens it.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/window_registry.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace dwctltest {

// Codes of three digits; a protected name in the row whose qty is 3; a check box; a code list
// and a drop-down DataWindow; a number column with a rule and no message; a display-only
// field; the qty column outside the tab order.
inline constexpr const char* kGrid = R"yaml(
style: grid
columns:
  - {name: code, type: char(3), heading: 代码, width: 60, tab: 10,
     validation: "len(trim(gettext())) = 3", message: 代码必须为三位！}
  - {name: name, type: char(20), heading: 名称, width: 120, tab: 20,
     protect: "if(qty = 3, 1, 0)"}
  - {name: flag, type: char(1), heading: 标志, width: 40, tab: 30,
     edit: {style: checkbox, on: "1", off: "0"}}
  - {name: sex, type: char(1), heading: 性别, width: 40, tab: 40,
     edit: {style: dropdownlist, codes: [[男, "0"], [女, "1"], [清除选择, " "]]}}
  - {name: prov, type: char(2), heading: 省份, width: 80, tab: 50,
     edit: {style: dddw, child: d_t_provinces, display: pname, data: pcode, width_percent: 150}}
  - {name: price, type: "numeric(9,2)", heading: 单价：, width: 60, tab: 60,
     validation: "isnull(gettext()) or number(gettext()) >= 0"}
  - {name: memo, type: char(10), heading: 备注, width: 60, tab: 70,
     edit: {style: edit, display_only: true}}
  - {name: qty, type: integer, heading: 数量, width: 40}
rows:
  - ["001", 甲, "0", "0", "11", 1, a, 1]
  - ["002", 乙, "1", "1", "12", 2, b, 2]
  - ["003", 丙, " ", ~, ~, 3, c, 3]
)yaml";

inline constexpr const char* kProvinces = R"yaml(
columns:
  - {name: pcode, type: char(2), width: 30}
  - {name: pname, type: char(20), width: 100}
rows:
  - ["11", 北京市]
  - ["12", 天津市]
  - ["13", 河北省]
)yaml";

inline std::string call(const std::string& event, const std::string& args) {
    return event + "(" + args + ")";
}

class w_t_grid : public uitest::LoggingWindow {
  public:
    explicit w_t_grid(rt::ui::Session& s) : LoggingWindow(s) {
        kind(rt::ui::WindowKind::Popup);
        title("单位信息");
        dw_1.tab_order(10);
        sle_1.tab_order(20);
        cb_1.tab_order(30);
        dw_1.set_data_object("d_t_grid");
        using S = const std::string&;
        auto n = [](long v) { return std::to_string(v); };
        dw_1.clicked = [=, this](long row, S dwo) { note(call("clicked", n(row) + "," + dwo)); };
        dw_1.doubleclicked = [=, this](long row, S dwo) {
            note(call("doubleclicked", n(row) + "," + dwo));
        };
        dw_1.itemchanged = [=, this](long row, S col, S data) {
            note(call("itemchanged", n(row) + "," + col + "," + data));
            if (itemchanged_answer == 2) dw_1.set_item(row, col, rt::Value("由脚本"));
            return itemchanged_answer;
        };
        dw_1.itemerror = [=, this](long row, S col, S data) {
            note(call("itemerror", n(row) + "," + col + "," + data));
            return 0;
        };
        dw_1.editchanged = [=, this](long row, S col, S data) {
            note(call("editchanged", n(row) + "," + col + "," + data));
        };
        dw_1.rowfocuschanged = [=, this](long row) { note(call("rowfocuschanged", n(row))); };
        dw_1.itemfocuschanged = [=, this](long row, S col) {
            note(call("itemfocuschanged", n(row) + "," + col));
        };
        dw_1.getfocus = [this] { note("getfocus"); };
        dw_1.losefocus = [this] { note("losefocus"); };
        dw_1.processenter = [this] {
            if (!enter_as_tab) return 0;
            note("processenter");
            dw_1.send_tab();
            return 1;
        };
        cb_1.clicked = [this] { note("cb_1.clicked"); };
    }

    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    int itemchanged_answer = 0;
    bool enter_as_tab = false;
};

class GridTest : public uitest::UiTest {
  protected:
    GridTest() {
        rt::dw::add_definition("d_t_provinces", kProvinces);
        rt::dw::add_definition("d_t_grid", kGrid);
    }
    // Opens w_t_grid (dw_1 has the focus, at row 1, column code) with an empty log.
    w_t_grid& open() {
        s.open("w_t_grid");
        auto& w = *s.find<w_t_grid>("w_t_grid");
        log().clear();
        return w;
    }
    // The box of a refused entry.
    static rt::ui::ExpectedBox refusal(std::string text) {
        return {"单位信息", std::move(text), rt::ui::Icon::Exclamation};
    }

    rt::dw::DataWindowActions dw{d, "dw_1"};
};

}  // namespace dwctltest
