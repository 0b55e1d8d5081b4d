// The plan-class editor: the plans it offers, the numbering of a plan's classes at a save,
// the question before records lose the class they name, unsaved changes, and the save as one
// transaction with the copies of the classes in ktly_gjjh.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "runtime/dw/control/driver_actions.h"
#include "tests/vemo9/maintenance/plan_class_fixture.h"
#include "vemo9/maintenance/w_dfjhxx.h"

namespace {

using plantest::AppRun;
using rt::dw::DataWindowActions;
using rt::ui::Buttons;
using rt::ui::DriverActions;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using rt::ui::Window;

const char* unsaved = "数据窗中有尚未存盘的信息，是否存盘？";

ExpectedBox unsaved_question(int answer) {
    return {"系统信息", unsaved, Icon::Question, Buttons::YesNo, answer, 2};
}

ExpectedBox records_question(int records, int answer) {
    return {
        "系统信息",     "存盘将改变" + std::to_string(records) + "条成果所用的二级分类，是否继续？",
        Icon::Question, Buttons::YesNo,
        answer,         2};
}

// The editor as the user sees it, with the plan 国际合作 (07) chosen.
struct Editor {
    AppRun& r;
    DriverActions w;
    DataWindowActions dw;
    vemo9::w_dfjhxx& window;

