// The system's windows get from the desktop the title bar and boxes their kind gives them and
// no more: a dialog without control menu has no close box, a window without title bar no
// frame at all. When VEMO_SCREENSHOTS names a folder (tools/screenshot.sh runs this under
// Xvfb), pictures of the sort dialog with its fields chosen and of a narrow message box.
#include <QMessageBox>
#include <QPushButton>

#include "runtime/dw/control/datawindow_control.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

class WindowChromeQt : public testing::Test {
  protected:
    WindowChromeQt() : dir(qttest::application_directory(scratch)), ui(dir), app(session, dir) {
        session.set_app(&app);
        session.open_application();
        app.gs_usertype = "1";
    }
    ~WindowChromeQt() override { session.close_application(); }
    Scratch scratch;
    std::filesystem::path dir;
    qtfront::QtUi ui;
    rt::ui::Session session{ui};
    vemo9::Application app;
};

TEST_F(WindowChromeQt, EachWindowHasTheTitleBarAndBoxesOfItsKind) {
    struct Case {
        const char* cls;
        const char* parm;
        bool title, close, minimise, maximise;
    };
    const Case cases[] = {
        {"w_vuzo_sort", nullptr, true, false, false, false},  // a title bar, no control menu
        {"w_lr_year_lb", nullptr, true, false, false, false},
        {"w_help", "帮助", true, true, true, true},
        {"w_sjdc", nullptr, false, false, false, false},  // no title bar
        {"w_unit_filltxt", "", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Qt::WindowFlags flags;
        qttest::in_modal_window(session, c.cls, c.parm ? rt::ui::Parm(c.parm) : rt::ui::Parm(),
                                [&](QWidget& w) {
                                    flags = w.windowFlags();
                                    session.user_action([&] { session.get(c.cls).close(); });
                                });
        bool title = !(flags & Qt::FramelessWindowHint) && (flags & Qt::WindowTitleHint);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.close);
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimise);
        EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.maximise);
        EXPECT_EQ(bool(flags & Qt::WindowSystemMenuHint), c.close);
    }
}

TEST_F(WindowChromeQt, Screens) {
    QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    qttest::in_modal_window(session, "w_vuzo_sort", rt::ui::Parm(), [&](QWidget& w) {
        auto& available = session.get("w_vuzo_sort").control<rt::dw::DataWindowControl>("dw_1");
        auto& chosen = session.get("w_vuzo_sort").control<rt::dw::DataWindowControl>("dw_selected");
        available.rows_move(3, 4, rt::dw::Buffer::Primary, chosen, 1, rt::dw::Buffer::Primary);
        chosen.set_item(2, "col_sort", rt::Value("D"));
        pump(400);
        EXPECT_TRUE(qttest::save_screenshot(&w, folder, "vuzo_sort_chosen.png"));
        click(w.findChild<QPushButton*>("cb_2"));
    });
    qttest::when_modal<QMessageBox>([&](QMessageBox& box) {
        pump(400);
        EXPECT_TRUE(qttest::save_screenshot(&box, folder, "message_box_narrow.png"));
        box.buttons().front()->click();
    });
    session.message_box("系统提示信息", "初始化完成");
}

}  // namespace
