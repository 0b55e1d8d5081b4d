// Data reorganisation: the required-section check and its report, and the counter rebuild on
// request.
#include <gtest/gtest.h>

#include "runtime/dw/control/driver_actions.h"
#include "runtime/sys/ini.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::Value;
using rt::ui::Window;
using Columns = std::vector<std::pair<std::string, Value>>;

Columns filled() {
    return {{"item_1", Value("1")},
            {"item_62", Value("1")},
            {"item_126", Value("01")},
            {"item_32", Value("1")}};
}

// The records of 2030 behind vemocheck_2030.txt, and one of 2031 that misses everything.
void store_fixture_year(AppRun& r) {
    vemo9test::store_records(
        r, {{.item_4 = "2030000001", .item_120 = Value("P0001"), .columns = filled(), .persons = 1},
            {.item_4 = "2030000002",
             .item_3 = Value("成果二"),
             .item_9 = Value("单位二"),
             .item_120 = Value("P0002")},
            {.item_4 = "2030000003",
             .item_3 = Value("成果三"),
             .item_9 = Value("单位三"),
             .item_120 = Value("P0003"),
             .columns = {{"item_1", Value("")},
                         {"item_62", Value(" ")},
                         {"item_126", Value("01")},
                         {"item_32", Value("   ")}},
             .persons = 1},
            {.item_4 = "2030000004",
             .item_cglb = "2",
             .item_3 = Value("软科学成果"),
             .item_9 = Value("单位四"),
             .item_120 = Value("P0004"),
             .columns = {{"item_1", Value("1")}, {"item_62", Value("1")}},
             .persons = 1},
            {.item_4 = "2030000005",
             .item_3 = Value("无类别成果"),
             .item_9 = Value("单位五"),
             .item_120 = Value("P0005"),
             .columns = {{"item_1", Value("1")}, {"item_62", Value("1")}},
             .persons = 1},
            {.item_4 = "2030000006",
             .item_3 = Value("  前导空格"),
             .item_9 = Value(),
             .item_120 = Value(),
             .columns = filled()},
            {.item_4 = "2030000007",
             .item_3 = Value("成果七"),
             .item_9 = Value("单位七"),
             .item_120 = Value("P0007"),
             .columns = filled()},
            {.item_4 = "2031000001"}});
    r.sql("UPDATE vemo SET item_cglb = NULL WHERE item_4 = '2030000005'");
    // The first person by number has no name; the second, stored first, has one.
    r.sql(
        "INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180) VALUES "
        "('2030000007', '110', 2, '张三'), ('2030000007', '110', 1, NULL)");
    for (const char* year : {"2029", "2030", "2031"})
        vemo9test::store_counter(r, year, "1", "110", 0, std::string(year) + "000000");
}

std::string fixture() {
    return Scratch::read(std::filesystem::path(TEST_SOURCE_DIR) / "vemocheck_2030.txt");
}
std::string report(AppRun& r) {
    return Scratch::read(r.dir / "vemocheck.txt");
}

// Opens data reorganisation, runs `body` and leaves by "退出".
void in_sjzl(AppRun& r, const std::function<void(rt::ui::DriverActions&, Window&)>& body) {
    if (!r.s.is_valid("w_main")) r.start_and_log_in();
    r.d.expect_window("w_sjzl", [&](Window& w) {
        auto d = r.d.at("w_sjzl");
        body(d, w);
        d.click("cb_exit");
    });
    r.s.open("w_sjzl");
}

void choose_year(rt::ui::DriverActions& d, const char* year) {
    rt::dw::DataWindowActions(d, "dw_yy").choose(1, "yyear", year);
}

TEST(RequiredCheck, TheReportOfAYear) {
    AppRun r;
    r.register_as("1");
    store_fixture_year(r);
    in_sjzl(r, [&](rt::ui::DriverActions& d, Window& w) {
        EXPECT_EQ(w.title(), "数据整理");
        EXPECT_FALSE(w.closable_by_user());
        std::vector<std::string> progress;
        r.d.on_repaint([&] { progress.push_back(d.text("st_1")); });
        choose_year(d, "2030");
        r.d.expect_window("w_show_shjg", [&](Window& viewer) {
            auto& lines = viewer.control<rt::dw::DataWindowControl>("dw_1");
            ASSERT_EQ(lines.row_count(), 42);
            EXPECT_EQ(lines.get_item(1, "text").to_text(),
                      "=====================================>>>");
            EXPECT_EQ(lines.get_item(33, "text").to_text(), "  成果名称：  前导空格");
            r.d.at("w_show_shjg").click("cb_exit");
        });
        d.click("cb_check");
        EXPECT_EQ(report(r), fixture());
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.front(), "正在检测......");
        EXPECT_EQ(d.text("st_1"), "");
    });
}

