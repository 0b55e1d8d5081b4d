// The record window on screen: Enter walks the grid's cells in tab order with the arrow picture
// of the picker cell kept in front of its editor, a refused empty name keeps the cursor, and the
// year picker's arrow, drawn beside the year field, opens the list of years while the focus is
// in the field; a click on the unit picker's arrow in a row opens the unit picker.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "qt/datawindow/dddw_popup.h"
#include "qt/datawindow/dw_layout.h"
#include "qt/datawindow/dw_painter.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/parm.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

// A management organisation "110" whose records are entered here, with one record of 2017.
std::filesystem::path directory_with_a_record(const Scratch& scratch) {
    return qttest::application_directory(
        scratch,
        {"insert into userid (unit_code, unit_name, unit_level) values ('110', '管理处', '1')",
         "insert into userlist (unit_code, unit_name, unit_lrbz, unit_no) "
         "values ('201', '下属甲', '1', 1)",
         "insert into vemo (item_4, item_dqdm, item_cglb, item_3, item_9, item_sjdc) "
         "values ('2017000001', '110', '1', '成果', '单位', '0')",
         "insert into vemo_dmtj (year, cglb, dqdm, xh, item_4) "
         "values ('2017', '1', '110', 1, '2017000001')"});
}

class RecordWindowQt : public testing::Test {
  protected:
    RecordWindowQt() : dir(directory_with_a_record(scratch)), ui(dir), app(session, dir) {
        session.set_app(&app);
        session.open_application();  // connected; the login waits
    }
    ~RecordWindowQt() override { session.close_application(); }

    // Opens the record window and runs `work` while it is shown.
    void in_window(const std::function<void(QWidget&)>& work) {
        qttest::in_modal_window(session, "w_vuzo", rt::ui::Parm(), work);
    }
    rt::dw::DataWindowControl& dw(const char* name) {
        return session.get("w_vuzo").control<rt::dw::DataWindowControl>(name);
    }
    QAbstractScrollArea* canvas(const char* name) {
        return qobject_cast<QAbstractScrollArea*>(ui.widget(dw(name)));
    }
    // The rectangle of a column's cell in row 1 of a DataWindow, in its viewport.
    QRect cell(const char* control, const char* column) {
        auto& d = dw(control);
        QAbstractScrollArea* c = canvas(control);
        qtfront::dwview::Layout l(d, c->viewport()->size(), c->horizontalScrollBar()->value());
        const auto& def = d.definition();
        const auto& o = def.objects[static_cast<std::size_t>(def.object_index(column))];
        return l.object_rect(o, *l.detail_of(1));
    }
    // The unit picker, when it opens, is left without a choice; `opened` tells that it did.
    void give_up_the_picker(bool& opened) {
        qttest::when_modal<QWidget>(
            [&](QWidget&) {
                opened = true;
                session.get("w_selectunit").close_with_return(rt::ui::Parm(""));
            },
            "w_selectunit");
    }
    // Leaves by "退出"; `edited`: the grid holds an edit, which the answer No drops.
    void leave(QWidget& w, bool edited) {
        if (edited)
            qttest::when_modal<QMessageBox>([](QMessageBox& box) {
                for (auto* b : box.buttons())
                    if (b->text() == "否") b->click();
            });
        click(w.findChild<QPushButton*>("cb_exit"));
        pump(100);
    }

    Scratch scratch;
    std::filesystem::path dir;
    qtfront::QtUi ui;
    rt::ui::Session session{ui};
    vemo9::Application app;
};

TEST_F(RecordWindowQt, EnterWalksTheCellsAndAnEmptyNameKeepsTheCursor) {
    in_window([&](QWidget& w) {
        auto& grid = dw("dw_vuzo");
        ASSERT_EQ(grid.row_count(), 1);
        QWidget* viewport = canvas("dw_vuzo")->viewport();
        click(viewport, cell("dw_vuzo", "item_dqdm").center());
        pump(50);
        std::string walked = grid.get_column_name();
        // Entering the picker cell opens the unit picker; the user gives up.
        bool picker = false;
        give_up_the_picker(picker);
        for (int i = 0; i < 4; ++i) {
            // The press may open the picker and move on, which ends the cell's editor: the
            // release goes to it only while it exists.
            QPointer<QWidget> focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << walked;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(focused, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            if (focused) QCoreApplication::sendEvent(focused, &release);
            pump(30);
            walked += " " + grid.get_column_name();
        }
        EXPECT_EQ(walked, "item_dqdm item_120 item_3 item_9 item_9a");
        EXPECT_TRUE(picker);
        // The arrow picture over the picker cell stays in front of the cell's editor.
        auto* arrow = viewport->findChild<QLabel*>("picture_cover");
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->isVisible());
        EXPECT_TRUE(arrow->geometry().intersects(cell("dw_vuzo", "item_9a")));

        click(viewport, cell("dw_vuzo", "item_3").center());
        pump(50);
        auto* name = viewport->findChild<QLineEdit*>("item_3");
        ASSERT_NE(name, nullptr);
        name->selectAll();
        qttest::key(name, Qt::Key_Backspace);
        std::string message;
        qttest::when_modal<QMessageBox>([&](QMessageBox& box) {
            message = box.text().toStdString();
            box.buttons().front()->click();
        });
        qttest::key(name, Qt::Key_Return);
        pump(50);
        EXPECT_EQ(message, "必填项，不能为空!");
        EXPECT_EQ(grid.get_column_name(), "item_3");
        EXPECT_EQ(grid.get_item(1, "item_3").to_text(), "成果");
        qttest::type(name, "新名称");
        qttest::key(name, Qt::Key_Return);
        pump(30);
        EXPECT_EQ(grid.get_item(1, "item_3").to_text(), "新名称");
        EXPECT_EQ(grid.get_column_name(), "item_9");
        leave(w, true);
    });
}

TEST_F(RecordWindowQt, AClickOnTheUnitPickersArrowOpensThePicker) {
    in_window([&](QWidget& w) {
        QWidget* viewport = canvas("dw_vuzo")->viewport();
        click(viewport, cell("dw_vuzo", "item_3").center());
        pump(50);
        ASSERT_EQ(dw("dw_vuzo").get_column_name(), "item_3");
        // The arrow picture lies over the picker cell; a click on it enters the cell.
        bool picker = false;
        give_up_the_picker(picker);
        click(viewport, cell("dw_vuzo", "p_9a").center());
        pump(300);
        EXPECT_TRUE(picker);
        leave(w, false);
    });
}

TEST_F(RecordWindowQt, ThePickersArrowOpensTheYearsWhileTheFocusIsInTheYearField) {
    in_window([&](QWidget& w) {
        auto* year = w.findChild<QLineEdit*>("sle_year");
        ASSERT_NE(year, nullptr);
        click(year);
        pump(30);
        ASSERT_EQ(session.get("w_vuzo").focused()->name(), "sle_year");
        QRect arrow = qtfront::dwview::list_arrow_rect(cell("dw_yy", "yyear"));
        // The arrow lies beside the year field, not under it.
        QPoint at = canvas("dw_yy")->viewport()->mapTo(&w, arrow.center());
        EXPECT_FALSE(QRect(year->mapTo(&w, QPoint(0, 0)), year->size()).contains(at));
        click(canvas("dw_yy")->viewport(), arrow.center());
        pump(50);
        auto* list =
            canvas("dw_yy")->viewport()->findChild<qtfront::dwview::ChildList*>("dddw_list");
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        list->hide();
        leave(w, false);
    });
}

}  // namespace
