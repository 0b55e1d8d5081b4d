// The record window's opening (year of the list, the organisation list it rebuilds, the
// counter rebuild asked for by the ini file), its exit and its help.
#include <gtest/gtest.h>

#include "runtime/sys/ini.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Buttons;
using rt::ui::Icon;
using rt::ui::Window;

const std::initializer_list<const char*> row_buttons = {
    "cb_del",  "cb_locate", "cb_save",   "cb_print",  "cb_printzs",
    "cb_cgzs", "cb_sort",   "cb_upyear", "cb_upcglb", "cb_add"};

TEST(RecordWindowOpening, WithoutCountersTheCalendarYearAndAnEmptyList) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2030", 2));  // not counted: the year stays 2031
    vemo9test::in_record_window(r, [&](Window& w) {
        EXPECT_EQ(w.kind(), rt::ui::WindowKind::Response);
        EXPECT_FALSE(w.title_bar());
        EXPECT_FALSE(w.closable_by_user());
        EXPECT_EQ(text(w, "sle_year"), "2031");
        EXPECT_EQ(var(w, "oldyy"), "2031");
        EXPECT_EQ(grid(w).row_count(), 0);
        EXPECT_EQ(status(w), " 当前记录: 0/0 ");
        EXPECT_EQ(states(w, row_buttons), "0000000001");
        EXPECT_EQ(var(w, "modified_table"), " ");
        EXPECT_EQ(number(w, "l_tag"), 0);
        EXPECT_EQ(var(w, "scroll_id"), "0");
        EXPECT_EQ(var(w, "datawindow_name"), "d_vemo_cggk");
        EXPECT_EQ(var(w, "l_cglb"), "1");
        EXPECT_EQ(text(w, "ddlb_zblb"), "应用技术");
        EXPECT_EQ(var(w, "oldzblb"), "应用技术");
        EXPECT_FALSE(shown(w, "rb_10"));
        EXPECT_FALSE(shown(w, "rb_8"));
        EXPECT_TRUE(w.control<rt::ui::RadioButton>("rb_1").checked());
        EXPECT_FALSE(shown(w, "sle_clickrow"));
        EXPECT_EQ(text(w, "sle_clickrow"), "1");
        EXPECT_FALSE(shown(w, "cb_sort1"));
        // The picker shows the year; its list holds no year yet.
        auto& yy = w.control<rt::dw::DataWindowControl>("dw_yy");
        EXPECT_EQ(yy.row_count(), 1);
        EXPECT_EQ(yy.get_item(1, "yyear").to_text(), "2031");
    });
}

TEST(RecordWindowOpening, TheNewestCounterYearWhateverTheCalendar) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    auto stored = records_of("2017", 3);
    stored.push_back({.item_4 = "2017000009", .item_cglb = "2"});  // another category
    stored.push_back({.item_4 = "2015000001"});
    vemo9test::store_records(r, stored);
    vemo9test::count_records(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        EXPECT_EQ(text(w, "sle_year"), "2017");
        auto& yy = w.control<rt::dw::DataWindowControl>("dw_yy");
        auto* years = yy.get_child("yyear");
        ASSERT_EQ(years->row_count(), 2);
        EXPECT_EQ(years->get_item(1, "year").to_text(), "2017");
        EXPECT_EQ(years->get_item(2, "year").to_text(), "2015");
        EXPECT_EQ(grid(w).row_count(), 3);
        EXPECT_EQ(number(w, "rec_count"), 3);
        EXPECT_EQ(status(w), " 当前记录: 1/3");
        EXPECT_EQ(var(w, "old_item4"), "2017000001");
        EXPECT_EQ(var(w, "oldcgmc"), "成果1");
        EXPECT_EQ(number(w, "pre_row"), 1);
        EXPECT_EQ(states(w, row_buttons), "1101111111");
    });
}

