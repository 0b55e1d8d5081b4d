// The DataWindow control on screen: typing into a freeform field with a validation rule shows
// the rule's message and keeps the text; clicks on a grid's check box and choices from its
// lists reach the control; what a script does to the rows shows; the view lays out bands,
// rows and columns beyond the right edge. With VEMO_SCREENSHOTS set to a folder, the test
// DataWindowScreens.Shoot saves pictures of a form and a grid there (run it under Xvfb with
// QT_QPA_PLATFORM=xcb to see the screen as a person does).
#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "qt/datawindow/dddw_popup.h"
#include "qt/datawindow/dw_layout.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/definition_reader.h"
#include "runtime/dw/registry.h"
#include "runtime/sys/resources.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/window_registry.h"
#include "tests/qt/qt_fixture.h"

using namespace rt::ui;
using qttest::pump;
using rt::Value;

namespace {

// The tests lean on this row and on the tab values: Tab goes from unit_code (10) to unit_name
// (20), and from unit_memo (50) to unit_lrbz (60). The rule measures gettext(), the text being
// typed, not the stored item: "12" has length 2 and is refused, "123" passes.
constexpr const char* kForm = R"yaml(
style: freeform
bands: {detail: {height: 250}}
columns:
  - {name: unit_code, type: char(3), heading: 单位代码：, x: 120, y: 10, width: 60, height: 24,
     tab: 10, border: 5, validation: "len(trim(gettext())) = 3", message: 单位代码必须为三位！！！}
  - {name: unit_name, type: char(150), heading: 单位名称：, x: 120, y: 44, width: 330, height: 24,
     tab: 20, border: 5}
  - {name: unit_pwd, type: char(8), heading: 口令：, x: 120, y: 78, width: 110, height: 24, tab: 30,
     border: 5, edit: {style: edit, password: true}}
  - {name: unit_level, type: char(1), heading: 单位级别：, x: 120, y: 112, width: 240, height: 24,
     tab: 40, edit: {style: radio, columns: 2, codes: [[管理机构, "1"], [完成单位, "2"]]}}
  - {name: unit_memo, type: long varchar, heading: 备注：, x: 120, y: 146, width: 330, height: 60,
     tab: 50, border: 5, edit: {style: multiline}}
  - {name: unit_lrbz, type: char(1), x: 120, y: 216, width: 150, height: 24, tab: 60,
     edit: {style: checkbox, on: "1", off: "0", text: 已录入}}
  - {name: unit_date, type: char(10), x: 330, y: 216, width: 120, height: 24, tab: 70,
     border: 5, edit: {style: editmask, mask: "####-##-##"}}
rows:
  - ["101", 中国科学院某研究所, secret, "2", 承担国家科技计划项目的研究单位。, "1", 2004-05-01]
)yaml";

// Used twice: as the child list of the grid's province column and as the content of both lists in
// w_q_dwlists. The row order matters, since the tests reach 河北省 as row 3 and 上海市 as row 4.
constexpr const char* kProvinces = R"yaml(
style: grid
columns:
  - {name: pcode, type: char(2), heading: 代码, width: 40}
  - {name: pname, type: char(20), heading: 省市, width: 100}
rows:
  - ["11", 北京市]
  - ["12", 天津市]
  - ["13", 河北省]
  - ["31", 上海市]
)yaml";

// The widths add up to 934, which makes the grid wider than its control and gives the scrolling
// tests something to scroll. The rows also hold odd values: province "99" has no row in the child
// list, and unit_lrbz is a blank in row 3 and null in row 4, neither its on nor its off value. The
// colour expression gives 255 for row 1 alone, whose unit_lrbz is '1'.
constexpr const char* kGrid = R"yaml(
style: grid
columns:
  - {name: unit_code, type: char(3), heading: 单位代码, width: 70, tab: 10}
  - {name: unit_name, type: char(150), heading: 单位名称, width: 220, tab: 20}
  - {name: province, type: char(2), heading: 所在省份, width: 90, tab: 30,
     edit: {style: dddw, child: d_q_provinces, display: pname, data: pcode, width_percent: 150}}
  - {name: unit_lrbz, type: char(1), heading: 录入, width: 44, tab: 40,
     edit: {style: checkbox, on: "1", off: "0"}}
  - {name: unit_sex, type: char(1), heading: 类别, width: 70, tab: 50,
     edit: {style: dropdownlist, codes: [[科研院所, "1"], [高等院校, "2"], [企业, "3"]]}}
  - {name: unit_addr, type: char(100), heading: 通信地址, width: 300, tab: 60}
  - {name: unit_tel, type: char(20), heading: 联系电话, width: 140, tab: 70,
     color: "if(unit_lrbz = '1', 255, 0)"}
