// What a clerk does in the system's forms, with real mouse and key events: a code list of the
// overview form opens on its names and takes a click on one; the project form, taller than its
// control, scrolls with the wheel, and a field below its foot, reached by Tab, takes typed text
// that 存储 stores; the persons' list keeps its
// first row in view after 新增; a double click on a unit's name in the unit list opens the unit's
// detail form. With VEMO_SCREENSHOTS naming a folder (under Xvfb), FormPathScreens.Shoot saves
// pictures of the four: paths_dddw_cgmj.png, paths_item_130.png, paths_persons_added.png and
// paths_unit_detail.png.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "qt/datawindow/dddw_popup.h"
#include "qt/datawindow/dw_painter.h"
#include "qt/datawindow/dw_view.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/parm.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::pump;

namespace {

constexpr const char* key = "2010000001";

// A management organisation "110" with a record, its two completing persons, and two units.
std::filesystem::path paths_directory(const Scratch& scratch) {
    return qttest::application_directory(
        scratch,
        {"insert into userid (unit_code, unit_name, unit_level) values ('110', '管理处', '1')",
         "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_1, item_127, item_127_1, "
         "item_21, item_34) values ('2010000001', '110', '一种高效节能换热器的研制', '1', '1', "
         "'Z10-001', '高效换热技术研究', '1', '2010.03.07')",
         "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_181, item_185, item_188) "
         "values ('2010000001', '110', 1, '王明', '0', '北京某某研究院', '0'), "
         "('2010000001', '110', 2, '李华', '1', '北京某某大学', '0')",
         "insert into unit (unitcode, item_9, unitlevel, endlevel) values "
         "('1100001000', '北京某某大学', '1', 1), ('1100002000', '中国科学院某研究所', '1', 1)"});
}

class FormPaths : public testing::Test {
  protected:
    FormPaths() : dir(paths_directory(scratch)), ui(dir), app(session, dir) {
        session.set_app(&app);
        app.sqlca.dbms = "SQLite";
        app.sqlca.database = "vemo9.db";
        EXPECT_EQ(app.sqlca.connect(dir), 0) << app.sqlca.sqlerrtext();
        app.gs_usertype = "1";
    }

    void in_window(const char* cls, rt::ui::Parm parm, const std::function<void(QWidget&)>& work) {
        qttest::in_modal_window(session, cls, std::move(parm), work);
    }
    rt::dw::DataWindowControl& dw(const char* window) {
        return session.get(window).control<rt::dw::DataWindowControl>("dw_1");
    }
    QAbstractScrollArea* canvas(const char* window) {
        return qobject_cast<QAbstractScrollArea*>(ui.widget(dw(window)));
    }
    // Where the view shows the column of a row now; an empty rectangle when it does not.
    QRect cell(const char* window, long row, const char* column) {
        auto layout = qtfront::dwview::shown_layout(canvas(window));
        if (!layout || !layout->detail_of(row)) return {};
        const auto& d = dw(window).definition();
        return layout->object_rect(d.objects[static_cast<std::size_t>(d.object_index(column))],
                                   *layout->detail_of(row));
    }
    // The row's band lies wholly in the viewport.
    bool row_in_view(const char* window, long row) {
        auto layout = qtfront::dwview::shown_layout(canvas(window));
        const auto* band = layout ? layout->detail_of(row) : nullptr;
        return band && band->top >= 0 &&
               band->top + band->height <= canvas(window)->viewport()->height();
    }
    // Answers the next message box with its first button, noting its text.
    void answer_box(std::string& text) {
        qttest::when_modal<QMessageBox>([&text](QMessageBox& box) {
            text = box.text().toStdString();
            box.buttons().front()->click();
        });
    }
    // Saves a picture of the window when VEMO_SCREENSHOTS names a folder.
    void shoot(QWidget& w, const QString& name, QWidget* also = nullptr) {
        const QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
        if (folder.isEmpty()) return;
        pump(300);
        EXPECT_TRUE(qttest::save_screenshot(&w, folder, name, also)) << name.toStdString();
    }
    std::string stored(const char* sql) {
        rt::Value v;
        EXPECT_EQ(app.sqlca.select_into(sql, {}, v), 0) << app.sqlca.sqlerrtext();
        return v.to_text();
    }

    // The four paths; `shots` also saves their pictures.
    void choose_secrecy_from_the_list(bool shots);
    void type_below_the_foot_and_store(bool shots);
    void add_a_person(bool shots);
    void open_a_unit_by_a_double_click(bool shots);

