// The save of the intellectual-property kinds against the record's patent rows: a declared
// patent needs rows, rows that no longer belong go after the question and only together with
// the update of the row, and the kinds are packed into item_51.
#include <gtest/gtest.h>

#include "section_checks_fixture.h"

namespace {

using namespace checkstest;
using overviewtest::key_a;
using overviewtest::key_s;
using rt::Value;
using sectiontest::failed_box;
using sectiontest::form;
using sectiontest::property;
using sectiontest::saved_box;
using sectiontest::stored;
using sectiontest::with_section;
using vemo9_vuzo::w_single_input;
using vemo9test::AppRun;

rt::ui::ExpectedBox deletion_question(int answer) {
    return {"系统提示信息",
            "此操作将删除专利详细情况!!!继续吗？",
            rt::ui::Icon::Exclamation,
            rt::ui::Buttons::OkCancel,
            answer,
            2};
}

const Refusal no_patents{"系统提示信息", "请输入专利详细情况", ""};
const Patents two_patents = {{"1", "1"}, {"2", "3"}};

// The summary the patent list wrote for the two patents.
const Cells summary = {{"item_51_1", Value("3")},
                       {"patent_type", Value("1;3;")},
                       {"item_51_2", Value(1L)},
                       {"item_51_3", Value(1L)}};

Cells with(Cells cells, const Cells& more) {
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

TEST(PatentChecks, TheBoxAgainstThePatentRows) {
    const Texts cleared = {{"item_51", ""},
                           {"item_51_1", "1"},
                           {"patent_type", ""},
                           {"item_51_2", "0"},
                           {"item_51_3", "0"}};
    const Texts kept = {{"item_51", "1;"},
                        {"item_51_1", "3"},
                        {"patent_type", "1;3;"},
                        {"item_51_2", "1"},
                        {"item_51_3", "1"}};
    const std::vector<SaveCase> with_rows = {
        {"cleared, OK: the rows and counts go",
         with(summary, {{"item_51", Value("1;")}}),
         {{"zscqxz1", Value("0")}},
         {},
         {},
         cleared,
         {deletion_question(1)},
         0},
        {"cleared, Cancel: ticked again",
         with(summary, {{"item_51", Value("1;")}}),
         {{"zscqxz1", Value("0")}},
         {},
         {{"zscqxz1", "1"}},
         kept,
         {deletion_question(2)},
         2},
        {"an empty kind stored, ticked, OK: the rows go and the box stays",
         with(summary, {{"item_51", Value("")}}),
         {{"zscqxz1", Value("1")}},
         {},
         {},
         {{"item_51", "1;"}, {"item_51_1", "3"}, {"item_51_2", "0"}, {"item_51_3", "0"}},
         {deletion_question(1)},
         0},
        {"an empty kind stored, ticked, Cancel",
         with(summary, {{"item_51", Value("  ")}}),
         {{"zscqxz1", Value("1")}},
         {},
         {},
         kept,
         {deletion_question(2)},
         2},
        {"no kind ever stored: no question",
         summary,
         {{"zscqxz1", Value("1")}},
         {},
         {},
         kept,
         {},
         2},
        {"declared as read: kept",
         with(summary, {{"item_51", Value("1;")}}),
         {},
         {},
         {},
         kept,
         {},
         2},
        {"all three kinds",
         with(summary, {{"item_51", Value("1;3;9;")}}),
         {},
         {},
         {},
         {{"item_51", "1;3;9;"}},
         {},
         2},
    };
    run_save_cases(key_a, property, with_rows, [](AppRun& r) {
        store_patents(r, key_a, two_patents);
        store_patents(r, key_s, two_patents);
    });

    const std::vector<SaveCase> without_rows = {
        {"declared without rows: nothing else runs",
         {{"item_51", Value("1;3;")}, {"item_52", Value("某软件")}},
         {{"zscqxz2", Value("0")}},
         no_patents,
         {{"item_51", "1;3;"}, {"item_52", "某软件"}}},
        {"a box never set with an empty kind: the summary left alone",
         {{"item_51", Value("")}, {"item_51_1", Value("2")}, {"patent_type", Value("2;")}},
         {},
         {},
         {},
         {{"item_51", ""}, {"item_51_1", "2"}, {"patent_type", "2;"}}},
        {"patent cleared without rows: no question",
         {{"item_51", Value("1;")}, {"item_51_1", Value("2")}, {"patent_type", Value("2;")}},
         {{"zscqxz1", Value("0")}},
         {},
         {},
         {{"item_51", ""}, {"item_51_1", "1"}, {"patent_type", ""}}},
        {"software cleared empties its six fields",
         {{"item_51", Value("3;9;")},
          {"item_52", Value("软件一")},
          {"item_53_a", Value("2005SR1")},
          {"item_52_b", Value("软件三")}},
         {{"zscqxz2", Value("0")}, {"item_53", Value("刚输入的")}},
         {},
         {},
         {{"item_51", "9;"},
          {"item_52", ""},
          {"item_53", ""},
          {"item_52_a", ""},
          {"item_53_a", ""},
          {"item_52_b", ""},
          {"item_53_b", ""}}},
        {"software and other: the codes in their order",
         {{"item_51", Value("9;3;")}},
         {},
         {},
         {},
         {{"item_51", "3;9;"}}},
    };
    run_save_cases(key_a, property, without_rows);
}

// The patent list stores its rows at once; the section's save keeps or refuses the box by them.
TEST(PatentChecks, ThePatentListOpenedByTheBox) {
    AppRun r;
    sectiontest::start(r);
    with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
        expect_patent_list(r, two_patents);
        form(r).tick(1, "zscqxz1");
        EXPECT_EQ(w.l_tag, 1);
        r.d.expect_box(saved_box());
        r.d.at("w_single_input").click("cb_save");
        // Emptied in the patent list: the box still declares a patent.
        r.sql("delete from zlqk");
        expect_patent_list(r, {});
        r.d.at("w_single_input").click("cb_zlqk");
        r.d.expect_box({no_patents.title, no_patents.text});
        r.d.at("w_single_input").click("cb_save");
        EXPECT_EQ(w.l_tag, 1);
        w.close();
    });
    EXPECT_EQ(stored(r, key_a, "item_51"), "1;");
    EXPECT_EQ(stored(r, key_a, "item_51_1"), "3");
    EXPECT_EQ(stored(r, key_a, "patent_type"), "1;3;");
    // The counts the patent list stored itself.
    EXPECT_EQ(stored(r, key_a, "item_51_2"), "0");
    EXPECT_EQ(stored(r, key_a, "item_51_3"), "0");
}

