// Controls with state of their own through the widgets: the tree fills lazily, once per item;
// radio buttons check as the runtime groups them; a drop-down list chooses verbatim items and
// shows them clipped; the edit mask's spin buttons step the control's number; a disabled
// control of any kind takes no click.
#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include "qt/control_view.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit_mask.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tree_view.h"
#include "runtime/ui/window_registry.h"
#include "tests/qt/qt_fixture.h"

using namespace rt::ui;
using qttest::click;
using qttest::pump;
using testing::ElementsAre;

namespace {

class w_q_controls : public qttest::LoggingWindow {
  public:
    explicit w_q_controls(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Popup);
        geometry({0, 0, 3000, 2000});
        tv_1.geometry({40, 40, 1200, 1000});
        tv_1.tab_order(10);
        tv_1.add_picture("Globals!");
        tv_1.add_picture("Custom046!");
        open = [this] {
            root = tv_1.insert_item_last(
                0, {.label = "全部单位", .picture_index = 1, .children = true});
            tv_1.expand_item(root);
        };
        tv_1.itempopulate = [this](long h) {
            note("populate " + std::to_string(h));
            if (h == root) {
                tv_1.insert_item_last(h, {.label = "甲单位", .picture_index = 2, .children = true});
                tv_1.insert_item_last(h,
                                      {.label = "乙单位", .picture_index = 2, .children = false});
            }
        };
        tv_1.selectionchanged = [this](long o, long n) {
            note("selection " + std::to_string(o) + "->" + std::to_string(n));
        };
        gb_1.geometry({1300, 40, 1000, 400});
        rb_1.geometry({1340, 100, 400, 80});
        rb_2.geometry({1340, 200, 400, 80});
        rb_3.geometry({1340, 600, 400, 80});  // outside the group box: a group of its own
        rb_1.text("甲");
        rb_2.text("乙");
        rb_3.text("丙");
        rb_1.checked(true);
        rb_3.checked(true);
        rb_2.clicked = [this] { note("rb_2 " + std::to_string(rb_2.checked())); };
        ddlb_1.geometry({1300, 800, 600, 400});
        ddlb_1.add_item("北京" + std::string(50, ' ') + "/11");
        ddlb_1.add_item("天津" + std::string(50, ' ') + "/12");
        ddlb_1.selectionchanged = [this](int i) {
            note("ddlb " + std::to_string(i) + " " + ddlb_1.text());
        };
        em_1.geometry({1300, 1300, 400, 88});
        em_1.spin(true);
        em_1.spin_range(1, 5);
        em_1.text("4");
        cb_1.geometry({2000, 40, 400, 100});
        cb_1.text("打印");
        cb_1.text_colour(Colour::Black);
        st_1.geometry({2000, 200, 400, 80});
        st_1.text("缩放");
        st_1.text_colour(rgb(0, 0, 255));
    }
    long root = 0;
    TreeView tv_1{*this, "tv_1"};
    GroupBox gb_1{*this, "gb_1"};
    RadioButton rb_1{*this, "rb_1"};
    RadioButton rb_2{*this, "rb_2"};
    RadioButton rb_3{*this, "rb_3"};
    DropDownListBox ddlb_1{*this, "ddlb_1"};
    EditMask em_1{*this, "em_1"};
    CommandButton cb_1{*this, "cb_1"};
    StaticText st_1{*this, "st_1"};
};
RT_WINDOW(w_q_controls);

// One control of each kind that reacts to a click, each handler logging its name.
class w_q_clickable : public qttest::LoggingWindow {
  public:
    explicit w_q_clickable(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Popup);
        geometry({0, 0, 3000, 1600});
        p_1.geometry({40, 40, 300, 200});
        p_1.picture_name("Custom046!");
        p_1.clicked = [this] { note("p_1"); };
        pb_1.geometry({400, 40, 300, 100});
        pb_1.picture_name("Custom046!");
        pb_1.clicked = [this] { note("pb_1"); };
        cb_1.geometry({800, 40, 300, 100});
        cb_1.text("确定");
        cb_1.clicked = [this] { note("cb_1"); };
        cbx_1.geometry({1200, 40, 400, 80});
        cbx_1.text("涉密");
        cbx_1.clicked = [this] { note("cbx_1"); };
        rb_1.geometry({1700, 40, 400, 80});
        rb_1.text("全部");
        rb_1.clicked = [this] { note("rb_1"); };
        lb_1.geometry({40, 400, 800, 400});
        lb_1.add_item("C:\\");
        lb_1.add_item("D:\\");
        lb_1.selectionchanged = [this](int i) { note("lb_1 " + std::to_string(i)); };
        dw_1.geometry({1000, 400, 1600, 800});
        dw_1.set_data_object("d_q_clickable");
        dw_1.clicked = [this](long row, const std::string&) {
            note("dw_1 " + std::to_string(row));
        };
    }
    Picture p_1{*this, "p_1"};
    PictureButton pb_1{*this, "pb_1"};
    CommandButton cb_1{*this, "cb_1"};
    CheckBox cbx_1{*this, "cbx_1"};
    RadioButton rb_1{*this, "rb_1"};
    ListBox lb_1{*this, "lb_1"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
};
RT_WINDOW(w_q_clickable);

