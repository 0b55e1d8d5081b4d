// A record package written from the database and read back into the reader layouts; which
// units and experts go with the records; failures of the writing; hostile archives.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/base/gbk.h"
#include "runtime/dw/registry.h"
#include "tests/runtime/archive/raw_zip.h"
#include "tests/support/scratch.h"
#include "tests/vemo9/export/package_db.h"
#include "vemo9/export/record_package.h"

namespace fs = std::filesystem;
using namespace vemo9::record_package;
using rt::Value;
using rt::archive::testing::RawEntry;

namespace {

using Fields = std::vector<std::pair<std::string, Value>>;

void insert(packagetest::PackageDb& db, const std::string& table, const Fields& fields) {
    std::string names, marks;
    rt::db::Params params;
    for (const auto& [name, value] : fields) {
        names += (names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(value);
    }
    db.exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", params);
}

Value dec(const char* text) {
    return Value(*rt::Decimal::parse(text));
}

const std::string long_text = "第一行\r\n第二行\t有\"引号\"";

// One record: null and empty fields, a long text with CRLF, a tab and quotes, Chinese text, a
// date, decimals and an integer; two persons, one co-operating unit, no committee, no patent.
void one_record(packagetest::PackageDb& db) {
    insert(db, "vemo",
           {{"item_4", Value("2024000001")},
            {"item_dqdm", Value("110")},
            {"item_3", Value("成果甲")},
            {"item_9", Value("北京大学")},
            {"item_13", Value(long_text)},
            {"item_14", Value("")},
            {"item_121", Value(*rt::Date::make(2024, 3, 5))},
            {"item_151", dec("0.00")},
            {"item_152", dec("-3.50")},
            {"item_153", dec("12.50")},
            {"item_45", Value(7)},
            {"item_sjdr", Value("1")},
            {"item_sjdc", Value("1")}});
    for (int serial : {2, 1}) {  // stored out of order: the member has them by serial
        insert(db, "cgwcr",
               {{"item_4", Value("2024000001")},
                {"item_dqdm", Value("110")},
                {"item_187", Value(serial)},
                {"item_180", Value(serial == 1 ? "张三" : "李四")}});
    }
    insert(db, "cgwcdw",
           {{"item_4", Value("2024000001")},
            {"item_dqdm", Value("110")},
            {"item_176", Value(1)},
            {"item_170", Value("合作单位")}});
}

void unit(packagetest::PackageDb& db, const std::string& code, const std::string& name,
          int experts) {
    insert(db, "unit", {{"unitcode", Value(code)}, {"item_9", Value(name)}});
    for (int i = experts; i >= 1; --i) {
        insert(db, "unitexpert",
               {{"unitcode", Value(code)}, {"item_187", Value(i)}, {"item_180", Value("专家")}});
    }
}

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

Names organisation() {
    return *writer_names({"", Sender::Organisation, "110"});
}

fs::path write_package(packagetest::PackageDb& db, const fs::path& folder,
                       const std::vector<Key>& keys) {
    Gathered g = gather(db.sqlca, keys);
    EXPECT_TRUE(g.ok()) << g.error;
    StagedPackage staged = stage(organisation(), g.contents, folder, db.protect);
    EXPECT_TRUE(staged.ok()) << staged.error();
    EXPECT_TRUE(staged.commit().ok());
    return folder / "cgsb110.zip";
}

// Fields per line of a member whose texts hold no tab, quote or line break.
std::vector<std::size_t> fields_per_line(const std::string& bytes) {
    std::vector<std::size_t> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        std::string line = bytes.substr(start, end - start);
        out.push_back(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1);
        start = end + 2;
    }
    return out;
}

}  // namespace

