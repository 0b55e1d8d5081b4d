// The plan-class package between two installations: the export writes `dfjhxx.zip` with its
// GBK member beside it, the import takes only that member from a zip or ARJ archive and
// replaces every plan class in one transaction, leaving the copies in ktly_gjjh alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "runtime/archive/pack.h"
#include "runtime/archive/unpack.h"
#include "runtime/base/gbk.h"
#include "runtime/sys/listing.h"
#include "runtime/ui/controls/list_box.h"
#include "tests/vemo9/maintenance/plan_class_fixture.h"

namespace {

namespace fs = std::filesystem;
using plantest::AppRun;
using rt::ui::Buttons;
using rt::ui::DriverActions;
using rt::ui::Icon;
using rt::ui::Window;

const char* confirm_text = "导入信息将覆盖原有信息，继续吗？";
const char* export_failed = "'地方课题来源二级分类'未能导出：";

std::string gbk(const std::string& utf8) {
    return rt::gbk::encode(utf8);
}

bool have(const char* command) {
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Opens the editor from the menu, then from it the window `cls` by the button `button`, and
// runs `work` on that window before closing both.
void from_editor(AppRun& r, const char* button, const char* cls, const char* exit,
                 const std::function<void(DriverActions&)>& work) {
    r.d.expect_window("w_dfjhxx", [&](Window&) {
        r.d.expect_window(cls, [&](Window&) {
            auto w = r.d.at(cls);
            work(w);
            w.click(exit);
        });
        r.d.at("w_dfjhxx").click(button);
        r.d.at("w_dfjhxx").click("cb_exit");
    });
    r.d.menu("m_8");
}

void exporting(AppRun& r, const std::function<void(DriverActions&)>& work) {
    from_editor(r, "cb_export", "w_dfjhxxdc", "cb_4", work);
}
void importing(AppRun& r, const std::function<void(DriverActions&)>& work) {
    from_editor(r, "cb_import", "w_dfjhxxdr", "cb_2", work);
}

// Chooses `package` in the import window and, when it unpacked, presses "导入" and answers the
// confirmation with `confirm`; `outcome` is the box that ends the import (none after Cancel).
void import(AppRun& r, const fs::path& package, const std::string& outcome, int confirm = 1) {
    importing(r, [&](DriverActions& w) {
        r.d.expect_open_file(package.string());
        w.click("cb_1");
        EXPECT_EQ(w.text("sle_1"), package.string());
        EXPECT_EQ(w.text("st_currpath"), package.parent_path().string() + "/");
        ASSERT_TRUE(w.control("cb_dr").enabled());
        r.d.expect_box(
            {"系统提示信息", confirm_text, Icon::Exclamation, Buttons::OkCancel, confirm, 2});
        if (confirm == 1) r.d.expect_box({"提示信息", outcome, Icon::Exclamation});
        w.click("cb_dr");
        EXPECT_EQ(w.control("cb_dr").enabled(), outcome != "数据导入成功!!");
    });
}

// A zip archive `name` holding `member` with `bytes`, alone in a new folder.
fs::path zip_package(AppRun& r, const std::string& folder, const std::string& name,
                     const std::string& bytes, const std::string& member = "dfjhxx.TXT") {
    fs::path dir = r.scratch.mkdir(folder);
    fs::path source = r.scratch.write(folder + "-member", bytes);
    auto packed = rt::archive::pack_zip(dir / name, {{member, source}});
    EXPECT_TRUE(packed.ok()) << packed.error;
    fs::remove(source);
    return dir / name;
}

TEST(PlanClassPackage, RoundTripBetweenTwoInstallations) {
    AppRun a("a");
    plantest::log_in_as_management(a);
    plantest::add_class(a, "07", "071", "国际合作一类");
    plantest::add_class(a, "07", "072", "名称\"带引号\"");
    plantest::add_class(a, "07", "073", "\"含引号\"");
    plantest::add_class(a, "03", "031", "地方计划一类");
    a.sql("INSERT INTO dfjhzdxx (item_126, item_41_1, xxmc) VALUES ('03', '032', NULL)");
    fs::path out = a.scratch.mkdir("out");
    // An archive of that name with another member is replaced, not added to.
    ASSERT_TRUE(rt::archive::pack_zip(out / "dfjhxx.zip",
                                      {{"other.txt", a.scratch.write("other.txt", "x")}})
                    .ok());
    const fs::path current = a.app.dirs.current_dir();
    exporting(a, [&](DriverActions& w) {
        w.type("sle_1", " " + out.string() + " ");
        a.d.expect_box({"系统提示信息", "导出的'地方课题来源二级分类'信息存放在" + out.string() +
                                            "/目录下的dfjhxx.zip文件中。"});
        w.click("cb_3");
        EXPECT_EQ(w.text("sle_1"), out.string() + "/");
    });
    EXPECT_EQ(a.app.dirs.current_dir(), current);

    // GBK, three fields, CRLF, no heading; every value as stored, quotes and all.
    const std::string member =
        gbk("07\t071\t国际合作一类\r\n"
            "07\t072\t名称\"带引号\"\r\n"
            "07\t073\t\"含引号\"\r\n"
            "03\t031\t地方计划一类\r\n"
            "03\t032\t\r\n");
    EXPECT_EQ(Scratch::read(out / "dfjhxx.TXT"), member);
    auto listing = rt::archive::list_members(out / "dfjhxx.zip");
    ASSERT_TRUE(listing.ok()) << listing.error;
    ASSERT_EQ(listing.members.size(), 1u);
    EXPECT_EQ(listing.members[0].name, "dfjhxx.TXT");
    {
        auto got = rt::archive::unpack(out / "dfjhxx.zip", {"dfjhxx.txt"});
        ASSERT_TRUE(got.ok()) << got.error();
        EXPECT_EQ(Scratch::read(*got.file("dfjhxx.txt")), member);
    }

    // Another installation takes the classes over; its copies stay until the editor saves.
    AppRun b("b");
    plantest::log_in_as_management(b);
    plantest::add_class(b, "08", "081", "旧分类");
    b.sql("INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('item_41_1', '081', '旧分类')");
    fs::path in = b.scratch.mkdir("in");
    fs::copy_file(out / "dfjhxx.zip", in / "dfjhxx.zip");
    const fs::path b_current = b.app.dirs.current_dir();
    import(b, in / "dfjhxx.zip", "数据导入成功!!");
    EXPECT_EQ(plantest::classes(b), plantest::classes(a));
    EXPECT_EQ(plantest::copies(b), "081=旧分类");
    EXPECT_EQ(names_in(in), std::set<std::string>{"dfjhxx.zip"});
    EXPECT_EQ(b.app.dirs.current_dir(), b_current);
}

TEST(PlanClassPackage, PackagesAreKnownByNameInAnyLetterCase) {
    const std::string line = gbk("07\t071\t新分类\r\n");
    struct Case {
        const char* what;
        std::function<fs::path(AppRun&)> make;
        bool accepted;
    };
    const Case cases[] = {
        {"DFJHXX.ZIP with DFJHXX.TXT",
         [&](AppRun& r) { return zip_package(r, "in", "DFJHXX.ZIP", line, "DFJHXX.TXT"); }, true},
        {"an ARJ package",
         [&](AppRun& r) {
             fs::path in = r.scratch.mkdir("arj");
             r.scratch.write("arj/dfjhxx.TXT", line);
             std::string cmd =
                 "cd '" + in.string() + "' && arj a dfjhxx.arj dfjhxx.TXT >/dev/null 2>&1";
             EXPECT_EQ(std::system(cmd.c_str()), 0);
             fs::remove(in / "dfjhxx.TXT");
             return in / "dfjhxx.arj";
         },
         true},
        {"plan.zip", [&](AppRun& r) { return zip_package(r, "in", "plan.zip", line); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "an ARJ package" && !have("arj")) {
            ADD_FAILURE() << "Debian's arj is not installed (apt-get install arj)";
            continue;
        }
        AppRun r;
        plantest::log_in_as_management(r);
        plantest::add_class(r, "08", "081", "旧分类");
        fs::path package = c.make(r);
        if (c.accepted) {
            import(r, package, "数据导入成功!!");
            EXPECT_EQ(plantest::classes(r), "07:071=新分类");
        } else {
            importing(r, [&](DriverActions& w) {
                r.d.expect_open_file(package.string());
                r.d.expect_box({"提示信息", "所选文件非信息文件，请重新选择！", Icon::Exclamation});
                w.click("cb_1");
                EXPECT_FALSE(w.control("cb_dr").enabled());
            });
            EXPECT_EQ(plantest::classes(r), "08:081=旧分类");
        }
        EXPECT_EQ(names_in(package.parent_path()), std::set<std::string>{package.filename()});
    }
}

TEST(PlanClassPackage, AnImportThatFailsKeepsTheStoredClasses) {
    const std::string failed = "数据导入失败!";
    struct Case {
        const char* what;
        std::string member;
        std::string outcome;  // the box after the confirmation; "" when it is cancelled
        const char* trigger = nullptr;
    };
    const Case cases[] = {
        {"a member without rows", "", failed},
        {"a line of four fields", gbk("07\t071\t甲\r\n07\t072\t乙\t多余\r\n"),
         failed + "\n文件“dfjhxx.TXT”第 2 行：有 4 个字段，应为 3 个"},
        {"a line of two fields", gbk("07\t071\t甲\r\n07\t072\r\n"),
         failed + "\n文件“dfjhxx.TXT”第 2 行：有 2 个字段，应为 3 个"},
        {"a plan code over its width", gbk("071\t0711\t甲\r\n"),
         failed + "\n文件“dfjhxx.TXT”第 1 行第 1 列（item_126）：文本长 3 字节，超过列宽 2 字节"},
        {"text that is not GBK", "07\t071\t\xff\xfe\r\n",
         failed + "\n文件“dfjhxx.TXT”第 1 行第 3 列（xxmc）：含有无效的 GBK 字节 FF"},
        {"an insert refused half-way", gbk("07\t071\t甲\r\n07\t072\t乙\r\n"),
         failed + "\n保存数据失败（dfjhzdxx 第 2 行）：不收 072",
         "CREATE TRIGGER refuse BEFORE INSERT ON dfjhzdxx WHEN new.item_41_1 = '072' "
         "BEGIN SELECT raise(abort, '不收 072'); END"},
        {"Cancel at the question", gbk("07\t071\t甲\r\n"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        plantest::log_in_as_management(r);
        plantest::add_class(r, "08", "081", "旧分类");
        plantest::add_class(r, "08", "082", "旧分类二");
        if (c.trigger) r.sql(c.trigger);
        fs::path package = zip_package(r, "in", "dfjhxx.zip", c.member);
        importing(r, [&](DriverActions& w) {
            r.d.expect_open_file(package.string());
            w.click("cb_1");
            r.d.expect_box({"系统提示信息", confirm_text, Icon::Exclamation, Buttons::OkCancel,
                            c.outcome.empty() ? 2 : 1, 2});
            if (!c.outcome.empty()) r.d.expect_box({"提示信息", c.outcome, Icon::Exclamation});
            w.click("cb_dr");
            // The package stays unpacked for another try.
            EXPECT_TRUE(w.control("cb_dr").enabled());
        });
        EXPECT_EQ(plantest::classes(r), "08:081=旧分类;08:082=旧分类二");
    }
}

TEST(PlanClassPackage, AChoiceThatDoesNotUnpackLeavesNothingToImport) {
    AppRun r;
    plantest::log_in_as_management(r);
    plantest::add_class(r, "08", "081", "旧分类");
    fs::path good = zip_package(r, "good", "dfjhxx.zip", gbk("07\t071\t甲\r\n"));
    fs::path other = zip_package(r, "other", "dfjhxx.zip", "", "other.txt");
    fs::path wrong = zip_package(r, "wrong", "abc.zip", gbk("07\t071\t甲\r\n"));
    fs::path broken = r.scratch.write("broken/dfjhxx.zip", "PK\x03\x04 not really");
    importing(r, [&](DriverActions& w) {
        EXPECT_FALSE(w.control("cb_dr").enabled());
        // Each failure follows a good unpacking, which it drops.
        auto after_good = [&](const fs::path& next, const std::string& box) {
            r.d.expect_open_file(good.string());
            w.click("cb_1");
            ASSERT_TRUE(w.control("cb_dr").enabled());
            r.d.expect_open_file(next.string());
            r.d.expect_box({"提示信息", box, Icon::Exclamation});
            w.click("cb_1");
            EXPECT_FALSE(w.control("cb_dr").enabled());
            EXPECT_EQ(w.text("st_currpath"), next.parent_path().string() + "/");
        };
        after_good(wrong, "所选文件非信息文件，请重新选择！");
        after_good(other, "文件未被成功解包！\n压缩文件中没有 dfjhxx.txt");
        after_good(broken, "文件未被成功解包！\n压缩文件“" + broken.string() +
                               "”已损坏或不是 zip、ARJ 格式的压缩文件");
        // A cancelled choice empties the path fields and keeps the unpacking.
        r.d.expect_open_file(good.string());
        w.click("cb_1");
        r.d.expect_open_file(std::nullopt);
        w.click("cb_1");
        EXPECT_EQ(w.text("sle_1"), "");
        EXPECT_EQ(w.text("st_currpath"), "");
        EXPECT_TRUE(w.control("cb_dr").enabled());
        r.d.expect_box({"提示信息", "请先选择导入文件", Icon::Exclamation});
        w.click("cb_dr");
    });
    EXPECT_EQ(plantest::classes(r), "08:081=旧分类");
    EXPECT_EQ(names_in(good.parent_path()), std::set<std::string>{"dfjhxx.zip"});
}

TEST(PlanClassPackage, TheExportTellsWhyNothingWasWritten) {
    struct Case {
        const char* what;
        std::function<std::string(AppRun&)> prepare;  // gives the folder typed
        std::string box;  // its text; <out> stands for the scratch folder "out"
        Icon icon;
    };
    const std::string unfit = "，导出的文件中容纳不下，请先在“定义地方课题来源二级分类”中改正";
    const Case cases[] = {
        {"a folder of blanks", [](AppRun&) { return std::string("   "); }, "请选择导出文件目录",
         Icon::Information},
        {"a name holding a tab",
         [](AppRun& r) {
             plantest::add_class(r, "07", "072", "乙\t丙");
             return (r.scratch / "out").string();
         },
         std::string(export_failed) + "二级分类“072”的名称含有制表符" + unfit, Icon::Exclamation},
        {"a name holding a line end",
         [](AppRun& r) {
             plantest::add_class(r, "07", "072", "乙\r\n丙");
             return (r.scratch / "out").string();
         },
         std::string(export_failed) + "二级分类“072”的名称含有回车或换行" + unfit,
         Icon::Exclamation},
        {"a folder that does not exist",
         [](AppRun& r) { return (r.scratch / "out" / "missing").string(); },
         std::string(export_failed) + "文件夹“<out>/missing/”不存在或无法进入", Icon::Exclamation},
        {"the classes could not be read",
         [](AppRun& r) {
             r.sql("ALTER TABLE dfjhzdxx RENAME TO dfjhzdxx_away");
             return (r.scratch / "out").string();
         },
         std::string(export_failed) + "读取数据失败：no such table: dfjhzdxx", Icon::Exclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        plantest::log_in_as_management(r);
        plantest::add_class(r, "07", "071", "甲");
        fs::path out = r.scratch.mkdir("out");
        std::string typed = c.prepare(r);
        std::string box = c.box;
        if (auto at = box.find("<out>"); at != std::string::npos) box.replace(at, 5, out.string());
        exporting(r, [&](DriverActions& w) {
            w.type("sle_1", typed);
            r.d.expect_box({"系统提示信息", box, c.icon});
            w.click("cb_3");
        });
        EXPECT_TRUE(fs::is_empty(out));
    }
}

TEST(PlanClassPackage, TheFolderComesFromTheDriveListOrTheChooser) {
    AppRun r;
    plantest::log_in_as_management(r);
    plantest::add_class(r, "07", "071", "甲");
    fs::path out = r.scratch.mkdir("out");
    exporting(r, [&](DriverActions& w) {
        auto& drives = w.control<rt::ui::ListBox>("lb_2");
        EXPECT_FALSE(drives.visible());
        w.click("cb_1");
        ASSERT_TRUE(drives.visible());
        const auto listed = rt::sys::drives();
        ASSERT_EQ(drives.total_items(), static_cast<int>(listed.size()));
        EXPECT_EQ(drives.text(1), "/");
        for (int i = 2; i <= drives.total_items(); ++i)
            EXPECT_EQ(drives.text(i), listed[static_cast<std::size_t>(i - 1)].path.string() + "/");
        w.choose("lb_2", 1);
        EXPECT_FALSE(drives.visible());
        EXPECT_EQ(w.text("sle_1"), "/");
        // The chooser gives an absolute folder without the trailing separator.
        r.d.expect_folder(out.string() + "/");
        w.click("cb_2");
        EXPECT_EQ(w.text("sle_1"), out.string());
        r.d.expect_box({"系统提示信息", "导出的'地方课题来源二级分类'信息存放在" + out.string() +
                                            "/目录下的dfjhxx.zip文件中。"});
        w.click("cb_3");
    });
    EXPECT_EQ(names_in(out), (std::set<std::string>{"dfjhxx.TXT", "dfjhxx.zip"}));
}

}  // namespace
