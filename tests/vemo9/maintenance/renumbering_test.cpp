// The renumbering of the records of one year and organisation code, on a real database: the
// new numbers with the child rows following their records, the counters rebuilt, the export
// log kept, and refusals and failures that leave every table as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/app_fixture.h"
#include "tests/support/records.h"

namespace {

using vemo9test::AppRun;
using vemo9test::Record;

// Every table a run may touch, as one text: a change anywhere shows.
std::string tables(AppRun& r) {
    const char* rows[] = {
        "SELECT item_4 || '/' || item_dqdm || '/' || item_3 AS l FROM vemo",
        "SELECT item_4 || '/' || item_dqdm || '/' || item_176 AS l FROM cgwcdw",
        "SELECT item_4 || '/' || item_dqdm || '/' || item_187 AS l FROM cgwcr",
        "SELECT item_4 || '/' || item_dqdm || '/' || item_190 AS l FROM jdwyhmd",
        "SELECT item_4 || '/' || item_dqdm || '/' || item_no AS l FROM zlqk",
        "SELECT dcpc || '/' || item_4 || '/' || item_dqdm AS l FROM dcqkk",
        "SELECT year || cglb || dqdm || '/' || xh || '/' || item_4 AS l FROM vemo_dmtj"};
    std::string out;
    for (const char* select : rows)
        out += r.value(std::string("SELECT group_concat(l, ' ') FROM (") + select + " ORDER BY 1)")
                   .to_text() +
               "\n";
    return out;
}

// The child rows of a record: co-operating units, persons, committee members, patents.
std::string children(AppRun& r, const std::string& item_4, const std::string& dqdm = "110") {
    std::string out;
    for (const char* table : {"cgwcdw", "cgwcr", "jdwyhmd", "zlqk"})
        out += (out.empty() ? "" : "/") + r.value(std::string("SELECT count(*) FROM ") + table +
                                                      " WHERE item_4 = ? AND item_dqdm = ?",
                                                  {item_4, dqdm})
                                              .to_text();
    return out;
}

// Records of 2010 and "110" by serial, each with its own name and counts of child rows, beside
// records of another year and another code; counters stale.
void store(AppRun& r, const std::vector<int>& serials) {
    std::vector<Record> records;
    int n = 0;
    for (int serial : serials) {
        ++n;
        records.push_back({.item_4 = "201000000" + std::to_string(serial),
                           .item_3 = rt::Value("成果" + std::to_string(serial)),
                           .units = n,
                           .persons = 2 * n,
                           .members = 1,
                           .patents = 3 - n,
                           .batches = {"0001"}});
    }
    records.push_back({.item_4 = "2011000005", .persons = 1});
    records.push_back({.item_4 = "2010000004", .item_dqdm = "220", .persons = 1});
    vemo9test::store_records(r, records);
    vemo9test::store_counter(r, "2010", "1", "110", 1, "2010000001");
}

void run(AppRun& r, const std::string& maximum, const std::string& code) {
    auto w = r.d.at("w_item4");
    w.type("sle_2", maximum);
    w.type("sle_3", code);
    w.click("cb_1");
}

void open_renumbering(AppRun& r) {
    r.register_as("1");
    r.start_and_log_in();
    r.s.open("w_item4");
    ASSERT_TRUE(r.s.is_valid("w_item4"));
}

TEST(Renumbering, RecordsTakeTheRunWithTheirRowsAndTheCountersFollow) {
    struct Case {
        const char* name;
        std::vector<int> serials;  // stored, in the order of their child counts
        const char* maximum;
        std::vector<std::pair<const char*, const char*>> moves;  // old, new
    };
    const Case cases[] = {
        {"from 100",
         {7, 3, 1},
         "2010000100",
         {{"2010000007", "2010000102"},
          {"2010000003", "2010000101"},
          {"2010000001", "2010000100"}}},
        {"onto numbers still to move",
         {5, 3},
         "2010000002",
         {{"2010000005", "2010000003"}, {"2010000003", "2010000002"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        store(r, c.serials);
        std::vector<std::string> before;
        for (const auto& [from, to] : c.moves)
            before.push_back(children(r, from) + " " +
                             r.value("SELECT item_3 FROM vemo WHERE item_4 = ?", {from}).to_text());
        std::string others = children(r, "2011000005") + children(r, "2010000004", "220");
        std::string log = r.value("SELECT group_concat(item_4) FROM dcqkk").to_text();
        open_renumbering(r);
        run(r, c.maximum, "110");

        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            const char* to = c.moves[i].second;
            EXPECT_EQ(children(r, to) + " " +
                          r.value("SELECT item_3 FROM vemo WHERE item_4 = ?", {to}).to_text(),
                      before[i])
                << to;
        }
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo WHERE item_dqdm = '110' AND item_4 LIKE "
                          "'2010%'")
                      .as_long(),
                  static_cast<long>(c.moves.size()));
        EXPECT_EQ(children(r, "2011000005") + children(r, "2010000004", "220"), others);
        EXPECT_EQ(r.value("SELECT group_concat(item_4) FROM dcqkk").to_text(), log);
        EXPECT_EQ(r.value("SELECT xh || ' ' || item_4 FROM vemo_dmtj WHERE year = '2010' AND "
                          "dqdm = '110'")
                      .to_text(),
                  std::to_string(c.moves.size()) + " " + c.moves.front().second);
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo_dmtj").as_long(), 3);
        EXPECT_EQ(r.d.at("w_item4").text("st_1"), c.moves.back().second);
        EXPECT_EQ(r.d.at("w_item4").text("st_2"), std::string(c.moves.back().first) + "/110");

        // The same run again gives every record the number it has.
        std::string after = tables(r);
        run(r, c.maximum, "110");
        EXPECT_EQ(tables(r), after);
    }
}

TEST(Renumbering, RefusalsAndFailuresChangeNothing) {
    struct Case {
        const char* name;
        const char* maximum;
        const char* code;
        const char* trigger;  // a failure injected into the database
        rt::ui::ExpectedBox box;
    };
    const rt::ui::ExpectedBox none{};
    const Case cases[] = {
        {"no maximum", "", "110", "", {"系统提示信息", "'最大值'及'地区码'不能为空"}},
        {"no code", "2010000100", "", "", {"系统提示信息", "'最大值'及'地区码'不能为空"}},
        {"past 999999",
         "2010999998",
         "110",
         "",
         {"系统提示信息", "重新编号后的序号将超过999999，未作任何改动!"}},
        {"a code typed with a blank", "2010000100", " 110", "", none},
        {"another year", "2012000100", "110", "", none},
        {"a failing patent update",
         "2010000100",
         "110",
         "CREATE TRIGGER fail AFTER UPDATE ON zlqk WHEN NEW.item_4 LIKE '2010%' "
         "BEGIN SELECT RAISE(ABORT, 'injected'); END",
         {"系统提示信息", "重新编号失败!\ninjected", rt::ui::Icon::Exclamation}},
        {"a failing counter rebuild",
         "2010000100",
         "110",
         "CREATE TRIGGER fail BEFORE INSERT ON vemo_dmtj "
         "BEGIN SELECT RAISE(ABORT, 'injected'); END",
         {"系统提示信息", "重新编号失败!\ninjected", rt::ui::Icon::Exclamation}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        store(r, {7, 3, 1});
        if (*c.trigger) r.sql(c.trigger);
        std::string before = tables(r);
        open_renumbering(r);
        if (!c.box.text.empty()) r.d.expect_box(c.box);
        run(r, c.maximum, c.code);
        EXPECT_EQ(tables(r), before);
    }
}

TEST(Renumbering, TheGridIsDisplayOnlyAndSaveWritesNothing) {
    AppRun r;
    store(r, {7, 3});
    open_renumbering(r);
    auto& w = r.s.get("w_item4");
    EXPECT_EQ(w.kind(), rt::ui::WindowKind::Popup);
    EXPECT_EQ(w.owner(), r.s.window("w_main"));
    auto& dw = w.control<rt::dw::DataWindowControl>("dw_1");
    EXPECT_EQ(dw.describe("item_4_t.text"), "ZOTR系统登记号");
    dw.set_trans_object(r.app.sqlca);
    ASSERT_EQ(dw.retrieve("2010", "110"), 2);
    EXPECT_EQ(dw.get_item(1, "item_4").to_text(), "2010000007");
    EXPECT_EQ(dw.get_item(1, "item_dqdm").to_text(), "110");
    std::string before = tables(r);
    r.d.at("w_item4").key(rt::ui::Key::Enter);  // the default button: save
    EXPECT_EQ(tables(r), before);
    r.d.at("w_item4").click("cb_2");
    EXPECT_FALSE(r.s.is_valid("w_item4"));
}

TEST(Renumbering, TheRecordWindowsHiddenButtonOpensIt) {
    AppRun r;
    r.register_as("1");
    vemo9test::in_record_window(r, [&](rt::ui::Window& vuzo) {
        EXPECT_FALSE(vuzo.control("cb_1").visible());
        EXPECT_EQ(vuzo.control("cb_1").text(), "none");
        // Nothing shows it; only a script could trigger it.
        r.s.user_action([&] { vuzo.control<rt::ui::CommandButton>("cb_1").clicked.trigger(); });
        ASSERT_TRUE(r.s.is_valid("w_item4"));
        EXPECT_EQ(r.s.get("w_item4").owner(), &vuzo);
    });
    EXPECT_FALSE(r.s.is_valid("w_item4"));  // closed with the record window
}

}  // namespace
