/*
 * Runs the form for the own organisation and controls access to the page of subordinate units.
 * Opening the window loads the stored row or prepares a new one, and the type in that row decides
 * whether the second tab is visible. Saving, leaving the page and closing the window share
 * save_own, which reports through jhexit whether its checks passed. It tests required columns, the
 * management password and the registration rules in that order before update writes the row.
 */
#include "vemo9/registration/w_glrz.h"

#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/registration/registration_rules.h"
#include "vemo9/shell/f_open_title.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_glrz);

namespace {

constexpr const char* question_title = "系统提示信息";
constexpr const char* save_title = "系统信息";
constexpr const char* own_changed = "'本单位属性'已做改动，希望存储所做的更新吗?";

}  // namespace

w_glrz::w_glrz(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("用户注册");  // no title bar; the form's refusals carry it
    title_bar(false);
    control_menu(false);
    lay_out();
    lay_out_units();
    dw_1.set_data_object("d_userid");
    dw_2.set_data_object("d_userlist");
    // Database errors are told in the save's own message.
    for (auto* dw : {&dw_1, &dw_2})
        dw->dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer,
                             long) {
            // Kept for save_own, which adds it to its own message after update() has failed.
            db_error_ = text;
            return 1;
        };

    open = [this] {
        auto& sqlca = session().app<Application>().sqlca;
        dw_1.set_trans_object(sqlca);
        // A count below 1 covers an empty table as well as a failed read.
        if (dw_1.retrieve() < 1) {
            // Nothing registered yet: a new row of the type chosen at login, pending.
            dw_1.insert_row(0);
            // The opening parameter "1" presets a management organisation; another value or no
            // text parameter gives "2".
            std::string level = parm().is_text() && parm().text() == "1" ? "1" : "2";
            dw_1.set_item(1, "unit_level", level);
            tabpage_2.visible(level == "1");
        } else {
            tabpage_2.visible(dw_1.get_item(1, "unit_level").to_text() == "1");
        }
    };
    cb_1.clicked = [this] {
        auto& app = session().app<Application>();
        app.v_help.clear();
        f_open_title(session(), class_name());
        session().open_with_parm("w_help", app.v_help);
    };
    tab_1.selectionchanged = [this](int page) { selection_changed(page); };
    cb_save1.clicked = [this] { save_own(); };
    cb_exit1.clicked = [this] { exit_own(); };
    bind_units();
}

void w_glrz::lay_out() {
    geometry(from_pixels(120, 60, 760, 560));
    st_6.text("用户注册");
    st_6.font({.face = "宋体", .size = 18, .weight = 700});
    st_6.geometry(from_pixels(300, 10, 160, 36));
    cb_1.text("帮助");
    cb_1.geometry(from_pixels(660, 14, 80, 28));
    dw_1.geometry(from_pixels(10, 20, 590, 340));
    dw_1.border(rt::ui::Border::None);
    dw_1.vscroll_bar(false);
    dw_1.hscroll_bar(false);
    dw_1.tab_order(10);
    cb_1.tab_order(20);
    tab_1.geometry(from_pixels(10, 56, 740, 494));
    tab_1.tab_order(10);
    tabpage_1.text("      本单位属性      ");
    cb_save1.text("存储");
    cb_save1.geometry(from_pixels(620, 40, 90, 30));
    cb_save1.tab_order(20);
    cb_exit1.text("退出");
    cb_exit1.geometry(from_pixels(620, 90, 90, 30));
    cb_exit1.tab_order(30);
}

// The argument is the page now selected, so 1 means that the units page is being left.
void w_glrz::selection_changed(int page) {
    if (page == 1) {
        leave_units();
        return;
    }
    // Takes over text still in the edit field; otherwise modified_count would miss the last entry.
    dw_1.accept_text();
    if (dw_1.modified_count() > 0 &&
        session().message_box(question_title, own_changed, rt::ui::Icon::Exclamation,
                              rt::ui::Buttons::YesNo) == 1) {
        save_own();
        // A refused save brings the user back to page 1 to correct the form. Answering no opens
        // the units page with the changes still unsaved.
        if (jhexit == "N") {
            tab_1.select_tab(1);
            return;
        }
    }
    enter_units();
}

