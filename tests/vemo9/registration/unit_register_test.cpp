// Page 2 of the registration window: the register of subordinate units, its numbering, save
// rules, deletion, one-transaction save, edit fields, questions and the Excel list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/controls/edit.h"
#include "tests/vemo9/registration/registration_fixture.h"

namespace {

namespace fs = std::filesystem;
using regtest::AppRun;
using regtest::glrz;
using rt::ui::Buttons;
using rt::ui::Icon;
using rt::ui::Window;

rt::ui::ExpectedBox info(std::string text) {
    return {"系统信息", std::move(text)};
}

// The codes and names of the register, in code order: "101 甲;102 乙".
std::string register_of(AppRun& r) {
    return r
        .value(
            "SELECT group_concat(unit_code || ' ' || unit_name, ';') FROM (SELECT * FROM "
            "userlist ORDER BY unit_code)")
        .to_text();
}

// The list's codes in row order.
std::string list_of(vemo9::w_glrz& w) {
    std::string out;
    for (long row = 1; row <= w.dw_2.row_count(); ++row) {
        rt::Value code = w.dw_2.get_item(row, "unit_code");
        out += (row > 1 ? ";" : "") + (code.is_null() ? std::string("<null>") : code.text());
    }
    return out;
}

// A management organisation "110" with the units given, logged in; `work` runs on page 2 of
// the registration window and leaves it open, and the window is then closed dropping any
// unsaved change.
void on_page_2(AppRun& r, const std::function<void(vemo9::w_glrz&)>& work) {
    regtest::provide_f_validation();
    regtest::log_in_as_management(r);
    r.d.expect_window("w_glrz", [&](Window&) {
        auto& w = glrz(r);
        r.d.at("w_glrz").select_tab("tab_1", 2);
        work(w);
        if (!r.s.is_valid("w_glrz")) return;
        w.dw_2.accept_text();
        if (w.dw_2.modified_count() > 0 || w.jhscbz == "Y")
            r.d.expect_box({"系统提示信息", "'下属单位列表'已做改动,希望存储所做的更新吗?",
                            Icon::Exclamation, Buttons::YesNo, 2});
        r.d.at("w_glrz").click("cb_exit2");
    });
    r.d.menu("m_6");
}

// Types a new unit's code and name into the row that "增加" appended.
void add(AppRun& r, vemo9::w_glrz& w, const char* code, const char* name) {
    r.d.at("w_glrz").click("cb_add");
    long row = w.dw_2.get_row();
    w.dw_2.set_item(row, "unit_code", code);
    w.dw_2.set_item(row, "unit_name", name);
}

TEST(UnitRegister, NewUnitsAreNumberedAfterTheLargestNumber) {
    AppRun empty;
    on_page_2(empty, [&](vemo9::w_glrz& w) {
        w.sle_1.text("old");
        empty.d.at("w_glrz").click("cb_add");
        ASSERT_EQ(w.dw_2.row_count(), 1);
        EXPECT_EQ(w.dw_2.get_item(1, "unit_no").as_long(), 1);
        EXPECT_EQ(w.dw_2.get_item(1, "unit_lrbz").text(), "0");
        EXPECT_EQ(w.dw_2.get_column_name(), "unit_code");
        EXPECT_EQ(w.sle_1.text(), "");
        // The new row's required code is missing: no second row.
        empty.d.expect_box({"系统提示", "下属单位代码为必填项，不得为空！"});
        empty.d.at("w_glrz").click("cb_add");
        EXPECT_EQ(w.dw_2.row_count(), 1);
    });

    AppRun r;
    regtest::add_unit(r, "101", "甲", 1);
    regtest::add_unit(r, "102", "乙", 2);
    regtest::add_unit(r, "107", "丙", 7);
    on_page_2(r, [&](vemo9::w_glrz& w) {
        // The unit numbered 7 deleted but not saved: its number is not given again.
        w.dw_2.set_row(3);
        r.d.at("w_glrz").click("cb_del");
        EXPECT_EQ(w.jhscbz, "Y");
        add(r, w, "108", "丁");
        EXPECT_EQ(w.dw_2.get_item(w.dw_2.get_row(), "unit_no").as_long(), 8);
        r.d.at("w_glrz").click("cb_save2");
    });
    EXPECT_EQ(register_of(r), "101 甲;102 乙;108 丁");
}

TEST(UnitRegister, RefusedSavesStoreNothing) {
    struct Case {
        const char* what;
        std::function<void(AppRun&, vemo9::w_glrz&)> edit;
        std::string box;
        const char* list_after;  // codes in row order after the refusal
    };
    const Case cases[] = {
        {"a new unit with a stored code",
         [](AppRun& r, vemo9::w_glrz& w) { add(r, w, "101", "重复"); }, "代码不能重复!", "101;105"},
        {"a stored unit given another's code",
         [](AppRun&, vemo9::w_glrz& w) { w.dw_2.set_item(2, "unit_code", "101"); }, "代码不能重复!",
         "101;101"},
        {"the own organisation's code, the only change",
         [](AppRun& r, vemo9::w_glrz& w) { add(r, w, "110", "自身"); },
         "下属单位代码不能与管理机构自身代码一致!", "101;105;110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        regtest::add_unit(r, "101", "甲", 3);
        regtest::add_unit(r, "105", "乙", 8);
        on_page_2(r, [&](vemo9::w_glrz& w) {
            c.edit(r, w);
            r.d.expect_box(info(c.box));
            r.d.at("w_glrz").click("cb_save2");
            EXPECT_EQ(w.jhexit, "N");
            EXPECT_EQ(list_of(w), c.list_after);
            EXPECT_EQ(w.dw_2.deleted_count(), 0);
        });
        EXPECT_EQ(register_of(r), "101 甲;105 乙");
    }
}

TEST(UnitRegister, AUnitWhoseRecordsCarryItsCodeKeepsIt) {
    AppRun r;
    regtest::add_unit(r, "101", "甲", 1);
    regtest::add_unit(r, "102", "乙", 2);
    regtest::add_unit(r, "103", "丙", 3);
    // Two records, so that a single-row select would fail and count as none.
    regtest::add_record(r, "2001000001", "101");
    regtest::add_record(r, "2001000002", "101");
    on_page_2(r, [&](vemo9::w_glrz& w) {
        auto win = r.d.at("w_glrz");
        // Deleting it is refused, also after its code was changed in the list.
        w.dw_2.set_item(1, "unit_code", "109");
        r.d.expect_box(info("数据库中已有该单位数据，故其单位信息不能删除!"));
        win.click("cb_del");
        EXPECT_EQ(w.dw_2.row_count(), 3);
        // The changed code is put back (in the list sorted by the save); the other changes
        // are stored.
        w.dw_2.set_item(2, "unit_code", "104");
        r.d.expect_box(info("数据库中已有单位代码为 101 的数据，故其代码不能修改!"));
        win.click("cb_save2");
        EXPECT_EQ(w.jhexit, "N");
        EXPECT_EQ(list_of(w), "103;104;101");
        EXPECT_EQ(register_of(r), "101 甲;103 丙;104 乙");
        // A unit no record uses leaves the list at once and the table with the next save.
        w.dw_2.set_row(1);
        win.click("cb_del");
        EXPECT_EQ(list_of(w), "104;101");
        EXPECT_EQ(w.jhscbz, "Y");
        EXPECT_EQ(w.dw_2.modified_count(), 0);
        // Leaving asks even though no row is modified; Yes saves.
        r.d.expect_box({"系统提示信息", "'下属单位列表'已做改动,希望存储所做的更新吗?",
                        Icon::Exclamation, Buttons::YesNo, 1});
        win.click("cb_exit2");
    });
    EXPECT_EQ(register_of(r), "101 甲;104 乙");
}

TEST(UnitRegister, TwoUnitsSwapTheirCodes) {
    AppRun r;
    regtest::add_unit(r, "101", "甲", 1);
    regtest::add_unit(r, "102", "乙", 2);
    on_page_2(r, [&](vemo9::w_glrz& w) {
        w.dw_2.set_item(1, "unit_code", "102");
        w.dw_2.set_item(2, "unit_code", "101");
        r.d.at("w_glrz").click("cb_save2");
        EXPECT_EQ(w.jhexit, "Y");
    });
    EXPECT_EQ(register_of(r), "101 乙;102 甲");
}

TEST(UnitRegister, AFailedSaveChangesNothing) {
    AppRun r;
    regtest::add_unit(r, "101", "甲", 1);
    regtest::add_unit(r, "102", "乙", 2);
    r.sql(
        "CREATE TRIGGER no_insert BEFORE INSERT ON userlist BEGIN SELECT RAISE(ABORT, "
        "'不许增加'); END");
    on_page_2(r, [&](vemo9::w_glrz& w) {
        auto win = r.d.at("w_glrz");
        w.dw_2.set_item(1, "unit_name", "改名");
        w.dw_2.set_row(2);
        win.click("cb_del");
        add(r, w, "103", "丙");
        // The deletion and the change went first; the failing insert undoes them too. The
        // save got through its checks, so the exit that asked for it closes the window.
        r.d.expect_box({"系统提示信息", "'下属单位列表'已做改动,希望存储所做的更新吗?",
                        Icon::Exclamation, Buttons::YesNo, 1});
        r.d.expect_box(info("数据存盘失败!\n保存数据失败（userlist 第 2 行）：不许增加"));
        win.click("cb_exit2");
    });
    EXPECT_EQ(register_of(r), "101 甲;102 乙");
}

TEST(UnitRegister, EditFieldsShowAndWriteTheCurrentUnit) {
    AppRun r;
    regtest::add_unit(r, "101", "甲", 1);
    regtest::add_unit(r, "102", "乙", 2);
    r.sql(
        "UPDATE userlist SET unit_addr = '乙地', unit_zip = '200000', unit_checker = '王', "
        "unit_tel = '021-1', unit_email = 'b@c' WHERE unit_code = '102'");
    on_page_2(r, [&](vemo9::w_glrz& w) {
        auto win = r.d.at("w_glrz");
        rt::dw::DataWindowActions list(win, "dw_2");
        EXPECT_EQ(win.text("sle_1"), "");
        list.click(2, "unit_name");
        EXPECT_EQ(win.text("sle_1") + "|" + win.text("sle_2") + "|" + win.text("sle_3") + "|" +
                      win.text("sle_4") + "|" + win.text("sle_5"),
                  "乙地|200000|王|021-1|b@c");
        // Letters in the postcode are stored unchecked; the limit stops at six.
        win.type("sle_2", "AB12345");
        win.type("sle_5", "new@c");
        win.focus("sle_1");
        EXPECT_EQ(w.dw_2.get_item(2, "unit_zip").text(), "AB1234");
        EXPECT_EQ(w.dw_2.get_item(2, "unit_email").text(), "new@c");
        // The list's own entries: the entry flag ticked, a code of two characters refused.
        list.tick(1, "unit_lrbz");
        r.d.expect_box({"用户注册", "单位代码必须为三位！！！", Icon::Exclamation});
        list.type(1, "unit_code", "10");
        list.tab();
        list.type(1, "unit_code", "109");
        win.click("cb_save2");
    });
    EXPECT_EQ(r.value("SELECT unit_zip || ' ' || unit_email FROM userlist WHERE unit_code = "
                      "'102'")
                  .text(),
              "AB1234 new@c");
    EXPECT_EQ(r.value("SELECT unit_lrbz FROM userlist WHERE unit_code = '109'").text(), "1");
}

TEST(UnitRegister, LeavingThePageWithChangesAsksToSave) {
    AppRun r;
    regtest::add_unit(r, "101", "甲", 1);
    on_page_2(r, [&](vemo9::w_glrz& w) {
        auto win = r.d.at("w_glrz");
        add(r, w, "110", "自身");
        const rt::ui::ExpectedBox leave{"系统提示信息",
                                        "'下属单位列表'已做改动，希望存储所做的更新吗?",
                                        Icon::Exclamation, Buttons::YesNo, 1};
        r.d.expect_box(leave);
        r.d.expect_box(info("下属单位代码不能与管理机构自身代码一致!"));
        win.select_tab("tab_1", 1);
        EXPECT_EQ(w.tab_1.selected_tab(), 2);
        auto no = leave;
        no.answer = 2;
        r.d.expect_box(no);
        win.select_tab("tab_1", 1);
        EXPECT_EQ(w.tab_1.selected_tab(), 1);
        EXPECT_EQ(list_of(w), "101;110");
        win.select_tab("tab_1", 2);  // entering the page reads the list again
        EXPECT_EQ(list_of(w), "101");
    });
}

// The cells of the first sheet, one line per row, cells separated by '|', an empty cell "E".
std::vector<std::string> read_sheet(const fs::path& xls, const fs::path& work) {
    const char* script =
        "import sys, xlrd\n"
        "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
        "out = ['|'.join('E' if c.ctype == xlrd.XL_CELL_EMPTY else str(c.value) "
        "for c in sheet.row(r)) for r in range(sheet.nrows)]\n"
        "sys.stdout.buffer.write(('\\n'.join(out) + '\\n').encode('utf-8'))\n";
    std::ofstream(work / "read.py") << script;
    std::string cmd = "/usr/bin/python3 '" + (work / "read.py").string() + "' '" + xls.string() +
                      "' > '" + (work / "read.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Scratch::read(work / "read.txt");
    std::vector<std::string> lines;
    std::istringstream in(Scratch::read(work / "read.txt"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(UnitRegister, TheExcelListHoldsTheStoredUnitsUnderItsHeadingRow) {
    if (std::system("/usr/bin/python3 -c 'import xlrd' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "/usr/bin/python3 with python3-xlrd reads the list back "
                        "(apt-get install python3-xlrd)";
    AppRun r;
    regtest::add_unit(r, "101", "甲所", 1);
    regtest::add_unit(r, "102", "乙所", 2);
    r.sql(
        "UPDATE userlist SET unit_addr = '甲地', unit_zip = '100081', unit_email = 'a@b', "
        "unit_tel = '010-1', unit_checker = '不写' WHERE unit_code = '101'");
    fs::path xls = r.dir / "userlist.xls";
    on_page_2(r, [&](vemo9::w_glrz& w) {
        // Not saved yet: not in the list.
        add(r, w, "103", "丙所");
        r.d.expect_box({"系统提示信息",
                        "存储完毕！文件名为userlist.xls,存储在:" + r.dir.string() + "/目录下"});
        r.d.at("w_glrz").click("cb_excel");
    });
    EXPECT_EQ(read_sheet(xls, r.scratch.path()),
              (std::vector<std::string>{"单位代码|单位名称|单位地址|E|Email|单位电话",
                                        "101|甲所|甲地|100081|a@b|010-1", "102|乙所|E|E|E|E"}));

    // A list that cannot be written says so.
    AppRun again;
    on_page_2(again, [&](vemo9::w_glrz&) {
        fs::create_directory(again.dir / "userlist.xls");
        again.d.expect_box({"系统提示信息",
                            "未能生成userlist.xls：无法写入文件“" +
                                (again.dir / "userlist.xls").string() + "”：这是一个文件夹",
                            Icon::Exclamation});
        again.d.at("w_glrz").click("cb_excel");
    });
}

}  // namespace
