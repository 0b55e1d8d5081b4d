// The database backup window: the drive list and the folder chooser, the copy with what the
// log holds, the refusals, and faults that leave the earlier backup and the connection whole.
#include <stdlib.h>

#include "runtime/ui/controls/list_box.h"
#include "tests/support/child_process.h"
#include "tests/vemo9/maintenance/maintenance_fixture.h"

namespace {

namespace fs = std::filesystem;
using maintenancetest::names_in;
using maintenancetest::open_frame;
using maintenancetest::sql_in_log;
using maintenancetest::value_in;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using vemo9test::AppRun;

const ExpectedBox done{"系统提示信息", "数据库备份完成"};
const ExpectedBox own_folder{"警告", "不能将数据库备份到系统数据库所在目录!"};

ExpectedBox failed(const fs::path& target, const std::string& reason) {
    return {"警告", "数据库备份失败!\n无法写入文件“" + target.string() + "”：" + reason,
            Icon::Exclamation};
}

// A run whose home folder (the second drive) is a folder of the test's own.
class Backup : public testing::Test {
  protected:
    void SetUp() override {
        const char* old = getenv("HOME");
        old_home = old ? old : "";
        setenv("HOME", home.c_str(), 1);
        open_frame(r);
    }
    void TearDown() override { setenv("HOME", old_home.c_str(), 1); }

    void in_window(const std::function<void()>& work) {
        maintenancetest::through_gate(r, "m_sjbf", "w_pwinput1", "w_sjbf", work);
    }
    rt::ui::DriverActions w() { return r.d.at("w_sjbf"); }
    // Picks a folder through the drive list and the folder chooser.
    void pick(const fs::path& folder) {
        w().click("cb_1");
        w().choose("lb_2", 1);
        r.d.expect_folder(folder.string());
        w().click("cb_2");
    }
    static std::int64_t count(const fs::path& db) {
        return std::stoll(value_in(db, "select count(*) from vemo"));
    }
    bool connection_works() {
        std::int64_t n = -1;
        return r.app.sqlca.select_into("select count(*) from vemo", {}, n) == 0;
    }

