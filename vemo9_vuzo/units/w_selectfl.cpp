#include "vemo9_vuzo/units/w_selectfl.h"

#include "runtime/base/strings.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_selectfl);

namespace {
constexpr const char* design_title = "请选择";
constexpr int level_lists = 4;
// The tree's pictures: the root, the items of levels 2 and 3, the selected item (also the
// items of level 4), and the items of level 5 (entries of the fourth list).
enum Picture { root_picture = 1, selected_picture = 4 };
}  // namespace

w_selectfl::w_selectfl(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Response);
    title(design_title);
    control_menu(false);
    geometry({530, 600, 1541, 1568});
    tv_1.geometry({18, 16, 1495, 1304});
    tv_1.tab_order(10);
    tv_1.font({.face = "Arial", .size = 9});
    tv_1.lines_at_root(true);
    tv_1.add_picture("Globals!");
    tv_1.add_picture("Custom046!");
    tv_1.add_picture("Custom047!");
    tv_1.add_picture("Custom050!");
    tv_1.add_picture("Custom039!");
    tv_1.picture_mask_colour(rt::ui::Colour::Silver);
    cb_1.text("确定");
    cb_1.geometry({357, 1348, 247, 108});
    cb_1.tab_order(20);
    cb_1.font({.face = "Arial", .size = 9});
    cb_2.text("放弃");
    cb_2.geometry({873, 1348, 247, 108});
    cb_2.tab_order(22);
    cb_2.font({.face = "Arial", .size = 9});
    expose("l_ret", l_ret);

    open = [this] {
        lstr_multifl = parm().get<str_multifl>();
        title(design_title + lstr_multifl.fl_label + ":");
        fl_label = lstr_multifl.fl_label;
        auto& sqlca = this->session().app<vemo9::Application>().sqlca;
        const std::string* lists[level_lists] = {&lstr_multifl.fl1_dwname, &lstr_multifl.fl2_dwname,
                                                 &lstr_multifl.fl3_dwname,
                                                 &lstr_multifl.fl4_dwname};
        for (int k = 0; k < level_lists; ++k) {
            ids_data[static_cast<std::size_t>(k)] = std::make_unique<rt::dw::DataStore>(*lists[k]);
            ids_data[static_cast<std::size_t>(k)]->set_trans_object(sqlca);
        }
        ue_populate();
    };
    close_event = [this] {
        for (auto& store : ids_data)
            store.reset();
    };
    tv_1.itempopulate = [this](long handle) { itempopulate(handle); };
    tv_1.selectionchanged = [this](long, long handle) {
        rt::ui::PointerGuard busy(this->session(), rt::ui::Pointer::HourGlass);
        rt::ui::TreeItem item;
        if (tv_1.get_item(handle, item) != 1) return;
        l_ret = item.level > 1 ? item.data : fl_label;
    };
    cb_1.clicked = [this] {
        if (l_ret == fl_label) {
            this->session().message_box("错误", "不能选择分类标志名！");
            return;
        }
        close_with_return(l_ret);
    };
    cb_2.clicked = [this] { close_with_return(std::string("null")); };
}

void w_selectfl::ue_populate() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    rt::ui::TreeItem root{.label = fl_label,
                          .picture_index = root_picture,
                          .selected_picture_index = root_picture,
                          .children = true};
    long handle = tv_1.insert_item_last(0, root);
    tv_1.expand_item(handle);
    tv_1.select_item(handle);
    l_ret = fl_label;
}

void w_selectfl::itempopulate(long handle) {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    rt::ui::TreeItem item;
    if (tv_1.get_item(handle, item) != 1 || item.level > level_lists) return;
    rt::dw::DataStore& list = *ids_data[static_cast<std::size_t>(item.level - 1)];
    list.reset();
    long rows = item.level == 1 ? list.retrieve() : list.retrieve(item.data);
    of_add_tv_items(handle, item.level + 1, rows);
}

int w_selectfl::of_add_tv_items(long al_parent, int ai_level, long ai_rows) {
    rt::ui::TreeItem item;
    for (long row = 1; row <= ai_rows; ++row) {
        of_set_tv_item(ai_level, row, item);
        if (tv_1.insert_item_last(al_parent, item) < 1) {
            session().message_box("Error", "Error inserting item", rt::ui::Icon::Exclamation);
            return -1;
        }
    }
    return static_cast<int>(ai_rows);
}

void w_selectfl::of_set_tv_item(int ai_level, long ai_row, rt::ui::TreeItem& atvi_new) {
    const rt::dw::DataStore& list = *ids_data[static_cast<std::size_t>(ai_level - 2)];
    atvi_new.label = list.get_item_string(ai_row, "xxmc").to_text();
    atvi_new.data = rt::trim(list.get_item_string(ai_row, "xxdm").to_text());
    const rt::Value endlevel = list.get_item_number(ai_row, "endlevel");
    atvi_new.picture_index = ai_level;
    atvi_new.selected_picture_index = selected_picture;
    atvi_new.children = !endlevel.is_null() && endlevel.as_decimal() == rt::Decimal(1);
}

}  // namespace vemo9_vuzo
