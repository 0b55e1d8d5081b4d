// Loading an unpacked record package into the import window's grids: which members must give
// rows, what fails the load and with which message, the marks, the count line and the buttons.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>

#include "tests/vemo9/import/import_fixture.h"
#include "vemo9/export/record_package.h"

namespace {

using importtest::ImportRun;
using importtest::Members;
using rt::ui::Buttons;
using rt::ui::Icon;
namespace fs = std::filesystem;
namespace rp = vemo9::record_package;

// Success comes in the same kind of box as a failure, with the same title and icon, so the tests
// tell the two apart by this text.
constexpr const char* loaded_text = "数据导入成功!请排重后，再进行存储!!!";

// A completing unit's package of two records with a row in every other member.
std::map<std::string, std::string> unit_package() {
    using namespace importtest;
    // The rows hang together by record number: both records have a person, the co-unit and the
    // patent belong to 2024000001, the committee member to 2024000002. Loaded unchanged, this
    // gives the grids 2, 1, 2, 1, 1, 1 and 1 rows, the baseline that the load cases vary.
    return {
        {"vemo.txt",
         record("2024000001", ".", "甲成果", "1") + record("2024000002", ".", "乙成果", "3")},
        {"cgwcdw.txt", co_unit("2024000001", ".")},
        {"cgwcr.txt", person("2024000001", ".") + person("2024000002", ".")},
        {"jdwyhmd.txt", member("2024000002", ".")},
        {"zlqk.txt", patent("2024000001", ".")},
        {"unit.txt", unit("1100001000", "第一研究所")},
        {"expert.txt", expert("1100001000")},
    };
}

// Taking a map means that no member name can occur twice in the archive. A second call with the
// same folder and name has to replace the earlier package, as the loop over the load cases relies
// on it.
fs::path write_package(const fs::path& folder, const std::string& name,
                       const std::map<std::string, std::string>& members) {
    return importtest::zip(folder, name, Members(members.begin(), members.end()));
}

// One variation of unit_package() and the state the window must be in after loading it.
struct LoadCase {
    const char* name;
    // An empty string is a different case from nullopt: the member is then in the archive with no
    // bytes, and several members fail only when they are absent.
    std::map<std::string, std::optional<std::string>> changes;  // nullopt: the member is absent
    const char* message;  // nullptr: the reason of the malformed units member follows
    bool ok;
    // Follows the presence of the patents member, not its rows: an empty zlqk.txt gives true with
    // 0 rows in dw_5, an absent one gives false.
    bool zlqk_exist;
    std::array<long, 7> rows;  // dw_1 to dw_5, dw_unit, dw_unitexpert
};

// Tells members that must give rows (records, persons) from those that must merely be present
// (co-units, committee) and those that may be absent (patents, units, experts). A failure in one
// member does not keep the others from their grids, which is why failing cases still expect rows.
TEST(PackageLoad, MembersDecideTheOutcome) {
    const std::string bad_unit = importtest::line(std::vector<std::string>(27, "x"));
    // The key is the number together with the second field, here "2024000001" and "."; the
    // differing names do not make the records distinct. Both rows are still in dw_1 when the load
    // reports the repeat.
    const std::string twice = importtest::record("2024000001", ".", "甲成果") +
                              importtest::record("2024000001", ".", "甲成果的重复");
    const std::vector<LoadCase> cases = {
        {"whole package", {}, loaded_text, true, true, {2, 1, 2, 1, 1, 1, 1}},
        {"records empty",
         {{"vemo.txt", ""}},
         "数据导入失败：成果表为空",
         false,
         true,
         {0, 1, 2, 1, 1, 1, 1}},
        {"records missing",
         {{"vemo.txt", std::nullopt}},
         "数据导入失败：成果表为空",
         false,
         true,
         {0, 1, 2, 1, 1, 1, 1}},
        {"persons empty",
         {{"cgwcr.txt", ""}},
         "数据导入失败：成果完成人表为空",
         false,
         true,
         {2, 1, 0, 1, 1, 1, 1}},
        {"co-units missing",
         {{"cgwcdw.txt", std::nullopt}},
         "数据导入失败!",
         false,
         true,
         {2, 0, 2, 1, 1, 1, 1}},
        {"co-units empty", {{"cgwcdw.txt", ""}}, loaded_text, true, true, {2, 0, 2, 1, 1, 1, 1}},
        {"committee missing",
         {{"jdwyhmd.txt", std::nullopt}},
         "数据导入失败!",
         false,
         true,
         {2, 1, 2, 0, 1, 1, 1}},
        {"committee empty", {{"jdwyhmd.txt", ""}}, loaded_text, true, true, {2, 1, 2, 0, 1, 1, 1}},
        {"patents absent",
         {{"zlqk.txt", std::nullopt}},
         loaded_text,
         true,
         false,
         {2, 1, 2, 1, 0, 1, 1}},
        {"patents empty", {{"zlqk.txt", ""}}, loaded_text, true, true, {2, 1, 2, 1, 0, 1, 1}},
        {"units and experts absent",
         {{"unit.txt", std::nullopt}, {"expert.txt", std::nullopt}},
         loaded_text,
         true,
         true,
         {2, 1, 2, 1, 1, 0, 0}},
        {"malformed unit line",
         {{"unit.txt", bad_unit}},
         nullptr,
         false,
         true,
         {2, 1, 2, 1, 1, 0, 1}},
        {"record key twice",
         {{"vemo.txt", twice}},
         "数据导入失败!\n成果表中系统登记号重复：2024000001（.）",
         false,
         true,
         {2, 1, 2, 1, 1, 1, 1}},
    };
    // All cases share this run and its database, while each opens a window of its own. Rows left
    // in a table by one case would therefore be seen by the next.
    ImportRun r("2");
    fs::path folder = r.scratch.mkdir("pk");
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto members = unit_package();
        // For example {"vemo.txt", ""} keeps the member with no content, while {"vemo.txt",
        // nullopt} takes it out of the archive. Members that are not listed keep their rows from
        // unit_package().
        for (const auto& [m, bytes] : c.changes) {
            if (bytes)
                members[m] = *bytes;
            else
                members.erase(m);
        }
        fs::path zip = write_package(folder, "cgsbqy.zip", members);
        std::string message = c.message ? c.message : "";
        // The expected text is taken from the package reader itself by loading the same member
        // into a separate DataWindow. Its wording may change without breaking this case, as long
        // as it names unit.txt and the first line.
        if (!c.message) {
            rt::dw::DataWindow units("d_unit_ready");
            std::string reason = rp::open_package(zip).load(rp::Member::Units, units).error;
            EXPECT_NE(reason.find("unit.txt"), std::string::npos) << reason;
            EXPECT_NE(reason.find("第 1 行"), std::string::npos) << reason;
            message = "数据导入失败!\n" + reason;
        }
        // A stale row to be cleared. Without it the count of 0 after the load would hold even if
        // the load never touched the table.
        r.sql("INSERT INTO unit_ready (unitcode, item_9) VALUES ('1109999000', '旧')");
        r.with_window([&](vemo9::w_sjdr_copy& w) {
            r.choose(zip);
            r.d.expect_box({"提示信息", message, Icon::Exclamation});
            r.load();
            EXPECT_EQ(w.zlqk_exist, c.zlqk_exist);
            std::array<long, 7> rows = {w.dw_1.row_count(),         w.dw_2.row_count(),
                                        w.dw_3.row_count(),         w.dw_4.row_count(),
                                        w.dw_5.row_count(),         w.dw_unit.row_count(),
                                        w.dw_unitexpert.row_count()};
            EXPECT_EQ(rows, c.rows);
            // After a failure the user can choose another package or load again; after a success
            // both buttons are off and the follow-up steps are on instead.
            EXPECT_EQ(w.cb_1.enabled(), !c.ok);
            EXPECT_EQ(w.cb_dr.enabled(), !c.ok);
            for (const char* step : {"cb_pc", "cb_del", "cb_tmfg", "cb_upyear"})
                EXPECT_EQ(w.control(step).enabled(), c.ok) << step;
            // Saving stays disabled even after a success: the message asks for the duplicate check
            // first.
            EXPECT_FALSE(w.cb_save.enabled());
            EXPECT_FALSE(w.st_dr.visible());
            // Holds for failed loads too. After a success the package's unit is in dw_unit but not
            // in this table, so loading does not store it.
            EXPECT_EQ(r.value("SELECT count(*) FROM unit_ready").as_long(), 0);
            // Leaves the window callback of this case only; the loop goes on with the next one.
            if (!c.ok) return;
            // Newest number first; neither exported nor stored here; the cursor in the name.
            EXPECT_EQ(w.dw_1.get_item_string(1, "item_4").to_text(), "2024000002");
            for (long row = 1; row <= w.dw_1.row_count(); ++row) {
                EXPECT_EQ(w.dw_1.get_item_string(row, "item_sjdc").to_text(), "0");
                EXPECT_EQ(w.dw_1.get_item_string(row, "item_sjdr").to_text(), "0");
            }
            EXPECT_EQ(w.dw_1.get_row(), 1);
            EXPECT_EQ(w.dw_1.get_column_name(), "item_3");
            EXPECT_EQ(r.s.focused_control(), &w.dw_1);
            for (long row = 1; row <= w.dw_unit.row_count(); ++row)
                EXPECT_EQ(w.dw_unit.get_item_string(row, "bz"), rt::Value(std::string()));
        });
    }
}