class ControlsTest : public qttest::QtUiTest {
  protected:
    void SetUp() override {
        w = static_cast<w_q_controls*>(&open("w_q_controls"));
        log().clear();  // the open event's populate of the heading item
    }
    // A click on a radio button's mark.
    void click_mark(const char* name) {
        QWidget* rb = widget("w_q_controls", name);
        click(rb, QPoint(6, rb->height() / 2));
    }
    w_q_controls* w = nullptr;
};

TEST_F(ControlsTest, TheTreeRunsItempopulateOnceAtTheFirstExpansion) {
    auto* tree = widget<QTreeWidget>("w_q_controls", "tv_1");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());  // expanded by the open event
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "甲单位");
    EXPECT_FALSE(root->icon(0).isNull());
    QTreeWidgetItem* first = root->child(0);
    QTreeWidgetItem* second = root->child(1);
    EXPECT_EQ(first->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_NE(second->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    tree->expandItem(first);  // the user opens it: populated, but it has no children
    EXPECT_FALSE(first->isExpanded());
    EXPECT_NE(first->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    tree->collapseItem(root);
    tree->expandItem(root);
    tree->expandItem(first);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_THAT(log(), ElementsAre("populate 2"));
    // An item a script expands finds no children either: its button goes as well.
    long third = w->tv_1.insert_item_last(w->root, {.label = "丙单位", .children = true});
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(2)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    w->tv_1.expand_item(third);
    EXPECT_NE(root->child(2)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    log().clear();

    click(tree->viewport(), tree->visualItemRect(second).center());  // the user chooses one
    EXPECT_EQ(tree->currentItem(), second);
    w->tv_1.select_item(w->root);  // a script selects another: no event
    EXPECT_EQ(tree->currentItem(), root);
    EXPECT_THAT(log(), ElementsAre("selection 0->3"));
    EXPECT_EQ(s.focused_control(), &w->tv_1);
}

TEST_F(ControlsTest, ADisabledControlShowsItsTextGreyWhateverItsColour) {
    const QColor grey(128, 128, 128);
    struct Case {
        Control& control;
        const char* name;
        QPalette::ColorRole role;
        QColor ink;
    };
    for (const Case& c : {Case{w->cb_1, "cb_1", QPalette::ButtonText, Qt::black},
                          Case{w->st_1, "st_1", QPalette::WindowText, Qt::blue}}) {
        SCOPED_TRACE(c.name);
        QWidget* widget = this->widget("w_q_controls", c.name);
        c.control.enabled(false);
        pump();
        EXPECT_FALSE(widget->isEnabled());
        EXPECT_EQ(widget->palette().color(QPalette::Disabled, c.role), grey);
        EXPECT_EQ(widget->palette().color(QPalette::Active, c.role), c.ink);
        c.control.enabled(true);
        c.control.text_colour(Colour::White);  // a later colour keeps the disabled grey
        pump();
        EXPECT_EQ(widget->palette().color(QPalette::Active, c.role), Qt::white);
        EXPECT_EQ(widget->palette().color(QPalette::Disabled, c.role), grey);
    }
}

TEST_F(ControlsTest, ADisabledControlOfAnyKindTakesNoClick) {
    rt::dw::add_definition("d_q_clickable", R"yaml(
style: grid
columns:
  - {name: batch, type: char(4), heading: 导出批次, width: 120}
rows:
  - ["1"]
  - ["2"]
)yaml");
    auto& w = static_cast<w_q_clickable&>(open("w_q_clickable"));
    auto* list = widget<QListWidget>("w_q_clickable", "lb_1");
    auto* grid = widget<QAbstractScrollArea>("w_q_clickable", "dw_1");
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        for (Control* c : std::initializer_list<Control*>{&w.p_1, &w.pb_1, &w.cb_1, &w.cbx_1,
                                                          &w.rb_1, &w.lb_1, &w.dw_1})
            c->enabled(enabled);
        pump();
        log().clear();
        for (const char* name : {"p_1", "pb_1", "cb_1", "cbx_1", "rb_1"})
            click(widget("w_q_clickable", name));
        click(list->viewport(), list->visualItemRect(list->item(1)).center());
        click(grid->viewport(), QPoint(40, grid->viewport()->height() / 2));
        pump();
        if (enabled) {
            EXPECT_THAT(log(), ElementsAre("p_1", "pb_1", "cb_1", "cbx_1", "rb_1", "lb_1 2",
                                           testing::StartsWith("dw_1")));
        } else {
            EXPECT_THAT(log(), ElementsAre());
            EXPECT_FALSE(w.cbx_1.checked());
            EXPECT_FALSE(w.rb_1.checked());
            EXPECT_EQ(w.lb_1.selected_index(), 0);
            EXPECT_FALSE(list->item(1)->isSelected());
        }
    }
}

TEST_F(ControlsTest, RadioButtonsCheckAsTheRuntimeGroupsThem) {
    click_mark("rb_2");
    EXPECT_FALSE(widget<QRadioButton>("w_q_controls", "rb_1")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>("w_q_controls", "rb_2")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>("w_q_controls", "rb_3")->isChecked());  // another group
    click_mark("rb_2");  // clicking a checked radio leaves it checked
    EXPECT_TRUE(widget<QRadioButton>("w_q_controls", "rb_2")->isChecked());
    EXPECT_THAT(log(), ElementsAre("rb_2 1", "rb_2 1"));
}

TEST_F(ControlsTest, ADropDownListChoosesVerbatimItemsAndDropsDownNoWiderThanItself) {
    auto* combo = widget<QComboBox>("w_q_controls", "ddlb_1");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).toStdString(), w->ddlb_1.text(2));  // padding and code kept
    emit combo->activated(1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_THAT(log(), ElementsAre("ddlb 2 " + w->ddlb_1.text(2)));
    combo->showPopup();
    pump();
    EXPECT_LE(combo->view()->window()->width(), combo->width());
    combo->hidePopup();
    w->ddlb_1.select_item(1);  // a script's choice: shown, no event
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(ControlsTest, TheEditMasksSpinStepsTheNumberWithinItsRange) {
    auto* box = widget<QAbstractSpinBox>("w_q_controls", "em_1");
    box->stepBy(1);
    EXPECT_EQ(w->em_1.text(), "5");
    box->stepBy(1);  // the maximum holds
    EXPECT_EQ(w->em_1.text(), "5");
    box->stepBy(-3);
    EXPECT_EQ(w->em_1.text(), "2");
    EXPECT_EQ(box->text(), "2");
    EXPECT_EQ(s.focused_control(), &w->em_1);
}

// A control of the kind whose view the DataWindow code registers.
class Grid : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::DataWindow; }
};

