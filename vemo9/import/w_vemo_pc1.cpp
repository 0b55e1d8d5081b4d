#include "vemo9/import/w_vemo_pc1.h"

#include <initializer_list>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_vemo_pc1);

namespace {

constexpr const char* prompt_title = "系统提示信息";

// The record window's count-out: the group of the year, category and organisation code loses
// the record numbered last.
bool count_out(rt::db::Transaction& tx, const std::string& year, const std::string& cglb,
               const std::string& dqdm, const std::string& number) {
    return rt::ui::function<bool(rt::db::Transaction&, const std::string&, const std::string&,
                                 const std::string&, const std::string&)>("count_record_out")(
        tx, year, cglb, dqdm, number);
}

}  // namespace

w_vemo_pc1::w_vemo_pc1(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("已入库成果重名情况");
    background_colour(rt::ui::Colour::Silver);
    geometry({603, 1180, 2533, 876});
    dw_1.set_data_object("d_vemo_pc1");
    dw_1.geometry({5, 0, 2514, 580});
    dw_1.hscroll_bar(true);
    dw_1.vscroll_bar(true);
    dw_1.hsplit_scroll(true);
    cb_2.text("删除已入库的同名记录");
    cb_2.geometry({1422, 660, 603, 100});
    cb_1.text("关闭");
    cb_1.geometry({2098, 660, 183, 100});
    open = [this] {
        const str_same_name same = parm().get<str_same_name>();
        scgmc = same.name;
        dw_1.set_trans_object(session().app<Application>().sqlca);
        dw_1.retrieve(rt::Value(scgmc), rt::Value(same.unit));
    };
    cb_2.clicked = [this] { delete_stored(); };
    cb_1.clicked = [this] { close(); };
}

void w_vemo_pc1::delete_stored() {
    if (session().message_box(prompt_title, "真的将库中此记录删除吗？", rt::ui::Icon::Question,
                              rt::ui::Buttons::YesNo, 2) != 1 ||
        dw_1.row_count() < 1) {
        close();
        return;
    }
    long row = dw_1.get_selected_row(0);
    if (row < 1) row = dw_1.get_row();
    if (row < 1 || row > dw_1.row_count()) row = 1;
    const std::string k = dw_1.get_item_string(row, "item_4").to_text();
    const std::string d = dw_1.get_item_string(row, "item_dqdm").to_text();
    const std::string c = dw_1.get_item_string(row, "item_cglb").to_text();
    const rt::db::Params key = {rt::Value(k), rt::Value(d)};

    auto& sqlca = session().app<Application>().sqlca;
    rt::db::Scope tx(sqlca);
    bool ok = tx.ok();
    for (const char* table : {"vemo", "cgwcdw", "cgwcr", "jdwyhmd", "zlqk", "dcqkk"})
        ok = ok && sqlca.execute(
                       std::string("DELETE FROM ") + table + " WHERE item_4 = ? AND item_dqdm = ?",
                       key) == 0;
    ok = ok && count_out(sqlca, rt::left(k, 4), c, d, k) && tx.commit() == 0;
    if (!ok) {
        std::string error = sqlca.sqlerrtext();
        if (tx.active()) tx.rollback();
        session().message_box(prompt_title, "数据存盘失败!\n" + error, rt::ui::Icon::Exclamation);
    }
    close();
}

}  // namespace vemo9