rows:
  - ["101", 中国科学院某研究所, "11", "1", "1", 北京市海淀区中关村, 010-62550000]
  - ["102", 某某大学, "12", "0", "2", 天津市南开区卫津路, 022-23500000]
  - ["103", 某某机械制造有限公司, "99", " ", "3", 河北省石家庄市, 0311-8600000]
  - ["104", 上海某研究院, "31", ~, "1", 上海市徐汇区, 021-64000000]
)yaml";

// A form window whose log holds the accepted changes. The controls are declared below the
// constructor but are initialised before its body runs, so the body can set them up.
class w_q_dwform : public qttest::LoggingWindow {
  public:
    explicit w_q_dwform(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Popup);
        title("单位信息");
        geometry({0, 0, 2300, 1200});
        dw_1.geometry({40, 40, 2200, 1000});
        dw_1.tab_order(10);
        cb_1.geometry({40, 1060, 300, 100});
        cb_1.text("确定");
        cb_1.tab_order(20);
        dw_1.set_data_object("d_q_form");
        // Returning 0 lets the new value be stored; the tests read it back from the item after
        // this note.
        dw_1.itemchanged = [this](long row, const std::string& col, const std::string& data) {
            note("itemchanged " + std::to_string(row) + " " + col + " " + data);
            return 0;
        };
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    CommandButton cb_1{*this, "cb_1"};
};
// Registration makes the class available to open() under its name as a string.
RT_WINDOW(w_q_dwform);

// The grid logs both clicks and changes, so a test can check their order as well: one press on a
// check box gives "clicked" first and "itemchanged" after it.
class w_q_dwgrid : public qttest::LoggingWindow {
  public:
    explicit w_q_dwgrid(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Popup);
        title("下属单位");
        geometry({0, 0, 2800, 1000});
        dw_1.geometry({20, 20, 2740, 820});
        dw_1.tab_order(10);
        cb_1.geometry({20, 870, 300, 100});
        cb_1.text("删除");
        cb_1.tab_order(20);
        dw_1.set_data_object("d_q_grid");
        dw_1.set_row_focus_indicator(rt::dw::DataWindow::FocusIndicator::Hand);
        dw_1.clicked = [this](long row, const std::string& dwo) {
            note("clicked " + std::to_string(row) + " " + dwo);
        };
        dw_1.itemchanged = [this](long row, const std::string& col, const std::string& data) {
            note("itemchanged " + std::to_string(row) + " " + col + " " + data);
            return 0;
        };
        // Deletes the first row whatever row is current, so the test knows which one goes.
        cb_1.clicked = [this] { dw_1.delete_row(1); };
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    CommandButton cb_1{*this, "cb_1"};
};
RT_WINDOW(w_q_dwgrid);

