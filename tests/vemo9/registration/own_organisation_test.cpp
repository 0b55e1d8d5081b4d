// Page 1 of the registration window: the own organisation, its save rules and refusals, the
// questions about unsaved changes, and the menu that follows a saved registration.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/menu.h"
#include "tests/vemo9/registration/registration_fixture.h"

namespace {

using regtest::AppRun;
using regtest::glrz;
using rt::ui::Buttons;
using rt::ui::Icon;
using rt::ui::Window;

const std::string own_changed = "'本单位属性'已做改动，希望存储所做的更新吗?";

rt::ui::ExpectedBox saved_box(std::string text) {
    return {"系统信息", std::move(text)};
}

rt::ui::ExpectedBox question(int answer) {
    return {"系统提示信息", own_changed, Icon::Exclamation, Buttons::YesNo, answer};
}

std::string item(vemo9::w_glrz& w, const char* column) {
    rt::Value v = w.dw_1.get_item(1, column);
    return v.is_null() ? "<null>" : v.text();
}

std::string stored(AppRun& r) {
    return r.value("SELECT group_concat(unit_code || '|' || unit_level) FROM userid").to_text();
}

// Runs `work` in the registration window opened from the menu; `work` closes it.
void in_registration(AppRun& r, const std::function<void(vemo9::w_glrz&)>& work) {
    r.d.expect_window("w_glrz", [&](Window&) { work(glrz(r)); });
    r.d.menu("m_6");
}

// Closes the window by "退出", declining to save what is pending.
void exit_dropping(AppRun& r) {
    r.exit_registration(glrz(r).dw_1.modified_count() > 0);
}

TEST(OwnOrganisation, SaveRules) {
    struct Case {
        const char* what;
        const char* records_under;  // two records under this code; nullptr: no records
        const char* unit;           // a subordinate unit's code; nullptr: none
        const char* code;           // typed into the form; nullptr: unchanged
        const char* level;
        std::string box;
        const char* code_after;  // the form's code and type afterwards
        const char* level_after;
        bool page_2;
        const char* jhexit;
        const char* stored_after;
    };
    const Case cases[] = {
        {"records under the stored code, another code", "110", nullptr, "120", nullptr,
         "数据库中已有该单位数据，故其代码与属性均不能修改!", "110", "1", true, "N", "110|1"},
        {"records under the stored code, another type", "110", nullptr, nullptr, "2",
         "数据库中已有该单位数据，故其代码与属性均不能修改!", "110", "1", true, "N", "110|1"},
        {"records under the stored code, both", "110", nullptr, "120", "2",
         "数据库中已有该单位数据，故其代码与属性均不能修改!", "110", "1", true, "N", "110|1"},
        {"records only under other codes, another code", "999", nullptr, "120", nullptr,
         "单位信息存储成功!", "120", "1", true, "Y", "120|1"},
        {"records only under other codes, another type", "999", nullptr, nullptr, "2",
         "数据库中已有数据，故其属性不能修改!", "110", "1", true, "N", "110|1"},
        {"a subordinate unit has the code", nullptr, "120", "120", nullptr,
         "管理机构自身代码不能与下属单位代码一致!", "120", "1", true, "N", "110|1"},
        {"a management code with a blank", nullptr, nullptr, "1 0", nullptr,
         "管理机构自身代码不要含空格和.", "1 0", "1", true, "N", "110|1"},
        {"a management code with a full stop", nullptr, nullptr, "1.0", nullptr,
         "管理机构自身代码不要含空格和.", "1.0", "1", true, "N", "110|1"},
        {"a completing unit's code becomes '.'", nullptr, nullptr, "1 0", "2", "单位信息存储成功!",
         ".", "2", false, "Y", ".|2"},
    };
    regtest::provide_f_validation();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        regtest::log_in_as_management(r);
        if (c.records_under) {
            regtest::add_record(r, "2001000001", c.records_under);
            regtest::add_record(r, "2001000002", c.records_under);
        }
        if (c.unit) regtest::add_unit(r, c.unit, "下属单位", 1);
        in_registration(r, [&](vemo9::w_glrz& w) {
            EXPECT_TRUE(w.tabpage_2.visible());
            if (c.code) w.dw_1.set_item(1, "unit_code", c.code);
            if (c.level) w.dw_1.set_item(1, "unit_level", c.level);
            r.d.expect_box(saved_box(c.box));
            r.d.at("w_glrz").click("cb_save1");
            EXPECT_EQ(item(w, "unit_code"), c.code_after);
            EXPECT_EQ(item(w, "unit_level"), c.level_after);
            EXPECT_EQ(w.tabpage_2.visible(), c.page_2);
            EXPECT_EQ(w.jhexit, c.jhexit);
            exit_dropping(r);
        });
        EXPECT_EQ(stored(r), c.stored_after);
        EXPECT_EQ(r.app.gs_usertype, c.level_after);
    }
}

