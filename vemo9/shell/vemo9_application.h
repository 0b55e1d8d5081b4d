#pragma once
// The application object `vemo9`: what a run of the register starts. It owns, for the whole
// run, the one database connection `sqlca`, the application and current directories and the
// global variables that the windows of both libraries read and write; its open event is the
// start-up (settings from the ini file, connection, `gs_apppath`, the login window).
//
// How a front end (or a test) runs the program:
//   rt::ui::Session session(ui);                     // ui: the front end's Ui service
//   vemo9::Application app(session, std::filesystem::current_path());
//   session.open_application();                      // the start-up
//   ... run the event loop while !session.open_windows().empty() ...
//   session.close_application();
// The constructor makes itself the session's application object (session.set_app(&app)), so
// a further set_app call is harmless. When the start-up fails it shows its box and opens no
// window, so the loop ends at once; otherwise the run ends when the last window closes (the
// menu's exit, or the login's exit). The Application must outlive the windows' events, i.e.
// stay alive until the loop has ended.
//
// The platform calls the system once declared here have these counterparts: copying a file is
// rt::sys::copy_file, clearing a read-only mark rt::sys::set_file_attributes (a no-op here),
// the current directory dirs.current_dir()/dirs.set_current_dir(). Finding the archiver's
// console window and sending it the close message have none: the archives are packed in the
// program itself, so there is no console window.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/db/transaction.h"
#include "runtime/sys/app_dirs.h"
#include "runtime/sys/paths.h"
#include "runtime/sys/run_lock.h"
#include "runtime/ui/app_object.h"
#include "runtime/ui/session.h"

namespace vemo9 {

class Application : public rt::ui::AppObject {
  public:
    // The create event. `start_dir`, the folder the program was started in, is the
    // application directory and the first current directory; it must be an existing folder
    // (std::invalid_argument otherwise).
    Application(rt::ui::Session& session, const std::filesystem::path& start_dir);

    // The start-up: takes the application directory for this run, reads the eight settings of
    // section "profile vemo9" of the ini file, connects in auto-commit, removes the database
    // copies a killed run left, sets gs_apppath and opens `w_login`. While another run holds
    // the directory it shows "系统已在运行!" and opens nothing, the database untouched. A failed
    // connection shows the box "Cannot Connect to Database" with the database's error text and
    // opens nothing; so does a database without the register's tables (another program's
    // file).
    void open() override;
    // The end of the run: the connection is closed if it is still open, and the application
    // directory is left to the next run.
    void close() override;
    // Where file dialogs start when no folder is named: the current directory of `dirs`.
    std::string current_directory() const override { return dirs.current_dir().string(); }
    ~Application() override;

    rt::ui::Session& session() const { return session_; }

    const std::string appname = "vemo9";
    // The connection of the whole run.
    rt::db::Transaction sqlca;
    // The application directory (also where the ini file always is) and the current directory.
    rt::sys::AppDirs dirs;

    // The application directory with exactly one trailing '/', set by the start-up.
    std::string gs_apppath;
    // The registration type: "1" management organisation, "2" achievement-completing unit,
    // another stored value as stored; null until the login has read one (and when the
    // registration row holds none).
    std::optional<std::string> gs_usertype;
    // Help title and text of the last help lookup (f_open_title).
    std::string v_help;
    std::string v_title;
    // A running retrieval of the query workbench may go on.
    bool ib_cancelbut_open = false;

    // The files no output of the run may replace: the database with its companion files and
    // the ini file. Set by the start-up; DataWindow SaveAs checks them too.
    rt::sys::ProtectedFiles protected_files;

  private:
    rt::ui::Session& session_;
    // Held from the start-up to the end of the run (runtime/sys/run_lock.h).
    std::unique_ptr<rt::sys::RunLock> run_lock_;
};

}  // namespace vemo9
