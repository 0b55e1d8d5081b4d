#include "vemo9/shell/w_selectunit.h"

#include "runtime/base/strings.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {
constexpr const char* design_title = "请选择";
// The tree's pictures, by role.
enum Picture { heading_picture = 1, unit_picture = 2, subunit_picture = 3, selected_picture = 4 };
}  // namespace

w_selectunit::w_selectunit(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Response);
    title(design_title);
    geometry(from_pixels(200, 80, 420, 470));
    tv_1.geometry(from_pixels(12, 12, 396, 340));
    tv_1.lines_at_root(true);
    tv_1.add_picture("Globals!");
    tv_1.add_picture("Custom046!");
    tv_1.add_picture("Custom047!");
    tv_1.add_picture("Custom050!");
    tv_1.tab_order(10);
    dw_1.geometry(tv_1.geometry());
    dw_1.set_data_object("d_unit");
    dw_1.tab_order(10);
    st_1.text("单位名称：");
    st_1.geometry(from_pixels(12, 367, 72, 20));
    sle_1.geometry(from_pixels(84, 364, 160, 24));
    sle_1.tab_order(20);
    cb_3.text("快速查询");
    cb_3.geometry(from_pixels(252, 362, 76, 28));
    cb_3.tab_order(30);
    cb_4.text("按条目查");
    cb_4.geometry(from_pixels(332, 362, 76, 28));
    cb_4.tab_order(40);
    cb_1.text("确定");
    cb_1.geometry(from_pixels(112, 410, 90, 28));
    cb_1.tab_order(50);
    cb_2.text("放弃");
    cb_2.geometry(from_pixels(218, 410, 90, 28));
    cb_2.tab_order(60);

    open = [this] {
        lstr_multifl = parm().get<vemo9_vuzo::str_multifl>();
        title(design_title + lstr_multifl.fl_label + ":");
        fl_label = lstr_multifl.fl_label;
        auto& sqlca = this->session().app<Application>().sqlca;
        const std::string* lists[] = {&lstr_multifl.fl1_dwname, &lstr_multifl.fl2_dwname};
        for (int slot = 0; slot < 2; ++slot) {
            ids_data[slot] = std::make_unique<rt::dw::DataStore>(*lists[slot]);
            ids_data[slot]->set_trans_object(sqlca);
        }
        ue_populate();
        show_tree(true);
    };
    tv_1.itempopulate = [this](long handle) { populate(handle); };
    tv_1.selectionchanged = [this](long, long handle) {
        rt::ui::PointerGuard busy(this->session(), rt::ui::Pointer::HourGlass);
        rt::ui::TreeItem item;
        if (tv_1.get_item(handle, item) == 1 && item.level > 1) l_ret = item.data;
    };
    cb_3.clicked = [this] { quick_search(); };
    cb_4.clicked = [this] { show_tree(true); };
    dw_1.clicked = [this](long row, std::string) {
        if (row >= 1) l_ret = dw_1.get_item_string(row, "unitcode").to_text();
    };
    cb_1.clicked = [this] {
        if (l_ret == fl_label) {
            this->session().message_box("错误", "不能选择单位名！");
            return;
        }
        close_with_return(l_ret);
    };
    cb_2.clicked = [this] { close_with_return(std::string()); };
}

void w_selectunit::ue_populate() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    rt::ui::TreeItem heading{.label = fl_label,
                             .picture_index = heading_picture,
                             .selected_picture_index = heading_picture,
                             .children = true};
    long handle = tv_1.insert_item_last(0, heading);
    tv_1.expand_item(handle);
    tv_1.select_item(handle);
}

void w_selectunit::populate(long handle) {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    rt::ui::TreeItem item;
    if (tv_1.get_item(handle, item) != 1 || item.level > 2) return;
    rt::dw::DataStore& list = *ids_data[static_cast<std::size_t>(item.level - 1)];
    list.reset();
    long rows = item.level == 1 ? list.retrieve() : list.retrieve(item.data);
    of_add_tv_items(handle, item.level + 1, rows);
}

void w_selectunit::quick_search() {
    const std::string text = rt::trim(sle_1.text());
    if (text.empty()) return;
    show_tree(false);
    dw_1.set_trans_object(session().app<Application>().sqlca);
    // The text is a pattern: its % and _ keep their meaning. It is bound, never pasted.
    dw_1.retrieve("%" + text + "%");
}

void w_selectunit::show_tree(bool tree) {
    tv_1.visible(tree);
    dw_1.visible(!tree);
}

int w_selectunit::of_add_tv_items(long al_parent, int ai_level, long ai_rows) {
    for (long row = 1; row <= ai_rows; ++row) {
        rt::ui::TreeItem item;
        of_set_tv_item(ai_level, row, item);
        if (tv_1.insert_item_last(al_parent, item) < 1) {
            session().message_box("Error", "Error inserting item", rt::ui::Icon::Exclamation);
            return -1;
        }
    }
    return static_cast<int>(ai_rows);
}

void w_selectunit::of_set_tv_item(int ai_level, long ai_row, rt::ui::TreeItem& atvi_new) {
    const rt::dw::DataStore& list = *ids_data[static_cast<std::size_t>(ai_level - 2)];
    atvi_new.label = list.get_item_string(ai_row, "item_9").to_text();
    atvi_new.data = rt::trim(list.get_item_string(ai_row, "unitcode").to_text());
    const rt::Value endlevel = list.get_item_number(ai_row, "endlevel");
    atvi_new.picture_index = ai_level == 2 ? unit_picture : subunit_picture;
    atvi_new.selected_picture_index = selected_picture;
    // No list feeds the level below a sub-unit, so a sub-unit has nothing to expand.
    atvi_new.children =
        ai_level == 2 && !endlevel.is_null() && endlevel.as_decimal() == rt::Decimal(1);
}
RT_WINDOW(w_selectunit);

}  // namespace vemo9
