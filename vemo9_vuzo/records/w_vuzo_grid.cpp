// The record window: the grid's events. The check of a row change, Enter as Tab, the editing
// state, and the click that notes the row for the locate dialog.
#include <string>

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
    dw_vuzo.itemchanged = [this](long, const std::string&, const std::string&) {
        return grid_item_changed();
    };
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
