// Corrections of the loaded rows before the store: a record moved to another year, with its
// child rows following its new number, and a record dropped with its child rows. Both work on
// the grids alone; nothing reaches the database until the store.
#include <algorithm>
#include <initializer_list>

#include "runtime/base/strings.h"
#include "vemo9/import/registration_number.h"
#include "vemo9/import/w_sjdr_copy.h"

namespace vemo9 {

namespace {

constexpr const char* prompt_title = "系统提示信息";

}  // namespace

long w_sjdr_copy::row_of(const std::string& item_4, const std::string& item_dqdm) const {
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        rt::Value k = dw_1.get_item_string(row, "item_4");
        rt::Value d = dw_1.get_item_string(row, "item_dqdm");
        if (!k.is_null() && !d.is_null() && k.text() == item_4 && d.text() == item_dqdm) return row;
    }
    return 0;
}

void w_sjdr_copy::change_year() {
    long chosen = dw_1.get_row();
    if (chosen < 1 || chosen > dw_1.row_count()) {
        session().message_box(prompt_title, "请选中要更改年份的成果");
        return;
    }
    std::string old_4 = dw_1.get_item_string(chosen, "item_4").to_text();
    std::string dqdm = dw_1.get_item_string(chosen, "item_dqdm").to_text();
    std::string name = dw_1.get_item_string(chosen, "item_3").to_text();
    // The dialog reads the record's row by itself and answers its year on cancel.
    std::string year = session().open("w_sjdr_upyear").text_or(rt::left(old_4, 4));
    if (year == rt::left(old_4, 4)) return;
    if (session().message_box(prompt_title, "是否将成果'" + name + "'的年份更改为" + year,
                              rt::ui::Icon::Question, rt::ui::Buttons::OkCancel, 2) != 1)
        return;

    dw_1.set_sort("item_dqdm A,item_4 D");
    dw_1.sort();
    // After the sort the first loaded number of the new year under the same code is the
    // highest.
    std::int64_t highest = 0;
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        rt::Value k = dw_1.get_item_string(row, "item_4");
        rt::Value d = dw_1.get_item_string(row, "item_dqdm");
        if (!k.is_null() && !d.is_null() && d.text() == dqdm && rt::left(k.text(), 4) == year) {
            highest = serial_of(k.text());
            break;
        }
    }
    if (highest >= last_serial) {
        session().message_box(prompt_title, "该年份成果序号已满，不能更改年份！");
        return;
    }
    std::string new_4 = year + six_digits(highest + 1);
    dw_1.set_item(row_of(old_4, dqdm), "item_4", rt::Value(new_4));
    dw_2s = dw_3s = dw_4s = dw_5s = 1;
    wf_additem4(dw_2, old_4, dqdm, new_4, dqdm, dw_2s);
    wf_additem4(dw_3, old_4, dqdm, new_4, dqdm, dw_3s);
    wf_additem4(dw_4, old_4, dqdm, new_4, dqdm, dw_4s);
    wf_additem4(dw_5, old_4, dqdm, new_4, dqdm, dw_5s);
    session().message_box(prompt_title, "数据年份更改完毕!");
    dw_1.select_row(0, false);
}

long w_sjdr_copy::wf_additem4(rt::dw::DataWindowControl& dw, const std::string& old_4,
                              const std::string& old_dqdm, const std::string& new_4,
                              const std::string& new_dqdm, long start) {
    long row = std::max(start, 1L);
    auto matches = [&](long r) {
        rt::Value k = dw.get_item_string(r, "item_4");
        rt::Value d = dw.get_item_string(r, "item_dqdm");
        return !k.is_null() && !d.is_null() && k.text() == old_4 && d.text() == old_dqdm;
    };
    while (row <= dw.row_count() && !matches(row))
        ++row;
    for (; row <= dw.row_count() && matches(row); ++row) {
        dw.set_item(row, "item_4", rt::Value(new_4));
        dw.set_item(row, "item_dqdm", rt::Value(new_dqdm));
    }
    return row;
}

void w_sjdr_copy::delete_record() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    long row = dw_1.get_row();
    if (row >= 1 && row <= dw_1.row_count()) {
        std::string name = rt::trim(dw_1.get_item_string(row, "item_3").to_text());
        std::string item_4 = rt::trim(dw_1.get_item_string(row, "item_4").to_text());
        rt::Value sjdc = dw_1.get_item_string(row, "item_sjdc");
        rt::Value dqdm = dw_1.get_item_string(row, "item_dqdm");
        if (session().message_box("提示信息", "是否真的删除成果 '" + name + "' 吗？",
                                  rt::ui::Icon::Question, rt::ui::Buttons::OkCancel, 2) == 1) {
            if (!sjdc.is_null() && sjdc.text() == "1") {
                session().message_box("提示信息", "该记录已上报，不能删除！",
                                      rt::ui::Icon::Exclamation);
            } else {
                dw_1.delete_row(row);
                sle_2.text("编辑区记录数: " + std::to_string(dw_1.row_count()));
                if (!dqdm.is_null())
                    for (rt::dw::DataWindowControl* dw : {&dw_2, &dw_3, &dw_4, &dw_5})
                        deletedw(*dw, item_4, dqdm.text());
            }
        }
    }
    bool left = dw_1.get_row() >= 1;
    cb_del.enabled(left);
    cb_pc.enabled(left);
    if (!left) {
        cb_save.enabled(false);
        cb_1.enabled(true);
    }
}

void w_sjdr_copy::deletedw(rt::dw::DataWindowControl& jhdw, const std::string& jhitem4,
                           const std::string& jhitemdqdm) {
    st_del1.visible(true);
    st_del2.visible(true);
    for (long row = 1; row <= jhdw.row_count();) {
        st_del2.text(std::to_string(row));
        session().repaint();
        rt::Value k = jhdw.get_item_string(row, "item_4");
        rt::Value d = jhdw.get_item_string(row, "item_dqdm");
        if (!k.is_null() && !d.is_null() && k.text() == jhitem4 && d.text() == jhitemdqdm)
            jhdw.delete_row(row);
        else
            ++row;
    }
    st_del1.visible(false);
    st_del2.visible(false);
}

}  // namespace vemo9
