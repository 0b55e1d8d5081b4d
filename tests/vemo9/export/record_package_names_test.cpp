// The names of a record package: as the registration gives them to a writer, and as a reader
// takes them from an archive's file name.
#include <gtest/gtest.h>

#include "runtime/base/strings.h"
#include "tests/vemo9/export/package_db.h"
#include "vemo9/export/record_package.h"

using namespace vemo9::record_package;

namespace {

const std::array<std::string, member_count> unit_members = {
    "vemo.TXT", "cgwcdw.TXT", "cgwcr.TXT", "jdwyhmd.TXT", "zlqk.TXT", "unit.TXT", "expert.TXT"};

std::array<std::string, member_count> organisation_members(const std::string& code,
                                                           const std::string& ext) {
    return {"vemo" + code + ext, "cgdw" + code + ext, "cgwcr" + code + ext, "jdmd" + code + ext,
            "zlqk" + code + ext, "unit" + code + ext, "exp" + code + ext};
}

}  // namespace

TEST(RecordPackageNames, WriterNamesFollowTheRegistration) {
    struct Case {
        std::optional<rt::Value> level;  // nullopt: no registration row
        std::string code;
        std::string archive;  // "" when refused
    };
    const rt::Value null_level = rt::Value::null(rt::Type::Text);
    const Case cases[] = {
        {rt::Value("1"), "123", "cgsb123.zip"},
        {rt::Value("1"), " X01 ", "cgsbX01.zip"},
        {rt::Value("2"), "123", "cgsbqy.zip"},
        {null_level, "123", "cgsbqy.zip"},
        {rt::Value("1 "), "123", "cgsbqy.zip"},
        {std::nullopt, "", "cgsbqy.zip"},
        {rt::Value("1"), "12", ""},
        {rt::Value("1"), "1/2", ""},
        {rt::Value("1"), "汉A", ""},
    };
    packagetest::PackageDb db;
    for (const Case& c : cases) {
        std::string label = (c.level ? c.level->to_text() : "no row") + "/" + c.code;
        db.exec("DELETE FROM userid");
        if (c.level)
            db.exec("INSERT INTO userid (unit_code, unit_level) VALUES (?, ?)", {c.code, *c.level});
        Registration r = read_registration(db.sqlca);
        ASSERT_TRUE(r.ok()) << r.error;
        auto names = writer_names(r);
        if (c.archive.empty()) {
            EXPECT_FALSE(names) << label;
            continue;
        }
        ASSERT_TRUE(names) << label;
        EXPECT_EQ(names->archive, c.archive) << label;
        if (names->sender == Sender::Organisation)
            EXPECT_EQ(names->members, organisation_members(rt::trim(c.code), ".TXT")) << label;
        else
            EXPECT_EQ(names->members, unit_members) << label;
    }
}

TEST(RecordPackageNames, AFailedReadOfTheRegistrationIsNoCompletingUnit) {
    packagetest::PackageDb db;
    db.exec("INSERT INTO userid (unit_code, unit_level) VALUES ('123', '1'), ('456', '2')");
    Registration r = read_registration(db.sqlca);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, db.sqlca.sqlerrtext());
}

TEST(RecordPackageNames, ReadersTakeTheSenderFromTheArchiveName) {
    struct Case {
        std::string file;
        std::optional<std::string> code;  // "": a completing unit; nullopt: no package
    };
    const Case cases[] = {
        {"CGSBQY.ZIP", ""},
        {"Cgsbqy.Arj", ""},
        {"CGSB123.ZIP", "123"},
        {"cgsbAbC.zip", "AbC"},
        {"cgsb123_zip", "123"},
        {"cgsb12.zip", std::nullopt},
        {"cgsb1234.zip", std::nullopt},
        {"cgsb123.rar", std::nullopt},
        {"cgsb汉A.zip", "汉A"},  // 11 GBK bytes
        {"cgsbA汉.zip", "A汉"},
        {"cgsbA\\B.zip", std::nullopt},  // a code that would make member names paths
        {"cgsb😀.zip", std::nullopt},     // no GBK form
    };
    for (const Case& c : cases) {
        auto names = names_from_archive(c.file);
        ASSERT_EQ(names.has_value(), c.code.has_value()) << c.file;
        if (!names) continue;
        if (c.code->empty()) {
            EXPECT_EQ(names->sender, Sender::CompletingUnit) << c.file;
            EXPECT_EQ(names->members[0], "vemo.txt");
            EXPECT_EQ(names->members[6], "expert.txt");
        } else {
            EXPECT_EQ(names->sender, Sender::Organisation) << c.file;
            EXPECT_EQ(names->code, *c.code);
            EXPECT_EQ(names->members, organisation_members(*c.code, ".txt")) << c.file;
        }
    }
    // The re-coding's names for any code.
    Names recoded = names_for(Sender::Organisation, "12345", Spelling::Read);
    EXPECT_EQ(recoded.archive, "cgsb12345.zip");
    EXPECT_EQ(recoded.members, organisation_members("12345", ".txt"));
}
