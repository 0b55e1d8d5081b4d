/*
 * Guards a reset of the database with a password and a question, then carries it out in one
 * transaction. The click handler checks the entry, asks for confirmation, shows the waiting note
 * and calls initialise, whose returned text decides between the success box and the failure box.
 * The other buttons lead to the password dialog, which writes a changed password back into sle_1,
 * and to the help window, which gets its text through the application's v_help.
 */
#include "vemo9/shell/w_ini.h"

#include <string_view>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/f_open_title.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/password_change.h"
#include "vemo9/shell/schema_script.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_ini);

namespace {

// The registers emptied with the record tables, in this order.
constexpr std::string_view emptied_tables[] = {
    "userlist", "cgsanf", "vemo_report_result", "unit", "unitexpert", "unit_ready", "dfjhzdxx"};

}  // namespace

w_ini::w_ini(rt::ui::Session& s) : Window(s) {
    using rt::ui::Buttons;
    using rt::ui::Icon;
    kind(rt::ui::WindowKind::Response);
    title("系统初始化");
    control_menu(true);
    geometry(from_pixels(300, 230, 420, 230));
    gb_1.geometry(from_pixels(16, 10, 388, 110));
    st_1.text("请输入系统管理员口令：");
    st_1.geometry(from_pixels(36, 34, 200, 20));
    sle_1.password(true);
    sle_1.geometry(from_pixels(36, 62, 348, 24));
    sle_1.tab_order(10);
    st_2.text("系统初始化需花费一定时间，请耐心等候......");
    st_2.text_colour(rt::ui::rgb(255, 0, 0));
    st_2.visible(false);
    st_2.geometry(from_pixels(36, 94, 348, 20));
    cb_1.text("初始化");
    cb_1.geometry(from_pixels(22, 150, 88, 28));
    cb_1.tab_order(20);
    cb_2.text("更改口令");
    cb_2.geometry(from_pixels(119, 150, 88, 28));
    cb_2.tab_order(30);
    cb_3.text("退出");
    cb_3.geometry(from_pixels(216, 150, 88, 28));
    cb_3.tab_order(40);
    cb_4.text("帮助");
    cb_4.geometry(from_pixels(313, 150, 88, 28));
    cb_4.tab_order(50);

    open = [this] { sle_1.set_focus(); };

    cb_1.clicked = [this] {
        rt::ui::PointerGuard hourglass(session(), rt::ui::Pointer::HourGlass);
        // Trimming makes an entry of blanks count as empty, and the password check below also gets
        // the trimmed text.
        const std::string entry = rt::trim(sle_1.text());
        if (entry.empty()) {
            session().message_box("提示信息", "您必须输口令！");
            return;
        }
        if (!password_matches(session().app<Application>().sqlca, system_password, entry)) {
            session().message_box("提示信息", "对不起！口令错，您不能进行初始化操作！");
            return;
        }
        // The last argument preselects the second button, Cancel, so a hasty Enter does not empty
        // the tables. An answer other than 1, the OK button, ends the handler.
        if (session().message_box("提示信息", "是否真的要将所有表清空", Icon::Question,
                                  Buttons::OkCancel, 2) != 1)
            return;
        st_2.visible(true);
        // The handler blocks the event loop until initialise returns, so the note made visible
        // above has to be painted now or it would appear too late.
        session().repaint();
        const std::string failure = initialise();
        st_2.visible(false);
        if (failure.empty())
            session().message_box("系统提示信息", "初始化完成");
        else
            session().message_box("系统提示信息", "初始化失败，数据库未作任何改动：" + failure,
                                  Icon::StopSign);
    };

    cb_2.clicked = [this] { session().open_with_parm("w_changpw", sle_1.text()); };
    cb_3.clicked = [this] { close(); };
    cb_4.clicked = [this] {
        auto& app = session().app<Application>();
        app.v_help = "";  // no help text for this window shows an empty help, not an old one
        f_open_title(session(), "w_ini");
        session().open_with_parm("w_help", app.v_help);
    };
}

std::string w_ini::initialise() {
    auto& sqlca = session().app<Application>().sqlca;
    // The connection runs in auto-commit, so this scope is what ties the statements below
    // together; it must be opened before the first of them.
    rt::db::Scope tx(sqlca);
    // Execute reports success as 0. The tests on done below stop at the first failure, so no later
    // statement runs and replaces the error text that is returned.
    auto run = [&](const std::string& statement) { return sqlca.execute(statement) == 0; };
    bool done = tx.ok();
    // A record table that is missing (a database that never had it) is simply created.
    for (auto table : record_tables)
        done = done && run("DROP TABLE IF EXISTS " + std::string(table));
    // The script creates the record tables again, so it has to run after the drops.
    done = done && run_schema_file(sqlca, record_tables_file) == 0;
    for (auto table : emptied_tables)
        done = done && run("DELETE FROM " + std::string(table));
    // A failed commit counts as a failure like a failed statement. The error text is taken while
    // the scope still exists, before its end can touch the connection's state.
    if (!done || tx.commit() != 0) return sqlca.sqlerrtext();
    return {};
}

}  // namespace vemo9