TEST(RecordPackage, RoundTripKeepsEveryField) {
    packagetest::PackageDb db;
    one_record(db);
    unit(db, "1100001000", "北京大学", 1);
    Scratch out;
    fs::path zip = write_package(db, out.path(), {{"2024000001", "110"}});
    EXPECT_EQ(entries(out.path()), 1u);  // the package alone: no member file, no staging file

    OpenedPackage opened = open_package(zip);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ(opened.names().code, "110");

    // The records line, byte for byte.
    auto records_def = rt::dw::find_definition("d_o_vemo_r");
    std::vector<std::string> fields(137);
    auto at = [&](const char* column) -> std::string& {
        return fields[static_cast<std::size_t>(records_def->column_index(column))];
    };
    at("item_4") = "2024000001";
    at("item_dqdm") = "110";
    at("item_3") = "成果甲";
    at("item_9") = "北京大学";
    at("item_13") = "\"第一行\r\n第二行\t有\"\"引号\"\"\"";
    at("item_121") = "2024-03-05";
    at("item_151") = "0.00";
    at("item_152") = "-3.50";
    at("item_153") = "12.50";
    at("item_45") = "7";
    at("item_sjdr") = "0";
    at("item_sjdc") = "0";
    std::string line = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i)
        line += "\t" + fields[i];
    EXPECT_EQ(Scratch::read(*opened.file(Member::Records)), rt::gbk::encode(line + "\r\n"));

    const std::vector<std::size_t> counts[] = {{}, {9}, {11, 11}, {}, {}, {26}, {7}};
    for (Member m : members) {
        if (m == Member::Records) continue;
        ASSERT_TRUE(opened.file(m)) << index(m);  // present, the empty ones too
        EXPECT_EQ(fields_per_line(Scratch::read(*opened.file(m))), counts[index(m)]) << index(m);
    }

    // Loaded into the reader layouts.
    rt::dw::DataWindow records("d_i_vemo");
    ASSERT_EQ(opened.load(Member::Records, records).code, 1);
    EXPECT_EQ(records.get_item(1, "item_13"), Value(long_text));
    EXPECT_TRUE(records.get_item(1, "item_14").is_null());  // an empty text comes back null
    EXPECT_TRUE(records.get_item(1, "item_1").is_null());
    EXPECT_EQ(records.get_item(1, "item_121"), Value(*rt::Date::make(2024, 3, 5)));
    EXPECT_EQ(records.get_item(1, "item_151").to_text(), "0.00");
    EXPECT_EQ(records.get_item(1, "item_152").to_text(), "-3.50");
    EXPECT_EQ(records.get_item(1, "item_153").to_text(), "12.50");
    EXPECT_EQ(records.get_item(1, "item_45"), Value(7));
    EXPECT_EQ(records.get_item(1, "item_3"), Value("成果甲"));

    rt::dw::DataWindow persons("d_i_cgwcr");
    ASSERT_EQ(opened.load(Member::Persons, persons).code, 2);
    EXPECT_EQ(persons.get_item(1, "item_180"), Value("张三"));
    EXPECT_EQ(persons.get_item(2, "item_187"), Value(2));
    rt::dw::DataWindow counits("d_i_cgwcdw");
    EXPECT_EQ(opened.load(Member::CoUnits, counits).code, 1);
    rt::dw::DataWindow committee("d_i_jdwyhmd");
    EXPECT_EQ(opened.load(Member::Committee, committee).code, -2);
    rt::dw::DataWindow patents("d_i_zlqk");
    EXPECT_EQ(opened.load(Member::Patents, patents).code, -2);
}

TEST(RecordPackage, UnitsNamedByARecordGoWithAllTheirExperts) {
    packagetest::PackageDb db;
    one_record(db);
    unit(db, "1100001000", "北京大学", 2);
    unit(db, "1100002000", "清华大学", 1);   // named by no record
    unit(db, "1100003000", "北京大学 ", 1);  // a trailing blank: another name
    unit(db, "1100004000", "北京大学", 1);
    Gathered g = gather(db.sqlca, {{"2024000001", "110"}});
    ASSERT_TRUE(g.ok()) << g.error;
    std::vector<std::string> units, experts;
    for (const auto& row : g.contents.of(Member::Units))
        units.push_back(row[15].to_text());
    for (const auto& row : g.contents.of(Member::Experts))
        experts.push_back(row[0].to_text() + "/" + row[1].to_text());
    EXPECT_EQ(units, (std::vector<std::string>{"1100001000", "1100004000"}));
    EXPECT_EQ(experts, (std::vector<std::string>{"1100001000/1", "1100001000/2", "1100004000/1"}));

    // Read back: the 26 fields fill the first columns, the import's own two stay empty.
    Scratch out;
    OpenedPackage opened = open_package(write_package(db, out.path(), {{"2024000001", "110"}}));
    rt::dw::DataWindow ready("d_unit_ready");
    ASSERT_EQ(opened.load(Member::Units, ready).code, 2);
    EXPECT_EQ(ready.get_item(2, "unitcode"), Value("1100004000"));
    EXPECT_EQ(ready.get_item(2, "item_9"), Value("北京大学"));
    EXPECT_TRUE(ready.get_item(1, "bz").is_null());
    EXPECT_TRUE(ready.get_item(1, "unitcodenew").is_null());
    rt::dw::DataWindow expert_rows("d_unitexpert_all");
    EXPECT_EQ(opened.load(Member::Experts, expert_rows).code, 3);
}

