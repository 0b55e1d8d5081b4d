// Controls: radio groups, default and cancel buttons, tab order, tab pages, the lazy tree,
// list boxes and drop-down lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/controls/tree_view.h"
#include "runtime/ui/window_registry.h"
#include "tests/runtime/ui/ui_fixture.h"

using namespace rt::ui;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using ControlTest = uitest::UiTest;

// Two group boxes with two radio buttons each, and two radio buttons outside any box.
class w_t_radios : public uitest::LoggingWindow {
  public:
    explicit w_t_radios(Session& s) : LoggingWindow(s) {
        gb_1.geometry({0, 0, 100, 100});
        rb_a1.geometry({10, 10, 50, 20});
        rb_a2.geometry({10, 40, 50, 20});
        gb_2.geometry({200, 0, 100, 100});
        rb_b1.geometry({210, 10, 50, 20});
        rb_b2.geometry({210, 40, 50, 20});
        rb_c1.geometry({400, 10, 50, 20});
        rb_c2.geometry({400, 10, 50, 20});  // sharing a position
        rb_a2.clicked = [this] { note(rb_a2.checked() ? "a2 checked" : "a2 unchecked"); };
    }
    GroupBox gb_1{*this, "gb_1"};
    RadioButton rb_a1{*this, "rb_a1"};
    RadioButton rb_a2{*this, "rb_a2"};
    GroupBox gb_2{*this, "gb_2"};
    RadioButton rb_b1{*this, "rb_b1"};
    RadioButton rb_b2{*this, "rb_b2"};
    RadioButton rb_c1{*this, "rb_c1"};
    RadioButton rb_c2{*this, "rb_c2"};
};
RT_WINDOW(w_t_radios);

TEST_F(ControlTest, RadioButtonsAreExclusiveWithinTheirGroupBox) {
    s.open("w_t_radios");
    auto& w = *s.find<w_t_radios>("w_t_radios");
    for (auto* rb : {&w.rb_a1, &w.rb_b1, &w.rb_c1})
        rb->checked(true);
    d.click("rb_a2");
    EXPECT_THAT(log(), ElementsAre("a2 checked"));  // already checked when clicked runs
    EXPECT_FALSE(w.rb_a1.checked());
    EXPECT_TRUE(w.rb_b1.checked());
    EXPECT_TRUE(w.rb_c1.checked());
    d.click("rb_c2");
    EXPECT_FALSE(w.rb_c1.checked());
    EXPECT_TRUE(w.rb_b1.checked());

    w.rb_b1.visible(false);  // hiding keeps the check; the group still holds it
    EXPECT_TRUE(w.rb_b1.checked());
    d.click("rb_b2");
    EXPECT_FALSE(w.rb_b1.checked());

    w.rb_a1.checked(true);  // a script's write touches that button alone
    EXPECT_TRUE(w.rb_a2.checked());
}

class w_t_keys : public uitest::LoggingWindow {
  public:
    explicit w_t_keys(Session& s) : LoggingWindow(s) {
        sle_1.tab_order(10);
        cb_ok.default_button(true);
        cb_cancel.cancel_button(true);
        cb_ok.visible(false);
        cb_cancel.visible(false);
        cb_ok.clicked = [this] { note("ok"); };
        cb_cancel.clicked = [this] { note("cancel"); };
    }
    SingleLineEdit sle_1{*this, "sle_1"};
    CommandButton cb_ok{*this, "cb_ok"};
    CommandButton cb_cancel{*this, "cb_cancel"};
};
RT_WINDOW(w_t_keys);

TEST_F(ControlTest, InvisibleDefaultAndCancelButtonsAnswerEnterAndEsc) {
    s.open("w_t_keys");
    auto& w = *s.find<w_t_keys>("w_t_keys");
    d.enter();
    d.esc();
    EXPECT_THAT(log(), ElementsAre("ok", "cancel"));
    EXPECT_THROW(d.click("cb_ok"), DriverError);  // no user can click an invisible button

    log().clear();
    w.cb_ok.enabled(false);
    w.cb_cancel.cancel_button(false);
    d.enter();
    d.esc();
    EXPECT_THAT(log(), IsEmpty());
}

class w_t_order : public Window {
  public:
    explicit w_t_order(Session& s) : Window(s) {
        sle_a.tab_order(20);
        sle_b.tab_order(10);
        sle_c.tab_order(20);  // equal numbers: creation order
        sle_d.tab_order(30);
        sle_e.tab_order(0);  // out of the sequence
    }
    SingleLineEdit sle_a{*this, "sle_a"};
    SingleLineEdit sle_b{*this, "sle_b"};
    SingleLineEdit sle_c{*this, "sle_c"};
    SingleLineEdit sle_d{*this, "sle_d"};
    SingleLineEdit sle_e{*this, "sle_e"};
};
RT_WINDOW(w_t_order);

