// The column-value picker: opening by list name, the marking of values, "全选", "全不选" and
// "确定".
#include "vemo9_vuzo/query/w_select_bl.h"

#include <string>

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/value_lists.h"
#include "vemo9_vuzo/query/w_query_tj.h"

namespace vemo9_vuzo {

RT_WINDOW(w_select_bl);

namespace {

template <class C>
C& place(C& control, const char* caption, rt::ui::Rect r) {
    control.text(caption);
    control.geometry(r);
    return control;
}

}  // namespace

w_select_bl::w_select_bl(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("统计报表宾栏选择：");
    geometry({0, 0, 1395, 1605});
    const rt::ui::Font arial{.face = "Arial"};
    const rt::ui::Colour red = rt::ui::rgb(255, 0, 0);
    place(cb_all, "全选", {938, 1409, 202, 97}).font(arial);
    place(cb_none, "全不选", {727, 1409, 202, 97}).font(arial);
    dw_2.geometry({650, 21, 494, 361});
    dw_2.visible(false);
    place(st_2, "请选择宾栏项目：", {46, 17, 494, 57}).font({.weight = 700});
    place(st_1, "不选择与全选等同。", {151, 1413, 645, 61}).text_colour(red);
    place(st_6, "注：使用CTRL或Shift+点击鼠标左键可选中多个。", {42, 1345, 1281, 61})
        .text_colour(red);
    dw_1.geometry({42, 85, 1308, 1249});
    dw_1.hscroll_bar(true);
    dw_1.vscroll_bar(true);
    dw_1.live_scroll(true);
    place(cb_ok, "确定", {1148, 1409, 202, 97}).font(arial);
    dw_1.tab_order(10);
    cb_none.tab_order(20);
    cb_all.tab_order(30);
    cb_ok.tab_order(40);
    expose("lastclickedrow", lastclickedrow);
    expose("ib_action_on_buttonup", ib_action_on_buttonup);
    open = [this] { open_list(); };
    dw_1.clicked = [this](long row, const std::string&) { row_clicked(row); };
    dw_1.lbuttonup = [this](int, int) { ue_lbuttonup(); };
    cb_all.clicked = [this] { dw_1.select_row(0, true); };
    cb_none.clicked = [this] { dw_1.select_row(0, false); };
    cb_ok.clicked = [this] { confirm(); };
}

void w_select_bl::open_list() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    const FieldEntry field = split_field_entry(parm().text_or(""));
    dw_1.set_data_object(field.list);
    dw_1.set_trans_object(sqlca);
    if (field.list == "d_cdxx_dqdm") {
        // The own unit and the subordinate units, by code.
        dw_1.retrieve();
        dw_2.set_data_object("d_cdxx_dqdm1");
        dw_2.set_trans_object(sqlca);
        dw_2.retrieve();
        dw_2.rows_copy(1, dw_2.row_count(), rt::dw::Buffer::Primary, dw_1, dw_1.row_count() + 1,
                       rt::dw::Buffer::Primary);
        dw_1.set_sort("xxdm A");
        dw_1.sort();
    } else if (field.list == "d_cdxx_sort") {
        session().get("w_query_tj").control<rt::dw::DataWindowControl>("dw_bl").reset();
    } else {
        dw_1.retrieve(rt::Value(field.code));
        drop_blank_first_value(dw_1);
    }
}

void w_select_bl::row_clicked(long row) {
    if (row <= 0) return;
    if (session().key_down(rt::ui::Key::Shift)) {
        wf_shift_highlight(row, dw_1, lastclickedrow);
        return;
    }
    if (dw_1.is_selected(row)) {
        lastclickedrow = row;
        ib_action_on_buttonup = true;
        return;
    }
    lastclickedrow = row;
    if (!session().key_down(rt::ui::Key::Control)) dw_1.select_row(0, false);
    dw_1.select_row(row, true);
}

void w_select_bl::ue_lbuttonup() {
    if (!ib_action_on_buttonup) return;
    ib_action_on_buttonup = false;
    if (session().key_down(rt::ui::Key::Control)) {
        dw_1.select_row(lastclickedrow, false);
        lastclickedrow = 0;
    } else {
        dw_1.select_row(0, false);
        dw_1.select_row(lastclickedrow, true);
    }
}

int w_select_bl::wf_shift_highlight(long al_aclickedrow, rt::dw::DataWindow& dw_highlight,
                                    long il_lastclickedrow) {
    dw_highlight.set_redraw(false);
    dw_highlight.select_row(0, false);
    if (il_lastclickedrow != 0) {
        const long from = std::min(il_lastclickedrow, al_aclickedrow);
        const long to = std::max(il_lastclickedrow, al_aclickedrow);
        for (long r = from; r <= to; ++r)
            dw_highlight.select_row(r, true);
    }
    dw_highlight.set_redraw(true);
    return 1;
}

void w_select_bl::confirm() {
    dw_1.set_filter("IsSelected ( ) ");
    dw_1.filter();
    // Nothing marked counts as every value.
    if (dw_1.row_count() == 0) {
        dw_1.set_filter("");
        dw_1.filter();
    }
    dw_1.set_sort(dw_1.data_object() == "d_tjcdxx" ? "xh A" : "xxdm A");
    if (dw_1.row_count() > 20) {
        session().message_box("系统提示", "所选择的宾栏项目超过了20个，不能继续！");
        dw_1.set_filter("");
        dw_1.filter();
        dw_1.sort();
        return;
    }
    dw_1.sort();
    auto& dw_bl = session().get("w_query_tj").control<rt::dw::DataWindowControl>("dw_bl");
    dw_1.rows_copy(1, dw_1.row_count(), rt::dw::Buffer::Primary, dw_bl, 1, rt::dw::Buffer::Primary);
    close();
}

}  // namespace vemo9_vuzo
