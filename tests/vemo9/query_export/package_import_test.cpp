// The package of a query result is a record package like any other: the import window of a
// second installation loads it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/vemo9/import/import_fixture.h"
#include "tests/vemo9/query_export/query_export_fixture.h"

namespace {

using namespace exporttest;

// Exports two marked records from one application run and loads the archive in a second one, which
// shows that the package needs nothing from the run that made it. Both runs are registered at
// level 2, hence the archive name without a code.
TEST(QueryPackageImport, TheImportWindowOfAnotherInstallationLoadsIt) {
    fs::path package;
    AppRun r;
    r.register_as("2");
    r.start_and_log_in();
    store(r, {record("A", 1, "1"), record("B", 2, "1")});
    store_unit(r, "A");
    const fs::path out = r.scratch.mkdir("out");
    in_query_window(r, [&](Window&) {
        retrieve(r);
        in_export(r, [&](Window&) {
            set_target(r, out.string());
            close_note(r);
            r.d.at("w_query_sjdc").click("cb_3");
        });
    });
    package = out / "cgsbqy.zip";
    ASSERT_TRUE(fs::exists(package));

    importtest::ImportRun other("2");
    other.with_window([&](vemo9::w_sjdr_copy& w) {
        other.choose(package);
        other.d.expect_box(
            {"提示信息", "数据导入成功!请排重后，再进行存储!!!", rt::ui::Icon::Exclamation});
        other.load();
        ASSERT_EQ(w.dw_1.row_count(), 2);
        std::set<std::string> names;
        for (long row = 1; row <= 2; ++row)
            names.insert(w.dw_1.get_item_string(row, "item_3").to_text());
        EXPECT_EQ(names, (std::set<std::string>{"A", "B"}));
        // Each record brings one unit, two persons, one committee member and one patent, so two
        // records give 10 child rows. The sum does not tell which grid holds which kind.
        EXPECT_EQ(w.dw_3.row_count() + w.dw_2.row_count() + w.dw_4.row_count() + w.dw_5.row_count(),
                  10);
    });
}

}  // namespace
