// Pictures of the program's own windows as a person sees them, saved when VEMO_SCREENSHOTS
// names a folder (tools/screenshot.sh runs this under Xvfb): the login, the main frame, the
// registration window's two pages with the drop-down lists of two form fields, the unit picker, the
// editor of the second-level plan classes, the record window, the backup and restore windows with
// the password gate, the record list dialogs, data reorganisation with its report viewer, the help
// window, the data import with a loaded package, both pages of the export window, the statistics
// window with the two progress boxes and its upload dialog, the query workbench after a retrieval
// with its column save-as dialog, the code-table update; the overview section editor of both
// categories, and the multi-row and certificate-content editors and the plan class picker. The run
// works the windows through their widgets, as a user does.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <tuple>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "qt/datawindow/dddw_popup.h"
#include "qt/datawindow/dw_layout.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/parm.h"
#include "tests/qt/qt_fixture.h"
#include "tests/vemo9/import/import_fixture.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/m_main.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

// The login password of the management organisation. registered_directory lays it into the new
// application directory and Shoot types it into the login window, so both go through this one
// constant.
constexpr const char* admin = "Adm-s-2024";

// A management organisation with three subordinate units and a small unit register.
std::filesystem::path registered_directory(const Scratch& scratch) {
    // The directory is laid out first, because the connection below opens the database file
    // vemo9.db inside it. The second password of the pair is the one the backup and restore gates
    // ask for; through_gate types the same text, so the two places have to change together.
    std::filesystem::path dir = scratch / "app";
    auto made = vemo9::lay_out_application_directory(dir, {admin, "Sys-s-2024"});
    // EXPECT is used throughout this helper because it returns a path, and GoogleTest's ASSERT
    // macros need a function that returns void. After a failure the helper goes on and still
    // returns the directory, with the error text in the test log.
    EXPECT_TRUE(made.ok) << made.error;
    // The data is written over a connection of its own, apart from the application's, which does
    // not exist yet when the tests call this helper.
    rt::db::Transaction db;
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    EXPECT_EQ(db.connect(dir), 0) << db.sqlerrtext();
    // Runs one statement with its values bound to the question marks in order. A failed statement
    // is reported with the database's message and the remaining ones still run.
    auto sql = [&](const std::string& statement, const rt::db::Params& values) {
        EXPECT_EQ(db.execute(statement, values), 0) << db.sqlerrtext();
    };
    // The code 110 ties the data together: the records with this item_dqdm belong to the
    // organisation entered here, and the editor tests pass the same code when they open a record.
    sql("insert into userid (unit_code, unit_name, unit_level, unit_addr, unit_zip, unit_city, "
        "unit_tel, unit_checker, unit_email) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"110", "北京市科学技术委员会成果管理处", "1", "北京市西城区西直门南大街16号", "100035",
         "110", "010-66152266", "王晓明", "cgc@kw.beijing.gov.cn"});
    // Each row holds unit_lrbz, unit_code, unit_name and unit_addr, in the order in which the
    // insert below lists these columns; the remaining columns get the same values for the three
    // units.
    const char* units[][4] = {{"1", "101", "中国科学院某研究所", "北京市海淀区中关村北一条"},
                              {"0", "102", "北京某某大学科技处", "北京市海淀区学院路37号"},
                              {"1", "103", "北京某某机械制造有限公司", "北京市大兴区经济开发区"}};
    // Counted up inside the parameter list, so the units get unit_no 1, 2 and 3 in the order of
    // the array.
    long no = 0;
    for (const auto& u : units)
        sql("insert into userlist (unit_lrbz, unit_code, unit_name, unit_addr, unit_zip, "
            "unit_checker, unit_tel, unit_email, unit_no) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {u[0], u[1], u[2], u[3], "100080", "李华", "010-62550000", "kjc@example.cn", ++no});
    // A small tree: the last field names the parent by its unitcode, and an empty one marks a top
    // unit. The two departments hang under 1100001000, which stands before them.
    const char* register_rows[][5] = {{"1100001000", "北京某某大学", "1", "1", ""},
                                      {"1100001010", "北京某某大学化学系", "2", "0", "1100001000"},
                                      {"1100001020", "北京某某大学物理系", "2", "0", "1100001000"},
                                      {"1100002000", "中国科学院某研究所", "1", "0", ""},
                                      {"1100003000", "北京某某研究院", "1", "1", ""}};
    // The flag text becomes a number and an empty parent becomes a database null rather than an
    // empty string. The first row is stored with endlevel 1 and a null upunitcode, the second with
    // endlevel 0 and upunitcode 1100001000.
    for (const auto& u : register_rows)
        sql("insert into unit (unitcode, item_9, unitlevel, endlevel, upunitcode) "
            "values (?, ?, ?, ?, ?)",
            {u[0], u[1], u[2], rt::Value(std::string(u[3]) == "1" ? 1L : 0L),
             *u[4] ? rt::Value(u[4]) : rt::Value()});
    // The experts all belong to 1100001000, the first unit of the register, which is why the
    // expert window opened later from the unit list has rows to show.
    const char* experts[][5] = {{"1", "张明", "0", "1962.05", "01"},
                                {"2", "李红", "1", "1970.11", "05"},
                                {"3", "王刚", "0", "1975.03", "06"}};
    // The first field is converted with std::stol and bound as a number; the others are bound as
    // text. The unit code and the last column are fixed in the statement.
    for (const auto& e : experts)
        sql("insert into unitexpert (unitcode, item_187, item_180, item_181, item_182, item_124_1, "
            "item_186) values ('1100001000', ?, ?, ?, ?, ?, '学科带头人')",
            {rt::Value(std::stol(e[0])), e[1], e[2], e[3], e[4]});
    // Records of 2024 for the record window, one of them reported.
    const char* records[][6] = {
        {"2024000001", "110", "京科成2024-001", "城市轨道交通信号系统关键技术研究", "北京某某大学",
         "1"},
        {"2024000002", "110", "京科成2024-002", "高性能锂离子电池正极材料的制备",
         "中国科学院某研究所", "0"},
        {"2024000003", "110", "", "农村饮用水安全保障技术集成与示范", "北京某某研究院", "0"},
        {"2024000001", "101", "京科成2024-101", "纳米催化剂在石油化工中的应用",
         "中国科学院某研究所", "0"}};
    // An empty item_120 is stored as null, as for the third record. The number 2024000001 occurs
    // twice, under 110 and under 101, so a record is told apart by item_4 and item_dqdm together;
    // the child rows below carry both.
    for (const auto& r : records)
        sql("insert into vemo (item_4, item_dqdm, item_120, item_3, item_9, item_sjdc, item_cglb, "
            "item_sjdr) values (?, ?, ?, ?, ?, ?, '1', '1')",
            {r[0], r[1], *r[2] ? rt::Value(r[2]) : rt::Value(), r[3], r[4], r[5]});
    // The last record's co-operating units and completing persons, for the certificate window.
    for (const auto& [n, unit, person] :
         {std::tuple{1, "北京某某大学", "张伟"}, {2, "北京某某研究院", "李红"}}) {
        // One pass writes unit n and person n, and the person's item_185 repeats the unit's name,
        // so the two tables agree. Both rows point to record 2024000001 of unit 101, not to the
        // record with the same number under 110.
        sql("insert into cgwcdw (item_4, item_dqdm, item_176, item_170) "
            "values ('2024000001', '101', ?, ?)",
            {rt::Value(std::int64_t{n}), unit});
        sql("insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_185) "
            "values ('2024000001', '101', ?, ?, ?)",
            {rt::Value(std::int64_t{n}), person, unit});
    }
    // Derives the counters from the records, so it has to run after them. The four records give
    // two rows: 2024, 1, 110 with count 3 and highest number 2024000003, and 2024, 1, 101 with
    // count 1 and highest number 2024000001.
    sql("insert into vemo_dmtj (year, cglb, dqdm, xh, item_4) select substr(item_4, 1, 4), "
        "item_cglb, item_dqdm, count(*), max(item_4) from vemo group by 1, 2, 3",
        {});
    // The connection is closed before the path is handed back, since the caller then opens the
    // same database file through the application's own transaction.
    db.disconnect();
    return dir;
}

