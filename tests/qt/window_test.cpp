// Windows through the widgets: a response window's nested loop gives its close value to the
// opener; a window without control menu ignores Esc and the window manager's close; only a
// button flagged cancel answers Esc, even when hidden; message boxes show what the script
// asked and answer the button pressed, with their titles whole (an empty one empty); the
// frame's menu and toolbar follow the runtime.
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <new>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/window_registry.h"
#include "tests/qt/qt_fixture.h"

using namespace rt::ui;
using qttest::click;
using qttest::key;
using qttest::pump;
using testing::ElementsAre;

namespace {

class m_q_frame : public Menu {
  public:
    explicit m_q_frame(Window& w) : Menu(w, "m_q_frame") {}
    MenuItem& m_file = add({.name = "m_file", .caption = "文件(&F)", .toolbar_text = "文件"});
    MenuItem& m_open =
        m_file.add({.name = "m_open", .caption = "打开", .microhelp = "打开一个窗口"});
    MenuItem& m_sep = m_file.add({.name = "m_-1", .caption = "-"});
    MenuItem& m_hidden = m_file.add({.name = "m_hidden", .caption = "隐藏项", .visible = false});
    MenuItem& m_exit = add({.name = "m_exit",
                            .caption = "退出",
                            .microhelp = "退出系统",
                            .toolbar_text = "退出",
                            .toolbar_picture = "Exit!"});
};

// A frame that opens the dialog and shows what came back; its activate event is logged.
class w_q_frame : public qttest::LoggingWindow {
  public:
    explicit w_q_frame(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Main);
        title("主窗口");
        resizable(true);
        geometry({0, 0, 4000, 3000});
        st_result.geometry({40, 40, 800, 80});
        activate = [this] { note("frame activate"); };
        menu.m_open.clicked = [this] {
            note("m_open clicked");
            Parm r = session().open_with_parm("w_q_dialog", "x");
            st_result.text(r.text_or("null"));
        };
        menu.m_exit.clicked = [this] { close(); };
    }
    MdiClient mdi_1{*this, "mdi_1"};
    StaticText st_result{*this, "st_result"};
    m_q_frame menu{*this};
};
RT_WINDOW(w_q_frame);

class w_q_dialog : public Window {
  public:
    explicit w_q_dialog(Session& s) : Window(s) {
        kind(WindowKind::Response);
        title("对话框");
        geometry({0, 0, 1600, 800});
        sle_1.geometry({40, 40, 800, 88});
        sle_1.tab_order(10);
        cb_ok.geometry({40, 300, 300, 100});
        cb_ok.text("确定(&O)");
        cb_ok.tab_order(20);
        open = [this] { sle_1.text(parm().text()); };
        cb_ok.clicked = [this] { close_with_return(sle_1.text() + "!"); };
    }
    SingleLineEdit sle_1{*this, "sle_1"};
    CommandButton cb_ok{*this, "cb_ok"};
};
RT_WINDOW(w_q_dialog);

// No control menu: left only by cb_1. cb_hidden is an invisible cancel button.
class w_q_locked : public qttest::LoggingWindow {
  public:
    explicit w_q_locked(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Response);
        title_bar(false);
        control_menu(false);
        geometry({0, 0, 1200, 600});
        cb_1.geometry({40, 40, 300, 100});
        cb_1.text("关闭");
        cb_hidden.visible(false);
        cb_hidden.cancel_button(with_cancel);
        cb_1.clicked = [this] { close_with_return("cb_1"); };
        cb_hidden.clicked = [this] { close_with_return("cancel"); };
    }
    static inline bool with_cancel = false;
    CommandButton cb_1{*this, "cb_1"};
    CommandButton cb_hidden{*this, "cb_hidden"};
};
RT_WINDOW(w_q_locked);

