// Choosing a record package in the import window: the name tells the sender, only the members
// that the name gives are unpacked into a private folder, and nothing lands in the package's
// folder or the application directory.
#include <gtest/gtest.h>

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
}

}  // namespace
