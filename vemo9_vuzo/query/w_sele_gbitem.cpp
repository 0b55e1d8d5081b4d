// The bulletin item choice: layout, opening, "重选", "确定" and "放弃".
#include "vemo9_vuzo/query/w_sele_gbitem.h"

#include <set>

#include "runtime/base/format.h"
#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/field_pickers.h"

namespace vemo9_vuzo {

RT_WINDOW(w_sele_gbitem);

namespace {

using rt::ui::Rect;

const rt::ui::Font arial{.face = "Arial"};
const rt::ui::Font arial_bold{.face = "Arial", .weight = 700};
const rt::ui::Font song{.face = "宋体"};

// The items every bulletin may hold besides the workbench's columns: label and code.
constexpr std::pair<const char*, const char*> fixed_items[] = {
    {"公报内容", "item_13"},
    {"主要人员", "item_180"},
    {"合作单位", "item_170"},
    {"专利详细情况", "item_no"},
};

template <class C>
C& place(C& control, const char* caption, Rect r, const rt::ui::Font& font) {
    control.text(caption);
    control.geometry(r);
    control.font(font);
    return control;
}

}  // namespace

w_sele_gbitem::w_sele_gbitem(rt::ui::Session& s)
    : Window(s),
      lists(*this, dw_1, dw_selected, field_picker_icons,
            FieldLists::Discard{sele_gbitem_picker.discard_buffer}) {
    kind(rt::ui::WindowKind::Response);
    control_menu(false);
    lay_out();
    lists.expose_state();
    open = [this] { open_dialog(); };
    cb_3.clicked = [this] { lists.start_over(dw_1_bf); };
    cb_1.clicked = [this] { store(); };
    cb_2.clicked = [this] { close(); };
}

void w_sele_gbitem::lay_out() {
    const FieldPicker& picker = sele_gbitem_picker;
    title("选择生成公报字段项目");
    background_colour(rt::ui::Colour::Silver);
    geometry({343, 328, 2240, 1400});
    place(gb_4, picker.caption, {14, 28, 2194, 1040}, song).text_colour(rt::ui::rgb(0, 0, 255));
    place(st_1, "可选择字段：", {59, 100, 400, 60}, song).text_colour(rt::ui::rgb(128, 0, 0));
    place(st_2, "已选择字段：", {1266, 100, 400, 60}, song).text_colour(rt::ui::rgb(128, 0, 0));
    place(st_6, "注：使用Shift+点击鼠标左键可选中多个，然后一起托动。", {69, 992, 1614, 60}, song)
        .text_colour(rt::ui::rgb(255, 0, 0));
    for (auto* st : {&st_1, &st_2, &st_6}) {
        st->enabled(false);
        st->background_colour(rt::ui::Colour::Silver);
    }
    gb_4.background_colour(rt::ui::Colour::Silver);
    dw_1.geometry({59, 172, 896, 800});
    dw_1.set_data_object(picker.available_object);
    dw_selected.geometry({1266, 172, 896, 800});
    dw_selected.set_data_object(picker.chosen_object);
    for (auto* dw : {&dw_1, &dw_selected}) {
        dw->vscroll_bar(true);
        dw->hscroll_bar(false);
        dw->border(rt::ui::Border::Lowered);
    }
    place(cb_3, "重选", {1010, 520, 224, 96}, arial);
    place(cb_1, "确定", {1198, 1140, 407, 108}, arial_bold);
    place(cb_2, "放弃", {1687, 1140, 407, 108}, arial_bold);
    dw_selected.tab_order(10);
    dw_1.tab_order(20);
    cb_3.tab_order(30);
    cb_1.tab_order(40);
    cb_2.tab_order(50);
    dw_1_bf.set_data_object(picker.available_object);
    dw_1_bf.visible(false);
}

void w_sele_gbitem::add_item(const std::string& label, const std::string& code) {
    long row = dw_1.insert_row(0);
    dw_1.set_item(row, "zdmc", label);
    dw_1.set_item(row, "zddm", code);
    dw_1.set_item(row, "xh", rt::string(rt::Value(row), "000"));
}

void w_sele_gbitem::open_dialog() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    dw_1.set_trans_object(sqlca);
    dw_selected.set_trans_object(sqlca);
    dw_1.reset();
    dw_selected.retrieve();
    auto& fields = session().get("w_query").control<rt::ui::DropDownListBox>("ddlb_colname_all");
    for (int i = 1; i <= fields.total_items(); ++i) {
        std::string item = fields.text(i);
        std::size_t slash = item.find('/');
        std::string label = slash == std::string::npos ? item : item.substr(0, slash);
        std::string code = slash == std::string::npos ? std::string() : item.substr(slash + 1);
        add_item(rt::trim(label), code);
    }
    for (const auto& [label, code] : fixed_items)
        add_item(label, code);
    dw_1_bf.reset();
    dw_1.rows_copy(1, dw_1.row_count(), rt::dw::Buffer::Primary, dw_1_bf, 1,
                   rt::dw::Buffer::Primary);
    // Each stored item takes the first catalogue row of its code out of the left list.
    for (long r = 1; r <= dw_selected.row_count(); ++r) {
        std::string code = dw_selected.get_item(r, "zddm").to_text();
        for (long row = 1; row <= dw_1.row_count(); ++row)
            if (dw_1.get_item(row, "zddm").to_text() == code) {
                dw_1.delete_row(row);
                break;
            }
    }
}

void w_sele_gbitem::store() {
    long n = dw_selected.row_count();
    if (n == 0) {
        session().message_box("错误!", "请选择要生成的成果公报字段项目! ");
        return;
    }
    std::set<std::string> codes;
    for (long i = 1; i <= n; ++i)
        if (!codes.insert(dw_selected.get_item(i, "zddm").to_text()).second) {
            session().message_box("错误!",
                                  "公报字段项目重复：" + dw_selected.get_item(i, "zbmc").to_text());
            return;
        }
    rt::ui::PointerGuard hourglass(session(), rt::ui::Pointer::HourGlass);
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    {
        rt::db::Scope tx(sqlca);
        bool stored = tx.ok() && sqlca.execute("DELETE FROM gbitem") == 0;
        for (long i = 1; stored && i <= n; ++i) {
            dw_selected.set_item(i, "xh", rt::string(rt::Value(i), "000"));
            stored =
                sqlca.execute("INSERT INTO gbitem (zddm, zbmc, xh) VALUES (?, ?, ?)",
                              {dw_selected.get_item(i, "zddm"), dw_selected.get_item(i, "zbmc"),
                               dw_selected.get_item(i, "xh")}) == 0;
        }
        if (stored && tx.commit() == 0) {
            close();
            return;
        }
    }
    session().message_box("错误!", "数据存盘失败!\n" + sqlca.sqlerrtext());
}

}  // namespace vemo9_vuzo
