#include "vemo9/maintenance/w_item4.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <tuple>

#include "dataobjects/vemo9_vuzo/counter_rebuild.h"
#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_item4);

namespace {

constexpr const char* title_text = "系统提示信息";
constexpr long highest_serial = 999999;
// The record table first, then its child tables: each carries the record's key.
constexpr const char* keyed_tables[] = {"vemo", "cgwcdw", "cgwcr", "jdwyhmd", "zlqk"};

// The numeric value of a serial typed as digits; anything else counts as 0.
long serial_value(const std::string& text) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value : 0;
}

std::string six_digits(long serial) {
    char out[24];
    std::snprintf(out, sizeof out, "%06ld", serial);
    return out;
}

// A key no record carries (real keys are printable): the place of row `row` between the two
// phases, so that no new number meets an old one that is still to be moved.
std::string temporary_key(long row) {
    return "\x01renumber-" + std::to_string(row);
}

}  // namespace

w_item4::w_item4(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Popup);
    title("Untitled");
    control_menu(true);
    min_box(true);
    max_box(true);
    resizable(true);
    geometry(from_pixels(60, 60, 760, 480));
    const rt::ui::Colour red = rt::ui::rgb(255, 0, 0);
    for (auto [caption, text, y] :
         {std::tuple{&sle_1, "请输入最大值：", 12}, std::tuple{&sle_1_1, "请输入地区码：", 44}}) {
        caption->text(text);
        caption->border(rt::ui::Border::None);
        caption->background_colour(rt::ui::Colour::WindowBackground);
        caption->text_colour(red);
        caption->geometry(from_pixels(12, y, 120, 24));
    }
    sle_2.text_colour(red);
    sle_2.geometry(from_pixels(136, 12, 150, 24));
    sle_2.tab_order(10);
    sle_3.text_colour(red);
    sle_3.geometry(from_pixels(136, 44, 150, 24));
    sle_3.tab_order(20);
    cb_1.text("确定");
    cb_1.geometry(from_pixels(300, 10, 80, 28));
    cb_1.tab_order(30);
    cb_2.text("结束");
    cb_2.geometry(from_pixels(390, 10, 80, 28));
    cb_2.tab_order(40);
    st_2.text("none");
    st_2.enabled(false);
    st_2.text_colour(red);
    st_2.geometry(from_pixels(300, 46, 260, 22));
    st_3.text("newitem4:");
    st_3.enabled(false);
    st_3.geometry(from_pixels(12, 80, 80, 22));
    st_1.enabled(false);
    st_1.geometry(from_pixels(96, 80, 190, 22));
    cb_3.text("save");
    cb_3.default_button(true);
    cb_3.geometry(from_pixels(300, 76, 80, 28));
    cb_3.tab_order(50);
    dw_1.set_data_object("d_item_4");
    dw_1.vscroll_bar(true);
    dw_1.geometry(from_pixels(12, 112, 736, 356));
    dw_1.tab_order(60);

    cb_1.clicked = [this] { renumber(); };
    cb_2.clicked = [this] { close(); };
    // The grid is display-only and its object has no update table: nothing is written.
    cb_3.clicked = [this] { dw_1.update(); };
}

void w_item4::renumber() {
    if (sle_2.text().empty() || sle_3.text().empty()) {
        session().message_box(title_text, "'最大值'及'地区码'不能为空");
        return;
    }
    std::string yy = rt::left(sle_2.text(), 4);
    long start = serial_value(rt::right(sle_2.text(), 6));
    std::string tdqdm = sle_3.text();

    auto& sqlca = session().app<Application>().sqlca;
    auto failed = [&](const std::string& reason) {
        session().message_box(title_text, "重新编号失败!\n" + reason, rt::ui::Icon::Exclamation);
    };
    // The retrieval and every change after it are one unit of work.
    rt::db::Scope tx(sqlca);
    if (!tx.ok()) return failed(sqlca.sqlerrtext());
    dw_1.set_trans_object(sqlca);
    long rows = dw_1.retrieve(yy, tdqdm);
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    if (rows <= 0) return;
    if (start + rows - 1 > highest_serial) {
        tx.rollback();
        session().message_box(title_text, "重新编号后的序号将超过999999，未作任何改动!");
        return;
    }
    std::string reason = move_records(yy, start, tdqdm);
    if (reason.empty()) {
        auto rebuild = rt::ui::function<vemo9_vuzo::CounterRebuild(rt::db::Transaction&)>(
            "f_rebuild_counters");
        vemo9_vuzo::CounterRebuild counters = rebuild(sqlca);
        if (!counters.done)
            reason = counters.error;
        else if (tx.commit() != 0)
            reason = sqlca.sqlerrtext();
        if (reason.empty()) return;
    }
    // The database's reason is read before the rollback can replace it.
    if (tx.active()) tx.rollback();
    failed(reason);
}

std::string w_item4::move_records(const std::string& yy, long start, const std::string& tdqdm) {
    auto& sqlca = session().app<Application>().sqlca;
    auto move = [&](const std::string& from, const std::string& to) {
        for (const char* table : keyed_tables)
            if (sqlca.execute(std::string("UPDATE ") + table +
                                  " SET item_4 = ? WHERE item_4 = ? AND item_dqdm = ?",
                              {rt::Value(to), rt::Value(from), rt::Value(tdqdm)}) != 0)
                return false;
        return true;
    };
    long rows = dw_1.row_count();
    for (long row = 1; row <= rows; ++row)
        if (!move(dw_1.get_item(row, "item_4").to_text(), temporary_key(row)))
            return sqlca.sqlerrtext();
    // Row 1 holds the highest old number and takes the highest new one.
    for (long row = 1; row <= rows; ++row) {
        std::string titem4 = dw_1.get_item(row, "item_4").to_text();
        std::string newitem4 = yy + six_digits(start + rows - row);
        st_1.text(newitem4);
        st_2.text(titem4 + "/" + tdqdm);
        if (!move(temporary_key(row), newitem4)) return sqlca.sqlerrtext();
    }
    return {};
}

}  // namespace vemo9
