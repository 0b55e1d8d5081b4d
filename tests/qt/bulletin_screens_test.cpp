// Pictures of the bulletin dialogs as a person sees them, saved when VEMO_SCREENSHOTS names a
// folder (run under Xvfb): the item choice with a stored choice of three (sele_gbitem.png) and
// the bulletin window with its folder tree open on a home folder (gen_gbtxtnew.png), over a
// retrieved query workbench.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

#include "qt/qt_ui.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/tree_view.h"
#include "runtime/ui/session.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/scratch.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

TEST(BulletinScreens, Shoot) {
    QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    Scratch scratch;
    std::filesystem::path dir = scratch / "app";
    std::filesystem::path home = scratch / "home";
    for (const char* sub : {"报告/2005", "报告/2006", "文档", "下载"})
        std::filesystem::create_directories(home / sub);
    setenv("HOME", home.c_str(), 1);
    auto made = vemo9::lay_out_application_directory(dir, {"Adm-s-2024", "Sys-s-2024"});
    ASSERT_TRUE(made.ok) << made.error;
    qtfront::QtUi ui(dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    session.set_app(&app);
    app.sqlca.dbms = "SQLite";
    app.sqlca.database = "vemo9.db";
    ASSERT_EQ(app.sqlca.connect(dir), 0) << app.sqlca.sqlerrtext();
    app.gs_usertype = "1";
    app.gs_apppath = dir.string() + "/";
    auto sql = [&](const std::string& statement, const rt::db::Params& values) {
        EXPECT_EQ(app.sqlca.execute(statement, values), 0) << app.sqlca.sqlerrtext();
    };
    sql("insert into userid (unit_code, unit_name, unit_level) values ('110', "
        "'北京市科学技术委员会成果管理处', '1')",
        {});
    sql("insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_sjdr) values "
        "('2005000001', '110', '成果1', '1', '1')",
        {});
    sql("insert into vemo_dmtj (year, cglb, dqdm, xh, item_4) values "
        "('2005', '1', '110', 1, '2005000001')",
        {});
    sql("insert into gbitem values ('item_13', '公报内容', '001'), ('item_180', '主要人员', "
        "'002'), ('item_no', '专利详细情况', '003')",
        {});
    auto shoot = [&](QWidget* w, const QString& name) {
        pump(400);
        EXPECT_TRUE(qttest::save_screenshot(w, folder, name)) << name.toStdString();
    };
    qttest::when_modal<QWidget>(
        [&](QWidget& q) {
            pump(200);
            click(q.findChild<QWidget*>("cb_find"));
            pump(300);
            qttest::when_modal<QWidget>(
                [&](QWidget& w) {
                    shoot(&w, "sele_gbitem.png");
                    click(w.findChild<QWidget*>("cb_2"));
                },
                "w_sele_gbitem");
            click(q.findChild<QWidget*>("cb_selefd"));
            pump(200);
            qttest::when_modal<QWidget>(
                [&](QWidget& w) {
                    pump(300);
                    auto& g = session.get("w_gen_gbtxtnew");
                    auto& drive = g.control<rt::ui::DropDownListBox>("ddplb_drive");
                    session.user_action([&] { drive.user_choose(drive.total_items()); });
                    pump(200);
                    auto& tree = g.control<rt::ui::TreeView>("tv_1");
                    session.user_action([&] {
                        for (long h : tree.children_of(g.var("il_rootitem").as_long()))
                            tree.user_expand(h);
                    });
                    shoot(&w, "gen_gbtxtnew.png");
                    click(w.findChild<QWidget*>("cb_2"));
                },
                "w_gen_gbtxtnew");
            click(q.findChild<QWidget*>("cb_gbtxt"));
            pump(200);
            click(q.findChild<QWidget*>("cb_exit"));
        },
        "w_query");
    session.open("w_query");
    app.sqlca.disconnect();
}

}  // namespace
