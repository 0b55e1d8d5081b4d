// "生成上报文件": which rows go out (the marked rows the result grid shows, whatever the
// filter text), the names by registration, and a package that replaces an older one only
// when complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/archive/unpack.h"
#include "runtime/dw/registry.h"
#include "tests/vemo9/query_export/query_export_fixture.h"
#include "vemo9/export/record_package.h"

namespace {

using namespace exporttest;
namespace rp = vemo9::record_package;

// Checks the record package by exporting from the result grid and opening the archive again.
// Members are read as lines of text and single columns are picked out by their position in the
// grid's definition, so the checks do not depend on the import code. One test varies the filter,
// one the registration, and one the state of the target folder. Beyond the archive, they look at
// what must stay as it was: the grid, the stored marks and other files in the folder.
std::vector<std::string> member_names(const fs::path& archive) {
    std::vector<std::string> names;
    for (const auto& m : rt::archive::list_members(archive).members)
        names.push_back(m.name);
    return names;
}

// A member that is not there is reported and yields no lines rather than ending the test, so
// callers check the size before they index into the result.
std::vector<std::string> member_lines(const rp::OpenedPackage& package, rp::Member m) {
    auto file = package.file(m);
    EXPECT_TRUE(file.has_value());
    return file ? lines_of(bytes_of(*file)) : std::vector<std::string>{};
}

// Skips as many tabs as the column's index: for index 2 in "a\tb\tc" the start moves from 0 to 2
// to 4 and gives "c". For the last column no further tab is found and substr runs to the end of
// the line. The line must have at least that many tabs, because a failed search would wrap the
// start back to 0.
std::string field(const std::string& line, const char* column) {
    const int at = rt::dw::find_definition("d_o_vemo")->column_index(column);
    std::size_t from = 0;
    for (int i = 0; i < at; ++i)
        from = line.find('\t', from) + 1;
    return line.substr(from, line.find('\t', from) - from);
}

// The result grid as "item_3=mark;..." in its order.
std::string shown(Window& q) {
    auto& dw = grid(q);
    std::string out;
    for (long row = 1; row <= dw.row_count(); ++row)
        out += dw.get_item(row, "item_3").to_text() + "=" +
               dw.get_item(row, "item_sjdr").to_text() + ";";
    return out;
}

// A (marked, shown), B (marked, hidden), C (shown, unmarked), D (hidden, unmarked).
void store_four(AppRun& r) {
    // Each record gets a unit and an expert of its own, so a row too many in the package would
    // also show up in the units and experts.
    store(r, {record("A", 1, "1"), record("B", 2, "1"), record("C", 3, "0"), record("D", 4, "0")});
    for (const char* name : {"A", "B", "C", "D"})
        store_unit(r, name);
}

TEST(QueryPackage, ExportsTheMarkedRowsTheResultShows) {
    struct Case {
        const char* name;
        const char* filter;
        bool clear_after;  // "清除" after "查询": the text no longer matches the filter
    };
    // The third filter guards against joining conditions as plain text: in "item_sjdr = '1' and
    // item_3 = 'A' or item_3 = 'C'" the and binds tighter, and the unmarked C would go out too.
    const std::vector<Case> cases = {
        {"applied", "item_3 <> 'B' and item_3 <> 'D'", false},
        {"cleared", "item_3 <> 'B' and item_3 <> 'D'", true},
        {"or in the text", "item_3 = 'A' or item_3 = 'C'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        r.start_and_log_in();
        store_four(r);
        const fs::path out = r.scratch.mkdir("out");
        in_query_window(r, [&](Window& q) {
            retrieve(r);
            q.control("mle_1").text(c.filter);
            r.d.at("w_query").click("cb_query");
            // With B and D filtered out, C is the second row of the grid.
            grid(q).set_item(2, "item_sjdr", rt::Value("0"));  // C
            // Clearing empties the text but leaves the grid's filter in force, so the export has
            // to go by the rows shown and not by the text.
            if (c.clear_after) r.d.at("w_query").click("cb_clsbds");
            const std::string before = shown(q);
            // Fixes the starting point, one marked and one unmarked row shown; B is marked too but
            // hidden.
            ASSERT_EQ(before, "A=1;C=0;");
            in_export(r, [&](Window&) {
                set_target(r, out.string());
                close_note(r);
                r.d.at("w_query_sjdc").click("cb_3");
            });
            // The export must leave the user's view alone: the same rows and marks, the same
            // filter, and two rows still filtered out.
            EXPECT_EQ(shown(q), before);
            EXPECT_EQ(grid(q).filter_text(), c.filter);
            EXPECT_EQ(grid(q).filtered_count(), 2);
            EXPECT_EQ(grid(q, "dw_8").row_count(), 1);
        });
        auto package = rp::open_package(out / "cgsb110.zip");
        ASSERT_TRUE(package.ok()) << package.error();
        auto records = member_lines(package, rp::Member::Records);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(field(records[0], "item_3"), "A");
        // In the package the marks are reset to 0, although the grid still shows A as marked.
        EXPECT_EQ(field(records[0], "item_sjdr"), "0");
        EXPECT_EQ(field(records[0], "item_sjdc"), "0");
        EXPECT_EQ(member_lines(package, rp::Member::Persons).size(), 2u);
        for (rp::Member m : {rp::Member::CoUnits, rp::Member::Committee, rp::Member::Patents}) {
            auto rows = member_lines(package, m);
            // The first ten characters are the key of record A, "2024", five zeros and the serial
            // 1, so a row of another record cannot pass.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].substr(0, 10), "2024000001");
        }
        auto units = member_lines(package, rp::Member::Units);
        ASSERT_EQ(units.size(), 1u);
        // The tabs on both sides make this a match of the whole field, not of part of a longer
        // value.
        EXPECT_NE(units[0].find("\tUA\t"), std::string::npos);
        auto experts = member_lines(package, rp::Member::Experts);
        ASSERT_EQ(experts.size(), 1u);
        EXPECT_EQ(experts[0].substr(0, 3), "UA\t");
        // The mark stored in the database is untouched by the reset in the package.
        EXPECT_EQ(r.value("SELECT item_sjdr FROM vemo WHERE item_3 = 'A'").to_text(), "1");
    }
}

TEST(QueryPackage, NamesFollowTheRegistration) {
    struct Case {
        const char* name;
        const char* level;  // nullptr: no userid row
        const char* code;
        const char* archive;  // nullptr: refused
        std::vector<std::string> members;
    };
    // The code " X01 " loses its blanks on the way into the names. At level 2 the code plays no
    // part, so even "." is accepted there, whereas "1/2" is refused for an organisation because it
    // would end up in file names.
    const std::vector<Case> cases = {
        {"organisation",
         "1",
         " X01 ",
         "cgsbX01.zip",
         {"vemoX01.TXT", "cgdwX01.TXT", "cgwcrX01.TXT", "jdmdX01.TXT", "zlqkX01.TXT", "unitX01.TXT",
          "expX01.TXT"}},
        {"completing unit",
         "2",
         ".",
         "cgsbqy.zip",
         {"vemo.TXT", "cgwcdw.TXT", "cgwcr.TXT", "jdwyhmd.TXT", "zlqk.TXT", "unit.TXT",
          "expert.TXT"}},
        {"no registration row",
         nullptr,
         "",
         "cgsbqy.zip",
         {"vemo.TXT", "cgwcdw.TXT", "cgwcr.TXT", "jdwyhmd.TXT", "zlqk.TXT", "unit.TXT",
          "expert.TXT"}},
        {"a code with a slash", "1", "1/2", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        r.start_and_log_in();
        store(r, {record("A", 1, "1")});
        // Changed after login, so the names have to follow the current row and not what was read
        // at the start.
        if (c.level)
            r.sql("UPDATE userid SET unit_level = ?, unit_code = ?",
                  {rt::Value(c.level), rt::Value(c.code)});
        else
            r.sql("DELETE FROM userid");
        const fs::path out = r.scratch.mkdir("out");
        in_query_window(r, [&](Window&) {
            retrieve(r);
            in_export(r, [&](Window&) {
                set_target(r, out.string());
                // A finished export ends in the note window and a refused one in a message box, so
                // what to expect has to be settled before the click.
                if (c.archive)
                    close_note(r);
                else
                    r.d.expect_box({tip, std::string(rp::code_refusal)});
                r.d.at("w_query_sjdc").click("cb_3");
            });
        });
        if (!c.archive) {
            // A refusal must come before anything is written.
            EXPECT_TRUE(fs::is_empty(out));
            continue;
        }
        // Compared as a vector, so the order of the members in the archive counts as well as their
        // names.
        EXPECT_EQ(member_names(out / c.archive), c.members);
        auto package = rp::open_package(out / c.archive);
        ASSERT_TRUE(package.ok()) << package.error();
        EXPECT_EQ(member_lines(package, rp::Member::Records).size(), 1u);
        // The archive is the only entry in the folder: no loose member and no temporary file
        // remains.
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    }
}

TEST(QueryPackage, ReplacesAnOlderPackageOnlyWhenComplete) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    store(r, {record("A", 1, "1")});
    const fs::path out = r.scratch.mkdir("out");
    // A user's own file, named like a member of a unit's package; it must come through the export
    // unchanged.
    std::ofstream(out / "vemo.TXT") << "mine";
    const fs::path stale = r.scratch.mkdir("stale") / "stale.TXT";
    std::ofstream(stale) << "old";
    // A valid older archive with a single foreign member. If the export added to it instead of
    // replacing it, stale.TXT would still be listed at the end.
    ASSERT_TRUE(rt::archive::pack_zip(out / "cgsb110.zip", {{"stale.TXT", stale}}).ok());
    const fs::path blocked = r.scratch.mkdir("blocked");
    // A folder under the archive's name makes the second export fail at its final step.
    fs::create_directory(blocked / "cgsb110.zip");
    in_query_window(r, [&](Window&) {
        retrieve(r);
        in_export(r, [&](Window&) {
            set_target(r, out.string());
            close_note(r);
            r.d.at("w_query_sjdc").click("cb_3");
            // The same window is used again with another target, so the second export must not
            // fall back on the first folder.
            set_target(r, blocked.string());
            r.d.expect_box(
                {tip,
                 "无法写入上报文件“" + (blocked / "cgsb110.zip").string() + "”：同名的文件夹已存在",
                 rt::ui::Icon::Exclamation});
            r.d.at("w_query_sjdc").click("cb_3");
        });
    });
    EXPECT_EQ(member_names(out / "cgsb110.zip"),
              (std::vector<std::string>{"vemo110.TXT", "cgdw110.TXT", "cgwcr110.TXT", "jdmd110.TXT",
                                        "zlqk110.TXT", "unit110.TXT", "exp110.TXT"}));
    EXPECT_EQ(bytes_of(out / "vemo.TXT"), "mine");
    // The blocking folder stays empty: the export neither replaced it nor wrote into it.
    EXPECT_TRUE(fs::is_empty(blocked / "cgsb110.zip"));
}

}  // namespace
