// Saving a record: the checks, the row, the picked unit's copy, the export log, the counter
// groups and the child rows, written together or not at all.
#include <gtest/gtest.h>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/ui/parm.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;

const rt::ui::ExpectedBox saved{"系统信息", "数据存盘成功!"};
const rt::ui::ExpectedBox duplicate{"系统提示", "所输入的成果名称库中已经存在，请重新修改！"};

rt::dw::DataWindowActions list(AppRun& r) {
    return {r.d.at("w_vuzo"), "dw_vuzo"};
}

void save(Window& w) {
    w.control<rt::ui::CommandButton>("cb_save").clicked.trigger();
}

// Everything the save may write, as text.
std::string tables(AppRun& r) {
    std::string out;
    for (const char* select :
         {"SELECT group_concat(item_4 || item_dqdm || '=' || coalesce(item_3, '') || '/' || "
          "coalesce(item_120, '') || '/' || coalesce(item_62, '') || coalesce(item_38, ''), ' ') "
          "FROM (SELECT * FROM vemo ORDER BY item_4, item_dqdm)",
          "SELECT group_concat(year || cglb || dqdm || ':' || xh || ':' || item_4, ' ') "
          "FROM (SELECT * FROM vemo_dmtj ORDER BY 1, 2, 3)",
          "SELECT group_concat(item_4 || item_dqdm, ' ') FROM (SELECT * FROM cgwcdw ORDER BY 1)",
          "SELECT group_concat(item_4 || item_dqdm, ' ') FROM (SELECT * FROM cgwcr ORDER BY 1)",
          "SELECT group_concat(item_4 || item_dqdm, ' ') FROM (SELECT * FROM jdwyhmd ORDER BY 1)",
          "SELECT group_concat(item_4 || item_dqdm, ' ') FROM (SELECT * FROM zlqk ORDER BY 1)",
          "SELECT group_concat(dcpc || item_4 || item_dqdm || '=' || coalesce(item_3, '') || '/' "
          "|| coalesce(item_120, ''), ' ') FROM (SELECT * FROM dcqkk ORDER BY 1, 2)"}) {
        rt::Value v = r.value(select);
        out += (v.is_null() ? std::string("-") : v.to_text()) + "\n";
    }
    return out;
}

// Two records of 2031 of "110", counted; the first with one row in each child table.
void two_records(AppRun& r) {
    management_with_unit(r);
    auto records = records_of("2031", 2);
    records[0].units = records[0].persons = records[0].members = records[0].patents = 1;
    vemo9test::store_records(r, records);
    vemo9test::count_records(r);
}

TEST(RecordSave, NothingModifiedWritesNothing) {
    FixedClock clock;
    AppRun r;
    two_records(r);
    std::string before = tables(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        grid(w).set_item(1, "item_3", "改过");
        save(w);
        EXPECT_EQ(tables(r), before);
    });
}