// A popup whose button asks a question and shows the answer.
class w_q_ask : public Window {
  public:
    explicit w_q_ask(Session& s) : Window(s) {
        kind(WindowKind::Popup);
        geometry({0, 0, 1200, 600});
        cb_ask.geometry({40, 40, 300, 100});
        cb_fail.geometry({40, 200, 300, 100});
        cb_ask.clicked = [this] {
            st_answer.text(std::to_string(session().message_box(box.title, box.text, box.icon,
                                                                box.buttons, box.default_button)));
        };
        cb_fail.clicked = [] { throw rt::ScriptError("第 3 行超出范围"); };
        cb_memory.geometry({400, 200, 300, 100});
        cb_memory.clicked = [] { throw std::bad_alloc(); };
        cb_poke.geometry({40, 360, 300, 100});
        cb_poke.clicked = [] { ++pokes; };
        cb_long.geometry({40, 520, 300, 100});
        cb_long.clicked = [this] {
            st_answer.text("进行中");
            if (during_long) during_long();
            session().repaint();
            st_answer.text("完成");
        };
    }
    static inline MessageBox box;
    static inline int pokes = 0;
    static inline std::function<void()> during_long;
    CommandButton cb_poke{*this, "cb_poke"};
    CommandButton cb_long{*this, "cb_long"};
    CommandButton cb_ask{*this, "cb_ask"};
    CommandButton cb_fail{*this, "cb_fail"};
    CommandButton cb_memory{*this, "cb_memory"};
    StaticText st_answer{*this, "st_answer"};
};
RT_WINDOW(w_q_ask);

// The cancel box of a long job: an invisible button that Esc presses.
class w_q_cancelbox : public Window {
  public:
    explicit w_q_cancelbox(Session& s) : Window(s) {
        kind(WindowKind::Popup);
        control_menu(false);
        geometry({0, 0, 1200, 400});
        cb_1.visible(false);
        cb_1.cancel_button(true);
        cb_1.clicked = [] { cancelled = true; };
    }
    static inline bool cancelled = false;
    CommandButton cb_1{*this, "cb_1"};
};
RT_WINDOW(w_q_cancelbox);

using WindowTest = qttest::QtUiTest;

TEST_F(WindowTest, AResponseWindowsLoopGivesItsCloseValueToTheOpener) {
    open("w_q_frame");
    log().clear();
    bool worked = false;
    qttest::when_modal<QWidget>(
        [&](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("sle_1");
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), "x");  // the parameter, written in the open event
            click(edit);
            edit->setCursorPosition(1);
            qttest::type(edit, "y");
            click(dialog.findChild<QPushButton*>("cb_ok"));
            worked = true;
        },
        "w_q_dialog");
    auto& frame = static_cast<w_q_frame&>(s.get("w_q_frame"));
    ui.action(frame.menu.m_open)->trigger();
    EXPECT_TRUE(worked);
    EXPECT_FALSE(s.is_valid("w_q_dialog"));
    EXPECT_EQ(frame.st_result.text(), "xy!");
    EXPECT_EQ(widget<QLabel>("w_q_frame", "st_result")->text(), "xy!");
    // The frame is active again after the dialog closed, and its activate event ran.
    EXPECT_THAT(log(), ElementsAre("m_open clicked", "frame activate"));
}

TEST_F(WindowTest, WithoutControlMenuEscAndTheCloseBoxDoNothingButACancelButtonAnswersEsc) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "hidden cancel button" : "no cancel button");
        w_q_locked::with_cancel = cancel;
        bool still_open = false;
        qttest::when_modal<QWidget>(
            [&](QWidget& w) {
                key(&w, Qt::Key_Escape);
                if (!s.is_valid("w_q_locked")) return;
                w.close();  // the window manager's close
                pump();
                still_open = s.is_valid("w_q_locked") && w.isVisible();
                click(w.findChild<QPushButton*>("cb_1"));
            },
            "w_q_locked");
        Parm r = s.open("w_q_locked");
        EXPECT_EQ(r.text(), cancel ? "cancel" : "cb_1");
        EXPECT_EQ(still_open, !cancel);
    }
}

