#include "vemo9/shell/app_setup.h"

#include "runtime/base/password.h"
#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/db/script.h"
#include "runtime/db/transaction.h"
#include "runtime/sys/files.h"
#include "runtime/sys/paths.h"
#include "runtime/sys/resources.h"
#include "vemo9/shell/schema_script.h"
#include "vemo9/shell/word_templates.h"

namespace vemo9 {
namespace {

namespace fs = std::filesystem;

constexpr const char* database_name = "vemo9.db";
constexpr const char* ini_name = "vemo9.ini";

// The installation's ini file: the connection of the register and the import flags. Windows
// profile format in GBK with CRLF lines; every value is ASCII.
constexpr const char* ini_text =
    "[profile vemo9]\r\n"
    "dbms=SQLite\r\n"
    "database=vemo9.db\r\n"
    "userid=\r\n"
    "dbpass=\r\n"
    "logid=\r\n"
    "LogPassWord=\r\n"
    "servername=\r\n"
    "dbparm=\r\n"
    "\r\n"
    "[sjdr]\r\n"
    "sjdrid=0\r\n"
    "lauto=0\r\n";

// Builds the database: every schema file and the two first passwords, as one transaction.
std::string build_database(const fs::path& dir, const std::string& admin,
                           const std::string& system) {
    if (auto error = rt::db::create_database(dir / database_name)) return *error;
    rt::db::Transaction sqlca;
    sqlca.dbms = "SQLite";
    sqlca.database = database_name;
    if (sqlca.connect(dir) != 0) return sqlca.sqlerrtext();
    rt::db::Scope tx(sqlca);
    if (run_schema(sqlca) != 0) return sqlca.sqlerrtext();
    if (sqlca.execute("insert into vemoadm (adm_pwd) values (?)", {rt::password::hash(admin)}) !=
            0 ||
        sqlca.execute("insert into inipw (pw) values (?)", {rt::password::hash(system)}) != 0)
        return sqlca.sqlerrtext();
    if (tx.commit() != 0) return sqlca.sqlerrtext();
    sqlca.disconnect();
    return {};
}

std::string copy_pictures(const fs::path& dir) {
    for (const auto& picture : rt::sys::resources("pictures")) {
        auto status = rt::sys::write_file(dir / std::string(picture.name), picture.data);
        if (!status.ok()) return status.message;
    }
    return {};
}

}  // namespace

SetupResult lay_out_application_directory(const fs::path& given, SetupOptions options) {
    SetupResult result;
    std::error_code ec;
    const fs::path dir = fs::absolute(given, ec);
    auto present = [&](const char* name) {
        return rt::sys::entry_exists(rt::sys::resolve_case(dir / name));
    };
    // A password of blanks only would be stored as the empty password, which an empty entry
    // matches.
    for (const std::string* given_password : {&options.admin_password, &options.system_password})
        if (!given_password->empty() && rt::trim(*given_password).empty()) {
            result.error = "口令不能只由空格组成，未作任何改动";
            return result;
        }
    bool made_dir = !fs::exists(dir, ec);
    if (!made_dir && !fs::is_directory(dir, ec)) {
        result.error = "不是文件夹：" + dir.string();
        return result;
    }
    // A log left by a database (vemo9.db-wal) would be read into the new file, and removed
    // with it if the set-up failed: it belongs to an installation too.
    if (!made_dir && (present(database_name) || present(ini_name) || present("vemo9.db-wal") ||
                      present("vemo9.db-shm"))) {
        result.error = dir.string() + " 中已有应用程序的数据库或配置文件，未作任何改动";
        return result;
    }
    if (made_dir && !fs::create_directories(dir, ec)) {
        result.error = "无法创建文件夹 " + dir.string() + "：" + ec.message();
        return result;
    }
    if (options.admin_password.empty())
        options.admin_password = result.generated_admin = rt::password::generate(8);
    if (options.system_password.empty())
        options.system_password = result.generated_system = rt::password::generate(8);

    std::string error = build_database(dir, options.admin_password, options.system_password);
    if (error.empty()) {
        auto status = rt::sys::write_file(dir / ini_name, ini_text);
        if (!status.ok()) error = status.message;
    }
    if (error.empty()) error = copy_pictures(dir);
    if (error.empty()) error = assemble_word_templates(dir);
    if (!error.empty()) {
        // Leave nothing half made behind.
        if (made_dir) {
            fs::remove_all(dir, ec);
        } else {
            for (const char* name : {database_name, "vemo9.db-wal", "vemo9.db-shm", ini_name})
                fs::remove(dir / name, ec);
        }
        result.error = error;
        result.generated_admin.clear();
        result.generated_system.clear();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace vemo9
