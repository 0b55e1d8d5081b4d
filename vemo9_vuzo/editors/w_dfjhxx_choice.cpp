#include "vemo9_vuzo/editors/w_dfjhxx_choice.h"

#include <string>

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_dfjhxx_choice);

w_dfjhxx_choice::w_dfjhxx_choice(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("二级分类选择");
    lay_out();
    expose("ret", ret);
    open = [this] { opened(); };
    // A click beside the rows changes neither the highlight nor the answer.
    dw_1.clicked = [this](long row, const std::string&) {
        if (row < 1 || row > dw_1.row_count()) return;
        dw_1.select_row(0, false);
        dw_1.select_row(row, true);
        choose(row);
    };
    dw_1.doubleclicked = [this](long row, const std::string&) {
        if (row >= 1 && row <= dw_1.row_count()) choose(row);
    };
    cb_1.clicked = [this] {
        close_with_return(ret.is_null() ? rt::ui::Parm() : rt::ui::Parm(ret.text()));
    };
    cb_cancel.clicked = [this] {
        ret = rt::Value("");
        close_with_return(rt::ui::Parm(""));
    };
}

void w_dfjhxx_choice::lay_out() {
    using vemo9::from_pixels;
    geometry(from_pixels(100, 100, 420, 360));
    st_3.text("二级分类:");
    st_3.geometry(from_pixels(10, 12, 70, 20));
    st_2.geometry(from_pixels(84, 12, 320, 20));
    st_1.text("选择");
    st_1.geometry(from_pixels(10, 40, 60, 20));
    dw_1.geometry(from_pixels(10, 62, 392, 220));
    dw_1.border(rt::ui::Border::Lowered);
    dw_1.tab_order(10);
    cb_1.text("确定");
    cb_1.geometry(from_pixels(110, 294, 80, 26));
    cb_1.tab_order(20);
    cb_cancel.text("放弃");
    cb_cancel.geometry(from_pixels(220, 294, 80, 26));
    cb_cancel.tab_order(30);
}

void w_dfjhxx_choice::opened() {
    const std::string code = parm().text_or("");
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    rt::Value name = rt::Value::null(rt::Type::Text);
    sqlca.select_into("SELECT xxmc FROM zdxx WHERE zddm = 'item_126' AND xxdm = ?", {code}, name);
    st_2.text(sqlca.sqlcode() == 0 && !name.is_null() ? name.text() : "");
    dw_1.set_data_object("d_cdxx_dfjhxx");
    dw_1.set_trans_object(sqlca);
    // A failed retrieval has shown the database's report; the list stays empty.
    dw_1.retrieve(code);
    dw_1.select_row(0, false);
}

void w_dfjhxx_choice::choose(long row) {
    const rt::Value name = dw_1.get_item_string(row, "xxmc");
    const rt::Value code = dw_1.get_item_string(row, "item_41_1");
    ret = name.is_null() || code.is_null() ? rt::Value::null(rt::Type::Text)
                                           : rt::Value(name.text() + "/" + code.text());
}

}  // namespace vemo9_vuzo
