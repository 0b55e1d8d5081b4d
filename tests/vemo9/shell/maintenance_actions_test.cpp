// The three maintenance actions of the menu on a real database: the rebuild of the unit
// registry (questions, names, attributes, codes, the wait note, all or nothing), the deletion
// of the records without a name with their child rows, and the clean-up of the database log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/db/transaction.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::Value;
using rt::ui::Buttons;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using vemo9test::AppRun;

constexpr const char* title = "系统提示信息";

void open_frame(AppRun& r) {
    r.register_as("1");  // the code "110"
    r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
}

std::int64_t rows(AppRun& r, const std::string& select) {
    return r.value(select).as_long();
}

// ---- the unit registry -----------------------------------------------------------------------

ExpectedBox first_question(int answer) {
    return {title,          "将从成果库中重新生成单位库，继续吗？",
            Icon::Question, Buttons::OkCancel,
            answer,         2};
}
ExpectedBox second_question(int answer) {
    return {
        title,          "生成单位库的同时，将删除所有学科带头人信息和所有成果归属信息，继续吗？",
        Icon::Question, Buttons::OkCancel,
        answer,         2};
}

// A record with its first completing unit's name and address (item_37) and postcode
// (item_38); the record belongs to unit "X".
void record(AppRun& r, const char* item_4, const char* dqdm, const Value& name,
            const Value& address, const Value& postcode) {
    r.sql(
        "insert into vemo (item_4, item_dqdm, item_3, item_9, item_37, item_38, outcomebelong) "
        "values (?, ?, '成果', ?, ?, ?, 'X')",
        {item_4, dqdm, name, address, postcode});
}

// A unit and an expert from before the rebuild.
void old_registry(AppRun& r) {
    r.sql(
        "insert into unit (unitcode, item_9, unitlevel, endlevel) values ('1100001000', '旧', "
        "'1', 1)");
    r.sql(
        "insert into unit (unitcode, item_9, unitlevel, upunitcode) values ('1100001001', "
        "'旧下属', '2', '1100001000')");
    r.sql("insert into unitexpert (unitcode, item_187, item_180) values ('1100001000', 1, '专家')");
}

// The registry and the records' units as one text, to compare before and after.
std::string registry(AppRun& r) {
    return r.value(
                "select group_concat(unitcode || '|' || coalesce(item_9, '(null)') || '|' || "
                "coalesce(item_37, '(null)') || '|' || coalesce(item_38, '(null)') || '|' || "
                "coalesce(unitlevel, '(null)') || '|' || coalesce(endlevel, '(null)') || '|' "
                "|| coalesce(upunitcode, '(null)'), char(10)) from (select * from unit order "
                "by unitcode)")
               .to_text() +
           "\nexperts " + std::to_string(rows(r, "select count(*) from unitexpert")) +
           "\nbelonging " +
           r.value("select group_concat(coalesce(outcomebelong, '(null)'), ',') from vemo")
               .to_text();
}

TEST(UnitRegistry, CancelAtEitherQuestionChangesNothing) {
    for (bool at_first : {true, false}) {
        SCOPED_TRACE(at_first ? "first question" : "second question");
        AppRun r;
        open_frame(r);
        old_registry(r);
        record(r, "2001000001", "110", "甲单位", "地址", "100000");
        const std::string before = registry(r);
        r.d.expect_box(first_question(at_first ? 2 : 1));
        if (!at_first) r.d.expect_box(second_question(2));
        r.d.menu("m_9");
        EXPECT_EQ(registry(r), before);
        for (const auto& opened : r.d.opened())
            EXPECT_NE(opened, "w_wait");
    }
}

