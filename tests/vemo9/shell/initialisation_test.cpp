// The system initialisation: the administrator password guards it; it re-creates the record
// tables with their exact schema and empties the registers hanging on the records as one
// transaction, keeping the registration, the passwords and the code tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/base/password.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::ui::Buttons;
using rt::ui::DriverActions;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using rt::ui::Window;
using vemo9test::AppRun;

const ExpectedBox no_entry{"提示信息", "您必须输口令！"};
const ExpectedBox wrong{"提示信息", "对不起！口令错，您不能进行初始化操作！"};
ExpectedBox question(int answer) {
    return {"提示信息", "是否真的要将所有表清空", Icon::Question, Buttons::OkCancel, answer, 2};
}
const ExpectedBox done{"系统提示信息", "初始化完成"};

// The record tables and the registers the initialisation empties.
const std::vector<std::string> emptied = {
    "vemo",  "cgwcr",      "jdwyhmd",    "cgwcdw",  "zlqk",
    "dcqkk", "vemo_dmtj",  "userlist",   "cgsanf",  "vemo_report_result",
    "unit",  "unitexpert", "unit_ready", "dfjhzdxx"};

// One row in each of them.
void fill(AppRun& r) {
    r.sql("insert into vemo (item_4, item_dqdm, item_3) values ('2001000001', '110', '成果')");
    r.sql("insert into cgwcr (item_4, item_dqdm, item_187) values ('2001000001', '110', 1)");
    r.sql("insert into jdwyhmd (item_4, item_dqdm, item_190) values ('2001000001', '110', 1)");
    r.sql("insert into cgwcdw (item_4, item_dqdm, item_176) values ('2001000001', '110', 1)");
    r.sql("insert into zlqk (item_4, item_dqdm, item_no) values ('2001000001', '110', 1)");
    r.sql(
        "insert into dcqkk (dcpc, nf, item_4, item_dqdm) values ('0001', '2001', '2001000001', "
        "'110')");
    r.sql("insert into vemo_dmtj (year, cglb, dqdm, xh) values ('2001', '1', '110', 1)");
    r.sql("insert into userlist (unit_code, unit_name) values ('201', '下属单位')");
    r.sql("insert into cgsanf (nf, dqdm, cgs) values ('2001', '110', '1')");
    r.sql("insert into vemo_report_result (xh, year) values ('001', '2001')");
    r.sql("insert into unit (unitcode, item_9) values ('1100001000', '甲单位')");
    r.sql("insert into unitexpert (unitcode, item_187) values ('1100001000', 1)");
    r.sql("insert into unit_ready (unitcode) values ('1100001000')");
    r.sql("insert into dfjhzdxx (item_126, item_41_1) values ('01', '一')");
}

std::int64_t rows(AppRun& r, const std::string& table) {
    return r.value("select count(*) from " + table).as_long();
}

// The definitions of the record tables and their indexes.
std::string record_schema(AppRun& r) {
    return r
        .value(
            "select group_concat(type || ' ' || name || ': ' || sql, char(10)) from (select * "
            "from sqlite_master where tbl_name in ('vemo', 'cgwcr', 'jdwyhmd', 'cgwcdw', 'zlqk', "
            "'dcqkk', 'vemo_dmtj') order by name)")
        .text();
}

// What the initialisation keeps: the registration, both passwords, the code tables, the
// report templates and the help texts.
std::string kept(AppRun& r) {
    auto text = [](const rt::Value& v) { return v.is_null() ? std::string("(null)") : v.text(); };
    std::string s = text(r.value("select unit_code || unit_name || unit_level from userid"));
    s += "|" + text(r.value("select adm_pwd from vemoadm"));
    s += "|" + text(r.value("select pw from inipw"));
    for (const char* table : {"zdxx", "xkfl", "ztflh", "gxjs", "lsbw", "vemo_report", "cgbtb",
                              "province", "window_h_t", "s_sql"})
        s += "|" + std::to_string(rows(r, table));
    return s;
}

// Opens the initialisation from the menu, works it, and closes it with "退出".
void with_ini(AppRun& r, const std::function<void(DriverActions&, Window&)>& work) {
    r.d.expect_window("w_ini", [&](Window& w) {
        auto ini = r.d.at("w_ini");
        work(ini, w);
        ini.click("cb_3");
    });
    r.d.menu("m_csh");
    EXPECT_FALSE(r.s.is_valid("w_ini"));
}

void open_frame(AppRun& r) {
    r.register_as("1");
    r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
}

