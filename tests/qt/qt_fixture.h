#pragma once
// Shared by the front-end tests: a QApplication on the offscreen platform for the whole test
// program, a run served by QtUi on a scratch application directory, and helpers that work the
// widgets as a user does (events sent through the application, so the front end's filters see
// them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "qt/qt_ui.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "tests/support/scratch.h"

namespace qttest {

// The application object of the test runs: a log that the test windows' handlers write.
struct LogApp : rt::ui::AppObject {
    std::vector<std::string> lines;
    std::string current;  // the run's current directory
    std::string current_directory() const override { return current; }
};

// A window whose handlers write the run's log.
class LoggingWindow : public rt::ui::Window {
  public:
    using rt::ui::Window::Window;

  protected:
    void note(std::string line) const { session().app<LogApp>().lines.push_back(std::move(line)); }
};

// An application directory laid out by the set-up below `scratch`, its database first given
// rows by `fill` through a connection of its own, closed again before the test's run starts.
std::filesystem::path application_directory(
    const Scratch& scratch, const std::function<void(rt::db::Transaction&)>& fill = {});

// Lets the event loop run for about `ms` milliseconds (at least one pass).
void pump(int ms = 20);
// A left click in the middle of the widget, or at `at`.
void click(QWidget* w, std::optional<QPoint> at = std::nullopt);
// A left click at `at` in window `top`, received by the widget that lies uppermost there, as the
// window system delivers it.
void click_in(QWidget* top, QPoint at);
// A key pressed and released on the widget; `text` is what it types.
void key(QWidget* w, int qt_key, Qt::KeyboardModifiers mods = Qt::NoModifier,
         const QString& text = {});
// Types each character of `text` into the widget.
void type(QWidget* w, const QString& text);
// Saves the window that holds `w`, with the popup `also` when one is shown, as `folder`/`name`.
// On the offscreen platform the window draws itself; on a real screen (Xvfb) the screen is
// grabbed, frame and a small margin included, so popups and the desktop's fonts show as they
// are. False when the file cannot be written.
bool save_screenshot(QWidget* w, const QString& folder, const QString& name,
                     QWidget* also = nullptr);
// Runs `work` from the event loop once a modal widget of type T (named `name`, if given) is
// shown: the way to work a message box or a response window that a script opened.
template <class T>
void when_modal(std::function<void(T&)> work, const char* name = nullptr);
void when_modal_widget(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> work);

template <class T>
void when_modal(std::function<void(T&)> work, const char* name) {
    when_modal_widget(
        [name](QWidget* m) {
            return qobject_cast<T*>(m) && (!name || m->objectName() == QLatin1String(name));
        },
        [work = std::move(work)](QWidget* m) { work(*qobject_cast<T*>(m)); });
}

// The same, with `statements` run on its database.
std::filesystem::path application_directory(const Scratch& scratch,
                                            std::initializer_list<const char*> statements);
// Opens the modal window `cls` with `parm` as a user's action from the event loop and runs
// `work` on its widget once it is shown; `work` closes it. Returns when the window has closed,
// or after a few seconds; fails the test when it never showed or `work` left it open.
void in_modal_window(rt::ui::Session& s, const std::string& cls, rt::ui::Parm parm,
                     const std::function<void(QWidget&)>& work);

class QtUiTest : public testing::Test {
  protected:
    QtUiTest() { s.set_app(&app); }
    std::vector<std::string>& log() { return app.lines; }

    // Opens a window that is not modal and lets it show and become active.
    rt::ui::Window& open(const std::string& cls);
    // The widget of a control of an open window, as T.
    template <class T = QWidget>
    T* widget(const std::string& window, const std::string& control) {
        QWidget* w = ui.widget(s.get(window).control(control));
        EXPECT_NE(w, nullptr) << window << "." << control;
        auto* t = qobject_cast<T*>(w);
        EXPECT_NE(t, nullptr) << window << "." << control << " is not of the widget type";
        return t;
    }
    QWidget* top(const std::string& window) { return ui.widget(s.get(window)); }

    Scratch dir;
    LogApp app;
    qtfront::QtUi ui{dir.path()};
    rt::ui::Session s{ui};
};

}  // namespace qttest