void w_glrz::exit_own() {
    dw_1.accept_text();
    if (dw_1.modified_count() > 0) {
        if (session().message_box(question_title, own_changed, rt::ui::Icon::Exclamation,
                                  rt::ui::Buttons::YesNo) == 1) {
            save_own();
            // The window stays open after a refusal, so the entries can be corrected.
            if (jhexit != "Y") return;
        }
    }
    close();
}

// The check answers with a column name, or with the word "null" when nothing is missing.
// "unit_code" moves the cursor to that column; an empty answer also blocks the save but leaves the
// column as it is.
bool w_glrz::required_missing(rt::dw::DataWindowControl& dw, const char* list) {
    auto check = rt::ui::function<std::string(rt::ui::Session&, rt::dw::DataWindow&,
                                              std::string_view, long)>("f_validation");
    std::string column = check(session(), dw, list, dw.get_row());
    if (column == "null") return false;
    dw.set_focus();
    if (!column.empty()) dw.set_column(column);
    return true;
}

bool w_glrz::update(rt::dw::DataWindowControl& dw) {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    // Clearing first keeps the reason of an earlier failure out of this one's message; the general
    // text below fills in when the database gave none.
    db_error_.clear();
    if (dw.update() == 1) return true;
    if (db_error_.empty()) db_error_ = "无法写入数据库";
    return false;
}

// Asks as a last resort: first the answer remembered in this window, then the login, then the
// password window. Only success is remembered, so a cancelled prompt appears again at the next
// save.
bool w_glrz::management_password_given() {
    if (password_given_) return true;
    // The login opens the main frame with "1" only after the management password matched.
    const auto* frame = session().window("w_main");
    if (frame && frame->parm().is_text() && frame->parm().text() == "1") return true;
    password_given_ = session().open("w_glrz_pwd").is_text();
    return password_given_;
}

void w_glrz::restore(const std::string& code, const std::string& level) {
    dw_1.set_item(1, "unit_level", level);
    dw_1.set_item(1, "unit_code", code);
    // The second tab must follow the type put back, since save_own had set it for the refused
    // type.
    tabpage_2.visible(level == "1");
}

void w_glrz::save_own() {
    // Assumed passed until a check refuses; the refusals below set "N", which selection_changed
    // and exit_own test.
    jhexit = "Y";
    if (dw_1.row_count() < 1) return;
    std::string level = dw_1.get_item(1, "unit_level").to_text();
    tabpage_2.visible(level == "1");
    // The fixed code goes in before the required-column check, so a unit of type "2" need not type
    // one.
    if (level == "2") dw_1.set_item(1, "unit_code", ".");
    // The password is asked for only once the required columns are filled, and only for type "1".
    if (required_missing(dw_1, "d_userid") || (level == "1" && !management_password_given())) {
        jhexit = "N";
        return;
    }
    std::string refusal = own_refusal(level);
    if (!refusal.empty()) {
        jhexit = "N";
        session().message_box(save_title, refusal);
        return;
    }
    if (!update(dw_1)) {
        session().message_box(save_title, "数据存盘失败!\n" + db_error_);
        return;
    }
    // Changed only after the row is stored, so a refused or failed save leaves the running user
    // type alone.
    session().app<Application>().gs_usertype = level == "1" ? "1" : "2";
    session().message_box(save_title, "单位信息存储成功!");
}

// Must run before update(), because the rules compare the form with the row still in the table.
std::string w_glrz::own_refusal(const std::string& level) {
    auto& sqlca = session().app<Application>().sqlca;
    std::string code = dw_1.get_item(1, "unit_code").to_text();
    if (level == "1" && has_blank_or_stop(code)) return code_has_blank_or_stop_text;
    if (code_in_userlist(sqlca, code)) return code_of_a_unit_text;
    auto stored = stored_registration(sqlca);
    auto rule = record_rule(sqlca, stored, code, level);
    // Only a refusal because of existing records undoes the entry; after the two code checks
    // above, the typed code stays for correction.
    if (rule != RecordRule::allowed) restore(stored.code, stored.level);
    return record_rule_text(rule);
}

}  // namespace vemo9
