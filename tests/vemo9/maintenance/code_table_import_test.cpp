// The code-table update reached from the maintenance menu: a table chosen from the list, its
// package unpacked into a private folder, and the table replaced whole in one transaction.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "runtime/archive/pack.h"
#include "runtime/base/gbk.h"
#include "tests/vemo9/maintenance/maintenance_fixture.h"

namespace {

namespace fs = std::filesystem;
using rt::ui::Buttons;
using rt::ui::DriverActions;
using rt::ui::Icon;
using vemo9test::AppRun;

const char* confirm_text = "导入信息将覆盖系统原有系统信息，继续吗？";
const char* done_text = "系统表更新成功!!";
const std::string failed_text = "系统表更新失败!\n";

std::string gbk(const std::string& utf8) {
    return rt::gbk::encode(utf8);
}

// A zip archive `name` in a new folder `folder`, holding `member` with `bytes`.
fs::path zip_package(AppRun& r, const std::string& folder, const std::string& name,
                     const std::string& member, const std::string& bytes) {
    fs::path dir = r.scratch.mkdir(folder);
    fs::path source = r.scratch.write(folder + "-member", bytes);
    auto packed = rt::archive::pack_zip(dir / name, {{member, source}});
    EXPECT_TRUE(packed.ok()) << packed.error;
    fs::remove(source);
    return dir / name;
}

// Opens the window from the menu, runs `work` in it and closes it by "退出".
void in_window(AppRun& r, const std::function<void(DriverActions&)>& work) {
    r.d.expect_window("w_syst_import", [&](rt::ui::Window&) {
        auto w = r.d.at("w_syst_import");
        work(w);
        w.click("cb_2");
    });
    r.d.menu("m_7");
}

// Chooses `package` after the table `item`; it must unpack.
void choose(AppRun& r, DriverActions& w, const char* item, const fs::path& package) {
    w.choose("ddlb_1", item);
    r.d.expect_open_file(package.string());
    w.click("cb_1");
    EXPECT_EQ(w.text("sle_1"), package.string());
    EXPECT_EQ(w.text("st_currpath"), package.parent_path().string() + "/");
    ASSERT_TRUE(w.control("cb_dr").enabled());
}

// Presses "导入", answers the confirmation with `confirm` and expects `outcome` after OK.
void import(AppRun& r, DriverActions& w, const std::string& outcome, int confirm = 1) {
    r.d.expect_box(
        {"系统提示信息", confirm_text, Icon::Exclamation, Buttons::OkCancel, confirm, 2});
    if (confirm == 1) r.d.expect_box({"提示信息", outcome, Icon::Exclamation});
    w.click("cb_dr");
}

// Every row of `table` with its columns `columns` joined by "|" (null as "~"), in key order.
std::string rows_of(AppRun& r, const std::string& table, const std::string& columns,
                    const std::string& order) {
    std::string line;
    std::string rest = columns;
    for (std::size_t at; !rest.empty(); rest = at == std::string::npos ? "" : rest.substr(at + 1)) {
        at = rest.find(',');
        if (!line.empty()) line += " || '|' || ";
        line += "ifnull(" + rest.substr(0, at) + ", '~')";
    }
    return r
        .value("SELECT group_concat(l, ';') FROM (SELECT " + line + " AS l FROM " + table +
               " ORDER BY " + order + ")")
        .to_text();
}

struct TableCase {
    const char* item;
    const char* package;  // as the file is named
    const char* member;   // as it is stored in the archive
    const char* table;
    const char* columns;
    const char* order;
    const char* other_row;  // a row the import replaces
    std::string lines;      // the member, UTF-8 with tabs
    std::string stored;     // the table afterwards
};

const TableCase tables[] = {
    {"中图分类表", "ZTFLB.ZIP", "ztflb.txt", "ztflh", "level,xxdm,xxmc,dm1,dm2,dm3,endlevel",
     "xxdm", "INSERT INTO ztflh (level, xxdm, xxmc, endlevel) VALUES ('1', 'Z9', '旧', 0)",
     "1\tA\t马列主义\t\t\t\t1\r\n2\tA1\t马克思著作\tA\t\t\t\r\n",
     "1|A|马列主义|~|~|~|1;2|A1|马克思著作|A|~|~|~"},
    {"学科分类表", "xkflb.zip", "xkflb.txt", "xkfl", "level,xxdm,xxmc,dm1,dm2,dm3,endlevel", "xxdm",
     "INSERT INTO xkfl (level, xxdm, xxmc) VALUES ('1', '999', '旧')",
     "1\t110\t数学\t\t\t\t1\r\n2\t11010\t数学史\t110\t\t\t0\r\n",
     "1|110|数学|~|~|~|1;2|11010|数学史|110|~|~|0"},
    {"隶属关系表", "lsbwb.zip", "lsbwb.txt", "lsbw", "bwdm,bwmc", "bwdm",
     "INSERT INTO lsbw (bwdm, bwmc) VALUES ('999', '旧')", "001\t甲部\r\n002\t乙部\r\n",
     "001|甲部;002|乙部"},
    {"统计表平衡关系表", "tjtjb.zip", "tjtjb.txt", "vemo_report",
     "xmmc,bh,hj,dlkyjg,dzyx,qy,kyzzqy,yljg,qt,year,glbmdm,tjtj,xh", "xh",
     "INSERT INTO vemo_report (xmmc, xh) VALUES ('旧', '999')",
     "成果总数\tCRY01\t\t\t\t\t\t\t\t\t\titem_cglb=HJ\t001\r\n"
     "其中\tCRY011\t0\t0\t0\t0\t0\t0\t0\t2025\t110\titem_cglb=1\t002\r\n",
     "成果总数|CRY01|~|~|~|~|~|~|~|~|~|item_cglb=HJ|001;"
     "其中|CRY011|0|0|0|0|0|0|0|2025|110|item_cglb=1|002"},
    {"指标选项表", "zdxxb.zip", "ZDXXB.TXT", "zdxx", "zddm,xxdm,xxmc,sort", "zddm, xxdm",
     "INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('old_list', '1', '旧', '1')",
     "item_32\t1\t国际领先\r\nitem_32\t2\t国际先进\r\n",
     "item_32|1|国际领先|~;item_32|2|国际先进|~"},
    {"统计表审核条件", "shdmb.zip", "shdmb.txt", "shdmb", "shbmc,tj,pmt,lb", "shbmc, tj",
     "INSERT INTO shdmb (shbmc, tj) VALUES ('old', 'hj = qy')",
     "vemo_report\thj >= qy\t合计不小于企业\tH\r\nvemo_report\tCRY01 >= CRY011\t总数\tZ\r\n",
     "vemo_report|CRY01 >= CRY011|总数|Z;vemo_report|hj >= qy|合计不小于企业|H"},
};

TEST(CodeTableImport, EachPackageReplacesItsTable) {
    for (const auto& c : tables) {
        SCOPED_TRACE(c.item);
        AppRun r;
        maintenancetest::open_frame(r);
        r.sql(c.other_row);
        fs::path package = zip_package(r, "in", c.package, c.member, gbk(c.lines));
        const fs::path current = r.app.dirs.current_dir();
        in_window(r, [&](DriverActions& w) {
            choose(r, w, c.item, package);
            import(r, w, done_text);
            EXPECT_EQ(rows_of(r, c.table, c.columns, c.order), c.stored);
            // A second press imports the member again over the rows of the first.
            r.sql(c.other_row);
            import(r, w, done_text);
        });
        EXPECT_EQ(rows_of(r, c.table, c.columns, c.order), c.stored);
        EXPECT_EQ(r.app.dirs.current_dir(), current);
        EXPECT_EQ(maintenancetest::names_in(package.parent_path()),
                  std::set<std::string>{c.package});
    }
}

TEST(CodeTableImport, TheWindowOpensWithNothingChosen) {
    AppRun r;
    maintenancetest::open_frame(r);
    in_window(r, [&](DriverActions& w) {
        EXPECT_EQ(w.text("st_1"), "请选择要更新的系统表:");
        EXPECT_FALSE(w.control("cb_1").enabled());
        EXPECT_FALSE(w.control("cb_dr").enabled());
        EXPECT_FALSE(w.control("sle_2").visible());
        EXPECT_FALSE(w.control("st_currpath").visible());
        w.choose("ddlb_1", "隶属关系表");
        EXPECT_TRUE(w.control("cb_1").enabled());
        EXPECT_EQ(w.text("cb_1"), "请选择导入文件(文件名：lsbwb.zip)");
    });
}

TEST(CodeTableImport, AFailedImportLeavesTheTableAsItWas) {
    const std::string two_rows = gbk("1\t110\t数学\t\t\t\t1\r\n2\t11010\t数学史\t110\t\t\t0\r\n");
    struct Case {
        const char* what;
        std::string member;
        std::string outcome;  // after OK; "" when the confirmation is declined
        const char* trigger = nullptr;
    };
    const Case cases[] = {
        {"two rows of one key", gbk("1\t110\t数学\t\t\t\t1\r\n1\t110\t又一个\t\t\t\t1\r\n"),
         failed_text + "表 xkfl 第 2 行未能存储：表中已有 xxdm 为“110”的一行，不能重复存入\n"
                       "UNIQUE constraint failed: xkfl.xxdm"},
        {"a row without its code", gbk("1\t110\t数学\t\t\t\t1\r\n2\t\t数学史\t110\t\t\t0\r\n"),
         failed_text +
             "表 xkfl 第 2 行未能存储：xxdm 不能为空\nNOT NULL constraint failed: xkfl.xxdm"},
        {"a code over its width", gbk("1\t123456789012\t数学\t\t\t\t1\r\n"),
         failed_text + "文件“xkflb.txt”第 1 行第 2 列（xxdm）：文本长 12 字节，超过列宽 11 字节"},
        {"text that is not GBK", "1\t110\t\xff\xfe\t\t\t\t1\r\n",
         failed_text + "文件“xkflb.txt”第 1 行第 3 列（xxmc）：含有无效的 GBK 字节 FF"},
        {"a member without rows", "", failed_text + "文件“xkflb.txt”中没有数据行"},
        {"a store refused half-way", two_rows,
         failed_text + "保存数据失败（xkfl 第 2 行）：不收 11010",
         "CREATE TRIGGER refuse BEFORE INSERT ON xkfl WHEN new.xxdm = '11010' "
         "BEGIN SELECT raise(abort, '不收 11010'); END"},
        {"the confirmation declined", two_rows, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        maintenancetest::open_frame(r);
        const std::string before = rows_of(r, "xkfl", "xxdm,xxmc", "xxdm");
        if (c.trigger) r.sql(c.trigger);
        fs::path package = zip_package(r, "in", "xkflb.zip", "xkflb.txt", c.member);
        in_window(r, [&](DriverActions& w) {
            choose(r, w, "学科分类表", package);
            import(r, w, c.outcome, c.outcome.empty() ? 2 : 1);
            EXPECT_TRUE(w.control("cb_dr").enabled());
            EXPECT_FALSE(w.control("sle_2").visible());
        });
        EXPECT_EQ(rows_of(r, "xkfl", "xxdm,xxmc", "xxdm"), before);
    }
}

TEST(CodeTableImport, OnlyTheChosenTablesUnpackedMemberIsImported) {
    AppRun r;
    maintenancetest::open_frame(r);
    const std::string before = rows_of(r, "xkfl", "xxdm,xxmc", "xxdm");
    const std::string line = gbk("1\t110\t数学\t\t\t\t1\r\n");
    fs::path good = zip_package(r, "good", "xkflb.zip", "xkflb.txt", line);
    fs::path wrong = zip_package(r, "wrong", "ztflb.zip", "ztflb.txt", line);
    // A member of the expected name beside a package that lacks it is not taken.
    fs::path lacking = zip_package(r, "lacking", "xkflb.zip", "other.txt", line);
    r.scratch.write("lacking/xkflb.txt", line);
    in_window(r, [&](DriverActions& w) {
        choose(r, w, "学科分类表", good);
        r.d.expect_open_file(wrong.string());
        r.d.expect_box({"提示信息", "所选文件非所要的代码文件，请重新选择！", Icon::Exclamation});
        w.click("cb_1");
        EXPECT_FALSE(w.control("cb_dr").enabled());

        choose(r, w, "学科分类表", good);
        r.d.expect_open_file(lacking.string());
        r.d.expect_box(
            {"提示信息", "文件未被成功解包！\n压缩文件中没有 xkflb.txt", Icon::Exclamation});
        w.click("cb_1");
        EXPECT_FALSE(w.control("cb_dr").enabled());

        // Another table after an unpacking: nothing to import until its own package is chosen.
        choose(r, w, "学科分类表", good);
        w.choose("ddlb_1", "中图分类表");
        EXPECT_FALSE(w.control("cb_dr").enabled());
        EXPECT_EQ(w.text("sle_1"), good.string());
        // A cancelled choice empties the path fields only.
        w.choose("ddlb_1", "学科分类表");
        choose(r, w, "学科分类表", good);
        r.d.expect_open_file(std::nullopt);
        w.click("cb_1");
        EXPECT_EQ(w.text("sle_1"), "");
        EXPECT_EQ(w.text("st_currpath"), "");
        EXPECT_TRUE(w.control("cb_dr").enabled());
        r.d.expect_box({"提示信息", "请先选择导入文件", Icon::Exclamation});
        w.click("cb_dr");
    });
    EXPECT_EQ(rows_of(r, "xkfl", "xxdm,xxmc", "xxdm"), before);
}

TEST(CodeTableImport, ThePrivateFolderGoesWithTheWindow) {
    AppRun r;
    maintenancetest::open_frame(r);
    fs::path temp = r.scratch.mkdir("tmp");
    const char* kept = std::getenv("TMPDIR");
    const std::string kept_value = kept ? kept : "";
    setenv("TMPDIR", temp.c_str(), 1);
    fs::path package = zip_package(r, "in", "lsbwb.zip", "lsbwb.txt", gbk("001\t甲部\r\n"));
    in_window(r, [&](DriverActions& w) {
        choose(r, w, "隶属关系表", package);
        EXPECT_FALSE(fs::is_empty(temp));
        import(r, w, done_text);
    });
    if (kept)
        setenv("TMPDIR", kept_value.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_EQ(rows_of(r, "lsbw", "bwdm,bwmc", "bwdm"), "001|甲部");
}

}  // namespace
