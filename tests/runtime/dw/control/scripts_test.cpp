// The control's events as scripts meet them: a script error inside a handler, events
// triggered and posted by scripts, the mouse notifications and drag and drop between two
// lists, and the runtime's report of a database error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "runtime/db/transaction.h"

using namespace dwctltest;
using rt::Value;
using testing::ElementsAre;

namespace {

using S = const std::string&;
using GridScripts = GridTest;

TEST_F(GridScripts, AScriptErrorEndsTheHandlerIsReportedAndTheProgramGoesOn) {
    w_t_grid& w = open();
    w.dw_1.itemchanged = [&w](long, S column, S) {
        if (column != "code") return 0;
        w.dw_1.set_item(1, "name", Value("写了"));
        w.dw_1.get_item(99, "code");  // no such row: the handler ends here
        return 1;
    };
    d.expect_script_error("窗口 w_t_grid 的 dw_1.itemchanged 出错");
    ASSERT_TRUE(dw.type(1, "code", "004"));
    d.tab();  // the window's Tab reaches the DataWindow, which moves between its cells
    // The failed handler counts as answering 0: the value is stored and the focus moves;
    // what the handler wrote before it failed stays.
    EXPECT_EQ(w.dw_1.get_item_string(1, "code"), Value("004"));
    EXPECT_EQ(w.dw_1.get_item_string(1, "name"), Value("写了"));
    EXPECT_EQ(w.dw_1.get_column_name(), "name");
    EXPECT_TRUE(dw.choose(1, "sex", "女"));
}

TEST_F(GridScripts, EventsTriggeredRunAtOnceAndPostedOnesAfterTheScript) {
    w_t_grid& w = open();
    w.cb_1.clicked = [&] {
        w.dw_1.clicked.post(2, "name");
        w.dw_1.doubleclicked.trigger(1, "code");
        w.dw_1.set_item(1, "code", Value("009"));  // a script's write raises nothing
        log().push_back("cb_1 end");
    };
    d.click("cb_1");
    // A triggered clicked only runs the handler: the row does not move.
    EXPECT_THAT(log(),
                ElementsAre("losefocus", "doubleclicked(1,code)", "cb_1 end", "clicked(2,name)"));
    EXPECT_EQ(w.dw_1.get_row(), 1);
}

// Two lists of provinces: a press on the left one and a move start dragging it; a drop on the
// right one moves the current row there.
class w_t_lists : public uitest::LoggingWindow {
  public:
    explicit w_t_lists(rt::ui::Session& s) : LoggingWindow(s) {
        kind(rt::ui::WindowKind::Popup);
        title("选择");
        dw_1.set_data_object("d_t_provinces");
        dw_2.set_data_object("d_t_provinces");
        dw_2.reset();
        dw_1.tab_order(1);
        dw_2.tab_order(2);
        dw_1.lbuttondown = [this](int, int) {
            note("lbuttondown");
            pressed_ = true;
        };
        dw_1.lbuttonup = [this](int, int) {
            note("lbuttonup");
            pressed_ = false;
        };
        dw_1.mousemove = [this](int, int) {
            if (pressed_) dw_1.drag(rt::ui::DragAction::Begin);
        };
        dw_1.clicked = [this](long row, S dwo) {
            note("clicked(" + std::to_string(row) + "," + dwo + ")");
        };
        dw_2.dragdrop = [this](rt::ui::Control& source, long row, S dwo) {
            note("dragdrop(" + source.name() + "," + std::to_string(row) + "," + dwo + ")");
            auto* from = dynamic_cast<rt::dw::DataWindowControl*>(&source);
            if (!from || from == &dw_2) return;
            long r = from->get_row();
            from->rows_move(r, r, rt::dw::Buffer::Primary, dw_2, dw_2.row_count() + 1,
                            rt::dw::Buffer::Primary);
        };
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};

  private:
    bool pressed_ = false;
};
RT_WINDOW(w_t_lists);

TEST_F(GridScripts, MouseNotificationsDragAndDrop) {
    s.open("w_t_lists");
    auto& w = *s.find<w_t_lists>("w_t_lists");
    log().clear();
    rt::dw::DataWindowActions left(d, "dw_1"), right(d, "dw_2");
    left.press(2, "pname");
    left.mouse_move();
    EXPECT_EQ(s.dragged_object(), &w.dw_1);
    right.drop(0);
    left.release();
    EXPECT_THAT(log(), ElementsAre("lbuttondown", "clicked(2,pname)", "dragdrop(dw_1,0,datawindow)",
                                   "lbuttonup"));
    EXPECT_EQ(s.dragged_object(), nullptr);
    EXPECT_EQ(w.dw_1.row_count(), 2);
    ASSERT_EQ(w.dw_2.row_count(), 1);
    EXPECT_EQ(w.dw_2.get_item_string(1, "pname"), Value("天津市"));

    // The window's generic drop lands on no row; a drop of the list on itself does nothing.
    w.dw_2.drag(rt::ui::DragAction::Begin);
    d.drop("dw_2");
    EXPECT_EQ(log().back(), "dragdrop(dw_2,0,datawindow)");
    EXPECT_EQ(w.dw_2.row_count(), 1);
}

TEST_F(GridScripts, ADatabaseErrorShowsTheRuntimesReportUnlessDberrorAnswers1) {
    w_t_grid& w = open();
    rt::db::Transaction sqlca;  // never reached: the object has no update table
    w.dw_1.set_trans_object(sqlca);
    w.dw_1.delete_row(3);
    d.expect_box(
        {rt::dw::db_error_title, "数据窗口 d_t_grid 不能更新数据库", rt::ui::Icon::StopSign});
    EXPECT_EQ(w.dw_1.update(), -1);

    w.dw_1.dberror = [&](long, S text, S, rt::dw::Buffer, long) {
        log().push_back("dberror " + text);
        return 1;
    };
    EXPECT_EQ(w.dw_1.update(), -1);  // no box
    EXPECT_EQ(log().back(), "dberror 数据窗口 d_t_grid 不能更新数据库");

    // A DataStore reports through the same boxes when given the run's reporter.
    rt::dw::DataStore ds("d_t_grid");
    ds.reporter = rt::dw::ui_reporter(s);
    ds.set_trans_object(sqlca);
    ds.delete_row(1);
    d.expect_box(
        {rt::dw::db_error_title, "数据窗口 d_t_grid 不能更新数据库", rt::ui::Icon::StopSign});
    EXPECT_EQ(ds.update(), -1);
}

}  // namespace
