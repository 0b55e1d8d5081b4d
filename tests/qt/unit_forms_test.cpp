// The unit detail forms in the front end: a picker opened from a click into a picker cell
// while another field holds an edit; the long-text editor's prompt in its blue; and, when
// VEMO_SCREENSHOTS names a folder (run under Xvfb by tools/screenshot.sh), pictures of both forms,
// of the classification picker with a branch open and of the long-text editor over the unit form.
#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include "qt/datawindow/dw_layout.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/control/datawindow_control.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

// A unit with a filled form, one of its sub-units, and a discipline with entries below it.
std::filesystem::path unit_directory(const Scratch& scratch) {
    std::filesystem::path dir = scratch / "app";
    auto made = vemo9::lay_out_application_directory(dir, {"Adm-u-2024", "Sys-u-2024"});
    EXPECT_TRUE(made.ok) << made.error;
    rt::db::Transaction db;
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    EXPECT_EQ(db.connect(dir), 0) << db.sqlerrtext();
    auto sql = [&](const std::string& statement, const rt::db::Params& values = {}) {
        EXPECT_EQ(db.execute(statement, values), 0) << db.sqlerrtext();
    };
    const char* fields =
        "insert into unit (unitcode, item_9, unitlevel, endlevel, upunitcode, item_420, item_37, "
        "item_38, item_39, item_40, item_60, item_62, item_64, item_41, item_41_2, item_61, "
        "unitintroduce, studydirection, advantage, item_15, item_15_1, item_124_1, item_124_2) "
        "values (?, ?, ?, ?, ?, '12345678-9', '北京市海淀区学院路37号', '100083', "
        "'010-82317114', '010-82317115', 'www.example.edu.cn', '9', '110', '科学技术研究院', "
        "'010-82317000', 'kjc@example.edu.cn', '以工为主、多学科协调发展的研究型大学。', "
        "'航空航天、信息与材料。', '在飞行器设计方面有优势。', '110;413;', '120;', '01;02;', "
        "'03;')";
    sql(fields, {"1100001000", "北京某某大学", "1", 1, rt::Value()});
    sql(fields, {"1100001010", "北京某某大学材料学院", "2", 0, "1100001000"});
    sql("update xkfl set endlevel = 1 where xxdm = '110'");
    for (const char* row : {"11014|数理逻辑与数学基础", "11017|数论", "11021|代数学"})
        sql("insert into xkfl (level, xxdm, xxmc, dm1, endlevel) values ('2', ?, ?, '110', 0)",
            {std::string(row, 5), std::string(row + 6)});
    db.disconnect();
    return dir;
}

class UnitForms : public testing::Test {
  protected:
    void SetUp() override {
        session.set_app(&app);
        app.sqlca.dbms = "SQLite";
        app.sqlca.database = "vemo9.db";
        ASSERT_EQ(app.sqlca.connect(dir), 0);
    }
    // Clicks the object of row 1 of the window's dw_1.
    void click_object(const char* window, const char* object) {
        auto& dw = session.get(window).control<rt::dw::DataWindowControl>("dw_1");
        auto* canvas = qobject_cast<QAbstractScrollArea*>(ui.widget(dw));
        ASSERT_NE(canvas, nullptr);
        qtfront::dwview::Layout l(dw, canvas->viewport()->size(), 0);
        const auto& d = dw.definition();
        const auto& o = d.objects[static_cast<std::size_t>(d.object_index(object))];
        click(canvas->viewport(), l.object_rect(o, *l.detail_of(1)).center());
        pump(50);
    }
    void save(QWidget* w, const QString& name) {
        const QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
        if (folder.isEmpty()) return;
        pump(300);
        EXPECT_TRUE(qttest::save_screenshot(w, folder, name)) << name.toStdString();
    }
    void open_form(const char* window, const char* code,
                   const std::function<void(QWidget&)>& work) {
        qttest::when_modal<QWidget>(work, window);
        QTimer::singleShot(0, [&] {
            session.user_action(
                [&] { session.open_with_parm(window, std::string(code) + "/北京某某大学"); });
        });
        pump(2500);
        EXPECT_FALSE(session.is_valid(window));
    }

    Scratch scratch;
    std::filesystem::path dir = unit_directory(scratch);
    qtfront::QtUi ui{dir};
    rt::ui::Session session{ui};
    vemo9::Application app{session, dir};
};