// Two lists of provinces: a press on the left one and a move with the button held begin a
// drag with the drag icon "c:\vemo\row.ico"; the right one takes drops.
class w_q_dwlists : public qttest::LoggingWindow {
  public:
    explicit w_q_dwlists(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Popup);
        geometry({0, 0, 2400, 1200});
        for (auto* dw : {&dw_1, &dw_2}) {
            dw->set_data_object("d_q_provinces");
            dw->tab_order(10);
        }
        dw_1.geometry({40, 40, 1000, 900});
        dw_2.geometry({1200, 40, 1000, 900});
        cb_1.geometry({40, 1000, 300, 100});
        dw_1.drag_icon("c:\\vemo\\row.ico");
        dw_1.lbuttondown = [this](int, int) { pressed_ = true; };
        dw_1.lbuttonup = [this](int, int) { pressed_ = false; };
        // The handler ignores its arguments, so pressed_ is what tells a move with the button held
        // from a plain one. The row count keeps an empty list from starting a drag.
        dw_1.mousemove = [this](int, int) {
            if (pressed_ && dw_1.row_count() > 0) dw_1.drag(rt::ui::DragAction::Begin);
        };
        // Shift is read from the session's key state, as a script would ask for it, not from an
        // event. This shows whether the state of the mouse event has reached the session by the
        // time the handler runs.
        dw_1.clicked = [this](long row, const std::string&) {
            note("clicked " + std::to_string(row) +
                 (session().key_down(Key::Shift) ? " shift" : ""));
        };
        // Notes where the drag came from and the row it ended on: a drop from the left list on row
        // 3 gives "dragdrop dw_1 3".
        dw_2.dragdrop = [this](Control& source, long row, const std::string&) {
            note("dragdrop " + source.name() + " " + std::to_string(row));
        };
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};
    CommandButton cb_1{*this, "cb_1"};

  private:
    bool pressed_ = false;
};
RT_WINDOW(w_q_dwlists);

class DataWindowQt : public qttest::QtUiTest {
  protected:
    // The definitions must be registered before a window is opened, because the window
    // constructors name them in set_data_object.
    DataWindowQt() {
        rt::dw::add_definition("d_q_form", kForm);
        rt::dw::add_definition("d_q_provinces", kProvinces);
        rt::dw::add_definition("d_q_grid", kGrid);
    }
    // Gives the whole scroll area; mouse events belong on its viewport, which is also the parent
    // searched for the cell editors.
    QAbstractScrollArea* canvas(const std::string& window, const std::string& dw = "dw_1") {
        return widget<QAbstractScrollArea>(window, dw);
    }
    // The centre of an object of a row of a DataWindow, in its viewport.
    QPoint centre(const std::string& window, long row, const std::string& object,
                  const std::string& control = "dw_1") {
        auto& dw = s.get(window).control<rt::dw::DataWindowControl>(control);
        QAbstractScrollArea* c = canvas(window, control);
        // Lays the rows out afresh with the present viewport size and horizontal offset. A point
        // taken before the bar is moved therefore says where the object was, not where it is.
        qtfront::dwview::Layout l(dw, c->viewport()->size(), c->horizontalScrollBar()->value());
        const auto& d = dw.definition();
        // The index is used unchecked, so the name must be one of the definition's objects.
        const auto& o = d.objects[static_cast<std::size_t>(d.object_index(object))];
        const qtfront::dwview::PlacedBand* band = l.detail_of(row);
        // A row outside the view has no band. The test is then marked as failed and the point 0, 0
        // is returned.
        if (!band) {
            ADD_FAILURE() << "row " << row << " is not shown";
            return {};
        }
        return l.object_rect(o, *band).center();
    }
    // Events are run first so that an editor due to appear is there. The search goes by the
    // editor's type and its object name, which is the column's name, and gives null when there is
    // no such widget. Ask again after the focus has moved or a value was chosen instead of keeping
    // the old pointer.
    template <class T>
    T* editor(const std::string& window, const char* column) {
        pump(30);
        return canvas(window)->viewport()->findChild<T*>(column);
    }
};

TEST_F(DataWindowQt, TypingIntoAFormFieldWithARuleShowsTheRulesMessage) {
    auto& w = static_cast<w_q_dwform&>(open("w_q_dwform"));
    auto* code = editor<QLineEdit>("w_q_dwform", "unit_code");
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->hasFocus());
    // Selecting first makes "12" replace the stored "101". get_text then gives the unfinished text
    // while the item keeps its old value.
    code->selectAll();
    qttest::type(code, "12");
    EXPECT_EQ(w.dw_1.get_text(), "12");

    std::string title, text;
    // The box is modal, so the Tab key below does not return until it is closed. The handler has
    // to be waiting beforehand; it copies the texts out and presses the first button.
    qttest::when_modal<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle().toStdString();
        text = box.text().toStdString();
        box.buttons().front()->click();
    });
    qttest::key(code, Qt::Key_Tab);
    top("w_q_dwform")->activateWindow();  // what the desktop does once the box has gone
    EXPECT_EQ(title, "单位信息");
    EXPECT_EQ(text, "单位代码必须为三位！！！");
    // The focus and the typed text stay; the stored value is the old one.
    EXPECT_EQ(w.dw_1.get_column_name(), "unit_code");
    EXPECT_EQ(w.dw_1.get_item_string(1, "unit_code"), Value("101"));
    code = editor<QLineEdit>("w_q_dwform", "unit_code");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text(), "12");

    // Typed after the "12" that was kept, this makes "123", three characters long, which the rule
    // accepts.
    qttest::type(code, "3");
    code->setCursorPosition(1);
    qttest::type(code, "9");  // the field is full: nothing goes in, nothing falls out
    EXPECT_EQ(code->text(), "123");
    qttest::key(code, Qt::Key_Tab);
    EXPECT_EQ(w.dw_1.get_item_string(1, "unit_code"), Value("123"));
    // One entry only: the refused "12" raised no itemchanged.
    EXPECT_THAT(log(), testing::ElementsAre("itemchanged 1 unit_code 123"));
    auto* name = editor<QLineEdit>("w_q_dwform", "unit_name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(name->text(), "中国科学院某研究所");
}