// sjdrid "1" in the application directory's ini: lauto "1" is written there and the rebuild
// dialog opens before the first retrieval, whatever the current directory.
TEST(RecordWindowOpening, TheIniAsksForTheCounterRebuildFirst) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2031", 2));
    auto ini = r.dir / "vemo9.ini";
    ASSERT_TRUE(rt::sys::set_profile_string(ini, "sjdr", "sjdrid", "1").ok());
    auto elsewhere = r.scratch.mkdir("elsewhere");
    r.start_and_log_in();
    ASSERT_TRUE(r.app.dirs.set_current_dir(elsewhere.string()).ok());
    // The rebuild runs at once and says so with a repaint, before the list is retrieved.
    bool asked = false;
    r.d.on_repaint([&] {
        if (asked || !r.s.is_valid("w_jsxh_prompt")) return;
        asked = true;
        EXPECT_EQ(rt::sys::profile_string(ini, "sjdr", "lauto", "").value, "1");
        EXPECT_FALSE(std::filesystem::exists(elsewhere / "vemo9.ini"));
        EXPECT_EQ(grid(r.s.get("w_vuzo")).row_count(), 0);
    });
    vemo9test::in_record_window(r, [&](Window& w) { EXPECT_EQ(grid(w).row_count(), 2); });
    EXPECT_TRUE(asked);
    EXPECT_EQ(rt::sys::profile_string(ini, "sjdr", "lauto", "").value, "0");
    EXPECT_EQ(r.value("SELECT xh FROM vemo_dmtj WHERE year = '2031'").as_long(), 2);
}

TEST(RecordWindowOpening, WithoutTheIniKeyNoRebuild) {
    AppRun r;
    r.register_as("1");
    std::string before = Scratch::read(r.dir / "vemo9.ini");
    vemo9test::in_record_window(r, [&](Window&) {});
    EXPECT_EQ(Scratch::read(r.dir / "vemo9.ini"), before);
}

std::string organisations(AppRun& r) {
    return r
        .value(
            "SELECT group_concat(unit_code || ' ' || unit_name, ';') FROM "
            "(SELECT * FROM userlist_lr ORDER BY unit_code)")
        .to_text();
}

TEST(RecordWindowOpening, TheOrganisationListHoldsTheOwnAndTheUnitsEnteredHere) {
    struct Case {
        const char* name;
        const char* lrbz_201;  // unit 201's mark; 202 is always "0"
        const char* expected;
    };
    for (const Case& c : {Case{"no unit entered here", "0", ""},
                          Case{"one unit entered here", "1", "110 测试单位;201 下属甲"}}) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        r.sql(
            "INSERT INTO userlist (unit_code, unit_name, unit_lrbz, unit_no) VALUES "
            "('201', '下属甲', ?, 1), ('202', '下属乙', '0', 2)",
            {rt::Value(c.lrbz_201)});
        r.sql("INSERT INTO userlist_lr VALUES ('999', '旧')");
        vemo9test::in_record_window(r, [&](Window& w) {
            EXPECT_EQ(organisations(r), c.expected);
            EXPECT_EQ(var(w, "l_dqdm"), "110");
            EXPECT_EQ(number(w, "unit_lrbzs"), c.lrbz_201[0] == '1' ? 1 : 0);
        });
    }
}

TEST(RecordWindowOpening, AFailedRebuildKeepsTheListAndSaysWhy) {
    AppRun r;
    management_with_unit(r);
    r.sql("INSERT INTO userlist_lr VALUES ('999', '旧')");
    r.sql(
        "CREATE TRIGGER refuse BEFORE INSERT ON userlist_lr BEGIN "
        "SELECT RAISE(ABORT, 'insert refused'); END");
    r.d.expect_box({"系统提示", "录入单位列表未能更新：insert refused"});
    vemo9test::in_record_window(r, [&](Window&) { EXPECT_EQ(organisations(r), "999 旧"); });
}