TEST_F(WindowTest, ChromeAndIconSetByAScriptAfterOpeningShow) {
    Window& w = open("w_q_ask");
    QWidget* t = top("w_q_ask");
    EXPECT_TRUE(t->windowIcon().isNull());
    EXPECT_EQ(t->minimumSize(), t->maximumSize());  // fixed size
    w.icon("AppIcon!");
    w.control_menu(false);
    w.resizable(true);
    pump();
    EXPECT_FALSE(t->windowIcon().isNull());
    EXPECT_FALSE(t->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(t->isVisible());
    EXPECT_NE(t->minimumSize(), t->maximumSize());
    t->close();  // the window manager's close: refused without a control menu
    pump();
    EXPECT_TRUE(s.is_valid("w_q_ask"));

    w.title_bar(false);
    w.border(Border::Raised);
    w.resizable(false);
    pump();
    EXPECT_TRUE(t->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(static_cast<QFrame*>(t)->frameStyle(), QFrame::Panel | QFrame::Raised);
    EXPECT_EQ(t->minimumSize(), t->maximumSize());
    w.kind(WindowKind::Response);  // the kind of an open window stays
    EXPECT_EQ(w.kind(), WindowKind::Popup);
}

TEST_F(WindowTest, MessageBoxesShowTheScriptsBoxAndAnswerTheButtonPressed) {
    struct Case {
        MessageBox box;
        std::vector<std::string> buttons;
        std::string default_text;
        int press;  // button index, or -1 for Esc
        int answer;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {{"删除", "要删除吗？", Icon::Question, Buttons::YesNo, 2},
         {"是", "否"},
         "否",
         0,
         1,
         QMessageBox::Question},
        {{"", "保存？", Icon::Exclamation, Buttons::YesNoCancel, 1},
         {"是", "否", "取消"},
         "是",
         -1,
         3,
         QMessageBox::Warning},
        {{"提示", "完成", Icon::Information, Buttons::Ok, 1},
         {"确定"},
         "确定",
         0,
         1,
         QMessageBox::Information},
        {{"错误", "失败", Icon::StopSign, Buttons::OkCancel, 1},
         {"确定", "取消"},
         "确定",
         1,
         2,
         QMessageBox::Critical},
    };
    open("w_q_ask");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.text);
        w_q_ask::box = c.box;
        std::vector<std::string> shown;
        std::string title, text, def;
        QMessageBox::Icon icon{};
        qttest::when_modal<QMessageBox>([&](QMessageBox& mb) {
            title = mb.windowTitle().trimmed().toStdString();
            text = mb.text().toStdString();
            icon = mb.icon();
            def = mb.defaultButton() ? mb.defaultButton()->text().toStdString() : "";
            // In the order they stand, left to right.
            auto buttons = mb.buttons();
            std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
            });
            for (auto* b : buttons)
                shown.push_back(b->text().toStdString());
            if (c.press < 0)
                key(&mb, Qt::Key_Escape);
            else
                buttons[static_cast<std::size_t>(c.press)]->click();
        });
        click(widget("w_q_ask", "cb_ask"));
        EXPECT_EQ(title, c.box.title);
        EXPECT_EQ(text, c.box.text);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(def, c.default_text);
        EXPECT_EQ(s.get("w_q_ask").control("st_answer").text(), std::to_string(c.answer));
    }
}

// The desktop shows the program's name in place of an empty title, and draws a title in a
// larger bold face beside its icon and boxes, eliding what does not fit.
TEST_F(WindowTest, TitlesShowWholeAndAnEmptyTitleShowsEmpty) {
    auto blank = [](const QString& t) { return !t.isEmpty() && t.trimmed().isEmpty(); };
    open("w_q_ask");  // a window without title
    EXPECT_TRUE(blank(top("w_q_ask")->windowTitle()));
    QFont title_face = QApplication::font();
    title_face.setPixelSize(16);
    title_face.setBold(true);
    for (const char* title : {"", "系统提示信息", "Cannot Connect to Database"}) {
        SCOPED_TRACE(title);
        w_q_ask::box = {title, "是", Icon::Information, Buttons::Ok, 1};
        QString shown;
        int width = 0;
        qttest::when_modal<QMessageBox>([&](QMessageBox& mb) {
            shown = mb.windowTitle();
            width = mb.width();
            mb.buttons().front()->click();
        });
        click(widget("w_q_ask", "cb_ask"));
        if (*title == 0) {
            EXPECT_TRUE(blank(shown));
        } else {
            EXPECT_EQ(shown, title);
            EXPECT_GE(width, QFontMetrics(title_face).horizontalAdvance(title) + 100);
        }
    }
}

