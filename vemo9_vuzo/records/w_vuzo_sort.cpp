#include "vemo9_vuzo/records/w_vuzo_sort.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"

namespace vemo9_vuzo {

RT_WINDOW(w_vuzo_sort);

namespace {

using vemo9::from_pixels;

constexpr rt::ui::Colour light_grey = 15132390;  // rgb(230,230,230)
constexpr rt::ui::Colour blue = 16711680;
constexpr rt::ui::Colour red = 255;

struct Field {
    const char* shown;
    const char* column;
};
constexpr Field fields[] = {{"单位代码", "item_dqdm"},
                            {"地方部门登记号", "item_120"},
                            {"成果名称", "item_3"},
                            {"成果第一完成单位", "item_9"},
                            {"是否已上报", "item_sjdc"}};

}  // namespace

w_vuzo_sort::w_vuzo_sort(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    control_menu(false);
    lay_out();
    for (auto* dw : {&dw_1, &dw_selected, &dw_1_bf})
        dw->set_data_object("d_fields_sort");
    lists.expose_state();
    open = [this] { open_dialog(); };
    cb_3.clicked = [this] { lists.start_over(dw_1_bf); };
    cb_1.clicked = [this] { lists.confirm_sort(); };
    cb_2.clicked = [this] { close_with_return("0"); };
}

void w_vuzo_sort::lay_out() {
    title("选择排序项目");
    background_colour(light_grey);
    geometry(from_pixels(232, 140, 576, 330));
    gb_4.text("请按照您要排序的顺序拖动项目字段到右边栏中");
    gb_4.text_colour(blue);
    gb_4.geometry(from_pixels(10, 8, 556, 230));
    dw_1.geometry(from_pixels(24, 32, 180, 190));
    dw_1.tab_order(10);
    cb_3.text("重选");
    cb_3.geometry(from_pixels(218, 110, 70, 30));
    cb_3.tab_order(30);
    // The chosen list shows each name with its box "升序" beside it, whole.
    dw_selected.geometry(from_pixels(302, 32, 250, 190));
    dw_selected.tab_order(20);
    for (auto* dw : {&dw_1, &dw_selected}) {
        dw->vscroll_bar(true);
        dw->hscroll_bar(false);
        dw->border(rt::ui::Border::Lowered);
    }
    st_6.text("注：使用Shift+点击鼠标左键可选中多个，然后一起托动。");
    st_6.text_colour(red);
    st_6.geometry(from_pixels(16, 246, 490, 22));
    cb_1.text("确定");
    cb_1.weight(700);
    cb_1.geometry(from_pixels(358, 280, 90, 32));
    cb_1.tab_order(40);
    cb_2.text("放弃");
    cb_2.weight(700);
    cb_2.geometry(from_pixels(462, 280, 90, 32));
    cb_2.tab_order(50);
    dw_1_bf.visible(false);
}

void w_vuzo_sort::open_dialog() {
    // The available list shows the names only; the direction stays in its rows.
    dw_1.destroy_object("col_sort");
    dw_1.reset();
    dw_selected.reset();
    for (const auto& f : fields)
        lists.add_field(f.shown, f.column);
    dw_1.rows_copy(1, dw_1.row_count(), rt::dw::Buffer::Primary, dw_1_bf, 1,
                   rt::dw::Buffer::Primary);
}

}  // namespace vemo9_vuzo
