// The unit picker: the tree filled level by level, the answer and its refusal, the quick search.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/parm.h"
#include "tests/support/app_fixture.h"
#include "vemo9/shell/w_selectunit.h"

namespace {

using rt::ui::DriverActions;
using rt::ui::Parm;
using rt::ui::TreeItem;
using vemo9::w_selectunit;
using vemo9_vuzo::str_multifl;
using vemo9test::AppRun;

// What both openers pass.
const str_multifl unit_lists{"d_cdxx_unit1", "d_cdxx_unit2", "", "", "单位名称"};

void add_unit(AppRun& r, const char* code, const char* name, const char* level, rt::Value endlevel,
              const char* up = nullptr) {
    r.sql(
        "insert into unit (unitcode, item_9, unitlevel, endlevel, upunitcode) "
        "values (?, ?, ?, ?, ?)",
        {code, name, level, endlevel, up ? rt::Value(up) : rt::Value()});
}

// Top-level units stored out of code order: one with sub-units, one with endlevel 0 that has
// a sub-unit all the same, one stored with a trailing blank and no sub-units, one whose
// endlevel is null.
void add_units(AppRun& r) {
    add_unit(r, "110000300 ", "丙中心", "1", 1);
    add_unit(r, "1100001000", "甲大学", "1", 1);
    add_unit(r, "1100002000", "乙研究所", "1", 0);
    add_unit(r, "1100004000", "丁公司", "1", rt::Value());
    add_unit(r, "1100001002", "甲大学物理系", "2", 0, "1100001000");
    add_unit(r, "1100001001", "甲大学化学系", "2", 0, "1100001000");
    add_unit(r, "1100002001", "乙研究所一室", "2", 0, "1100002000");
}

// Opens the picker as its openers do, lets `work` use it (it must close it) and gives the
// answer the opener reads.
Parm pick(AppRun& r, const std::function<void(w_selectunit&, DriverActions&)>& work,
          const str_multifl& parm = unit_lists) {
    r.d.expect_window("w_selectunit", [&](rt::ui::Window& w) {
        DriverActions picker = r.d.at("w_selectunit");
        work(dynamic_cast<w_selectunit&>(w), picker);
    });
    Parm answer;
    r.s.user_action([&] { answer = r.s.open_with_parm("w_selectunit", Parm::structure(parm)); });
    return answer;
}

TreeItem item(const w_selectunit& w, long handle) {
    TreeItem it;
    EXPECT_EQ(w.tv_1.get_item(handle, it), 1);
    return it;
}
std::vector<std::string> labels(const w_selectunit& w, long parent) {
    std::vector<std::string> out;
    for (long h : w.tv_1.children_of(parent))
        out.push_back(item(w, h).label);
    return out;
}

class UnitPicker : public testing::Test {
  protected:
    void SetUp() override {
        add_units(r);
        r.start();
    }
    void TearDown() override { r.d.at("w_login").click("p_4"); }
    AppRun r;
};

TEST_F(UnitPicker, OpensWithTheTopLevelUnitsUnderTheHeading) {
    Parm answer = pick(r, [&](w_selectunit& w, DriverActions& p) {
        EXPECT_EQ(w.kind(), rt::ui::WindowKind::Response);
        EXPECT_EQ(w.title(), "请选择单位名称:");
        ASSERT_EQ(w.tv_1.children_of(0).size(), 1u);
        long heading = w.tv_1.children_of(0)[0];
        TreeItem h = item(w, heading);
        EXPECT_EQ(h.label, "单位名称");
        EXPECT_TRUE(h.expanded);
        EXPECT_TRUE(h.selected);
        EXPECT_EQ(h.picture_index, 1);
        EXPECT_EQ(labels(w, heading),
                  (std::vector<std::string>{"甲大学", "乙研究所", "丙中心", "丁公司"}));
        struct Expect {
            const char* label;
            const char* data;
            bool children;
        };
        const Expect units[] = {{"甲大学", "1100001000", true},
                                {"乙研究所", "1100002000", false},
                                {"丙中心", "110000300", true},  // its blank trimmed
                                {"丁公司", "1100004000", false}};
        for (const auto& u : units) {
            SCOPED_TRACE(u.label);
            TreeItem t = item(w, p.tree_item("tv_1", u.label));
            EXPECT_EQ(t.data, u.data);
            EXPECT_EQ(t.children, u.children);
            EXPECT_EQ(t.picture_index, 2);
            EXPECT_EQ(t.selected_picture_index, 4);
        }
        EXPECT_TRUE(p.control("tv_1").visible());
        p.click("cb_1");  // nothing chosen
    });
    ASSERT_TRUE(answer.is_text());
    EXPECT_EQ(answer.text(), "");
}

TEST_F(UnitPicker, SubUnitsAreReadOnceAtTheirUnitsFirstExpansion) {
    pick(r, [&](w_selectunit& w, DriverActions& p) {
        int reads = 0;
        w.ids_data[1]->events.retrievestart = [&] {
            ++reads;
            return 0;
        };
        // A sub-unit stored after the opening shows: nothing was read before the expansion.
        add_unit(r, "1100003001", "丙中心一部", "2", 1, "110000300");
        long a = p.tree_item("tv_1", "甲大学");
        p.expand("tv_1", a);
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(labels(w, a), (std::vector<std::string>{"甲大学化学系", "甲大学物理系"}));
        TreeItem sub = item(w, p.tree_item("tv_1", "甲大学化学系"));
        EXPECT_EQ(sub.data, "1100001001");
        EXPECT_EQ(sub.picture_index, 3);
        EXPECT_FALSE(sub.children);
        // Expanded again: not read again, so a sub-unit stored meanwhile does not show.
        add_unit(r, "1100001003", "甲大学数学系", "2", 0, "1100001000");
        p.collapse("tv_1", a);
        p.expand("tv_1", a);
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(labels(w, a).size(), 2u);
        // Each unit is read at its own first expansion.
        long c = p.tree_item("tv_1", "丙中心");
        p.expand("tv_1", c);
        EXPECT_EQ(reads, 2);
        EXPECT_EQ(labels(w, c), std::vector<std::string>{"丙中心一部"});
        // A sub-unit with endlevel 1 has no list below it: nothing to expand.
        EXPECT_FALSE(item(w, p.tree_item("tv_1", "丙中心一部")).children);
        // A unit whose endlevel is not 1 is not expanded, though it has a sub-unit.
        for (const char* closed : {"乙研究所", "丁公司"}) {
            long h = p.tree_item("tv_1", closed);
            p.expand("tv_1", h);
            EXPECT_TRUE(labels(w, h).empty()) << closed;
        }
        EXPECT_EQ(reads, 2);
        p.click("cb_2");
    });
}

TEST_F(UnitPicker, AnswersTheUnitSelectedLast) {
    struct Case {
        const char* what;
        std::vector<const char*> selections;  // tree labels, in order
        const char* button;
        const char* answer;
    };
    const Case cases[] = {
        {"a top-level unit", {"甲大学"}, "cb_1", "1100001000"},
        {"a sub-unit", {"甲大学", "甲大学物理系"}, "cb_1", "1100001002"},
        {"the heading leaves the answer", {"甲大学物理系", "单位名称"}, "cb_1", "1100001002"},
        {"the stored code's blank trimmed", {"丙中心"}, "cb_1", "110000300"},
        {"cancel", {"甲大学"}, "cb_2", ""},
        {"cancel at once", {}, "cb_2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Parm answer = pick(r, [&](w_selectunit&, DriverActions& p) {
            p.expand("tv_1", p.tree_item("tv_1", "甲大学"));
            for (const char* label : c.selections)
                p.select_tree("tv_1", p.tree_item("tv_1", label));
            p.click(c.button);
        });
        ASSERT_TRUE(answer.is_text());
        EXPECT_EQ(answer.text(), c.answer);
    }
}

