// Moving a record to another year or category: the record, its child rows, its export log and
// the counters of both groups, together or not at all.
#include <gtest/gtest.h>

#include "runtime/ui/parm.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;

// The records with category, the counters, the units and the export log, as text.
std::string tables(AppRun& r) {
    std::string out;
    for (const char* select :
         {"SELECT group_concat(item_4 || item_dqdm || item_cglb || '/' || coalesce(item_123, '-') "
          "|| coalesce(item_51, '-'), ' ') FROM (SELECT * FROM vemo ORDER BY item_4, item_dqdm)",
          "SELECT group_concat(year || cglb || dqdm || ':' || xh || ':' || item_4, ' ') "
          "FROM (SELECT * FROM vemo_dmtj ORDER BY 1, 2, 3)",
          "SELECT group_concat(item_4, ' ') FROM (SELECT * FROM cgwcdw ORDER BY item_4)",
          "SELECT group_concat(item_4, ' ') FROM (SELECT * FROM zlqk ORDER BY item_4)",
          "SELECT group_concat(dcpc || item_4, ' ') FROM (SELECT * FROM dcqkk ORDER BY 1, 2)"}) {
        rt::Value v = r.value(select);
        out += (v.is_null() ? std::string("-") : v.to_text()) + "\n";
    }
    return out;
}

void answer(AppRun& r, const char* dialog, const char* value) {
    r.d.expect_window(dialog, [value](Window& d) { d.close_with_return(rt::ui::Parm(value)); });
}

// Two records of 2031, category 1, organisation 110, counted; the second with child rows,
// reported in two batches and holding an applied-technology form.
void two_records(AppRun& r, bool reported = true) {
    management_with_unit(r);
    auto records = records_of("2031", 2);
    records[1].units = records[1].patents = 1;
    records[1].batches = {"0001", "0002"};
    if (reported) records[1].item_sjdc = "1";
    records[1].columns = {{"item_123", rt::Value("1")}, {"item_51", rt::Value("2")}};
    vemo9test::store_records(r, records);
    vemo9test::count_records(r);
}

TEST(RecordMove, ToAnotherYear) {
    struct Case {
        const char* name;
        const char* setup;  // SQL run before the window opens
        const char* year;
        const char* expected;
    };
    const Case cases[] = {
        {"after the highest number counted in the year, over all categories",
         "INSERT INTO vemo_dmtj (year, cglb, dqdm, xh, item_4) "
         "VALUES ('2032', '2', '110', 3, '2032000012')",
         "2032",
         "2031000001110"
         "1/-- 2032000013110"
         "1/12\n"
         "20311110:1:2031000001 20321110:1:2032000013 20322110:3:2032000012\n"
         "2032000013\n2032000013\n00012032000013 00022032000013\n"},
        {"a year without counter rows, a stored number stepped over",
         "INSERT INTO vemo (item_4, item_dqdm, item_cglb, item_3, item_sjdc, item_sjdr) "
         "VALUES ('2033000001', '110', '2', '旧成果', '0', '1')",
         "2033",
         "2031000001110"
         "1/-- 2033000001110"
         "2/-- 2033000002110"
         "1/12\n"
         "20311110:1:2031000001 20331110:1:2033000002\n"
         "2033000002\n2033000002\n00012033000002 00022033000002\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock;
        AppRun r;
        two_records(r);
        vemo9test::in_record_window(r, [&](Window& w) {
            // Written while the list is open, so that the window opens on 2031.
            r.sql(c.setup);
            grid(w).set_row(2);
            answer(r, "w_lr_year", c.year);
            w.control<rt::ui::CommandButton>("cb_upyear").clicked.trigger();
            EXPECT_EQ(tables(r), c.expected);
            EXPECT_EQ(grid(w).row_count(), 1);
            EXPECT_EQ(text(w, "st_prompt"), "  ");
        });
    }
}

TEST(RecordMove, YearMoveOfTheOnlyRecordUnreported) {
    FixedClock clock;
    AppRun r;
    management_with_unit(r);
    auto records = records_of("2031", 1);
    records[0].batches = {"0001"};
    vemo9test::store_records(r, records);
    vemo9test::count_records(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        answer(r, "w_lr_year", "2040");
        w.control<rt::ui::CommandButton>("cb_upyear").clicked.trigger();
        // The old group goes; an unreported record's export log stays as it was.
        EXPECT_EQ(tables(r),
                  "2040000001110"
                  "1/--\n20401110:1:2040000001\n-\n-\n00012031000001\n");
        EXPECT_EQ(status(w), " 当前记录: 0/0 ");
    });
}

TEST(RecordMove, YearAnswersThatChangeNothing) {
    for (const char* year : {"2031", "", "1979", "20x1"}) {
        SCOPED_TRACE(year);
        FixedClock clock;
        AppRun r;
        two_records(r);
        const std::string before = tables(r);
        vemo9test::in_record_window(r, [&](Window& w) {
            answer(r, "w_lr_year", year);
            w.control<rt::ui::CommandButton>("cb_upyear").clicked.trigger();
            EXPECT_EQ(tables(r), before);
            EXPECT_EQ(grid(w).row_count(), 2);
        });
    }
}