TEST(Initialisation, PasswordAndQuestionGuardIt) {
    enum class Stored { setup, no_row, null_value, plain };
    struct Case {
        const char* what;
        Stored stored;
        const char* plain;
        const char* entry;
        ExpectedBox box;  // the one box shown; a question is answered Cancel
    };
    const Case cases[] = {
        {"empty entry", Stored::setup, "", "", no_entry},
        {"entry of blanks", Stored::setup, "", "   ", no_entry},
        {"wrong entry", Stored::setup, "", "Sys-0918", wrong},
        {"wrong case", Stored::setup, "", "sys-0917", wrong},
        {"no stored row", Stored::no_row, "", "Sys-0917", wrong},
        {"null stored", Stored::null_value, "", "Sys-0917", wrong},
        {"blanks around the right entry, then Cancel", Stored::setup, "", " Sys-0917  ",
         question(2)},
        {"plain value with blanks, then Cancel", Stored::plain, " Old-1 ", "Old-1", question(2)},
        {"plain value in another case", Stored::plain, "Old-1", "OLD-1", wrong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        open_frame(r);
        fill(r);
        if (c.stored != Stored::setup) r.sql("delete from inipw");
        if (c.stored == Stored::null_value) r.sql("insert into inipw (pw) values (null)");
        if (c.stored == Stored::plain) r.sql("insert into inipw (pw) values (?)", {c.plain});
        const std::string schema = record_schema(r);
        const std::string kept_before = kept(r);
        with_ini(r, [&](DriverActions& ini, Window& w) {
            EXPECT_EQ(r.s.focused_control(), &w.control("sle_1"));
            ini.type("sle_1", c.entry);
            r.d.expect_box(c.box);
            ini.click("cb_1");
            EXPECT_EQ(ini.text("sle_1"), c.entry);
            EXPECT_FALSE(w.control("st_2").visible());
            EXPECT_EQ(r.s.pointer(), rt::ui::Pointer::Arrow);
        });
        for (const auto& table : emptied)
            EXPECT_EQ(rows(r, table), 1) << table;
        EXPECT_EQ(record_schema(r), schema);
        EXPECT_EQ(kept(r), kept_before);
    }
}

TEST(Initialisation, RecreatesTheRecordTablesAndEmptiesTheRegisters) {
    AppRun r;
    open_frame(r);
    const std::string schema = record_schema(r);
    fill(r);
    // A record table with a column too many, and one that is missing: both come back as the
    // schema has them.
    r.sql("alter table vemo add column extra char(1)");
    r.sql("drop table cgwcr");
    ASSERT_NE(record_schema(r), schema);
    const std::string kept_before = kept(r);

    bool note_shown = false;
    r.d.on_repaint([&] {
        if (auto* w = r.s.window("w_ini")) note_shown = w->control("st_2").visible();
    });
    with_ini(r, [&](DriverActions& ini, Window& w) {
        for (int run = 0; run < 2; ++run) {  // twice in a row: the same empty tables
            ini.type("sle_1", vemo9test::system_password);
            r.d.expect_box(question(1));
            r.d.expect_box(done);
            ini.click("cb_1");
            EXPECT_FALSE(w.control("st_2").visible());
        }
    });
    EXPECT_TRUE(note_shown);
    for (const auto& table : emptied)
        EXPECT_EQ(rows(r, table), 0) << table;
    EXPECT_EQ(record_schema(r), schema);
    EXPECT_EQ(kept(r), kept_before);
    // The tables are usable at once through the run's connection.
    EXPECT_EQ(
        r.app.sqlca.execute("insert into vemo (item_4, item_dqdm) values ('2002000001', '110')"),
        0);
}

TEST(Initialisation, AFailureLeavesEverythingAsItWas) {
    AppRun r;
    open_frame(r);
    fill(r);
    r.sql("alter table vemo add column extra char(1)");
    // The last register refuses to be emptied, after the tables were dropped and re-created.
    r.sql(
        "create trigger refuse before delete on dfjhzdxx begin select raise(abort, '拒绝删除'); "
        "end");
    const std::string schema = record_schema(r);
    const std::string kept_before = kept(r);
    with_ini(r, [&](DriverActions& ini, Window& w) {
        ini.type("sle_1", vemo9test::system_password);
        r.d.expect_box(question(1));
        r.d.expect_box(
            {"系统提示信息", "初始化失败，数据库未作任何改动：拒绝删除", Icon::StopSign});
        ini.click("cb_1");
        EXPECT_FALSE(w.control("st_2").visible());
    });
    for (const auto& table : emptied)
        EXPECT_EQ(rows(r, table), 1) << table;
    EXPECT_EQ(record_schema(r), schema);
    EXPECT_EQ(kept(r), kept_before);
}

TEST(Initialisation, ChangeOfPasswordAndHelp) {
    AppRun r;
    open_frame(r);
    with_ini(r, [&](DriverActions& ini, Window&) {
        // The change dialog gets the entry as typed, unchecked.
        ini.type("sle_1", " anything ");
        r.d.expect_window("w_changpw", [&](Window& w) {
            EXPECT_EQ(w.parm().text(), " anything ");
            r.d.at("w_changpw").click("cb_2");
        });
        ini.click("cb_2");
        EXPECT_EQ(ini.text("sle_1"), " anything ");

        const std::string help =
            r.value("select help from window_h_t where windowname = 'w_ini'").text();
        ASSERT_FALSE(help.empty());
        r.d.expect_window("w_help", [&](Window&) {
            EXPECT_EQ(r.d.at("w_help").text("mle_1"), help);
            r.d.at("w_help").click("cb_1");
        });
        ini.click("cb_4");
        // Without a help text of its own the help window is empty, not an earlier text.
        r.sql("delete from window_h_t where windowname = 'w_ini'");
        r.d.expect_window("w_help", [&](Window&) {
            EXPECT_EQ(r.d.at("w_help").text("mle_1"), "");
            r.d.at("w_help").click("cb_1");
        });
        ini.click("cb_4");
    });
}

}  // namespace
