// "生成数据库文件": the file set by registration and target, the tables as an independent
// dBASE reader sees them, the staging table vemodbf, and failures that leave no half-written
// file, no completion message and vemodbf as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "runtime/base/decimal.h"
#include "runtime/base/gbk.h"
#include "runtime/dw/datawindow.h"
#include "tests/vemo9/query_export/query_export_fixture.h"
#include "vemo9/export/record_package.h"

namespace {

using namespace exporttest;

// Drives the dBASE export through the application's windows and judges it by what is left on disk
// and in the database. A test registers an AppRun, logs in, stores records and names a target
// folder; the export then runs from the result grid with its closing box announced beforehand.
// Results are read back by separate routes: directory listings, a Python reader for the tables, a
// DataWindow for the text file, and one string condensed from the staging table.
std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

const std::string done = "导出完成！！！";

// Exports the marked rows of 2024 by "生成数据库文件" into `target`; `box` is what ends it.
void export_dbase(AppRun& r, const std::string& target, const rt::ui::ExpectedBox& box) {
    // The box is announced before the click because the click runs the export to its end, and the
    // box comes up while it runs.
    in_query_window(r, [&](Window&) {
        retrieve(r);
        in_export(r, [&](Window&) {
            set_target(r, target);
            r.d.expect_box(box);
            r.d.at("w_query_sjdc").click("cb_5");
        });
    });
}

// Condenses the staging table to "name=marks" pairs in key order; the inner select sorts before
// group_concat joins. The coalesce calls matter: without them one NULL mark would make the whole
// pair NULL, and group_concat would silently drop that row. A row with both marks unset therefore
// reads "旧=", one with both cleared reads "甲=00".
std::string vemodbf(AppRun& r) {
    return r
        .value(
            "SELECT group_concat(item_3 || '=' || coalesce(item_sjdr, '') || coalesce(item_sjdc, "
            "''), ';') FROM "
            "(SELECT item_3, item_sjdr, item_sjdc FROM vemodbf ORDER BY item_4)")
        .to_text();
}

TEST(QueryDBase, FileSetByRegistrationAndTarget) {
    struct Case {
        const char* name;
        const char* level;  // nullptr: no userid row
        bool app_dir;       // the target is the application directory, through a link
        bool existing;      // files of the output names are there already
        std::set<std::string> files;
    };
    // For an organisation the code 110 goes into each name; the unit set below carries no code and
    // also uses other stems, such as cgwcdw for cgdw.
    const std::set<std::string> organisation = {"vemo110.TXT", "cgdw110.DBF", "cgwcr110.DBF",
                                                "jdmd110.DBF", "zlqk110.DBF", "vemo110.dbf",
                                                "vemo110.dbt"};
    const std::set<std::string> unit = {"vemo.TXT", "cgwcdw.DBF", "cgwcr.DBF", "jdwyhmd.DBF",
                                        "zlqk.DBF", "vemo.dbf",   "vemo.dbt"};
    // The application directory case differs from the first in the main table alone: it is
    // expected as vemo.dbf and vemo.dbt, while the other five names keep the code.
    const std::vector<Case> cases = {
        {"organisation", "1", false, false, organisation},
        {"completing unit", "2", false, false, unit},
        {"no registration row", nullptr, false, true, unit},
        {"organisation into the application directory",
         "1",
         true,
         false,
         {"vemo110.TXT", "cgdw110.DBF", "cgwcr110.DBF", "jdmd110.DBF", "zlqk110.DBF", "vemo.dbf",
          "vemo.dbt"}},
        {"files replaced", "1", false, true, organisation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        // Registration and login are done at level 1 in each case and the userid row is changed
        // only afterwards, so the expected names hold only if the export goes by the row as it
        // stands when it runs.
        r.register_as("1");
        r.start_and_log_in();
        store(r, {record("A", 1, "1")});
        if (!c.level)
            r.sql("DELETE FROM userid");
        else if (std::string(c.level) != "1")
            r.sql("UPDATE userid SET unit_level = ?", {rt::Value(c.level)});
        fs::path out = r.scratch.mkdir("out");
        // The window is given the link's path while the checks use the real directory. A plain
        // comparison of path strings would not recognise the application directory here.
        if (c.app_dir) {
            fs::create_directory_symlink(r.dir, r.scratch.path() / "link");
            out = r.dir;
        }
        // Taken before the export because the application directory has files of its own; the
        // checks below work on the difference.
        const auto app_before = listing(r.dir);
        if (c.existing)
            for (const auto& f : c.files)
                std::ofstream(out / f) << "old";
        export_dbase(r, c.app_dir ? (r.scratch.path() / "link").string() : out.string(),
                     {tip, done});
        if (c.app_dir) {
            auto added = listing(r.dir);
            for (const auto& f : app_before)
                added.erase(f);
            EXPECT_EQ(added, c.files);
        } else {
            // Exact equality of sets, so a surplus or leftover file fails as much as a missing
            // one.
            EXPECT_EQ(listing(out), c.files);
            EXPECT_EQ(listing(r.dir), app_before);
        }
        // bytes_of gives an empty string for a file that does not exist, which also differs from
        // "old"; presence is proved by the set comparisons above, this loop only shows that old
        // content is gone.
        for (const auto& f : c.files)
            EXPECT_NE(bytes_of(out / f), "old") << f;
    }
}

TEST(QueryDBase, TablesAsADBaseReaderSeesThem) {
    if (!have_dbfread()) GTEST_SKIP() << "/usr/bin/python3 with python3-dbfread is needed";
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    std::string long_text;
    // Each round adds 23 bytes in UTF-8, so the loop stops after 27 rounds at 621 bytes. In GBK
    // that is 432 bytes, still too long for a character field, hence the memo column.
    while (long_text.size() <= 600)
        long_text += "第一行成果简介\r\n";
    // Fills ITEM_127, a C 80 field, to its last byte, so a value cut one short would show.
    const std::string item_127(80, 'x');
    Record a = record("甲", 1, "1");
    a.columns = {{"item_13", rt::Value(long_text)},
                 {"item_151", rt::Value(*rt::Decimal::parse("12.50"))},
                 {"item_127", rt::Value(item_127)}};
    Record b = record("乙", 2, "1");
    // Neither record has a patent, which makes the patents table the empty one checked further
    // down.
    b.patents = 0;
    a.patents = 0;
    store(r, {a, b});
    const fs::path out = r.scratch.mkdir("out");
    export_dbase(r, out.string(), {tip, done});

    const fs::path work = r.scratch.mkdir("work");
    auto table = read_dbase(out / "vemo110.dbf", work);
    // One header line, 137 field lines and two record lines; the fields are entries 1 to 137 and
    // the first record is entry 138.
    ASSERT_EQ(table.size(), 1u + 137u + 2u);
    // Version 83 hex marks a dBASE III table with a memo file; the child tables, which have no
    // memo, carry 03.
    EXPECT_EQ(table[0], "v=83 n=2");
    std::vector<std::string> fields(table.begin() + 1, table.begin() + 138);
    // dBASE field names hold at most ten characters, so longer column names arrive cut, as in
    // PATENT_TYP. CGTXXS_QT1 and CGTXXS_QT2 are names of their own, because their columns would be
    // cut to the same ten characters.
    for (const char* f : {"ITEM_121 D 8 0", "ITEM_13 M 10 0", "ITEM_151 N 11 2", "ITEM_127 C 80 0",
                          "ITEM_45 N 11 0", "ITEM_CHECK C 1 0", "OUTCOMEBEL C 10 0",
                          "TLINKMANEM C 80 0", "CGTXXS_QT1 C 40 0", "CGTXXS_QT2 C 40 0",
                          "PATENT_TYP C 6 0", "TLINKMANTE C 50 0", "ITEM_SJDR C 1 0"})
        EXPECT_NE(std::find(fields.begin(), fields.end(), f), fields.end()) << f;
    std::set<std::string> names;
    for (const auto& f : fields)
        names.insert(f.substr(0, f.find(' ')));
    // As many distinct names as fields means that no two columns collided when cut to ten
    // characters.
    EXPECT_EQ(names.size(), 137u);
    const std::string& first = table[138];
    // These are Python repr forms: 12.50 comes back as the float 12.5, an empty value as None, and
    // the line break in the memo as visible escapes, which keeps a record on one line.
    const std::vector<std::string> values = {"'甲'", "12.5", "'" + item_127 + "'", "None",
                                             "'第一行成果简介\\r\\n"};
    for (const std::string& v : values)
        EXPECT_NE(first.find(v), std::string::npos) << v;
    // The long text must stand in the memo file in one unbroken GBK run.
    EXPECT_NE(bytes_of(out / "vemo110.dbt").find(rt::gbk::encode(long_text)), std::string::npos);

    auto persons = read_dbase(out / "cgwcr110.DBF", work);
    // Guards the two index accesses below; the exact size of 1 header, 11 fields and 4 persons,
    // two for each record, is checked after them.
    ASSERT_GE(persons.size(), 12u);
    EXPECT_EQ(persons[0], "v=03 n=4");
    EXPECT_EQ(persons[1], "ITEM_4 C 10 0");
    EXPECT_EQ(persons.size(), 1u + 11u + 4u);
    auto patents = read_dbase(out / "zlqk110.DBF", work);
    ASSERT_FALSE(patents.empty());
    // A table without rows is still written, with its full set of fields.
    EXPECT_EQ(patents[0], "v=03 n=0");
    EXPECT_NE(std::find(patents.begin(), patents.end(), "PATENT_NAM C 140 0"), patents.end());

    rt::dw::DataWindow text(
        vemo9::record_package::reader_layout(vemo9::record_package::Member::Records));
    ASSERT_EQ(text.import_file(out / "vemo110.TXT"), 2) << text.file_error();
    // Row 1 gives back the complete text, so its embedded line breaks did not split the record on
    // import.
    EXPECT_EQ(text.get_item(1, "item_13").to_text(), long_text);
    EXPECT_EQ(text.get_item(1, "item_sjdr").to_text() + text.get_item(1, "item_sjdc").to_text(),
              "00");
    EXPECT_EQ(vemodbf(r), "甲=00;乙=00");
    // Both records go out with marks 0 and 0 while vemo still holds 1: the marks are cleared in
    // the exported rows, not in the stored ones.
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo WHERE item_sjdr = '1'").as_long(), 2);
}

TEST(QueryDBase, ASecondExportReplacesTheStagingRows) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    store(r, {record("A", 1, "1"), record("B", 2, "1")});
    const fs::path out = r.scratch.mkdir("out");
    in_query_window(r, [&](Window& q) {
        retrieve(r);
        // The first pass marks only A and the second only B. The marks are set in the grid and not
        // saved, so the export has to take them from there. If the second run added to the staging
        // table, the result would be "A=00;B=00".
        for (long second : {1L, 0L}) {
            grid(q).set_item(1, "item_sjdr", rt::Value(second ? "1" : "0"));
            grid(q).set_item(2, "item_sjdr", rt::Value(second ? "0" : "1"));
            in_export(r, [&](Window&) {
                set_target(r, out.string());
                r.d.expect_box({tip, done});
                r.d.at("w_query_sjdc").click("cb_5");
            });
        }
    });
    EXPECT_EQ(vemodbf(r), "B=00");
}

TEST(QueryDBase, AnOutputThatCannotBeWrittenEndsTheExport) {
    // One name is blocked midway through the set and the other at the main table, so the export
    // fails with some files already written in both cases.
    for (const char* blocked : {"cgwcr110.DBF", "vemo110.dbf"}) {
        SCOPED_TRACE(blocked);
        AppRun r;
        r.register_as("1");
        r.start_and_log_in();
        store(r, {record("A", 1, "1")});
        // A row from an earlier export, with its marks left NULL; it must survive the failed run
        // and then reads "旧=".
        r.sql("INSERT INTO vemodbf (item_4, item_dqdm, item_3) VALUES ('2023000001', '110', '旧')");
        const fs::path out = r.scratch.mkdir("out");
        // A directory under the output's name cannot be replaced by a file, which forces the
        // failure without relying on permissions.
        fs::create_directory(out / blocked);
        const auto app_before = listing(r.dir);
        export_dbase(
            r, out.string(),
            {tip, "无法写入 dBASE 文件“" + (out / blocked).string() + "”：同名的不是普通文件",
             rt::ui::Icon::Exclamation});
        EXPECT_EQ(vemodbf(r), "旧=");
        EXPECT_EQ(listing(r.dir), app_before);
        for (const auto& f : listing(out)) {
            EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
            // With the persons table blocked, only the files that come before it may be there; a
            // later one would mean that the export went on after the error.
            if (std::string(blocked) == "cgwcr110.DBF") {
                EXPECT_TRUE(f == "vemo110.TXT" || f == "cgdw110.DBF" || f == blocked) << f;
            }
        }
        // The memo file belongs to the main table, so it must be absent even when only the .dbf
        // name is blocked.
        EXPECT_FALSE(fs::exists(out / "vemo110.dbt"));
    }
}

}  // namespace
