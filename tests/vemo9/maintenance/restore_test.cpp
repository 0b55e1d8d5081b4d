// The database restore window: the choice of a backup file and its check, the replacement of
// the live database without its old log, and failures that leave the live database as it was.
#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_locks.h"
#include "tests/vemo9/maintenance/maintenance_fixture.h"

namespace {

namespace fs = std::filesystem;
using maintenancetest::names_in;
using maintenancetest::open_frame;
using maintenancetest::sql_in_log;
using rt::ui::Buttons;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using vemo9test::AppRun;

const ExpectedBox not_a_backup{"系统信息", "您选择的文件非数据库备份文件！"};
const ExpectedBox done{"系统提示信息", "数据库恢复完成！"};
ExpectedBox question(int answer) {
    return {"提示信息", "备份库即将覆盖当前库，继续吗?", Icon::Question, Buttons::OkCancel, answer,
            2};
}

std::string record(int i) {
    return "insert into vemo (item_4, item_dqdm, item_3) values ('2001" +
           std::to_string(100000 + i) + "', '110', '成果');";
}

class Restore : public testing::Test {
  protected:
    void SetUp() override {
        open_frame(r);
        // The backup holds record 1; the live database then gets record 2, and record 3 in
        // its log through another connection.
        ASSERT_EQ(sqlca().execute(record(1)), 0);
        fs::create_directories(backup.parent_path());
        ASSERT_EQ(sqlca().backup_to(backup), 0) << sqlca().sqlerrtext();
        backup_bytes = Scratch::read(backup);
        ASSERT_EQ(sqlca().execute(record(2)), 0);
        sql_in_log(r.dir / "vemo9.db", record(3));
    }
    rt::db::Transaction& sqlca() { return r.app.sqlca; }
    void in_window(const std::function<void()>& work) {
        maintenancetest::through_gate(r, "m_1", "w_pwinput", "w_sjhf", work);
    }
    rt::ui::DriverActions w() { return r.d.at("w_sjhf"); }
    bool restorable() { return w().control<rt::ui::Control>("cb_3").enabled(); }
    // The record keys the program's connection reads.
    std::string records() {
        std::string keys;
        if (sqlca().select_into("select group_concat(item_4, ',') from (select item_4 from vemo "
                                "order by 1)",
                                {}, keys) != 0)
            return "(failed: " + sqlca().sqlerrtext() + ")";
        return keys;
    }

