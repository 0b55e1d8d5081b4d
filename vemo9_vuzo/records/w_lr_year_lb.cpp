#include "vemo9_vuzo/records/w_lr_year_lb.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/year_range.h"

namespace vemo9_vuzo {

RT_WINDOW(w_lr_year_lb);

namespace {

using vemo9::from_pixels;

constexpr const char* categories[] = {"应用技术", "软科学", "基础理论"};

}  // namespace

w_lr_year_lb::w_lr_year_lb(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    control_menu(false);
    lay_out();
    dw_yy.set_data_object("d_vemo_year_list");
    open = [this] { open_dialog(); };
    ddlb_zblb.selectionchanged = [this](int position) { ddlb_index = position; };
    dw_yy.itemchanged = [this](long, const std::string&, const std::string& data) {
        sle_year.text(data);
        return 0;
    };
    dw_yy.clicked = [this](long, const std::string&) {
        if (sle_year.text().empty()) sle_year.text(dw_yy.get_text());
    };
    sle_year.modified = [this] { year_typed(); };
    ue_refocus = [this] {
        refused_ = false;
        sle_year.set_focus();
    };
    cb_1.clicked = [this] { accept(); };
    cb_2.clicked = [this] { close_with_return("***"); };
}

void w_lr_year_lb::lay_out() {
    title("请输入成果类型及年份");
    geometry(from_pixels(300, 200, 300, 170));
    st_lx.text("请选择成果类型");
    st_lx.geometry(from_pixels(16, 22, 110, 22));
    ddlb_zblb.sorted(false);
    ddlb_zblb.vscroll(true);
    for (const char* c : categories)
        ddlb_zblb.add_item(c);
    ddlb_zblb.geometry(from_pixels(130, 18, 120, 24));
    ddlb_zblb.tab_order(20);
    st_yy.text("请选择年份");
    st_yy.geometry(from_pixels(16, 62, 110, 22));
    // The edit covers the drop-down's field and leaves its arrow uncovered on the right.
    dw_yy.geometry(from_pixels(130, 58, 84, 24));
    dw_yy.border(rt::ui::Border::None);
    dw_yy.vscroll_bar(false);
    dw_yy.hscroll_bar(false);
    dw_yy.tab_order(30);
    sle_year.geometry(from_pixels(130, 58, 64, 24));
    sle_year.border(rt::ui::Border::None);
    sle_year.limit(4);
    sle_year.tab_order(40);
    cb_1.text("&O确定");
    cb_1.geometry(from_pixels(40, 116, 90, 30));
    cb_1.tab_order(10);
    cb_2.text("&C取消");
    cb_2.geometry(from_pixels(170, 116, 90, 30));
    cb_2.tab_order(50);
}

void w_lr_year_lb::open_dialog() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    dw_yy.set_trans_object(sqlca);
    dwc = dw_yy.get_child("yyear");
    dwc->set_trans_object(sqlca);
    dwc->retrieve();
    const auto* vuzo = session().window("w_vuzo");
    std::string year = vuzo ? vuzo->control("sle_year").text() : "";
    std::string category = vuzo ? vuzo->control("ddlb_zblb").text() : "";
    dw_yy.insert_row(0);
    dw_yy.set_item(1, "yyear", year);
    sle_year.text(year);
    ddlb_zblb.text(category);
    for (int i = 0; i < 3; ++i)
        if (category == categories[i]) ddlb_index = i + 1;
}

void w_lr_year_lb::year_typed() {
    std::string year = sle_year.text();
    if (!year_in_range(year)) {
        session().message_box(year_range_title, year_range_text);
        sle_year.text("");
        refused_ = true;
        ue_refocus.post();
        return;
    }
    // The typed year is compared with the listed ones as it stands, never as an expression.
    long found = 0;
    for (long row = 1; row <= dwc->row_count() && found == 0; ++row)
        if (dwc->get_item(row, "year").to_text() == year) found = row;
    if (found == 0) dwc->set_item(dwc->insert_row(0), "year", year);
    dw_yy.set_item(1, "yyear", year);
}

void w_lr_year_lb::accept() {
    if (refused_) return;
    if (sle_year.text().empty() || ddlb_zblb.text().empty()) {
        session().message_box("", "必须输入年份和成果类别！");
        return;
    }
    // A year that never passed the field's check (the record window's refused year, or one
    // of an imported counter table) is held to the range here too.
    if (!year_in_range(sle_year.text())) {
        session().message_box(year_range_title, year_range_text);
        sle_year.text("");
        sle_year.set_focus();
        return;
    }
    close_with_return(std::to_string(ddlb_index) + "%" + sle_year.text());
}

}  // namespace vemo9_vuzo