    AppRun r;
    Scratch other;
    const fs::path home = other.mkdir("home");
    std::string old_home;
};

std::string record(int i) {
    return "insert into vemo (item_4, item_dqdm, item_3) values ('2001" +
           std::to_string(100000 + i) + "', '110', '成果');";
}

TEST_F(Backup, CopiesTheDatabaseWithItsLogIntoTheChosenFolder) {
    sql_in_log(r.dir / "vemo9.db", record(1) + record(2));
    ASSERT_GT(fs::file_size(r.dir / "vemo9.db-wal"), 0u);
    in_window([&] {
        auto& drives = w().control<rt::ui::ListBox>("lb_2");
        EXPECT_FALSE(drives.visible());
        EXPECT_FALSE(w().control<rt::ui::Control>("sle_1").enabled());
        EXPECT_FALSE(w().control<rt::ui::Control>("cb_2").enabled());
        EXPECT_FALSE(w().control<rt::ui::Control>("cb_3").enabled());
        w().click("cb_1");
        EXPECT_TRUE(drives.visible());
        ASSERT_EQ(drives.total_items(), 2);
        EXPECT_EQ(drives.text(1), "/");
        EXPECT_EQ(drives.text(2), home.string() + "/");

        // The root of the home drive.
        w().choose("lb_2", 2);
        EXPECT_FALSE(drives.visible());
        EXPECT_EQ(w().text("sle_1"), home.string() + "/");
        bool noted = false;
        r.d.on_repaint([&] { noted = noted || w().control<rt::ui::Control>("st_1").visible(); });
        r.d.expect_box(done);
        w().click("cb_3");
        EXPECT_TRUE(noted);
        EXPECT_FALSE(w().control<rt::ui::Control>("st_1").visible());
        EXPECT_EQ(names_in(home), std::set<std::string>{"vemo9.db"});
        EXPECT_EQ(count(home / "vemo9.db"), 2);
        EXPECT_EQ(value_in(home / "vemo9.db", "pragma integrity_check"), "ok");

        // A folder from the chooser; a second backup there replaces the first.
        const fs::path sub = other.mkdir("home/子目录");
        r.d.expect_folder(sub.string());
        w().click("cb_2");
        EXPECT_EQ(w().text("sle_1"), sub.string());
        r.d.expect_box(done);
        w().click("cb_3");
        r.app.sqlca.execute(record(3));
        r.d.expect_box(done);
        w().click("cb_3");
        EXPECT_EQ(names_in(sub), std::set<std::string>{"vemo9.db"});
        EXPECT_EQ(count(sub / "vemo9.db"), 3);

        // A cancelled chooser changes nothing; a new drive list disables the backup.
        r.d.expect_folder(std::nullopt);
        w().click("cb_2");
        EXPECT_EQ(w().text("sle_1"), sub.string());
        w().click("cb_1");
        EXPECT_FALSE(w().control<rt::ui::Control>("cb_3").enabled());

        r.d.expect_window("w_help", [&](rt::ui::Window& help) {
            EXPECT_TRUE(help.parm().text().starts_with("把数据库文件vemo9.db复制到所选目录"));
            r.d.at("w_help").click("cb_1");
        });
        w().click("cb_5");
    });
    EXPECT_TRUE(connection_works());
}

TEST_F(Backup, RefusesTheApplicationFolderAndAFolderThatIsGone) {
    fs::create_symlink(r.dir, other / "link");
    fs::create_directories(r.dir / "sub");
    sql_in_log(r.dir / "vemo9.db", record(1));
    const std::string db = Scratch::read(r.dir / "vemo9.db");
    const std::string log = Scratch::read(r.dir / "vemo9.db-wal");
    const auto app_files = names_in(r.dir);
    struct Case {
        const char* what;
        fs::path folder;
        ExpectedBox box;
    };
    const Case cases[] = {
        {"the application folder", r.dir, own_folder},
        {"through a link", other / "link", own_folder},
        {"through ..", r.dir / "sub" / "..", own_folder},
        {"in another letter case", r.dir.parent_path() / "APP", own_folder},
        {"a folder that is gone", other / "gone", {"警告", "非法路径"}},
    };
    in_window([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            pick(c.folder);
            r.d.expect_box(c.box);
            w().click("cb_3");
        }
    });
    EXPECT_EQ(Scratch::read(r.dir / "vemo9.db"), db);
    EXPECT_EQ(Scratch::read(r.dir / "vemo9.db-wal"), log);
    EXPECT_EQ(names_in(r.dir), app_files);
    EXPECT_TRUE(connection_works());
}

TEST_F(Backup, AFailedCopyLeavesTheEarlierBackupAndTheConnection) {
    const fs::path folder = other.mkdir("backups");
    in_window([&] {
        pick(folder);
        r.d.expect_box(done);
        w().click("cb_3");
    });
    const std::string earlier = Scratch::read(folder / "vemo9.db");

    // A folder under the backup's name.
    const fs::path blocked = other.mkdir("blocked/vemo9.db").parent_path();
    in_window([&] {
        pick(blocked);
        r.d.expect_box(failed(blocked / "vemo9.db", "这是一个文件夹"));
        w().click("cb_3");
    });
    EXPECT_TRUE(fs::is_directory(blocked / "vemo9.db"));
    EXPECT_EQ(names_in(blocked), std::set<std::string>{"vemo9.db"});

    // A full disk half-way through the copy, in a child process of the run.
    in_window([&] {
        pick(folder);
        int code = childtest::run(
            [&] {
                r.d.expect_box(failed(folder / "vemo9.db", "文件超过了允许的大小"));
                w().click("cb_3");
                return r.d.finish() && connection_works() ? 0 : 1;
            },
            fs::file_size(r.dir / "vemo9.db") / 2);
        EXPECT_EQ(code, 0);
    });
    EXPECT_EQ(Scratch::read(folder / "vemo9.db"), earlier);
    EXPECT_EQ(names_in(folder), std::set<std::string>{"vemo9.db"});
    EXPECT_TRUE(connection_works());
}

}  // namespace
