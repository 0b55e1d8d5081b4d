// A grid's header band on screen: the headings of its columns look like heading cells, while a
// title or page heading above them is drawn as the definition sets it.
#include <QAbstractScrollArea>
#include <QImage>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/window_registry.h"
#include "tests/qt/qt_fixture.h"

namespace {

using qttest::QtUiTest;

constexpr const char* kTitled = R"yaml(
style: grid
color: "#FFFFFF"
columns:
  - {name: code, type: char(3), heading: {text: 代码, y: 40, height: 28}, width: 200}
  - {name: name, type: char(20), heading: {text: 名称, y: 40, height: 28}, width: 200}
bands: {header: {height: 70}}
objects:
  - {kind: text, name: title, band: header, x: 0, y: 4, width: 400, height: 30, text: 汇总表}
rows:
  - ["001", 第一项]
)yaml";

class w_q_titled : public rt::ui::Window {
  public:
    explicit w_q_titled(rt::ui::Session& s) : Window(s) {
        kind(rt::ui::WindowKind::Popup);
        geometry({0, 0, 2400, 1000});
        dw_1.geometry({20, 20, 2300, 800});
        dw_1.set_data_object("d_q_titled");
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
};
RT_WINDOW(w_q_titled);

TEST_F(QtUiTest, AGridsTitleAboveTheHeadingsIsNoHeadingCell) {
    rt::dw::add_definition("d_q_titled", kTitled);
    open("w_q_titled");
    auto* canvas = widget<QAbstractScrollArea>("w_q_titled", "dw_1");
    qttest::pump(50);
    QImage shot = canvas->viewport()->grab().toImage();
    QColor cell = canvas->palette().color(QPalette::Button);
    ASSERT_NE(cell, QColor(Qt::white));
    // Blank parts of the title's and of a heading's frames.
    EXPECT_EQ(shot.pixelColor(350, 20), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(8, 54), cell);
}

}  // namespace