// After OK the rows go only with the update of the row: a refusal, a failed update or a
// failed deletion leaves the rows and the stored row as they were.
TEST(PatentChecks, TheRowsGoOnlyWithTheRow) {
    struct Case {
        const char* name;
        const char* fault;  // SQL that makes the store fail; nullptr: a refusal first
        std::vector<rt::ui::ExpectedBox> failure;
    };
    const std::vector<Case> cases = {
        {"a later check refuses", nullptr, {{"错误提示", "必须指定未应用原因"}}},
        {"the update fails",
         "create trigger refuse before update on vemo begin select raise(abort, '不许改'); end",
         {{rt::dw::db_error_title, "保存数据失败（vemo 第 1 行）：不许改", rt::ui::Icon::StopSign},
          failed_box()}},
        {"the deletion fails",
         "create trigger keep before delete on zlqk begin select raise(abort, '不许删'); end",
         {{rt::dw::db_error_title, "不许删", rt::ui::Icon::StopSign}, failed_box()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        sectiontest::start(r);
        store_all(r, key_a, with(summary, {{"item_51", Value("1;")}, {"item_32", Value("3")}}));
        store_patents(r, key_a, two_patents);
        if (c.fault) r.sql(c.fault);
        const std::string before = row_of(r, key_a);
        with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
            form(r).tick(1, "zscqxz1");
            if (c.fault) {
                EXPECT_EQ(w.dw_1.set_item(1, "nouse1", Value("1")), 1);
            }
            r.d.expect_box(deletion_question(1));
            for (const auto& box : c.failure)
                r.d.expect_box(box);
            r.d.at("w_single_input").click("cb_save");
            EXPECT_EQ(w.l_tag, 1);
            EXPECT_EQ(patent_count(r, key_a), 2);
            EXPECT_EQ(row_of(r, key_a), before);
            // Put right, the next save asks again and stores both.
            if (c.fault)
                r.sql(std::string(c.fault).find("vemo") != std::string::npos ? "drop trigger refuse"
                                                                             : "drop trigger keep");
            EXPECT_EQ(w.dw_1.set_item(1, "nouse1", Value("1")), 1);
            r.d.expect_box(deletion_question(1));
            r.d.expect_box(saved_box());
            r.d.at("w_single_input").click("cb_save");
            EXPECT_EQ(w.l_tag, 0);
            w.close();
        });
        EXPECT_EQ(patent_count(r, key_a), 0);
        EXPECT_EQ(stored(r, key_a, "item_51"), "");
        EXPECT_EQ(stored(r, key_a, "item_51_2"), "0");
        EXPECT_EQ(stored(r, key_a, "item_32_1"), "1;");
    }
}

TEST(PatentChecks, ACountTheDatabaseCannotGiveStoresNothing) {
    AppRun r;
    sectiontest::start(r);
    store_all(r, key_a, {{"item_51", Value("1;")}});
    r.sql("alter table zlqk rename to zlqk_away");
    const std::string before = row_of(r, key_a);
    with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
        w.l_tag = 1;
        r.d.expect_box({rt::dw::db_error_title, "no such table: zlqk", rt::ui::Icon::StopSign});
        r.d.expect_box(failed_box());
        r.d.at("w_single_input").click("cb_save");
        EXPECT_EQ(w.l_tag, 1);
        w.close();
    });
    EXPECT_EQ(row_of(r, key_a), before);
}

}  // namespace
