// Pictures of the query workbench's sort picker and project summary as a person sees them,
// saved when VEMO_SCREENSHOTS names a folder (tools/screenshot.sh --windows runs this under
// Xvfb): the picker with keys on both sides, one of them descending (selitem_sort.png), and the
// summary window after a build (achievesum.png).
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "qt/qt_ui.h"
#include "runtime/ui/session.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/scratch.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/w_selitem_sort.h"

using qttest::click;
using qttest::pump;

namespace {

TEST(QueryBatchScreens, Shoot) {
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
    app.gs_usertype = "1";
    auto sql = [&](const std::string& statement, const rt::db::Params& values) {
        EXPECT_EQ(app.sqlca.execute(statement, values), 0) << app.sqlca.sqlerrtext();
    };
    sql("insert into userid (unit_code, unit_name, unit_level) values ('110', "
        "'北京市科学技术委员会成果管理处', '1')",
        {});
    const char* names[] = {"城市轨道交通信号系统关键技术研究", "高性能锂离子电池正极材料的制备",
                           "农村饮用水安全保障技术集成与示范"};
    for (int i = 0; i < 3; ++i) {
        std::string item_4 = "200500000" + std::to_string(i + 1);
        sql("insert into vemo (item_4, item_dqdm, item_120, item_3, item_9, item_128, item_15, "
            "item_41, item_41_2, item_cglb, item_sjdr) values (?, '110', ?, ?, '北京某某大学', "
            "'北京市教育委员会', '120', '李华', '010-62550000', '1', '1')",
            {item_4, "1102005Y000" + std::to_string(i + 1), names[i]});
        for (int p = 1; p <= 3; ++p)
            sql("insert into cgwcr (item_4, item_dqdm, item_187, item_180) values (?, '110', ?, ?)",
                {item_4, p,
                 std::string("张李王").substr(static_cast<std::size_t>(p - 1) * 3, 3) + "明"});
    }
    sql("insert into vemo_dmtj (year, cglb, dqdm, xh, item_4) values "
        "('2005', '1', '110', 3, '2005000003')",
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
                [&](QWidget& p) {
                    auto& picker =
                        static_cast<vemo9_vuzo::w_selitem_sort&>(session.get("w_selitem_sort"));
                    session.user_action([&] {
                        for (long row : {5L, 5L, 2L}) {
                            picker.dw_1.select_row(0, false);
                            picker.dw_1.select_row(row, true);
                            picker.lists.move_selected(picker.dw_1, picker.dw_selected);
                        }
                        picker.dw_selected.set_item(2, "col_sort", "D");
                        picker.dw_selected.scroll_to_row(1);
                    });
                    shoot(&p, "selitem_sort.png");
                    click(p.findChild<QPushButton*>("cb_2"));
                },
                "w_selitem_sort");
            click(q.findChild<QWidget*>("cb_sort"));
            pump(200);
            click(q.findChild<QWidget*>("cb_5"));
            pump(300);
            QWidget* summary = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "w_achievesum" && top->isVisible()) summary = top;
            ASSERT_NE(summary, nullptr);
            qttest::when_modal<QMessageBox>(
                [](QMessageBox& box) { box.buttons().first()->click(); });
            click(summary->findChild<QWidget*>("cb_1"));
            pump(300);
            summary->move(0, 0);  // wider than the workbench it is centred over
            shoot(summary, "achievesum.png");
            click(q.findChild<QWidget*>("cb_exit"));
        },
        "w_query");
    session.open("w_query");
    app.sqlca.disconnect();
}

}  // namespace
