#include "tests/qt/qt_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "runtime/db/transaction.h"
#include "vemo9/shell/app_setup.h"

namespace qttest {
namespace {

// One QApplication for the whole test program, on the offscreen platform unless the
// environment names another.
class QtEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_qt";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

  private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

std::filesystem::path application_directory(const Scratch& scratch,
                                            const std::function<void(rt::db::Transaction&)>& fill) {
    std::filesystem::path dir = scratch / "app";
    auto made = vemo9::lay_out_application_directory(dir, {"Adm-q-2024", "Sys-q-2024"});
    EXPECT_TRUE(made.ok) << made.error;
    if (!fill) return dir;
    rt::db::Transaction db;
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    EXPECT_EQ(db.connect(dir), 0) << db.sqlerrtext();
    fill(db);
    db.disconnect();
    return dir;
}

void pump(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents();
    } while (t.elapsed() < ms);
}

void click(QWidget* w, std::optional<QPoint> where) {
    ASSERT_NE(w, nullptr);
    QPointF at = where ? QPointF(*where) : QRectF(w->rect()).center();
    QPointF global = w->mapToGlobal(at);
    // What the platform does before it delivers a press from the window system.
    if (w->focusPolicy() & Qt::ClickFocus) w->setFocus(Qt::MouseFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

void click_in(QWidget* top, QPoint at) {
    ASSERT_NE(top, nullptr);
    QWidget* w = top->childAt(at);
    if (!w) w = top;
    click(w, w->mapFrom(top, at));
}

void key(QWidget* w, int qt_key, Qt::KeyboardModifiers mods, const QString& text) {
    ASSERT_NE(w, nullptr);
    QKeyEvent press(QEvent::KeyPress, qt_key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qt_key, mods, text);
    QCoreApplication::sendEvent(w, &release);
}

void type(QWidget* w, const QString& text) {
    for (QChar c : text)
        key(w, c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0,
            Qt::NoModifier, QString(c));
}

void when_modal_widget(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> work) {
    auto* timer = new QTimer();
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* m = QApplication::activeModalWidget();
        bool found = m && matches(m);
        if (!found && ++*tries <= 300) return;
        timer->stop();
        timer->deleteLater();
        if (found)
            work(m);
        else
            ADD_FAILURE() << "the expected modal window did not show";
    });
    timer->start(10);
}

std::filesystem::path application_directory(const Scratch& scratch,
                                            std::initializer_list<const char*> statements) {
    return application_directory(scratch, [&](rt::db::Transaction& db) {
        for (const char* statement : statements)
            EXPECT_EQ(db.execute(statement), 0) << db.sqlerrtext() << "\n" << statement;
    });
}

void in_modal_window(rt::ui::Session& s, const std::string& cls, rt::ui::Parm parm,
                     const std::function<void(QWidget&)>& work) {
    bool ran = false;
    when_modal<QWidget>(
        [&](QWidget& w) {
            ran = true;
            pump(100);
            work(w);
            pump(20);
            if (s.is_valid(cls)) {
                ADD_FAILURE() << cls << " was left open";
                s.get(cls).close();
            }
        },
        cls.c_str());
    QTimer::singleShot(0, [&] { s.user_action([&] { s.open_with_parm(cls, std::move(parm)); }); });
    for (int waited = 0; waited < 3000 && !(ran && !s.is_valid(cls)); waited += 20)
        pump(20);
    EXPECT_TRUE(ran) << cls << " did not show";
}

rt::ui::Window& QtUiTest::open(const std::string& cls) {
    s.open(cls);
    rt::ui::Window& w = s.get(cls);
    QWidget* t = ui.widget(w);
    EXPECT_NE(t, nullptr);
    QElapsedTimer clock;
    clock.start();
    while (t && !t->window()->isActiveWindow() && clock.elapsed() < 1000)
        pump(5);
    return w;
}

bool save_screenshot(QWidget* w, const QString& folder, const QString& name, QWidget* also) {
    QWidget* top = w->window();
    QPixmap shot;
    if (QGuiApplication::platformName() == "offscreen") {
        shot = top->grab();
    } else {
        QRect area = top->frameGeometry();
        if (also && also->isVisible()) area |= also->frameGeometry();
        area = area.adjusted(-4, -4, 4, 4) & top->screen()->geometry();
        shot = top->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }
    return shot.save(folder + "/" + name);
}

}  // namespace qttest