TEST_F(UnitPicker, AnAnswerEqualToTheCaptionIsRefused) {
    // With an empty caption, confirming before any choice would answer the caption itself.
    str_multifl no_caption = unit_lists;
    no_caption.fl_label = "";
    Parm answer = pick(
        r,
        [&](w_selectunit& w, DriverActions& p) {
            EXPECT_EQ(w.title(), "请选择:");
            r.d.expect_box({"错误", "不能选择单位名！"});
            p.click("cb_1");
            EXPECT_TRUE(r.s.is_valid("w_selectunit"));
            p.select_tree("tv_1", p.tree_item("tv_1", "乙研究所"));
            p.click("cb_1");
        },
        no_caption);
    EXPECT_EQ(answer.text(), "1100002000");
}

std::vector<std::string> names(const w_selectunit& w) {
    std::vector<std::string> out;
    for (long row = 1; row <= w.dw_1.row_count(); ++row)
        out.push_back(w.dw_1.get_item_string(row, "item_9").to_text());
    return out;
}

TEST_F(UnitPicker, QuickSearchListsUnitsByPartOfTheName) {
    struct Case {
        const char* text;
        std::vector<std::string> names;  // in name order
    };
    const Case cases[] = {
        {"大学", {"甲大学", "甲大学化学系", "甲大学物理系"}},  // units and sub-units alike
        {" 研究所 ", {"乙研究所", "乙研究所一室"}},            // the text's blanks trimmed
        {"甲_学化", {"甲大学化学系"}},                         // _ is any one character
        {"甲%系", {"甲大学化学系", "甲大学物理系"}},           // % any characters
        {"%",
         {"丙中心", "丁公司", "甲大学", "甲大学化学系", "甲大学物理系", "乙研究所",
          "乙研究所一室"}},  // every unit, in the GBK order of the names
        {"无此单位", {}},
        {"x' or '1'='1", {}},  // a text, never SQL
    };
    pick(r, [&](w_selectunit& w, DriverActions& p) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            p.type("sle_1", c.text);
            p.click("cb_3");
            EXPECT_FALSE(p.control("tv_1").visible());
            EXPECT_TRUE(p.control("dw_1").visible());
            EXPECT_EQ(names(w), c.names);
        }
        p.click("cb_2");
    });
}

