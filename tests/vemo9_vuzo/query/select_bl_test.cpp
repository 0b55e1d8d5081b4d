// The column-value picker: its lists by name, the marking with Ctrl and Shift, and what
// "确定" copies into the cross-tabulation's dw_bl.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/message_box.h"
#include "tests/vemo9_vuzo/query/cross_tab_fixture.h"

namespace {

using namespace crosstab;
using rt::ui::Key;

// `n` values of item_16 with the codes 01.. and xh in reverse code order.
std::vector<std::pair<std::string, std::string>> values(int n) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = n; i >= 1; --i) {
        std::string code = (i < 10 ? "0" : "") + std::to_string(i);
        out.push_back({code, "值" + code});
    }
    return out;
}

// A workbench with the catalogue of item_16 (d_tjcdxx), the unit list and the ranks.
void prepare(AppRun& r, int n) {
    vemo9test::store_records(r, records_of("2005", 1, "1"));
    vemo9test::count_records(r);
    set_catalogue(r, {{.zddm = "item_16", .zbmc = "阶段", .sort = 1},
                      {.zddm = "item_15", .zbmc = "学科", .sort = 2, .dwname = "d_cdxx_xkfl"},
                      {.zddm = "item_dqdm", .zbmc = "单位", .sort = 3, .dwname = "d_cdxx_dqdm"}});
    set_values(r, "item_16", values(n));
}

std::string marked(const rt::dw::DataWindow& dw) {
    std::string out;
    for (long i = 1; i <= dw.row_count(); ++i)
        out += dw.is_selected(i) ? '1' : '0';
    return out;
}

TEST(SelectBl, MarkingWithTheMouse) {
    enum class Do { Click, Press, Release, All, None };
    struct Step {
        Do what;
        long row = 0;
        rt::ui::KeyState keys{};
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string marks;  // rows 1 to 8
        long anchor;
    };
    const Case cases[] = {
        {"a click marks its row alone", {{Do::Click, 2}, {Do::Click, 4}}, "00010000", 4},
        {"a click below the rows", {{Do::Click, 2}, {Do::Click, 0}}, "01000000", 2},
        {"Shift without anchor", {{Do::All}, {Do::Click, 5, {Key::Shift}}}, "00000000", 0},
        {"Shift from the anchor down",
         {{Do::Click, 3}, {Do::Click, 7, {Key::Shift}}},
         "00111110",
         3},
        {"Shift from the anchor up", {{Do::Click, 7}, {Do::Click, 3, {Key::Shift}}}, "00111110", 7},
        {"Shift after a Ctrl release cleared the anchor",
         {{Do::Click, 2}, {Do::Click, 2, {Key::Control}}, {Do::Click, 6, {Key::Shift}}},
         "00000000",
         0},
        {"Ctrl adds an unmarked row",
         {{Do::Click, 2}, {Do::Click, 5, {Key::Control}}},
         "01001000",
         5},
        {"Ctrl on a marked row unmarks it at the release",
         {{Do::Click, 2}, {Do::Click, 5, {Key::Control}}, {Do::Click, 2, {Key::Control}}},
         "00001000",
         0},
        {"a press on a marked row keeps the marks until the release",
         {{Do::Click, 2}, {Do::Click, 5, {Key::Control}}, {Do::Press, 2}},
         "01001000",
         2},
        {"and the release leaves that row alone",
         {{Do::Click, 2}, {Do::Click, 5, {Key::Control}}, {Do::Press, 2}, {Do::Release}},
         "01000000",
         2},
        {"全选", {{Do::Click, 3}, {Do::All}}, "11111111", 3},
        {"全不选", {{Do::Click, 3}, {Do::None}}, "00000000", 3},
    };
    AppRun r;
    prepare(r, 8);
    in_cross_tab(r, "2005", [&](Window& tj) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            choose_column_field(r, tj, "阶段", [&](Window& p) {
                auto on = r.d.at("w_select_bl");
                rt::dw::DataWindowActions dw(on, "dw_1");
                for (const Step& s : c.steps) {
                    r.s.keys_held(s.keys);
                    switch (s.what) {
                        case Do::Click:
                            dw.click(s.row);
                            break;
                        case Do::Press:
                            dw.press(s.row);
                            break;
                        case Do::Release:
                            dw.release();
                            break;
                        case Do::All:
                            on.click("cb_all");
                            break;
                        case Do::None:
                            on.click("cb_none");
                            break;
                    }
                }
                r.s.keys_held({});
                EXPECT_EQ(marked(grid_of(p, "dw_1")), c.marks);
                EXPECT_EQ(p.var("lastclickedrow").as_long(), c.anchor);
                on.close_box();
            });
        }
    });
}

