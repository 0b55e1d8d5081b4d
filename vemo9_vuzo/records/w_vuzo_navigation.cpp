// The record window: the current-record display and the buttons that follow it, paging,
// reloading, sorting, locating and the unit registry.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/w_vuzo.h"

namespace vemo9_vuzo {

namespace {

using Indicator = rt::dw::DataWindow::FocusIndicator;

void enable(std::initializer_list<rt::ui::CommandButton*> buttons, bool on) {
    for (auto* b : buttons)
        b->enabled(on);
}

}  // namespace

void w_vuzo::bind_navigation() {
    user_locrec = [this] { refresh_current_record(); };
    cb_top.clicked = [this] { top_page(); };
    cb_prior.clicked = [this] { prior_page(); };
    cb_next.clicked = [this] { next_page(); };
    cb_bott.clicked = [this] { last_page(); };
    ue_endpage_end = [this] { end_page_end(); };
    cb_sort1.clicked = [this] { reload_after_move(); };
    cb_sort.clicked = [this] { sort_list(); };
    cb_locate.clicked = [this] {
        if (l_tag == 0) session().open("w_find");
    };
    cb_3.clicked = [this] { session().open("w_unit"); };
}

void w_vuzo::refresh_current_record() {
    rec_count = dw_vuzo.row_count();
    if (rec_count < 1) {
        sle_1.text(" 当前记录: 0/0 ");
        cur_row = 0;
        enable({&cb_del, &cb_locate, &cb_save, &cb_print, &cb_printzs, &cb_cgzs, &cb_sort,
                &cb_upyear, &cb_upcglb},
               false);
    } else {
        cur_row = dw_vuzo.get_row();
        if (cur_row == 0) cur_row = 1;
        if (cur_row > rec_count) cur_row = rec_count;
        show_position(cur_row);
        dw_vuzo.set_focus();
        cb_del.enabled(true);
        dw_vuzo.select_row(0, false);
        dw_vuzo.scroll_to_row(cur_row);
        if (dw_vuzo.get_item(cur_row, "item_sjdc").to_text() == "1") {
            // A reported record is shown selected, with the cursor out of the grid.
            dw_vuzo.select_row(cur_row, true);
            dw_vuzo.set_row(cur_row);
            sle_1.set_focus();
            dw_vuzo.set_row_focus_indicator(Indicator::Off);
        } else {
            dw_vuzo.set_row_focus_indicator(Indicator::Hand);
        }
        if (l_tag > 0) {
            enable({&cb_locate, &cb_upyear, &cb_upcglb}, false);
            cb_save.enabled(true);
        } else if (modified_table.empty() || modified_table == " ") {
            // With sections pending the add, sort, moves and prints keep the state the save
            // and the section launcher gave them.
            enable({&cb_add, &cb_sort, &cb_print, &cb_printzs, &cb_cgzs, &cb_locate, &cb_upyear,
                    &cb_upcglb},
                   true);
        }
    }
    const auto& usertype = session().app<vemo9::Application>().gs_usertype;
    cb_3.visible(usertype && *usertype == "1");
}

void w_vuzo::show_position(long row) {
    sle_1.text(" 当前记录: " + std::to_string(row) + "/" + std::to_string(rec_count));
}

void w_vuzo::top_page() {
    dw_vuzo.scroll_to_row(1);
    enable({&cb_top, &cb_prior}, false);
    enable({&cb_next, &cb_bott}, true);
}

void w_vuzo::prior_page() {
    long top = dw_vuzo.scroll_prior_page();
    if (top <= 1) enable({&cb_prior, &cb_top}, false);
    enable({&cb_next, &cb_bott}, true);
}

void w_vuzo::next_page() {
    dw_vuzo.scroll_next_page();
    if (dw_vuzo.row_count() == dw_vuzo.last_row_on_page()) enable({&cb_next, &cb_bott}, false);
    enable({&cb_prior, &cb_top}, true);
}

void w_vuzo::last_page() {
    long rows = dw_vuzo.row_count();
    long top = rows;
    dw_vuzo.scroll_to_row(rows);
    scroll_id = "1";
    // Page on until the last row shows; a step that does not advance, or more steps than
    // there are rows, ends it as well, should rec_count be out of step.
    for (long steps = 0; dw_vuzo.last_row_on_page() != rec_count && steps < rows; ++steps) {
        long before = dw_vuzo.first_row_on_page();
        top = dw_vuzo.scroll_next_page();
        st_prompt.text("已到行数:" + std::to_string(top));
        session().repaint();
        if (top == before) break;
    }
    enable({&cb_bott, &cb_next}, false);
    enable({&cb_prior, &cb_top}, true);
    st_prompt.text("  ");
    if (top > 1) dw_vuzo.scroll_to_row(top - 1);
    ue_endpage_end.post();
}

void w_vuzo::end_page_end() {
    scroll_id = "0";
    if (rec_count >= 1) dw_vuzo.scroll_to_row(rec_count);
}

void w_vuzo::reload_after_move() {
    dw_vuzo.retrieve(sle_year.text() + "%", l_cglb);
    user_locrec.trigger();
    take_current_record();
}

void w_vuzo::sort_list() {
    auto answer = session().open("w_vuzo_sort");
    // A closed dialog gives what its cancel gives.
    dw_vuzo.set_sort(answer.is_text() ? answer.text() : "0");
    dw_vuzo.sort();
    // The rows moved under the remembered record: take it again from the current row.
    user_locrec.trigger();
    take_current_record();
}

}  // namespace vemo9_vuzo
