// The re-coding of a record package, worked through the window as a management organisation
// reaches it: each package is checked by listing the new archive and comparing its members'
// bytes with the chosen one's, and the refusals by the folder that stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/archive/unpack.h"
#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "tests/support/scratch.h"
#include "tests/vemo9/maintenance/maintenance_fixture.h"
#include "vemo9/export/record_package.h"

namespace fs = std::filesystem;
using ::Scratch;
using rt::ui::Buttons;
using rt::ui::DriverActions;
using rt::ui::Icon;
using vemo9test::AppRun;
namespace record_package = vemo9::record_package;

namespace {

constexpr const char* title = "系统提示信息";

const std::vector<std::string> unit_stems = {"vemo", "cgwcr", "cgwcdw", "jdwyhmd",
                                             "zlqk", "unit",  "expert"};
const std::vector<std::string> org_stems = {"vemo", "cgwcr", "cgdw", "jdmd", "zlqk", "unit", "exp"};

// The bytes of a member: its own name among GBK text, so that no two members are alike.
std::string bytes_of(const std::string& member) {
    return rt::gbk::encode(member + "\t成果\t" + member + "\r\n");
}

// A package `name` in the folder `dir` of the members `members` (stored as named).
fs::path make_package(AppRun& r, const fs::path& dir, const std::string& name,
                      const std::vector<std::string>& members) {
    fs::path sources = r.scratch.mkdir("sources-" + name);
    std::vector<rt::archive::PackItem> items;
    for (const auto& m : members)
        items.push_back({m, r.scratch.write("sources-" + name + "/" + m, bytes_of(m))});
    if (rt::lower(fs::path(name).extension().string()) == ".arj") {
        std::string cmd = "cd '" + sources.string() + "' && arj a '" + (dir / name).string() + "'";
        for (const auto& m : members)
            cmd += " " + m;
        EXPECT_EQ(std::system((cmd + " >/dev/null 2>&1").c_str()), 0);
    } else {
        EXPECT_TRUE(rt::archive::pack_zip(dir / name, items).ok());
    }
    fs::remove_all(sources);
    return dir / name;
}

// Organisation members of `code` spelled as a writer does, the first `count` stems.
std::vector<std::string> org_members(const std::string& code, std::size_t count = 7) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(org_stems[i] + code + ".TXT");
    return names;
}

// Opens the re-coding from the maintenance menu and runs `work` in it, closed by "退出".
void renaming(AppRun& r, const std::function<void(DriverActions&)>& work) {
    r.d.expect_window("w_rename", [&](rt::ui::Window&) {
        DriverActions w = r.d.at("w_rename");
        work(w);
        w.click("cb_2");
    });
    r.d.menu("m_4");
}

// Chooses `package`, types `code` and presses "改名": `question` says whether the question
// comes (answered `answer`), `outcome` is the box that ends the re-coding ("" for none).
void recode(AppRun& r, const fs::path& package, const std::string& code, bool question, int answer,
            const rt::ui::ExpectedBox& outcome) {
    renaming(r, [&](DriverActions& w) {
        r.d.expect_open_file(package.string());
        w.click("cb_6");
        EXPECT_EQ(w.text("sle_1"), package.string());
        ASSERT_TRUE(w.control("cb_1").enabled());
        w.type("sle_2", code);
        if (question) {
            r.d.expect_box({title, "将要上报文件改为cgsb" + rt::trim(code) + ".zip吗?",
                            Icon::Question, Buttons::YesNo, answer, 2});
        }
        if (!outcome.text.empty()) r.d.expect_box(outcome);
        w.click("cb_1");
        EXPECT_FALSE(w.control("cb_1").enabled());
    });
}

std::vector<std::string> listed(const fs::path& archive) {
    std::vector<std::string> names;
    auto listing = rt::archive::list_members(archive);
    EXPECT_TRUE(listing.ok()) << listing.error;
    for (const auto& m : listing.members)
        names.push_back(m.name);
    return names;
}