TEST(RecordSave, NewRecords) {
    struct Case {
        const char* name;
        bool counted;  // the year's group of category 1 exists
        const char* group;
    };
    for (const Case& c : {Case{"group inserted", false, "20311110:1:2031000003"},
                          Case{"group counted up", true, "20311110:3:2031000003"}}) {
        SCOPED_TRACE(c.name);
        FixedClock clock;
        AppRun r;
        r.register_as("1");
        auto records = records_of("2031", 2);
        records[0].units = records[0].persons = 1;
        vemo9test::store_records(r, records);
        if (c.counted) vemo9test::count_records(r);
        vemo9test::in_record_window(r, [&](Window& w) {
            r.d.expect_window("w_lr_year_lb",
                              [](Window& d) { d.close_with_return(rt::ui::Parm("1%2031")); });
            r.d.at("w_vuzo").click("cb_add");
            ASSERT_TRUE(list(r).type(3, "item_3", "  新成果 "));
            ASSERT_TRUE(list(r).type(3, "item_9", "新单位"));
            r.d.expect_window("w_selectunit",
                              [](Window& p) { p.close_with_return(rt::ui::Parm("")); });
            list(r).tab();
            r.d.expect_box(saved);
            r.d.at("w_vuzo").click("cb_save");
            EXPECT_EQ(r.value("SELECT item_3 || '/' || item_9 || '/' || item_sjdr FROM vemo "
                              "WHERE item_4 = '2031000003'")
                          .to_text(),
                      "新成果/新单位/1");
            EXPECT_EQ(r.value("SELECT year || cglb || dqdm || ':' || xh || ':' || item_4 "
                              "FROM vemo_dmtj WHERE year = '2031'")
                          .to_text(),
                      c.group);
            EXPECT_EQ(r.value("SELECT count(*) FROM cgwcr WHERE item_4 = '2031000001'").as_long(),
                      1);
            EXPECT_EQ(number(w, "l_tag"), 0);
            EXPECT_EQ(var(w, "old_item4"), "2031000003");
            EXPECT_EQ(var(w, "oldcgmc"), "新成果");
            EXPECT_EQ(text(w, "st_prompt"), "  ");
            // Sections are still pending: the list's actions stay off.
            EXPECT_EQ(states(w, {"cb_save", "cb_del", "cb_add", "cb_top", "cb_upyear"}), "01000");
        });
    }
}

TEST(RecordSave, Names) {
    struct Case {
        const char* name;
        rt::Value stored;   // the stored name of record 1
        const char* typed;  // nullptr: the name is left, item_120 changed
        bool refused;
        const char* saved_as;
    };
    const Case cases[] = {
        {"a name another record holds", rt::Value("成果1"), "成果2", true, "成果1"},
        {"a name two records hold", rt::Value("成果1"), "成果3", true, "成果1"},
        {"a stored name with blanks", rt::Value(" 成果辛 "), nullptr, false, "成果辛"},
        {"an unchanged name another record holds", rt::Value("成果2"), nullptr, false, "成果2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock;
        AppRun r;
        r.register_as("1");
        auto records = records_of("2031", 4);
        records[0].item_3 = c.stored;
        records[3].item_3 = rt::Value(" 成果3");
        vemo9test::store_records(r, records);
        vemo9test::in_record_window(r, [&](Window& w) {
            auto& dw = grid(w);
            if (c.typed)
                dw.set_item(1, "item_3", c.typed);
            else
                dw.set_item(1, "item_120", "P-new");
            w.set_var("l_tag", 1);
            r.d.expect_box(c.refused ? duplicate : saved);
            save(w);
            EXPECT_EQ(r.value("SELECT item_3 FROM vemo WHERE item_4 = '2031000001'").to_text(),
                      c.saved_as);
            EXPECT_EQ(number(w, "l_tag"), c.refused ? 1 : 0);
            if (c.refused) {
                EXPECT_EQ(dw.get_column_name(), "item_3");
            }
        });
    }
}

TEST(RecordSave, RequiredColumnMissing) {
    FixedClock clock;
    AppRun r;
    two_records(r);
    std::string before = tables(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        grid(w).set_item(1, "item_9", rt::Value());
        w.set_var("l_tag", 1);
        r.d.expect_box({"系统提示", "第一完成单位名称为必填项，不得为空！"});
        save(w);
        EXPECT_EQ(grid(w).get_column_name(), "item_9");
        EXPECT_EQ(tables(r), before);
        EXPECT_EQ(number(w, "l_tag"), 1);
    });
}