// Holds what the tests share: the target folder and the way a picture is saved. Directory, user
// interface, session and application are built inside each test body, so a skipped test does no
// database work and no test sees the data of another.
class ProgramScreens : public testing::Test {
  protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so an ordinary test run
    // without the variable reports these tests as skipped instead of failed.
    void SetUp() override {
        folder_ = qEnvironmentVariable("VEMO_SCREENSHOTS");
        if (folder_.isEmpty()) GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    }
    // Saves the window of `w`, with the popup `also` when one is given, as `name`.
    void shoot(QWidget* w, const QString& name, QWidget* also = nullptr) {
        // Lets outstanding events and painting finish before the picture is taken. The wait is
        // part of every shot, which is why many callers shoot straight after a click without a
        // pump of their own.
        pump(400);
        // A picture that cannot be saved is recorded under its name and the run goes on. Many
        // calls come from handlers of modal windows, which still have to reach the click that
        // closes their window.
        EXPECT_TRUE(qttest::save_screenshot(w, folder_, name, also)) << name.toStdString();
    }
    // Set by SetUp; not empty whenever a test body runs.
    QString folder_;
};

// One session walks through the windows in a fixed order. Each step first arms a when_modal
// handler that shoots and closes the window and then triggers what opens it, because control comes
// back from a modal window after it has closed. Later steps add data, such as the records of 2025,
// so moving a step changes what earlier pictures show.
TEST_F(ProgramScreens, Shoot) {
    // The order of these locals matters: they are destroyed in reverse, so the application goes
    // before the session it refers to, the session before the user interface, and the scratch
    // directory last.
    Scratch scratch;
    std::filesystem::path dir = registered_directory(scratch);
    qtfront::QtUi ui(dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    // The session gets its application before open_application, which brings up the login window
    // that the next lines work with.
    session.set_app(&app);
    session.open_application();
    // Without the login window nothing further can run, so this ends the test. That is possible
    // here because no modal handler is waiting to close a window.
    ASSERT_TRUE(session.is_valid("w_login"));
    QWidget* login = ui.widget(session.get("w_login"));
    pump(300);
    auto* password = login->findChild<QLineEdit*>("sle_userpwd");
    ASSERT_NE(password, nullptr);
    click(password);
    qttest::type(password, admin);
    shoot(login, "login.png");
    // The confirm control is a picture, so it is looked up as a QLabel and not as a push button.
    click(login->findChild<QLabel*>("p_3"));  // 确认
    pump(300);
    // The main window exists once the password has been accepted, so this also checks that the
    // typed constant matches the one laid into the directory.
    ASSERT_TRUE(session.is_valid("w_main"));
    QWidget* frame = ui.widget(session.get("w_main"));
    shoot(frame, "main.png");
    // The cast is unchecked and relies on w_main carrying an m_main menu. The reference serves all
    // later steps and needs the main window to stay open until m_exit is triggered at the end.
    auto& menu = static_cast<vemo9::m_main&>(*session.get("w_main").menu());

    // The registration window: the form with a drop-down list open, then the units' list.
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            shoot(&w, "glrz_page1.png");
            auto& dw = session.get("w_glrz").control<rt::dw::DataWindowControl>("dw_1");
            auto* canvas = qobject_cast<QAbstractScrollArea*>(ui.widget(dw));
            // The layout gives cell rectangles in viewport coordinates for a horizontal scroll
            // position of 0, and it is built once for both fields. That holds as long as the form
            // is neither scrolled nor resized inside the loop.
            qtfront::dwview::Layout l(dw, canvas->viewport()->size(), 0);
            const auto& d = dw.definition();
            // The province list, then the superior departments.
            for (const char* column : {"unit_city", "unit_bw"}) {
                // The index is used without a check, so both column names have to exist in the
                // form's definition, and row 1 has to be laid out for the rectangle below.
                const auto& field = d.objects[static_cast<std::size_t>(d.object_index(column))];
                click(canvas->viewport(), l.object_rect(field, *l.detail_of(1)).center());
                pump(100);
                // The editor comes into being when its cell is clicked and bears the column's
                // name, so it is looked up after the click and the pump.
                auto* combo = canvas->viewport()->findChild<QComboBox*>(column);
                if (!combo) {
                    // A missing editor is recorded and skipped. Returning from the handler here
                    // would leave the registration window open, because the exit click at its end
                    // would not be reached.
                    ADD_FAILURE() << "no editor on " << column;
                    continue;
                }
                // The list has to be open before it is handed to shoot as the second widget of the
                // picture. If no list is found, the pointer is null and the window is taken alone.
                combo->showPopup();
                shoot(&w, QString("glrz_%1.png").arg(column),
                      combo->findChild<qtfront::dwview::ChildList*>("dddw_list"));
                // Closed before the next round, whose click is meant for the canvas and not for an
                // open list.
                combo->hidePopup();
            }
            auto* tabs = w.findChild<QTabWidget*>("tab_1");
            // Qt counts tabs from 0, so index 1 is the second page. The click goes to the middle
            // of the tab, as a user's would, instead of setting the page directly.
            click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
            pump(200);
            shoot(&w, "glrz_page2.png");
            click(w.findChild<QPushButton*>("cb_exit2"));
        },
        "w_glrz");
    // Triggered after the handler has been armed; the shots above all run inside this call or the
    // pump that follows.
    ui.action(menu.m_6)->trigger();
    pump(200);

    // The unit picker, its first unit opened.
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            auto* tree = w.findChild<QTreeWidget*>("tv_1");
            // Opens the first child of the first root item. When the tree is empty or the root has
            // no children, the picture is still taken and the window still closed.
            if (tree && tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0) {
                tree->expandItem(tree->topLevelItem(0)->child(0));
                tree->setCurrentItem(tree->topLevelItem(0)->child(0));
            }
            shoot(&w, "selectunit.png");
            click(w.findChild<QPushButton*>("cb_2"));  // 放弃
        },
        "w_selectunit");
    // The timer callback below refers to this structure by reference, so it has to live until the
    // window has been opened; as a local of the test it does.
    const vemo9_vuzo::str_multifl lists{"d_cdxx_unit1", "d_cdxx_unit2", "", "", "单位名称"};
    // The picker is opened straight from the session and not by a menu entry. The zero timer puts
    // the call into the event loop, so it runs inside the pump below, and user_action wraps it as
    // an action of the user.
    QTimer::singleShot(0, [&] {
        session.user_action(
            [&] { session.open_with_parm("w_selectunit", rt::ui::Parm::structure(lists)); });
    });
    // This pump runs the timer and with it the whole visit to the picker. Without it the window
    // would not open before the next step.
    pump(1500);

    // The editor of the second-level plan classes, a plan with a few classes chosen.
    for (const char* row :
         {"071|国际科技合作专项", "072|政府间科技合作项目", "073|国际组织合作项目"}) {
        // The first three characters are the code and the text after the bar starts at offset 4:
        // "071|..." gives the code 071 and the name behind it. A code of another length would
        // break both offsets.
        std::string code(row, 3);
        // From here on data is added through the application's own connection, which the session
        // has opened. The classes are stored before the menu entry below opens their editor.
        EXPECT_EQ(app.sqlca.execute(
                      "insert into dfjhzdxx (item_126, item_41_1, xxmc) values ('07', ?, ?)",
                      {code, std::string(row + 4)}),
                  0);
    }
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            auto* plans = w.findChild<QComboBox*>("ddlb_1");
            if (plans) {
                // The plan is found by the start of its text, so its position in the list does not
                // matter; findText gives -1 when no entry matches.
                int index = plans->findText("国际合作", Qt::MatchStartsWith);
                plans->setCurrentIndex(index);
                // setCurrentIndex does not emit activated, which Qt reserves for a choice by the
                // user. It is emitted by hand so that the window reacts as it would to a real
                // choice.
                emit plans->activated(index);
            } else {
                ADD_FAILURE() << "no plan list";
            }
            pump(200);
            shoot(&w, "dfjhxx.png");
            click(w.findChild<QPushButton*>("cb_exit"));
        },
        "w_dfjhxx");
    ui.action(menu.m_8)->trigger();
    pump(200);

    // The code-table update, a table chosen and the list open again.
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            auto* tables = w.findChild<QComboBox*>("ddlb_1");
            if (tables) {
                tables->setCurrentIndex(1);
                // As with the plan list, the choice has to be announced by hand; index 1 is the
                // second entry.
                emit tables->activated(1);
                pump(200);
                tables->showPopup();
                // A combo box shows its list in a separate top-level window, so the window of its
                // view is passed along to get both into one picture.
                shoot(&w, "syst_import.png", tables->view()->window());
                tables->hidePopup();
            } else {
                ADD_FAILURE() << "no table list";
            }
            click(w.findChild<QPushButton*>("cb_2"));
        },
        "w_syst_import");
    ui.action(menu.m_7)->trigger();
    pump(200);

    // The record window: the records of the newest year; over it its dialogs, each shot and
    // closed by `close`: the new record's year and category, the locate and the sort dialog,
    // and the counter rebuild in its asking mode and as its automatic mode shows it.
    auto dialog = [&](const char* cls, const char* shot, const char* close,
                      const std::function<void(QWidget&)>& before = {}) {
        // The two names are copied into the handler, while `before` is held by reference. That is
        // valid because the handler runs during the pump at the end of this call, when the
        // parameter still exists.
        qttest::when_modal<QWidget>(
            [&, shot, close](QWidget& d) {
                // An empty function, the default, means that the dialog is shot just as it opens;
                // otherwise this step prepares it first.
                if (before) before(d);
                shoot(&d, shot);
                click(d.findChild<QPushButton*>(close));
            },
            cls);
        // The record window's handler is still running at this point, so the dialog is opened by a
        // timer from the nested pump below and stands over the record window.
        QTimer::singleShot(0, [&, cls] { session.user_action([&, cls] { session.open(cls); }); });
        pump(800);
    };
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            // Taken before any dialog is opened, and before the record added further down changes
            // the list.
            shoot(&w, "vuzo.png");
            dialog("w_lr_year_lb", "lr_year_lb.png", "cb_2");
            dialog("w_find", "find.png", "cb_2",
                   [](QWidget& d) { qttest::type(d.findChild<QLineEdit*>("sle_1"), "换热器"); });
            dialog("w_vuzo_sort", "vuzo_sort.png", "cb_2");
            dialog("w_jsxh_prompt", "jsxh_prompt.png", "cb_cancel");
            dialog("w_jsxh_prompt", "jsxh_prompt_auto.png", "cb_cancel", [&](QWidget&) {
                auto& prompt = session.get("w_jsxh_prompt");
                for (const char* button : {"cb_js", "cb_cancel"})
                    prompt.control(button).visible(false);
                prompt.control("st_1").text("处理完成!");
                pump(100);
                prompt.control("cb_cancel").visible(true);  // to leave after the shot
            });
            // The print windows of the current record: page 2 of the registration form with
            // its ticks, the certificate's cover.
            dialog("w_vemo_print", "vemo_print.png", "cb_cancel", [&](QWidget& d) {
                // The form opens on its first page; this click turns to page 2, which is the one
                // shot.
                click(d.findChild<QPushButton*>("cb_next"));
                pump(200);
            });
            dialog("w_vemo_printzs", "vemo_printzs.png", "cb_cancel");
            // The certificate window with its unit list open, then with the person
            // certificate of the first person in preview.
            dialog("w_cgzs_print", "cgzs_print_units.png", "cb_1", [&](QWidget&) {
                // The event of the runtime picture is triggered directly instead of clicking its
                // widget; it opens the unit list.
                session.get("w_cgzs_print").control<rt::ui::Picture>("p_1").clicked.trigger();
                pump(200);
            });
            dialog("w_cgzs_print", "cgzs_print_person.png", "cb_1", [&](QWidget&) {
                auto& cgzs = session.get("w_cgzs_print");
                // Both buttons are set explicitly and the clicked event is then triggered by hand,
                // so that the window's reaction to the switch runs after the states are right.
                cgzs.control<rt::ui::RadioButton>("rb_1").checked(false);
                cgzs.control<rt::ui::RadioButton>("rb_2").checked(true);
                cgzs.control<rt::ui::RadioButton>("rb_2").clicked.trigger();
                auto& persons = cgzs.control<rt::ui::DropDownListBox>("ddlb_wcr");
                // The runtime list counts from 1, so this is the first person, unlike the Qt lists
                // above that count from 0. Selecting and announcing the selection are two steps
                // here as well.
                persons.select_item(1);
                persons.selectionchanged.trigger(1);
                pump(200);
            });
            // A record added to the list: its row current, the section captions blue.
            qttest::when_modal<QWidget>(
                [&](QWidget&) {
                    // The year dialog is answered without its widgets: the returned text carries
                    // category 1 and year 2024 with a percent sign between them.
                    session.get("w_lr_year_lb").close_with_return(rt::ui::Parm("1%2024"));
                },
                "w_lr_year_lb");
            // Opens the year dialog, whose handler has to be armed by now, and adds the record
            // once that dialog has returned its answer.
            click(w.findChild<QPushButton*>("cb_add"));
            pump(200);
            shoot(&w, "vuzo_added.png");
            auto& vuzo = session.get("w_vuzo");
            // No message box handler is armed here, so the window has to close without a question
            // about the added row. Its two change variables are reset before the exit click for
            // that reason.
            vuzo.set_var("modified_table", " ");
            vuzo.set_var("l_tag", 0);
            click(w.findChild<QPushButton*>("cb_exit"));
        },
        "w_vuzo");
    ui.action(menu.m_vuzo_outcome)->trigger();
    pump(200);

    // Data reorganisation, and the report of its required-section check in the viewer.
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            shoot(&w, "sjzl.png");
            qttest::when_modal<QWidget>(
                [&](QWidget& viewer) {
                    shoot(&viewer, "show_shjg.png");
                    click(viewer.findChild<QPushButton*>("cb_exit"));
                },
                "w_show_shjg");
            // The check opens its report in the viewer, whose handler was armed just above. The
            // viewer has been shot and closed before this window is left.
            click(w.findChild<QPushButton*>("cb_check"));
            pump(300);
            click(w.findChild<QPushButton*>("cb_exit"));
        },
        "w_sjzl");
    ui.action(menu.m_2)->trigger();
    pump(200);

    // The query workbench of a management organisation after a retrieval, the records under
    // an institution of the registry.
    EXPECT_EQ(app.sqlca.execute("update vemo set outcomebelong = (select min(unitcode) from unit)"),
              0);
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            pump(200);
            // Runs the retrieval, so that the picture and the dialogs opened below have rows to
            // work with.
            click(w.findChild<QPushButton*>("cb_find"));
            pump(300);
            shoot(&w, "query.png");
            // The column save-as dialog with fields on both sides.
            qttest::when_modal<QWidget>(
                [&](QWidget& saveas) {
                    auto& dialog = session.get("w_selitem_saveas");
                    auto& left = dialog.control<rt::dw::DataWindowControl>("dw_1");
                    auto& right = dialog.control<rt::dw::DataWindowControl>("dw_selected");
                    // Moves rows 3 to 8, six fields, to the front of the right-hand list, so both
                    // lists are filled in the picture. Row 2 lies before the moved range and keeps
                    // its number for the selection that follows.
                    left.rows_move(3, 8, rt::dw::Buffer::Primary, right, 1,
                                   rt::dw::Buffer::Primary);
                    left.select_row(2, true);
                    pump(300);
                    shoot(&saveas, "selitem_saveas.png");
                    click(saveas.findChild<QPushButton*>("cb_2"));
                },
                "w_selitem_saveas");
            click(w.findChild<QPushButton*>("cb_saveas"));
            pump(200);
            // The query-result export of a management organisation with a target folder.
            qttest::when_modal<QWidget>(
                [&](QWidget& sjdc) {
                    // The folder is written into the field through the runtime control, so no
                    // folder dialog has to be answered.
                    session.get("w_query_sjdc").control("sle_1").text("/home/user/成果导出");
                    pump(300);
                    shoot(&sjdc, "query_sjdc.png");
                    click(sjdc.findChild<QPushButton*>("cb_4"));
                },
                "w_query_sjdc");
            click(w.findChild<QPushButton*>("cb_2"));
            pump(200);
            click(w.findChild<QPushButton*>("cb_exit"));
        },
        "w_query");
    ui.action(menu.m_cx)->trigger();
    pump(200);

    // The backup window behind its gate, with the drive list open; the restore gate, which
    // has no title bar, and the restore window.
    auto through_gate = [&](const char* gate, const char* shot_of_gate, const char* next,
                            const std::function<void(QWidget&)>& work) {
        qttest::when_modal<QWidget>(
            [&, gate, shot_of_gate, next](QWidget& g) {
                auto* entry = g.findChild<QLineEdit*>("sle_1");
                click(entry);
                // The text must equal the second password given to lay_out_application_directory,
                // or the gate does not let the run through to the next window.
                qttest::type(entry, "Sys-s-2024");
                // A null name leaves out the picture of the gate, as for the backup gate; the
                // restore gate is shot with the password already entered.
                if (shot_of_gate) shoot(&g, shot_of_gate);
                qttest::when_modal<QWidget>(work, next);
                click(g.findChild<QPushButton*>("cb_1"));  // 进入
            },
            gate);
    };
    through_gate("w_pwinput1", nullptr, "w_sjbf", [&](QWidget& w) {
        click(w.findChild<QPushButton*>("cb_1"));  // 选择驱动器
        pump(200);
        shoot(&w, "sjbf.png");
        click(w.findChild<QPushButton*>("cb_4"));  // 退出
    });
    ui.action(menu.m_sjbf)->trigger();
    pump(300);
    through_gate("w_pwinput", "pwinput.png", "w_sjhf", [&](QWidget& w) {
        shoot(&w, "sjhf.png");
        click(w.findChild<QPushButton*>("cb_4"));  // 退出
    });
    ui.action(menu.m_1)->trigger();
    pump(300);

    // The help window of the frame.
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            shoot(&w, "help.png");
            click(w.findChild<QPushButton*>("cb_1"));  // 关闭
        },
        "w_help");
    ui.action(menu.m_help)->trigger();
    pump(200);

    // The unit list, the sub-units and the experts of its first unit.
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            shoot(&w, "unit.png");
            // The handler for each child window is armed right before the button that opens it:
            // cb_1 leads to the sub-units and cb_2 to the experts. Both work on the list's current
            // unit, which the test leaves as it is on opening.
            qttest::when_modal<QWidget>(
                [&](QWidget& sub) {
                    shoot(&sub, "unit_2.png");
                    click(sub.findChild<QPushButton*>("cb_exit"));
                },
                "w_unit_2");
            click(w.findChild<QPushButton*>("cb_1"));
            pump(200);
            qttest::when_modal<QWidget>(
                [&](QWidget& experts) {
                    shoot(&experts, "unitexpert.png");
                    click(experts.findChild<QPushButton*>("cb_exit"));
                },
                "w_unitexpert");
            click(w.findChild<QPushButton*>("cb_2"));
            pump(200);
            click(w.findChild<QPushButton*>("cb_exit"));
        },
        "w_unit");
    ui.action(menu.m_vuzo_unit)->trigger();
    pump(200);

    // The data import with a completing unit's package loaded: sjdr_loaded.png.
    {
        using namespace importtest;
        // Each row holds the record number, the name and the category that is passed on to
        // record().
        const char* names[][3] = {{"2024000012", "高效节能型变频空调压缩机的研制", "1"},
                                  {"2024000011", "城市生活垃圾分类处理技术研究", "1"},
                                  {"2024000010", "区域科技创新政策评价方法", "2"},
                                  {"2024000009", "新型稀土永磁材料的基础研究", "3"},
                                  {"2024000008", "小麦抗旱品种选育与推广", "1"}};
        std::string records;
        std::string persons;
        // Records and persons are built in step, so each of the five records gets one person under
        // the same number.
        for (const auto& n : names) {
            records += record(n[0], ".", n[1], n[2]);
            persons += person(n[0], ".");
        }
        // The package holds four text files; the two without rows are still put in, with empty
        // content.
        fs::path pkg = zip(scratch / "pk", "cgsbqy.zip",
                           {{"vemo.txt", records},
                            {"cgwcdw.txt", ""},
                            {"cgwcr.txt", persons},
                            {"jdwyhmd.txt", ""}});
        qttest::when_modal<QWidget>(
            [&](QWidget& w) {
                // Armed before cb_1 is clicked, since that button opens the file dialog. The
                // handler selects the package and accepts.
                qttest::when_modal<QFileDialog>([&](QFileDialog& fd) {
                    fd.selectFile(QString::fromStdString(pkg.string()));
                    // QFileDialog declares accept as protected, while it is public in QDialog.
                    // Calling through the base reference compiles, and being virtual it still runs
                    // the file dialog's version.
                    static_cast<QDialog&>(fd).accept();  // QFileDialog::accept
                });
                click(w.findChild<QPushButton*>("cb_1"));
                pump(200);
                qttest::when_modal<QWidget>(
                    [&](QWidget& picker) {
                        // Armed inside the picker's handler, because the message box appears as a
                        // result of the picker's OK button. Its first button answers it.
                        qttest::when_modal<QMessageBox>(
                            [&](QMessageBox& box) { box.buttons().first()->click(); });
                        click(picker.findChild<QPushButton*>("cb_1"));  // 确定
                    },
                    "w_jgxz");
                // This one click leads through the picker and its message box, so both have been
                // dealt with by the time the picture is taken.
                click(w.findChild<QPushButton*>("cb_dr"));
                pump(200);
                shoot(&w, "sjdr_loaded.png");
                // The buttons show that the load went through: loading is no longer offered and
                // cb_pc has become available.
                EXPECT_FALSE(w.findChild<QPushButton*>("cb_dr")->isEnabled());
                EXPECT_TRUE(w.findChild<QPushButton*>("cb_pc")->isEnabled());
                click(w.findChild<QPushButton*>("cb_2"));
            },
            "w_sjdr_copy");
        ui.action(menu.m_sjdr)->trigger();
        pump(200);
    }

    // The export window with every record not yet exported loaded, a secret one among them.
    const char* records[][5] = {
        {"2025000001", "1", "高效节能型工业锅炉燃烧控制技术研究", "北京某某大学", "京科成2025001"},
        {"2025000002", "2", "新型复合材料在航空结构件中的应用", "北京某某研究院", "京科成2025002"},
        {"2025000003", "5", "城市轨道交通智能调度系统", "中国科学院某研究所", "京科成2025003"},
        {"2024000004", "1", "农作物病虫害遥感监测与预警平台", "北京某某大学", ""},
    };
    for (const auto& rec : records)
        EXPECT_EQ(app.sqlca.execute("insert into vemo (item_4, item_dqdm, item_1, item_3, item_9, "
                                    "item_120, item_110, item_121, item_8, item_128, item_sjdc) "
                                    "values (?, '110', ?, ?, ?, ?, '1', '2025-06-18', "
                                    "'2021.01-2024.12', '北京市科学技术委员会', '0')",
                                    {rec[0], rec[1], rec[2], rec[3], rec[4]}),
                  0)
            << app.sqlca.sqlerrtext();
    // Twenty more records fill the list. They carry few columns, so the others, such as item_120
    // and item_121, stay without a value, and item_sjdc 0 marks them as not yet exported, like the
    // four above.
    for (int n = 5; n <= 24; ++n)
        EXPECT_EQ(app.sqlca.execute("insert into vemo (item_4, item_dqdm, item_1, item_3, item_9, "
                                    "item_sjdc) values (?, '110', '1', ?, '北京某某研究院', '0')",
                                    {"20240000" + std::to_string(n),
                                     "电力设备状态检测技术第" + std::to_string(n) + "项"}),
                  0);
    // Two batches of the export log: the first of two records, the second of one.
    for (const auto& [dcpc, item_4, name] :
         {std::tuple{"1", "2025000001", "高效节能型工业锅炉燃烧控制技术研究"},
          std::tuple{"1", "2024000004", "农作物病虫害遥感监测与预警平台"},
          std::tuple{"2", "2025000003", "城市轨道交通智能调度系统"}})
        EXPECT_EQ(app.sqlca.execute("insert into dcqkk (dcpc, nf, sj, item_4, item_3, item_dqdm, "
                                    "item_120) values (?, '2025', '2025-07-01', ?, ?, '110', ?)",
                                    {dcpc, item_4, name, std::string("京科成") + item_4}),
                  0)
            << app.sqlca.sqlerrtext();
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            // Switches the list to all records, so the one with a different level is not left out
            // of the picture.
            click(w.findChild<QWidget*>("rb_3"));  // 全部
            pump(300);
            shoot(&w, "sjdc_page1.png");
            // The page of exported records with both batches chosen.
            QTabBar* tabs = w.findChild<QTabWidget*>("tab_1")->tabBar();
            click(tabs, tabs->tabRect(1).center());
            pump(300);
            QWidget* picker = w.findChild<QWidget*>("p_1");
            click(picker);
            pump(200);
            // The list is looked up after the click on the picture that opens it.
            auto* batches = w.findChild<QListWidget*>("lb_pc");
            // Clicks the first two entries, one for each batch in the export log. The test for
            // null is in the loop condition, so without a list nothing is clicked and the window
            // is still shot and closed.
            for (int row = 0; row < 2 && batches; ++row)
                click(batches->viewport(), batches->visualItemRect(batches->item(row)).center());
            // The second click on the same picture ends the choice, and the pump gives the page
            // time to follow it.
            click(picker);
            pump(300);
            shoot(&w, "sjdc_page2.png");
            click(w.findChild<QPushButton*>("cb_exit2"));
        },
        "w_sjdc");
    ui.action(menu.m_sjdc)->trigger();
    pump(200);

    // The statistics window with a stored report, the extraction box in front of it, and the
    // box of a file being written.
    EXPECT_EQ(app.sqlca.execute("insert into vemo_dmtj (year, cglb, dqdm, xh, item_4) values "
                                "('2025', '1', '110', 24, '2025000024')"),
              0);
    // The template's first row (shipped) makes the cover print.
    for (int n = 1; n <= 90; ++n) {
        char xh[8];
        // Three digits with leading zeros, from 001 to 090, so that sorting the text gives the
        // numeric order; without them 10 would come before 2. Eight bytes hold the three digits
        // and the closing zero.
        std::snprintf(xh, sizeof xh, "%03d", n);
        // Texts are bound as strings and the counts as 64-bit numbers. For n = 7 the row gets hj
        // 49, dlkyjg 14, qy 21 and, by integer division, kyzzqy 3.
        EXPECT_EQ(app.sqlca.execute(
                      "insert into vemo_report_result (xmmc, bh, hj, dlkyjg, dzyx, qy, kyzzqy, "
                      "yljg, qt, year, glbmdm, tjtj, xh) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "'2025', '110', '', ?)",
                      {"科技成果统计项目第" + std::to_string(n) + "项", std::to_string(n),
                       rt::Value(std::int64_t{n * 7}), rt::Value(std::int64_t{n * 2}),
                       rt::Value(std::int64_t{n}), rt::Value(std::int64_t{n * 3}),
                       rt::Value(std::int64_t{n / 2}), rt::Value(std::int64_t{0}),
                       rt::Value(std::int64_t{n}), std::string(xh)}),
                  0)
            << app.sqlca.sqlerrtext();
    }
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            pump(300);
            shoot(&w, "tjbb.png");
            // The progress box is not modal: open returns at once, so the box is fetched and
            // filled here without a when_modal handler.
            session.open("w_prompt");
            rt::ui::Window& box = session.get("w_prompt");
            box.control<rt::ui::StaticText>("st_prompt").text("正在统计");
            box.control<rt::ui::StaticText>("st_content").text("已统计记录：42");
            // Brings the new texts to the screen, since no action of the user has run that would
            // do it.
            session.repaint();
            shoot(&w, "tjbb_prompt.png", ui.widget(box));
            // Closed before the next box opens, so it does not get into later pictures; the
            // reference is not used after this.
            box.close();
            session.open("w_save_prompt");
            rt::ui::Window& save = session.get("w_save_prompt");
            save.control<rt::ui::StaticText>("st_filename").text("/home/user/tjbb2025.xls");
            session.repaint();
            shoot(ui.widget(save), "save_prompt.png");
            save.close();
            // The preview of the cover and of Table 1 at 100 and 50 percent, and the print
            // options.
            auto zoom = [&](const QString& percent) {
                // Enters a new percentage as a user would. The old number is selected first so
                // that typing replaces it, and Return applies the value.
                auto* factor = w.findChild<QLineEdit*>("sle_factor");
                click(factor);
                factor->selectAll();
                qttest::type(factor, percent);
                qttest::key(factor, Qt::Key_Return);
            };
            click(w.findChild<QPushButton*>("cb_preview"));
            shoot(&w, "tjbb_preview_cover.png");
            // The percentage stays in force when the page changes, so the steps are arranged to
            // switch it twice: cover at 100 and 50, then Table 1 at 50 and 100.
            zoom("50");
            shoot(&w, "tjbb_preview_cover_50.png");
            click(w.findChild<QWidget*>("rb_b1"));
            shoot(&w, "tjbb_preview_b1_50.png");
            zoom("100");
            shoot(&w, "tjbb_preview_b1.png");
            // The print options, the save-as dialog and the upload dialog follow one another, each
            // with its handler armed just before the button that opens it, and each is left by its
            // own cancel or close button.
            qttest::when_modal<QWidget>(
                [&](QWidget& dialog) {
                    shoot(&dialog, "print_page.png");
                    click(dialog.findChild<QPushButton*>("cb_cancel"));
                },
                "w_print_page");
            click(w.findChild<QPushButton*>("cb_print"));
            qttest::when_modal<QWidget>(
                [&](QWidget& dialog) {
                    shoot(&dialog, "saveas.png");
                    click(dialog.findChild<QPushButton*>("cb_2"));
                },
                "w_saveas");
            click(w.findChild<QPushButton*>("cb_saveas"));
            qttest::when_modal<QWidget>(
                [&](QWidget& dialog) {
                    auto& sb = session.get("w_tjbb_sb");
                    // The drive is chosen through the runtime control, inside user_action so that
                    // it counts as an action of the user and the window reacts before the shot.
                    session.user_action(
                        [&] { sb.control<rt::ui::DropDownListBox>("ddplb_drive").user_choose(1); });
                    pump(100);
                    shoot(&dialog, "tjbb_sb.png");
                    click(dialog.findChild<QPushButton*>("cb_close"));
                },
                "w_tjbb_sb");
            session.get("w_tjbb").control<rt::ui::CommandButton>("cb_sh").enabled(false);
            click(w.findChild<QPushButton*>("cb_sb"));
            click(w.findChild<QPushButton*>("cb_exit"));
        },
        "w_tjbb");
    ui.action(menu.m_bbtj)->trigger();
    pump(200);

    // Ends the main window's life, so the menu reference taken at the start must not be used below
    // this line.
    ui.action(menu.m_exit)->trigger();
    pump(100);
    // Called while the user interface, session and application still exist, ahead of their
    // destruction at the end of the test.
    session.close_application();
}