TEST_F(DataWindowQt, AnEditMaskCellPutsInTheLiteralsAndTakesNothingElse) {
    auto& w = static_cast<w_q_dwform&>(open("w_q_dwform"));
    // The form opens with the focus in unit_code, so a click is needed to bring up the date's
    // editor.
    qttest::click(canvas("w_q_dwform")->viewport(), centre("w_q_dwform", 1, "unit_date"));
    auto* day = editor<QLineEdit>("w_q_dwform", "unit_date");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->text(), "2004-05-01");
    day->selectAll();
    // Eight digits are typed and ten characters result: the mask ####-##-## supplies a dash after
    // the fourth and the sixth digit.
    qttest::type(day, "20240131");
    EXPECT_EQ(day->text(), "2024-01-31");
    qttest::type(day, "9x");  // past the mask's end
    EXPECT_EQ(day->text(), "2024-01-31");
    EXPECT_EQ(w.dw_1.get_text(), "2024-01-31");
}

TEST_F(DataWindowQt, RadioButtonsTakeAClickAndAMultiLineFieldTakesEnter) {
    auto& w = static_cast<w_q_dwform&>(open("w_q_dwform"));
    QWidget* viewport = canvas("w_q_dwform")->viewport();
    // The first of the two buttons lies in the left half of the field.
    QPoint level = centre("w_q_dwform", 1, "unit_level");
    auto& d = w.dw_1.definition();
    int width = d.objects[static_cast<std::size_t>(d.object_index("unit_level"))].width;
    // The field is 240 wide with its centre at 120. A quarter of the width, 60, to the left gives
    // 60, the middle of the first button's half. The row starts with "2", so this click is a real
    // change, and it is stored at once without leaving the field.
    qttest::click(viewport, level - QPoint(width / 4, 0));
    EXPECT_EQ(w.dw_1.get_item_string(1, "unit_level"), Value("1"));
    EXPECT_THAT(log(), testing::ElementsAre("itemchanged 1 unit_level 1"));

    qttest::click(viewport, centre("w_q_dwform", 1, "unit_memo"));
    auto* memo = editor<QPlainTextEdit>("w_q_dwform", "unit_memo");
    ASSERT_NE(memo, nullptr);
    // The cursor goes to the end so that Enter adds a line after the text instead of splitting it.
    memo->moveCursor(QTextCursor::End);
    qttest::key(memo, Qt::Key_Return);
    qttest::type(memo, "ok");
    EXPECT_EQ(w.dw_1.get_text(), "承担国家科技计划项目的研究单位。\nok");
    EXPECT_EQ(w.dw_1.get_column_name(), "unit_memo");
    // Enter belongs to the text here, so Tab is the key that leaves the field. It stores the item
    // and moves on to unit_lrbz, next in the tab order.
    qttest::key(memo, Qt::Key_Tab);
    EXPECT_EQ(w.dw_1.get_item_string(1, "unit_memo"),
              Value("承担国家科技计划项目的研究单位。\nok"));
    EXPECT_EQ(w.dw_1.get_column_name(), "unit_lrbz");
}

