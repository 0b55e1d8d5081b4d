// The search of stored records from the import window: which records reach `vemo_pc` and its
// list window, the column gate of `s_sql`, the wildcards, and the list replaced by a new search.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/records.h"
#include "tests/vemo9/import/import_fixture.h"

namespace {

using importtest::ImportRun;
using vemo9test::Record;

const std::string blanks56(56, ' ');

// A completing unit's run with three stored records; item_120 is null on the third.
struct SearchRun : ImportRun {
    SearchRun() : ImportRun("2") {
        vemo9test::store_records(*this,
                                 {{.item_4 = "2020000001",
                                   .item_3 = rt::Value("水稻育种"),
                                   .item_120 = rt::Value("甲-1")},
                                  {.item_4 = "2020000002",
                                   .item_3 = rt::Value("小麦育种"),
                                   .item_120 = rt::Value("乙_2")},
                                  {.item_4 = "2020000003", .item_3 = rt::Value("水稻栽培")}});
    }

    // Searches `column` for `text`; the keys listed in vemo_pc afterwards.
    std::set<std::string> search(vemo9::w_sjdr_copy& w, const std::string& column,
                                 const std::string& text) {
        w.ddlb_pccol.text("标签" + blanks56 + "/" + column);
        d.at("w_sjdr_copy").type("sle_ss", text);
        d.at("w_sjdr_copy").click("cb_3");
        std::set<std::string> keys;
        for (long n = value("SELECT count(*) FROM vemo_pc").as_long(); n > 0; --n)
            keys.insert(value("SELECT item_4 FROM vemo_pc ORDER BY item_4 LIMIT 1 OFFSET ?",
                              {rt::Value(std::int64_t{n - 1})})
                            .to_text());
        return keys;
    }
};

struct SearchCase {
    const char* column;
    const char* text;
    std::set<std::string> found;  // empty: "没有满足条件的成果"
};

TEST(StoredSearch, MatchesTheChosenColumnWithTheDatabasesWildcards) {
    const std::vector<SearchCase> cases = {
        {"item_3", "水稻", {"2020000001", "2020000003"}},
        {"item_3", " 育种 ", {"2020000001", "2020000002"}},
        {"item_120", "   ", {"2020000001", "2020000002"}},  // every value that is not null
        {"item_3", "水%培", {"2020000003"}},
        {"item_120", "_-", {"2020000001"}},
        {"item_3", "玉米", {}},
        {"item_4", "2020", {}},  // a column the list does not offer
    };
    SearchRun r;
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        for (const SearchCase& c : cases) {
            SCOPED_TRACE(std::string(c.column) + " " + c.text);
            if (c.found.empty()) r.d.expect_box({"系统提示信息", "没有满足条件的成果"});
            EXPECT_EQ(r.search(w, c.column, c.text), c.found);
            rt::ui::Window* list = r.s.window("w_vemo_pc");
            ASSERT_EQ(list != nullptr, !c.found.empty());
            if (list) {
                EXPECT_EQ(list->owner(), &w);
                EXPECT_EQ(list->kind(), rt::ui::WindowKind::Child);
                EXPECT_EQ(list->control<rt::dw::DataWindowControl>("dw_1").row_count(),
                          long(c.found.size()));
            }
            EXPECT_FALSE(w.st_ss.visible());
        }
    });
    // The list closed with the import window.
    EXPECT_EQ(r.s.window("w_vemo_pc"), nullptr);
}

TEST(StoredSearch, TheStoredStatementIsNeverRunAndTheColumnNeedsItsRow) {
    SearchRun r;
    r.sql("UPDATE s_sql SET s_sql = 'DELETE FROM vemo' WHERE trim(column_name) = 'item_3'");
    r.sql("DELETE FROM s_sql WHERE trim(column_name) = 'item_9'");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        EXPECT_EQ(r.search(w, "item_3", "育种"),
                  (std::set<std::string>{"2020000001", "2020000002"}));
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo").as_long(), 3);
        rt::ui::Window* first = r.s.window("w_vemo_pc");
        ASSERT_NE(first, nullptr);
        // A second search closes the open list and opens a fresh one.
        EXPECT_EQ(r.search(w, "item_3", "栽培"), (std::set<std::string>{"2020000003"}));
        rt::ui::Window* second = r.s.window("w_vemo_pc");
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(r.s.is_valid(first) && first->is_open() && first != second);
        EXPECT_EQ(second->control<rt::dw::DataWindowControl>("dw_1").row_count(), 1);

        r.d.expect_box({"系统提示信息", "没有满足条件的成果"});
        EXPECT_TRUE(r.search(w, "item_9", "第一").empty());
        EXPECT_EQ(r.s.window("w_vemo_pc"), nullptr);

        r.d.expect_box({"系统提示信息", "请输入搜索内容"});
        w.sle_ss.text("");
        r.d.at("w_sjdr_copy").click("cb_3");
    });
}

}  // namespace