// What the main frame's menu shows of the items that tell the two types apart.
std::string menu_state(AppRun& r) {
    auto& menu = *r.s.get("w_main").menu();
    std::string out;
    for (const char* name : {"m_vuzo", "m_bbtj", "m_5"})
        out += menu.item(name).visible() ? 'S' : 'H';
    return out;
}

TEST(OwnOrganisation, AFirstRegistrationTakesTheRoleChosenAtLogin) {
    regtest::provide_f_validation();
    for (bool management : {false, true}) {
        SCOPED_TRACE(management ? "management" : "completing unit");
        AppRun r;
        r.d.expect_window("w_glrz", [&](Window& w) {
            auto& g = glrz(r);
            EXPECT_EQ(w.parm().text(), management ? "1" : "2");
            ASSERT_EQ(g.dw_1.row_count(), 1);
            EXPECT_EQ(item(g, "unit_level"), management ? "1" : "2");
            EXPECT_EQ(g.tabpage_2.visible(), management);
            // The code field and its label show only for a management organisation.
            for (const char* object : {"unit_code", "uint_code_t"}) {
                int index = g.dw_1.definition().object_index(object);
                ASSERT_GE(index, 0) << object;
                EXPECT_EQ(g.dw_1.object_visible(index, 1), management) << object;
            }
            rt::dw::DataWindowActions form(r.d.at("w_glrz"), "dw_1");
            form.type(1, "unit_name", "新单位");
            if (management) form.type(1, "unit_code", "130");
            r.d.expect_box(saved_box("单位信息存储成功!"));
            r.d.at("w_glrz").click("cb_save1");
            EXPECT_EQ(r.app.gs_usertype, management ? "1" : "2");
            r.exit_registration(false);
        });
        r.start();
        auto login = r.d.at("w_login");
        if (management) {
            login.click("rb_gljg");
            login.type("sle_userpwd", vemo9test::admin_password);
        }
        login.click("p_3");
        EXPECT_EQ(stored(r), management ? "130|1" : ".|2");
        // The frame shows the menu of the saved type once the window has closed.
        EXPECT_EQ(menu_state(r), management ? "SSS" : "SHH");
    }
}

TEST(OwnOrganisation, TheFormRefusesACodeOfOtherLengthAndALetterPostcode) {
    AppRun r;
    regtest::log_in_as_management(r);
    in_registration(r, [&](vemo9::w_glrz& w) {
        rt::dw::DataWindowActions form(r.d.at("w_glrz"), "dw_1");
        r.d.expect_box({"用户注册", "单位代码必须为三位！！！", Icon::Exclamation});
        form.type(1, "unit_code", "12");
        form.tab();
        EXPECT_EQ(w.dw_1.get_column_name(), "unit_code");
        form.type(1, "unit_code", "120");
        r.d.expect_box({"用户注册", "邮政编码为数字", Icon::Exclamation});
        form.type(1, "unit_zip", "10008a");
        form.tab();
        form.type(1, "unit_zip", "100081");
        form.tab();
        EXPECT_EQ(item(w, "unit_code") + " " + item(w, "unit_zip"), "120 100081");
        // The type's list shows the names of the codes; a completing unit sees no code.
        EXPECT_EQ(form.shown(1, "unit_level"), "管理机构");
        form.choose(1, "unit_level", "成果完成单位");
        EXPECT_EQ(item(w, "unit_level"), "2");
        EXPECT_FALSE(w.dw_1.object_visible(w.dw_1.definition().object_index("unit_code"), 1));
        exit_dropping(r);
    });
}

TEST(OwnOrganisation, AManagementRegistrationAsksForTheManagementPassword) {
    regtest::provide_f_validation();
    AppRun r;
    r.register_as("2");
    r.start_and_log_in();  // a registered completing unit passes the login without a password
    ASSERT_EQ(menu_state(r), "SHH");
    in_registration(r, [&](vemo9::w_glrz& w) {
        w.dw_1.set_item(1, "unit_level", "1");
        w.dw_1.set_item(1, "unit_code", "130");
        // Cancelled: nothing is saved and the form stays as typed.
        r.d.expect_window("w_glrz_pwd", [&](Window&) { r.d.at("w_glrz_pwd").click("cb_cancel"); });
        r.d.at("w_glrz").click("cb_save1");
        EXPECT_EQ(w.jhexit, "N");
        EXPECT_EQ(stored(r), ".|2");
        // A wrong password is refused; the right one lets the save go on, once for the window.
        r.d.expect_box({"系统提示信息", "对不起，您没有使用本系统的权限。", Icon::Exclamation});
        r.d.expect_window("w_glrz_pwd", [&](Window&) {
            auto p = r.d.at("w_glrz_pwd");
            p.type("sle_userpwd", "wrong");
            p.click("cb_ok");
            p.type("sle_userpwd", vemo9test::admin_password);
            p.click("cb_ok");
        });
        r.d.expect_box(saved_box("单位信息存储成功!"));
        r.d.at("w_glrz").click("cb_save1");
        EXPECT_EQ(r.app.gs_usertype, "1");
        w.dw_1.set_item(1, "unit_name", "改名");
        r.d.expect_box(saved_box("单位信息存储成功!"));
        r.d.at("w_glrz").click("cb_save1");
        r.exit_registration(false);
    });
    EXPECT_EQ(stored(r), "130|1");
    EXPECT_EQ(menu_state(r), "SSS");
}