TEST_F(ControlTest, TabFollowsTabOrderAndSkipsWhatCannotTakeFocus) {
    s.open("w_t_order");
    auto& w = *s.find<w_t_order>("w_t_order");
    std::vector<std::string> visited;
    for (int i = 0; i < 4; ++i) {
        visited.push_back(s.focused_control()->name());
        d.tab();
    }
    EXPECT_THAT(visited, ElementsAre("sle_b", "sle_a", "sle_c", "sle_d"));
    w.sle_a.enabled(false);
    w.sle_c.visible(false);
    d.tab();  // from sle_b
    EXPECT_EQ(s.focused_control()->name(), "sle_d");
    s.keys_held({Key::Shift});
    d.tab();
    EXPECT_EQ(s.focused_control()->name(), "sle_b");
    s.keys_held({});
    w.focus_next();  // the Enter-as-Tab helper
    EXPECT_EQ(s.focused_control()->name(), "sle_d");
}

class w_t_tabs : public uitest::LoggingWindow {
  public:
    explicit w_t_tabs(Session& s) : LoggingWindow(s) {
        tabpage_1.text("      本单位属性      ");
        tabpage_1.tab_text_colour(128);
        tab_1.selectionchanged = [this](int newindex) {
            note("selectionchanged " + std::to_string(newindex));
            if (newindex == 2 && ib_refuse) tab_1.select_tab(1);  // stay on page 1
        };
    }
    Tab tab_1{*this, "tab_1"};
    TabPage tabpage_1{tab_1, "tabpage_1"};
    TabPage tabpage_2{tab_1, "tabpage_2"};
    CommandButton cb_on_2{tabpage_2, "cb_on_2"};
    TabPage tabpage_3{tab_1, "tabpage_3"};
    bool ib_refuse = false;
};
RT_WINDOW(w_t_tabs);

TEST_F(ControlTest, TabSelectionFromScriptRaisesNothing) {
    s.open("w_t_tabs");
    auto& w = *s.find<w_t_tabs>("w_t_tabs");
    EXPECT_EQ(w.tab_1.selected_tab(), 1);  // at opening, without an event
    EXPECT_EQ(w.tabpage_1.text(), "      本单位属性      ");
    EXPECT_EQ(w.tab_1.select_tab(w.tabpage_3), 1);
    EXPECT_THAT(log(), IsEmpty());

    d.select_tab("tab_1", 1);
    EXPECT_THAT(log(), ElementsAre("selectionchanged 1"));
    w.ib_refuse = true;
    d.select_tab("tab_1", 2);  // the handler selects page 1 back, raising nothing more
    EXPECT_THAT(log(), ElementsAre("selectionchanged 1", "selectionchanged 2"));
    EXPECT_EQ(w.tab_1.selected_tab(), 1);
}

TEST_F(ControlTest, HiddenAndUnselectedPagesKeepTheirControlsOutOfReach) {
    s.open("w_t_tabs");
    auto& w = *s.find<w_t_tabs>("w_t_tabs");
    EXPECT_FALSE(w.cb_on_2.shown());
    EXPECT_THROW(d.click("cb_on_2"), DriverError);
    d.select_tab("tab_1", 2);
    d.click("cb_on_2");

    w.tabpage_2.visible(false);  // the selected page hidden: the first visible one shows
    EXPECT_EQ(w.tab_1.selected_tab(), 1);
    EXPECT_EQ(w.tab_1.select_tab(2), -1);
    EXPECT_THROW(d.select_tab("tab_1", 2), DriverError);
}

// A tree filled lazily, as a unit picker fills it: the heading item at opening, the
// children of an item when it is first expanded.
class w_t_tree : public uitest::LoggingWindow {
  public:
    explicit w_t_tree(Session& s) : LoggingWindow(s) {
        tv_1.add_picture("Custom039!");
        tv_1.itempopulate = [this](long h) {
            ++populated[h];
            TreeItem item;
            tv_1.get_item(h, item);
            if (item.level == 1) {
                tv_1.insert_item_last(h, {.label = "甲单位", .data = "001", .children = true});
                tv_1.insert_item_last(h, {.label = "乙单位", .data = "002"});
            } else {
                tv_1.insert_item_last(h, {.label = "甲单位下属", .data = "001001"});
            }
        };
        tv_1.selectionchanged = [this](long o, long n) {
            note(std::to_string(o) + ">" + std::to_string(n));
        };
        open = [this] {
            root = tv_1.insert_item_last(
                0, {.label = "单位名称", .picture_index = 1, .children = true});
            tv_1.expand_item(root);
            tv_1.select_item(root);
        };
    }
    TreeView tv_1{*this, "tv_1"};
    std::map<long, int> populated;
    long root = 0;
};
RT_WINDOW(w_t_tree);