    AppRun r;
    Scratch other;
    const fs::path backup = other / "good" / "vemo9.db";
    std::string backup_bytes;
    const std::string live_records = "2001100001,2001100002,2001100003";
};

TEST_F(Restore, RefusesWhatIsNoBackupOfTheRegister) {
    const std::string bytes = backup_bytes;
    auto no_record_tables = [&] {
        fs::path p = other / "foreign" / "vemo9.db";
        fs::create_directories(p.parent_path());
        sqlite3* c = nullptr;
        sqlite3_open(p.c_str(), &c);
        sqlite3_exec(c,
                     "create table userid (a); create table vemoadm (a); create table inipw (a);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(c);
        return p;
    };
    struct Case {
        const char* what;
        std::function<std::optional<fs::path>()> make;  // nullopt: the dialog is cancelled
    };
    const Case cases[] = {
        {"a text file", [&] { return other.write("text/vemo9.db", "[profile vemo9]\r\n"); }},
        {"a truncated copy",
         [&] { return other.write("cut/vemo9.db", bytes.substr(0, bytes.size() / 3)); }},
        {"a database without the record tables", no_record_tables},
        {"another letter case", [&] { return other.write("case/Vemo9.db", bytes); }},
        {"a cancelled dialog", [] { return std::nullopt; }},
    };
    in_window([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            auto file = c.make();
            r.d.expect_open_file(file ? std::optional(file->string()) : std::nullopt);
            if (file) r.d.expect_box(not_a_backup);
            w().click("cb_1");
            EXPECT_EQ(w().text("sle_1"), file ? file->string() : "");
            EXPECT_EQ(restorable(), !file);
            if (!file) {
                // The empty path is refused before the question.
                r.d.expect_box(not_a_backup);
                w().click("cb_3");
            }
        }
        // A good backup, then Cancel at the question.
        r.d.expect_open_file(backup.string());
        w().click("cb_1");
        EXPECT_TRUE(restorable());
        r.d.expect_box(question(2));
        w().click("cb_3");
        // The backup gone since it was chosen.
        fs::rename(backup, other / "moved.db");
        r.d.expect_box(not_a_backup);
        w().click("cb_3");
        // The live database itself is not even opened to be checked.
        r.d.expect_open_file((r.dir / "vemo9.db").string());
        r.d.expect_box({"系统信息", "您选择的是系统正在使用的数据库文件，不能用它恢复！"});
        w().click("cb_1");
        EXPECT_FALSE(restorable());
        EXPECT_EQ(enginelocks::lost_locks(r.dir / "vemo9.db"), 0);
    });
    EXPECT_EQ(records(), live_records);
}

TEST_F(Restore, PutsTheBackupInPlaceWithoutTheOldLog) {
    rt::dw::DataStore units{"d_userid"};
    units.set_trans_object(sqlca());
    ASSERT_EQ(units.retrieve(), 1);
    in_window([&] {
        r.d.expect_open_file(backup.string());
        w().click("cb_1");
        EXPECT_EQ(w().text("sle_1"), backup.string());
        r.d.expect_box(question(1));
        bool noted = false;
        r.d.on_repaint([&] { noted = noted || w().control<rt::ui::Control>("st_1").visible(); });
        r.d.expect_box(done);
        w().click("cb_3");
        EXPECT_TRUE(noted);
        EXPECT_EQ(records(), "2001100001");

        // Again from the same window, after the restored database was changed.
        ASSERT_EQ(sqlca().execute(record(4)), 0);
        sql_in_log(r.dir / "vemo9.db", record(5));
        r.d.expect_box(question(1));
        r.d.expect_box(done);
        w().click("cb_3");
        EXPECT_EQ(records(), "2001100001");

        r.d.expect_window("w_help", [&](rt::ui::Window& help) {
            EXPECT_TRUE(help.parm().text().starts_with("用以前备份的数据库文件替换当前数据库"));
            r.d.at("w_help").click("cb_1");
        });
        w().click("cb_5");
    });
    EXPECT_EQ(Scratch::read(backup), backup_bytes);
    EXPECT_EQ(names_in(backup.parent_path()), std::set<std::string>{"vemo9.db"});
    // A DataWindow bound to the connection before works on the new file.
    ASSERT_EQ(units.retrieve(), 1);
    units.set_item(1, "unit_name", rt::Value(std::string("恢复后的单位")));
    EXPECT_EQ(units.update(), 1) << sqlca().sqlerrtext();
    std::string name;
    EXPECT_EQ(sqlca().select_into("select unit_name from userid", {}, name), 0);
    EXPECT_EQ(name, "恢复后的单位");
    for (const auto& file : names_in(r.dir))
        EXPECT_FALSE(file.starts_with(".vemo9.db")) << file;  // no copy left over
}

TEST_F(Restore, AFailureLeavesTheLiveDatabaseAsItWas) {
    in_window([&] {
        r.d.expect_open_file(backup.string());
        w().click("cb_1");
        // A full disk while the copy is written, in a child process of the run.
        const fs::path live = r.dir / "vemo9.db";
        int code = childtest::run(
            [&] {
                r.d.expect_box(question(1));
                r.d.expect_box(
                    {"系统提示信息",
                     "数据库恢复失败!\n无法写入文件“" + live.string() + "”：文件超过了允许的大小",
                     Icon::Exclamation});
                w().click("cb_3");
                return r.d.finish() && records() == live_records ? 0 : 1;
            },
            fs::file_size(backup) / 2);
        EXPECT_EQ(code, 0);
    });
    EXPECT_EQ(records(), live_records);
    EXPECT_EQ(Scratch::read(backup), backup_bytes);
}

TEST_F(Restore, AConnectionThatFailsAfterTheReplacementEndsTheRun) {
    in_window([&] {
        r.d.expect_open_file(backup.string());
        w().click("cb_1");
        sqlca().dbms = "ODBC";  // the next connect fails
        r.d.expect_box(question(1));
        r.d.expect_box(
            {"Cannot Connect to Database", "不支持的数据库接口“ODBC”，本系统使用 SQLite"});
        w().click("cb_3");
    });
    EXPECT_TRUE(r.s.open_windows().empty());
    EXPECT_FALSE(sqlca().connected());
}

}  // namespace
