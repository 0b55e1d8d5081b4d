#pragma once
// One run of the program on a fresh application directory, for the behaviour tests of the
// system's windows: the directory laid out by the set-up in a scratch folder (with the two
// first passwords below), the scripted driver (its failures fail the test), a session on it
// and the application object started in that directory. SQL helpers work on the directory's
// database through a connection of their own, so they can be used before the start-up and
// while windows are open.
//
//   vemo9test::AppRun r;
//   r.register_as("1");
//   r.start_and_log_in();                       // the main frame is open
//   r.d.expect_window("w_glrz", [&](rt::ui::Window&) { r.d.at("w_glrz").click("cb_close"); });
//   r.d.menu("m_6");
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/base/value.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/session.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/scratch.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9test {

// The first passwords of every directory the fixture lays out.
inline constexpr const char* admin_password = "Adm-0917";   // management login
inline constexpr const char* system_password = "Sys-0917";  // system administrator

class AppRun {
  public:
    // Lays out the application directory `relative` below a new scratch folder; the run
    // starts there. Throws std::runtime_error when the set-up fails.
    explicit AppRun(const std::string& relative = "app");
    // A run on an application directory that exists already (laid out by another AppRun, or
    // left by a run that was killed): the next start there.
    struct Existing {
        std::filesystem::path dir;
    };
    explicit AppRun(Existing existing);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // The start-up (the application's open event).
    void start();
    // The start-up, then through the login as the registration allows: a management
    // organisation with admin_password, otherwise as a completing unit. A run that is not
    // registered opens the registration window at once: expect it first.
    void start_and_log_in();

    // Runs a statement on the database; a failure fails the test. Returns sqlcode.
    int sql(std::string_view statement, const rt::db::Params& params = {});
    // The one value a select gives (null when it finds no row); a failure fails the test.
    rt::Value value(std::string_view select, const rt::db::Params& params = {});
    // Closes the open registration window by its exit button. `pending`: the window holds a
    // registration not saved yet (it opened with nothing registered), so the exit asks whether
    // to save it first, and the answer is No.
    void exit_registration(bool pending);

    // Replaces the registration row by one of that type (null: a row without type; nullopt
    // by unregister()). A management organisation gets the code "110", a unit ".".
    void register_as(std::optional<std::string> unit_level);
    void unregister();

    Scratch scratch;
    const std::filesystem::path dir;  // the application directory
    rt::ui::TestDriver d;
    rt::ui::Session s{d};
    vemo9::Application app{s, dir};

  private:
    rt::db::Transaction& db();
    std::unique_ptr<rt::db::Transaction> db_;
};

}  // namespace vemo9test
