// The achievement register: the Qt front end serves a run of the window model, whose
// application object starts in the current directory, the application directory.
#include <QApplication>
#include <filesystem>

#include "qt/qt_ui.h"
#include "runtime/ui/session.h"
#include "vemo9/library.h"
#include "vemo9_vuzo/library.h"

int main(int argc, char** argv) {
    vemo9::load();
    vemo9_vuzo::load();
    QApplication app(argc, argv);
    qtfront::QtUi ui(std::filesystem::current_path());
    rt::ui::Session session(ui);
    QObject::connect(&ui, &qtfront::QtUi::all_windows_closed, &app, &QApplication::quit);
    // The system's application object joins here once the shell is on main.
    session.open_application();
    if (!session.open_windows().empty()) app.exec();
    session.close_application();
    return 0;
}