TEST_F(DataWindowQt, ClicksAndChoicesInAGridReachTheControl) {
    auto& w = static_cast<w_q_dwgrid&>(open("w_q_dwgrid"));
    QWidget* viewport = canvas("w_q_dwgrid")->viewport();
    // Row 2 starts with the off value "0", so one click gives the on value "1".
    qttest::click(viewport, centre("w_q_dwgrid", 2, "unit_lrbz"));
    EXPECT_EQ(w.dw_1.get_item_string(2, "unit_lrbz"), Value("1"));
    qttest::click(viewport, centre("w_q_dwgrid", 2, "unit_sex"));
    auto* kinds = editor<QComboBox>("w_q_dwgrid", "unit_sex");
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->currentText(), "高等院校");
    kinds->setCurrentIndex(2);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test sends it
    // itself. Index 2 counts from zero: the third entry, 企业, with the code "3".
    emit kinds->activated(2);
    EXPECT_EQ(w.dw_1.get_item_string(2, "unit_sex"), Value("3"));
    EXPECT_THAT(log(), testing::ElementsAre("clicked 2 unit_lrbz", "itemchanged 2 unit_lrbz 1",
                                            "clicked 2 unit_sex", "itemchanged 2 unit_sex 3"));

    qttest::click(viewport, centre("w_q_dwgrid", 1, "province"));
    auto* provinces = editor<QComboBox>("w_q_dwgrid", "province");
    ASSERT_NE(provinces, nullptr);
    EXPECT_EQ(provinces->count(), 4);
    EXPECT_EQ(provinces->currentText(), "北京市");
    // The list is the child with its own layout, 150 % of the column wide, the current
    // value's row highlighted; the arrow keys and Enter, or a click, choose a row.
    provinces->showPopup();
    auto* list = provinces->findChild<qtfront::dwview::ChildList*>("dddw_list");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // Integer arithmetic: a box 90 pixels wide would give a list of 135.
    EXPECT_EQ(list->width(), provinces->width() * 150 / 100);
    EXPECT_EQ(list->highlighted(), 1);
    // The highlight counts from 1, so two steps down go from row 1 to row 3, 河北省. What is stored
    // is its pcode "13", while the box shows the pname.
    qttest::key(list, Qt::Key_Down);
    qttest::key(list, Qt::Key_Down);
    qttest::key(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(w.dw_1.get_item_string(1, "province"), Value("13"));
    provinces = editor<QComboBox>("w_q_dwgrid", "province");
    ASSERT_NE(provinces, nullptr);
    EXPECT_EQ(provinces->currentText(), "河北省");
    provinces->showPopup();
    list = provinces->findChild<qtfront::dwview::ChildList*>("dddw_list");
    ASSERT_NE(list, nullptr);
    const rt::dw::DataWindow& child = *w.dw_1.get_child("province");
    // The list is laid out here from the child and the list's own viewport, to find where row 4
    // lies without relying on a fixed row height.
    qtfront::dwview::Layout rows(child, list->viewport()->size(), 0, 1);
    ASSERT_NE(rows.detail_of(4), nullptr);
    const auto* shanghai = rows.detail_of(4);
    // 20 pixels across is the middle of the 40 wide pcode column. The click falls on the code, not
    // on the displayed name, and still chooses the row.
    qttest::click(list->viewport(), QPoint(20, shanghai->top + shanghai->height / 2));
    EXPECT_EQ(w.dw_1.get_item_string(1, "province"), Value("31"));

    // What a script does shows at the next paint: the row deleted by the button.
    qttest::click(widget("w_q_dwgrid", "cb_1"));
    pump(30);
    EXPECT_EQ(w.dw_1.row_count(), 3);
    EXPECT_EQ(w.dw_1.get_item_string(1, "unit_code"), Value("102"));
}

