#include "vemo9_vuzo/units/w_unitexpert.h"

#include <algorithm>
#include <cstdint>

#include "runtime/base/strings.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/f_validation.h"

namespace vemo9_vuzo {

RT_WINDOW(w_unitexpert);

namespace {

constexpr const char* save_title = "系统信息";

bool blank(const rt::Value& v) {
    return v.is_null() || rt::trim(v.text()).empty();
}

}  // namespace

w_unitexpert::w_unitexpert(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("学术带头人（技术专家）");
    lay_out();
    dw_1.set_data_object("d_unitexpert");
    expose("l_tag", l_tag);
    expose("unitcode", unitcode);
    dw_1.dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer, long) {
        db_error_ = text;
        return 1;
    };
    // Edits are changes too: "退出" asks about them.
    dw_1.editchanged = [this](long, const std::string&, const std::string&) { l_tag = 1; };
    dw_1.itemchanged = [this](long, const std::string&, const std::string&) {
        l_tag = 1;
        return 0;
    };
    open = [this] { open_list(); };
    cb_add.clicked = [this] { add(); };
    cb_del.clicked = [this] { remove(); };
    cb_save.clicked = [this] { save(); };
    cb_exit.clicked = [this] { exit(); };
}

void w_unitexpert::lay_out() {
    geometry({5, 112, 3493, 1892});
    const rt::ui::Font bold{.face = "宋体", .size = 9, .weight = 700};
    st_1.text("单位名称");
    st_1.font(bold);
    st_1.text_colour(rt::ui::rgb(0, 0, 255));
    st_1.enabled(false);
    st_1.geometry({50, 40, 283, 76});
    sle_1.font(bold);
    sle_1.text_colour(rt::ui::rgb(0, 0, 255));
    sle_1.geometry({379, 32, 987, 88});
    sle_1.tab_order(50);
    gb_1.geometry({1943, 0, 1321, 152});
    cb_add.text("新增");
    cb_add.geometry({1984, 36, 261, 92});
    cb_add.tab_order(40);
    cb_del.text("删除");
    cb_del.geometry({2272, 32, 261, 96});
    cb_del.tab_order(30);
    cb_save.text("存储");
    cb_save.geometry({2546, 32, 261, 96});
    cb_save.tab_order(10);
    cb_exit.text("退出");
    cb_exit.geometry({2976, 32, 261, 96});
    cb_exit.tab_order(20);
    dw_1.geometry({23, 196, 3424, 1504});
    dw_1.live_scroll(true);
    dw_1.hscroll_bar(false);  // the code and the stored birth date lie beyond the right edge
    dw_1.tab_order(60);
}

void w_unitexpert::open_list() {
    std::string p = parm().is_text() ? parm().text() : std::string();
    if (rt::pos(p, "%") > 0) {
        unitcode = rt::before_first(p, "%");
        sle_1.text(rt::after_first(p, "%"));
    }
    dw_1.set_trans_object(session().app<vemo9::Application>().sqlca);
    dw_1.retrieve(unitcode);
}

void w_unitexpert::add() {
    l_tag = 1;
    // After the highest serial of the list, which a gap left by an import does not repeat.
    std::int64_t serial = 0;
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        rt::Value v = dw_1.get_item(row, "item_187");
        if (!v.is_null()) serial = std::max(serial, v.as_long());
    }
    long row = dw_1.insert_row(0);
    dw_1.scroll_to_row(row);
    dw_1.set_item(row, "item_187", serial + 1);
    dw_1.set_item(row, "unitcode", unitcode);
    dw_1.set_focus();
    dw_1.set_column("item_180");
}

void w_unitexpert::remove() {
    l_tag = 1;
    dw_1.delete_row(0);
    // The serials follow the rows again.
    for (long row = 1; row <= dw_1.row_count(); ++row)
        if (dw_1.get_item(row, "item_187") != rt::Value(std::int64_t{row}))
            dw_1.set_item(row, "item_187", std::int64_t{row});
}

void w_unitexpert::compose_birth_dates() {
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        rt::Value year = dw_1.get_item(row, "wyy");
        rt::Value month = dw_1.get_item(row, "wmm");
        std::string date;
        if (!blank(year)) date = year.text() + "." + (blank(month) ? "01" : month.text());
        if (dw_1.get_item(row, "item_182") != rt::Value(date)) dw_1.set_item(row, "item_182", date);
    }
}

bool w_unitexpert::required_missing() {
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        dw_1.set_row(row);
        std::string column = f_validation(session(), dw_1, "d_unitexpert", row);
        if (column == "null") continue;
        // "" : the check could not be made, and there is no column to name.
        dw_1.set_row(row);
        dw_1.set_focus();
        if (!column.empty()) dw_1.set_column(column);
        return true;
    }
    return false;
}

void w_unitexpert::save() {
    // A refused entry has shown its message; the required-field check would stop at it anyway.
    if (dw_1.accept_text() != 1) return;
    compose_birth_dates();
    if (required_missing()) return;
    // One update, atomic by itself on the auto-commit connection.
    db_error_.clear();
    if (dw_1.update() == 1) {
        l_tag = 0;
        return;
    }
    session().message_box(save_title, "数据存盘失败!\n" + db_error_);
}

void w_unitexpert::exit() {
    if (l_tag != 0) {
        if (session().message_box(save_title, "数据窗中有尚未存盘的信息，是否存盘？",
                                  rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2) == 1) {
            save();
            if (l_tag >= 1) return;
        }
    }
    close();
}

}  // namespace vemo9_vuzo
