// The classification picker: the tree read level by level, the answer and its refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/ui/parm.h"
#include "tests/support/app_fixture.h"
#include "vemo9_vuzo/units/w_selectfl.h"

namespace {

using rt::ui::DriverActions;
using rt::ui::Parm;
using rt::ui::TreeItem;
using vemo9_vuzo::str_multifl;
using vemo9_vuzo::w_selectfl;
using vemo9test::AppRun;

const str_multifl disciplines{"d_cdxx_xkfl1", "d_cdxx_xkfl2", "d_cdxx_xkfl3", "d_cdxx_xkfl4",
                              "学科分类"};
const str_multifl high_tech{"d_cdxx_gxjs1", "d_cdxx_gxjs2", "", "", "高新技术领域"};

void add(AppRun& r, const char* table, const char* level, const char* code, const char* name,
         rt::Value endlevel, const char* parent = nullptr) {
    // A level-1 entry has no parent; dm1 stays null.
    const char parent_level = level[0] > '1' ? static_cast<char>(level[0] - 1) : '1';
    const std::string parent_column = std::string("dm") + parent_level;
    r.sql("insert into " + std::string(table) + " (level, xxdm, xxmc, endlevel, " + parent_column +
              ") values (?, ?, ?, ?, ?)",
          {level, code, name, endlevel, parent ? rt::Value(parent) : rt::Value()});
}

// A discipline tree down to the fourth level; the first code is stored with blanks.
void add_disciplines(AppRun& r) {
    r.sql("delete from xkfl");
    add(r, "xkfl", "1", " 110 ", "数学", 1);
    add(r, "xkfl", "1", "120", "信息科学", 0);
    add(r, "xkfl", "1", "130", "力学", rt::Value());
    add(r, "xkfl", "2", "11010", "代数", 1, "110");
    add(r, "xkfl", "2", "11020", "几何", 0, "110");
    add(r, "xkfl", "3", "1101010", "群论", 1, "11010");
    add(r, "xkfl", "4", "110101010", "有限群", 1, "1101010");
}

// Opens the picker as the forms do, lets `work` use it (it must close it) and gives the answer.
Parm pick(AppRun& r, const std::function<void(w_selectfl&, DriverActions&)>& work,
          const str_multifl& parm = disciplines) {
    r.d.expect_window("w_selectfl", [&](rt::ui::Window& w) {
        DriverActions picker = r.d.at("w_selectfl");
        work(dynamic_cast<w_selectfl&>(w), picker);
    });
    Parm answer;
    r.s.user_action([&] { answer = r.s.open_with_parm("w_selectfl", Parm::structure(parm)); });
    return answer;
}

TreeItem item(const w_selectfl& w, long handle) {
    TreeItem it;
    EXPECT_EQ(w.tv_1.get_item(handle, it), 1);
    return it;
}
std::vector<std::string> labels(const w_selectfl& w, long parent) {
    std::vector<std::string> out;
    for (long h : w.tv_1.children_of(parent))
        out.push_back(item(w, h).label);
    return out;
}
long root(const w_selectfl& w) {
    return w.tv_1.children_of(0).at(0);
}
void expand(DriverActions& p, const char* label) {
    p.expand("tv_1", p.tree_item("tv_1", label));
}

class ClassificationPicker : public testing::Test {
  protected:
    void SetUp() override {
        add_disciplines(r);
        r.start();
    }
    void TearDown() override { r.d.at("w_login").click("p_4"); }
    AppRun r;
};

TEST_F(ClassificationPicker, ShowsTheTreeLevelByLevel) {
    pick(r, [&](w_selectfl& w, DriverActions& p) {
        EXPECT_EQ(w.title(), "请选择学科分类:");
        EXPECT_FALSE(w.closable_by_user());
        TreeItem top = item(w, root(w));
        EXPECT_EQ(top.label, "学科分类");
        EXPECT_TRUE(top.expanded && top.selected);
        EXPECT_EQ(labels(w, root(w)), (std::vector<std::string>{"数学", "信息科学", "力学"}));
        expand(p, "数学");
        expand(p, "代数");
        expand(p, "群论");
        expand(p, "有限群");  // no list below the fourth
        struct Expect {
            const char* label;
            const char* data;
            int picture;
            bool children;
        };
        const Expect items[] = {
            {"数学", "110", 2, true},         {"信息科学", "120", 2, false},
            {"力学", "130", 2, false},        {"代数", "11010", 3, true},
            {"几何", "11020", 3, false},      {"群论", "1101010", 4, true},
            {"有限群", "110101010", 5, true},
        };
        for (const auto& e : items) {
            SCOPED_TRACE(e.label);
            TreeItem t = item(w, p.tree_item("tv_1", e.label));
            EXPECT_EQ(t.data, e.data);
            EXPECT_EQ(t.picture_index, e.picture);
            EXPECT_EQ(t.selected_picture_index, 4);
            EXPECT_EQ(t.children, e.children);
        }
        EXPECT_TRUE(labels(w, p.tree_item("tv_1", "有限群")).empty());
        p.close_box();  // no close box: still open
        EXPECT_TRUE(r.s.is_valid("w_selectfl"));
        p.click("cb_2");
    });
}

TEST_F(ClassificationPicker, AnswersTheEntrySelectedLastOrRefusesTheRoot) {
    struct Case {
        const char* what;
        std::vector<const char*> selections;
        const char* button;
        const char* answer;  // nullptr: refused, then given up
    };
    const Case cases[] = {
        {"at once", {}, "cb_1", nullptr},
        {"an entry then the root", {"几何", "学科分类"}, "cb_1", nullptr},
        {"a trimmed code", {"数学"}, "cb_1", "110"},
        {"an entry with entries below it", {"代数"}, "cb_1", "11010"},
        {"a fourth-level entry", {"有限群"}, "cb_1", "110101010"},
        {"give up after a choice", {"几何"}, "cb_2", "null"},
        {"give up at once", {}, "cb_2", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Parm answer = pick(r, [&](w_selectfl&, DriverActions& p) {
            expand(p, "数学");
            expand(p, "代数");
            expand(p, "群论");
            for (const char* label : c.selections)
                p.select_tree("tv_1", p.tree_item("tv_1", label));
            if (!c.answer) r.d.expect_box({"错误", "不能选择分类标志名！"});
            p.click(c.button);
            if (c.answer) return;
            EXPECT_TRUE(r.s.is_valid("w_selectfl"));
            p.click("cb_2");
        });
        ASSERT_TRUE(answer.is_text());
        EXPECT_EQ(answer.text(), c.answer ? c.answer : "null");
    }
}

TEST_F(ClassificationPicker, ReadsAnEntrysChildrenAtItsFirstOpeningOnly) {
    pick(r, [&](w_selectfl& w, DriverActions& p) {
        int reads = 0;
        w.ids_data[1]->events.retrievestart = [&] {
            ++reads;
            return 0;
        };
        add(r, "xkfl", "2", "11030", "拓扑", 0, "110");
        long maths = p.tree_item("tv_1", "数学");
        p.expand("tv_1", maths);
        EXPECT_EQ(labels(w, maths), (std::vector<std::string>{"代数", "几何", "拓扑"}));
        add(r, "xkfl", "2", "11040", "数论", 0, "110");
        p.collapse("tv_1", maths);
        p.expand("tv_1", maths);
        EXPECT_EQ(labels(w, maths).size(), 3u);
        EXPECT_EQ(reads, 1);
        p.click("cb_2");
    });
}

TEST_F(ClassificationPicker, AnEmptyFirstLevelLeavesOnlyGivingUp) {
    r.sql("delete from xkfl");
    Parm answer = pick(r, [&](w_selectfl& w, DriverActions& p) {
        EXPECT_TRUE(labels(w, root(w)).empty());
        r.d.expect_box({"错误", "不能选择分类标志名！"});
        p.click("cb_1");
        p.click("cb_2");
    });
    EXPECT_EQ(answer.text(), "null");
}

TEST_F(ClassificationPicker, TheHighTechTreeHasTwoLevelsAndTheLibraryTreeIsSorted) {
    r.sql("delete from gxjs");
    add(r, "gxjs", "1", "01", "电子信息", 1);
    add(r, "gxjs", "2", "0101", "软件", 1, "01");
    pick(
        r,
        [&](w_selectfl& w, DriverActions& p) {
            EXPECT_EQ(w.title(), "请选择高新技术领域:");
            expand(p, "电子信息");
            long software = p.tree_item("tv_1", "软件");
            EXPECT_TRUE(item(w, software).children);
            p.expand("tv_1", software);  // no third list
            EXPECT_TRUE(labels(w, software).empty());
            p.click("cb_2");
        },
        high_tech);
    r.sql("delete from ztflh");
    for (const char* code : {"O", "A", "N"})
        add(r, "ztflh", "1", code, code, 0);
    pick(r,
         [&](w_selectfl& w, DriverActions& p) {
             EXPECT_EQ(labels(w, root(w)), (std::vector<std::string>{"A", "N", "O"}));
             p.click("cb_2");
         },
         {"d_cdxx_ztflh1", "d_cdxx_ztflh2", "d_cdxx_ztflh3", "d_cdxx_ztflh4", "中图分类号"});
}

}  // namespace
