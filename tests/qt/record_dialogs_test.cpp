// The record list dialogs on screen: a field dragged with the mouse from the sort dialog's
// available list to the chosen one, the chosen list showing each field's box "升序" whole, the
// year list of the new record's dialog opened by its arrow while the focus is in the year edit,
// and the note that the record export shows when the package is packed, which Enter closes.
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "qt/datawindow/dddw_popup.h"
#include "qt/datawindow/dw_layout.h"
#include "qt/datawindow/dw_painter.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/control/datawindow_control.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

std::filesystem::path directory_with_years(const Scratch& scratch) {
    std::filesystem::path dir = scratch / "app";
    auto made = vemo9::lay_out_application_directory(dir, {"Adm-d-2024", "Sys-d-2024"});
    EXPECT_TRUE(made.ok) << made.error;
    rt::db::Transaction db;
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    EXPECT_EQ(db.connect(dir), 0) << db.sqlerrtext();
    EXPECT_EQ(db.execute("insert into vemo_dmtj (year, cglb, dqdm, xh, item_4) values "
                         "('2017', '1', '110', 1, '2017000001'), "
                         "('2016', '1', '110', 1, '2016000001')"),
              0)
        << db.sqlerrtext();
    db.disconnect();
    return dir;
}

class RecordDialogsQt : public testing::Test {
  protected:
    RecordDialogsQt() : dir(directory_with_years(scratch)), ui(dir), app(session, dir) {
        session.set_app(&app);
        session.open_application();
    }
    ~RecordDialogsQt() override { session.close_application(); }

    // Opens dialog `cls` and runs `work` while it is shown; `work` closes it.
    void in_dialog(const char* cls, const std::function<void(QWidget&)>& work) {
        bool ran = false;
        qttest::when_modal<QWidget>(
            [&](QWidget& w) {
                ran = true;
                pump(100);
                work(w);
            },
            cls);
        QTimer::singleShot(0, [&] { session.user_action([&] { session.open(cls); }); });
        pump(1500);
        EXPECT_TRUE(ran);
    }
    rt::dw::DataWindowControl& dw(const char* window, const char* name) {
        return session.get(window).control<rt::dw::DataWindowControl>(name);
    }
    QAbstractScrollArea* canvas(const char* window, const char* name) {
        return qobject_cast<QAbstractScrollArea*>(ui.widget(dw(window, name)));
    }
    // The rectangle of a column's cell in a row, in the DataWindow's viewport.
    QRect cell(const char* window, const char* control, long row, const char* column) {
        auto& d = dw(window, control);
        QAbstractScrollArea* c = canvas(window, control);
        qtfront::dwview::Layout l(d, c->viewport()->size(), c->horizontalScrollBar()->value());
        const auto& def = d.definition();
        const auto& o = def.objects[static_cast<std::size_t>(def.object_index(column))];
        return l.object_rect(o, *l.detail_of(row));
    }

    Scratch scratch;
    std::filesystem::path dir;
    qtfront::QtUi ui;
    rt::ui::Session session{ui};
    vemo9::Application app;
};

TEST_F(RecordDialogsQt, AFieldIsDraggedWithTheMouseToTheChosenList) {
    in_dialog("w_vuzo_sort", [&](QWidget& w) {
        QWidget* from = canvas("w_vuzo_sort", "dw_1")->viewport();
        QWidget* to = canvas("w_vuzo_sort", "dw_selected")->viewport();
        auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
            QMouseEvent e(type, from->mapFromGlobal(global), global, button, buttons,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(from, &e);
            pump(20);
        };
        QPoint start = from->mapToGlobal(cell("w_vuzo_sort", "dw_1", 3, "col_dispname").center());
        QPoint end = to->mapToGlobal(to->rect().center());
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(session.dragged_object(), &dw("w_vuzo_sort", "dw_1"));
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        auto& chosen = dw("w_vuzo_sort", "dw_selected");
        ASSERT_EQ(chosen.row_count(), 1);
        EXPECT_EQ(chosen.get_item(1, "col_dispname").to_text(), "成果名称");
        EXPECT_EQ(dw("w_vuzo_sort", "dw_1").row_count(), 4);
        click(w.findChild<QWidget*>("cb_2"));
        pump(50);
    });
}

TEST_F(RecordDialogsQt, TheChosenListShowsEachFieldsBoxWhole) {
    in_dialog("w_vuzo_sort", [&](QWidget& w) {
        auto& available = dw("w_vuzo_sort", "dw_1");
        auto& chosen = dw("w_vuzo_sort", "dw_selected");
        available.rows_move(1, available.row_count(), rt::dw::Buffer::Primary, chosen, 1,
                            rt::dw::Buffer::Primary);
        pump(50);
        ASSERT_EQ(chosen.row_count(), 5);
        QWidget* viewport = canvas("w_vuzo_sort", "dw_selected")->viewport();
        const auto& def = chosen.definition();
        const auto& box = def.objects[static_cast<std::size_t>(def.object_index("col_sort"))];
        QFontMetrics fm(qtfront::dwview::object_font(box.font));
        for (long row = 1; row <= 5; ++row) {
            SCOPED_TRACE(row);
            QRect r = cell("w_vuzo_sort", "dw_selected", row, "col_sort");
            EXPECT_TRUE(viewport->rect().contains(r)) << r.right() << " of " << viewport->width();
            EXPECT_GE(r.width(), 13 + 4 + fm.horizontalAdvance("升序"));  // the box, then its label
        }
        click(w.findChild<QWidget*>("cb_2"));
        pump(50);
    });
}

TEST_F(RecordDialogsQt, TheYearArrowOpensTheListWhileTheFocusIsInTheEdit) {
    in_dialog("w_lr_year_lb", [&](QWidget& w) {
        auto* year = w.findChild<QLineEdit*>("sle_year");
        ASSERT_NE(year, nullptr);
        click(year);
        pump(30);
        ASSERT_EQ(session.get("w_lr_year_lb").focused()->name(), "sle_year");
        QRect arrow = qtfront::dwview::list_arrow_rect(cell("w_lr_year_lb", "dw_yy", 1, "yyear"));
        QPoint at = canvas("w_lr_year_lb", "dw_yy")->viewport()->mapTo(&w, arrow.center());
        EXPECT_FALSE(QRect(year->mapTo(&w, QPoint(0, 0)), year->size()).contains(at));
        click(canvas("w_lr_year_lb", "dw_yy")->viewport(), arrow.center());
        pump(50);
        auto* list = canvas("w_lr_year_lb", "dw_yy")
                         ->viewport()
                         ->findChild<qtfront::dwview::ChildList*>("dddw_list");
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        list->hide();
        click(w.findChild<QWidget*>("cb_2"));
        pump(50);
    });
}

TEST_F(RecordDialogsQt, ThePackingNoteTakesEnter) {
    in_dialog("w_delay", [&](QWidget& w) {
        auto* ok = w.findChild<QPushButton*>("cb_1");
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        qttest::key(focused, Qt::Key_Return);
        pump(50);
        EXPECT_FALSE(session.is_valid("w_delay"));
        if (session.is_valid("w_delay")) click(ok);
    });
}

}  // namespace