TEST_F(UnitPicker, AListRowOrATreeItemWhicheverCameLast) {
    Parm answer = pick(r, [&](w_selectunit& w, DriverActions& p) {
        rt::dw::DataWindowActions list(p, "dw_1");
        // A blank search does nothing.
        p.type("sle_1", "   ");
        p.click("cb_3");
        EXPECT_TRUE(p.control("tv_1").visible());
        EXPECT_FALSE(p.control("dw_1").visible());
        p.select_tree("tv_1", p.tree_item("tv_1", "乙研究所"));
        p.type("sle_1", "大学");
        p.click("cb_3");
        list.click(2, "item_9");
        EXPECT_EQ(w.l_ret, "1100001001");
        list.click(0, "item_9_t");  // the heading: no row
        EXPECT_EQ(w.l_ret, "1100001001");
        // Back to the tree: the tree and its selection, the list and its rows are kept.
        p.click("cb_4");
        EXPECT_TRUE(p.control("tv_1").visible());
        EXPECT_FALSE(p.control("dw_1").visible());
        EXPECT_TRUE(item(w, p.tree_item("tv_1", "乙研究所")).selected);
        EXPECT_EQ(w.dw_1.row_count(), 3);
        EXPECT_EQ(w.l_ret, "1100001001");
        p.select_tree("tv_1", p.tree_item("tv_1", "丁公司"));
        EXPECT_EQ(w.l_ret, "1100004000");
        // The code as stored: the openers trim it.
        p.type("sle_1", "丙");
        p.click("cb_3");
        list.click(1, "item_9");
        p.click("cb_1");
    });
    EXPECT_EQ(answer.text(), "110000300 ");
}

TEST(UnitPickerEmpty, AnEmptyDirectoryOrAnUnreadableListShowsTheHeadingAlone) {
    AppRun r;
    r.start();
    auto heading_alone = [&](w_selectunit& w, DriverActions& p) {
        long heading = w.tv_1.children_of(0).at(0);
        EXPECT_TRUE(w.tv_1.children_of(heading).empty());
        p.click("cb_1");
    };
    EXPECT_EQ(pick(r, heading_alone).text(), "");
    add_units(r);
    EXPECT_EQ(pick(r, heading_alone, {"d_no_such_list", "d_cdxx_unit2", "", "", "单位名称"}).text(),
              "");
    r.d.at("w_login").click("p_4");
}

}  // namespace
