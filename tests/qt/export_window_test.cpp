// The export window on screen: its drop-down lists (drives, batches) lie over the controls
// below them and take the clicks on their entries, so that picking a drive keeps the re-export
// ticks; the batch grid's headings and the sort list's column names show whole; on an empty
// export log the disabled
// batch picker takes no click. When
// VEMO_SCREENSHOTS names a folder (tools/screenshot.sh runs this under Xvfb), pictures of both
// pages with a list dropped down and of the re-export's refusal while one is.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>
#include <tuple>

#include "qt/datawindow/dw_layout.h"
#include "qt/datawindow/dw_painter.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/picture.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

// A management organisation; with `logged`, two export batches of 2025 of its records.
std::filesystem::path export_directory(const Scratch& scratch, bool logged) {
    return qttest::application_directory(scratch, [&](rt::db::Transaction& db) {
        EXPECT_EQ(db.execute("insert into userid (unit_code, unit_name, unit_level) "
                             "values ('110', '北京市科学技术委员会成果管理处', '1')"),
                  0);
        const std::tuple<const char*, const char*, const char*> log[] = {
            {"1", "2025000001", "高效节能型工业锅炉燃烧控制技术研究"},
            {"1", "2024000004", "农作物病虫害遥感监测与预警平台"},
            {"2", "2025000003", "城市轨道交通智能调度系统"}};
        for (const auto& [dcpc, item_4, name] : log) {
            if (!logged) break;
            EXPECT_EQ(db.execute("insert into dcqkk (dcpc, nf, sj, item_4, item_3, item_dqdm, "
                                 "item_120) values (?, '2025', '2025-07-01', ?, ?, '110', ?)",
                                 {dcpc, item_4, name, std::string("京科成") + item_4}),
                      0)
                << db.sqlerrtext();
        }
    });
}

class ExportWindowQt : public testing::Test {
  protected:
    explicit ExportWindowQt(bool logged = true)
        : dir(export_directory(scratch, logged)), ui(dir), app(session, dir) {
        // Two drives: the root and a home folder, so the drive list has two entries.
        if (const char* h = std::getenv("HOME")) home_ = h;
        ::setenv("HOME", scratch.path().c_str(), 1);
        session.set_app(&app);
        session.open_application();
        app.gs_usertype = "1";
    }
    ~ExportWindowQt() override {
        session.close_application();
        if (home_)
            ::setenv("HOME", home_->c_str(), 1);
        else
            ::unsetenv("HOME");
    }

    // Opens the export window and runs `work` while it is shown; the window is closed after.
    void in_window(const std::function<void(QWidget&)>& work) {
        qttest::in_modal_window(session, "w_sjdc", rt::ui::Parm(), [&](QWidget& w) {
            work(w);
            for (const char* exit : {"cb_exit", "cb_exit2"})  // on the page shown
                if (auto* b = w.findChild<QPushButton*>(exit); b && b->isVisible()) click(b);
        });
    }
    void select_page(QWidget& w, int index) {
        QTabBar* tabs = w.findChild<QTabWidget*>("tab_1")->tabBar();
        click(tabs, tabs->tabRect(index).center());
        pump(200);
    }
    rt::ui::Control& control(const char* name) { return session.get("w_sjdc").control(name); }
    rt::dw::DataWindowControl& batches() {
        return session.get("w_sjdc").control<rt::dw::DataWindowControl>("dw_2");
    }
    std::string ticks() {
        std::string out;
        for (long row = 1; row <= batches().row_count(); ++row)
            out += batches().get_item(row, "sfdc").to_text();
        return out;
    }
    // The centre of every entry of a shown list, in the window.
    static std::vector<QPoint> entries(QWidget& w, QListWidget* list) {
        std::vector<QPoint> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(
                list->viewport()->mapTo(&w, list->visualItemRect(list->item(i)).center()));
        return out;
    }
    // Whether the widget uppermost at `at` is `list` or lies inside it.
    static bool on_top(QWidget& w, QWidget* list, QPoint at) {
        QWidget* hit = w.childAt(at);
        return hit && (hit == list || list->isAncestorOf(hit));
    }

    Scratch scratch;
    std::filesystem::path dir;
    qtfront::QtUi ui;
    rt::ui::Session session{ui};
    vemo9::Application app;

