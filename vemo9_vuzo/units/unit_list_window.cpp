#include "vemo9_vuzo/units/unit_list_window.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/dw/expr/quote.h"
#include "runtime/ui/function_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

namespace {

using rt::ui::Buttons;
using rt::ui::Icon;

constexpr const char* note_title = "系统提示信息";
constexpr const char* hint_title = "系统提示";
constexpr const char* save_title = "系统信息";
constexpr rt::ui::Colour blue = rt::ui::rgb(0, 0, 255);
const rt::ui::Font bold_blue_face{.face = "宋体", .size = 9, .weight = 700};

std::string text_of(const rt::Value& v) {
    return v.is_null() ? std::string() : v.text();
}

// A serial as the system reads it: its digits, or 0 when it is not a number.
long serial_of(const std::string& digits) {
    long n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

std::string zero_filled(long n, int digits) {
    std::string s = std::to_string(n);
    return std::string(static_cast<std::size_t>(std::max<int>(0, digits - int(s.size()))), '0') + s;
}

}  // namespace

unit_list_window::unit_list_window(rt::ui::Session& s, const Level& level)
    : Window(s), level_(level) {
    kind(rt::ui::WindowKind::Response);
    title(level_.title);
    if (level_.top_level)
        lay_out_top_level();
    else
        lay_out_sub_units();
    status_line.font(level_.top_level ? rt::ui::Font{.face = "新宋体", .size = 9, .weight = 700}
                                      : bold_blue_face);
    status_line.text_colour(blue);
    status_line.background_colour(rt::ui::Colour::ButtonFace);
    st_1.text("单位名称");
    st_1.enabled(false);
    sle_1.background_colour(rt::ui::Colour::White);
    cb_loca.text("定位");
    experts_button.text("单位学科带头人（技术专家）");
    cb_add.text("增加");
    cb_del.text("删除");
    cb_save.text("存储");
    cb_save.enabled(false);
    cb_exit.text("退出");
    dw_1.set_data_object(level_.list);
    dw_1.vscroll_bar(true);
    dw_1.hscroll_bar(false);
    dw_1.live_scroll(true);

    expose("l_tag", l_tag);
    expose("cur_row", cur_row);
    expose("pre_row", pre_row);
    expose("oldcgwcdw", oldcgwcdw);
    expose("newrow1", newrow1);
    if (!level_.top_level) expose("upunitcode", upunitcode);
    bind();
}

void unit_list_window::lay_out_top_level() {
    geometry({5, 112, 3749, 2744});
    status_line.geometry({219, 12, 2226, 88});
    dw_1.geometry({73, 96, 2377, 2528});
    locate_frame.geometry({2491, 0, 1234, 148});
    st_1.geometry({2523, 56, 261, 72});
    sle_1.geometry({2811, 40, 635, 88});
    cb_loca.geometry({3465, 32, 238, 100});
    gb_3.geometry({2633, 224, 914, 352});
    cb_1_->text("所属二级单位情况");
    cb_1_->geometry({2779, 288, 571, 92});
    experts_button.geometry({2706, 416, 768, 92});
    record_frame.geometry({2935, 636, 293, 1640});
    cb_add.geometry({2958, 688, 238, 108});
    cb_del.geometry({2958, 840, 238, 108});
    cb_save.geometry({2953, 988, 238, 108});
    cb_exit.geometry({2953, 1600, 238, 104});
    cb_3_->text("帮助");
    cb_3_->geometry({2962, 1984, 247, 104});
    cb_exit.tab_order(10);
    cb_3_->tab_order(20);
    cb_save.tab_order(20);
    cb_del.tab_order(30);
    cb_add.tab_order(40);
    dw_1.tab_order(50);
    cb_loca.tab_order(60);
    cb_1_->tab_order(70);
    experts_button.tab_order(90);
    sle_1.tab_order(100);
    status_line.tab_order(110);
}

void unit_list_window::lay_out_sub_units() {
    geometry({5, 112, 3721, 2668});
    st_2_->text("上级单位名称");
    st_2_->font(bold_blue_face);
    st_2_->text_colour(blue);
    st_2_->enabled(false);
    st_2_->geometry({105, 88, 370, 84});
    sle_2_->font(bold_blue_face);
    sle_2_->text_colour(blue);
    sle_2_->geometry({512, 72, 1851, 96});
    status_line.geometry({219, 192, 2144, 84});
    dw_1.geometry({73, 288, 2304, 2176});
    locate_frame.geometry({2405, 40, 1298, 160});
    st_1.geometry({2441, 100, 261, 72});
    sle_1.geometry({2761, 80, 635, 88});
    cb_loca.geometry({3424, 72, 251, 112});
    gb_3.geometry({2597, 256, 914, 192});
    experts_button.geometry({2670, 320, 768, 96});
    record_frame.geometry({2880, 492, 302, 1112});
    cb_add.geometry({2907, 532, 251, 112});
    cb_del.geometry({2907, 688, 251, 112});
    cb_save.geometry({2907, 836, 251, 112});
    cb_exit.geometry({2907, 1248, 251, 112});
    int order = 0;
    for (rt::ui::Control* c : std::initializer_list<rt::ui::Control*>{
             &cb_exit, &cb_save, &cb_del, &cb_add, &dw_1, &cb_loca, &experts_button, sle_2_.get(),
             &sle_1, &status_line})
        c->tab_order(order += 10);
}

void unit_list_window::bind() {
    // The update's failure is told in the window's own box.
    dw_1.dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer, long) {
        db_error_ = text;
        return 1;
    };
    open = [this] { open_list(); };
    dw_1.clicked = [this](long row, const std::string&) { clicked(row); };
    dw_1.rowfocuschanged = [this](long) { ue_rowfucuschanged.post(); };
    ue_rowfucuschanged = [this] { row_check(); };
    dw_1.editchanged = [this](long, const std::string&, const std::string&) { typed(); };
    dw_1.doubleclicked = [this](long row, const std::string&) { double_clicked(row); };
    if (cb_1_) cb_1_->clicked = [this] { open_for_current("w_unit_2"); };
    experts_button.clicked = [this] { open_for_current("w_unitexpert"); };
    cb_loca.clicked = [this] { locate(); };
    cb_exit.clicked = [this] { exit(); };
    if (cb_3_) cb_3_->clicked = [this] { help(); };
    cb_add.clicked = [this] { add(); };
    cb_save.clicked = [this] { save(); };
    cb_del.clicked = [this] { remove(); };
}

