#pragma once
// The column save-as dialog as its tests see it: opened from the workbench's button, its lists
// read as the positions of their fields in the workbench's full column list.
#include <functional>
#include <string>

#include "runtime/dw/control/driver_actions.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace saveastest {

using namespace querytest;
using rt::ui::Window;

struct Dialog {
    AppRun& r;
    Window& w;

    rt::ui::DriverActions d() { return r.d.at("w_selitem_saveas"); }
    rt::dw::DataWindowActions list(const char* name) { return {d(), name}; }
    rt::dw::DataWindowControl& dw(const char* name) { return grid(w, name); }

    // The column name of a list row (the text after the first "/").
    std::string column(const char* name, long row) {
        std::string item = dw(name).get_item(row, "fieldname").to_text();
        return item.substr(item.find('/') + 1);
    }
    // The row of the left list that offers `column`; 0 when none.
    long row_of(const char* name, const std::string& column_name) {
        for (long row = 1; row <= dw(name).row_count(); ++row)
            if (column(name, row) == column_name) return row;
        return 0;
    }
    // Moves the fields to the right list, in this order, as a user does: a click, a press,
    // a move and a drop.
    void choose(std::initializer_list<const char*> columns) {
        for (const char* c : columns) {
            long row = row_of("dw_1", c);
            ASSERT_GT(row, 0) << c;
            list("dw_1").click(row);
            list("dw_1").press(row);
            list("dw_1").mouse_move();
            list("dw_selected").drop(0);
        }
    }
};

// Opens the dialog from the open workbench `query` and runs `work`; the dialog is left by
// "退出" afterwards when `work` left it open.
inline void with_saveas(AppRun& r, const std::function<void(Dialog&)>& work) {
    bool opened = false;
    r.d.expect_window("w_selitem_saveas", [&](Window& w) {
        opened = true;
        Dialog dialog{r, w};
        work(dialog);
        if (r.s.is_valid(&w)) dialog.d().click("cb_2");
    });
    r.d.at("w_query").click("cb_saveas");
    EXPECT_TRUE(opened) << "the dialog did not open";
}

}  // namespace saveastest