// The overview section editor of an applied-technology and a soft-science record, each page
// of long texts selected once: overview_a_1.png, overview_a_2.png, overview_s_1.png and
// overview_s_2.png.
TEST_F(ProgramScreens, OverviewEditor) {
    // The editor is opened directly on the records inserted here. Neither login nor main window is
    // involved, so open_application is not called and the test connects the application's
    // transaction itself.
    Scratch scratch;
    std::filesystem::path dir = registered_directory(scratch);
    qtfront::QtUi ui(dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    app.sqlca.dbms = "SQLite";
    app.sqlca.database = "vemo9.db";
    ASSERT_EQ(app.sqlca.connect(dir), 0) << app.sqlca.sqlerrtext();
    // One statement serves both records; the tuple supplies the number, the name, the category and
    // the matching codes. The ASSERT may end the test here because no window is open yet.
    for (const auto& [key, name, cglb, codes] :
         {std::tuple{"2010000001", "一种高效节能换热器的研制", "1", "03;"},
          std::tuple{"2010000002", "区域科技创新政策研究", "2", "23;"}})
        ASSERT_EQ(app.sqlca.execute(
                      "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_120, item_128, "
                      "item_121, item_8, item_1, item_2, item_14, item_125, item_124_1, item_200, "
                      "item_15, item_12, item_13_1) values (?, '110', ?, ?, '京科成2010001', "
                      "'北京市科学技术委员会', '2010-05-07', '2004.05   至2006.11', '1', '3', "
                      "'换热器;节能;强化传热', ?, '07;', '09;', '460', 'TK124', "
                      "'本成果研制了一种高效节能换热器。')",
                      {key, name, cglb, codes}),
                  0)
            << app.sqlca.sqlerrtext();
    for (const auto& [key, form, tag, name] :
         {std::tuple{"2010000001", "d_vemo_cggk", "a", "一种高效节能换热器的研制"},
          std::tuple{"2010000002", "d_vemo_cggk_jcll", "s", "区域科技创新政策研究"}}) {
        // The handler takes its own copy of the tag, because C++17 does not let a lambda capture a
        // structured binding. As a std::string it can also be joined with the literals to form the
        // picture's name.
        qttest::when_modal<QWidget>(
            [&, tag = std::string(tag)](QWidget& w) {
                shoot(&w, QString::fromStdString("overview_" + tag + "_1.png"));
                auto* tabs = w.findChild<QTabWidget*>("tab_1");
                click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
                pump(200);
                shoot(&w, QString::fromStdString("overview_" + tag + "_2.png"));
                click(w.findChild<QPushButton*>("cb_close"));
            },
            "w_single_input_cgkg");
        // The record number and 110 have to match a row inserted above, and the form has to suit
        // the category: the one for applied technology goes with the first record, the one for
        // soft science with the second.
        vemo9_vuzo::str_parm parm{"成果概况", key, "110", form, name, "0"};
        // The callback holds the structure by reference. It stays valid because the pump below
        // runs the callback within the same round of the loop.
        QTimer::singleShot(0, [&] {
            session.user_action([&] {
                session.open_with_parm("w_single_input_cgkg", rt::ui::Parm::structure(parm));
            });
        });
        // Covers the opening, the two shots with their waits and the closing, so that a round is
        // finished before the next one arms its handler for the same window class.
        pump(2500);
    }
}

// The section editor with each of its five forms on a filled record: section_lxpjjl.png,
// section_pjjl_jcll.png, section_zscqcgyy.png, section_dywcdw.png, section_dywcdw_jcll.png.
TEST_F(ProgramScreens, SectionEditor) {
    // Same set-up as for the overview editor: a fresh directory and a direct connection in place
    // of the login.
    Scratch scratch;
    std::filesystem::path dir = registered_directory(scratch);
    qtfront::QtUi ui(dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    app.sqlca.dbms = "SQLite";
    app.sqlca.database = "vemo9.db";
    ASSERT_EQ(app.sqlca.connect(dir), 0) << app.sqlca.sqlerrtext();
    // Two records with the same section data, one of category 1 and one of category 2, so that
    // each form below finds a record of the category it is made for.
    for (const auto& [key, name, cglb] : {std::tuple{"2010000001", "一种高效节能换热器的研制", "1"},
                                          std::tuple{"2010000002", "区域科技创新政策研究", "2"}})
        ASSERT_EQ(
            app.sqlca.execute(
                "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_127, item_127_1, "
                "item_141, item_148, item_142, item_21, item_130, item_34, item_22, item_9, "
                "item_420, item_37, item_38, item_60, item_40, item_61, item_64, item_62, "
                "tlinkman, tlinkmantel, item_32, item_161, item_51, item_51_2, item_51_3) "
                "values (?, '110', ?, ?, 'Z10-001', '高效换热技术研究', 120, 30, 150, '1', "
                "'北京市科学技术委员会', '2010.03.07', '京科鉴字[2010]第017号', "
                "'北京某某研究院', '40000123-4', '北京市海淀区学院路37号', '100083', "
                "'www.example.cn', '010-62550001', 'kjc@example.cn', '110', '2', '王明', "
                "'010-62550002', '1', '6', '1;', 2, 1)",
                {key, name, cglb}),
            0)
            << app.sqlca.sqlerrtext();
    for (const auto& [key, form, title, name] :
         {std::tuple{"2010000001", "d_vemo_lxpjjl", "成果立项、评价情况", "lxpjjl"},
          std::tuple{"2010000002", "d_vemo_pjjl_jcll", "课题立项、评价情况", "pjjl_jcll"},
          std::tuple{"2010000001", "d_vemo_zscqcgyy", "知识产权、成果转移转化情况", "zscqcgyy"},
          std::tuple{"2010000001", "d_vemo_dywcdw", "第一完成单位情况", "dywcdw"},
          std::tuple{"2010000002", "d_vemo_dywcdw_jcll", "第一完成单位情况", "dywcdw_jcll"}}) {
        // The picture's name is put together in the capture itself. That expression is evaluated
        // outside the lambda, where the structured binding may still be named: "lxpjjl" gives
        // section_lxpjjl.png.
        qttest::when_modal<QWidget>(
            [&, shot = std::string("section_") + name + ".png"](QWidget& w) {
                shoot(&w, QString::fromStdString(shot));
                click(w.findChild<QPushButton*>("cb_close"));
            },
            "w_single_input");
        vemo9_vuzo::str_parm parm{title, key, "110", form, "成果", "0"};
        QTimer::singleShot(0, [&] {
            session.user_action(
                [&] { session.open_with_parm("w_single_input", rt::ui::Parm::structure(parm)); });
        });
        // Runs the timer callback and with it the whole visit to the editor, while the structure
        // it refers to is still in scope.
        pump(2500);
    }
}

// The multi-row editor with each of its four lists, the certificate-content editor and the
// plan class picker on a filled record: multi_zyyzry.png (the persons' headings, year "/" month
// and "院士" over a title), multi_jdwyhmd.png, multi_hzwcdw.png, multi_zlqk.png, jdzs.png and
// dfjhxx_choice.png.
TEST_F(ProgramScreens, ChildEditors) {
    // All four lists, the certificate content and the class picker work on one record, so the
    // child rows are inserted under a single number and unit 110.
    Scratch scratch;
    std::filesystem::path dir = registered_directory(scratch);
    qtfront::QtUi ui(dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    app.sqlca.dbms = "SQLite";
    app.sqlca.database = "vemo9.db";
    ASSERT_EQ(app.sqlca.connect(dir), 0) << app.sqlca.sqlerrtext();
    // Bound into each statement that has a question mark and passed again when the editors open,
    // so rows and editors refer to the same record.
    const char* key = "2010000001";
    for (const char* statement :
         {"insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_301, item_302, "
          "item_13_2) values (?, '110', '一种高效节能换热器的研制', '1', '京科评字[2010]017号', "
          "'2010.03.07', '已在三家企业推广应用，年节能约一千吨标准煤。')",
          "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_181, item_182, "
          "item_183, item_184, item_185, item_186, item_188) values "
          "(?, '110', 1, '王明', '0', '1965.03', '1', '1', '北京某某研究院', '总体设计', '0'), "
          "(?, '110', 2, '李华', '1', '1972.11', 'a', '2', '北京某某大学', '传热实验', '1'), "
          "(?, '110', 3, '张强', '0', '1980.05', '3', '3', '北京某某研究院', '样机研制', '0')",
          "insert into jdwyhmd (item_4, item_dqdm, item_190, item_191, item_192, item_193, "
          "item_195, item_196, item_197, item_198) values "
          "(?, '110', 1, '委员', '赵刚', '0', '清华大学', '热能工程', '热能工程', '2'), "
          "(?, '110', 2, '主任委员', '钱立', '0', '中国科学院', '工程热物理', '能源', '1')",
          "insert into cgwcdw (item_4, item_dqdm, item_176, item_170, item_171, item_172, "
          "item_173, item_174) values (?, '110', 1, '北京某某大学', '北京市海淀区学院路37号', "
          "'100083', '李华', '010-62550001')",
          "insert into zlqk (item_4, item_dqdm, item_no, patent_no, patent_name, patent_st, "
          "patent_ty) values (?, '110', 1, 'ZL201010012345.6', '一种板式换热器', '2', '1')",
          "insert into dfjhzdxx (item_126, item_41_1, xxmc) values ('02', 'B01', '部门重点项目'), "
          "('02', 'B02', '部门一般项目')"}) {
        const std::string sql = statement;
        rt::db::Params params;
        // Binds the record number once for each question mark: three times for the persons, twice
        // for the committee, not at all for the plan classes. Counting characters works because
        // none of the text literals contains a question mark.
        for (char c : sql)
            if (c == '?') params.push_back(rt::Value(key));
        ASSERT_EQ(app.sqlca.execute(sql, params), 0) << app.sqlca.sqlerrtext();
    }
    for (const auto& [form, title, name] :
         {std::tuple{"d_vemo_zyyzry", "成果完成人员名单", "zyyzry"},
          std::tuple{"d_vemo_jdwyhmd", "评价委员会名单", "jdwyhmd"},
          std::tuple{"d_vemo_hzwcdw", "合作完成单位情况", "hzwcdw"},
          std::tuple{"d_vemo_zlqk", "专利详细情况", "zlqk"}}) {
        // The same window class serves the four lists; the form named in the structure decides
        // which one it shows. The picture's name is copied into the handler for the reason given
        // by the structured binding, as in the section editor.
        qttest::when_modal<QWidget>(
            [&, shot = std::string("multi_") + name + ".png"](QWidget& w) {
                shoot(&w, QString::fromStdString(shot));
                click(w.findChild<QPushButton*>("cb_exit"));
            },
            "w_multi_input");
        vemo9_vuzo::str_parm parm{title, key, "110", form, "一种高效节能换热器的研制", "0"};
        QTimer::singleShot(0, [&] {
            session.user_action(
                [&] { session.open_with_parm("w_multi_input", rt::ui::Parm::structure(parm)); });
        });
        // The window has to be closed before this ends, since the next round arms a handler for
        // the same class.
        pump(2500);
    }
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            shoot(&w, "jdzs.png");
            click(w.findChild<QPushButton*>("cb_close"));
        },
        "w_single_input_jdzs");
    // Declared in the test body and not in a loop, so it outlives the timer callback that refers
    // to it.
    vemo9_vuzo::str_parm parm{
        "评价证书内容", key, "110", "d_vemo_jdzsnr", "一种高效节能换热器的研制", "0"};
    QTimer::singleShot(0, [&] {
        session.user_action(
            [&] { session.open_with_parm("w_single_input_jdzs", rt::ui::Parm::structure(parm)); });
    });
    pump(2500);
    qttest::when_modal<QWidget>(
        [&](QWidget& w) {
            shoot(&w, "dfjhxx_choice.png");
            click(w.findChild<QPushButton*>("cb_cancel"));
        },
        "w_dfjhxx_choice");
    // The picker takes a plain text, the plan's code, instead of a structure. It matches item_126
    // of the two classes inserted above, which are the rows it has to offer.
    QTimer::singleShot(
        0, [&] { session.user_action([&] { session.open_with_parm("w_dfjhxx_choice", "02"); }); });
    pump(2500);
}

}  // namespace