TEST(UnitRegistry, OneUnitPerNameWithTheNewestRecordsAttributes) {
    AppRun r;
    open_frame(r);
    old_registry(r);
    record(r, "2001000001", "110", "甲单位", "旧地址", "100000");
    r.sql(
        "insert into vemo (item_4, item_dqdm, item_9, item_37, item_38, item_39, item_40, "
        "item_61, item_64, item_420, item_62, item_60, item_41_3, item_163, outcomebelong) values "
        "('2003000001', '110', '甲单位', '新地址', '100001', '010-1', '010-2', 'a@b.cn', '11', "
        "'12345678-9', '1', 'www.a.cn', '11', '1', 'X')");
    record(r, "2002000001", "120", "甲单位", "中间地址", "100002");
    record(r, "2002000002", "110", " 甲单位", "空格地址", "100003");  // another name
    record(r, "2002000003", "110", "乙单位", "乙地址", Value());      // inherits nothing
    record(r, "2002000004", "110", "", "空名地址", "100004");
    record(r, "2002000005", "110", Value(), "无名地址", "100005");

    bool wait_seen = false;
    r.d.on_repaint([&] {
        auto* wait = r.s.window("w_wait");
        if (!wait) return;
        wait_seen = true;
        EXPECT_EQ(wait->kind(), rt::ui::WindowKind::Child);
        EXPECT_FALSE(wait->title_bar());
        EXPECT_TRUE(wait->visible());
        EXPECT_EQ(wait->owner(), &r.s.get("w_main"));
        EXPECT_EQ(wait->control("st_1").text(), "正在生成单位库，请稍候......");
        EXPECT_EQ(r.s.pointer(), rt::ui::Pointer::HourGlass);
        // Nothing is built yet when the note shows.
        EXPECT_EQ(rows(r, "select count(*) from unit where item_9 = '旧'"), 1);
    });
    r.d.expect_box(first_question(1));
    r.d.expect_box(second_question(1));
    r.d.menu("m_9");

    EXPECT_TRUE(wait_seen);
    EXPECT_FALSE(r.s.is_valid("w_wait"));
    EXPECT_EQ(r.s.pointer(), rt::ui::Pointer::Arrow);
    // In GBK order of the names, the null name first; serials without gaps.
    EXPECT_EQ(registry(r),
              "1100001000|(null)|(null)|(null)|1|1|(null)\n"
              "1100002000||空名地址|100004|1|1|(null)\n"
              "1100003000| 甲单位|空格地址|100003|1|1|(null)\n"
              "1100004000|甲单位|新地址|100001|1|1|(null)\n"
              "1100005000|乙单位|乙地址|(null)|1|1|(null)\n"
              "experts 0\n"
              "belonging ,,,,,,");
    EXPECT_EQ(r.value("select item_37 || item_38 || item_39 || item_40 || item_61 || item_64 || "
                      "item_420 || item_62 || item_60 || item_41_3 || item_163 from unit where "
                      "item_9 = '甲单位'")
                  .text(),
              "新地址100001010-1010-2a@b.cn1112345678-91www.a.cn111");
    EXPECT_EQ(rows(r,
                   "select count(*) from unit where coalesce(item_41, item_41_2, item_15, "
                   "item_15_1, item_124_1, item_124_2, unitintroduce, advantage, "
                   "chiefexpertintro, studydirection) is not null"),
              0);
}