TEST(PackageLoad, TheCountLineNamesEachCategory) {
    struct Count {
        // One entry for each record, in file order; the record numbers are made from the position.
        std::vector<std::string> categories;
        const char* line;
    };
    // In the first set ten records have "1", one has "3" and one has "2", giving 12 = 10 + 1 + 1.
    // In the second, three records give a total of 3 while the named categories add up to 2.
    const Count counts[] = {
        {{"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "3", "2"},
         "总共导入：12   其中：应用成果：10基础理论：1软科学：1"},
        // An empty category counts in the total only.
        {{"1", "", "2"}, "总共导入：3   其中：应用成果：1基础理论：0软科学：1"},
    };
    ImportRun r("2");
    fs::path folder = r.scratch.mkdir("pk");
    for (const Count& c : counts) {
        auto members = unit_package();
        std::string records;
        std::string persons;
        for (std::size_t i = 0; i < c.categories.size(); ++i) {
            std::string serial = std::to_string(i + 1);
            // Pads the serial to six digits, so 1 gives 2024000001 and 12 gives 2024000012. The
            // subtraction is unsigned, so a serial must not have more than six digits.
            std::string key = "2024" + std::string(6 - serial.size(), '0') + serial;
            records += importtest::record(key, ".", "成果" + std::to_string(i), c.categories[i]);
            // The persons member must not be empty, or the load would fail before its count line
            // could be checked. The other members keep numbers 1 and 2, which both sets contain.
            persons += importtest::person(key, ".");
        }
        members["vemo.txt"] = records;
        members["cgwcr.txt"] = persons;
        fs::path zip = write_package(folder, "cgsbqy.zip", members);
        r.with_window([&](vemo9::w_sjdr_copy& w) {
            r.choose(zip);
            // The note is visible only while the load runs and is hidden again when it returns, so
            // it has to be sampled at the repaints in between.
            bool note_shown = false;
            r.d.on_repaint([&] { note_shown = note_shown || w.st_dr.visible(); });
            r.d.expect_box({"提示信息", loaded_text, Icon::Exclamation});
            r.load();
            // The handler refers to note_shown and w, which end with this callback, while r lives
            // on for the next set; it must be removed here.
            r.d.on_repaint({});
            EXPECT_TRUE(note_shown);
            EXPECT_FALSE(w.st_dr.visible());
            EXPECT_EQ(w.sle_2.text(), c.line);
        });
    }
}

TEST(PackageLoad, AFailedLoadLeavesNothingForTheNextPackage) {
    ImportRun r("2");
    // Both packages must be called cgsbqy.zip, so they need separate folders to exist side by
    // side.
    fs::path first_folder = r.scratch.mkdir("first");
    fs::path second_folder = r.scratch.mkdir("second");
    auto failing = unit_package();
    failing["cgwcr.txt"] = "";
    fs::path first = write_package(first_folder, "cgsbqy.zip", failing);
    auto good = unit_package();
    // Every member with a record number gets the new one, so a row left from the first package
    // would show in any of the five grids checked below.
    good["vemo.txt"] = importtest::record("2025000007", ".", "新成果");
    good["cgwcdw.txt"] = importtest::co_unit("2025000007", ".");
    good["cgwcr.txt"] = importtest::person("2025000007", ".");
    good["jdwyhmd.txt"] = importtest::member("2025000007", ".");
    good["zlqk.txt"] = importtest::patent("2025000007", ".");
    fs::path second = write_package(second_folder, "cgsbqy.zip", good);
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        r.choose(first);
        r.d.expect_box({"提示信息", "数据导入失败：成果完成人表为空", Icon::Exclamation});
        r.load();
        EXPECT_EQ(w.dw_2.row_count(), 1);
        // The member files stay: the same package can be loaded again.
        r.d.expect_box({"提示信息", "数据导入失败：成果完成人表为空", Icon::Exclamation});
        // The count of 1 for dw_2 after this second try shows that a load replaces the rows of the
        // failed one; appending would give 2.
        r.load();
        EXPECT_EQ(w.dw_2.row_count(), 1);

        r.choose(second);
        r.d.expect_box({"提示信息", loaded_text, Icon::Exclamation});
        r.load();
        for (rt::dw::DataWindowControl* dw : {&w.dw_1, &w.dw_2, &w.dw_3, &w.dw_4, &w.dw_5}) {
            ASSERT_EQ(dw->row_count(), 1) << dw->data_object();
            EXPECT_EQ(dw->get_item_string(1, "item_4").to_text(), "2025000007");
        }
    });
    // Nothing was unpacked into the packages' folders.
    for (const fs::path& folder : {first_folder, second_folder})
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Memory that runs out while a package loads, in a child whose address space is bounded: the
// box says so in the user's words, the grids are emptied and another package can be chosen.
TEST(PackageLoad, MemoryThatRunsOutEmptiesTheGrids) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the bound";
#endif
    ImportRun r("2");
    // 64 MB of records empty but for a few fields: some 400,000 rows, which alone take more
    // than the 64 MB the child is given beyond what it holds already.
    const std::string line = importtest::record("2024000000", ".", "");
    std::string records;
    // The remainder keeps the number within 2024000000 to 2024999999, always ten digits, so each
    // replacement fits the field and the line length does not change. Numbers would repeat only
    // after a million rows.
    for (int i = 0; records.size() < (64u << 20); ++i)
        records += std::string(line).replace(line.find("2024000000"), 10,
                                             std::to_string(2024000000 + i % 1000000));
    fs::path zip = write_package(r.scratch.mkdir("pk"), "cgsbqy.zip",
                                 {{"vemo.txt", records}, {"cgwcr.txt", ""}});
    records = {};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        // Choosing, and with it unpacking, happens before the child is bounded, so the memory can
        // run out only in the load.
        r.choose(zip);
        ASSERT_EQ(w.st_drwjjb.text(), "S");
        // The limit must not hit the test process, so the load runs in a child that reports by
        // exit code: 3 when the bound could not be set, 2 for a wrong window state, 1 when the
        // dialog script did not finish as expected, 0 for success.
        int code = childtest::run([&] {
            long vm_kib = 0;
            std::ifstream status("/proc/self/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("VmSize:", 0) == 0) vm_kib = std::stol(line.substr(7));
            // RLIMIT_AS counts the whole address space, so the present size is added to the
            // allowance. The sum is in KiB and the last shift makes it bytes: 100,000 KiB in use
            // gives 165,536 KiB, or 169,508,864 bytes.
            rlimit bound{static_cast<rlim_t>(vm_kib + (64 << 10)) << 10, RLIM_INFINITY};
            if (vm_kib == 0 || ::setrlimit(RLIMIT_AS, &bound) != 0) return 3;
            r.d.expect_script_error(rt::ui::out_of_memory_text);
            r.load();
            // Has to be checked inside the child, since the parent's window never sees this load.
            if (w.dw_1.row_count() != 0 || !w.cb_1.enabled() || w.st_dr.visible()) return 2;
            return r.d.finish() ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
    });
}

