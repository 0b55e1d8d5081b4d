#include "vemo9/import/w_jgxz.h"

#include "runtime/base/strings.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_jgxz);

w_jgxz::w_jgxz(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("");
    geometry({700, 500, 1900, 1500});
    st_1.text_colour(rt::ui::rgb(255, 0, 0));
    st_1.geometry({60, 40, 1760, 80});
    dw_1.set_data_object("d_userlist_sjdr");
    dw_1.vscroll_bar(true);
    dw_1.live_scroll(true);
    dw_1.geometry({60, 140, 1760, 1060});
    cb_1.text("确定");
    cb_1.geometry({560, 1250, 300, 100});
    cb_2.text("取消");
    cb_2.geometry({1000, 1250, 300, 100});

    open = [this] { open_list(); };
    dw_1.clicked = [this](long, const std::string&) { highlight_current(); };
    dw_1.doubleclicked = [this](long, const std::string&) { highlight_current(); };
    dw_1.rowfocuschanged = [this](long) { highlight_current(); };
    cb_1.clicked = [this] { confirm(); };
    cb_2.clicked = [this] { cancel(); };
    // The close box answers as "取消".
    close_event = [this] {
        if (!answered_) empty_texts();
    };
}

void w_jgxz::open_list() {
    auto& sqlca = session().app<Application>().sqlca;
    dw_1.set_trans_object(sqlca);
    dw_1.retrieve();
    st_1.text("请选择本次上报成果归并机构");
    rt::Value code;
    rt::Value name;
    sqlca.select_into("SELECT unit_code, unit_name FROM userid", {}, code, name);
    dw_1.insert_row(1);
    dw_1.set_item(1, "unit_code", code);
    dw_1.set_item(1, "unit_name", name);
    dw_1.select_row(0, false);
    rt::ui::Window& owner = session().get("w_sjdr_copy");
    std::string wanted = owner.var("dwsx").to_text() == "wcdw"
                             ? rt::upper(code.to_text())
                             : rt::upper(owner.var("importjgdm").to_text());
    // Compared in code: the package's name never becomes part of an expression.
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        if (rt::upper(dw_1.get_item_string(row, "unit_code").to_text()) == wanted) {
            dw_1.set_row(row);
            highlight_current();
            break;
        }
    }
}

void w_jgxz::highlight_current() {
    dw_1.select_row(0, false);
    dw_1.select_row(dw_1.get_row(), true);
}

void w_jgxz::write(const char* text, const std::string& value) {
    session().get("w_sjdr_copy").control(text).text(value);
}

void w_jgxz::confirm() {
    long row = dw_1.get_row();
    if (row <= 0) {
        if (session().message_box("提示信息", "没有机构单位被选中", rt::ui::Icon::Exclamation,
                                  rt::ui::Buttons::OkCancel, 2) == 2)
            cancel();
        return;
    }
    std::string code = rt::trim(dw_1.get_item_string(row, "unit_code").to_text());
    if (session().get("w_sjdr_copy").var("dwsx").to_text() == "cgjg") {
        write("st_jgdm", code);
        write("st_jgmc", rt::trim(dw_1.get_item_string(row, "unit_name").to_text()));
    } else {
        write("st_wcdw", code);
    }
    answered_ = true;
    close();
}

void w_jgxz::empty_texts() {
    for (const char* text : {"st_jgdm", "st_wcdw", "st_jgmc"})
        write(text, "");
}

void w_jgxz::cancel() {
    answered_ = true;
    empty_texts();
    close();
}

}  // namespace vemo9
