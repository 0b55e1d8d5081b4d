// The program's pieces as main() puts them together, on a fresh application directory of a
// registered management organisation: the login takes the password, the main frame opens
// with its menu, a menu item opens its window, and the menu's exit ends the run.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "runtime/db/transaction.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/m_main.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

constexpr const char* admin = "Adm-q-0917";

std::filesystem::path registered_directory(const Scratch& scratch) {
    std::filesystem::path dir = scratch / "app";
    auto made = vemo9::lay_out_application_directory(dir, {admin, "Sys-q-0917"});
    EXPECT_TRUE(made.ok) << made.error;
    rt::db::Transaction db;
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    EXPECT_EQ(db.connect(dir), 0) << db.sqlerrtext();
    EXPECT_EQ(db.execute("insert into userid (unit_code, unit_name, unit_level) values (?, ?, ?)",
                         {"110", "测试单位", "1"}),
              0)
        << db.sqlerrtext();
    db.disconnect();
    return dir;
}

TEST(ProgramTest, WalksFromTheLoginThroughTheFrameAndAMenuItemToTheExit) {
    Scratch scratch;
    std::filesystem::path dir = registered_directory(scratch);
    qtfront::QtUi ui(dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    session.set_app(&app);
    bool ended = false;
    QObject::connect(&ui, &qtfront::QtUi::all_windows_closed, [&] { ended = true; });

    session.open_application();
    ASSERT_TRUE(session.is_valid("w_login"));
    QWidget* login = ui.widget(session.get("w_login"));
    ASSERT_TRUE(login && login->isVisible());
    pump();
    auto* password = login->findChild<QLineEdit*>("sle_userpwd");
    ASSERT_NE(password, nullptr);
    ASSERT_TRUE(password->isVisible());  // the management role asks for it
    click(password);
    qttest::type(password, admin);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    click(login->findChild<QLabel*>("p_3"));  // 确认
    pump();

    ASSERT_TRUE(session.is_valid("w_main"));
    EXPECT_FALSE(session.is_valid("w_login"));
    auto* frame = qobject_cast<QMainWindow*>(ui.widget(session.get("w_main")));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    auto& menu = static_cast<vemo9::m_main&>(*session.get("w_main").menu());
    EXPECT_TRUE(ui.action(menu.m_bbtj)->isVisible());  // the full menu of a management login
    EXPECT_EQ(ui.action(menu.m_glrz)->text(), "用户管理");

    bool closed_by_user = false;
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            click(w.findChild<QPushButton*>("cb_exit1"));
            closed_by_user = true;
        },
        "w_glrz");
    ui.action(menu.m_6)->trigger();  // 用户注册: the registration window
    EXPECT_TRUE(closed_by_user);
    EXPECT_TRUE(session.is_valid("w_main"));

    ui.action(menu.m_exit)->trigger();
    pump(100);
    EXPECT_FALSE(session.is_valid("w_main"));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(app.sqlca.connected());
    session.close_application();
}

}  // namespace
