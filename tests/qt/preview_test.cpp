// Print preview on screen: the page shown is drawn at the preview zoom, centred on a grey
// ground; the wheel at the page's foot turns to the next page; a click on the page is a
// click on row 0.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/window_registry.h"
#include "tests/qt/qt_fixture.h"

using qttest::pump;

namespace {

// One row a page of A5 lying.
constexpr const char* kPages = R"yaml(
style: tabular
columns:
  - {name: n, type: long, x: 10, y: 10, width: 200, height: 24, border: 5}
bands: {detail: {height: 520}}
print: {paper: A5, orientation: landscape}
)yaml";

class w_q_preview : public qttest::LoggingWindow {
  public:
    explicit w_q_preview(rt::ui::Session& s) : LoggingWindow(s) {
        geometry({0, 0, 1000 * 32 / 7, 760 * 4});
        dw_1.set_data_object("d_q_preview");
        dw_1.geometry({0, 0, 940 * 32 / 7, 700 * 4});
        for (int n = 1; n <= 3; ++n)
            dw_1.set_item(dw_1.insert_row(0), "n", rt::Value(n));
        dw_1.print_settings().preview = true;
        dw_1.clicked = [this](long row, const std::string&) {
            note("clicked " + std::to_string(row));
        };
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
};
RT_WINDOW(w_q_preview);

class PreviewQt : public qttest::QtUiTest {
  protected:
    PreviewQt() { rt::dw::add_definition("d_q_preview", kPages); }
    QAbstractScrollArea* canvas() { return widget<QAbstractScrollArea>("w_q_preview", "dw_1"); }
    // The white page in the view's picture.
    QRect page_drawn() {
        pump(60);
        QImage shot = canvas()->viewport()->grab().toImage();
        QRect page;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == qRgb(255, 255, 255)) page |= QRect(x, y, 1, 1);
        return page;
    }
};

TEST_F(PreviewQt, ThePageIsDrawnAtTheZoomCentredOnTheGround) {
    auto& dw = static_cast<w_q_preview&>(open("w_q_preview")).dw_1;
    QRect full = page_drawn();
    dw.print_settings().preview_zoom = 50;
    QRect half = page_drawn();
    ASSERT_FALSE(full.isEmpty());
    // A5 lying, 595 x 420 points, at the screen's resolution.
    double dpi = canvas()->logicalDpiX();
    EXPECT_NEAR(full.width(), 595 * dpi / 72, 2);
    EXPECT_NEAR(full.height(), 420 * dpi / 72, 2);
    EXPECT_NEAR(half.width() * 2, full.width(), 2);
    EXPECT_NEAR(half.height() * 2, full.height(), 2);
    EXPECT_NEAR(half.center().x(), full.center().x(), 2);
    EXPECT_NEAR(half.center().y(), full.center().y(), 2);
    QImage shot = canvas()->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(128, 128, 128));
}

TEST_F(PreviewQt, TheWheelTurnsPagesAtTheFootAndAClickIsOnRowZero) {
    auto& dw = static_cast<w_q_preview&>(open("w_q_preview")).dw_1;
    dw.print_settings().preview_zoom = 200;  // larger than the view: the page scrolls
    pump(300);
    QScrollBar* bar = canvas()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    auto wheel = [&](int delta) {
        QPoint at(20, 20);
        QWheelEvent e(at, canvas()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas()->viewport(), &e);
        pump(20);
    };
    wheel(-120);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(dw.preview_page(), 1);
    bar->setValue(bar->maximum());
    wheel(-120);
    EXPECT_EQ(dw.preview_page(), 2);
    EXPECT_EQ(bar->value(), 0);
    wheel(120);
    EXPECT_EQ(dw.preview_page(), 1);
    EXPECT_EQ(bar->value(), bar->maximum());

    qttest::click(canvas()->viewport(), QPoint(30, 30));
    pump(20);
    EXPECT_EQ(log(), (std::vector<std::string>{"clicked 0"}));
    EXPECT_EQ(canvas()->viewport()->findChildren<QWidget*>().size(), 0);
}

}  // namespace