void unit_list_window::write_status() {
    status_line.text("单位名称" + std::string(40, ' ') + std::to_string(cur_row) + "/" +
                     std::to_string(dw_1.row_count()));
}

void unit_list_window::refresh(bool set_cur_row) {
    long n = dw_1.row_count();
    long cur = dw_1.get_row();
    if (cur == 0) cur = 1;
    if (cur > n) cur = n;
    if (set_cur_row) cur_row = cur;
    write_status();
    dw_1.set_focus();
    dw_1.select_row(0, false);
    dw_1.scroll_to_row(cur);
}

void unit_list_window::show_name_of(long row) {
    // The grid stays on the row that the message names.
    pre_row = row;
    dw_1.set_focus();
    dw_1.scroll_to_row(row);
    dw_1.set_column("item_9");
}

void unit_list_window::open_list() {
    l_tag = 0;
    if (!level_.top_level) {
        std::string p = parm().is_text() ? parm().text() : std::string();
        if (rt::pos(p, "%") > 0) {
            upunitcode = rt::left(rt::before_first(p, "%"), 7);
            sle_2_->text(rt::after_first(p, "%"));
        }
    }
    dw_1.set_trans_object(session().app<vemo9::Application>().sqlca);
    if (level_.top_level)
        dw_1.retrieve();
    else
        dw_1.retrieve(upunitcode);
    refresh(true);
    dw_1.set_row_focus_indicator(rt::dw::DataWindow::FocusIndicator::Hand);
    // The retrieval raises no row focus change: the check it would have posted runs here.
    ue_rowfucuschanged.trigger();
}