TEST_F(ControlTest, TreeItemPopulatesOncePerItemOnFirstExpansion) {
    s.open("w_t_tree");
    auto& w = *s.find<w_t_tree>("w_t_tree");
    EXPECT_EQ(w.populated[w.root], 1);
    long a = d.tree_item("tv_1", "甲单位");
    long b = d.tree_item("tv_1", "乙单位");
    TreeItem item;
    ASSERT_EQ(w.tv_1.get_item(a, item), 1);
    EXPECT_FALSE(item.populated);  // what a view needs to keep the expand button
    d.collapse("tv_1", w.root);
    d.expand("tv_1", w.root);
    d.expand("tv_1", a);
    d.expand("tv_1", a);
    d.expand("tv_1", b);  // no children flag: nothing to fill
    EXPECT_EQ(w.populated, (std::map<long, int>{{w.root, 1}, {a, 1}}));

    ASSERT_EQ(w.tv_1.get_item(a, item), 1);
    EXPECT_TRUE(item.populated);
    long sub = d.tree_item("tv_1", "甲单位下属");
    ASSERT_EQ(w.tv_1.get_item(sub, item), 1);
    EXPECT_EQ(item.level, 3);
    EXPECT_EQ(item.data, "001001");
    EXPECT_EQ(w.tv_1.find_item(TreeRelation::Parent, sub), a);
    EXPECT_EQ(w.tv_1.find_item(TreeRelation::Next, a), b);
    EXPECT_EQ(w.tv_1.find_item(TreeRelation::Parent, w.root), -1);
    EXPECT_EQ(w.tv_1.insert_item_last(999, {.label = "x"}), -1);
}

TEST_F(ControlTest, TreeSelectionAndDeletion) {
    s.open("w_t_tree");
    auto& w = *s.find<w_t_tree>("w_t_tree");
    EXPECT_THAT(log(), IsEmpty());  // SelectItem at opening raised nothing
    long a = d.tree_item("tv_1", "甲单位");
    d.expand("tv_1", a);
    long sub = d.tree_item("tv_1", "甲单位下属");
    d.select_tree("tv_1", sub);
    EXPECT_THAT(log(), ElementsAre(std::to_string(w.root) + ">" + std::to_string(sub)));

    EXPECT_EQ(w.tv_1.delete_item(a), 1);  // the subtree goes, and the selection with it
    TreeItem item;
    EXPECT_EQ(w.tv_1.get_item(sub, item), -1);
    EXPECT_EQ(w.tv_1.find_item(TreeRelation::Current, 0), -1);
    EXPECT_EQ(w.tv_1.children_of(w.root).size(), 1u);
}

class w_t_lists : public uitest::LoggingWindow {
  public:
    explicit w_t_lists(Session& s) : LoggingWindow(s) {
        lb_sorted.sorted(true);
        lb_multi.multi_select(true);
        for (auto* lb : {&lb_sorted, &lb_plain, &lb_multi})
            for (const char* t : {"张", "李", "王"})
                lb->add_item(t);
        ddlb_1.add_item("北京市                                            /110");
        ddlb_1.add_item("天津市                                            /120");
        lb_multi.selectionchanged = [this](int i) { note("multi " + std::to_string(i)); };
    }
    ListBox lb_sorted{*this, "lb_sorted"};
    ListBox lb_plain{*this, "lb_plain"};
    ListBox lb_multi{*this, "lb_multi"};
    DropDownListBox ddlb_1{*this, "ddlb_1"};
};
RT_WINDOW(w_t_lists);

TEST_F(ControlTest, SortedListsFollowGbkOrder) {
    s.open("w_t_lists");
    auto& w = *s.find<w_t_lists>("w_t_lists");
    auto texts = [](const ListBox& lb) {
        std::vector<std::string> out;
        for (int i = 1; i <= lb.total_items(); ++i)
            out.push_back(lb.text(i));
        return out;
    };
    // GBK order is pinyin order here; code-point order would give 张 李 王.
    EXPECT_THAT(texts(w.lb_sorted), ElementsAre("李", "王", "张"));
    EXPECT_THAT(texts(w.lb_plain), ElementsAre("张", "李", "王"));
    EXPECT_EQ(w.lb_sorted.insert_item("赵", 1), 4);  // a sorted list ignores the position
    EXPECT_EQ(w.lb_plain.insert_item("赵", 1), 1);
    EXPECT_EQ(w.lb_plain.insert_item("钱", 99), 5);  // past the end: appended
    EXPECT_EQ(w.lb_plain.text(9), "");
    EXPECT_EQ(w.lb_plain.delete_item(9), -1);
}