  private:
    std::optional<std::string> home_;
};

TEST_F(ExportWindowQt, ADroppedListLiesOverItsNeighboursAndTakesTheClicksOnItsEntries) {
    in_window([&](QWidget& w) {
        // Page 1: the drive list over the sort and range groups.
        click(w.findChild<QPushButton*>("cb_1"));
        pump(50);
        auto* drives_1 = w.findChild<QListWidget*>("lb_2");
        ASSERT_TRUE(drives_1 && drives_1->isVisible());
        ASSERT_EQ(drives_1->count(), 2);
        for (QPoint at : entries(w, drives_1))
            EXPECT_TRUE(on_top(w, drives_1, at)) << at.x() << "," << at.y();

        // Page 2: its batches all ticked, the batch list dropped over the batch grid.
        select_page(w, 1);
        ASSERT_EQ(ticks(), "1");  // the latest batch
        click(w.findChild<QWidget*>("p_1"));
        pump(100);
        auto* picker = w.findChild<QListWidget*>("lb_pc");
        ASSERT_TRUE(picker && picker->isVisible());
        ASSERT_EQ(picker->count(), 2);
        for (QPoint at : entries(w, picker))
            EXPECT_TRUE(on_top(w, picker, at)) << at.x() << "," << at.y();
        qttest::click_in(&w, entries(w, picker)[0]);  // batch 1, then batch 2 as well
        qttest::click_in(&w, entries(w, picker)[1]);
        click(w.findChild<QWidget*>("p_1"));
        pump(100);
        ASSERT_EQ(ticks(), "111");
        ASSERT_TRUE(control("rb_7").enabled());

        // The drive list of page 2 over "去掉所有选择": a click on the drive there picks the
        // drive and leaves the ticks.
        click(w.findChild<QPushButton*>("cb_1_1"));
        pump(50);
        auto* drives_2 = w.findChild<QListWidget*>("lb_2_1");
        ASSERT_TRUE(drives_2 && drives_2->isVisible());
        QWidget* clear_all = w.findChild<QWidget*>("rb_7");
        QRect under(clear_all->mapTo(&w, QPoint(0, 0)), clear_all->size());
        std::optional<int> over;
        for (int i = 0; i < drives_2->count() && !over; ++i) {
            QRect entry = drives_2->visualItemRect(drives_2->item(i));
            entry.moveTopLeft(drives_2->viewport()->mapTo(&w, entry.topLeft()));
            if (entry.intersects(under)) {
                over = i;
                qttest::click_in(&w, entry.intersected(under).center());
            }
        }
        ASSERT_TRUE(over) << "no drive lies over 去掉所有选择";
        pump(50);
        EXPECT_FALSE(drives_2->isVisible());
        EXPECT_EQ(control("sle_1_1").text(), drives_2->item(*over)->text().toStdString());
        EXPECT_EQ(ticks(), "111");
    });
}

// The box around the dark pixels (text, not the grey of borders) of an image; empty if none.
QRect ink_of(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The ink of a text drawn freely in `font`.
QRect free_ink(const QFont& font, const QString& text) {
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 20, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(10, 40), text);
    p.end();
    return ink_of(image);
}

TEST_F(ExportWindowQt, TheBatchGridsHeadingsShowWhole) {
    in_window([&](QWidget& w) {
        select_page(w, 1);
        auto& grid = batches();
        auto* canvas = w.findChild<QAbstractScrollArea*>("dw_2");
        ASSERT_NE(canvas, nullptr);
        QImage shown = canvas->viewport()->grab().toImage();
        qtfront::dwview::Layout layout(grid, canvas->viewport()->size(),
                                       canvas->horizontalScrollBar()->value());
        const qtfront::dwview::PlacedBand& header = layout.bands().front();
        ASSERT_EQ(header.name, "header");
        int headings = 0;
        for (const auto& o : grid.definition().objects) {
            if (o.band != "header" || o.kind != rt::dw::LayoutObject::Kind::Text) continue;
            QString text = QString::fromStdString(o.text);
            SCOPED_TRACE(o.text);
            ++headings;
            // The text whole: as high as its glyphs, at least four fifths as wide, and clear of
            // the box's sides, which would cut it.
            QRect glyphs = free_ink(qtfront::dwview::object_font(o.font), text);
            QRect box = layout.object_rect(o, header);
            QRect around(box.left(), header.top, box.width(), header.height);
            QRect ink = ink_of(shown.copy(around)).translated(around.topLeft());
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_GE(ink.height(), glyphs.height()) << ink.top() << " in " << box.top();
            EXPECT_GE(ink.width() * 5, glyphs.width() * 4);
            EXPECT_GT(ink.left(), box.left());
            EXPECT_LT(ink.right(), box.right());
        }
        EXPECT_EQ(headings, 7);
    });
}