const rt::ui::ExpectedBox done = {title, "上报文件名修改成功!"};

TEST(Rename, EachKindOfPackageIsWrittenAgainUnderTheNewCode) {
    struct Case {
        const char* what;
        std::string archive;
        std::vector<std::string> members;   // as the chosen archive stores them
        std::string code;                   // as typed
        std::vector<std::string> expected;  // the new archive's members, in order
    };
    const std::vector<std::string> seven = {"vemo456.txt", "cgdw456.txt", "cgwcr456.txt",
                                            "jdmd456.txt", "zlqk456.txt", "unit456.txt",
                                            "exp456.txt"};
    const std::vector<std::string> five(seven.begin(), seven.begin() + 5);
    std::vector<std::string> unit_members;
    for (const auto& stem : unit_stems)
        unit_members.push_back(stem + ".TXT");
    const Case cases[] = {
        {"organisation", "cgsb123.zip", org_members("123"), "456", seven},
        {"completing unit, upper case", "CGSBQY.ZIP", unit_members, " 456 ", seven},
        {"completing unit, arj", "CGSBQY.ARJ", unit_members, "456", seven},
        {"code of five characters", "cgsb12345.zip", org_members("12345"), "456", seven},
        {"without units and experts", "cgsb123.zip", org_members("123", 5), "456", five},
        {"letter case of the new code kept",
         "cgsb123.zip",
         org_members("123"),
         "A1b",
         {"vemoA1b.txt", "cgdwA1b.txt", "cgwcrA1b.txt", "jdmdA1b.txt", "zlqkA1b.txt", "unitA1b.txt",
          "expA1b.txt"}},
    };
    AppRun r;
    maintenancetest::open_frame(r);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = r.scratch.mkdir("case" + std::to_string(n++));
        fs::path chosen = make_package(r, dir, c.archive, c.members);
        const std::string before = Scratch::read(chosen);
        const fs::path current = r.app.dirs.current_dir();
        recode(r, chosen, c.code, true, 1, done);
        const std::string target = "cgsb" + rt::trim(c.code) + ".zip";
        EXPECT_EQ(maintenancetest::names_in(dir), (std::set<std::string>{c.archive, target}));
        EXPECT_EQ(Scratch::read(chosen), before);
        EXPECT_EQ(r.app.dirs.current_dir(), current);
        ASSERT_EQ(listed(dir / target), c.expected);
        // The receiver knows it by its name as the package of the new code.
        record_package::OpenedPackage back = record_package::open_package(dir / target);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back.names().code, rt::trim(c.code));
        EXPECT_TRUE(back.file(record_package::Member::Records));
        // Member by member the same bytes: the stems map table to table.
        auto got = rt::archive::unpack(dir / target, c.expected);
        ASSERT_TRUE(got.ok()) << got.error();
        std::map<std::string, std::string> old_of;
        const bool unit = rt::lower(c.archive).starts_with("cgsbqy");
        for (std::size_t i = 0; i < c.members.size(); ++i)
            old_of[org_stems[i]] = c.members[i];
        for (const auto& name : c.expected) {
            std::string stem = name.substr(0, name.size() - 7);
            EXPECT_EQ(Scratch::read(*got.file(name)), bytes_of(old_of[stem]))
                << name << (unit ? " from a completing unit's package" : "");
        }
    }
}

TEST(Rename, AnExistingPackageOfTheNewNameIsReplaced) {
    AppRun r;
    maintenancetest::open_frame(r);
    fs::path dir = r.scratch.mkdir("in");
    fs::path chosen = make_package(r, dir, "cgsb123.zip", org_members("123", 5));
    make_package(r, dir, "cgsb456.zip", {"other.txt", "vemo456.TXT"});
    recode(r, chosen, "456", true, 1, done);
    EXPECT_EQ(listed(dir / "cgsb456.zip"),
              (std::vector<std::string>{"vemo456.txt", "cgdw456.txt", "cgwcr456.txt", "jdmd456.txt",
                                        "zlqk456.txt"}));
    auto got = rt::archive::unpack(dir / "cgsb456.zip", {"vemo456.txt"});
    EXPECT_EQ(Scratch::read(*got.file("vemo456.txt")), bytes_of("vemo123.TXT"));
}