void unit_list_window::clicked(long row) {
    if (l_tag != 0 || row < 1) return;
    cur_row = row;
    write_status();
    if (level_.click_scrolls) {
        dw_1.set_focus();
        dw_1.select_row(0, false);
        dw_1.scroll_to_row(cur_row);
    } else {
        dw_1.select_row(0, false);
        dw_1.set_row_focus_indicator(rt::dw::DataWindow::FocusIndicator::Hand);
    }
}

void unit_list_window::row_check() {
    long row = dw_1.get_row();
    if (l_tag > 0 && row != pre_row) {
        session().message_box(hint_title, "当前记录已经修改，但未存盘，请存盘后再移动！");
        dw_1.select_row(0, false);
        dw_1.set_focus();
        if (level_.refusal_scrolls)
            dw_1.scroll_to_row(pre_row);
        else
            dw_1.set_row(pre_row);
        dw_1.set_column("item_9");
        return;
    }
    if (l_tag != 0) return;
    pre_row = row;
    oldcgwcdw = pre_row < 1 ? std::string() : text_of(dw_1.get_item(pre_row, "item_9"));
    write_status();
}

void unit_list_window::typed() {
    l_tag = 1;
    dw_1.accept_text();
    cb_save.enabled(true);
    cb_add.enabled(false);
}

void unit_list_window::double_clicked(long row) {
    if (row < 1 || row > dw_1.row_count()) return;
    std::string code = text_of(dw_1.get_item(row, "unitcode"));
    std::string name = text_of(dw_1.get_item(row, "item_9"));
    if (l_tag == 1) {
        session().message_box(note_title, "请先存盘，再输入单位详细信息");
        return;
    }
    session().open_with_parm(level_.detail_window, code + "/" + name);
}

void unit_list_window::open_for_current(const char* window) {
    if (cur_row < 1 || cur_row > dw_1.row_count()) {
        session().message_box(note_title, "请选择单位！！！");
        return;
    }
    std::string code = text_of(dw_1.get_item(cur_row, "unitcode"));
    std::string name = text_of(dw_1.get_item(cur_row, "item_9"));
    session().open_with_parm(window, code + "%" + name);
}

void unit_list_window::locate() {
    long n = dw_1.row_count();
    std::string s = sle_1.text();
    if (level_.trims_locate) s = rt::trim(s);
    s = rt::upper(s);
    if (s.empty()) return;
    long found = dw_1.find("upper(item_9) like " + rt::dw::quote("%" + s + "%"), 1, n);
    if (found < 1) {
        session().message_box(note_title, "没有您要查找的单位信息！！！");
        return;
    }
    dw_1.select_row(0, false);
    dw_1.set_focus();
    dw_1.scroll_to_row(found);
    cur_row = found;
}

void unit_list_window::exit() {
    if (l_tag == 1) {
        if (session().message_box(note_title, "已做改动,希望存储所做的更新吗?", Icon::Question,
                                  Buttons::YesNo) == 1) {
            cb_save.clicked.trigger();
            // A refused or failed save keeps the change, and the window with it.
            if (l_tag == 1) return;
        }
    }
    close();
}

void unit_list_window::help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(),
                                                                               class_name());
    session().open_with_parm("w_help", app.v_help);
}

std::string unit_list_window::own_code() {
    rt::Value own;
    session().app<vemo9::Application>().sqlca.select_into("SELECT userid.unit_code FROM userid", {},
                                                          own);
    return text_of(own);
}

std::string unit_list_window::next_code() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    std::string prefix = level_.top_level ? own_code() : upunitcode;
    rt::Value highest;
    sqlca.select_into("SELECT max(unitcode) FROM unit WHERE substr(unitcode, 1, ?) = ?",
                      {level_.serial_from - 1, prefix}, highest);
    long serial = 0;
    if (!highest.is_null())
        serial = serial_of(rt::mid(highest.text(), level_.serial_from, level_.serial_digits));
    long last = 1;
    for (int d = 0; d < level_.serial_digits; ++d)
        last *= 10;
    if (serial + 1 >= last) {
        session().message_box(note_title, "单位序号已满，不能再增加单位！");
        return {};
    }
    return prefix + zero_filled(serial + 1, level_.serial_digits) + level_.code_end;
}