TEST(RecordPackage, RecordsComeInTheCallersOrderOnceEach) {
    packagetest::PackageDb db;
    for (const char* key : {"2024000001", "2024000002", "2024000003"}) {
        insert(db, "vemo", {{"item_4", Value(key)}, {"item_dqdm", Value("110")}});
        insert(db, "cgwcr",
               {{"item_4", Value(key)}, {"item_dqdm", Value("110")}, {"item_187", Value(1)}});
    }
    std::vector<std::pair<Pass, std::size_t>> seen;
    Gathered g = gather(db.sqlca,
                        {{"2024000003", "110"},
                         {"2024000001", "110"},
                         {"2024000003", "110"},   // named twice: packaged once, at its first place
                         {"2024000009", "110"}},  // not stored
                        [&](Pass p, std::size_t n) { seen.emplace_back(p, n); });
    ASSERT_TRUE(g.ok()) << g.error;
    std::vector<std::string> records, persons;
    for (const auto& row : g.contents.of(Member::Records))
        records.push_back(row[22].to_text());
    for (const auto& row : g.contents.of(Member::Persons))
        persons.push_back(row[0].to_text());
    const std::vector<std::string> expected = {"2024000003", "2024000001"};
    EXPECT_EQ(records, expected);
    EXPECT_EQ(persons, expected);
    using P = std::pair<Pass, std::size_t>;
    EXPECT_EQ(
        seen,
        (std::vector<P>{
            {Pass::Records, 1}, {Pass::Records, 2}, {Pass::Children, 3}, {Pass::Children, 4}}));

    // Handed over in a grid: the same package, in the grid's order.
    rt::dw::DataWindow grid("d_i_vemo");
    for (const auto& row : g.contents.of(Member::Records)) {
        long r = grid.insert_row(0);
        grid.set_item(r, "item_4", row[22]);
        grid.set_item(r, "item_dqdm", Value("110"));
    }
    grid.insert_row(1);
    grid.set_item(1, "item_4", Value("2024000001"));  // twice again
    grid.set_item(1, "item_dqdm", Value("110"));
    Gathered from_grid = gather_rows(db.sqlca, grid);
    ASSERT_TRUE(from_grid.ok()) << from_grid.error;
    ASSERT_EQ(from_grid.contents.of(Member::Records).size(), 2u);
    EXPECT_EQ(from_grid.contents.of(Member::Records)[0][22], Value("2024000001"));
    EXPECT_EQ(from_grid.contents.of(Member::Persons)[0][0], Value("2024000001"));
    EXPECT_EQ(from_grid.contents.of(Member::Records)[0][76], Value("0"));  // item_sjdc
}

TEST(RecordPackage, AFailedWriteLeavesTheTargetFolderAsItWas) {
    packagetest::PackageDb db;
    one_record(db);
    Gathered g = gather(db.sqlca, {{"2024000001", "110"}});
    ASSERT_TRUE(g.ok()) << g.error;
    Scratch out;
    fs::path zip = out.write("cgsb110.zip", "an earlier package");

    // A folder standing under the archive's name.
    Scratch blocked;
    fs::create_directory(blocked / "cgsb110.zip");
    StagedPackage s = stage(organisation(), g.contents, blocked.path(), db.protect);
    EXPECT_NE(s.error().find("cgsb110.zip"), std::string::npos) << s.error();
    EXPECT_FALSE(s.commit().ok());
    EXPECT_EQ(entries(blocked.path()), 1u);
    // A target folder that does not exist.
    s = stage(organisation(), g.contents, out / "gone", db.protect);
    EXPECT_NE(s.error().find("不存在"), std::string::npos) << s.error();
    EXPECT_FALSE(fs::exists(out / "gone"));
    // The archive layer failing while it writes.
    {
        rt::archive::StagingFault fault("磁盘读写错误");
        s = stage(organisation(), g.contents, out.path(), db.protect);
        EXPECT_NE(s.error().find("磁盘读写错误"), std::string::npos) << s.error();
    }
    EXPECT_FALSE(s.commit().ok());
    EXPECT_EQ(Scratch::read(zip), "an earlier package");
    EXPECT_EQ(entries(out.path()), 1u);

    // Staged but never committed: nothing appears either.
    { StagedPackage dropped = stage(organisation(), g.contents, out.path(), db.protect); }
    EXPECT_EQ(Scratch::read(zip), "an earlier package");
    EXPECT_EQ(entries(out.path()), 1u);

    // The database itself is no target.
    Names as_db = organisation();
    as_db.archive = "vemo9.db";
    s = stage(as_db, g.contents, db.folder(), db.protect);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.error(), db.protect.check(db.folder() / "vemo9.db").message);
    EXPECT_FALSE(
        write_member(Member::Records, g.contents, db.folder() / "vemo9.db-wal", db.protect).ok);
}