    void choose(const std::string& plan) { w.choose("ddlb_1", plan); }
    void remove(long row) {
        dw.click(row, "xxmc");
        w.click("cb_del");
    }
    void add(const std::optional<std::string>& name) {
        w.click("cb_add");
        if (name) {
            ASSERT_TRUE(dw.type(window.dw_1.row_count(), "xxmc", *name));
        }
    }
    std::string grid() const { return plantest::grid(window.dw_1); }
};

// Opens the editor from the menu and runs `work` on it; `work` leaves it open or closed.
void with_editor(AppRun& r, const std::function<void(Editor&)>& work) {
    r.d.expect_window("w_dfjhxx", [&](Window&) {
        Editor e{r, r.d.at("w_dfjhxx"), DataWindowActions(r.d.at("w_dfjhxx"), "dw_1"),
                 *r.s.find<vemo9::w_dfjhxx>("w_dfjhxx")};
        work(e);
        if (r.s.is_valid("w_dfjhxx")) e.w.click("cb_exit");
    });
    r.d.menu("m_8");
}

// Plan 07 with 071 甲, 072 乙, 073 丙; plan 03 with 031 地; another list of ktly_gjjh.
void store_classes(AppRun& r) {
    plantest::add_class(r, "07", "071", "甲");
    plantest::add_class(r, "07", "072", "乙");
    plantest::add_class(r, "07", "073", "丙");
    plantest::add_class(r, "03", "031", "地");
    r.sql("INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('item_126', '91', '别的代码')");
    r.sql("INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('item_41_1', '999', '旧副本')");
}

TEST(PlanClassEditor, SavesNumberTheClassesOfThePlanByTheirPlaces) {
    struct Case {
        const char* what;
        const char* record;  // the class a record names, or nullptr
        std::function<void(Editor&)> edit;
        std::optional<ExpectedBox> question;  // before the save writes
        const char* grid_after;               // the grid after the save
        const char* plan_after;               // plan 07 as stored afterwards
    };
    const Case cases[] = {
        {"the first deleted, a record naming 073, Yes", "073", [](Editor& e) { e.remove(1); },
         records_question(1, 1), "071=乙;072=丙", "07:071=乙;07:072=丙"},
        {"the first deleted, a record naming 073, No", "073", [](Editor& e) { e.remove(1); },
         records_question(1, 2), "072=乙;073=丙", "07:071=甲;07:072=乙;07:073=丙"},
        {"the first deleted, no record", nullptr, [](Editor& e) { e.remove(1); }, std::nullopt,
         "071=乙;072=丙", "07:071=乙;07:072=丙"},
        {"the second deleted and a class added", nullptr,
         [](Editor& e) {
             e.remove(2);
             e.add("丁");
             // The new class takes the code of the last one until the save.
             EXPECT_EQ(e.window.dw_1.get_item(3, "item_41_1").to_text(), "073");
         },
         std::nullopt, "071=甲;072=丙;073=丁", "07:071=甲;07:072=丙;07:073=丁"},
        {"classes added without a name or with blanks only", nullptr,
         [](Editor& e) {
             e.add(std::nullopt);
             e.add("   ");
             e.add("戊");
         },
         std::nullopt, "071=甲;072=乙;073=丙;074=戊", "07:071=甲;07:072=乙;07:073=丙;07:074=戊"},
        {"a stored name emptied drops the class", "072",
         [](Editor& e) { ASSERT_TRUE(e.dw.type(2, "xxmc", " ")); }, records_question(1, 1),
         "071=甲;072=丙", "07:071=甲;07:072=丙"},
        {"a name changed under its code asks nothing", "072",
         [](Editor& e) { ASSERT_TRUE(e.dw.type(2, "xxmc", "乙二")); }, std::nullopt,
         "071=甲;072=乙二;073=丙", "07:071=甲;07:072=乙二;07:073=丙"},
        {"nothing changed", "071", [](Editor&) {}, std::nullopt, "071=甲;072=乙;073=丙",
         "07:071=甲;07:072=乙;07:073=丙"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        plantest::log_in_as_management(r);
        store_classes(r);
        if (c.record) plantest::add_record(r, "2024000001", c.record);
        plantest::add_record(r, "2024000002", "031");  // another plan's class
        const bool declined = c.question && c.question->answer == 2;
        with_editor(r, [&](Editor& e) {
            e.choose("国际合作");
            EXPECT_EQ(e.grid(), "071=甲;072=乙;073=丙");
            c.edit(e);
            if (c.question) r.d.expect_box(*c.question);
            e.w.click("cb_save");
            EXPECT_EQ(e.grid(), c.grid_after);
            EXPECT_EQ(e.window.l_tag, declined ? 1 : 0);
            if (declined) r.d.expect_box(unsaved_question(2));
        });
        EXPECT_EQ(plantest::classes(r), std::string("03:031=地;") + c.plan_after);
        EXPECT_EQ(plantest::copies(r, "item_126"), "91=别的代码");
        if (declined)
            EXPECT_EQ(plantest::copies(r), "999=旧副本");
        else
            EXPECT_EQ(plantest::copies(r), plantest::classes_as_copies(r));
        // Records keep the codes they carry.
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo WHERE item_41_1 IS NULL").to_text(), "0");
    }
}

TEST(PlanClassEditor, ReadsTheClassesOfAPlanInTheOrderOfTheirPlaces) {
    AppRun r;
    plantest::log_in_as_management(r);
    for (const char* code : {"0710", "073", "071", "072"})
        plantest::add_class(r, "07", code, std::string("类") + code);
    with_editor(r, [&](Editor& e) {
        e.choose("国际合作");
        EXPECT_EQ(e.grid(), "071=类071;072=类072;073=类073;0710=类0710");
        e.w.click("cb_save");
    });
    EXPECT_EQ(plantest::classes(r), "07:071=类071;07:072=类072;07:073=类073;07:074=类0710");
}

TEST(PlanClassEditor, UnsavedChangesAreOfferedForTheirOwnPlan) {
    struct Case {
        const char* what;
        std::function<void(Editor&)> change;
        std::function<void(Editor&)> leave;  // the step that asks
        int answer;
        const char* plan_after;
    };
    auto exit = [](Editor& e) { e.w.click("cb_exit"); };
    auto other_plan = [](Editor& e) {
        e.choose("地方计划");
        EXPECT_EQ(e.grid(), "031=地");
        EXPECT_EQ(e.window.dfjh, "03");
    };
    auto typed = [](Editor& e) { ASSERT_TRUE(e.dw.type(1, "xxmc", "甲改")); };
    auto added = [](Editor& e) { e.add("丁"); };
    const Case cases[] = {
        {"a typed name, then 退出, Yes", typed, exit, 1, "07:071=甲改;07:072=乙;07:073=丙"},
        {"a typed name, then 退出, No", typed, exit, 2, "07:071=甲;07:072=乙;07:073=丙"},
        {"a typed name, then another plan, Yes", typed, other_plan, 1,
         "07:071=甲改;07:072=乙;07:073=丙"},
        {"an added class, then another plan, No", added, other_plan, 2,
         "07:071=甲;07:072=乙;07:073=丙"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        plantest::log_in_as_management(r);
        store_classes(r);
        with_editor(r, [&](Editor& e) {
            e.choose("国际合作");
            c.change(e);
            r.d.expect_box(unsaved_question(c.answer));
            c.leave(e);
            // After No the change is still unsaved: 退出 asks again.
            if (r.s.is_valid("w_dfjhxx")) {
                EXPECT_EQ(e.window.l_tag, c.answer == 1 ? 0 : 1);
                if (c.answer == 2) r.d.expect_box(unsaved_question(2));
            }
        });
        EXPECT_EQ(plantest::classes(r), std::string("03:031=地;") + c.plan_after);
    }
}

// The package file holds names as stored, one row a line: a name with a tab or a line end is
// refused as it is entered, one with quotes is taken.
TEST(PlanClassEditor, RefusesANameThePackageCannotCarryWhenItIsEntered) {
    const ExpectedBox refused{
        "系统提示信息",
        "名称中不能含有制表符、回车或换行：导出的'地方课题来源二级分类'文件容纳不下",
        Icon::Exclamation};
    for (const char* name : {"甲\t乙", "甲\r\n乙", "甲\n"}) {
        SCOPED_TRACE(name);
        AppRun r;
        plantest::log_in_as_management(r);
        store_classes(r);
        with_editor(r, [&](Editor& e) {
            e.choose("国际合作");
            ASSERT_TRUE(e.dw.type(1, "xxmc", name));
            r.d.expect_box(refused);
            e.dw.tab();
            EXPECT_EQ(e.window.dw_1.get_item(1, "xxmc").to_text(), "甲");
            EXPECT_EQ(e.window.dw_1.get_column_name(), "xxmc");
            EXPECT_EQ(e.window.l_tag, 0);
            ASSERT_TRUE(e.dw.type(1, "xxmc", "\"甲\"乙"));
            e.w.click("cb_save");
        });
        EXPECT_EQ(plantest::classes(r), "03:031=地;07:071=\"甲\"乙;07:072=乙;07:073=丙");
    }
}

TEST(PlanClassEditor, AFailedSaveChangesNeitherTable) {
    AppRun r;
    plantest::log_in_as_management(r);
    store_classes(r);
    const std::string classes = plantest::classes(r);
    // The grid's write succeeds; the copies are refused after it.
    r.sql(
        "CREATE TRIGGER refuse_copy BEFORE INSERT ON ktly_gjjh BEGIN "
        "SELECT raise(abort, '副本被拒绝'); END");
    with_editor(r, [&](Editor& e) {
        e.choose("国际合作");
        e.remove(1);
        r.d.expect_box({"系统信息", "数据存盘失败!\n副本被拒绝", Icon::Exclamation});
        e.w.click("cb_save");
        EXPECT_EQ(e.window.l_tag, 1);
        EXPECT_EQ(plantest::classes(r), classes);
        EXPECT_EQ(plantest::copies(r), "999=旧副本");
        // Once the copies are accepted the same save goes through.
        r.sql("DROP TRIGGER refuse_copy");
        e.w.click("cb_save");
        EXPECT_EQ(e.window.l_tag, 0);
    });
    EXPECT_EQ(plantest::classes(r), "03:031=地;07:071=乙;07:072=丙");
    EXPECT_EQ(plantest::copies(r), plantest::classes_as_copies(r));
}

TEST(PlanClassEditor, OffersThePlansThatTakeClasses) {
    AppRun r;
    plantest::log_in_as_management(r);
    r.sql("INSERT INTO zdxx (zddm, xxdm, xxmc) VALUES ('item_126', '20', '*停用计划')");
    r.sql("INSERT INTO zdxx (zddm, xxdm, xxmc) VALUES ('item_126', '21', '省/市计划')");
    plantest::add_class(r, "21", "211", "省市一类");
    with_editor(r, [&](Editor& e) {
        auto& list = e.w.control<rt::ui::DropDownListBox>("ddlb_1");
        EXPECT_EQ(list.selected_index(), 0);
        std::vector<std::string> names;
        for (const auto& item : list.items())
            names.push_back(item.text.substr(0, item.text.find(' ')));
        EXPECT_EQ(std::count(names.begin(), names.end(), "国家计划"), 0);  // code 01
        EXPECT_EQ(std::count(names.begin(), names.end(), "*停用计划"), 0);
        EXPECT_EQ(list.items().size(), 10u);
        EXPECT_EQ(list.text(list.find_item("国际合作")), "国际合作" + std::string(50, ' ') + "/07");
        // Nothing to add to or save before a plan is chosen.
        r.d.expect_box({"系统提示信息", "请选择地方计划"});
        e.w.click("cb_add");
        e.w.click("cb_save");
        EXPECT_EQ(e.window.dw_1.row_count(), 0);
        // A plan whose name holds "/" shows its own classes.
        e.choose("省/市计划");
        EXPECT_EQ(e.window.dfjh, "21");
        EXPECT_EQ(e.grid(), "211=省市一类");
    });
}

}  // namespace
