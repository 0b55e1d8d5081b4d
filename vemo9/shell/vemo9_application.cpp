#include "vemo9/shell/vemo9_application.h"

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/events.h"
#include "runtime/print/print.h"

#include <string_view>

#include "runtime/sys/ini.h"
#include "runtime/sys/run_lock.h"

namespace vemo9 {

namespace {

constexpr std::string_view ini_name = "vemo9.ini";
constexpr std::string_view connection_section = "profile vemo9";
// The lock file that a run holds in the application directory.
constexpr std::string_view run_lock_name = ".vemo9.lock";

// Tables that come with every database of the register and that the login reads first. A file
// without them is another program's database (the record tables may be missing: the
// initialisation creates them).
constexpr std::string_view register_tables[] = {"userid", "vemoadm", "inipw"};

// Why the connected database is not one of the register's, or empty when it is.
std::string foreign_database(rt::db::Transaction& sqlca) {
    for (auto table : register_tables)
        if (!sqlca.table(table))
            return "无法连接数据库 " + sqlca.file().string() + "：不是本系统的数据库（缺少表 " +
                   std::string(table) + "）";
    return {};
}

}  // namespace

Application::Application(rt::ui::Session& session, const std::filesystem::path& start_dir)
    : dirs(start_dir, std::string(ini_name)), session_(session) {
    session_.set_app(this);
}

void Application::open() {
    // One run per application directory: a second start leaves the first one's database alone.
    if (!run_lock_) {
        rt::sys::Status why;
        run_lock_ = rt::sys::RunLock::take(dirs.app_dir() / std::string(run_lock_name), why);
        if (!run_lock_) {
            session_.message_box("系统提示信息", why.fault == rt::sys::Fault::exists
                                                     ? std::string("系统已在运行!")
                                                     : why.message);
            return;
        }
    }
    // The eight settings in their order, each empty when the file, section or key is missing;
    // they reach the database interface unchanged.
    std::string ini_problem;
    const auto ini = dirs.ini_file(ini_name);
    auto setting = [&](std::string_view key, std::string& into) {
        auto read = rt::sys::profile_string(ini, connection_section, key, "");
        if (!read.status.ok() && ini_problem.empty()) ini_problem = read.status.message;
        into = std::move(read.value);
    };
    setting("dbms", sqlca.dbms);
    setting("database", sqlca.database);
    setting("userid", sqlca.userid);
    setting("dbpass", sqlca.dbpass);
    setting("logid", sqlca.logid);
    setting("LogPassWord", sqlca.logpass);
    setting("servername", sqlca.servername);
    setting("dbparm", sqlca.dbparm);
    sqlca.autocommit = true;

    std::string refusal;
    if (sqlca.connect(dirs.app_dir()) != 0) {
        // An ini file that exists but cannot be read explains the empty settings.
        refusal = sqlca.sqlerrtext();
        if (!ini_problem.empty()) refusal += "\n" + ini_problem;
    } else {
        refusal = foreign_database(sqlca);
        if (!refusal.empty()) sqlca.disconnect();
    }
    if (!refusal.empty()) {
        session_.message_box("Cannot Connect to Database", refusal, rt::ui::Icon::Information,
                             rt::ui::Buttons::Ok);
        return;
    }
    // A restore or backup cut short by a killed run left its copy beside the database.
    rt::sys::remove_stale_temporaries(sqlca.file());
    gs_apppath = dirs.apppath();
    protected_files.add_database(sqlca.file());
    protected_files.add(ini);
    rt::dw::set_protected_outputs(&protected_files);
    // DataStores report database errors in message boxes like the DataWindows on screen.
    rt::dw::set_default_reporter(rt::dw::ui_reporter(session_));
    rt::dw::set_default_print_target(rt::print::ui_print_target(session_));
    session_.open("w_login");
}

void Application::close() {
    if (sqlca.connected()) sqlca.disconnect();
    run_lock_.reset();
}

Application::~Application() {
    rt::dw::set_protected_outputs(nullptr);
    rt::dw::set_default_reporter({});
    rt::dw::set_default_print_target({});
}

}  // namespace vemo9
