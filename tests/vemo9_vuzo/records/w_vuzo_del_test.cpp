// Deleting a record: the row, its count-out, its child rows and its export log, together or
// not at all, addressed by the row's stored key.
#include <gtest/gtest.h>

#include "runtime/ui/parm.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;

const rt::ui::ExpectedBox ask{
    "系统信息",
    "删除本记录将同时删除与该记录有关的所有子数据并存贮该数据窗中所有修改的数据，确认吗？",
    rt::ui::Icon::Question,
    rt::ui::Buttons::YesNo,
    1,
    2};

// The records, counters, child rows and export log, as text.
std::string tables(AppRun& r) {
    std::string out;
    for (const char* select :
         {"SELECT group_concat(item_4 || item_dqdm, ' ') FROM (SELECT * FROM vemo ORDER BY item_4, "
          "item_dqdm)",
          "SELECT group_concat(year || cglb || dqdm || ':' || xh || ':' || item_4, ' ') "
          "FROM (SELECT * FROM vemo_dmtj ORDER BY 1, 2, 3)",
          "SELECT group_concat(item_4 || item_dqdm, ' ') FROM (SELECT * FROM cgwcdw ORDER BY "
          "item_4, item_dqdm)",
          "SELECT group_concat(item_4 || item_dqdm, ' ') FROM (SELECT * FROM cgwcr ORDER BY "
          "item_4, item_dqdm)",
          "SELECT group_concat(item_4 || item_dqdm, ' ') FROM (SELECT * FROM jdwyhmd ORDER BY "
          "item_4, item_dqdm)",
          "SELECT group_concat(item_4 || item_dqdm, ' ') FROM (SELECT * FROM zlqk ORDER BY item_4, "
          "item_dqdm)",
          "SELECT group_concat(dcpc || item_4 || item_dqdm, ' ') "
          "FROM (SELECT * FROM dcqkk ORDER BY dcpc, item_4, item_dqdm)"}) {
        rt::Value v = r.value(select);
        out += (v.is_null() ? std::string("-") : v.to_text()) + "\n";
    }
    return out;
}

long row_of(Window& w, const std::string& item_4) {
    for (long row = 1; row <= grid(w).row_count(); ++row)
        if (grid(w).get_item(row, "item_4").to_text() == item_4) return row;
    return 0;
}

void del(Window& w) {
    w.control<rt::ui::CommandButton>("cb_del").clicked.trigger();
}

// Three records of 2031 of "110" with child rows, the second reported in two batches, and
// one record of "201"; all counted.
std::vector<Record> stored_records(AppRun& r) {
    management_with_unit(r);
    auto records = records_of("2031", 3);
    for (auto& rec : records)
        rec.units = rec.persons = rec.members = rec.patents = 1;
    records[1].item_sjdc = "1";
    records[1].batches = {"0001", "0002"};
    records[2].batches = {"0001"};
    Record other{.item_4 = "2031000001", .item_dqdm = "201", .item_3 = rt::Value("下属成果")};
    other.units = 1;
    records.push_back(other);
    return records;
}

TEST(RecordDelete, StoredRecords) {
    struct Case {
        const char* name;
        std::string item_4, dqdm;
        std::string expected;  // the tables afterwards
        bool empty_name = false;
    };
    const Case cases[] = {
        {"the holder of the highest number", "2031000003", "110",
         "2031000001110 2031000001201 2031000002110\n"
         "20311110:2:2031000002 20311201:1:2031000001\n"
         "2031000001110 2031000001201 2031000002110\n2031000001110 2031000002110\n"
         "2031000001110 2031000002110\n2031000001110 2031000002110\n"
         // An unreported record's export log is not its own to clear.
         "00012031000002110 00012031000003110 00022031000002110\n"},
        {"a reported record", "2031000002", "110",
         "2031000001110 2031000001201 2031000003110\n"
         "20311110:2:2031000003 20311201:1:2031000001\n"
         "2031000001110 2031000001201 2031000003110\n2031000001110 2031000003110\n"
         "2031000001110 2031000003110\n2031000001110 2031000003110\n00012031000003110\n"},
        {"the only record of another organisation's group", "2031000001", "201",
         "2031000001110 2031000002110 2031000003110\n20311110:3:2031000003\n"
         "2031000001110 2031000002110 2031000003110\n"
         "2031000001110 2031000002110 2031000003110\n"
         "2031000001110 2031000002110 2031000003110\n"
         "2031000001110 2031000002110 2031000003110\n"
         "00012031000002110 00012031000003110 00022031000002110\n"},
        {"a stored record with an empty name, not the holder", "2031000001", "110",
         "2031000001201 2031000002110 2031000003110\n"
         "20311110:2:2031000003 20311201:1:2031000001\n"
         "2031000001201 2031000002110 2031000003110\n2031000002110 2031000003110\n"
         "2031000002110 2031000003110\n2031000002110 2031000003110\n"
         "00012031000002110 00012031000003110 00022031000002110\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock;
        AppRun r;
        auto records = stored_records(r);
        if (c.empty_name) records[0].item_3 = rt::Value("");
        vemo9test::store_records(r, records);
        vemo9test::count_records(r);
        vemo9test::in_record_window(r, [&](Window& w) {
            ASSERT_EQ(grid(w).row_count(), 4);
            long row = 0;
            for (long i = 1; i <= 4; ++i)
                if (grid(w).get_item(i, "item_4").to_text() == c.item_4 &&
                    grid(w).get_item(i, "item_dqdm").to_text() == c.dqdm)
                    row = i;
            ASSERT_GT(row, 0);
            grid(w).set_row(row);
            r.d.expect_box(ask);
            del(w);
            EXPECT_EQ(tables(r), c.expected);
            EXPECT_EQ(grid(w).row_count(), 3);
            EXPECT_EQ(number(w, "l_tag"), 0);
            EXPECT_EQ(var(w, "modified_table"), " ");
            // The remembered record is the grid's new current row.
            long now = grid(w).get_row();
            EXPECT_EQ(var(w, "old_item4"), grid(w).get_item(now, "item_4").to_text());
        });
    }
}

TEST(RecordDelete, NoAnswerNewRowAndLastRow) {
    FixedClock clock;
    AppRun r;
    management_with_unit(r);
    vemo9test::store_records(r, records_of("2031", 1));
    vemo9test::count_records(r);
    const std::string before = tables(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        auto answer_no = ask;
        answer_no.answer = 2;
        r.d.expect_box(answer_no);
        del(w);
        EXPECT_EQ(tables(r), before);
        EXPECT_EQ(grid(w).row_count(), 1);

        // A row added and not stored: gone, nothing written.
        long added = grid(w).insert_row(0);
        grid(w).set_item(added, "item_4", "2031000002");
        grid(w).set_item(added, "item_dqdm", "110");
        grid(w).set_row(added);
        w.set_var("l_tag", 2);
        w.set_var("modified_table", "成果概况, ");
        r.d.expect_box(ask);
        del(w);
        EXPECT_EQ(tables(r), before);
        EXPECT_EQ(grid(w).row_count(), 1);
        EXPECT_EQ(number(w, "l_tag"), 0);
        EXPECT_EQ(var(w, "modified_table"), " ");

        // The last record: its group row goes, the row buttons stay off.
        grid(w).set_row(1);
        r.d.expect_box(ask);
        del(w);
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo").as_long(), 0);
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo_dmtj").as_long(), 0);
        EXPECT_EQ(status(w), " 当前记录: 0/0 ");
        EXPECT_EQ(states(w, {"cb_add", "cb_top", "cb_prior", "cb_next", "cb_bott"}), "11111");
        EXPECT_EQ(states(w, {"cb_del", "cb_save", "cb_locate", "cb_sort", "cb_print", "cb_printzs",
                             "cb_cgzs", "cb_upyear", "cb_upcglb"}),
                  "000000000");
        // Nothing to delete on an empty list: no question.
        del(w);
    });
}