// An entry of a drop-down list as its popup draws it, in a strip of `size`.
QImage drawn_entry(QComboBox* list, const QModelIndex& entry, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QAbstractItemView* view = list->view();
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = QRect(QPoint(0, 0), size);
    option.font = view->font();
    option.textElideMode = view->textElideMode();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    view->itemDelegate()->paint(&p, option, entry);
    return image;
}

TEST_F(ExportWindowQt, TheSortListShowsEachColumnsNameWhole) {
    in_window([&](QWidget& w) {
        auto* sort = w.findChild<QComboBox*>("ddlb_sortcol");
        ASSERT_GT(sort->count(), 30);
        QFontMetrics fm(sort->view()->font());
        QSize strip(sort->width(), fm.height() + 4);
        for (int i = 0; i < sort->count(); ++i) {
            // The name, then blanks and "/column": the name is drawn as if alone.
            QString name = sort->itemText(i).section(' ', 0, 0);
            SCOPED_TRACE(name.toStdString());
            QStandardItemModel alone;
            alone.appendRow(new QStandardItem(name));
            QRect shown(0, 0, fm.horizontalAdvance(name) + 8, strip.height());
            ASSERT_LE(shown.width(), strip.width());
            EXPECT_EQ(drawn_entry(sort, sort->model()->index(i, 0), strip).copy(shown),
                      drawn_entry(sort, alone.index(0, 0), strip).copy(shown));
        }
    });
}

class EmptyExportLogQt : public ExportWindowQt {
  protected:
    EmptyExportLogQt() : ExportWindowQt(false) {}
};

TEST_F(EmptyExportLogQt, TheDisabledBatchPickerTakesNoClick) {
    in_window([&](QWidget& w) {
        select_page(w, 1);
        ASSERT_FALSE(control("p_1").enabled());
        std::string picture = session.get("w_sjdc").control<rt::ui::Picture>("p_1").picture_name();
        QWidget* p_1 = w.findChild<QWidget*>("p_1");
        qttest::click_in(&w, p_1->mapTo(&w, p_1->rect().center()));
        click(p_1);
        pump(100);
        EXPECT_FALSE(control("lb_pc").visible());
        EXPECT_FALSE(w.findChild<QWidget*>("lb_pc")->isVisible());
        EXPECT_FALSE(control("rb_7").enabled());
        EXPECT_EQ(session.get("w_sjdc").control<rt::ui::Picture>("p_1").picture_name(), picture);
    });
}

TEST_F(ExportWindowQt, Screens) {
    QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    auto shoot = [&](QWidget& w, const char* name, QWidget* also = nullptr) {
        pump(400);
        EXPECT_TRUE(qttest::save_screenshot(&w, folder, name, also)) << name;
    };
    in_window([&](QWidget& w) {
        click(w.findChild<QPushButton*>("cb_1"));
        shoot(w, "sjdc_page1_drives.png");
        click(w.findChild<QPushButton*>("cb_1"));  // the drive list stays open
        auto* sort = w.findChild<QComboBox*>("ddlb_sortcol");
        sort->showPopup();
        shoot(w, "sjdc_page1_sortcol.png", sort->view()->window());
        sort->hidePopup();
        select_page(w, 1);
        click(w.findChild<QWidget*>("p_1"));
        shoot(w, "sjdc_page2_batches.png");
        // The re-export refused while the batch list is dropped: a narrow box.
        qttest::when_modal<QMessageBox>([&](QMessageBox& box) {
            shoot(box, "sjdc_reexport_refused.png");
            box.buttons().front()->click();
        });
        click(w.findChild<QPushButton*>("cb_3"));
        click(w.findChild<QWidget*>("p_1"));
        click(w.findChild<QPushButton*>("cb_1_1"));
        shoot(w, "sjdc_page2_drives.png");
    });
}

}  // namespace
