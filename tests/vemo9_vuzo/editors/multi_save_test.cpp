// The multi-row editor's save on a real database: the rows stored in order and numbered 1 to
// n with the columns the forms do not show kept, the birth dates, the empty rows dropped, a
// missing name stopping everything, a failing statement undoing all of it, and the patent
// figures written into the section form and the record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "multi_fixture.h"

namespace {

using namespace multitest;
using rt::Value;
using vemo9_vuzo::w_multi_input;
using vemo9test::AppRun;

const std::string persons_list = "成果概况,成果完成人员名单, ";

void add(AppRun& r, const std::vector<std::pair<const char*, const char*>>& typed) {
    r.d.at("w_multi_input").click("cb_add");
    auto& dw = r.d.at("w_multi_input").control<rt::dw::DataWindowControl>("dw_1");
    for (const auto& [column, text] : typed)
        EXPECT_TRUE(grid(r).type(dw.row_count(), column, text)) << column;
}

TEST(MultiSave, StoresTheRowsInOrderNumberedFromOne) {
    struct Case {
        const char* name;
        const char* form;
        std::vector<std::string> setup;  // statements on the record's rows (?, ? the key)
        std::function<void(AppRun&, w_multi_input&)> edit;
        std::string table, columns, order;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"typed serials 5, 2, 9 and the birth dates",
         persons,
         {},
         [](AppRun& r, w_multi_input&) {
             add(r, {{"item_180", "甲"}, {"item_187", "5"}, {"wyy", "1970"}, {"wmm", "12"}});
             add(r, {{"item_180", "乙"}, {"item_187", "2"}, {"wyy", "1970"}});
             add(r, {{"item_180", "丙"}, {"item_187", "9"}, {"wmm", "5"}});
         },
         "cgwcr",
         "item_187, item_180, item_182, item_188",
         "item_187",
         {"1|乙|1970.01|0", "2|甲|1970.12|0", "3|丙||0"}},
        {"stored dates saved again",
         persons,
         {"insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_182, item_188) values "
          "(?, ?, 1, '甲', '', '0'), (?, ?, 2, '乙', '1965', '0'), (?, ?, 3, '丙', '1965.3', '0')"},
         [](AppRun& r, w_multi_input&) { EXPECT_TRUE(grid(r).type(1, "item_185", "某单位")); },
         "cgwcr",
         "item_187, item_180, item_182",
         "item_187",
         {"1|甲|", "2|乙|1965.01", "3|丙|1965.03"}},
        {"two stored rows swapping numbers",
         persons,
         {"insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_186, item_188) values "
          "(?, ?, 1, '甲', '贡献甲', '0'), (?, ?, 2, '乙', '贡献乙', '0')"},
         [](AppRun& r, w_multi_input&) { EXPECT_TRUE(grid(r).type(1, "item_187", "3")); },
         "cgwcr",
         "item_187, item_180, item_186",
         "item_187",
         {"1|乙|贡献乙", "2|甲|贡献甲"}},
        {"units 3 and 1 and an unnumbered one",
         units,
         {"insert into cgwcdw (item_4, item_dqdm, item_176, item_170, item_175) values "
          "(?, ?, 3, '丙单位', 'c@x.cn'), (?, ?, 1, '甲单位', 'a@x.cn')"},
         [](AppRun& r, w_multi_input&) {
             add(r, {{"item_170", "新单位"}});
         },
         "cgwcdw",
         "item_176, item_170, item_175",
         "item_176",
         {"1|甲单位|a@x.cn", "2|丙单位|c@x.cn", "3|新单位|~"}},
        {"the committee in role order",
         committee,
         {"insert into jdwyhmd (item_4, item_dqdm, item_190, item_191, item_192, item_194, "
          "item_199) values (?, ?, 1, '委员', '张', '1950.01', '教授'), "
          "(?, ?, 2, '主任委员', '李', '1940.02', '院长')"},
         [](AppRun& r, w_multi_input&) {
             add(r, {{"item_192", "王"}});
             EXPECT_TRUE(grid(r).choose(3, "item_191", "副主任委员"));
         },
         "jdwyhmd",
         "item_190, item_191, item_192, item_194, item_199",
         "item_190",
         {"1|主任委员|李|1940.02|院长", "2|副主任委员|王|~|~", "3|委员|张|1950.01|教授"}},
        {"empty rows dropped",
         persons,
         {"insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_188) values "
          "(?, ?, 1, '甲', '0')"},
         [](AppRun& r, w_multi_input&) {
             add(r, {{"item_180", "乙"}});
             add(r, {{"item_185", "  "}});
         },
         "cgwcr",
         "item_187, item_180",
         "item_187",
         {"1|甲", "2|乙"}},
        {"an emptied grid",
         units,
         {"insert into cgwcdw (item_4, item_dqdm, item_176, item_170) values "
          "(?, ?, 1, '甲单位'), (?, ?, 2, '乙单位')"},
         [](AppRun& r, w_multi_input&) {
             r.d.at("w_multi_input").click("cb_del");
             r.d.at("w_multi_input").click("cb_del");
         },
         "cgwcdw",
         "item_176",
         "item_176",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        for (const std::string& statement : c.setup) {
            rt::db::Params key_params;
            for (std::size_t at = statement.find('?'); at != std::string::npos;
                 at = statement.find('?', at + 1))
                key_params.push_back(key_params.size() % 2 ? Value(dqdm) : Value(key));
            r.sql(statement, key_params);
        }
        start(r);
        const std::string title = std::string(c.form) == persons ? "成果完成人员名单" : "某表";
        auto list = with_editor(r, {c.form, title, persons_list}, [&](w_multi_input& w) {
            c.edit(r, w);
            r.d.expect_box(saved_box());
            r.d.at("w_multi_input").click("cb_save");
            EXPECT_EQ(w.l_tag, 0);
            EXPECT_EQ(w.dw_1.modified_count() + w.dw_1.deleted_count(), 0);
            // Saved again unchanged: the same rows.
            r.d.expect_box(saved_box());
            r.d.at("w_multi_input").click("cb_save");
        });
        EXPECT_EQ(stored(r, c.table, c.columns, c.order), c.after);
        EXPECT_EQ(*list, std::string(c.form) == persons ? "成果概况, " : persons_list);
    }
}

TEST(MultiSave, AMissingNameInRow4StoresNothing) {
    AppRun r;
    for (long n = 1; n <= 3; ++n)
        r.sql(
            "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_188) "
            "values (?, ?, ?, ?, '0')",
            {key, dqdm, n, "人" + std::to_string(n)});
    start(r);
    const auto before = stored(r, "cgwcr", "item_187, item_180", "item_187");
    auto list = with_editor(r, {persons, "成果完成人员名单", persons_list}, [&](w_multi_input& w) {
        EXPECT_TRUE(grid(r).type(1, "item_180", "改名"));
        add(r, {{"item_185", "只有单位"}});
        r.d.expect_box(required("姓名"));
        r.d.at("w_multi_input").click("cb_save");
        EXPECT_EQ(w.dw_1.get_row(), 4);
        EXPECT_EQ(w.dw_1.get_column_name(), "item_180");
        EXPECT_EQ(w.l_tag, 1);
    });
    EXPECT_EQ(stored(r, "cgwcr", "item_187, item_180", "item_187"), before);
    EXPECT_EQ(*list, persons_list);
}

// A statement that fails undoes the save; once it succeeds the next save stores everything.
TEST(MultiSave, AFailingRowUndoesEverythingUntilTheNextSave) {
    AppRun r;
    r.sql(
        "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_188) values "
        "(?, ?, 1, '甲', '0'), (?, ?, 2, '乙', '0')",
        {key, dqdm, key, dqdm});
    r.sql(
        "create trigger refuse_bad before insert on cgwcr when new.item_180 = '坏' "
        "begin select raise(abort, '不收此人'); end");
    start(r);
    auto list = with_editor(r, {persons, "成果完成人员名单", persons_list}, [&](w_multi_input& w) {
        EXPECT_TRUE(grid(r).type(1, "item_187", "3"));
        add(r, {{"item_180", "坏"}});
        r.d.expect_box({rt::dw::db_error_title, "保存数据失败（cgwcr 第 3 行）：不收此人",
                        rt::ui::Icon::StopSign});
        r.d.expect_box(failed_box());
        r.d.at("w_multi_input").click("cb_save");
        EXPECT_EQ(w.l_tag, 1);
        EXPECT_EQ(stored(r, "cgwcr", "item_187, item_180", "item_187"),
                  (std::vector<std::string>{"1|甲", "2|乙"}));
        EXPECT_EQ(r.s.get("w_vuzo").var("modified_table").text(), persons_list);
        r.sql("drop trigger refuse_bad");
        r.d.expect_box(saved_box());
        r.d.at("w_multi_input").click("cb_save");
    });
    EXPECT_EQ(stored(r, "cgwcr", "item_187, item_180", "item_187"),
              (std::vector<std::string>{"1|乙", "2|甲", "3|坏"}));
    EXPECT_EQ(*list, "成果概况, ");
}

std::string item(const rt::dw::DataWindow& dw, const char* column) {
    const Value v = dw.get_item(1, column);
    return v.is_null() ? "~" : v.to_text();
}

std::string figures(AppRun& r, rt::ui::Window& section) {
    auto& dw = section.control<rt::dw::DataWindowControl>("dw_1");
    return item(dw, "item_51_1") + "|" + item(dw, "item_51") + "|" + item(dw, "patent_type") + "|" +
           item(dw, "item_51_2") + "|" + item(dw, "item_51_3") + "|" +
           section.var("l_tag").to_text() + " vemo " +
           rows(r, "select ifnull(item_51_2, '~') || '|' || ifnull(item_51_3, '~') from vemo")[0];
}

TEST(MultiSave, PatentFiguresGoToTheSectionFormAndTheRecord) {
    struct Case {
        const char* name;
        std::vector<std::pair<Value, Value>> patents;  // status, type
        std::string after;
        long accepted, granted;
    };
    const Value none = Value::null(rt::Type::Text);
    const std::vector<Case> cases = {
        {"no rows", {}, "1| |9;|0|0|1 vemo 0|0", 0, 0},
        {"two accepted, types 3 and 1",
         {{Value("1"), Value("3")}, {Value("1"), Value("1")}},
         "2|1;|1;3;|2|0|1 vemo 2|0",
         2,
         0},
        {"one more granted",
         {{Value("1"), Value("3")}, {Value("1"), Value("1")}, {Value("2"), none}},
         "3|1;|1;3;|2|1|1 vemo 2|1",
         2,
         1},
        {"rows without a type", {{Value("1"), none}}, "2|1;||1|0|1 vemo 1|0", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.sql(
            "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_51, patent_type, "
            "item_51_2, item_51_3) values (?, ?, '成果A', '1', '1;', '9;', 7, 7)",
            {key, dqdm});
        long n = 0;
        for (const auto& [status, type] : c.patents)
            r.sql(
                "insert into zlqk (item_4, item_dqdm, item_no, patent_name, patent_st, "
                "patent_ty) values (?, ?, ?, '专利', ?, ?)",
                {key, dqdm, ++n, status, type});
        r.start();
        with_patents(r, [&](w_multi_input& w, rt::ui::Window& section) {
            EXPECT_EQ(w.title(), "专利详细情况");
            EXPECT_EQ(w.dw_1.get_column_name(), "patent_st");
            // Something to save: a row added and taken away again.
            r.d.at("w_multi_input").click("cb_add");
            r.d.at("w_multi_input").click("cb_del");
            r.d.expect_box(saved_box());
            r.d.at("w_multi_input").click("cb_save");
            EXPECT_EQ(figures(r, section), c.after);
            EXPECT_EQ(w.patent_num_ap, c.accepted);
            EXPECT_EQ(w.patent_num_au, c.granted);
        });
    }
}

TEST(MultiSave, AFailingCountUpdateLeavesTheRecordAndTheSectionAlone) {
    AppRun r;
    r.sql(
        "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_51, patent_type) "
        "values (?, ?, '成果A', '1', '1;', '9;')",
        {key, dqdm});
    r.sql(
        "create trigger refuse_counts before update of item_51_2 on vemo "
        "begin select raise(abort, '记录已锁定'); end");
    r.start();
    with_patents(r, [&](w_multi_input& w, rt::ui::Window& section) {
        add(r, {{"patent_name", "一种方法"}});
        EXPECT_TRUE(grid(r).choose(1, "patent_st", "已授权"));
        // The database's text as it is.
        r.d.expect_box({rt::dw::db_error_title, "记录已锁定", rt::ui::Icon::StopSign});
        r.d.expect_box(failed_box());
        r.d.at("w_multi_input").click("cb_save");
        EXPECT_EQ(w.l_tag, 1);
        EXPECT_EQ(rows(r, "select count(*) from zlqk"), std::vector<std::string>{"0"});
        EXPECT_EQ(figures(r, section), "~|1;|9;|~|~|0 vemo ~|~");
        r.sql("drop trigger refuse_counts");
        r.d.expect_box(saved_box());
        r.d.at("w_multi_input").click("cb_save");
        EXPECT_EQ(figures(r, section), "3|1;||0|1|1 vemo 0|1");
    });
    EXPECT_EQ(rows(r, "select item_no, patent_name, patent_st from zlqk"),
              std::vector<std::string>{"1|一种方法|2"});
}

TEST(MultiSave, ThePatentListNeverTouchesTheListOfSections) {
    AppRun r;
    start(r);
    const std::string list = "专利详细情况,成果完成人员名单, ";
    auto after = with_editor(r, {patents, "专利详细情况", list}, [&](w_multi_input&) {
        add(r, {{"patent_name", "一种方法"}});
        r.d.expect_box(saved_box());
        r.d.at("w_multi_input").click("cb_save");
    });
    EXPECT_EQ(*after, list);
    EXPECT_EQ(rows(r, "select ifnull(item_51_2, '~') || '|' || ifnull(item_51_3, '~') from vemo"),
              std::vector<std::string>{"0|0"});
}

}  // namespace