TEST_F(DataWindowQt, TheGridScrollsToColumnsBeyondTheRightEdgeAndByRows) {
    auto& w = static_cast<w_q_dwgrid&>(open("w_q_dwgrid"));
    QAbstractScrollArea* c = canvas("w_q_dwgrid");
    pump(30);
    // The columns are wider than the control: the horizontal bar reaches the last one.
    EXPECT_GT(c->horizontalScrollBar()->maximum(), 0);
    // Computes the view as it would be with the bar at its far end, without moving the bar. The
    // last column must then lie wholly inside the viewport.
    qtfront::dwview::Layout l(w.dw_1, c->viewport()->size(), c->horizontalScrollBar()->maximum());
    const auto& d = w.dw_1.definition();
    QRect tel = l.object_rect(d.objects[static_cast<std::size_t>(d.object_index("unit_tel"))],
                              *l.detail_of(1));
    EXPECT_LE(tel.right(), c->viewport()->width());
    EXPECT_GE(tel.left(), 0);
    // All four rows fit: the rows per page follow the view.
    EXPECT_GE(w.dw_1.rows_per_page(), 4);
    // With no rows left to scroll to, the vertical bar has no range.
    EXPECT_EQ(c->verticalScrollBar()->maximum(), 0);
}

// Layout units are 7/32 px across and 1/4 px down: a detail band of 400 is 100 px, and an
// object at 320, 40 of 640 x 80 lies at 70, 10 of 140 x 20 px in it.
TEST(DataWindowLayout, LayoutUnitsMapToPixelsAcrossAndDownApart) {
    // No window is needed: the layout is worked out from a DataWindow and a size alone, so this is
    // a plain TEST without the fixture.
    rt::dw::DataWindow dw(rt::dw::read_definition(R"yaml(
style: freeform
units: layout
bands: {detail: {height: 400}}
columns:
  - {name: name, type: char(20), x: 320, y: 40, width: 640, height: 80}
rows: [[甲], [乙]]
)yaml",
                                                  "d_q_layout", "test"));
    qtfront::dwview::Layout l(dw, QSize(400, 600), 0);
    const qtfront::dwview::PlacedBand* second = l.detail_of(2);
    ASSERT_NE(second, nullptr);
    // The detail is the only band with a height, so row 1 fills pixels 0 to 99 and row 2 starts at
    // 100. The object's top in row 2 is therefore 100 + 10 = 110.
    EXPECT_EQ(second->top, 100);
    EXPECT_EQ(second->height, 100);
    EXPECT_EQ(l.object_rect(dw.definition().objects[0], *second), QRect(70, 110, 140, 20));
    // The right edge of the one object: 70 + 140.
    EXPECT_EQ(l.content_width(), 210);
}

TEST_F(DataWindowQt, ASplitGridScrollsItsTwoPanesApart) {
    auto& w = static_cast<w_q_dwgrid&>(open("w_q_dwgrid"));
    w.dw_1.hsplit_scroll(true);
    QAbstractScrollArea* c = canvas("w_q_dwgrid");
    pump(30);
    auto* handle = c->findChild<QWidget*>("split_handle");
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(handle->isVisible());
    // The user drags the handle from the scroll bar's left end to 150 pixels in.
    QPoint grab(1, handle->height() / 2);
    // The handle moves while it is dragged, so each event's local position is worked out from the
    // global one at the time of sending.
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, handle->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &e);
    };
    send(QEvent::MouseButtonPress, handle->mapToGlobal(grab), Qt::LeftButton);
    // The handle was grabbed one pixel in from its left edge, so the pointer goes to 151 to put
    // that edge at 150, the width the left bar is checked for.
    send(QEvent::MouseMove, c->viewport()->mapToGlobal(QPoint(151, 0)), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, c->viewport()->mapToGlobal(QPoint(151, 0)), Qt::NoButton);
    pump(30);
    auto* left = c->findChild<QScrollBar*>("split_left_bar");
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(left->width(), 150);

    // The right pane scrolled to its end: the left pane still shows the first columns.
    QPoint code = centre("w_q_dwgrid", 1, "unit_code");  // where the unscrolled view has it
    ASSERT_LT(code.x(), 150);
    c->horizontalScrollBar()->setValue(c->horizontalScrollBar()->maximum());
    pump(30);
    qttest::click(c->viewport(), code);
    // 20 pixels in from the right edge is inside the last column once the right pane is at its
    // end, as that column is 140 wide. The same height keeps the click in row 1.
    QPoint tel(c->viewport()->width() - 20, code.y());
    qttest::click(c->viewport(), tel);
    EXPECT_THAT(log(), testing::ElementsAre("clicked 1 unit_code", "clicked 1 unit_tel"));

    w.dw_1.hsplit_scroll(false);  // one pane again
    pump(30);
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(handle->isVisible());
}