TEST(PackageLoad, RefusalsBeforeLoading) {
    ImportRun r("2");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        // "导入" is enabled only by an unpack; a blank path and a missing mark are refused.
        w.cb_dr.enabled(true);
        r.d.expect_box({"提示信息", "请先选择导入文件", Icon::Exclamation});
        r.load();
        // Now there is a path but still no mark of an unpack, so the second refusal is reached.
        // The first load lacked both and reported the path, which is thus checked first.
        w.sle_1.text("/tmp/cgsbqy.zip");
        r.d.expect_box({"提示信息", "文件未被成功解包，不能进行导入操作", Icon::Exclamation});
        r.load();
        EXPECT_EQ(w.dw_1.row_count(), 0);
    });
}

TEST(PackageLoad, AFailedEmptyingOfTheUnitStagingTableEndsTheLoad) {
    ImportRun r("2");
    fs::path zip = write_package(r.scratch.mkdir("pk"), "cgsbqy.zip", unit_package());
    // Choosing the package still works without the table; the error comes at the load, with the
    // database's own text in the box.
    r.sql("DROP TABLE unit_ready");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        r.choose(zip);
        r.d.expect_box({"提示信息", "数据导入失败!\nno such table: unit_ready", Icon::Exclamation});
        r.load();
        EXPECT_TRUE(w.cb_1.enabled());
        EXPECT_FALSE(w.cb_pc.enabled());
    });
}