void unit_list_window::add() {
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        if (!dw_1.get_item(row, "item_9").is_null()) continue;
        session().message_box(note_title, "必须填入单位名称！！！");
        show_name_of(row);
        cb_save.enabled(false);
        return;
    }
    if (l_tag == 1) {
        session().message_box(hint_title, "请存盘后后再加入新的一条！");
        dw_1.set_focus();
        return;
    }
    std::string code = next_code();
    if (code.empty()) return;

    newrow1 = dw_1.insert_row(0);
    dw_1.select_row(0, false);
    if (!level_.top_level) cur_row = newrow1;
    dw_1.scroll_to_row(newrow1);
    dw_1.set_focus();
    dw_1.set_column("item_9");
    dw_1.set_item(newrow1, "unitcode", code);
    dw_1.set_item(newrow1, "endlevel", level_.top_level ? 1 : 0);
    dw_1.set_item(newrow1, "unitlevel", level_.top_level ? "1" : "2");
    if (level_.top_level) {
        // The installation's code is the unit's province when it is a province or ministry.
        auto& sqlca = session().app<vemo9::Application>().sqlca;
        std::string own = own_code();
        std::int64_t known = 0;
        sqlca.select_into(
            "SELECT EXISTS (SELECT 1 FROM province WHERE province_id = ?1) OR "
            "EXISTS (SELECT 1 FROM lsbw WHERE bwdm = ?1)",
            {own}, known);
        if (known == 1) dw_1.set_item(newrow1, "item_64", own);
    } else {
        dw_1.set_item(newrow1, "upunitcode", upunitcode + "000");
    }

    l_tag = 1;
    pre_row = newrow1;
    oldcgwcdw.clear();
    cb_save.enabled(true);
    cb_del.enabled(true);
    if (cb_1_) cb_1_->enabled(false);
    experts_button.enabled(false);
    refresh(true);
}

long unit_list_window::duplicate_name_row() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        auto status = dw_1.get_item_status(row, 0);
        bool is_new = status == rt::dw::RowStatus::New || status == rt::dw::RowStatus::NewModified;
        rt::Value name = dw_1.get_item(row, "item_9");
        if (!is_new && name == dw_1.get_item(row, "item_9", rt::dw::Buffer::Primary, true))
            continue;
        if (name.is_null() || rt::trim(name.text()).empty()) continue;  // the empty-name check
        // Another stored unit of either level, the row's own stored code left out.
        rt::Value own =
            is_new ? rt::Value() : dw_1.get_item(row, "unitcode", rt::dw::Buffer::Primary, true);
        std::int64_t taken = 0;
        if (sqlca.select_into("SELECT EXISTS (SELECT 1 FROM unit WHERE trim(item_9) = trim(?) "
                              "AND unitcode IS NOT ?)",
                              {name, own}, taken) != 0) {
            db_error_ = sqlca.sqlerrtext();
            return -1;
        }
        if (taken == 1) return row;
    }
    return 0;
}

void unit_list_window::enable_after_write() {
    cb_save.enabled(false);
    cb_add.enabled(true);
    if (cb_1_) cb_1_->enabled(true);
    experts_button.enabled(true);
}

