#include "vemo9_vuzo/records/year_change_dialog.h"

#include "vemo9/shell/layout.h"
#include "vemo9_vuzo/records/year_range.h"

namespace vemo9_vuzo {

using vemo9::from_pixels;

YearChangeDialog::YearChangeDialog(rt::ui::Session& s, const Variant& variant) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    control_menu(false);
    lay_out(variant);
    open = [this, starts = variant.field_starts_with_year] {
        std::string year = current_year();
        st_dispcuryear.text(year);
        if (starts) sle_year.text(year);
    };
    sle_year.losefocus = [this] { check_year(); };
    ue_refocus = [this] {
        refused_ = false;
        sle_year.set_focus();
    };
    cb_1.clicked = [this] { accept(); };
    cb_exit.clicked = [this] { close_with_return(current_year()); };
}

void YearChangeDialog::lay_out(const Variant& variant) {
    title(variant.title);
    geometry(from_pixels(300, 200, 300, 150));
    st_curyy.text(variant.current_label);
    st_curyy.geometry(from_pixels(16, 20, 130, 22));
    st_dispcuryear.geometry(from_pixels(150, 18, 80, 24));
    st_dispcuryear.border(rt::ui::Border::Box);
    st_yy.text("请输入要更改的年：");
    st_yy.geometry(from_pixels(16, 56, 130, 22));
    sle_year.geometry(from_pixels(150, 54, 80, 24));
    sle_year.border(rt::ui::Border::Lowered);
    sle_year.auto_hscroll(false);
    sle_year.limit(4);
    sle_year.tab_order(30);
    cb_1.text("&O确定");
    cb_1.geometry(from_pixels(40, 100, 90, 30));
    cb_1.tab_order(10);
    cb_exit.text("&C取消");
    cb_exit.geometry(from_pixels(170, 100, 90, 30));
    cb_exit.tab_order(20);
}

void YearChangeDialog::check_year() {
    if (year_in_range(sle_year.text())) return;
    session().message_box(year_range_title, year_range_text);
    refused_ = true;
    ue_refocus.post();
}

void YearChangeDialog::accept() {
    if (refused_) return;
    if (!year_in_range(sle_year.text())) {
        session().message_box(year_range_title, year_range_text);
        sle_year.set_focus();
        return;
    }
    close_with_return(sle_year.text());
}

}  // namespace vemo9_vuzo