TEST_F(ControlTest, ItemDataMovesWithItsEntry) {
    s.open("w_t_lists");
    auto& w = *s.find<w_t_lists>("w_t_lists");
    // Two entries of one text stay apart by their data, wherever the sorted list puts them.
    w.lb_sorted.add_item("王", rt::Value(std::int64_t{4}));
    w.lb_sorted.insert_item("甲", 1, rt::Value("first"));
    EXPECT_EQ(w.lb_sorted.text(3), "王");
    EXPECT_TRUE(w.lb_sorted.item_data(3).is_null());
    EXPECT_EQ(w.lb_sorted.item_data(4).as_long(), 4);
    EXPECT_EQ(w.lb_sorted.item_data(1).to_text(), "first");
    w.lb_sorted.sorted(true);
    EXPECT_EQ(w.lb_sorted.item_data(4).as_long(), 4);
    EXPECT_TRUE(w.lb_sorted.item_data(9).is_null());
}

TEST_F(ControlTest, MultiSelectListToggles) {
    s.open("w_t_lists");
    auto& w = *s.find<w_t_lists>("w_t_lists");
    d.choose("lb_multi", 1);
    d.choose("lb_multi", "王");
    d.choose("lb_multi", 1);
    EXPECT_THAT(log(), ElementsAre("multi 1", "multi 3", "multi 1"));
    EXPECT_EQ(w.lb_multi.state(1), 0);
    EXPECT_EQ(w.lb_multi.state(3), 1);
    EXPECT_EQ(w.lb_multi.state(4), -1);
    w.lb_multi.set_state(2, true);
    EXPECT_EQ(w.lb_multi.total_selected(), 2);
    w.lb_multi.set_state(0, false);
    EXPECT_EQ(w.lb_multi.total_selected(), 0);

    w.lb_plain.select_item(1);  // a single-selection list keeps one
    w.lb_plain.set_state(2, true);
    EXPECT_EQ(w.lb_plain.total_selected(), 1);
    EXPECT_EQ(w.lb_plain.selected_item(), "李");
}

TEST_F(ControlTest, DropDownListKeepsItemsVerbatim) {
    s.open("w_t_lists");
    auto& w = *s.find<w_t_lists>("w_t_lists");
    EXPECT_EQ(w.ddlb_1.select_item("天津", 0), 2);
    EXPECT_EQ(w.ddlb_1.text(), "天津市                                            /120");
    w.ddlb_1.text("北京市                                            /110");
    EXPECT_EQ(w.ddlb_1.selected_index(), 1);
    w.ddlb_1.text("不在列表中");
    EXPECT_EQ(w.ddlb_1.selected_index(), 0);
    EXPECT_EQ(w.ddlb_1.select_item("上海", 0), 0);
    EXPECT_THROW(d.type("ddlb_1", "x"), DriverError);  // not editable
    w.ddlb_1.allow_edit(true);
    EXPECT_TRUE(d.type("ddlb_1", "天津市                                            /120"));
    EXPECT_EQ(w.ddlb_1.selected_index(), 2);
}

class w_t_drag : public uitest::LoggingWindow {
  public:
    explicit w_t_drag(Session& s) : LoggingWindow(s) {
        lb_left.add_item("行");
        lb_left.selectionchanged = [this](int) { lb_left.drag(DragAction::Begin); };
        lb_right.dragdrop = [this](Control& source) {
            note("drop from " + source.name() + (session().key_down(Key::Shift) ? " shift" : ""));
        };
    }
    ListBox lb_left{*this, "lb_left"};
    ListBox lb_right{*this, "lb_right"};
};
RT_WINDOW(w_t_drag);

TEST_F(ControlTest, DragAndDropDeliversTheSource) {
    s.open("w_t_drag");
    auto& w = *s.find<w_t_drag>("w_t_drag");
    s.keys_held({Key::Shift});
    d.choose("lb_left", 1);
    EXPECT_EQ(s.dragged_object(), &w.lb_left);
    d.drop("lb_right");
    EXPECT_THAT(log(), ElementsAre("drop from lb_left shift"));
    EXPECT_EQ(s.dragged_object(), nullptr);

    d.choose("lb_left", 1);
    s.user_drop_nowhere();  // released outside the lists: nothing happens
    EXPECT_THROW(d.drop("lb_right"), DriverError);
    EXPECT_EQ(log().size(), 1u);
}

}  // namespace
