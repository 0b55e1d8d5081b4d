// A registration package from outside, as its import window takes it: the input is the archive
// `jgb.zip` (zip or ARJ, told by its content), chosen in the window and imported with the
// confirmation answered yes. Whatever it holds, the import either stores a registration that
// keeps the registration rules, or refuses with a box and leaves both tables as they were.
// The installation is a management organisation "110" with one unit below it and a record of
// another organisation, so that every rule has something to refuse.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/base/strings.h"
#include "runtime/db/transaction.h"
#include "runtime/sys/temp_dir.h"
#include "runtime/ui/session.h"
#include "runtime/ui/test_driver.h"
#include "vemo9/library.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// The scripted user: every box answered with its first button (the confirmation's yes), the
// file dialog answered with the package; the last box's text kept.
class User : public rt::ui::TestDriver {
  public:
    User() : TestDriver([](const std::string&) { __builtin_trap(); }) {}
    int message_box(const rt::ui::MessageBox& box) override {
        last_box = box.text;
        return 1;
    }
    std::optional<rt::ui::FileChoice> open_file(const rt::ui::FileDialog&) override {
        return rt::ui::FileChoice{package.string(), package.filename().string()};
    }
    fs::path package;
    std::string last_box;
};

struct Installation {
    Installation() {
        app.sqlca.dbms = "SQLite";
        app.sqlca.database = "vemo9.db";
        app.sqlca.autocommit = true;
        app.sqlca.connect(app_dir);
        check(app.sqlca.sqlcode() == 0);
        app.gs_usertype = "1";
        user.package = dir.path() / "jgb.zip";
        check(app.sqlca.execute("INSERT INTO vemo (item_4, item_dqdm, item_3) VALUES "
                                "('2024000001', '999', '成果')") == 0);
        restore();
        stored = registration();
    }

    // The registration the installation starts every input with.
    void restore() {
        check(app.sqlca.execute("DELETE FROM userid") == 0 &&
              app.sqlca.execute("DELETE FROM userlist") == 0 &&
              app.sqlca.execute("INSERT INTO userid (unit_code, unit_name, unit_level) VALUES "
                                "('110', '管理处', '1')") == 0 &&
              app.sqlca.execute("INSERT INTO userlist (unit_code, unit_name, unit_lrbz, unit_no) "
                                "VALUES ('101', '研究所', '0', 1)") == 0);
    }

    // Every row of both tables as one text.
    std::string registration() {
        std::string rows;
        check(app.sqlca.select_into(
                  "SELECT (SELECT group_concat(quote(unit_code) || quote(unit_name) || "
                  "quote(unit_level), ';') FROM userid) || '|' || (SELECT "
                  "ifnull(group_concat(quote(unit_code) || quote(unit_name) || quote(unit_no), "
                  "';'), '') FROM userlist)",
                  {}, rows) == 0);
        return rows;
    }

    // The stored registration keeps the rules: one own row, and, since a record exists, still
    // a management organisation, its code of three characters without blank or full stop and of
    // no unit below it.
    void keeps_the_rules() {
        std::string code, level;
        std::int64_t rows = 0, clash = 0;
        check(app.sqlca.select_into("SELECT count(*) FROM userid", {}, rows) == 0 && rows == 1);
        check(app.sqlca.select_into(
                  "SELECT ifnull(unit_code, ''), ifnull(unit_level, '') FROM userid", {}, code,
                  level) == 0);
        check(app.sqlca.select_into("SELECT count(*) FROM userlist WHERE trim(unit_code) = ?",
                                    {code}, clash) == 0);
        check(level == "1" && rt::len(rt::trim(code)) == 3 &&
              code.find_first_of(". ") == std::string::npos && clash == 0);
    }

    static fs::path laid_out(const fs::path& app_dir) {
        vemo9::load();
        vemo9_vuzo::load();
        check(vemo9::lay_out_application_directory(app_dir, {"Adm-f-1", "Sys-f-1"}).ok);
        return app_dir;
    }

    rt::sys::TempDir dir;
    fs::path app_dir = laid_out(dir.path() / "app");
    User user;
    rt::ui::Session session{user};
    vemo9::Application app{session, app_dir};
    std::string stored;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Installation at;
    {
        std::ofstream out(at.user.package, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    at.user.last_box.clear();
    at.user.expect_window("w_jgmdr", [&](rt::ui::Window&) {
        auto w = at.user.at("w_jgmdr");
        w.click("cb_1");
        if (w.control("cb_dr").enabled()) w.click("cb_dr");
        w.click("cb_2");
    });
    at.session.open("w_jgmdr");
    if (at.user.last_box == "数据导入成功!!") {
        at.keeps_the_rules();
        at.restore();
    } else {
        check(at.registration() == at.stored);
    }
    return 0;
}
