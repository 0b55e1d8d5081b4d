/*
 * Runs the creation of an application directory on real scratch directories. One test reads a
 * fresh layout back through its ini file and its SQLite database; the others check the refusals,
 * after which the disk must look as it did before the call.
 */
#include "vemo9/shell/app_setup.h"

#include <gtest/gtest.h>

#include "runtime/base/password.h"
#include "runtime/db/transaction.h"
#include "runtime/sys/ini.h"
#include "tests/support/scratch.h"

TEST(AppSetup, LaysOutADirectoryWithDatabaseIniAndHashedPasswords) {
    Scratch scratch;
    auto dir = scratch / "新目录/app";
    // The options are the administrator password, then the system one. An empty one is generated,
    // so here only generated_system is filled, with 8 characters.
    auto result = vemo9::lay_out_application_directory(dir, {"管理口令", ""});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.generated_admin.empty());
    EXPECT_EQ(result.generated_system.size(), 8u);

    auto dbms = rt::sys::profile_string(dir / "vemo9.ini", "Profile VEMO9", "DBMS", "");
    EXPECT_EQ(dbms.value, "SQLite");
    // The fallback "x" differs from the expected "0", so a key missing from the ini file cannot
    // pass.
    EXPECT_EQ(rt::sys::profile_string(dir / "vemo9.ini", "sjdr", "lauto", "x").value, "0");

    rt::db::Transaction sqlca;
    sqlca.dbms = "SQLite";
    sqlca.database = "vemo9.db";
    ASSERT_EQ(sqlca.connect(dir), 0) << sqlca.sqlerrtext();
    rt::Value admin, system;
    ASSERT_EQ(sqlca.select_into("select adm_pwd from vemoadm", {}, admin), 0);
    ASSERT_EQ(sqlca.select_into("select pw from inipw", {}, system), 0);
    EXPECT_TRUE(rt::password::is_hash(admin.text()));
    EXPECT_TRUE(rt::password::verify("管理口令", admin, rt::password::Legacy::exact));
    // The result hands the generated password back in clear; it must match what inipw holds.
    EXPECT_TRUE(
        rt::password::verify(result.generated_system, system, rt::password::Legacy::trimmed));
    std::int64_t codes = 0;
    ASSERT_EQ(sqlca.select_into("select count(*) from zdxx where zddm = 'unit_level'", {}, codes),
              0);
    EXPECT_EQ(codes, 2);
    ASSERT_EQ(sqlca.select_into("select count(*) from vemo", {}, codes), 0);
    EXPECT_EQ(codes, 0);
}

TEST(AppSetup, NeverOverwritesAnExistingInstallation) {
    // The database in another letter case, its log left alone, the ini file.
    for (const char* name : {"VEMO9.DB", "vemo9.db-wal", "vemo9.db-shm", "Vemo9.ini"}) {
        SCOPED_TRACE(name);
        Scratch scratch;
        const std::string file = std::string("app/") + name;
        scratch.write(file, "old data");
        auto result = vemo9::lay_out_application_directory(scratch / "app", {});
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("未作任何改动"), std::string::npos);
        EXPECT_EQ(Scratch::read(scratch / file), "old data");
        // The old file is still the only entry: no new database or ini file was left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch / "app"), {}), 1);
    }
}

TEST(AppSetup, RefusesAPasswordOfBlanksOnly) {
    Scratch scratch;
    // One Scratch serves both rounds, since a refusal must not even create the directory. An empty
    // password asks for a generated one; blanks alone are an error.
    for (const vemo9::SetupOptions& options :
         {vemo9::SetupOptions{"   ", ""}, vemo9::SetupOptions{"", " "}}) {
        auto result = vemo9::lay_out_application_directory(scratch / "app", options);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "口令不能只由空格组成，未作任何改动");
        EXPECT_TRUE(result.generated_admin.empty() && result.generated_system.empty());
        EXPECT_FALSE(std::filesystem::exists(scratch / "app"));
    }
}
