// Pictures of the record detail view as a person sees it, saved when VEMO_SCREENSHOTS names a
// folder (tools/screenshot.sh --windows runs this under Xvfb): the overview with its two text
// pages (detail_overview.png), the intellectual-property form with the patent and copyright
// fields shown (detail_zscqcgyy_shown.png) and, for another record, hidden
// (detail_zscqcgyy_hidden.png), and the certificate content with its four pages
// (detail_jdzs.png).
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "qt/qt_ui.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/session.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/scratch.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

// Lays out a scratch application folder with a SQLite database, stores two records and drives the
// detail window through its widgets to save pictures of it. Each record goes through one helper,
// which first registers the work to do on the modal window and then opens that window from a timer
// while events are pumped. No picture is compared with a stored one; the checks cover the set-up,
// the statements and the saving.
TEST(DetailViewScreens, Shoot) {
    QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    Scratch scratch;
    std::filesystem::path dir = scratch / "app";
    auto made = vemo9::lay_out_application_directory(dir, {"Adm-s-2024", "Sys-s-2024"});
    ASSERT_TRUE(made.ok) << made.error;
    qtfront::QtUi ui(dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    session.set_app(&app);
    app.sqlca.dbms = "SQLite";
    app.sqlca.database = "vemo9.db";
    ASSERT_EQ(app.sqlca.connect(dir), 0) << app.sqlca.sqlerrtext();
    auto sql = [&](const std::string& statement, const rt::db::Params& values) {
        EXPECT_EQ(app.sqlca.execute(statement, values), 0) << app.sqlca.sqlerrtext();
    };
    const char* insert =
        "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_sjdr, item_14, item_125, "
        "item_124_1, item_13, item_13_1, item_51, item_51_2, item_51_3, item_52, item_53, "
        "item_32_1, yyxg, item_301, item_302, item_13_2, item_13_3, item_133, item_303) "
        "values (?, '110', ?, '1', '1', '换热器;节能;高效', '07;20;', '05;', "
        "'本成果研制了一种高效节能换热器。', '采用新型翅片结构，换热效率提高百分之三十。', ?, 3, "
        "2, "
        "'换热计算软件', '2005SR01234', '1;', '1;3', '证书0001', '2005.05.07', '在化工行业推广。', "
        "'研制报告、测试报告。', '各项指标达到设计要求。', '达到国内领先水平。')";
    sql(insert, {"2005000001", "一种高效节能换热器的研制", "1;3;"});
    sql(insert, {"2005000002", "一种节能换热器的改进", "9;"});
    auto shoot = [&](QWidget* w, const QString& name) {
        // Lets the page lay out and paint after the last click before it is grabbed.
        pump(400);
        EXPECT_TRUE(qttest::save_screenshot(w, folder, name)) << name.toStdString();
    };
    auto view = [&](const char* key, const char* name, const std::function<void(QWidget&)>& work) {
        qttest::when_modal<QWidget>(
            [&](QWidget& w) {
                pump(300);
                work(w);
                click(w.findChild<QWidget*>("cb_close"));
            },
            "w_query_detail");
        vemo9_vuzo::str_parm parm{"1", key, "110", "", name, ""};
        // The timer cannot fire until pump below runs the event loop, so the window opens inside
        // that call. The lambdas hold parm and work by reference and therefore rely on running
        // before view returns.
        QTimer::singleShot(0, [&] {
            session.user_action(
                [&] { session.open_with_parm("w_query_detail", rt::ui::Parm::structure(parm)); });
        });
        pump(3000);
    };
    view("2005000001", "一种高效节能换热器的研制", [&](QWidget& w) {
        shoot(&w, "detail_overview.png");
        click(w.findChild<QWidget*>("rb_4"));
        shoot(&w, "detail_zscqcgyy_shown.png");
        click(w.findChild<QWidget*>("rb_jdzs"));
        shoot(&w, "detail_jdzs.png");
    });
    view("2005000002", "一种节能换热器的改进", [&](QWidget& w) {
        click(w.findChild<QWidget*>("rb_4"));
        shoot(&w, "detail_zscqcgyy_hidden.png");
    });
    app.sqlca.disconnect();
}

}  // namespace