TEST_F(DataWindowQt, ARowDraggedBetweenListsShowsTheDragIconAndDropsOnTheOtherList) {
    // The file has the name that ends dw_1's drag_icon path. It is written before the window
    // opens, so that the cursor check below has a picture to find.
    dir.write("row.ico", *rt::sys::find_resource("pictures", "row.ico"));
    auto& w = static_cast<w_q_dwlists&>(open("w_q_dwlists"));
    QWidget* from = canvas("w_q_dwlists")->viewport();
    QWidget* to = canvas("w_q_dwlists", "dw_2")->viewport();
    // Events go to the source's viewport even when the pointer is over dw_2 or cb_1, because Qt
    // keeps sending mouse events to the widget that took the press until the button is released.
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(type, from->mapFromGlobal(global), global, button, buttons, mods);
        QCoreApplication::sendEvent(from, &e);
    };
    // The drag ends over row 3 of dw_2, then over cb_1.
    QPoint row2 = from->mapToGlobal(centre("w_q_dwlists", 2, "pname"));
    QWidget* button = widget("w_q_dwlists", "cb_1");
    for (QPoint end : {to->mapToGlobal(centre("w_q_dwlists", 3, "pname", "dw_2")),
                       button->mapToGlobal(button->rect().center())}) {
        // Shift is held for the press only, which is when the click is noted. The move and the
        // release come without it and do not change that entry.
        send(QEvent::MouseButtonPress, row2, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        // A move has no button of its own; the held left button is reported in the button state.
        // This one move is enough to begin the drag.
        send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(s.dragged_object(), &w.dw_1);
        // An ASSERT, since the next line dereferences the cursor.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(QApplication::overrideCursor()->pixmap().isNull());  // row.ico
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        // The release ends the drag and takes the cursor away in both rounds, whether or not the
        // target accepts drops.
        EXPECT_EQ(s.dragged_object(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The key state is the click's; a drop outside the lists does nothing.
    EXPECT_THAT(log(),
                testing::ElementsAre("clicked 2 shift", "dragdrop dw_1 3", "clicked 2 shift"));
}

// Pictures of a form, a grid with a check-box column and the grid's drop-down DataWindow,
// saved when VEMO_SCREENSHOTS names a folder.
TEST_F(DataWindowQt, Screens) {
    QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    auto shoot = [&](const std::string& window, const QString& name) {
        pump(300);
        QWidget* top = this->top(window);
        QScreen* screen = QGuiApplication::primaryScreen();
        // grab() paints the window with its child widgets, which works without a display.
        // grabWindow(0) takes the whole screen, with whatever lies over the window, such as an
        // open list.
        QPixmap shot = qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen"
                           ? top->window()->grab()
                           : screen->grabWindow(0);
        EXPECT_TRUE(shot.save(folder + "/" + name));
    };
    auto& f = static_cast<w_q_dwform&>(open("w_q_dwform"));
    // A text longer than the field's width, so that the picture shows it wrapped over several
    // lines.
    f.dw_1.set_item(1, "unit_memo",
                    Value("承担国家科技计划项目的研究单位，主要从事材料科学、信息技术与"
                          "生物工程方面的基础研究和应用研究。"));
    shoot("w_q_dwform", "dw_freeform.png");
    // Closed first, because a picture of the whole screen would otherwise show the form along with
    // the grid.
    s.get("w_q_dwform").close();

    auto& g = static_cast<w_q_dwgrid&>(open("w_q_dwgrid"));
    // Selected so that the picture shows a highlighted row beside plain ones.
    g.dw_1.select_row(3, true);
    shoot("w_q_dwgrid", "dw_grid.png");
    QWidget* viewport = canvas("w_q_dwgrid")->viewport();
    qttest::click(viewport, centre("w_q_dwgrid", 2, "province"));
    auto* provinces = editor<QComboBox>("w_q_dwgrid", "province");
    ASSERT_NE(provinces, nullptr);
    // The list stays open while the picture is taken and is hidden again before the test ends.
    provinces->showPopup();
    shoot("w_q_dwgrid", "dw_dddw.png");
    provinces->hidePopup();
}

}  // namespace