TEST(Rename, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> members;
        std::string code;
        bool question;
        int answer;
        rt::ui::ExpectedBox outcome;
    };
    const std::string three = "代码必须为三位!";
    const Case cases[] = {
        {"empty", org_members("123"), "", false, 1, {title, "请输入要更改的代码!"}},
        {"blanks", org_members("123"), "   ", false, 1, {title, "请输入要更改的代码!"}},
        {"two characters", org_members("123"), "12", false, 1, {title, three}},
        {"two with a blank", org_members("123"), " 12", false, 1, {title, three}},
        {"a Chinese character", org_members("123"), "汉A", false, 1, {title, three}},
        {"a slash", org_members("123"), "1/2", false, 1, {title, three}},
        {"a dot", org_members("123"), "1.2", false, 1, {title, three}},
        {"the old code", org_members("123"), "123", false, 1, {title, "改后的代码与原代码相同!"}},
        {"the persons missing",
         {"vemo123.TXT", "cgdw123.TXT", "jdmd123.TXT", "zlqk123.TXT"},
         "456",
         false,
         1,
         {title, "上报文件中缺少cgwcr123.txt"}},
        {"units without experts",
         {"vemo123.TXT", "cgwcr123.TXT", "jdmd123.TXT", "zlqk123.TXT", "unit123.TXT"},
         "456",
         false,
         1,
         {title, "上报文件中缺少cgdw123.txt、exp123.txt"}},
        {"No at the question", org_members("123"), "456", true, 2, {}},
    };
    AppRun r;
    maintenancetest::open_frame(r);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = r.scratch.mkdir("case" + std::to_string(n++));
        fs::path chosen = make_package(r, dir, "cgsb123.zip", c.members);
        const std::string before = Scratch::read(chosen);
        recode(r, chosen, c.code, c.question, c.answer, c.outcome);
        EXPECT_EQ(maintenancetest::names_in(dir), std::set<std::string>{"cgsb123.zip"});
        EXPECT_EQ(Scratch::read(chosen), before);
    }
}

TEST(Rename, AFileNotNamedAsAPackageIsRefusedAtTheChoice) {
    AppRun r;
    maintenancetest::open_frame(r);
    fs::path dir = r.scratch.mkdir("in");
    fs::path good = make_package(r, dir, "cgsb123.zip", org_members("123"));
    fs::path other = make_package(r, dir, "data123.zip", org_members("123"));
    renaming(r, [&](DriverActions& w) {
        EXPECT_FALSE(w.control("cb_1").enabled());
        EXPECT_FALSE(w.control("sle_1").enabled());
        EXPECT_FALSE(w.control("st_currpath").visible());
        r.d.expect_open_file(good.string());
        w.click("cb_6");
        EXPECT_TRUE(w.control("cb_1").enabled());
        EXPECT_EQ(w.text("st_currpath"), dir.string() + "/");
        r.d.expect_open_file(other.string());
        r.d.expect_box({title, "所选文件非成果上报文件"});
        w.click("cb_6");
        EXPECT_EQ(w.text("sle_1"), "");
        EXPECT_FALSE(w.control("cb_1").enabled());
        r.d.expect_open_file(std::nullopt);
        r.d.expect_box({title, "所选文件非成果上报文件"});
        w.click("cb_6");
        EXPECT_FALSE(w.control("cb_1").enabled());
    });
    EXPECT_EQ(maintenancetest::names_in(dir),
              (std::set<std::string>{"cgsb123.zip", "data123.zip"}));
}

}  // namespace
