// The row marks and the merge of the marked records into an institution: the marks under a
// filter, the picker's answers, the question, a sub-unit, a save that fails; the stored marks
// are never written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/ui/parm.h"
#include "tests/vemo9_vuzo/query/batch_fixture.h"

namespace {

using namespace querytest;
using rt::ui::Window;

// Four records of 2005, two institutions and a sub-unit; a trigger counts every write of the
// stored mark.
void store_fixture(AppRun& r) {
    auto recs = records_of("2005", 4, "1");
    recs[0].item_9 = recs[1].item_9 = rt::Value("甲单位");
    vemo9test::store_records(r, recs);
    vemo9test::count_records(r);
    r.sql(
        "INSERT INTO unit (unitcode, item_9, unitlevel, upunitcode) VALUES "
        "('U01', '科学院', '1', NULL), ('U02', 'O''Neil 研究所', '1', NULL), "
        "('U0101', '科学院一所', '2', 'U01')");
    r.sql("CREATE TABLE sjdr_writes (n integer)");
    r.sql(
        "CREATE TRIGGER count_sjdr AFTER UPDATE OF item_sjdr ON vemo BEGIN "
        "INSERT INTO sjdr_writes VALUES (1); END");
}

std::string belongs(AppRun& r) {
    return r
        .value(
            "SELECT group_concat(coalesce(outcomebelong, '-'), '|') FROM "
            "(SELECT outcomebelong FROM vemo ORDER BY item_4)")
        .to_text();
}

// "成果归并" with the picker closing as `picker` does; the question follows when `name` is
// given, answered with `answer`, and then the box `then`.
void merge(AppRun& r, const std::function<void(Window&)>& picker, const char* name = nullptr,
           int answer = 1, const std::string& then = "") {
    r.d.expect_window("w_selectunit", picker);
    if (name)
        r.d.expect_box({"系统提示信息", std::string("是否将所选择的成果都归并到'") + name + "'",
                        rt::ui::Icon::Exclamation, rt::ui::Buttons::OkCancel, answer, 2});
    if (!then.empty()) r.d.expect_box({"系统提示信息", then});
    r.d.at("w_query").click("cb_3");
}
std::function<void(Window&)> chooses(const char* answer) {
    return [answer](Window& w) {
        const auto& parm = w.parm().get<vemo9_vuzo::str_multifl>();
        EXPECT_EQ(parm.fl1_dwname + parm.fl2_dwname + parm.fl_label,
                  "d_cdxx_unit1d_cdxx_unit2单位名称");
        w.close_with_return(answer);
    };
}

TEST(Merge, TheMarkedRowsJoinTheChosenUnit) {
    AppRun r;
    store_fixture(r);
    in_query_window(r, [&](Window& w) {
        retrieve_year(r, "2005");
        struct Case {
            const char* what;
            std::function<void()> run;
            const char* stored;
            const char* grid;
        };
        const Case cases[] = {
            {"picker cancelled", [&] { merge(r, chooses("  ")); }, "-|-|-|-", "|||"},
            {"picker closed", [&] { merge(r, [](Window& p) { p.close(); }); }, "-|-|-|-", "|||"},
            {"question cancelled", [&] { merge(r, chooses("U01"), "科学院", 2); }, "-|-|-|-",
             "|||"},
            {"two rows ticked after 去掉全部选择",
             [&] {
                 mark_only(r, {2, 4});
                 merge(r, chooses(" U02 "), "O'Neil 研究所");
                 EXPECT_EQ(w.control("sle_retval").text(), "U02");
             },
             "-|U02|-|U02", "|U02||U02"},
            {"under a filter: 去掉全部选择 unmarks the rows shown only, 恢复 brings the others "
             "back marked",
             [&] {
                 r.d.at("w_query").click("rb_add");
                 grid(w).set_filter("item_9 = '甲单位'");
                 grid(w).filter();
                 r.d.at("w_query").click("rb_remove");
                 r.d.at("w_query").click("cb_reset");
                 r.s.user_action([] {});
                 EXPECT_EQ(column_of(w, "item_sjdr"), "0|0|1|1");
                 merge(r, chooses("U0101"), "科学院一所");
             },
             "-|U02|U0101|U0101", "|U02|U0101|U0101"},
            {"a code without a unit", [&] { merge(r, chooses("X9"), ""); }, "-|U02|X9|X9",
             "|U02|X9|X9"},
        };
        for (const Case& c : cases) {
            c.run();
            EXPECT_EQ(belongs(r), c.stored) << c.what;
            EXPECT_EQ(column_of(w, "outcomebelong"), c.grid) << c.what;
        }
        // Nothing marked.
        r.d.at("w_query").click("rb_remove");
        r.d.expect_box({"系统提示信息", "请选择要归并的成果！！！"});
        r.d.at("w_query").click("cb_3");
    });
    EXPECT_EQ(r.value("SELECT count(*) FROM sjdr_writes").as_long(), 0);
}

TEST(Merge, AFailedSaveIsToldOnceAndPutsTheGridBack) {
    AppRun r;
    store_fixture(r);
    r.sql(
        "CREATE TRIGGER trap BEFORE UPDATE OF outcomebelong ON vemo "
        "WHEN new.item_4 = '2005000003' BEGIN SELECT RAISE(ABORT, '归属单位拒绝写入'); END");
    in_query_window(r, [&](Window& w) {
        retrieve_year(r, "2005");
        merge(r, chooses("U01"), "科学院", 1,
              "数据存盘失败!\n保存数据失败（vemo 第 3 行）：归属单位拒绝写入");
        EXPECT_EQ(belongs(r), "-|-|-|-");
        EXPECT_EQ(column_of(w, "outcomebelong"), "|||");
        r.sql("DROP TRIGGER trap");
        merge(r, chooses("U01"), "科学院");
        EXPECT_EQ(belongs(r), "U01|U01|U01|U01");
    });
    EXPECT_EQ(r.value("SELECT count(*) FROM sjdr_writes").as_long(), 0);
}

}  // namespace