TEST(UnitRegistry, TheCodesPrefix) {
    struct Case {
        const char* code;  // nullptr: no registration row
        const char* unitcode;
    };
    const Case cases[] = {{".", "9990001000"},  {"35", "0350001000"},   {"035", "0350001000"},
                          {"7", "0070001000"},  {" 35", "0350001000"},  {"abc", "0000001000"},
                          {"3a", "0000001000"}, {nullptr, "0000001000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "no registration row");
        AppRun r;
        open_frame(r);
        record(r, "2001000001", "110", "甲单位", "地址", "100000");
        if (c.code)
            r.sql("update userid set unit_code = ?", {c.code});
        else
            r.unregister();
        r.d.expect_box(first_question(1));
        r.d.expect_box(second_question(1));
        r.d.menu("m_9");
        EXPECT_EQ(r.value("select unitcode from unit").to_text(), c.unitcode);
    }
}

TEST(UnitRegistry, AFailureMidwayLeavesEverythingAsItWas) {
    AppRun r;
    open_frame(r);
    old_registry(r);
    record(r, "2001000001", "110", "甲", "地址", "100000");
    record(r, "2001000002", "110", "乙", "地址", "100000");
    record(r, "2001000003", "110", "丙", "地址", "100000");
    record(r, "2001000004", "110", "丁", "地址", "100000");
    const std::string before = registry(r);
    // The third unit is refused.
    r.sql(
        "create trigger refuse before insert on unit when (select count(*) from unit) >= 2 begin "
        "select raise(abort, '第三个单位被拒绝'); end");
    r.d.expect_box(first_question(1));
    r.d.expect_box(second_question(1));
    r.d.expect_box({title, "生成单位库失败，单位库未作任何改动：第三个单位被拒绝", Icon::StopSign});
    r.d.menu("m_9");
    EXPECT_EQ(registry(r), before);
    EXPECT_FALSE(r.s.is_valid("w_wait"));
    EXPECT_EQ(r.s.pointer(), rt::ui::Pointer::Arrow);
}

TEST(UnitRegistry, AnAttributeTooWideForItsUnitColumnIsRefused) {
    AppRun r;
    open_frame(r);
    old_registry(r);
    record(r, "2001000001", "110", "甲单位", "地址", "100000");
    // The telephone of the record fits its 50 bytes, not the 30 of the unit.
    r.sql(
        "insert into vemo (item_4, item_dqdm, item_9, item_39) values ('2001000002', '110', "
        "'乙单位', '010-12345678 转 1234，010-87654321 转 4321')");
    const std::string before = registry(r);
    r.d.expect_box(first_question(1));
    r.d.expect_box(second_question(1));
    r.d.expect_box({title,
                    "生成单位库失败，单位库未作任何改动：单位“乙单位”的列 item_39 的值超出宽度 "
                    "char(30)：共 42 个 GBK 字节，最多 30 个",
                    Icon::StopSign});
    r.d.menu("m_9");
    EXPECT_EQ(registry(r), before);
}

TEST(UnitRegistry, NoRecordsOrNoNamesToRead) {
    {
        SCOPED_TRACE("no records: the registry is emptied");
        AppRun r;
        open_frame(r);
        old_registry(r);
        r.d.expect_box(first_question(1));
        r.d.expect_box(second_question(1));
        r.d.menu("m_9");
        EXPECT_EQ(registry(r), "\nexperts 0\nbelonging ");
        EXPECT_EQ(std::count(r.d.opened().begin(), r.d.opened().end(), "w_wait"), 1);
        EXPECT_FALSE(r.s.is_valid("w_wait"));
    }
    {
        SCOPED_TRACE("the names cannot be read: nothing is deleted");
        AppRun r;
        open_frame(r);
        old_registry(r);
        r.sql("drop table vemo");
        r.d.expect_box({title, "无法读取成果库中的单位名称：no such table: vemo", Icon::StopSign});
        r.d.menu("m_9");
        EXPECT_EQ(rows(r, "select count(*) from unit"), 2);
        EXPECT_EQ(rows(r, "select count(*) from unitexpert"), 1);
    }
}

TEST(UnitRegistry, AtMost9999Names) {
    AppRun r;
    open_frame(r);
    old_registry(r);
    r.sql(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 9999) insert "
        "into vemo (item_4, item_dqdm, item_9, outcomebelong) select printf('%010d', i), '110', "
        "printf('单位%05d', i), 'X' from n");
    r.d.expect_box(first_question(1));
    r.d.expect_box(second_question(1));
    r.d.menu("m_9");
    EXPECT_EQ(rows(r, "select count(*) from unit"), 9999);
    EXPECT_EQ(r.value("select max(unitcode) from unit").to_text(), "1109999000");
    EXPECT_EQ(r.value("select item_9 from unit where unitcode = '1109999000'").to_text(),
              "单位09999");

    // One name more is refused before anything changes or is asked.
    r.sql(
        "insert into vemo (item_4, item_dqdm, item_9, outcomebelong) values ('2009000001', "
        "'110', '单位10000', 'X')");
    r.sql("update vemo set outcomebelong = 'X'");
    const std::string before = registry(r);
    r.d.expect_box({title,
                    "成果库中有 10000 个不同的单位名称，超过单位代码所能容纳的 9999 "
                    "个，未生成单位库。",
                    Icon::Exclamation});
    r.d.menu("m_9");
    EXPECT_EQ(registry(r), before);
}

// ---- records without a name ------------------------------------------------------------------

// A record with one row in each child table.
void record_with_children(AppRun& r, const char* item_4, const char* dqdm, const Value& name) {
    r.sql("insert into vemo (item_4, item_dqdm, item_3) values (?, ?, ?)", {item_4, dqdm, name});
    r.sql("insert into cgwcr (item_4, item_dqdm, item_187) values (?, ?, 1)", {item_4, dqdm});
    r.sql("insert into cgwcdw (item_4, item_dqdm, item_176) values (?, ?, 1)", {item_4, dqdm});
    r.sql("insert into jdwyhmd (item_4, item_dqdm, item_190) values (?, ?, 1)", {item_4, dqdm});
    r.sql("insert into zlqk (item_4, item_dqdm, item_no) values (?, ?, 1)", {item_4, dqdm});
    r.sql("insert into dcqkk (dcpc, nf, item_4, item_dqdm) values ('0001', '2001', ?, ?)",
          {item_4, dqdm});
    r.sql(
        "insert into vemo_dmtj (year, cglb, dqdm, xh, item_4) values ('2001', substr(?2, 10), "
        "?1, 1, ?2)",
        {dqdm, item_4});
}

// The keys left in the record table and its child tables, table by table.
std::string record_keys(AppRun& r) {
    std::string s;
    for (const char* table : {"vemo", "cgwcr", "cgwcdw", "jdwyhmd", "zlqk", "dcqkk"})
        s += std::string(table) + ":" +
             r.value(std::string("select group_concat(item_4 || '/' || item_dqdm, ',') from "
                                 "(select * from ") +
                     table + " order by item_4, item_dqdm)")
                 .to_text() +
             " ";
    return s + "vemo_dmtj:" + std::to_string(rows(r, "select count(*) from vemo_dmtj"));
}