TEST(RecordWindowExit, RefusalsAndTheSaveQuestion) {
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2031", 3));
    FixedClock clock;
    vemo9test::in_record_window(r, [&](Window& w) {
        // A new record stored with sections pending: refused, the grid on its row.
        w.set_var("modified_table", "成果概况,成果完成人员名单, ");
        w.set_var("modified_row", 3);
        r.d.expect_box({"系统提示", "第3条成果概况,成果完成人员名单, 尚未输入！不能退出！"});
        r.d.at("w_vuzo").click("cb_exit");
        EXPECT_TRUE(r.s.is_valid(&w));
        r.s.user_action([] {});
        EXPECT_EQ(grid(w).get_row(), 3);
        EXPECT_EQ(status(w), " 当前记录: 3/3");
        // Edited as well: the same refusal, no question.
        w.set_var("l_tag", 1);
        r.d.expect_box({"系统提示", "第3条成果概况,成果完成人员名单, 尚未输入！不能退出！"});
        r.d.at("w_vuzo").click("cb_exit");
        EXPECT_TRUE(r.s.is_valid(&w));
        // An unsaved edit: Yes runs the save, which leaves the flag here, so the window stays.
        w.set_var("modified_table", " ");
        bool saved = false;
        w.control<rt::ui::CommandButton>("cb_save").clicked = [&] { saved = true; };
        rt::ui::ExpectedBox question{
            "系统信息", "数据窗中尚有未存盘的信息，是否存盘？", Icon::Question, Buttons::YesNo, 1,
            2};
        r.d.expect_box(question);
        r.d.at("w_vuzo").click("cb_exit");
        EXPECT_TRUE(saved);
        EXPECT_TRUE(r.s.is_valid(&w));
        // No: closed, nothing stored.
        question.answer = 2;
        r.d.expect_box(question);
        r.d.at("w_vuzo").click("cb_exit");
        EXPECT_FALSE(r.s.is_valid(&w));
    });
    // Clean: closes at once.
    vemo9test::in_record_window(r, [&](Window& w) {
        r.d.at("w_vuzo").click("cb_exit");
        EXPECT_FALSE(r.s.is_valid(&w));
    });
}

TEST(RecordWindowHelp, ShowsTheHelpOfTheWindow) {
    AppRun r;
    r.register_as("1");
    std::string help = r.value("SELECT help FROM window_h_t WHERE windowname = 'w_vuzo'").to_text();
    ASSERT_FALSE(help.empty());
    vemo9test::in_record_window(r, [&](Window&) {
        r.d.expect_window("w_help", [&](Window&) {
            EXPECT_EQ(r.d.at("w_help").text("mle_1"), help);
            r.d.at("w_help").click("cb_1");
        });
        r.d.at("w_vuzo").click("cb_help");
    });
}

}  // namespace

namespace {

// The grid's organisation code is open only for an unreported record of an organisation
// entered here; its updates write the record table's columns alone.
TEST(RecordList, TheOrganisationCodeRuleAndWhatTheListWrites) {
    FixedClock clock;
    AppRun r;
    management_with_unit(r);
    vemo9test::store_records(r, {{.item_4 = "2031000001"},
                                 {.item_4 = "2031000002", .item_sjdc = "1"},
                                 {.item_4 = "2031000001", .item_dqdm = "201"},
                                 {.item_4 = "2031000001", .item_dqdm = "305"}});
    vemo9test::in_record_window(r, [&](Window& w) {
        auto& dw = grid(w);
        ASSERT_EQ(dw.row_count(), 4);
        int col = dw.column_index("item_dqdm");
        std::string open;
        for (long row = 1; row <= 4; ++row)
            open += dw.get_item(row, "item_dqdm").to_text() + "/" +
                    dw.get_item(row, "item_sjdc").to_text() +
                    (dw.column_protected(col, row) ? " shut " : " open ");
        EXPECT_EQ(open, "110/0 open 110/1 shut 201/0 open 305/0 shut ");
        dw.set_item(1, "item_3", "新名称");
        dw.set_item(1, "unit_code", "999");
        dw.set_item(1, "item_9a", "xx");
        EXPECT_EQ(dw.update(), 1);
        EXPECT_EQ(r.value("SELECT item_3 FROM vemo WHERE item_4 = '2031000001' AND "
                          "item_dqdm = '110'")
                      .to_text(),
                  "新名称");
        EXPECT_EQ(r.value("SELECT count(*) FROM userlist_lr WHERE unit_code = '999'").as_long(), 0);
    });
}

}  // namespace
