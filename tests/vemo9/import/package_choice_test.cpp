// Choosing a record package in the import window: the name tells the sender, only the members
// that the name gives are unpacked into a private folder, and nothing lands in the package's
// folder or the application directory.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>

#include "tests/runtime/archive/raw_zip.h"
#include "tests/vemo9/import/import_fixture.h"
#include "vemo9/export/record_package.h"

namespace {

using importtest::ImportRun;
using rt::ui::Icon;
namespace fs = std::filesystem;

constexpr const char* not_a_package = "所选文件非上报文件，请重新选择！";
constexpr const char* units_only = "成果完成单位只能导入名称为'cgsbqy.zip 或 cgsbqy.arj'的上报包！";

struct Choice {
    const char* name;  // nullptr: the dialog is cancelled
    const char* message;
    const char* dwsx;
    const char* importjgdm;
    bool unpacked;
    bool load_enabled;
};

// The cases run one after the other in one window: what a choice leaves stays for the next.
void run_choices(const std::string& unit_level, const std::vector<Choice>& choices) {
    ImportRun r(unit_level);
    fs::path folder = r.scratch.mkdir("pk");
    for (const char* name :
         {"CGSBQY.ZIP", "Cgsbqy.Arj", "CGSB123.ZIP", "cgsbAbC.zip", "cgsb12.zip", "cgsb1234.zip"})
        importtest::zip(folder, name, {{"readme.txt", "x"}});
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        for (const Choice& c : choices) {
            SCOPED_TRACE(c.name ? c.name : "(cancelled)");
            if (c.message) r.d.expect_box({"提示信息", c.message, Icon::Exclamation});
            std::optional<fs::path> path;
            if (c.name) path = folder / c.name;
            r.choose(path);
            std::string shown = path ? path->string() : "";
            if (path && path->filename().string().find('.') == std::string::npos)
                shown += ".ARJ";  // the dialog's default extension
            EXPECT_EQ(w.sle_1.text(), shown);
            EXPECT_EQ(w.st_currpath.text(), path ? folder.string() + "/" : "");
            EXPECT_EQ(w.dwsx, c.dwsx);
            EXPECT_EQ(w.importjgdm, c.importjgdm);
            EXPECT_EQ(w.st_drwjjb.text(), c.unpacked ? "S" : "");
            EXPECT_EQ(w.cb_dr.enabled(), c.load_enabled);
        }
    });
}

TEST(PackageChoice, AtAManagementOrganisation) {
    run_choices("1", {
                         {"CGSBQY.ZIP", nullptr, "wcdw", "", true, true},
                         {"CGSB123.ZIP", nullptr, "cgjg", "123", true, true},
                         // A completing unit's package keeps the last organisation's code.
                         {"Cgsbqy.Arj", nullptr, "wcdw", "123", true, true},
                         {"cgsbAbC.zip", nullptr, "cgjg", "AbC", true, true},
                         {"cgsb12.zip", not_a_package, "cgjg", "AbC", false, true},
                         {"cgsb1234.zip", not_a_package, "cgjg", "AbC", false, true},
                         // Typed without a dot, the name gets the dialog's ".ARJ".
                         {"cgsb123_zip", not_a_package, "cgjg", "AbC", false, true},
                         {nullptr, nullptr, "cgjg", "AbC", false, true},
                     });
}