class w_q_grid : public Window {
  public:
    explicit w_q_grid(Session& s) : Window(s) {
        kind(WindowKind::Popup);
        geometry({0, 0, 2000, 1000});
        dw_1.geometry({64, 40, 1280, 800});
    }
    Grid dw_1{*this, "dw_1"};
};
RT_WINDOW(w_q_grid);

class GridView : public qtfront::ControlView {
  public:
    GridView(qtfront::WindowView& host, Control& c, QWidget* parent)
        : ControlView(host, c, new QTreeWidget(parent)) {}
};

TEST_F(ControlsTest, AKindWithARegisteredViewIsShownByItAndOtherwiseAsAnEmptyFrame) {
    open("w_q_grid");
    QWidget* plain = widget("w_q_grid", "dw_1");
    EXPECT_STREQ(plain->metaObject()->className(), "QFrame");
    EXPECT_EQ(plain->geometry(), QRect(14, 10, 280, 200));  // layout units at the fixed ratio
    s.get("w_q_grid").close();

    ui.register_view(ControlKind::DataWindow, [](qtfront::WindowView& h, Control& c, QWidget* p) {
        return std::make_unique<GridView>(h, c, p);
    });
    open("w_q_grid");
    QWidget* grid = widget("w_q_grid", "dw_1");
    EXPECT_NE(qobject_cast<QTreeWidget*>(grid), nullptr);
    s.get("w_q_grid").control("dw_1").visible(false);
    EXPECT_TRUE(grid->isHidden());
}

}  // namespace