void unit_list_window::save() {
    long r = dw_1.get_row();
    if (l_tag == 1 && r >= 1) {
        rt::Value name = dw_1.get_item(r, "item_9");
        if (!name.is_null() && name.text() != oldcgwcdw) {
            pre_row = r;
            oldcgwcdw = name.text();
        }
        long taken = duplicate_name_row();
        if (taken < 0) {
            session().message_box(save_title, "数据存盘失败!\n" + db_error_);
            return;
        }
        if (taken > 0) {
            session().message_box(hint_title, "所输入的单位名称库中已经存在，请重新修改！");
            show_name_of(taken);
            return;
        }
        for (long row = 1; row <= dw_1.row_count(); ++row) {
            rt::Value v = dw_1.get_item(row, "item_9");
            if (!v.is_null() && !rt::trim(v.text()).empty()) continue;
            session().message_box(note_title, "单位名称不能为空");
            show_name_of(row);
            return;
        }
    }
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    if (!level_.top_level) dw_1.set_trans_object(sqlca);
    db_error_.clear();
    if (dw_1.update() != 1) {
        session().message_box(save_title, "数据存盘失败!\n" + db_error_);
        return;
    }
    l_tag = 0;
    oldcgwcdw = pre_row >= 1 && pre_row <= dw_1.row_count()
                    ? text_of(dw_1.get_item(pre_row, "item_9"))
                    : std::string();
    enable_after_write();
    cb_del.enabled(true);
}

std::string unit_list_window::delete_with_dependents(long row, const std::string& prefix) {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    rt::db::Scope tx(sqlca);
    if (!tx.ok()) return sqlca.sqlerrtext();
    dw_1.delete_row(row);
    auto failed = [&](std::string text) {
        // The row goes back to its place, its statuses kept, nothing of it pending.
        long last = dw_1.row_count(rt::dw::Buffer::Delete);
        dw_1.rows_move(last, last, rt::dw::Buffer::Delete, dw_1, row, rt::dw::Buffer::Primary);
        if (dw_1.get_row() != row) dw_1.set_row(row);
        return text.empty() ? std::string("无法写入数据库") : text;
    };
    db_error_.clear();
    if (dw_1.update(true, false) != 1) return failed(db_error_);
    // The sub-units of a top-level unit, then the experts of every unit that goes.
    std::vector<const char*> cascade;
    if (level_.top_level) cascade.push_back("DELETE FROM unit WHERE substr(unitcode, 1, ?) = ?");
    cascade.push_back("DELETE FROM unitexpert WHERE substr(unitcode, 1, ?) = ?");
    for (const char* sql : cascade)
        if (sqlca.execute(sql, {level_.delete_prefix, prefix}) != 0)
            return failed(sqlca.sqlerrtext());
    if (tx.commit() != 0) return failed(sqlca.sqlerrtext());
    dw_1.reset_update();
    return {};
}

void unit_list_window::remove() {
    long row = dw_1.get_row();
    if (row < 1) return;
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    std::string code = text_of(dw_1.get_item(row, "unitcode"));
    // Records that belong to the unit, or to one of a top-level unit's sub-units.
    std::int64_t owned = 0;
    int rc = level_.top_level
                 ? sqlca.select_into(
                       "SELECT EXISTS (SELECT 1 FROM vemo WHERE "
                       "substr(outcomebelong, 1, 7) = substr(?, 1, 7))",
                       {code}, owned)
                 : sqlca.select_into("SELECT EXISTS (SELECT 1 FROM vemo WHERE outcomebelong = ?)",
                                     {code}, owned);
    if (rc != 0) {
        session().message_box(save_title, "数据存盘失败!\n" + sqlca.sqlerrtext());
        return;
    }
    if (owned == 1) {
        session().message_box(save_title,
                              "有成果归属到该单位，必须改变成果的归属后方可删除该单位！！！");
        return;
    }
    bool failed = false;
    if (session().message_box(save_title, level_.delete_question, Icon::Question, Buttons::YesNo,
                              2) == 1) {
        std::string error = delete_with_dependents(row, rt::left(code, level_.delete_prefix));
        failed = !error.empty();
        if (failed) {
            session().message_box(save_title, "数据存盘失败!\n" + error);
        } else {
            l_tag = 0;
            enable_after_write();
            long n = dw_1.row_count();
            if (n == 0) {
                dw_1.reset();
                cb_del.enabled(false);
                cur_row = 0;
            } else {
                cur_row = std::min(row, n);
                dw_1.set_row(cur_row);
            }
        }
    }
    // After a failure cur_row stays what it was before the click.
    refresh(!failed);
    // A row that keeps its number raises no row focus change: the check runs here.
    ue_rowfucuschanged.trigger();
}

}  // namespace vemo9_vuzo
