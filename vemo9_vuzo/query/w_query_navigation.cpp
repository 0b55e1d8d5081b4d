// The query workbench: the current-record display, the paging buttons, the click on a row and
// the double-click into the record's detail view.
#include <initializer_list>
#include <string>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/ui/parm.h"
#include "vemo9_vuzo/query/w_query.h"

namespace vemo9_vuzo {

namespace {

void enable(std::initializer_list<rt::ui::CommandButton*> buttons, bool on) {
    for (auto* b : buttons)
        b->enabled(on);
}

}  // namespace

void w_query::bind_navigation() {
    user_locrec = [this] { refresh_current_record(); };
    cb_top.clicked = [this] { top_page(); };
    cb_prior.clicked = [this] { prior_page(); };
    cb_next.clicked = [this] { next_page(); };
    cb_bott.clicked = [this] { last_page(); };
    dw_1.clicked = [this](long row, const std::string&) { grid_clicked(row); };
    dw_1.doubleclicked = [this](long row, const std::string&) { grid_doubleclicked(row); };
}

void w_query::refresh_current_record() {
    auto result_buttons = {&cb_query, &cb_tj, &cb_saveas, &cb_sort, &cb_selefd, &cb_gbtxt};
    if (rec_count < 1) {
        sle_1.text(" 当前记录: 0/0 ");
        enable(result_buttons, false);
        return;
    }
    long row = dw_1.get_row();
    show_position(row);
    dw_1.set_focus();
    highlight(row);
    enable(result_buttons, true);
}

void w_query::show_position(long row) {
    cur_row = row;
    sle_1.text(" 当前记录: " + std::to_string(row) + "/" + std::to_string(rec_count));
}

void w_query::highlight(long row) {
    dw_1.select_row(0, false);
    dw_1.select_row(row, true);
}

// On an empty result the buttons change their states but neither the text nor the highlight.
void w_query::top_page() {
    dw_1.scroll_to_row(1);
    if (rec_count >= 1) {
        dw_1.set_row(1);
        highlight(1);
        show_position(1);
    }
    enable({&cb_top, &cb_prior}, false);
    enable({&cb_next, &cb_bott}, true);
}

void w_query::prior_page() {
    long top = dw_1.scroll_prior_page();
    if (top <= 1) enable({&cb_prior, &cb_top}, false);
    if (rec_count >= 1 && top >= 1) {
        dw_1.set_row(top);
        highlight(top);
        show_position(top);
    }
    enable({&cb_next, &cb_bott}, true);
}

void w_query::next_page() {
    long top = dw_1.scroll_next_page();
    if (std::stol("0" + dw_1.describe("DataWindow.LastRowOnPage")) == rec_count)
        enable({&cb_next, &cb_bott}, false);
    if (rec_count >= 1 && top >= 1) {
        dw_1.set_row(top);
        highlight(top);
        show_position(top);
    }
    enable({&cb_prior, &cb_top}, true);
}

void w_query::last_page() {
    // One page at a time until the top row stays where it was or a scroll fails.
    for (long before = 0, top = 0; rec_count >= 1; before = top) {
        top = dw_1.scroll_next_page();
        if (top == before || top < 1) break;
    }
    if (rec_count >= 1) {
        dw_1.set_row(rec_count);
        highlight(rec_count);
        show_position(rec_count);
    }
    enable({&cb_bott, &cb_next}, false);
    enable({&cb_prior, &cb_top}, true);
}

void w_query::grid_clicked(long row) {
    if (row < 1) return;
    highlight(row);
    show_position(row);
}

void w_query::grid_doubleclicked(long row) {
    if (session().is_valid("w_cancel_button") || row < 1) return;
    // The row's category goes to the detail view only: the category list stays the one source
    // of the window's category.
    str_parm parm;
    parm.s_title = dw_1.get_item(row, "item_cglb").to_text();
    parm.s_item_4 = dw_1.get_item(row, "item_4").to_text();
    parm.s_item_dqdm = dw_1.get_item(row, "item_dqdm").to_text();
    parm.s_item_3 = dw_1.get_item(row, "item_3").to_text();
    session().open_with_parm("w_query_detail", rt::ui::Parm::structure(parm));
}

}  // namespace vemo9_vuzo