TEST(RecordSave, OrganisationCodeChangeMovesTheRecord) {
    FixedClock clock;
    AppRun r;
    two_records(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        list(r).choose(1, "item_dqdm", "201");
        r.d.expect_box(saved);
        save(w);
        std::string after = tables(r);
        EXPECT_NE(after.find("2031000001201=成果1"), std::string::npos) << after;
        EXPECT_NE(after.find("20311110:1:2031000002 20311201:1:2031000001"), std::string::npos)
            << after;
        EXPECT_EQ(r.value("SELECT count(*) FROM cgwcdw WHERE item_dqdm = '201'").as_long() +
                      r.value("SELECT count(*) FROM cgwcr WHERE item_dqdm = '201'").as_long() +
                      r.value("SELECT count(*) FROM jdwyhmd WHERE item_dqdm = '201'").as_long() +
                      r.value("SELECT count(*) FROM zlqk WHERE item_dqdm = '201'").as_long(),
                  4);
        EXPECT_EQ(var(w, "old_itemdqdm"), "201");
    });
}

TEST(RecordSave, ReportedRecordsAndTheExportLog) {
    struct Case {
        const char* name;
        const char* approved;
        bool narrow_log;  // an installation whose log keeps approved numbers of 20 bytes
        bool refused;
    };
    const Case cases[] = {
        {"ten Chinese characters into a log of 20 bytes", "一二三四五六七八九十", true, false},
        {"21 bytes into a log of 20 bytes", "123456789012345678901", true, true},
        {"21 bytes into the shipped log of 30 bytes", "123456789012345678901", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock;
        AppRun r;
        r.register_as("1");
        if (c.narrow_log) {
            r.sql("ALTER TABLE dcqkk RENAME TO dcqkk_shipped");
            r.sql(
                "CREATE TABLE dcqkk (dcpc char(4) NOT NULL, nf char(4) NOT NULL, sj date, "
                "item_4 char(10) NOT NULL, item_3 char(140), item_dqdm char(3) NOT NULL, "
                "item_120 char(20), sfdc char(1), PRIMARY KEY (dcpc, nf, item_4, item_dqdm))");
            r.sql("DROP TABLE dcqkk_shipped");
        }
        auto records = records_of("2031", 2);
        records[0].item_sjdc = "1";
        records[0].batches = {"0001", "0002"};
        records[1].batches = {"0001"};
        vemo9test::store_records(r, records);
        std::string before = tables(r);
        vemo9test::in_record_window(r, [&](Window& w) {
            grid(w).set_item(1, "item_3", "新名称");
            grid(w).set_item(1, "item_120", c.approved);
            w.set_var("l_tag", 1);
            r.d.expect_box(
                c.refused
                    ? rt::ui::ExpectedBox{"系统提示", "已上报成果的批准登记号不能超过20个字节！"}
                    : saved);
            save(w);
            if (c.refused) {
                EXPECT_EQ(tables(r), before);
                EXPECT_EQ(grid(w).get_column_name(), "item_120");
                return;
            }
            EXPECT_EQ(r.value("SELECT group_concat(item_3 || '/' || item_120, ' ') FROM dcqkk "
                              "WHERE item_4 = '2031000001'")
                          .to_text(),
                      std::string("新名称/") + c.approved + " 新名称/" + c.approved);
            EXPECT_EQ(r.value("SELECT item_3 FROM dcqkk WHERE item_4 = '2031000002'").to_text(),
                      "成果2");
        });
    }
}

// A unit picked for the first record: its details are copied when they fit.
void pick(AppRun& r, long row) {
    r.d.expect_window("w_selectunit",
                      [](Window& p) { p.close_with_return(rt::ui::Parm("1100000001")); });
    list(r).click(row, "item_9a");
}

TEST(RecordSave, PickedUnitCopy) {
    FixedClock clock;
    AppRun r;
    two_records(r);
    r.sql(
        "INSERT INTO unit (unitcode, item_9, item_62, item_38, item_420, unitlevel) "
        "VALUES ('1100000001', '甲研究所', '10', '100081', 'F-1', '1')");
    vemo9test::in_record_window(r, [&](Window& w) {
        pick(r, 1);
        r.d.expect_box(
            {"系统提示", "单位“甲研究所”的单位属性超出了库中所能接受的长度，未复制到成果中！"});
        r.d.expect_box(saved);
        save(w);
        EXPECT_EQ(r.value("SELECT item_9 || '/' || coalesce(item_62, '-') || '/' || item_38 || "
                          "'/' || item_420 || '/' || outcomebelong FROM vemo "
                          "WHERE item_4 = '2031000001'")
                      .to_text(),
                  "甲研究所/-/100081/F-1/1100000001");
        // The next record's save gets nothing of the pick.
        list(r).click(2, "item_120");
        grid(w).set_item(2, "item_120", "P-2");
        w.set_var("l_tag", 1);
        r.d.expect_box(saved);
        save(w);
        EXPECT_EQ(r.value("SELECT coalesce(item_38, '-') FROM vemo WHERE item_4 = '2031000002'")
                      .to_text(),
                  "-");
    });
}

// A failing statement at each step: nothing of the save stays, the reason is shown, and the
// next save writes it all.
TEST(RecordSave, FailureAtEachStep) {
    struct Case {
        const char* name;
        const char* trigger;  // after "CREATE TRIGGER t "
        bool reported;        // else the organisation code changes to "201"
    };
    const Case cases[] = {
        {"the row", "BEFORE UPDATE ON vemo", false},
        {"the unit copy", "BEFORE UPDATE OF item_38 ON vemo", false},
        {"the count-in", "BEFORE INSERT ON vemo_dmtj", false},
        {"the units", "BEFORE UPDATE ON cgwcdw", false},
        {"the persons", "BEFORE UPDATE ON cgwcr", false},
        {"the committee", "BEFORE UPDATE ON jdwyhmd", false},
        {"the patents", "BEFORE UPDATE ON zlqk", false},
        {"the count-out", "BEFORE UPDATE ON vemo_dmtj", false},
        {"the export log", "BEFORE UPDATE ON dcqkk", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock;
        AppRun r;
        management_with_unit(r);
        auto records = records_of("2031", 2);
        records[0].units = records[0].persons = records[0].members = records[0].patents = 1;
        records[0].batches = {"0001"};
        if (c.reported) records[0].item_sjdc = "1";
        vemo9test::store_records(r, records);
        vemo9test::count_records(r);
        r.sql(
            "INSERT INTO unit (unitcode, item_9, item_38, unitlevel) "
            "VALUES ('1100000001', '甲研究所', '100081', '1')");
        std::string before = tables(r);
        r.sql(std::string("CREATE TRIGGER t ") + c.trigger +
              " BEGIN SELECT RAISE(ABORT, '故障注入'); END");
        vemo9test::in_record_window(r, [&](Window& w) {
            if (c.reported) {
                grid(w).set_item(1, "item_120", "P-new");
                w.set_var("l_tag", 1);
            } else {
                pick(r, 1);
                list(r).choose(1, "item_dqdm", "201");
            }
            // The grid's own failure names the table and row.
            r.d.expect_box({"系统信息", std::string("数据存盘失败!\n") +
                                            (c.name == std::string("the row")
                                                 ? "保存数据失败（vemo 第 1 行）：故障注入"
                                                 : "故障注入")});
            save(w);
            EXPECT_EQ(tables(r), before);
            EXPECT_EQ(number(w, "l_tag"), 1);
            EXPECT_EQ(grid(w).get_item_status(1, 0), rt::dw::RowStatus::DataModified);
            r.sql("DROP TRIGGER t");
            r.d.expect_box(saved);
            save(w);
            std::string after = tables(r);
            if (c.reported) {
                EXPECT_NE(after.find("00012031000001110=成果1/P-new"), std::string::npos) << after;
            } else {
                EXPECT_NE(after.find("2031000001201=成果1/P0001/100081"), std::string::npos)
                    << after;
                EXPECT_NE(after.find("20311110:1:2031000002 20311201:1:2031000001"),
                          std::string::npos)
                    << after;
                EXPECT_EQ(r.value("SELECT count(*) FROM zlqk WHERE item_dqdm = '201'").as_long(),
                          1);
            }
        });
    }
}

}  // namespace