TEST(RequiredCheck, TheEmptyYearBoxChecksEveryYear) {
    AppRun r;
    r.register_as("1");
    store_fixture_year(r);
    in_sjzl(r, [&](rt::ui::DriverActions& d, Window& w) {
        auto& yy = w.control<rt::dw::DataWindowControl>("dw_yy");
        ASSERT_EQ(yy.row_count(), 1);
        EXPECT_TRUE(yy.get_item(1, "yyear").is_null());
        r.d.expect_window("w_show_shjg", [&](Window&) { r.d.at("w_show_shjg").click("cb_exit"); });
        d.click("cb_check");
    });
    std::string all = report(r);
    EXPECT_EQ(all.substr(0, fixture().size()), fixture());
    EXPECT_GT(all.size(), fixture().size());
}

TEST(RequiredCheck, AYearWithoutRecordsPasses) {
    AppRun r;
    r.register_as("1");
    store_fixture_year(r);
    in_sjzl(r, [&](rt::ui::DriverActions& d, Window&) {
        choose_year(d, "2029");
        r.d.expect_box({"", "检测通过! 没有丢失必填的表。"});
        d.click("cb_check");
    });
    EXPECT_EQ(report(r), "");
}

TEST(RequiredCheck, FailuresAreToldNeverPassed) {
    struct Case {
        const char* name;
        std::function<void(AppRun&)> spoil;
        rt::ui::ExpectedBox box;
    };
    const Case cases[] = {
        {"report cannot be created",
         [](AppRun& r) { std::filesystem::create_directory(r.dir / "vemocheck.txt"); },
         {"系统提示", "不能创建检测报告文件vemocheck.txt！"}},
        {"person lookup fails during the pass",
         [](AppRun& r) {
             r.sql("ALTER TABLE cgwcr RENAME TO cgwcr_t");
             r.sql(
                 "CREATE VIEW cgwcr AS SELECT item_4, item_dqdm, item_187, CASE WHEN item_4 = "
                 "'2030000003' THEN json('broken') ELSE item_180 END AS item_180 FROM cgwcr_t");
         },
         {"系统提示", "检测失败！\nmalformed JSON"}},
        {"no person table",
         [](AppRun& r) { r.sql("ALTER TABLE cgwcr RENAME TO cgwcr_t"); },
         {"系统提示", "检测失败！\nno such table: cgwcr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        store_fixture_year(r);
        c.spoil(r);
        in_sjzl(r, [&](rt::ui::DriverActions& d, Window&) {
            r.d.expect_box(c.box);
            d.click("cb_check");
            EXPECT_EQ(d.text("st_1"), "");
        });
    }
}

TEST(DataReorganisation, TheRebuildAndItsCompletionBox) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "rebuilt");
        AppRun r;
        r.register_as("1");
        vemo9test::store_records(r, records_of("2030", 2));
        if (fails)
            r.sql(
                "CREATE TRIGGER refuse BEFORE INSERT ON vemo_dmtj BEGIN "
                "SELECT RAISE(ABORT, 'counter refused'); END");
        in_sjzl(r, [&](rt::ui::DriverActions& d, Window&) {
            if (fails)
                r.d.expect_box({"系统提示", "数据整理失败！\ncounter refused"});
            else
                r.d.expect_box({"", "数据整理完成！"});
            d.click("cb_jsxh");
        });
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo_dmtj").as_long(), fails ? 0 : 1);
    }
}

}  // namespace

namespace {

// A flag that cannot be written is told; the rebuild then asks, and leaving it tells again.
TEST(DataReorganisation, AFlagThatCannotBeWrittenIsTold) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    auto ini = r.dir / "vemo9.ini";
    std::filesystem::remove(ini);
    std::filesystem::create_directory(ini);
    std::string why = rt::sys::set_profile_string(ini, "sjdr", "lauto", "1").message;
    ASSERT_FALSE(why.empty());
    in_sjzl(r, [&](rt::ui::DriverActions& d, Window&) {
        r.d.expect_box({"系统提示", why});
        r.d.expect_window("w_jsxh_prompt", [&](Window& prompt) {
            EXPECT_TRUE(prompt.control("cb_js").visible());
            r.d.expect_box(
                {"系统提示", rt::sys::set_profile_string(ini, "sjdr", "lauto", "0").message});
            r.d.at("w_jsxh_prompt").click("cb_cancel");
        });
        d.click("cb_jsxh");  // no completion box: nothing was rebuilt
    });
}

}  // namespace
