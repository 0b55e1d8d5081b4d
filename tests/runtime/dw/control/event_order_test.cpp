// The order of the DataWindow's events when the user moves the focus: clicked runs before the
// row moves, the pending edit of the old cell is validated next (a refusal ends the move),
// then rowfocuschanged and itemfocuschanged; keyboard moves run the same without clicked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "control_fixture.h"

using namespace dwctltest;
using rt::ui::Key;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

struct Ctx {
    w_t_grid& w;
    rt::dw::DataWindowActions& dw;
    rt::ui::TestDriver& d;
    rt::ui::Session& s;
};

struct Case {
    const char* name;
    std::function<void(Ctx&)> before;  // not logged
    std::function<void(Ctx&)> act;
    std::vector<std::string> events;
    long row;  // the current cell afterwards
    const char* column;
    const char* box = nullptr;  // the refusal that the act shows
};

void none(Ctx&) {}
auto typed(const char* text) {
    return [text](Ctx& c) { c.dw.type(1, "code", text); };
}
auto at(long row, const char* column) {
    return [row, column](Ctx& c) { c.dw.click(row, column); };
}
auto click(long row, const char* object) {
    return [row, object](Ctx& c) { c.dw.click(row, object); };
}
auto press(Key k) {
    return [k](Ctx& c) { c.dw.key(k); };
}

using GridEvents = GridTest;

TEST_F(GridEvents, FollowTheOrderOfAClickOrAKeyMove) {
    const Case cases[] = {
        {"click another row",
         none,
         click(2, "name"),
         {"clicked(2,name)", "rowfocuschanged(2)", "itemfocuschanged(2,name)"},
         2,
         "name"},
        {"click into the grid from another control",
         [](Ctx& c) { c.d.focus("sle_1"); },
         click(2, "name"),
         {"getfocus", "clicked(2,name)", "rowfocuschanged(2)", "itemfocuschanged(2,name)"},
         2,
         "name"},
        {"click another row with a valid edit",
         typed("004"),
         click(2, "name"),
         {"clicked(2,name)", "itemchanged(1,code,004)", "rowfocuschanged(2)",
          "itemfocuschanged(2,name)"},
         2,
         "name"},
        {"click another row with a refused edit",
         typed("12"),
         click(2, "name"),
         {"clicked(2,name)", "itemerror(1,code,12)"},
         1,
         "code",
         "代码必须为三位！"},
        {"click another column of the row",
         none,
         click(1, "name"),
         {"clicked(1,name)", "itemfocuschanged(1,name)"},
         1,
         "name"},
        {"click a heading", none, click(0, "name_t"), {"clicked(0,name_t)"}, 1, "code"},
        {"click below the rows",
         none,
         click(0, "datawindow"),
         {"clicked(0,datawindow)"},
         1,
         "code"},
        {"click a cell protected in its row: the row moves, the column stays",
         none,
         click(3, "name"),
         {"clicked(3,name)", "rowfocuschanged(3)", "itemfocuschanged(3,code)"},
         3,
         "code"},
        {"click a column outside the tab order",
         none,
         click(2, "qty"),
         {"clicked(2,qty)", "rowfocuschanged(2)", "itemfocuschanged(2,code)"},
         2,
         "code"},
        {"Tab with a valid edit",
         typed("004"),
         press(Key::Tab),
         {"itemchanged(1,code,004)", "itemfocuschanged(1,name)"},
         1,
         "name"},
        {"Tab with a refused edit",
         typed("12"),
         press(Key::Tab),
         {"itemerror(1,code,12)"},
         1,
         "code",
         "代码必须为三位！"},
        {"Tab from the last column goes to the next row",
         at(1, "memo"),
         press(Key::Tab),
         {"rowfocuschanged(2)", "itemfocuschanged(2,code)"},
         2,
         "code"},
        {"Shift+Tab from the first column goes back a row",
         at(2, "code"),
         [](Ctx& c) {
             c.s.keys_held({Key::Shift});
             c.dw.tab();
             c.s.keys_held({});
         },
         {"rowfocuschanged(1)", "itemfocuschanged(1,memo)"},
         1,
         "memo"},
        {"Tab passes over a cell protected in its row",
         at(3, "code"),
         press(Key::Tab),
         {"itemfocuschanged(3,flag)"},
         3,
         "flag"},
        {"Tab in the last cell stays", at(3, "memo"), press(Key::Tab), {}, 3, "memo"},
        {"Enter moves to the same column of the next row",
         typed("004"),
         press(Key::Enter),
         {"itemchanged(1,code,004)", "rowfocuschanged(2)", "itemfocuschanged(2,code)"},
         2,
         "code"},
        {"Enter turned into Tab by the Enter notification",
         [](Ctx& c) {
             c.w.enter_as_tab = true;
             c.dw.type(1, "code", "004");
         },
         press(Key::Enter),
         {"processenter", "itemchanged(1,code,004)", "itemfocuschanged(1,name)"},
         1,
         "name"},
        {"Enter with a refused edit",
         typed("12"),
         press(Key::Enter),
         {"itemerror(1,code,12)"},
         1,
         "code",
         "代码必须为三位！"},
        {"Down arrow",
         none,
         press(Key::Down),
         {"rowfocuschanged(2)", "itemfocuschanged(2,code)"},
         2,
         "code"},
        {"Down arrow with a refused edit",
         typed("12"),
         press(Key::Down),
         {"itemerror(1,code,12)"},
         1,
         "code",
         "代码必须为三位！"},
        {"Up arrow on the first row", none, press(Key::Up), {}, 1, "code"},
        {"Up arrow",
         at(3, "flag"),
         press(Key::Up),
         {"rowfocuschanged(2)", "itemfocuschanged(2,flag)"},
         2,
         "flag"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        w_t_grid& w = open();
        Ctx c{w, dw, d, s};
        k.before(c);
        log().clear();
        if (k.box) d.expect_box(refusal(k.box));
        k.act(c);
        EXPECT_THAT(log(), ElementsAreArray(k.events));
        EXPECT_EQ(w.dw_1.get_row(), k.row);
        EXPECT_EQ(w.dw_1.get_column_name(), k.column);
        d.finish();
        EXPECT_THAT(failures, IsEmpty());
        failures.clear();
        w.close();
    }
}

}  // namespace