TEST(OwnOrganisation, ACompletingUnitWithRecordsStaysOne) {
    regtest::provide_f_validation();
    AppRun r;
    r.register_as("2");
    regtest::add_record(r, "2001000001", ".");
    regtest::add_record(r, "2001000002", ".");
    r.start_and_log_in();
    in_registration(r, [&](vemo9::w_glrz& w) {
        EXPECT_FALSE(w.tabpage_2.visible());
        w.dw_1.set_item(1, "unit_level", "1");
        w.dw_1.set_item(1, "unit_code", "130");
        r.d.expect_window("w_glrz_pwd", [&](Window&) {
            auto p = r.d.at("w_glrz_pwd");
            p.type("sle_userpwd", vemo9test::admin_password);
            p.click("cb_ok");
        });
        r.d.expect_box(saved_box("数据库中已有该单位数据，故其代码与属性均不能修改!"));
        r.d.at("w_glrz").click("cb_save1");
        // The stored type is back, and with it page 2 is hidden again.
        EXPECT_EQ(item(w, "unit_level"), "2");
        EXPECT_EQ(item(w, "unit_code"), ".");
        EXPECT_FALSE(w.tabpage_2.visible());
        exit_dropping(r);
    });
    EXPECT_EQ(stored(r), ".|2");
    EXPECT_EQ(r.app.gs_usertype, "2");
}

TEST(OwnOrganisation, UnsavedChangesAreAskedAboutOnExitAndOnLeavingThePage) {
    regtest::provide_f_validation();
    AppRun r;
    regtest::log_in_as_management(r);
    in_registration(r, [&](vemo9::w_glrz& w) {
        auto win = r.d.at("w_glrz");
        // A required field emptied: the save stops on it, the window stays.
        w.dw_1.set_item(1, "unit_name", "");
        r.d.expect_box(question(1));
        r.d.expect_box({"系统提示", "单位名称为必填项，不得为空！"});
        win.click("cb_exit1");
        EXPECT_EQ(w.jhexit, "N");
        EXPECT_EQ(w.dw_1.get_column_name(), "unit_name");

        // Leaving the page: Yes and a refused save keep page 1; No goes on and keeps the change.
        r.d.expect_box(question(1));
        r.d.expect_box({"系统提示", "单位名称为必填项，不得为空！"});
        win.select_tab("tab_1", 2);
        EXPECT_EQ(w.tab_1.selected_tab(), 1);
        r.d.expect_box(question(2));
        win.select_tab("tab_1", 2);
        EXPECT_EQ(w.tab_1.selected_tab(), 2);
        win.select_tab("tab_1", 1);
        EXPECT_EQ(item(w, "unit_name"), "");

        // A save whose write fails says so; Yes at the exit then closes the window.
        w.dw_1.set_item(1, "unit_name", "新名称");
        r.sql(
            "CREATE TRIGGER no_update BEFORE UPDATE ON userid BEGIN SELECT RAISE(ABORT, "
            "'不许修改'); END");
        r.d.expect_box(question(1));
        r.d.expect_box(saved_box("数据存盘失败!\n保存数据失败（userid 第 1 行）：不许修改"));
        win.click("cb_exit1");
    });
    EXPECT_NE(regtest::own_rows(r).find("'110','测试单位'"), std::string::npos);

    // No drops the changes; Yes with a save that succeeds closes after storing them.
    r.sql("DROP TRIGGER no_update");
    for (int answer : {2, 1}) {
        in_registration(r, [&](vemo9::w_glrz& w) {
            w.dw_1.set_item(1, "unit_name", "新名称");
            r.d.expect_box(question(answer));
            if (answer == 1) r.d.expect_box(saved_box("单位信息存储成功!"));
            r.d.at("w_glrz").click("cb_exit1");
        });
        EXPECT_NE(regtest::own_rows(r).find(answer == 1 ? "'新名称'" : "'测试单位'"),
                  std::string::npos);
    }
}

}  // namespace