// What "确定" takes: the marked values, every value when none is marked, at most 20, in the
// order of xh for d_tjcdxx and of the code otherwise.
TEST(SelectBl, ConfirmCopiesTheChosenValuesInOrder) {
    struct Case {
        const char* name;
        int values;
        std::vector<long> marks;  // rows clicked with Ctrl
        bool refused;
        std::string copied;  // codes in dw_bl
    };
    auto all = [](int n) {
        std::string s;
        for (int i = n; i >= 1; --i)
            s += (i == n ? "" : ",") + std::string(i < 10 ? "0" : "") + std::to_string(i);
        return s;
    };
    std::vector<long> twenty, twenty_one;
    for (long i = 1; i <= 21; ++i)
        (i <= 20 ? twenty : twenty_one).push_back(i);
    twenty_one.insert(twenty_one.begin(), twenty.begin(), twenty.end());
    const Case cases[] = {
        {"none marked, 20 values", 20, {}, false, all(20)},
        {"none marked, 21 values", 21, {}, true, ""},
        {"exactly 20 marked", 25, twenty, false, all(25).substr(0, 20 * 3 - 1)},
        {"21 marked", 25, twenty_one, true, ""},
        // Marked in another order, copied in the order of xh.
        {"by xh", 8, {6, 1, 3}, false, "08,06,03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        prepare(r, c.values);
        in_cross_tab(r, "2005", [&](Window& tj) {
            choose_column_field(r, tj, "阶段", [&](Window& p) {
                rt::dw::DataWindowActions dw(r.d.at("w_select_bl"), "dw_1");
                r.s.keys_held({Key::Control});
                for (long row : c.marks)
                    dw.click(row);
                r.s.keys_held({});
                if (c.refused) {
                    r.d.expect_box({"系统提示", "所选择的宾栏项目超过了20个，不能继续！"});
                    r.d.at("w_select_bl").click("cb_ok");
                    ASSERT_TRUE(r.s.is_valid(&p));
                    auto& list = grid_of(p, "dw_1");
                    EXPECT_EQ(list.row_count(), c.values);
                    EXPECT_EQ(list.get_item(1, "xh").to_text(), "1");
                    // The whole list again, in the order of xh, the marks kept.
                    EXPECT_EQ(marked(list), std::string(c.marks.size(), '1') +
                                                std::string(c.values - c.marks.size(), '0'));
                    r.d.at("w_select_bl").close_box();
                } else {
                    r.d.at("w_select_bl").click("cb_ok");
                    EXPECT_FALSE(r.s.is_valid(&p));
                }
            });
            EXPECT_EQ(codes(grid_of(tj, "dw_bl")), c.copied);
        });
    }
}

// The discipline list is ordered by code; the unit list holds the own unit and the
// subordinate units by code; the ranks come from the list itself, emptying dw_bl at opening.
TEST(SelectBl, ListsOtherThanTheCodeTable) {
    AppRun r;
    prepare(r, 3);
    r.sql("DELETE FROM xkfl");
    for (const char* code : {"630", "110", "  ", "410"})
        r.sql("INSERT INTO xkfl (level, xxdm, xxmc) VALUES ('1', ?, ?)",
              {rt::Value(code), rt::Value(std::string("学科") + code)});
    r.sql("INSERT INTO userlist (unit_code, unit_name) VALUES ('120', '乙'), ('100', '甲')");
    in_cross_tab(r, "2005", [&](Window& tj) {
        choose_column_field(r, tj, "学科", [&](Window& p) {
            rt::dw::DataWindowActions dw(r.d.at("w_select_bl"), "dw_1");
            r.s.keys_held({Key::Control});
            for (long row = grid_of(p, "dw_1").row_count(); row >= 1; --row)
                dw.click(row);
            r.s.keys_held({});
            r.d.at("w_select_bl").click("cb_ok");
        });
        EXPECT_EQ(codes(grid_of(tj, "dw_bl")), "  ,110,410,630");
        choose_column_field(r, tj, "单位", take_all(r));
        EXPECT_EQ(codes(grid_of(tj, "dw_bl")), "100,110,120");
        choose_column_field(r, tj, "研制人排名", [&](Window& p) {
            EXPECT_EQ(grid_of(tj, "dw_bl").row_count(), 0);
            EXPECT_EQ(grid_of(p, "dw_1").row_count(), 16);
            r.d.at("w_select_bl").close_box();
        });
        EXPECT_EQ(grid_of(tj, "dw_bl").row_count(), 0);
        choose_column_field(r, tj, "研制人排名", [&](Window&) {
            r.s.keys_held({Key::Control});
            rt::dw::DataWindowActions dw(r.d.at("w_select_bl"), "dw_1");
            dw.click(16);
            dw.click(2);
            r.s.keys_held({});
            r.d.at("w_select_bl").click("cb_ok");
        });
        EXPECT_EQ(codes(grid_of(tj, "dw_bl")), "02,16");
    });
}

// A refused "确定" shows the whole list again, sorted by code, with its marks.
TEST(SelectBl, ARefusedConfirmSortsTheWholeList) {
    AppRun r;
    prepare(r, 0);
    r.sql("DELETE FROM xkfl");
    for (int i = 21; i >= 1; --i)
        r.sql("INSERT INTO xkfl (level, xxdm, xxmc) VALUES ('1', ?, '学科')",
              {rt::Value(std::to_string(100 + i))});
    in_cross_tab(r, "2005", [&](Window& tj) {
        choose_column_field(r, tj, "学科", [&](Window& p) {
            auto& list = grid_of(p, "dw_1");
            ASSERT_EQ(list.get_item_string(1, "xxdm").to_text(), "121");
            rt::dw::DataWindowActions dw(r.d.at("w_select_bl"), "dw_1");
            r.d.at("w_select_bl").click("cb_all");
            r.d.expect_box({"系统提示", "所选择的宾栏项目超过了20个，不能继续！"});
            r.d.at("w_select_bl").click("cb_ok");
            EXPECT_EQ(list.get_item_string(1, "xxdm").to_text(), "101");
            EXPECT_EQ(list.get_item_string(21, "xxdm").to_text(), "121");
            EXPECT_EQ(marked(list), std::string(21, '1'));
            r.d.at("w_select_bl").click("cb_none");
            r.s.keys_held({Key::Control});
            for (long row : {21, 1})
                dw.click(row);
            r.s.keys_held({});
            r.d.at("w_select_bl").click("cb_ok");
        });
        EXPECT_EQ(codes(grid_of(tj, "dw_bl")), "101,121");
    });
}

// A first row whose second column is blank is dropped; a null one stays.
TEST(SelectBl, TheBlankFirstValueIsDropped) {
    struct Case {
        const char* name;
        rt::Value first_name;
        std::string shown;
    };
    for (const Case& c : {Case{"blanks", rt::Value("  "), "b"}, Case{"null", rt::Value(), "a,b"}}) {
        SCOPED_TRACE(c.name);
        AppRun r;
        prepare(r, 0);
        r.sql("INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_16', 'a', ?, 1)",
              {c.first_name});
        r.sql("INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_16', 'b', '乙', 2)");
        in_cross_tab(r, "2005", [&](Window& tj) {
            choose_column_field(r, tj, "阶段", [&](Window& p) {
                EXPECT_EQ(codes(grid_of(p, "dw_1")), c.shown);
                r.d.at("w_select_bl").click("cb_ok");
            });
            EXPECT_EQ(codes(grid_of(tj, "dw_bl")), c.shown);
        });
    }
}

}  // namespace