TEST_F(WindowTest, AScriptErrorShowsAnErrorBoxNamingTheFailure) {
    open("w_q_ask");
    std::string text;
    qttest::when_modal<QMessageBox>([&](QMessageBox& mb) {
        text = mb.text().toStdString();
        mb.buttons().front()->click();
    });
    click(widget("w_q_ask", "cb_fail"));
    EXPECT_EQ(text, "窗口 w_q_ask 的 cb_fail.clicked 出错：第 3 行超出范围");
    EXPECT_TRUE(s.is_valid("w_q_ask"));
    // Memory that ran out is told in the user's words, not the library's.
    qttest::when_modal<QMessageBox>([&](QMessageBox& mb) {
        text = mb.text().toStdString();
        mb.buttons().front()->click();
    });
    click(widget("w_q_ask", "cb_memory"));
    EXPECT_EQ(text, "内存不足，操作未完成，数据未存储。");
    EXPECT_TRUE(s.is_valid("w_q_ask"));
}

TEST_F(WindowTest, RepaintDuringALongScriptLetsNoInputIn) {
    open("w_q_ask");
    QWidget* poke = widget("w_q_ask", "cb_poke");
    w_q_ask::pokes = 0;
    w_q_ask::during_long = [poke] {
        // The user clicks another button while the script runs.
        QPointF at = QRectF(poke->rect()).center();
        QCoreApplication::postEvent(
            poke, new QMouseEvent(QEvent::MouseButtonPress, at, poke->mapToGlobal(at),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            poke, new QMouseEvent(QEvent::MouseButtonRelease, at, poke->mapToGlobal(at),
                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    click(widget("w_q_ask", "cb_long"));
    w_q_ask::during_long = nullptr;
    EXPECT_EQ(w_q_ask::pokes, 0);
    EXPECT_EQ(widget<QLabel>("w_q_ask", "st_answer")->text(), "完成");
}

TEST_F(WindowTest, TheFramesMenuAndToolbarFollowTheRuntime) {
    auto& frame = static_cast<w_q_frame&>(open("w_q_frame"));
    m_q_frame& m = frame.menu;
    QAction* hidden = ui.action(m.m_hidden);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(ui.action(m.m_sep)->isSeparator());
    EXPECT_EQ(ui.action(m.m_file)->text(), "文件(&F)");
    ASSERT_NE(ui.toolbar_action(m.m_exit), nullptr);
    EXPECT_FALSE(ui.toolbar_action(m.m_exit)->icon().isNull());  // the stock picture "Exit!"
    EXPECT_EQ(ui.toolbar_action(m.m_open), nullptr);             // no toolbar text
    // The toolbar entry of an item with a drop-down drops down the same items at a click.
    auto* file_button = qobject_cast<QToolButton*>(
        top("w_q_frame")->findChild<QToolBar*>()->widgetForAction(ui.toolbar_action(m.m_file)));
    ASSERT_NE(file_button, nullptr);
    EXPECT_EQ(file_button->popupMode(), QToolButton::InstantPopup);
    auto* file_menu = file_button->defaultAction()->menu<QMenu*>();
    ASSERT_NE(file_menu, nullptr);
    EXPECT_TRUE(file_menu->actions().contains(ui.action(m.m_open)));

    m.m_hidden.visible(true);
    m.m_file.toolbar_visible(false);
    m.m_exit.caption("结束");
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_FALSE(ui.toolbar_action(m.m_file)->isVisible());
    EXPECT_TRUE(ui.action(m.m_file)->isVisible());
    EXPECT_EQ(ui.action(m.m_exit)->text(), "结束");

    // Highlighting shows the microhelp, on the toolbar as in the menu, until the pointer has
    // left them; choosing runs clicked (here: the frame closes).
    auto* main = static_cast<QMainWindow*>(top("w_q_frame"));
    ui.action(m.m_open)->hover();
    EXPECT_EQ(main->statusBar()->currentMessage(), "打开一个窗口");
    ui.toolbar_action(m.m_exit)->hover();
    EXPECT_EQ(main->statusBar()->currentMessage(), "退出系统");
    QCursor::setPos(main->frameGeometry().bottomRight() + QPoint(40, 40));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(main->menuBar(), &leave);
    pump();
    EXPECT_EQ(main->statusBar()->currentMessage(), "");
    ui.toolbar_action(m.m_exit)->trigger();
    EXPECT_FALSE(s.is_valid("w_q_frame"));
}

TEST_F(WindowTest, FileDialogsShowTheScriptsFilterAndGiveTheChosenFile) {
    dir.write("pkg/ABC.zip", "zip");
    const std::string folder = (dir / "pkg").string();
    const FileDialog dialog{"选择数据包", "ZIP", "压缩文件(*.ZIP),*.ZIP,所有文件(*.*),*.*", folder};
    QStringList filters;
    QString title;
    auto answer = [&](const QString& file) {
        qttest::when_modal<QFileDialog>([&, file](QFileDialog& fd) {
            title = fd.windowTitle();
            filters = fd.nameFilters();
            if (file.isEmpty()) return fd.reject();
            pump(100);  // the user types once the dialog has listed its folder
            auto* name = fd.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QMetaObject::invokeMethod(&fd, "accept");  // the dialog's open or save button
        });
    };

    answer("ABC.zip");  // typed in the dialog, which starts in the script's folder
    auto chosen = ui.open_file(dialog);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "ABC.zip");
    EXPECT_EQ(chosen->path, folder + "/ABC.zip");
    EXPECT_EQ(title, "选择数据包");
    ASSERT_EQ(filters.size(), 2);
    // The description as the script wrote it; its pattern matches without regard to case.
    EXPECT_TRUE(filters[0].startsWith("压缩文件(*.ZIP)"));
    QString pattern = filters[0].mid(filters[0].lastIndexOf('(') + 1).chopped(1);
    QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
    EXPECT_TRUE(re.match("ABC.zip").hasMatch());
    EXPECT_TRUE(re.match("abc.ZIP").hasMatch());
    EXPECT_FALSE(re.match("abc.txt").hasMatch());

    answer("out");  // a name without extension gets ZIP
    chosen = ui.save_file(dialog);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "out.ZIP");

    answer("");
    EXPECT_FALSE(ui.open_file(dialog));

    // Naming no folder, a dialog starts in the run's current directory.
    app.current = folder;
    QString started;
    qttest::when_modal<QFileDialog>([&](QFileDialog& fd) {
        started = fd.directory().absolutePath();
        fd.reject();
    });
    EXPECT_FALSE(ui.save_file({"另存为", "", "", ""}));
    EXPECT_EQ(started.toStdString(), folder);

    // The folder dialog gives the folder typed or picked in it.
    dir.mkdir("pkg/子目录");
    answer("子目录");
    EXPECT_EQ(ui.choose_folder("请选择目录", folder), folder + "/子目录");
    answer("");
    EXPECT_FALSE(ui.choose_folder("请选择目录", folder));
}

}  // namespace

namespace {

// A job that polls at every step takes input and paints a few times a second, not at every
// poll; a key pressed in the box still reaches its button at a poll soon after.
TEST_F(WindowTest, AnInputPollTakesInputAtMostEveryFewTensOfMilliseconds) {
    Window& box = open("w_q_cancelbox");
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] { ++turns; });
    turn.start();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 200000; ++i)
        s.poll_cancel(box);
    qint64 elapsed = clock.elapsed();
    turn.stop();
    EXPECT_GE(turns, 1);
    EXPECT_LE(turns, elapsed / 20 + 2) << elapsed << " ms";

    w_q_cancelbox::cancelled = false;
    QCoreApplication::postEvent(top("w_q_cancelbox"),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    clock.restart();
    while (!w_q_cancelbox::cancelled && clock.elapsed() < 2000)
        s.poll_cancel(box);
    EXPECT_TRUE(w_q_cancelbox::cancelled);
    EXPECT_LT(clock.elapsed(), 500);
}

}  // namespace
