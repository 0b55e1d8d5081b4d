#include "vemo9_vuzo/query/w_selitem_sort.h"

#include <string>

#include "runtime/base/strings.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/window_registry.h"

namespace vemo9_vuzo {

RT_WINDOW(w_selitem_sort);

namespace {

constexpr rt::ui::Colour light_grey = rt::ui::rgb(192, 192, 192);
constexpr rt::ui::Colour blue = rt::ui::rgb(0, 0, 255);
constexpr rt::ui::Colour red = rt::ui::rgb(255, 0, 0);

const rt::ui::Font song{.face = "宋体", .size = 9};
const rt::ui::Font arial{.face = "Arial", .size = 9};
const rt::ui::Font arial_bold{.face = "Arial", .size = 9, .weight = 700};

}  // namespace

w_selitem_sort::w_selitem_sort(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    lay_out();
    for (auto* dw : {&dw_1, &dw_selected, &dw_1_bf})
        dw->set_data_object("d_fields_sort");
    lists.expose_state();
    open = [this] { open_dialog(); };
    cb_3.clicked = [this] { lists.start_over(dw_1_bf); };
    cb_1.clicked = [this] { lists.confirm_sort(); };
    cb_2.clicked = [this] { close_with_return("0"); };
}

void w_selitem_sort::lay_out() {
    title("选择排序项目");
    background_colour(light_grey);
    geometry({343, 328, 2249, 1416});
    gb_4.text("请按照您要排序的顺序拖动项目字段到右边栏中");
    gb_4.text_colour(blue);
    gb_4.font(song);
    gb_4.geometry({14, 28, 2194, 1128});
    gb_4.tab_order(10);
    dw_1.geometry({37, 92, 910, 972});
    dw_1.tab_order(20);
    cb_3.text("重选");
    cb_3.font(arial);
    cb_3.geometry({960, 456, 155, 108});
    cb_3.tab_order(31);
    dw_selected.geometry({1129, 92, 1051, 972});
    dw_selected.tab_order(30);
    for (auto* dw : {&dw_1, &dw_selected}) {
        dw->vscroll_bar(true);
        dw->hscroll_bar(false);
        dw->border(rt::ui::Border::Lowered);
    }
    st_6.text("注：使用Shift+点击鼠标左键可选中多个，然后一起托动。");
    st_6.text_colour(red);
    st_6.font(song);
    st_6.geometry({59, 1080, 1614, 60});
    cb_1.text("确定");
    cb_1.font(arial_bold);
    cb_1.geometry({1234, 1180, 407, 108});
    cb_1.tab_order(50);
    cb_2.text("放弃");
    cb_2.font(arial_bold);
    cb_2.geometry({1723, 1180, 407, 108});
    cb_2.tab_order(60);
    dw_1_bf.geometry({55, 1008, 494, 360});
    dw_1_bf.tab_order(40);
    dw_1_bf.visible(false);
}

void w_selitem_sort::open_dialog() {
    dw_1.reset();
    dw_selected.reset();
    // The left list shows the names only; the direction stays in its rows.
    dw_1.destroy_object("col_sort");
    const auto& columns = session().get("w_query").control<rt::ui::DropDownListBox>("ddlb_colname");
    for (int i = 1; i <= columns.total_items(); ++i) {
        const std::string entry = columns.text(i);
        const auto slash = entry.find('/');
        lists.add_field(rt::trim(entry.substr(0, slash)),
                        slash == std::string::npos ? std::string() : entry.substr(slash + 1));
    }
    dw_1.rows_copy(1, dw_1.row_count(), rt::dw::Buffer::Primary, dw_1_bf, 1,
                   rt::dw::Buffer::Primary);
}

}  // namespace vemo9_vuzo
