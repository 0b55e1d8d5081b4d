#include "vemo9_vuzo/records/w_find.h"

#include <algorithm>

#include "runtime/base/convert.h"
#include "runtime/base/strings.h"
#include "runtime/dw/expr/quote.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_find);

namespace {

using vemo9::from_pixels;

struct Searched {
    const char* entry;
    const char* column;  // its number in the grid's column list
};
constexpr Searched searched[] = {{"地方登记号", "2"}, {"成果名称", "3"}, {"第一完成单位名称", "4"}};

// Rows whose column `column` holds `text`, letter case aside. The text is a quoted literal,
// so quotes in it are searched for like any other character.
std::string find_expression(const std::string& column, const std::string& text) {
    return "pos(lower(#" + column + ")," + rt::dw::quote(rt::lower(text)) + ")>0";
}

}  // namespace

w_find::w_find(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    background_colour(rt::ui::Colour::Silver);
    lay_out();
    open = [this] { open_dialog(); };
    activate = [this] { i_bz = 0; };
    track_changes();
    cb_1.clicked = [this] { find_next(); };
    cb_2.clicked = [this] { close(); };
    cb_3.clicked = [this] { show_help(); };
}

void w_find::lay_out() {
    title("定位查找");
    geometry(from_pixels(300, 200, 420, 150));
    st_1.text("检索列：");
    st_1.geometry(from_pixels(12, 20, 76, 22));
    ddlb_c.sorted(true);
    ddlb_c.geometry(from_pixels(90, 16, 180, 24));
    ddlb_c.tab_order(10);
    st_2.text("检索内容：");
    st_2.geometry(from_pixels(12, 60, 76, 22));
    sle_1.geometry(from_pixels(90, 56, 180, 24));
    sle_1.tab_order(20);
    st_3.text("方向：");
    st_3.geometry(from_pixels(12, 100, 76, 22));
    ddlb_r.sorted(true);
    for (const char* direction : {"向后", "向前", "从头找"})
        ddlb_r.add_item(direction);
    ddlb_r.text("向后");
    ddlb_r.geometry(from_pixels(90, 96, 180, 24));
    ddlb_r.tab_order(30);
    gb_1.geometry(from_pixels(284, 4, 124, 134));
    cb_1.text("&F找下一个");
    cb_1.geometry(from_pixels(296, 18, 100, 30));
    cb_1.tab_order(40);
    cb_2.text("&C取消查找");
    cb_2.geometry(from_pixels(296, 58, 100, 30));
    cb_2.tab_order(50);
    cb_3.text("&H帮助");
    cb_3.geometry(from_pixels(296, 98, 100, 30));
    cb_3.tab_order(60);
}

void w_find::open_dialog() {
    for (const auto& s : searched)
        ddlb_c.add_item(s.entry);
    ddlb_c.text("地方登记号");
    const auto* vuzo = session().window("w_vuzo");
    ll_found_row = vuzo ? static_cast<long>(rt::to_long(vuzo->control("sle_clickrow").text())) : 0;
    i_bz = 0;
    ddlb_c_cow = "2";
    sle_1.set_focus();
}

void w_find::track_changes() {
    ddlb_c.getfocus = [this] { is_text_ddlb_c = ddlb_c.text(); };
    sle_1.getfocus = [this] { is_text_sle_1 = sle_1.text(); };
    ddlb_r.getfocus = [this] { is_text_ddlb_r = ddlb_r.text(); };
    ddlb_c.selectionchanged = [this](int) {
        if (ddlb_c.text() != is_text_ddlb_c) i_bz = 1;
        for (const auto& s : searched)
            if (ddlb_c.text() == s.entry) ddlb_c_cow = s.column;
    };
    sle_1.modified = [this] {
        if (sle_1.text() != is_text_sle_1) i_bz = 1;
    };
    ddlb_r.selectionchanged = [this](int) {
        if (ddlb_r.text() != is_text_ddlb_r) i_bz = 1;
    };
}

long w_find::find_down(rt::dw::DataWindowControl& grid, const std::string& expr, long start,
                       long records) {
    long found = start > grid.row_count() ? 0 : grid.find(expr, start, grid.row_count());
    // Pages on while the grid holds fewer rows than the list, until a step shows no new row.
    while (found == 0 && grid.row_count() != records) {
        long before = rt::to_long(grid.describe("datawindow.firstrowonpage"));
        grid.scroll_next_page();
        long first = rt::to_long(grid.describe("datawindow.firstrowonpage"));
        if (first == before) break;
        found = grid.find(expr, first, grid.row_count());
    }
    return found;
}

void w_find::find_next() {
    auto& vuzo = session().get("w_vuzo");
    auto& grid = vuzo.control<rt::dw::DataWindowControl>("dw_vuzo");
    long records = vuzo.var("rec_count").as_long();
    // The clicked row may be one of an earlier, longer list.
    long start = std::clamp(ll_found_row, 1L, std::max(grid.row_count(), 1L));
    if (i_bz == 1) grid.select_row(start, false);
    grid.set_redraw(false);
    std::string expr = find_expression(ddlb_c_cow, sle_1.text());
    std::string direction = ddlb_r.text();
    long found = 0;
    if (direction == "向前") {
        if (i_bz == 1)
            found = grid.find(expr, start, 1);
        else if (start > 1)
            found = grid.find(expr, start - 1, 1);
    } else if (i_bz == 1) {
        found = find_down(grid, expr, direction == "从头找" ? 1 : start, records);
    } else if (start != records) {
        if (start == grid.row_count()) grid.scroll_next_page();
        found = find_down(grid, expr, start + 1, records);
    }
    ll_found_row = found;
    auto& position = vuzo.control("sle_1");
    if (ll_found_row > 0) {
        grid.set_redraw(true);
        grid.scroll_to_row(found);
        grid.set_row(found);
        grid.select_row(0, false);
        grid.select_row(found, true);
        position.text(" 当前记录: " + std::to_string(found) + "/" + std::to_string(records));
    } else {
        if (i_bz == 1)
            session().message_box("记录未找到", "没有找到满足条件的记录",
                                  rt::ui::Icon::Exclamation);
        else
            session().message_box("已到最后一条记录", "当前查找已到最后一条");
        grid.select_row(0, false);
        grid.scroll_to_row(start);
        grid.set_row(start);
        grid.select_row(start, true);
        ll_found_row = start;
        grid.set_redraw(true);
        position.text(" 当前记录: " + std::to_string(start) + "/" + std::to_string(records));
    }
    i_bz = 0;
}

void w_find::show_help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(), "w_find");
    session().open_with_parm("w_help", app.v_help);
}

}  // namespace vemo9_vuzo
