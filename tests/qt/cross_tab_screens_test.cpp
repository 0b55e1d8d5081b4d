// Pictures of the cross-tabulation as a person sees it, saved when VEMO_SCREENSHOTS names a
// folder (tools/screenshot.sh --windows runs this under Xvfb): the column-value picker with
// three values marked (select_bl.png), the cross-tabulation window after a run (query_tj.png)
// with its counts, over a retrieved query workbench, and its print preview at 100 and 50 per
// cent (query_tj_preview.png, query_tj_preview_50.png).
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include "qt/qt_ui.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/session.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/scratch.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

// Matches by prefix, so an entry may carry more text after the caption, and returns the one-based
// index of the first match. With no match the test is marked as failed and 0 comes back, an index
// outside the list's range, while the caller runs on.
int entry(rt::ui::DropDownListBox& list, const std::string& caption) {
    for (int i = 1; i <= list.total_items(); ++i)
        if (list.text(i).starts_with(caption)) return i;
    ADD_FAILURE() << "no entry " << caption;
    return 0;
}

TEST(CrossTabScreens, Shoot) {
    QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    Scratch scratch;
    std::filesystem::path dir = scratch / "app";
    auto made = vemo9::lay_out_application_directory(dir, {"Adm-s-2024", "Sys-s-2024"});
    ASSERT_TRUE(made.ok) << made.error;
    qtfront::QtUi ui(dir);
    // The session is built on ui and the application on the session. Locals are destroyed in
    // reverse, so keep this order: each object then outlives the ones built on it.
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    session.set_app(&app);
    app.sqlca.dbms = "SQLite";
    app.sqlca.database = "vemo9.db";
    ASSERT_EQ(app.sqlca.connect(dir), 0) << app.sqlca.sqlerrtext();
    app.gs_usertype = "1";
    auto sql = [&](const std::string& statement, const rt::db::Params& values) {
        EXPECT_EQ(app.sqlca.execute(statement, values), 0) << app.sqlca.sqlerrtext();
    };
    sql("insert into userid (unit_code, unit_name, unit_level) values ('110', "
        "'北京市科学技术委员会成果管理处', '1')",
        {});
    // One digit per row: character i of each string goes into item_3 and item_2 of row i + 1. Row
    // 7 gets level 1 and stage 3, row 1 level 1 and stage 1, so level 1 is the one that occurs
    // twice.
    const char* levels = "1234561";
    const char* stages = "1231213";
    for (int i = 0; i < 7; ++i)
        sql("insert into vemo (item_4, item_dqdm, item_3, item_2, item_16, item_cglb, item_sjdr) "
            "values (?, '110', ?, ?, ?, '1', '1')",
            {"200500000" + std::to_string(i + 1), "成果" + std::to_string(i + 1),
             std::string(1, levels[i]), std::string(1, stages[i])});
    // The item_4 here is the one the loop built for its last row, "200500000" + "7", and has to
    // stay in step with it.
    sql("insert into vemo_dmtj (year, cglb, dqdm, xh, item_4) values "
        "('2005', '1', '110', 7, '2005000007')",
        {});
    auto shoot = [&](QWidget* w, const QString& name) {
        pump(400);
        EXPECT_TRUE(qttest::save_screenshot(w, folder, name)) << name.toStdString();
    };
    // Handlers are set before the call that brings their window up, so the code reads inside out:
    // session.open at the end shows w_query, and the click on its cb_tj shows w_query_tj, whose
    // handler runs before that click returns.
    qttest::when_modal<QWidget>(
        [&](QWidget& q) {
            pump(200);
            click(q.findChild<QWidget*>("cb_find"));
            pump(300);
            qttest::when_modal<QWidget>(
                [&](QWidget& t) {
                    pump(200);
                    auto& tj = session.get("w_query_tj");
                    auto& zl = tj.control<rt::ui::DropDownListBox>("ddlb_zl");
                    auto& bl = tj.control<rt::ui::DropDownListBox>("ddlb_bl");
                    session.user_action([&] { zl.user_choose(entry(zl, "成果所处阶段")); });
                    // Set before the choice in ddlb_bl, which is what leads to the picker.
                    qttest::when_modal<QWidget>(
                        [&](QWidget& p) {
                            auto& picker = session.get("w_select_bl");
                            auto& list = picker.control<rt::dw::DataWindowControl>("dw_1");
                            // Row 3 is left out, so the picture shows marked rows with a gap
                            // between them.
                            session.user_action([&] {
                                for (long row : {1, 2, 4})
                                    list.select_row(row, true);
                            });
                            shoot(&p, "select_bl.png");
                            click(p.findChild<QWidget*>("cb_ok"));
                        },
                        "w_select_bl");
                    session.user_action([&] { bl.user_choose(entry(bl, "成果水平")); });
                    pump(200);
                    click(t.findChild<QWidget*>("cb_tj"));
                    pump(300);
                    shoot(&t, "query_tj.png");
                    click(t.findChild<QWidget*>("cb_preview"));
                    shoot(&t, "query_tj_preview.png");
                    auto* factor = t.findChild<QLineEdit*>("sle_factor");
                    click(factor);
                    // Without the selection the typed digits would join the text already in the
                    // field instead of replacing it.
                    factor->selectAll();
                    qttest::type(factor, "50");
                    qttest::key(factor, Qt::Key_Return);
                    shoot(&t, "query_tj_preview_50.png");
                    click(t.findChild<QWidget*>("cb_exit"));
                },
                "w_query_tj");
            click(q.findChild<QWidget*>("cb_tj"));
            pump(200);
            click(q.findChild<QWidget*>("cb_exit"));
        },
        "w_query");
    session.open("w_query");
    // The query window has been closed by its own cb_exit when open returns, so the connection is
    // no longer needed.
    app.sqlca.disconnect();
}

}  // namespace
