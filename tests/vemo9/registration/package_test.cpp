// The registration package between two installations: the export writes `jgb.zip` with its two
// GBK members, the import takes only those members from a zip or ARJ archive and replaces the
// registration in one transaction when the package keeps the registration rules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/archive/unpack.h"
#include "tests/vemo9/registration/registration_fixture.h"

namespace {

namespace fs = std::filesystem;
using regtest::AppRun;
using regtest::gbk;
using rt::ui::Buttons;
using rt::ui::Icon;
using rt::ui::Window;

using Members = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// A line of gljg.txt: the ten columns of d_userid.
std::string own_line(const std::string& code, const std::string& level,
                     const std::string& name = "新单位") {
    // Nine tabs make ten fields. The sixth is empty, between "110" and the level, so the level is
    // field 7. A test that cuts the line short has to count from here.
    return gbk(code + "\t" + name + "\t地址\t100081\t110\t\t" + level + "\t010-1\t李四\ta@b\r\n");
}

// A line of xsjg.txt: the nine columns of d_userlist.
std::string unit_line(const std::string& code, const std::string& name, int no) {
    // The six tabs after the name leave fields 3 to 7 empty; "0" is field 8 and `no` field 9. The
    // import stores such empty fields as NULL, as the ARJ test shows.
    return gbk(code + "\t" + name + "\t\t\t\t\t\t0\t" + std::to_string(no) + "\r\n");
}

// A zip archive `name` in a folder of its own below the run's scratch folder.
fs::path zip_package(AppRun& r, const std::string& folder, const std::string& name,
                     const Members& members) {
    // The members are written to a sibling folder, so `dir` holds nothing but the archive.
    fs::path dir = r.scratch.mkdir(folder);
    fs::path sources = r.scratch.mkdir(folder + "-members");
    std::vector<rt::archive::PackItem> items;
    for (const auto& [member, bytes] : members)
        items.push_back({member, r.scratch.write(folder + "-members/" + member, bytes)});
    auto packed = rt::archive::pack_zip(dir / name, items);
    // An ASSERT cannot be used in a function that returns a value, so a failed packing is only
    // recorded and the path is returned all the same.
    EXPECT_TRUE(packed.ok()) << packed.error;
    // With the loose members gone, an import can get their bytes only from the archive.
    fs::remove_all(sources);
    return dir / name;
}

// The import window from the menu: chooses `package` and, when it unpacked, presses "导入",
// answering the confirmation with `confirm`; `outcome` is the box that ends it (none when
// the confirmation is declined).
void import(AppRun& r, const fs::path& package, const std::string& outcome, int confirm = 1) {
    // The handler is registered first and runs when the menu call at the end opens the window.
    // Inside it, too, each box or file choice is queued before the click that brings it up.
    r.d.expect_window("w_jgmdr", [&](Window&) {
        auto w = r.d.at("w_jgmdr");
        r.d.expect_open_file(package.string());
        w.click("cb_1");
        EXPECT_EQ(w.text("sle_1"), package.string());
        // A refused package leaves cb_dr disabled. The ASSERT then leaves this handler, not the
        // calling test, before the button is pressed.
        ASSERT_TRUE(w.control("cb_dr").enabled());
        r.d.expect_box({"系统提示信息", "导入信息将覆盖系统原有机构信息，继续吗？", Icon::Question,
                        Buttons::YesNo, confirm, 2});
        // Declining ends the import without a further box, so `outcome` is queued for the answer 1
        // only.
        if (confirm == 1) r.d.expect_box({"提示信息", outcome, Icon::Exclamation});
        w.click("cb_dr");
        w.click("cb_2");
    });
    r.d.menu("m_5");
}

// Installation "a" exports to a folder, the files are checked byte by byte, and installation "b"
// imports the archive. Equal row dumps of both databases at the end show that nothing was lost or
// altered on the way.
TEST(RegistrationPackage, RoundTripBetweenTwoInstallations) {
    AppRun a("a");
    a.register_as("1");
    a.sql(
        "UPDATE userid SET unit_name = '科技厅成果处', unit_addr = '北京市海淀区', unit_zip = "
        "'100081', unit_city = '110', unit_tel = '010-6', unit_checker = '张三', unit_email = "
        "'x@y.cn'");
    // Unit 101 gets an address, a telephone number and the type "1", while 102 keeps the defaults,
    // so both filled and empty columns make the trip.
    regtest::add_unit(a, "101", "第一研究所", 1, "1");
    regtest::add_unit(a, "102", "第二研究所", 2);
    a.sql(
        "UPDATE userlist SET unit_addr = '南京路1号', unit_tel = '021-5' WHERE unit_code = '101'");
    a.start_and_log_in();
    fs::path out = a.scratch.mkdir("out");
    a.d.expect_window("w_gljgdc", [&](Window&) {
        auto w = a.d.at("w_gljgdc");
        // The chosen folder has no slash at the end. The export adds one, which shows in the
        // message and afterwards in sle_1.
        a.d.expect_folder(out.string());
        w.click("cb_2");
        EXPECT_EQ(w.text("sle_1"), out.string());
        a.d.expect_box({"系统提示信息", "导出的'用户注册信息'信息存放在" + out.string() +
                                            "/目录下的jgb.zip文件中。"});
        w.click("cb_3");
        EXPECT_EQ(w.text("sle_1"), out.string() + "/");
        w.click("cb_4");
    });
    a.d.menu("m_导出用户注册信息");

    // GBK, tab-separated, CRLF, no heading; the members stay beside the archive.
    const std::string own =
        gbk("110\t科技厅成果处\t北京市海淀区\t100081\t110\t\t1\t010-6\t张三\tx@y.cn\r\n");
    // The fourth argument of add_unit comes out as field 9 and the fifth as field 8. For 102 the
    // fifth was left out, which gives "0" and then 2.
    const std::string units =
        gbk("101\t第一研究所\t南京路1号\t\t\t\t021-5\t1\t1\r\n"
            "102\t第二研究所\t\t\t\t\t\t0\t2\r\n");
    EXPECT_EQ(Scratch::read(out / "gljg.TXT"), own);
    EXPECT_EQ(Scratch::read(out / "xsjg.TXT"), units);
    auto listing = rt::archive::list_members(out / "jgb.zip");
    ASSERT_TRUE(listing.ok()) << listing.error;
    ASSERT_EQ(listing.members.size(), 2u);
    EXPECT_EQ(listing.members[0].name, "gljg.TXT");
    EXPECT_EQ(listing.members[1].name, "xsjg.TXT");
    {
        // The archive holds "gljg.TXT" and "xsjg.TXT", but they are asked for in lower case. Names
        // match regardless of case, and file() takes the name as it was requested.
        auto got = rt::archive::unpack(out / "jgb.zip", {"gljg.txt", "xsjg.txt"});
        ASSERT_TRUE(got.ok()) << got.error();
        EXPECT_EQ(Scratch::read(*got.file("gljg.txt")), own);
        EXPECT_EQ(Scratch::read(*got.file("xsjg.txt")), units);
    }

    // Another installation takes the registration over, its old units replaced.
    AppRun b("b");
    b.register_as("1");
    // Unit 201 is not in the package. If the import merged instead of replacing, it would survive
    // and the unit dumps would differ.
    regtest::add_unit(b, "201", "旧单位", 1);
    b.start_and_log_in();
    import(b, out / "jgb.zip", "数据导入成功!!");
    EXPECT_EQ(regtest::own_rows(b), regtest::own_rows(a));
    EXPECT_EQ(regtest::unit_rows(b), regtest::unit_rows(a));
    // The import leaves the running program's type alone.
    EXPECT_EQ(b.app.gs_usertype, "1");
}

// Every case imports one package into a fresh installation and then looks at both tables: a stored
// package changes both, a refused one changes neither.
TEST(RegistrationPackage, WhatTheImportStoresOrRefuses) {
    // Heads the messages about broken registration rules. Packages that fail while being read or
    // stored give their reason without the second line of this text.
    const std::string refused = "数据导入失败!\n导入的注册信息不符合注册规则，未导入：\n";
    struct Case {
        const char* what;
        std::string package;  // the archive's name
        Members members;
        std::string outcome;
        bool stored;
    };
    const Case cases[] = {
        {"names in capitals",
         "JGB.ZIP",
         {{"GLJG.TXT", own_line("120", "1")}, {"XSJG.TXT", unit_line("301", "甲所", 4)}},
         "数据导入成功!!",
         true},
        {"names in mixed case",
         "jgb.zip",
         {{"Gljg.Txt", own_line("120", "1")}, {"xsjg.txt", unit_line("301", "甲所", 4)}},
         "数据导入成功!!",
         true},
        {"a completing unit without units",
         "jgb.zip",
         {{"gljg.TXT", own_line(".", "2")}, {"xsjg.TXT", ""}},
         "数据导入成功!!",
         true},
        {"no own organisation",
         "jgb.zip",
         {{"gljg.TXT", ""}, {"xsjg.TXT", unit_line("301", "甲所", 4)}},
         "数据导入失败!\ngljg.TXT 中没有本单位信息",
         false},
        {"two own organisations",
         "jgb.zip",
         {{"gljg.TXT", own_line("120", "1") + own_line("130", "1")}, {"xsjg.TXT", ""}},
         refused + "本单位信息应为一行，现有 2 行",
         false},
        {"a type that is neither",
         "jgb.zip",
         {{"gljg.TXT", own_line("120", "3")}, {"xsjg.TXT", ""}},
         refused + "单位类型应为“1”（管理机构）或“2”（成果完成单位），现为“3”",
         false},
        {"a management code with a full stop",
         "jgb.zip",
         {{"gljg.TXT", own_line("1.2", "1")}, {"xsjg.TXT", ""}},
         refused + "管理机构自身代码不要含空格和.",
         false},
        {"a management code of two characters",
         "jgb.zip",
         {{"gljg.TXT", own_line("12", "1")}, {"xsjg.TXT", ""}},
         refused + "单位代码必须为三位！！！",
         false},
        {"a management code that a unit has",
         "jgb.zip",
         {{"gljg.TXT", own_line("301", "1")}, {"xsjg.TXT", unit_line("301", "甲所", 1)}},
         refused + "管理机构自身代码不能与下属单位代码一致!",
         false},
        {"a completing unit with a code",
         "jgb.zip",
         {{"gljg.TXT", own_line("ABC", "2")}, {"xsjg.TXT", ""}},
         refused + "成果完成单位的代码应为“.”，现为“ABC”",
         false},
        {"a unit code twice: the store fails as a whole",
         "jgb.zip",
         {{"gljg.TXT", own_line("120", "1")},
          {"xsjg.TXT", unit_line("301", "甲所", 1) + unit_line("301", "乙所", 2)}},
         "数据导入失败!\n表 userlist 第 2 行未能存储：表中已有 unit_code 为“301”的一行，不能重复"
         "存入\nUNIQUE constraint failed: userlist.unit_code",
         false},
        {"an own organisation cut short after its type",
         "jgb.zip",
         {{"gljg.TXT", gbk("120\t新单位\t地址\t100081\t110\t\t1\r\n")}, {"xsjg.TXT", ""}},
         "数据导入失败!\n文件“gljg.TXT”第 1 行：有 7 个字段，应为 10 个",
         false},
        {"a unit cut short",
         "jgb.zip",
         {{"gljg.TXT", own_line("120", "1")},
          {"xsjg.TXT", unit_line("301", "甲所", 1) + gbk("302\t乙所\r\n")}},
         "数据导入失败!\n文件“xsjg.TXT”第 2 行：有 2 个字段，应为 9 个",
         false},
        {"text that is not GBK",
         "jgb.zip",
         {{"gljg.TXT", own_line("120", "1")}, {"xsjg.TXT", "301\t\xff\xfe\r\n"}},
         "数据导入失败!\n文件“xsjg.TXT”第 1 行第 2 列（unit_name）：含有无效的 GBK 字节 FF",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case, so that a package stored by one case cannot affect the next.
        AppRun r;
        regtest::log_in_as_management(r);
        // A unit that is in none of the packages: it must vanish when a package is stored and
        // remain when one is refused.
        regtest::add_unit(r, "101", "原有单位", 1);
        const std::string own_before = regtest::own_rows(r);
        const std::string units_before = regtest::unit_rows(r);
        fs::path package = zip_package(r, "in", c.package, c.members);

        r.d.expect_window("w_jgmdr", [&](Window&) {
            auto w = r.d.at("w_jgmdr");
            r.d.expect_open_file(package.string());
            // No box is queued for this click: even packages with bad contents unpack without
            // complaint. Their contents are judged only when cb_dr is pressed.
            w.click("cb_1");
            r.d.expect_box({"系统提示信息", "导入信息将覆盖系统原有机构信息，继续吗？",
                            Icon::Question, Buttons::YesNo, 1, 2});
            r.d.expect_box({"提示信息", c.outcome, Icon::Exclamation});
            w.click("cb_dr");
            w.click("cb_2");
        });
        r.d.menu("m_5");
        if (c.stored) {
            EXPECT_NE(regtest::own_rows(r), own_before);
            // This holds for the package without units as well, because its empty xsjg.TXT removes
            // the existing unit 101.
            EXPECT_NE(regtest::unit_rows(r), units_before);
        } else {
            // Both tables are compared, since an own organisation stored before a unit fails would
            // otherwise go unnoticed.
            EXPECT_EQ(regtest::own_rows(r), own_before);
            EXPECT_EQ(regtest::unit_rows(r), units_before);
        }
    }
}

// The same rules as on page 1 of the registration window, here applied to an import. What counts
// is whether the stored records lie under the own code "110" or only under others such as "999".
TEST(RegistrationPackage, RecordsAlreadyStoredKeepCodeAndType) {
    const std::string refused = "数据导入失败!\n导入的注册信息不符合注册规则，未导入：\n";
    struct Case {
        const char* what;
        const char* records_under;  // the code of the stored records
        std::string own;            // the package's own organisation
        std::string outcome;
    };
    // Under "110" neither code nor type may change, but the name may. Under "999" the code is free
    // and only the type is fixed, so "120" with type "1" passes while "." with type "2" is
    // refused.
    const Case cases[] = {
        {"records under the stored code, another code", "110", own_line("120", "1"),
         refused + "数据库中已有该单位数据，故其代码与属性均不能修改!"},
        {"records under the stored code, another type", "110", own_line(".", "2"),
         refused + "数据库中已有该单位数据，故其代码与属性均不能修改!"},
        {"records under the stored code, the same code and type", "110",
         own_line("110", "1", "改名后的单位"), "数据导入成功!!"},
        {"records only under other codes, another code", "999", own_line("120", "1"),
         "数据导入成功!!"},
        {"records only under other codes, another type", "999", own_line(".", "2"),
         refused + "数据库中已有数据，故其属性不能修改!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        regtest::log_in_as_management(r);  // "110"
        // Two records, so that a single-row select would fail and count as none.
        regtest::add_record(r, "2001000001", c.records_under);
        regtest::add_record(r, "2001000002", c.records_under);
        const std::string before = regtest::own_rows(r);
        import(r,
               zip_package(r, "in", "jgb.zip",
                           {{"gljg.TXT", c.own},
                            { "xsjg.TXT",
                              "" }}),
               c.outcome);
        // The rows must be unchanged exactly when the outcome is not the success message. The case
        // with the same code and type passes this check because its package brings a new name.
        EXPECT_EQ(regtest::own_rows(r) == before, c.outcome != "数据导入成功!!");
    }
}

// The window is driven through three imports: the first takes the two members from a crowded
// archive, the second finds them already used up, and the third archive is refused at unpacking.
TEST(RegistrationPackage, OnlyTheTwoExpectedMembersAreTakenIntoAPrivateFolder) {
    if (!regtest::have("/usr/bin/python3")) GTEST_SKIP() << "/usr/bin/python3 makes the archive";
    AppRun r;
    regtest::log_in_as_management(r);
    // A hostile archive: a member that climbs out of its folder, one with an absolute name,
    // a folder part in front of an expected name, and one nobody asked for.
    fs::path in = r.scratch.mkdir("in");
    // An absolute path that becomes a member's name. Neither "leak" nor "y" is created by the
    // test, so if it exists at the end, the unpacking wrote it.
    fs::path leak = r.scratch / "leak" / "y";
    std::string own = own_line("120", "1");
    fs::path own_file = r.scratch.write("own.txt", own);
    // Arguments: 1 the first archive, 2 the absolute name, 3 the file with the own organisation, 4
    // the second archive. The first has both expected members at its top level plus the four
    // strays. In the second, xsjg.TXT exists only below "sub".
    std::string script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    z.writestr(zipfile.ZipInfo('../x'), 'climbed')\n"
        "    z.writestr(zipfile.ZipInfo(sys.argv[2]), 'absolute')\n"
        "    z.writestr(zipfile.ZipInfo('sub/gljg.txt'), 'in a folder')\n"
        "    z.writestr('extra.txt', 'not asked for')\n"
        "    z.write(sys.argv[3], 'gljg.TXT')\n"
        "    z.writestr('xsjg.TXT', b'')\n"
        "with zipfile.ZipFile(sys.argv[4], 'w') as z:\n"
        "    z.write(sys.argv[3], 'gljg.TXT')\n"
        "    z.writestr('sub/xsjg.TXT', b'')\n";
    fs::path make = r.scratch.write("make.py", script);
    std::string cmd = "/usr/bin/python3 '" + make.string() + "' '" + (in / "jgb.zip").string() +
                      "' '" + leak.string() + "' '" + own_file.string() + "' '" +
                      (r.scratch.mkdir("in2") / "jgb.zip").string() + "'";
    // Without the archives the remaining steps mean nothing, so the test stops here, before TMPDIR
    // is changed.
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    // The private folder is made in $TMPDIR: point it at a folder the test can watch.
    fs::path tmp = r.scratch.mkdir("tmp");
    // The environment belongs to the whole process, so the old value is kept and put back for
    // later tests. An unset variable and an empty one both become "" here, and both end as unset.
    std::string old_tmpdir = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    r.d.expect_window("w_jgmdr", [&](Window&) {
        auto w = r.d.at("w_jgmdr");
        r.d.expect_open_file((in / "jgb.zip").string());
        w.click("cb_1");
        std::vector<std::string> taken;
        for (const auto& e : fs::recursive_directory_iterator(tmp))
            taken.push_back(fs::relative(e.path(), tmp).string());
        // The folder's path is a prefix of its members' paths and so sorts first; "gljg.TXT" then
        // comes before "xsjg.TXT". The indexes 1 and 2 below rely on this order.
        std::sort(taken.begin(), taken.end());
        ASSERT_EQ(taken.size(), 3u);  // the private folder and the two members
        // Under their names in the archive, as the messages name them.
        EXPECT_EQ(fs::path(taken[1]).filename(), "gljg.TXT");
        EXPECT_EQ(fs::path(taken[2]).filename(), "xsjg.TXT");
        // The contents tell the top-level member from "sub/gljg.txt", which holds other text and
        // must not take its place.
        EXPECT_EQ(Scratch::read(tmp / taken[1]), own);
        r.d.expect_box({"系统提示信息", "导入信息将覆盖系统原有机构信息，继续吗？", Icon::Question,
                        Buttons::YesNo, 1, 2});
        r.d.expect_box({"提示信息", "数据导入成功!!", Icon::Exclamation});
        w.click("cb_dr");
        // Stored members are removed; a second store finds nothing to load.
        EXPECT_TRUE(fs::is_empty(tmp));
        // cb_dr can still be pressed after a successful import. The confirmation comes first, and
        // only then is it noticed that the files are gone.
        r.d.expect_box({"系统提示信息", "导入信息将覆盖系统原有机构信息，继续吗？", Icon::Question,
                        Buttons::YesNo, 1, 2});
        r.d.expect_box({"提示信息", "数据导入失败!\n解包得到的文件已不存在，请重新选择导入文件",
                        Icon::Exclamation});
        w.click("cb_dr");
        // An expected member refused for its folder part is named, not missed.
        r.d.expect_open_file((r.scratch / "in2" / "jgb.zip").string());
        r.d.expect_box({"提示信息", "文件未被成功解包！\n成员“sub/xsjg.TXT”含路径或为链接，已拒绝",
                        Icon::Exclamation});
        w.click("cb_1");
        w.click("cb_2");
    });
    r.d.menu("m_5");
    // Reached even if an ASSERT above fails, because that only leaves the window's handler.
    if (old_tmpdir.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", old_tmpdir.c_str(), 1);
    // "../x" ends here when resolved from "in" or from "tmp". Resolved from the private folder it
    // would be "tmp/x", which the count of three entries rules out.
    EXPECT_FALSE(fs::exists(r.scratch / "x"));
    EXPECT_FALSE(fs::exists(leak));
    // The dump begins with the quoted code, five characters long. The code was "110" before, so
    // the first import did store its package.
    EXPECT_EQ(regtest::own_rows(r).substr(0, 5), "'120'");
}

TEST(RegistrationPackage, AnArjPackageIsReadLikeAZip) {
    if (!regtest::have("arj"))
        GTEST_SKIP() << "Debian's arj is not installed (apt-get install arj)";
    AppRun r;
    regtest::log_in_as_management(r);
    fs::path in = r.scratch.mkdir("arj");
    r.scratch.write("arj/gljg.txt", own_line("120", "1"));
    r.scratch.write("arj/xsjg.txt", unit_line("301", "甲所", 1));
    // Changing into the folder first gives the members plain names. With a folder part in front
    // they would be refused.
    std::string cmd = "cd '" + in.string() + "' && arj a jgb.arj gljg.txt xsjg.txt >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Only the archive is left, so the unit checked below must have come out of it.
    fs::remove(in / "gljg.txt");
    fs::remove(in / "xsjg.txt");
    import(r, in / "jgb.arj", "数据导入成功!!");
    // The five empty fields of unit_line arrive as NULL, not as empty text. The type stays the
    // text '0', and the number is stored as 1.
    EXPECT_EQ(regtest::unit_rows(r), "'301','甲所',NULL,NULL,NULL,NULL,NULL,'0',1");
}

// One window goes through four refused files, a declined confirmation and a cancelled choice. The
// refusals have to come first: once a package has unpacked, cb_dr stays enabled and the checks for
// a disabled button would fail.
TEST(RegistrationPackage, AFileThatIsNoPackageIsNotImported) {
    AppRun r;
    regtest::log_in_as_management(r);
    regtest::add_unit(r, "101", "原有单位", 1);
    // Both tables in one string, compared once at the end after all the attempts.
    const std::string before = regtest::own_rows(r) + regtest::unit_rows(r);
    fs::path other =
        zip_package(r, "other", "abc.zip", {{"gljg.TXT", own_line("120", "1")}, {"xsjg.TXT", ""}});
    // Properly packed and named, but without xsjg.TXT.
    fs::path half = zip_package(r, "half", "jgb.zip", {{"gljg.TXT", own_line("120", "1")}});
    fs::path good =
        zip_package(r, "good", "jgb.zip", {{"gljg.TXT", own_line("120", "1")}, {"xsjg.TXT", ""}});
    // Starts with the signature of a zip entry, but no archive follows, so a look at the first
    // bytes alone would accept it.
    r.scratch.write("broken/jgb.zip", "PK\x03\x04 not really");
    // A member far beyond any register, compressed to little.
    fs::path huge = zip_package(
        r, "huge", "jgb.zip",
        {{"gljg.TXT", own_line("120", "1")}, {"xsjg.TXT", std::string((16u << 20) + 1, ' ')}});
    r.d.expect_window("w_jgmdr", [&](Window&) {
        auto w = r.d.at("w_jgmdr");
        // Another name, even of a valid package.
        r.d.expect_open_file(other.string());
        r.d.expect_box({"提示信息", "所选文件非机构信息文件，请重新选择！", Icon::Exclamation});
        w.click("cb_1");
        EXPECT_FALSE(w.control("cb_dr").enabled());
        // A member missing, an archive that does not read.
        r.d.expect_open_file(half.string());
        r.d.expect_box(
            {"提示信息", "文件未被成功解包！\n压缩文件中没有 xsjg.txt", Icon::Exclamation});
        w.click("cb_1");
        EXPECT_FALSE(w.control("cb_dr").enabled());
        r.d.expect_open_file((r.scratch / "broken/jgb.zip").string());
        r.d.expect_box({"提示信息",
                        "文件未被成功解包！\n压缩文件“" + (r.scratch / "broken/jgb.zip").string() +
                            "”已损坏或不是 zip、ARJ 格式的压缩文件",
                        Icon::Exclamation});
        w.click("cb_1");
        EXPECT_FALSE(w.control("cb_dr").enabled());
        // xsjg.TXT has (16 << 20) + 1 = 16777217 bytes, one more than 16 MB. The limit is on the
        // unpacked size, as the blanks take up little room in the archive.
        r.d.expect_open_file(huge.string());
        r.d.expect_box({"提示信息",
                        "文件未被成功解包！\n压缩文件“" + huge.string() +
                            "”中的成员“xsjg.TXT”超过 16 MB 的大小上限，已拒绝",
                        Icon::Exclamation});
        w.click("cb_1");
        EXPECT_FALSE(w.control("cb_dr").enabled());

        // A package, then the confirmation declined.
        r.d.expect_open_file(good.string());
        w.click("cb_1");
        // st_currpath shows the package's folder with a slash at the end, without the file name.
        EXPECT_EQ(w.text("st_currpath"), good.parent_path().string() + "/");
        r.d.expect_box({"系统提示信息", "导入信息将覆盖系统原有机构信息，继续吗？", Icon::Question,
                        Buttons::YesNo, 2, 2});
        // Answered with 2, so no result box follows and nothing is stored.
        w.click("cb_dr");
        // A cancelled choice afterwards: "导入" stays enabled and asks for a file.
        r.d.expect_open_file(std::nullopt);
        // Cancelling also forgets the package chosen before; both fields are emptied.
        w.click("cb_1");
        EXPECT_EQ(w.text("sle_1"), "");
        EXPECT_EQ(w.text("st_currpath"), "");
        r.d.expect_box({"提示信息", "请先选择导入文件", Icon::Exclamation});
        // Here the message comes without the confirmation, unlike the case where a chosen
        // package's unpacked files have gone.
        w.click("cb_dr");
        w.click("cb_2");
    });
    r.d.menu("m_5");
    EXPECT_EQ(regtest::own_rows(r) + regtest::unit_rows(r), before);
}

// One window is led through five exports that fail, each for its own reason, and a last one that
// succeeds, which shows that the failures do not block a later export.
TEST(RegistrationPackage, AnExportThatCannotWriteSaysSo) {
    AppRun r;
    regtest::log_in_as_management(r);
    const std::string failed = "'用户注册信息'未能导出：";
    fs::path blocked = r.scratch.mkdir("blocked");
    // xsjg.TXT is the second member, so this export fails midway and not at its first file.
    fs::create_directory(blocked / "xsjg.TXT");  // a folder where a member goes
    fs::path guarded = r.scratch.mkdir("guarded");
    // Writing gljg.TXT through this link would overwrite the running program's own database.
    fs::create_symlink(r.dir / "vemo9.db", guarded / "gljg.TXT");
    fs::path again = r.scratch.mkdir("again");
    // Old files under the names of a member and of the archive, to see that a successful export
    // replaces them.
    r.scratch.write("again/gljg.TXT", "old");
    r.scratch.write("again/jgb.zip", "old");
    r.d.expect_window("w_gljgdc", [&](Window&) {
        auto w = r.d.at("w_gljgdc");
        r.d.expect_box({"系统提示信息", "请选择导出文件目录", Icon::Exclamation});
        // Three blanks count as no folder at all.
        w.type("sle_1", "   ");
        w.click("cb_3");

        // Typed without a slash at the end; the message names the folder with one.
        w.type("sle_1", (r.scratch / "missing").string());
        r.d.expect_box(
            {"系统提示信息",
             failed + "文件夹“" + (r.scratch / "missing").string() + "/”不存在或无法进入",
             Icon::Exclamation});
        w.click("cb_3");

        // The database behind a link is never replaced.
        w.type("sle_1", guarded.string());
        r.d.expect_box({"系统提示信息",
                        failed + "不能写入“" + (guarded / "gljg.TXT").string() +
                            "”：它是受保护的文件“" + (r.dir / "vemo9.db").string() + "”",
                        Icon::Exclamation});
        w.click("cb_3");

        // The typed slash must not be doubled when the member's name is appended, as the path in
        // the message shows.
        w.type("sle_1", blocked.string() + "/");
        r.d.expect_box(
            {"系统提示信息",
             failed + "无法写入文件“" + (blocked / "xsjg.TXT").string() + "”：这是一个文件夹",
             Icon::Exclamation});
        w.click("cb_3");

        // Typed with a backslash at the end, relative to the current directory.
        w.type("sle_1", "../again\\");
        // The message gives the absolute folder, although the text typed was relative and ended in
        // a backslash. The field itself keeps what was typed.
        r.d.expect_box({"系统提示信息", "导出的'用户注册信息'信息存放在" + again.string() +
                                            "/目录下的jgb.zip文件中。"});
        w.click("cb_3");
        EXPECT_EQ(w.text("sle_1"), "../again\\");
        w.click("cb_4");
    });
    r.d.menu("m_导出用户注册信息");
    EXPECT_TRUE(fs::is_regular_file(r.dir / "vemo9.db"));
    // With one member not written, no archive may be made from the rest.
    EXPECT_FALSE(fs::exists(blocked / "jgb.zip"));
    // The four bytes are the own code and the first tab, which are the same in GBK as in ASCII.
    // The earlier "old" is gone.
    EXPECT_EQ(Scratch::read(again / "gljg.TXT").substr(0, 4), "110\t");
    // "old" was no archive, so a readable listing means that jgb.zip was written anew.
    EXPECT_TRUE(rt::archive::list_members(again / "jgb.zip").ok());
}

}  // namespace
