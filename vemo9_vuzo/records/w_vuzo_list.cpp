// The record window: the year and category of the list, and how the list is loaded for them.
#include <string>

#include "runtime/base/convert.h"
#include "runtime/base/strings.h"
#include "vemo9_vuzo/records/w_vuzo.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* refusal_title = "系统提示";
constexpr const char* year_ending = "尚未输入！不能更改年份！";

bool nothing_pending(const std::string& modified_table) {
    return modified_table.empty() || modified_table == " ";
}

}  // namespace

void w_vuzo::bind_list() {
    ddlb_zblb.selectionchanged = [this](int position) { category_changed(position); };
    sle_year.getfocus = [this] { year_field_entered(); };
    sle_year.modified = [this] { year_changed(); };
    dw_yy.itemchanged = [this](long, const std::string&, const std::string& data) {
        return year_picked(data);
    };
}

bool w_vuzo::refuse_change(const char* ending) {
    if (l_tag > 0) {
        session().message_box(refusal_title, "当前记录已经修改，请先存盘！");
        return true;
    }
    if (nothing_pending(modified_table)) return false;
    session().message_box(refusal_title,
                          "第" + std::to_string(modified_row) + "条" + modified_table + ending);
    return true;
}

void w_vuzo::category_changed(int position) {
    if (refuse_change("尚未输入！不能更改成果类型！")) {
        ddlb_zblb.text(oldzblb);
        dw_vuzo.set_focus();
        return;
    }
    oldzblb = ddlb_zblb.text();
    show_sections(std::to_string(position));
    reload_list(sle_year.text());
}

void w_vuzo::year_field_entered() {
    if (refuse_change(year_ending)) dw_vuzo.set_focus();
}

void w_vuzo::year_changed() {
    if (l_tag > 0) {
        if (session().message_box("系统信息", "数据窗中尚有未存盘的信息，是否存盘？",
                                  rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2) == 1) {
            cb_save.clicked.trigger();
            if (l_tag > 0) {
                sle_year.text(oldyy);
                dw_yy.set_item(1, "yyear", oldyy);
                return;
            }
        } else {
            l_tag = 0;
        }
    }
    std::string year = sle_year.text();
    auto number = rt::to_long(year);
    if (number < 1980 || number > 2050) {
        session().message_box("系统信息", "年份输入必须在1980～2050之间!");
        sle_year.set_focus();
        return;
    }
    oldyy = year;
    put_year(year);
    reload_list(year);
}

int w_vuzo::year_picked(const std::string& data) {
    if (refuse_change(year_ending)) {
        // The pick is dropped before the focus leaves the picker (which would store it), and
        // the picker shows the list's year again.
        dw_yy.discard_edit();
        dw_yy.set_item(1, "yyear", sle_year.text());
        dw_vuzo.set_focus();
        return 2;
    }
    sle_year.text(data);
    sle_year.modified.post();
    return 0;
}

void w_vuzo::show_sections(const std::string& cglb) {
    bool applied = cglb == "1";
    for (auto* radio : {&rb_2, &rb_4, &rb_5})
        radio->visible(applied);
    for (auto* radio : {&rb_8, &rb_10})
        radio->visible(!applied);
    if (applied && rb_8.checked()) {
        rb_8.checked(false);
        rb_1.checked(true);
    } else if (!applied && (rb_2.checked() || rb_4.checked())) {
        rb_2.checked(false);
        rb_4.checked(false);
        rb_1.checked(true);
    }
    if (rb_1.checked()) datawindow_name = applied ? "d_vemo_cggk" : "d_vemo_cggk_jcll";
    l_cglb = cglb;
}

void w_vuzo::put_year(const std::string& year) {
    long found = 0;
    for (long row = 1; row <= dwc->row_count() && found == 0; ++row)
        if (dwc->get_item(row, "year").to_text() == year) found = row;
    if (found == 0) {
        long row = dwc->insert_row(0);
        dwc->set_item(row, "year", year);
    }
    dw_yy.set_item(1, "yyear", year);
}

void w_vuzo::reload_list(const std::string& year) {
    forget_unit_pick();
    dw_vuzo.retrieve(year + "%", l_cglb);
    dw_vuzo.set_row_focus_indicator(rt::dw::DataWindow::FocusIndicator::Hand);
    user_locrec.trigger();
    take_current_record();
}

void w_vuzo::switch_list(const std::string& year, const std::string& cglb) {
    ddlb_zblb.select_item(static_cast<int>(rt::to_long(cglb)));
    oldzblb = ddlb_zblb.text();
    show_sections(cglb);
    sle_year.text(year);
    oldyy = year;
    put_year(year);
    reload_list(year);
}

long w_vuzo::status_row() const {
    // The row follows the prefix " 当前记录: " (11 bytes in GBK) up to the "/".
    const std::string& status = sle_1.text();
    auto slash = rt::pos(status, "/");
    if (slash <= 12) return 0;
    return static_cast<long>(rt::to_long(rt::mid(status, 12, slash - 12)));
}

void w_vuzo::take_current_record() {
    long row = status_row();
    if (row < 1 || row > dw_vuzo.row_count()) {
        oldcgmc.clear();
        old_item4.clear();
        old_itemdqdm.clear();
        return;
    }
    oldcgmc = dw_vuzo.get_item(row, "item_3").to_text();
    old_item4 = dw_vuzo.get_item(row, "item_4").to_text();
    old_itemdqdm = dw_vuzo.get_item(row, "item_dqdm").to_text();
    pre_row = row;
}

}  // namespace vemo9_vuzo