TEST(RecordMove, FailuresUndoTheMove) {
    struct Case {
        const char* trigger;
        const char* button;
        const char* dialog;
        const char* value;
    };
    const Case cases[] = {
        {"BEFORE UPDATE ON zlqk", "cb_upyear", "w_lr_year", "2032"},
        {"BEFORE UPDATE ON dcqkk", "cb_upyear", "w_lr_year", "2032"},
        {"BEFORE DELETE ON vemo_dmtj", "cb_upyear", "w_lr_year", "2032"},
        {"BEFORE INSERT ON vemo_dmtj", "cb_upcglb", "w_lr_cglb", "2"},
        {"BEFORE UPDATE OF item_cglb ON vemo", "cb_upcglb", "w_lr_cglb", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        FixedClock clock;
        AppRun r;
        management_with_unit(r);
        auto records = records_of("2031", 1);
        records[0].patents = 1;
        records[0].item_sjdc = "1";
        records[0].batches = {"0001"};
        vemo9test::store_records(r, records);
        vemo9test::count_records(r);
        const std::string before = tables(r);
        r.sql(std::string("CREATE TRIGGER t ") + c.trigger +
              " BEGIN SELECT RAISE(ABORT, '故障注入'); END");
        vemo9test::in_record_window(r, [&](Window& w) {
            answer(r, c.dialog, c.value);
            r.d.expect_box({"系统信息", "数据存盘失败!\n故障注入"});
            w.control<rt::ui::CommandButton>(c.button).clicked.trigger();
            EXPECT_EQ(tables(r), before);
            EXPECT_EQ(grid(w).row_count(), 1);
        });
    }
}

TEST(RecordMove, ToAnotherCategory) {
    struct Case {
        const char* name;
        const char* list;    // category of the list
        const char* answer;  // of w_lr_cglb
        const char* expected;
    };
    const Case cases[] = {
        {"applied to soft science clears the applied fields", "1", "2",
         "2031000001110"
         "1/-- 2031000002110"
         "2/\n20311110:1:2031000001 20312110:1:2031000002\n"},
        {"to basic theory by name", "1", "基础理论",
         "2031000001110"
         "1/-- 2031000002110"
         "3/\n20311110:1:2031000001 20313110:1:2031000002\n"},
        {"the list's category by code", "1", "1", nullptr},
        {"the list's category by name", "1", "应用技术", nullptr},
        {"cancel of an empty list name", "1", "", nullptr},
        {"another text", "1", "9", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock;
        AppRun r;
        two_records(r);
        const std::string before = tables(r);
        vemo9test::in_record_window(r, [&](Window& w) {
            grid(w).set_row(2);
            answer(r, "w_lr_cglb", c.answer);
            w.control<rt::ui::CommandButton>("cb_upcglb").clicked.trigger();
            std::string now = tables(r);
            if (c.expected) {
                EXPECT_EQ(now.substr(0, now.find("\n", now.find("\n") + 1) + 1), c.expected);
                EXPECT_EQ(grid(w).row_count(), 1);
            } else {
                EXPECT_EQ(now, before);
            }
        });
    }
}

TEST(RecordMove, CategoryMoveRefusedWithAnUnsavedEdit) {
    FixedClock clock;
    AppRun r;
    two_records(r);
    const std::string before = tables(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        rt::dw::DataWindowActions list{r.d.at("w_vuzo"), "dw_vuzo"};
        ASSERT_TRUE(list.type(1, "item_3", "改名"));
        r.d.expect_box({"系统提示", "当前记录已经修改，请先存盘！"});
        w.control<rt::ui::CommandButton>("cb_upcglb").clicked.trigger();
        EXPECT_EQ(tables(r), before);
        EXPECT_EQ(number(w, "l_tag"), 1);
    });
}

TEST(RecordMove, NothingWhileSectionsPending) {
    FixedClock clock;
    AppRun r;
    two_records(r);
    const std::string before = tables(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        w.set_var("modified_table", "成果概况, ");
        w.control<rt::ui::CommandButton>("cb_upyear").clicked.trigger();
        w.control<rt::ui::CommandButton>("cb_upcglb").clicked.trigger();
        EXPECT_EQ(tables(r), before);
    });
}

// Soft science to applied technology keeps every field; only the category changes.
TEST(RecordMove, CategoryMoveToAppliedClearsNothing) {
    FixedClock clock;
    AppRun r;
    management_with_unit(r);
    auto records = records_of("2031", 1, "2");
    records[0].columns = {{"item_123", rt::Value("1")}, {"item_51", rt::Value("2")}};
    vemo9test::store_records(r, records);
    vemo9test::count_records(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        r.d.at("w_vuzo").choose("ddlb_zblb", "软科学");
        ASSERT_EQ(grid(w).row_count(), 1);
        answer(r, "w_lr_cglb", "1");
        w.control<rt::ui::CommandButton>("cb_upcglb").clicked.trigger();
        const std::string now = tables(r);
        EXPECT_EQ(now.substr(0, now.find("\n", now.find("\n") + 1) + 1),
                  "2031000001110"
                  "1/12\n20311110:1:2031000001\n");
    });
}

// The years the list can be switched to: the target year joins after a move, nothing
// changes after a cancel or the present year.
TEST(RecordMove, YearPickerList) {
    for (const char* year : {"2035", "", "2031"}) {
        SCOPED_TRACE(year);
        FixedClock clock;
        AppRun r;
        two_records(r);
        vemo9test::in_record_window(r, [&](Window& w) {
            auto years = [&w] {
                rt::dw::DataWindow& list =
                    *w.control<rt::dw::DataWindowControl>("dw_yy").get_child("yyear");
                std::string out;
                for (long i = 1; i <= list.row_count(); ++i)
                    out += list.get_item(i, "year").to_text() + " ";
                return out;
            };
            const std::string before = years();
            answer(r, "w_lr_year", year);
            w.control<rt::ui::CommandButton>("cb_upyear").clicked.trigger();
            EXPECT_EQ(years(), std::string(year) == "2035" ? before + "2035 " : before);
        });
    }
}

}  // namespace