    Scratch scratch;
    std::filesystem::path dir;
    qtfront::QtUi ui;
    rt::ui::Session session{ui};
    vemo9::Application app;
};

void FormPaths::choose_secrecy_from_the_list(bool shots) {
    vemo9_vuzo::str_parm parm{"成果概况", key, "110", "d_vemo_cggk", "一种高效节能换热器的研制",
                              "0"};
    in_window("w_single_input_cgkg", rt::ui::Parm::structure(parm), [&](QWidget& w) {
        const char* win = "w_single_input_cgkg";
        QWidget* viewport = canvas(win)->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cell(win, 1, "item_1").center());
        pump(50);
        auto* combo = viewport->findChild<QComboBox*>("item_1");
        ASSERT_NE(combo, nullptr);
        QTest::mouseClick(combo, Qt::LeftButton, {},
                          QPoint(combo->width() - 6, combo->height() / 2));
        pump(50);
        auto* list = combo->findChild<qtfront::dwview::ChildList*>("dddw_list");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        const rt::dw::DataWindow& child = *dw(win).drop_down("item_1");
        ASSERT_GE(child.row_count(), 3);
        // Every secrecy level shows its name in a row a line of text high, in a list at
        // least as wide as the field.
        const auto& d = child.definition();
        int names = d.object_index("xxmc");
        ASSERT_GE(names, 0);
        const auto& name = d.objects[static_cast<std::size_t>(names)];
        QFontMetrics metrics(qtfront::dwview::object_font(name.font));
        qtfront::dwview::Layout rows(child, list->viewport()->size(), 0, 1);
        for (long r = 1; r <= child.row_count(); ++r) {
            const auto* band = rows.detail_of(r);
            ASSERT_NE(band, nullptr) << "row " << r;
            EXPECT_GE(band->height, metrics.height()) << "row " << r;
            EXPECT_LE(band->top + band->height, list->viewport()->height()) << "row " << r;
            EXPECT_GE(
                rows.object_rect(name, *band).width(),
                metrics.horizontalAdvance(QString::fromStdString(child.display_text(r, "xxmc"))));
        }
        EXPECT_GE(list->width(), combo->width());
        if (shots) shoot(w, "paths_dddw_cgmj.png", list);
        const auto* second = rows.detail_of(2);
        std::string warned;  // a secrecy level above "公开" draws the form's warning
        answer_box(warned);
        QTest::mouseMove(list->viewport(), QPoint(20, second->top + second->height / 2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(20, second->top + second->height / 2));
        pump(50);
        EXPECT_FALSE(list->isVisible());
        EXPECT_FALSE(warned.empty());
        EXPECT_EQ(dw(win).get_item(1, "item_1").to_text(), child.get_item(2, "xxdm").to_text());
        EXPECT_EQ(combo->currentText().toStdString(), child.display_text(2, "xxmc"));
        session.get(win).set_var("l_tag", rt::Value(0));  // leaves without the save question
        QTest::mouseClick(w.findChild<QPushButton*>("cb_close"), Qt::LeftButton);
        pump(100);
    });
}

void FormPaths::type_below_the_foot_and_store(bool shots) {
    vemo9_vuzo::str_parm parm{"成果立项、评价情况", key, "110", "d_vemo_lxpjjl", "成果", "0"};
    in_window("w_single_input", rt::ui::Parm::structure(parm), [&](QWidget& w) {
        const char* win = "w_single_input";
        QAbstractScrollArea* c = canvas(win);
        // The form is taller than its control: the evaluating organisation lies below the foot.
        QRect organisation = cell(win, 1, "item_130");
        ASSERT_GT(organisation.bottom(), c->viewport()->height());
        // The wheel scrolls the form by pixels, and back.
        QScrollBar* bar = c->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        QPoint middle = c->viewport()->rect().center();
        QWheelEvent down(middle, c->viewport()->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c->viewport(), &down);
        pump(50);
        EXPECT_GT(bar->value(), 0);
        EXPECT_EQ(cell(win, 1, "item_130").top(), organisation.top() - bar->value());
        QWheelEvent up(middle, c->viewport()->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c->viewport(), &up);
        pump(50);
        EXPECT_EQ(cell(win, 1, "item_130"), organisation);
        QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, cell(win, 1, "item_127_1").center());
        pump(50);
        ASSERT_EQ(dw(win).get_column_name(), "item_127_1");
        for (int i = 0; i < 20 && dw(win).get_column_name() != "item_130"; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            pump(20);
        }
        ASSERT_EQ(dw(win).get_column_name(), "item_130");
        QRect shown = cell(win, 1, "item_130");
        EXPECT_TRUE(c->viewport()->rect().contains(shown))
            << "item_130 at " << shown.y() << " in a view " << c->viewport()->height() << " high";
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->objectName(), "item_130");
        qttest::type(editor,
                     QStringLiteral("北京市科学技术委员会"));  // the keys of an input method
        pump(20);
        if (shots) shoot(w, "paths_item_130.png");
        std::string told;
        answer_box(told);
        QTest::mouseClick(w.findChild<QPushButton*>("cb_save"), Qt::LeftButton);
        pump(300);
        EXPECT_EQ(told, "数据存盘成功!");
        EXPECT_EQ(stored("select item_130 from vemo where item_4 = '2010000001'"),
                  "北京市科学技术委员会");
        QTest::mouseClick(w.findChild<QPushButton*>("cb_close"), Qt::LeftButton);
        pump(100);
    });
}