TEST(PackageChoice, AtACompletingUnit) {
    run_choices("2", {
                         {"CGSB123.ZIP", units_only, "", "", false, false},
                         {"CGSBQY.ZIP", nullptr, "wcdw", "", true, true},
                         {"cgsbAbC.zip", units_only, "wcdw", "", false, true},
                         {nullptr, units_only, "wcdw", "", false, true},
                         {"Cgsbqy.Arj", nullptr, "wcdw", "", true, true},
                     });
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

TEST(PackageChoice, AHostileArchiveGivesOnlyTheExpectedMembers) {
    ImportRun r("2");
    // The package lies in the application directory itself: nothing of it may land there.
    fs::path zip = r.dir / "cgsbqy.zip";
    rt::archive::testing::write_bytes(
        zip, rt::archive::testing::make_zip({
                 {"../vemo.txt", importtest::record("2024000009", ".", "上一层")},
                 {(r.dir / "cgwcr.txt").string(), "x"},
                 {"sub/vemo.txt", importtest::record("2024000008", ".", "子目录")},
                 {"vemo9.db", "x"},
                 {"vemo9.ini", "x"},
                 {"VEMO.TXT", importtest::record("2024000001", ".", "正常成果")},
                 {"CGWCR.TXT", importtest::person("2024000001", ".")},
                 {"cgwcdw.txt", ""},
                 {"jdwyhmd.txt", ""},
             }));
    const std::set<std::string> before = names_in(r.dir);
    const std::string ini = Scratch::read(r.dir / "vemo9.ini");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        r.choose(zip);
        ASSERT_EQ(w.st_drwjjb.text(), "S");
        r.d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", Icon::Exclamation});
        r.load();
        ASSERT_EQ(w.dw_1.row_count(), 1);
        EXPECT_EQ(w.dw_1.get_item_string(1, "item_3").to_text(), "正常成果");
        EXPECT_EQ(w.dw_3.row_count(), 1);
    });
    EXPECT_EQ(names_in(r.dir), before);
    EXPECT_EQ(Scratch::read(r.dir / "vemo9.ini"), ini);
    EXPECT_GT(fs::file_size(r.dir / "vemo9.db"), 1u);
    EXPECT_FALSE(fs::exists(r.dir.parent_path() / "vemo.txt"));

    // Two members that both give one expected name: nothing is unpacked.
    rt::archive::testing::write_bytes(
        zip, rt::archive::testing::make_zip({{"VEMO.TXT", "a"}, {"vemo.txt", "b"}}));
    std::string reason = vemo9::record_package::open_package(zip).error();
    ASSERT_FALSE(reason.empty());
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        r.d.expect_box({"提示信息", "文件未被成功解包！\n" + reason, Icon::Exclamation});
        r.choose(zip);
        EXPECT_EQ(w.st_drwjjb.text(), "");
        EXPECT_FALSE(w.cb_dr.enabled());
    });
    EXPECT_EQ(names_in(r.dir), before);

    // An expected member refused for its folder part is named, not taken for one missing.
    rt::archive::testing::write_bytes(
        zip, rt::archive::testing::make_zip({
                 {"../vemo.TXT", importtest::record("2024000009", ".", "上一层")},
                 {"CGWCR.TXT", importtest::person("2024000009", ".")},
                 {"cgwcdw.txt", ""},
                 {"jdwyhmd.txt", ""},
             }));
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        r.choose(zip);
        r.d.expect_box({"提示信息", "数据导入失败!\n成员“../vemo.TXT”含路径或为链接，已拒绝",
                        Icon::Exclamation});
        r.load();
        EXPECT_EQ(w.dw_3.row_count(), 0);
    });
}

// A package of one record member of 1,000 MiB, zipped to some megabytes: refused at its
// choice with the bound in the message, before anything is read into memory or stored.
TEST(PackageChoice, AMemberOverItsBoundIsRefusedAndNothingIsStored) {
    if (std::system("test -x /usr/bin/python3") != 0)
        GTEST_SKIP() << "/usr/bin/python3 makes the archive";
    ImportRun r("2");
    fs::path zip = r.scratch.mkdir("pk") / "cgsbqy.zip";
    fs::path make = r.scratch.write(
        "make.py",
        "import sys, zipfile\n"
        "line = ('2024000001\\t.\\t' + '甲' * 100 + '\\t' * 134 + '\\r\\n').encode('gbk')\n"
        "info = zipfile.ZipInfo('vemo.TXT')\n"
        "info.compress_type = zipfile.ZIP_DEFLATED\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    with z.open(info, 'w', force_zip64=True) as f:\n"
        "        for i in range((1000 << 20) // (len(line) * 1000) + 1):\n"
        "            f.write(line * 1000)\n");
    ASSERT_EQ(
        std::system(("/usr/bin/python3 '" + make.string() + "' '" + zip.string() + "'").c_str()),
        0);
    ASSERT_LT(fs::file_size(zip), 64u << 20);
    const std::vector<std::string> tables = {"vemo", "cgwcr", "unit_ready", "vemo_dmtj"};
    r.sql("INSERT INTO unit_ready (unitcode, item_9) VALUES ('1109999000', '旧')");
    const std::string before = importtest::tables(r, tables);
    const auto start = std::chrono::steady_clock::now();
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        r.d.expect_box({"提示信息",
                        "文件未被成功解包！\n压缩文件“" + zip.string() +
                            "”中的成员“vemo.TXT”超过 512 MB 的大小上限，已拒绝",
                        Icon::Exclamation});
        r.choose(zip);
        EXPECT_EQ(w.st_drwjjb.text(), "");
        EXPECT_FALSE(w.cb_dr.enabled());  // nothing to load
        EXPECT_EQ(w.dw_1.row_count(), 0);
    });
    // Refused from the member's stated size, without unpacking it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(importtest::tables(r, tables), before);
}

}  // namespace