// A failure at the third child table keeps everything and lists the record again.
TEST(RecordDelete, FailureKeepsEverything) {
    FixedClock clock;
    AppRun r;
    vemo9test::store_records(r, stored_records(r));
    vemo9test::count_records(r);
    const std::string before = tables(r);
    r.sql("CREATE TRIGGER t BEFORE DELETE ON jdwyhmd BEGIN SELECT RAISE(ABORT, '故障注入'); END");
    vemo9test::in_record_window(r, [&](Window& w) {
        grid(w).set_row(row_of(w, "2031000002"));
        r.d.expect_box(ask);
        r.d.expect_box({"系统信息", "数据存盘失败!\n故障注入"});
        del(w);
        EXPECT_EQ(tables(r), before);
        EXPECT_EQ(grid(w).row_count(), 4);
        EXPECT_GT(row_of(w, "2031000002"), 0);
        EXPECT_EQ(number(w, "l_tag"), 0);
    });
}

// An edit of row 1 holds the focus there; after its save the delete takes row 1's stored key.
TEST(RecordDelete, EditedRowIsTheOneDeleted) {
    FixedClock clock;
    AppRun r;
    management_with_unit(r);
    auto records = records_of("2031", 3);
    for (auto& rec : records)
        rec.units = rec.persons = 1;
    vemo9test::store_records(r, records);
    vemo9test::count_records(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        rt::dw::DataWindowActions list{r.d.at("w_vuzo"), "dw_vuzo"};
        ASSERT_TRUE(list.type(1, "item_3", "改名"));
        r.d.expect_box({"系统提示", "当前记录已经修改，但未存盘，请存盘后再移动！"});
        list.click(3, "item_3");
        EXPECT_EQ(grid(w).get_row(), 1);
        r.d.expect_box({"系统信息", "数据存盘成功!"});
        w.control<rt::ui::CommandButton>("cb_save").clicked.trigger();
        r.d.expect_box(ask);
        del(w);
        EXPECT_EQ(r.value("SELECT group_concat(item_4, ' ') FROM (SELECT * FROM vemo ORDER BY "
                          "item_4, item_dqdm)")
                      .to_text(),
                  "2031000002 2031000003");
        EXPECT_EQ(r.value("SELECT group_concat(item_4, ' ') FROM (SELECT * FROM cgwcr ORDER BY "
                          "item_4, item_dqdm)")
                      .to_text(),
                  "2031000002 2031000003");
        EXPECT_EQ(r.value("SELECT xh || item_4 FROM vemo_dmtj").to_text(), "22031000003");
    });
}

// The number of a deleted holder is free again: the next add of its group draws it.
TEST(RecordDelete, HolderNumberDrawnAgain) {
    FixedClock clock;
    AppRun r;
    management_with_unit(r);
    vemo9test::store_records(r, records_of("2031", 3));
    vemo9test::count_records(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        grid(w).set_row(row_of(w, "2031000003"));
        r.d.expect_box(ask);
        del(w);
        EXPECT_EQ(r.value("SELECT xh || ':' || item_4 FROM vemo_dmtj").to_text(), "2:2031000002");
        r.d.expect_window("w_lr_year_lb",
                          [](Window& d) { d.close_with_return(rt::ui::Parm("1%2031")); });
        w.control<rt::ui::CommandButton>("cb_add").clicked.trigger();
        EXPECT_EQ(grid(w).get_item(grid(w).row_count(), "item_4").to_text(), "2031000003");
    });
}

}  // namespace