void FormPaths::add_a_person(bool shots) {
    vemo9_vuzo::str_parm parm{"成果完成人员名单", key, "110", "d_vemo_zyyzry", "成果", "0"};
    in_window("w_multi_input", rt::ui::Parm::structure(parm), [&](QWidget& w) {
        const char* win = "w_multi_input";
        ASSERT_EQ(dw(win).row_count(), 2);
        auto* add = w.findChild<QPushButton*>("cb_add");
        for (long n = 3; n <= 4; ++n) {
            QTest::mouseClick(add, Qt::LeftButton);
            pump(50);
            ASSERT_EQ(dw(win).row_count(), n);
            // The new row takes the focus; it is typed into before the next one is added.
            auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(name, nullptr);
            qttest::type(name, n == 3 ? QStringLiteral("张强") : QStringLiteral("赵刚"));
            pump(20);
            for (long r = 1; r <= n; ++r)
                EXPECT_TRUE(row_in_view(win, r)) << "row " << r << " of " << n;
        }
        if (shots) shoot(w, "paths_persons_added.png");
        qttest::when_modal<QMessageBox>([](QMessageBox& box) {
            for (auto* b : box.buttons())
                if (b->text() == "否") b->click();
        });
        QTest::mouseClick(w.findChild<QPushButton*>("cb_exit"), Qt::LeftButton);
        pump(100);
    });
}

void FormPaths::open_a_unit_by_a_double_click(bool shots) {
    in_window("w_unit", rt::ui::Parm(), [&](QWidget& w) {
        const char* win = "w_unit";
        ASSERT_EQ(dw(win).row_count(), 2);
        QWidget* viewport = canvas(win)->viewport();
        QPoint name = cell(win, 2, "item_9").center();
        // The first click makes the row current and puts the name's editor under the pointer,
        // which takes the second.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, name);
        pump(50);
        QWidget* under = QApplication::widgetAt(viewport->mapToGlobal(name));
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(under->objectName(), "item_9");
        std::string opened;
        qttest::when_modal<QWidget>(
            [&](QWidget& detail) {
                opened = session.get("w_unit_detail")
                             .control<rt::dw::DataWindowControl>("dw_1")
                             .get_item(1, "unitcode")
                             .to_text();
                if (shots) shoot(detail, "paths_unit_detail.png");
                QTest::mouseClick(detail.findChild<QPushButton*>("cb_2"), Qt::LeftButton);
            },
            "w_unit_detail");
        QPoint at = under->mapFrom(viewport, name);
        QTest::mousePress(under, Qt::LeftButton, {}, at);
        QTest::mouseDClick(under, Qt::LeftButton, {}, at);
        QTest::mouseRelease(under, Qt::LeftButton, {}, at);
        pump(1500);
        EXPECT_EQ(opened, dw(win).get_item(2, "unitcode").to_text());
        QTest::mouseClick(w.findChild<QPushButton*>("cb_exit"), Qt::LeftButton);
        pump(100);
    });
}

TEST_F(FormPaths, ACodeListOpensOnItsNamesAndTakesAClickOnOne) {
    choose_secrecy_from_the_list(false);
}

TEST_F(FormPaths, TextTypedAfterTabIntoAFieldBelowTheFootIsStored) {
    type_below_the_foot_and_store(false);
}

TEST_F(FormPaths, ThePersonsListKeepsItsFirstRowsInViewAfterAnAdd) {
    add_a_person(false);
}

TEST_F(FormPaths, ADoubleClickOnAUnitsNameOpensItsDetailForm) {
    open_a_unit_by_a_double_click(false);
}

class FormPathScreens : public FormPaths {};

TEST_F(FormPathScreens, Shoot) {
    if (qEnvironmentVariable("VEMO_SCREENSHOTS").isEmpty())
        GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    choose_secrecy_from_the_list(true);
    type_below_the_foot_and_store(true);
    add_a_person(true);
    open_a_unit_by_a_double_click(true);
}

}  // namespace