TEST(RecordPackage, HostileArchivesGiveOnlyTheExpectedMembers) {
    Scratch in;
    const std::string line = "2024000001\t110\t1\t张三\t\t\t\t\t\t\t\r\n";  // 11 fields
    fs::path zip = in / "cgsbqy.zip";
    rt::archive::testing::write_bytes(zip, rt::archive::testing::make_zip({
                                               {"../vemo.txt", "x"},
                                               {(in / "cgwcr.txt").string(), "x"},
                                               {"sub/vemo.txt", "x"},
                                               {"vemo9.db", "x"},
                                               {"CGWCR.TXT", rt::gbk::encode(line)},
                                           }));
    fs::path folder;
    {
        OpenedPackage opened = open_package(zip);
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_FALSE(opened.file(Member::Records));
        ASSERT_TRUE(opened.file(Member::Persons));
        folder = opened.file(Member::Persons)->parent_path();
        EXPECT_EQ(entries(folder), 1u);
        rt::dw::DataWindow records("d_i_vemo");
        EXPECT_EQ(opened.load(Member::Records, records).code, -1);
        rt::dw::DataWindow persons("d_i_cgwcr");
        EXPECT_EQ(opened.load(Member::Persons, persons).code, 1);
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "vemo.txt"));
    EXPECT_EQ(entries(in.path()), 1u);

    // Two members that both give one expected name.
    rt::archive::testing::write_bytes(
        zip, rt::archive::testing::make_zip({{"VEMO.TXT", "a"}, {"vemo.txt", "b"}}));
    EXPECT_FALSE(open_package(zip).ok());
    // A malformed member: the reason names the member and the line.
    rt::archive::testing::write_bytes(
        zip, rt::archive::testing::make_zip({{"cgwcr.txt", rt::gbk::encode(line) + "\xFF\r\n"}}));
    OpenedPackage bad = open_package(zip);
    rt::dw::DataWindow persons("d_i_cgwcr");
    Loaded loaded = bad.load(Member::Persons, persons);
    EXPECT_EQ(loaded.code, -3);
    EXPECT_NE(loaded.error.find("cgwcr.txt"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("第 2 行"), std::string::npos) << loaded.error;
    EXPECT_EQ(persons.row_count(), 0);
}

TEST(RecordPackage, AnArjPackageIsReadAndRecodedByteForByte) {
    if (std::system("command -v arj >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Debian's arj is not installed (apt-get install arj)";
    Scratch in;
    const std::string persons = rt::gbk::encode("2024000001\t123\t1\t张三\t\t\t\t\t\t\t\r\n");
    const std::array<std::string, 5> stems = {"vemo", "cgdw", "cgwcr", "jdmd", "zlqk"};
    for (const auto& stem : stems)
        in.write(stem + "123.TXT", stem == "cgwcr" ? persons : "");
    std::string cmd = "cd '" + in.path().string() +
                      "' && arj a CGSB123.ARJ vemo123.TXT cgdw123.TXT cgwcr123.TXT jdmd123.TXT "
                      "zlqk123.TXT >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    OpenedPackage opened = open_package(in / "CGSB123.ARJ");
    ASSERT_TRUE(opened.ok()) << opened.error();
    rt::dw::DataWindow rows("d_i_cgwcr");
    EXPECT_EQ(opened.load(Member::Persons, rows).code, 1);
    EXPECT_EQ(rows.get_item(1, "item_180"), Value("张三"));

    // Re-coded: the same bytes under the new code's names; no units or experts member.
    Scratch out;
    rt::sys::ProtectedFiles none;
    StagedPackage recoded =
        restage(opened, names_for(Sender::Organisation, "456", Spelling::Read), out.path(), none);
    ASSERT_TRUE(recoded.ok()) << recoded.error();
    ASSERT_TRUE(recoded.commit().ok());
    rt::archive::Listing listing = rt::archive::list_members(out / "cgsb456.zip");
    std::vector<std::string> names;
    for (const auto& m : listing.members)
        names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"vemo456.txt", "cgdw456.txt", "cgwcr456.txt",
                                               "jdmd456.txt", "zlqk456.txt"}));
    OpenedPackage again = open_package(out / "cgsb456.zip");
    EXPECT_EQ(Scratch::read(*again.file(Member::Persons)), persons);

    // A package without one of the five record members is not re-coded.
    fs::remove(in / "zlqk123.TXT");
    fs::remove(in / "CGSB123.ARJ");
    cmd = "cd '" + in.path().string() +
          "' && arj a CGSB123.ARJ vemo123.TXT cgdw123.TXT cgwcr123.TXT jdmd123.TXT >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    StagedPackage refused =
        restage(open_package(in / "CGSB123.ARJ"),
                names_for(Sender::Organisation, "789", Spelling::Read), out.path(), none);
    EXPECT_NE(refused.error().find("zlqk123.txt"), std::string::npos) << refused.error();
    EXPECT_FALSE(fs::exists(out / "cgsb789.zip"));
}
