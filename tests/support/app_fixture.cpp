/*
 * Runs the program for a test on a directory of its own, from set-up through start-up and login,
 * and gives the test SQL access beside it. The SQL helpers share one connection, opened at first
 * use. Their errors, like those of the driver, become gtest failures without ending the test,
 * whereas a failed set-up throws.
 */
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "vemo9/shell/app_setup.h"

namespace vemo9test {

namespace {

// Returns dir so that the constructor can initialise its const member with it, which puts the
// set-up before the session and application are built.
std::filesystem::path lay_out(const std::filesystem::path& dir) {
    auto result = vemo9::lay_out_application_directory(dir, {admin_password, system_password});
    if (!result.ok) throw std::runtime_error("set-up failed: " + result.error);
    return dir;
}

}  // namespace

AppRun::AppRun(const std::string& relative)
    : dir(lay_out(scratch / relative)),
      d([](const std::string& failure) { ADD_FAILURE() << failure; }) {}

AppRun::AppRun(Existing existing)
    : dir(std::move(existing.dir)),
      d([](const std::string& failure) { ADD_FAILURE() << failure; }) {}

AppRun::~AppRun() {
    d.finish();
}

void AppRun::start() {
    s.open_application();
}

void AppRun::start_and_log_in() {
    start();
    if (!s.is_valid("w_login")) return;  // a registered unit passes through
    auto login = d.at("w_login");
    if (login.control<rt::ui::Control>("sle_userpwd").visible())
        login.type("sle_userpwd", admin_password);
    login.click("p_3");
}

rt::db::Transaction& AppRun::db() {
    // db_ is set before connecting, so a failed connection is reported once and not tried again by
    // later calls.
    if (!db_) {
        db_ = std::make_unique<rt::db::Transaction>();
        db_->dbms = "SQLite";
        db_->database = "vemo9.db";
        if (db_->connect(dir) != 0) ADD_FAILURE() << db_->sqlerrtext();
    }
    return *db_;
}

int AppRun::sql(std::string_view statement, const rt::db::Params& params) {
    int code = db().execute(statement, params);
    if (code != 0) ADD_FAILURE() << statement << ": " << db().sqlerrtext();
    return code;
}

rt::Value AppRun::value(std::string_view select, const rt::db::Params& params) {
    rt::Value v;
    if (db().select_into(select, params, v) == -1)
        ADD_FAILURE() << select << ": " << db().sqlerrtext();
    return v;
}

void AppRun::exit_registration(bool pending) {
    if (pending)
        d.expect_box({"系统提示信息", "'本单位属性'已做改动，希望存储所做的更新吗?",
                      rt::ui::Icon::Exclamation, rt::ui::Buttons::YesNo, 2});
    d.at("w_glrz").click("cb_exit1");
}

void AppRun::register_as(std::optional<std::string> unit_level) {
    unregister();
    rt::Value level = unit_level ? rt::Value(*unit_level) : rt::Value();
    // An empty optional compares unequal to "1", so a row without a type also gets the code ".".
    std::string code = unit_level == "1" ? "110" : ".";
    sql("insert into userid (unit_code, unit_name, unit_level) values (?, ?, ?)",
        {code, "测试单位", level});
}

void AppRun::unregister() {
    sql("delete from userid");
}

}  // namespace vemo9test
