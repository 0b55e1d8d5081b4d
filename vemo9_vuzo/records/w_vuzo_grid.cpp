// The record window: the grid's events. The check of a row change, Enter as Tab, the editing
// state, and the click that notes the row for the locate dialog.
#include <string>

#include "runtime/base/strings.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/record_counters.h"
#include "vemo9_vuzo/records/w_vuzo.h"

namespace vemo9_vuzo {

namespace {

using Indicator = rt::dw::DataWindow::FocusIndicator;

}  // namespace

void w_vuzo::bind_grid() {
    // The check runs once the move has completed.
    dw_vuzo.rowfocuschanged = [this](long) { ue_rowfocuschanged.post(); };
    ue_rowfocuschanged = [this] { row_focus_check(); };
    dw_vuzo.processenter = [this] {
        dw_vuzo.send_tab();
        return 1;
    };
    dw_vuzo.editchanged = [this](long, const std::string&, const std::string&) { grid_edited(); };
    dw_vuzo.itemchanged = [this](long row, const std::string&, const std::string& data) {
        grid_item_changed();
        return dw_vuzo.get_column_name() == "item_dqdm" ? organisation_changed(row, data) : 0;
    };
    dw_vuzo.itemfocuschanged = [this](long row, const std::string&) { pick_unit(row); };
    dw_vuzo.clicked = [this](long row, const std::string&) { grid_clicked(row); };
}

void w_vuzo::row_focus_check() {
    long row = dw_vuzo.get_row();
    bool unsaved = l_tag > 0 && pre_row != row;
    bool pending = !modified_table.empty() && modified_table != " " && modified_row != row;
    if (unsaved || pending) {
        session().message_box(
            "系统提示", unsaved ? "当前记录已经修改，但未存盘，请存盘后再移动！"
                                : "当前记录" + modified_table + "尚未输入！请输入完成后再移动！");
        dw_vuzo.select_row(0, false);
        dw_vuzo.set_focus();
        if (pre_row >= 1) dw_vuzo.set_row(pre_row);
        dw_vuzo.set_column("item_3");
        // The window shows the record it stays on, which the prints and the delete read.
        cur_row = pre_row;
        show_position(pre_row);
        return;
    }
    if (l_tag != 0 || scroll_id != "0") return;
    forget_unit_pick();
    pre_row = row;
    if (row < 1) {
        oldcgmc.clear();
        old_item4.clear();
        old_itemdqdm.clear();
        return;
    }
    oldcgmc = dw_vuzo.get_item(row, "item_3").to_text();
    old_item4 = dw_vuzo.get_item(row, "item_4").to_text();
    old_itemdqdm = dw_vuzo.get_item(row, "item_dqdm").to_text();
    user_locrec.post();
}

void w_vuzo::editing_state() {
    cb_save.enabled(true);
    for (auto* b : {&cb_locate, &cb_bott, &cb_top, &cb_next, &cb_prior, &cb_sort, &cb_print,
                    &cb_printzs, &cb_cgzs, &cb_add, &cb_upyear})
        b->enabled(false);
}

void w_vuzo::grid_edited() {
    if (l_tag != 2) l_tag = 1;
    editing_state();
}

int w_vuzo::grid_item_changed() {
    if (l_tag != 2) l_tag = 1;
    cb_save.enabled(true);
    cb_locate.enabled(false);
    return 0;
}

bool w_vuzo::stored_record(long row, std::string& item_4, std::string& item_dqdm,
                           std::string& item_3) const {
    auto status = dw_vuzo.get_item_status(row, 0);
    if (status == rt::dw::RowStatus::New || status == rt::dw::RowStatus::NewModified) return false;
    auto stored = [&](const char* column) {
        return dw_vuzo.get_item(row, column, rt::dw::Buffer::Primary, true).to_text();
    };
    item_4 = stored("item_4");
    item_dqdm = stored("item_dqdm");
    item_3 = stored("item_3");
    return true;
}

int w_vuzo::organisation_changed(long row, const std::string& code) {
    // The value is written here and the edit dropped (2), so that a refused draw leaves the
    // row with its previous code and number.
    std::string stored_4, stored_dqdm, stored_3;
    if (stored_record(row, stored_4, stored_dqdm, stored_3) && code == stored_dqdm) {
        dw_vuzo.set_item(row, "item_dqdm", code);
        dw_vuzo.set_item(row, "unit_code", code);
        dw_vuzo.set_item(row, "item_4", stored_4);
        return 2;
    }
    // The record keeps its own year, whatever the year field holds.
    std::string year = rt::left(dw_vuzo.get_item(row, "item_4").to_text(), 4);
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    std::string number;
    if (!draw_number(sqlca, year, code, number)) {
        session().message_box("系统提示", "无法读取登记号计数：" + sqlca.sqlerrtext());
        return 2;
    }
    if (number.empty()) {
        session().message_box("系统提示", "本年度该单位的系统登记号已用完，不能再编号！");
        return 2;
    }
    dw_vuzo.set_item(row, "item_dqdm", code);
    dw_vuzo.set_item(row, "unit_code", code);
    cmaxdjh = rt::right(number, 6);
    dw_vuzo.set_item(row, "item_4", number);
    l_tag = 1;
    editing_state();
    return 2;
}

void w_vuzo::grid_clicked(long row) {
    sle_clickrow.text(std::to_string(row));
    if (row == 0) return;
    dw_vuzo.select_row(0, false);
    if (dw_vuzo.get_item(row, "item_sjdc").to_text() == "1") {
        dw_vuzo.select_row(row, true);
        sle_1.set_focus();
        dw_vuzo.set_row_focus_indicator(Indicator::Off);
    } else {
        dw_vuzo.set_row_focus_indicator(Indicator::Hand);
    }
    cur_row = row;
    show_position(row);
}

}  // namespace vemo9_vuzo
