// The frame's status line under the pointer of a real X server: the test program runs itself
// again under Xvfb on the xcb platform, where the pointer is moved by the server (a warp makes
// it send the motion and crossing events a moved mouse sends), and a menu-bar item and an item
// of its drop-down show their microhelp as the toolbar's entries do.
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/ui/menu.h"
#include "runtime/ui/window_registry.h"
#include "tests/qt/qt_fixture.h"

using namespace rt::ui;
using qttest::pump;

namespace {

constexpr const char* child_flag = "VEMO_REAL_POINTER";

class m_q_pointer : public Menu {
  public:
    explicit m_q_pointer(Window& w) : Menu(w, "m_q_pointer") {}
    MenuItem& m_tools = add({.name = "m_tools", .caption = "工具(&T)", .microhelp = "常用工具"});
    MenuItem& m_run = m_tools.add({.name = "m_run", .caption = "运行", .microhelp = "运行工具"});
    MenuItem& m_stop = m_tools.add({.name = "m_stop", .caption = "停止", .microhelp = "停止工具"});
    MenuItem& m_help = add({.name = "m_help", .caption = "帮助", .microhelp = "查看帮助"});
};

class w_q_pointer : public Window {
  public:
    explicit w_q_pointer(Session& s) : Window(s) {
        kind(WindowKind::Main);
        title("指针");
        geometry({0, 0, 2400, 1600});
    }
    m_q_pointer menu{*this};
};
RT_WINDOW(w_q_pointer);

using MenuPointer = qttest::QtUiTest;

// Moves the X pointer to the middle of `r` of `w` and lets the events arrive.
void point_at(QWidget* w, const QRect& r) {
    QCursor::setPos(w->mapToGlobal(r.center()));
    pump(300);
}

}  // namespace

TEST_F(MenuPointer, MenuBarAndDropDownItemsShowTheirMicrohelp) {
    if (!std::getenv(child_flag)) {
        if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
        const auto self = std::filesystem::read_symlink("/proc/self/exe");
        const auto log = dir / "pointer.log";
        const std::string run = "xvfb-run -a -s '-screen 0 1280x900x24' env QT_QPA_PLATFORM=xcb " +
                                std::string(child_flag) + "=1 LSAN_OPTIONS=suppressions='" +
                                TEST_SOURCE_DIR + "/xcb_leaks.supp' '" + self.string() +
                                "' --gtest_filter=MenuPointer.* > '" + log.string() + "' 2>&1";
        int status = std::system(run.c_str());
        std::ifstream in(log);
        std::string output{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    auto& frame = static_cast<w_q_pointer&>(open("w_q_pointer"));
    auto* main = static_cast<QMainWindow*>(top("w_q_pointer"));
    QMenuBar* bar = main->menuBar();
    QStatusBar* status = main->statusBar();
    pump(300);

    point_at(bar, bar->actionGeometry(ui.action(frame.menu.m_help)));
    EXPECT_EQ(status->currentMessage(), "查看帮助");
    point_at(bar, bar->actionGeometry(ui.action(frame.menu.m_tools)));
    EXPECT_EQ(status->currentMessage(), "常用工具");

    // The drop-down opened as the keyboard opens it; the pointer then goes down its items.
    bar->setActiveAction(ui.action(frame.menu.m_tools));
    pump(300);
    QMenu* tools = ui.action(frame.menu.m_tools)->menu();
    ASSERT_TRUE(tools && tools->isVisible());
    for (auto [item, text] :
         {std::pair{&frame.menu.m_stop, "停止工具"}, std::pair{&frame.menu.m_run, "运行工具"}}) {
        point_at(tools, tools->actionGeometry(ui.action(*item)));
        EXPECT_EQ(status->currentMessage(), text);
    }

    // Closed, and the pointer away from the menu: no microhelp.
    tools->close();
    bar->setActiveAction(nullptr);
    point_at(main, QRect(main->rect().center(), QSize(1, 1)));
    EXPECT_EQ(status->currentMessage(), "");
}
