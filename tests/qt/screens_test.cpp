// Pictures of the program's own windows as a person sees them, saved when VEMO_SCREENSHOTS
// names a folder (tools/screenshot.sh runs this under Xvfb): the login, the main frame, the
// registration window's two pages with the drop-down lists of two form fields, the unit picker and
// the help window. The run works the windows through their widgets, as a user does.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "qt/datawindow/dddw_popup.h"
#include "qt/datawindow/dw_layout.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/control/datawindow_control.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/m_main.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

constexpr const char* admin = "Adm-s-2024";

// A management organisation with three subordinate units and a small unit register.
std::filesystem::path registered_directory(const Scratch& scratch) {
    std::filesystem::path dir = scratch / "app";
    auto made = vemo9::lay_out_application_directory(dir, {admin, "Sys-s-2024"});
    EXPECT_TRUE(made.ok) << made.error;
    rt::db::Transaction db;
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    EXPECT_EQ(db.connect(dir), 0) << db.sqlerrtext();
    auto sql = [&](const std::string& statement, const rt::db::Params& values) {
        EXPECT_EQ(db.execute(statement, values), 0) << db.sqlerrtext();
    };
    sql("insert into userid (unit_code, unit_name, unit_level, unit_addr, unit_zip, unit_city, "
        "unit_tel, unit_checker, unit_email) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"110", "北京市科学技术委员会成果管理处", "1", "北京市西城区西直门南大街16号", "100035",
         "110", "010-66152266", "王晓明", "cgc@kw.beijing.gov.cn"});
    const char* units[][4] = {{"1", "101", "中国科学院某研究所", "北京市海淀区中关村北一条"},
                              {"0", "102", "北京某某大学科技处", "北京市海淀区学院路37号"},
                              {"1", "103", "北京某某机械制造有限公司", "北京市大兴区经济开发区"}};
    long no = 0;
    for (const auto& u : units)
        sql("insert into userlist (unit_lrbz, unit_code, unit_name, unit_addr, unit_zip, "
            "unit_checker, unit_tel, unit_email, unit_no) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {u[0], u[1], u[2], u[3], "100080", "李华", "010-62550000", "kjc@example.cn", ++no});
    const char* register_rows[][5] = {{"1100001000", "北京某某大学", "1", "1", ""},
                                      {"1100001001", "北京某某大学化学系", "2", "0", "1100001000"},
                                      {"1100001002", "北京某某大学物理系", "2", "0", "1100001000"},
                                      {"1100002000", "中国科学院某研究所", "1", "0", ""},
                                      {"1100003000", "北京某某研究院", "1", "1", ""}};
    for (const auto& u : register_rows)
        sql("insert into unit (unitcode, item_9, unitlevel, endlevel, upunitcode) "
            "values (?, ?, ?, ?, ?)",
            {u[0], u[1], u[2], rt::Value(std::string(u[3]) == "1" ? 1L : 0L),
             *u[4] ? rt::Value(u[4]) : rt::Value()});
    db.disconnect();
    return dir;
}

class ProgramScreens : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = qEnvironmentVariable("VEMO_SCREENSHOTS");
        if (folder_.isEmpty()) GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    }
    // Saves the window of `w`, with the popup `also` when one is given, as `name`. On a real
    // screen (Xvfb) the screen is grabbed, so popups and the desktop's fonts show as they are.
    void shoot(QWidget* w, const QString& name, QWidget* also = nullptr) {
        pump(400);
        QWidget* top = w->window();
        QPixmap shot;
        if (QGuiApplication::platformName() == "offscreen") {
            shot = top->grab();
        } else {
            QRect area = top->frameGeometry();
            if (also && also->isVisible()) area |= also->frameGeometry();
            area = area.adjusted(-4, -4, 4, 4) & top->screen()->geometry();
            shot = top->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        }
        EXPECT_TRUE(shot.save(folder_ + "/" + name)) << name.toStdString();
    }
    QString folder_;
};

TEST_F(ProgramScreens, Shoot) {
    Scratch scratch;
    std::filesystem::path dir = registered_directory(scratch);
    qtfront::QtUi ui(dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    session.set_app(&app);
    session.open_application();
    ASSERT_TRUE(session.is_valid("w_login"));
    QWidget* login = ui.widget(session.get("w_login"));
    pump(300);
    auto* password = login->findChild<QLineEdit*>("sle_userpwd");
    ASSERT_NE(password, nullptr);
    click(password);
    qttest::type(password, admin);
    shoot(login, "login.png");
    click(login->findChild<QLabel*>("p_3"));  // 确认
    pump(300);
    ASSERT_TRUE(session.is_valid("w_main"));
    QWidget* frame = ui.widget(session.get("w_main"));
    shoot(frame, "main.png");
    auto& menu = static_cast<vemo9::m_main&>(*session.get("w_main").menu());

    // The registration window: the form with a drop-down list open, then the units' list.
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            shoot(&w, "glrz_page1.png");
            auto& dw = session.get("w_glrz").control<rt::dw::DataWindowControl>("dw_1");
            auto* canvas = qobject_cast<QAbstractScrollArea*>(ui.widget(dw));
            qtfront::dwview::Layout l(dw, canvas->viewport()->size(), 0);
            const auto& d = dw.definition();
            // The province list, then the superior departments.
            for (const char* column : {"unit_city", "unit_bw"}) {
                const auto& field = d.objects[static_cast<std::size_t>(d.object_index(column))];
                click(canvas->viewport(), l.object_rect(field, *l.detail_of(1)).center());
                pump(100);
                auto* combo = canvas->viewport()->findChild<QComboBox*>(column);
                if (!combo) {
                    ADD_FAILURE() << "no editor on " << column;
                    continue;
                }
                combo->showPopup();
                shoot(&w, QString("glrz_%1.png").arg(column),
                      combo->findChild<qtfront::dwview::ChildList*>("dddw_list"));
                combo->hidePopup();
            }
            auto* tabs = w.findChild<QTabWidget*>("tab_1");
            click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
            pump(200);
            shoot(&w, "glrz_page2.png");
            click(w.findChild<QPushButton*>("cb_exit2"));
        },
        "w_glrz");
    ui.action(menu.m_6)->trigger();
    pump(200);

    // The unit picker, its first unit opened.
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            auto* tree = w.findChild<QTreeWidget*>("tv_1");
            if (tree && tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0) {
                tree->expandItem(tree->topLevelItem(0)->child(0));
                tree->setCurrentItem(tree->topLevelItem(0)->child(0));
            }
            shoot(&w, "selectunit.png");
            click(w.findChild<QPushButton*>("cb_2"));  // 放弃
        },
        "w_selectunit");
    const vemo9_vuzo::str_multifl lists{"d_cdxx_unit1", "d_cdxx_unit2", "", "", "单位名称"};
    QTimer::singleShot(0, [&] {
        session.user_action(
            [&] { session.open_with_parm("w_selectunit", rt::ui::Parm::structure(lists)); });
    });
    pump(1500);

    // The help window of the frame.
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            shoot(&w, "help.png");
            click(w.findChild<QPushButton*>("cb_1"));  // 关闭
        },
        "w_help");
    ui.action(menu.m_help)->trigger();
    pump(200);

    ui.action(menu.m_exit)->trigger();
    pump(100);
    session.close_application();
}

}  // namespace