// At a management organisation: the picker first, then the merge question or the refusal.
TEST(PackageLoad, TheOwningInstitutionComesFirst) {
    ImportRun r("1");
    // The institution that the picker offers. Its code and name come back in the merge question
    // and in the window's fields at the end.
    r.sql("INSERT INTO userlist (unit_code, unit_name) VALUES ('ABC', '甲研究所')");
    fs::path folder = r.scratch.mkdir("pk");
    auto members = unit_package();
    fs::path unit_zip = write_package(folder, "cgsbqy.zip", members);
    std::map<std::string, std::string> org;
    // Renames the members to what an organisation's package holds: a stem, partly shortened, then
    // the code from the archive's name. So vemo.txt becomes vemoabc.TXT, cgwcdw.txt becomes
    // cgdwabc.TXT and expert.txt becomes expabc.TXT.
    for (const auto& [m, bytes] : members) {
        std::string stem = m.substr(0, m.find('.'));
        std::map<std::string, std::string> stems = {
            {"cgwcdw", "cgdw"}, {"jdwyhmd", "jdmd"}, {"expert", "exp"}};
        if (stems.count(stem)) stem = stems[stem];
        org[stem + "abc.TXT"] = bytes;
    }
    fs::path org_zip = write_package(folder, "cgsbabc.zip", org);
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        // A completing unit's package: the own organisation, chosen as it is highlighted.
        r.choose(unit_zip);
        r.d.expect_box({"提示信息", loaded_text, Icon::Exclamation});
        r.load();
        EXPECT_EQ(w.st_wcdw.text(), "110");
        EXPECT_EQ(w.dw_1.row_count(), 2);
    });
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        // The picker closed by its close box: no unit is chosen, whatever an earlier one left.
        w.st_wcdw.text("110");
        r.choose(unit_zip);
        r.d.expect_box({"系统提示信息", "必须选择成果归属单位", Icon::Information});
        // The picker is open while the load is still running, so it is driven from this callback;
        // the refusal box must be expected beforehand because it appears before the load returns.
        r.load([&](rt::ui::Window&) { r.d.at("w_jgxz").close_box(); });
        EXPECT_EQ(w.st_wcdw.text(), "");
        EXPECT_EQ(w.dw_1.row_count(), 0);

        // An organisation's package merged into another code asks first; Cancel ends it.
        r.choose(org_zip);
        const std::string question = "是否将代码为abc机构的成果归并到甲研究所(代码为：ABC)";
        // Codes abc and ABC differ only in case and still count as different, so the question is
        // asked. The 2 after the buttons answers Cancel; the later expectation has 1 there for OK.
        r.d.expect_box({"系统提示信息", question, Icon::Exclamation, Buttons::OkCancel, 2, 2});
        r.load();
        EXPECT_EQ(w.dw_1.row_count(), 0);
        EXPECT_TRUE(w.cb_1.enabled());
        // No institution chosen for an organisation's package.
        r.d.expect_box({"系统提示信息", "必须选择成果归属单位", Icon::Information});
        // Leaving the picker without a choice ends the load before the merge question, so that box
        // is not expected here.
        r.load([&](rt::ui::Window&) { r.d.at("w_jgxz").click("cb_2"); });
        // OK loads the members that the archive's name gives.
        r.d.expect_box({"系统提示信息", question, Icon::Exclamation, Buttons::OkCancel, 1, 2});
        r.d.expect_box({"提示信息", loaded_text, Icon::Exclamation});
        r.load();
        EXPECT_EQ(w.dw_1.row_count(), 2);
        // The window keeps the code of the chosen institution, not the abc of the package.
        EXPECT_EQ(w.st_jgdm.text(), "ABC");
        EXPECT_EQ(w.st_jgmc.text(), "甲研究所");
    });
}

}  // namespace