void records_whose_keys_add_up_alike(AppRun& r) {
    // 2001000001 + 035 = 2001000002 + 034 = 2001000036 when the keys are added as numbers.
    record_with_children(r, "2001000001", "035", Value());
    record_with_children(r, "2001000002", "034", "有名称");
    record_with_children(r, "2001000003", "110", "");
    record_with_children(r, "2001000003", "035", "名称");  // the same item_4 as an unnamed one
}

TEST(RecordsWithoutName, OnlyTheUnnamedRecordsAndTheirChildRowsGo) {
    AppRun r;
    open_frame(r);
    records_whose_keys_add_up_alike(r);
    r.d.expect_box({title, "删除完毕！！！"});
    r.d.menu("m_删除空记录");
    EXPECT_EQ(record_keys(r),
              "vemo:2001000002/034,2001000003/035 cgwcr:2001000002/034,2001000003/035 "
              "cgwcdw:2001000002/034,2001000003/035 jdwyhmd:2001000002/034,2001000003/035 "
              "zlqk:2001000002/034,2001000003/035 "
              // The export log and the counters are not touched.
              "dcqkk:2001000001/035,2001000002/034,2001000003/035,2001000003/110 vemo_dmtj:4");
    EXPECT_EQ(r.s.pointer(), rt::ui::Pointer::Arrow);
}

TEST(RecordsWithoutName, AFailureLeavesEverythingAsItWas) {
    AppRun r;
    open_frame(r);
    records_whose_keys_add_up_alike(r);
    const std::string before = record_keys(r);
    r.sql("create trigger refuse before delete on zlqk begin select raise(abort, '拒绝删除'); end");
    r.d.expect_box({title, "删除失败，记录未作任何改动：拒绝删除", Icon::StopSign});
    r.d.menu("m_删除空记录");
    EXPECT_EQ(record_keys(r), before);
}

// ---- the database log ------------------------------------------------------------------------

std::uintmax_t log_size(AppRun& r) {
    std::error_code ec;
    auto size = std::filesystem::file_size(r.dir / "vemo9.db-wal", ec);
    return ec ? 0 : size;
}

TEST(DatabaseLog, IsTruncatedAndTheConnectionMadeAgain) {
    AppRun r;
    open_frame(r);
    record_with_children(r, "2001000001", "110", "成果");
    ASSERT_GT(log_size(r), 0u);
    r.d.expect_box({title, "数据库日志清理完毕。"});
    r.d.menu("m_清理数据库日志");
    EXPECT_EQ(log_size(r), 0u);
    ASSERT_TRUE(r.app.sqlca.connected());
    std::string name;
    EXPECT_EQ(r.app.sqlca.select_into("select item_3 from vemo", {}, name), 0);
    EXPECT_EQ(name, "成果");
}

TEST(DatabaseLog, ALogInUseIsReported) {
    AppRun r;
    r.app.sqlca.busy_timeout_ms = 50;
    open_frame(r);
    record_with_children(r, "2001000001", "110", "成果");
    // Another program in the middle of reading.
    rt::db::Transaction reader;
    reader.dbms = "SQLite";
    reader.database = "vemo9.db";
    ASSERT_EQ(reader.connect(r.dir), 0);
    auto cursor = reader.declare("select item_4 from vemo");
    std::vector<Value> row;
    ASSERT_EQ(cursor.open(), 0);
    ASSERT_EQ(cursor.fetch(row), 0);

    r.d.expect_box({title, "数据库日志未能清理：database is locked", Icon::StopSign});
    r.d.menu("m_清理数据库日志");
    EXPECT_TRUE(r.app.sqlca.connected());
    EXPECT_GT(log_size(r), 0u);
}

TEST(DatabaseLog, AFailedReconnectIsReported) {
    AppRun r;
    open_frame(r);
    std::filesystem::rename(r.dir / "vemo9.db", r.dir / "vemo9.db.moved");
    // What connecting to the missing file answers.
    rt::db::Transaction probe;
    probe.dbms = "SQLite";
    probe.database = "vemo9.db";
    ASSERT_NE(probe.connect(r.dir), 0);
    r.d.expect_box({title,
                    "数据库日志已清理，但未能重新连接数据库：" + probe.sqlerrtext() +
                        "\n请退出系统后重新进入。",
                    Icon::StopSign});
    r.d.menu("m_清理数据库日志");
    EXPECT_FALSE(r.app.sqlca.connected());
}

}  // namespace
