// The achievement register. tools/run.sh starts it in the application directory, which is
// therefore its working directory: the Qt front end serves a run of the window model whose
// application object starts there, and the program ends when its last window has closed.
#include <QApplication>
#include <filesystem>

#include "qt/qt_ui.h"
#include "runtime/ui/session.h"
#include "vemo9/library.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

int main(int argc, char** argv) {
    vemo9::load();
    vemo9_vuzo::load();
    QApplication qt(argc, argv);
    const std::filesystem::path start_dir = std::filesystem::current_path();
    qtfront::QtUi ui(start_dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, start_dir);
    session.set_app(&app);
    QObject::connect(&ui, &qtfront::QtUi::all_windows_closed, &qt, &QApplication::quit);
    session.open_application();
    if (!session.open_windows().empty()) qt.exec();
    session.close_application();
    return 0;
}