TEST_F(UnitForms, APickerOpenedByAClickSeesTheEditAndLeavesTheFocusOnTheEmailField) {
    open_form("w_unit_detail", "1100001000", [&](QWidget& w) {
        auto& dw = session.get("w_unit_detail").control<rt::dw::DataWindowControl>("dw_1");
        int changes = 0;  // the form's own handler replaced by one that counts
        dw.itemchanged = [&](long, std::string column, std::string) {
            if (column == "item_420") ++changes;
            return 0;
        };
        click_object("w_unit_detail", "item_420");
        ASSERT_EQ(dw.get_column_name(), "item_420");
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        qttest::type(editor, "X");
        std::string seen;
        qttest::when_modal<QWidget>(
            [&](QWidget& picker) {
                seen = dw.get_item_string(1, "item_420").to_text();
                click(picker.findChild<QPushButton*>("cb_2"));
            },
            "w_selectfl");
        click_object("w_unit_detail", "xkfl2");
        pump(300);
        EXPECT_EQ(seen, dw.get_item_string(1, "item_420").to_text());
        EXPECT_NE(seen, "12345678-9");
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(dw.get_column_name(), "item_61");
        session.get("w_unit_detail").set_var("l_tag", rt::Value(0));  // no question at the exit
        click(w.findChild<QPushButton*>("cb_2"));
        pump(100);
    });
}

TEST_F(UnitForms, TheLongTextEditorShowsItsPromptInBlue) {
    open_form("w_unit_detail", "1100001000", [&](QWidget& w) {
        QString prompt;
        int blue = 0, grey = 0;
        qttest::when_modal<QWidget>(
            [&](QWidget& editor) {
                auto* label = editor.findChild<QLabel*>("st_1");
                ASSERT_NE(label, nullptr);
                prompt = label->text();
                QImage drawn = label->grab().toImage();
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x) {
                        QColor c = drawn.pixelColor(x, y);
                        if (c.blue() > 160 && c.red() < 96 && c.green() < 96) ++blue;
                        if (std::abs(c.red() - 128) < 24 && c.red() == c.blue()) ++grey;
                    }
                click(editor.findChild<QPushButton*>("cb_2"));
            },
            "w_unit_filltxt");
        click_object("w_unit_detail", "unitintroduce");
        pump(300);
        EXPECT_EQ(prompt, "请输入单位简介");
        EXPECT_GT(blue, 20);
        EXPECT_EQ(grey, 0);
        session.get("w_unit_detail").set_var("l_tag", rt::Value(0));
        click(w.findChild<QPushButton*>("cb_2"));
        pump(100);
    });
}

TEST_F(UnitForms, Screens) {
    if (qEnvironmentVariable("VEMO_SCREENSHOTS").isEmpty())
        GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    open_form("w_unit_detail", "1100001000", [&](QWidget& w) {
        save(&w, "unit_detail.png");
        qttest::when_modal<QWidget>(
            [&](QWidget& picker) {
                auto* tree = picker.findChild<QTreeWidget*>("tv_1");
                if (tree && tree->topLevelItemCount() > 0 &&
                    tree->topLevelItem(0)->childCount() > 0) {
                    tree->expandItem(tree->topLevelItem(0)->child(0));
                    pump(100);
                    if (tree->topLevelItem(0)->child(0)->childCount() > 0)
                        tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(1));
                }
                save(&picker, "selectfl.png");
                click(picker.findChild<QPushButton*>("cb_2"));
            },
            "w_selectfl");
        click_object("w_unit_detail", "xkfl3");
        pump(300);
        qttest::when_modal<QWidget>(
            [&](QWidget& editor) {
                save(&editor, "unit_filltxt.png");
                click(editor.findChild<QPushButton*>("cb_2"));
            },
            "w_unit_filltxt");
        click_object("w_unit_detail", "unitintroduce");
        pump(300);
        click(w.findChild<QPushButton*>("cb_2"));
        pump(100);
    });
    open_form("w_unit_detail_2", "1100001010", [&](QWidget& w) {
        save(&w, "unit_detail_2.png");
        click(w.findChild<QPushButton*>("cb_2"));
        pump(100);
    });
}

}  // namespace
