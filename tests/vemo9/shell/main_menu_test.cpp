// The main menu: its items in order with their texts, what each one opens, the help item and
// the exit; the help lookup behind the help item.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/function_registry.h"
#include "runtime/ui/menu.h"
#include "tests/support/app_fixture.h"
#include "vemo9/shell/f_open_title.h"

namespace {

using rt::ui::Window;
using rt::ui::WindowKind;
using vemo9test::AppRun;

// A management organisation's frame, where every item but `m_` is shown.
void open_full_frame(AppRun& r) {
    r.register_as("1");
    r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
}

// One row per item, drop-down items after their top-level item: name, caption, microhelp,
// toolbar text.
struct ItemRow {
    const char* name;
    const char* caption;
    const char* microhelp;
    const char* toolbar;
};
const std::vector<ItemRow> menu_table = {
    {"m_glrz", "用户管理", "用户管理", "用户注册"},
    {"m_6", "用户注册", "", ""},
    {"m_5", "导入用户注册信息", "", ""},
    {"m_导出用户注册信息", "导出用户注册信息", "", ""},
    {"m_vuzo", "数据处理", "数据处理", "数据处理"},
    {"m_vuzo_outcome", "科技成果", "", ""},
    {"m_vuzo_unit", "单位信息", "", ""},
    {"m_sjdr", "数据导入", "数据导入", "数据导入"},
    {"m_sjdc", "数据导出", "数据导出", "数据导出"},
    {"m_cx", "数据查询", "数据查询", "查询"},
    {"m_bbtj", "年度统计", "年度统计", "年度统计"},
    {"m_xtwh", "系统维护", "系统维护", "系统维护"},
    {"m_csh", "初始化", "", ""},
    {"m_-4", "-", "", ""},
    {"m_9", "建立单位库", "", ""},
    {"m_-3", "-", "", ""},
    {"m_sjbf", "数据备份", "", ""},
    {"m_1", "数据恢复", "", ""},
    {"m_-1", "-", "", ""},
    {"m_4", "上报文件改名", "", ""},
    {"m_-", "-", "", ""},
    {"m_2", "数据整理", "", ""},
    {"m_清理数据库日志", "清理数据库日志", "", ""},
    {"m_-2", "-", "", ""},
    {"m_7", "更新代码表", "", ""},
    {"m_8", "定义课题来源二级分类", "", ""},
    {"m_-0", "-", "", ""},
    {"m_删除空记录", "删除空记录", "", ""},
    {"m_", "设置帮助信息", "", ""},
    {"m_help", "帮助", "查询", "帮助"},
    {"m_exit", "退出", "退出", "退出"},
};

TEST(MainMenu, ItemsInOrderWithTheirTexts) {
    AppRun r;
    open_full_frame(r);
    std::vector<const rt::ui::MenuItem*> items;
    auto walk = [&](auto& self, const rt::ui::MenuItem& parent) -> void {
        for (const auto& item : parent.items()) {
            items.push_back(item.get());
            self(self, *item);
        }
    };
    auto& menu = *r.s.get("w_main").menu();
    EXPECT_EQ(menu.name(), "m_main");
    walk(walk, menu);
    ASSERT_EQ(items.size(), menu_table.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(menu_table[i].name);
        EXPECT_EQ(items[i]->name(), menu_table[i].name);
        EXPECT_EQ(items[i]->caption(), menu_table[i].caption);
        EXPECT_EQ(items[i]->microhelp(), menu_table[i].microhelp);
        EXPECT_EQ(items[i]->toolbar_text(), menu_table[i].toolbar);
        EXPECT_EQ(items[i]->toolbar_picture(), "");
        EXPECT_EQ(items[i]->visible(), items[i]->name() != "m_");
    }
    EXPECT_EQ(menu.item("m_help").items().size(), 0u);
    EXPECT_EQ(menu.item("m_glrz").items().size(), 3u);
    EXPECT_EQ(menu.item("m_xtwh").items().size(), 17u);
    r.d.highlight("m_help");
    EXPECT_EQ(r.s.get("w_main").status_text(), "查询");
}

TEST(MainMenu, EachItemOpensItsWindowModally) {
    struct Opens {
        const char* item;
        const char* window;
        const char* parm;                // what the window is opened with; nullptr: nothing
        const char* close = "cb_close";  // the button that closes it
    };
    const Opens table[] = {
        {"m_6", "w_glrz", nullptr, "cb_exit1"},
        {"m_5", "w_jgmdr", nullptr, "cb_2"},
        {"m_导出用户注册信息", "w_gljgdc", nullptr, "cb_4"},
        {"m_vuzo_outcome", "w_vuzo", nullptr, "cb_exit"},
        {"m_vuzo_unit", "w_unit", nullptr, "cb_exit"},
        {"m_sjdr", "w_sjdr_copy", nullptr, "cb_2"},
        {"m_sjdc", "w_sjdc", nullptr, "cb_exit"},
        {"m_cx", "w_query", nullptr, "cb_exit"},
        {"m_bbtj", "w_tjbb", nullptr, "cb_exit"},
        {"m_csh", "w_ini", nullptr, "cb_3"},
        {"m_sjbf", "w_pwinput1", nullptr, "cb_2"},
        {"m_1", "w_pwinput", nullptr, "cb_2"},
        {"m_4", "w_rename", nullptr, "cb_2"},
        {"m_2", "w_sjzl", nullptr, "cb_exit"},
        {"m_7", "w_syst_import", nullptr, "cb_2"},
        {"m_8", "w_dfjhxx", nullptr, "cb_exit"},
    };
    AppRun r;
    open_full_frame(r);
    for (const auto& o : table) {
        SCOPED_TRACE(o.item);
        bool handled = false;
        r.d.expect_window(o.window, [&](Window& w) {
            handled = true;
            EXPECT_EQ(w.kind(), WindowKind::Response);
            if (o.parm)
                EXPECT_EQ(w.parm().text(), o.parm);
            else
                EXPECT_TRUE(w.parm().is_null());
            // A stand-in names the part of the system it stands for.
            if (std::string_view(o.close) == "cb_close") {
                EXPECT_NE(r.d.at(o.window).text("st_1"), "");
            }
            r.d.at(o.window).click(o.close);
        });
        r.d.menu(o.item);
        EXPECT_TRUE(handled);
        EXPECT_EQ(r.s.active_window(), &r.s.get("w_main"));
    }
    // The toolbar entry of a top-level item does what the item does.
    r.d.expect_window("w_query", [&](Window&) { r.d.at("w_query").click("cb_exit"); });
    r.d.toolbar("m_cx");
}

TEST(MainMenu, TheHelpTextEditorIsHiddenAndAPopup) {
    AppRun r;
    open_full_frame(r);
    EXPECT_THROW(r.d.menu("m_"), rt::ui::DriverError);
    // Only a script could reach it: it opens beside the frame and the item returns at once.
    r.s.user_action([&] { r.s.get("w_main").menu()->item("m_").clicked.trigger(); });
    ASSERT_TRUE(r.s.is_valid("w_help_input"));
    EXPECT_EQ(r.s.get("w_help_input").kind(), WindowKind::Popup);
    r.d.at("w_help_input").click("cb_close");
    EXPECT_FALSE(r.s.is_valid("w_help_input"));
}

TEST(MainMenu, HelpShowsTheFramesHelpText) {
    AppRun r;
    open_full_frame(r);
    std::string text = r.value("select help from window_h_t where windowname = 'w_main'").text();
    ASSERT_FALSE(text.empty());
    auto expect_help = [&](const std::string& want) {
        r.d.expect_window("w_help", [&, want](Window&) {
            EXPECT_EQ(r.d.at("w_help").text("mle_1"), want);
            r.d.at("w_help").click("cb_1");
        });
        r.d.menu("m_help");
    };
    expect_help(text);

    // No text for the frame: an empty help window, not the text of an earlier lookup.
    r.sql("delete from window_h_t where windowname = 'w_main'");
    r.app.v_help = "帮助文字";
    expect_help("");
    EXPECT_EQ(r.app.v_help, "");
}

TEST(MainMenu, ExitDisconnectsAndEndsTheRun) {
    for (bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "already disconnected");
        AppRun r;
        open_full_frame(r);
        if (!connected) r.app.sqlca.disconnect();
        r.d.menu("m_exit");
        EXPECT_FALSE(r.app.sqlca.connected());
        EXPECT_TRUE(r.s.open_windows().empty());
    }
}

TEST(HelpLookup, ReadsTitleAndTextOfTheExactKey) {
    AppRun r;
    r.sql(
        "insert into window_h_t (windowname, title, help) values ('w_x', '标题', "
        "'第一行\n第二行')");
    r.sql("insert into window_h_t (windowname, title, help) values ('w_y', null, 'y')");
    r.start();
    struct Case {
        const char* key;
        const char* title;
        const char* help;
    };
    const Case cases[] = {
        {"w_x", "标题", "第一行\n第二行"}, {"w_x ", "旧标题", "旧文字"},  // the key is not trimmed
        {"W_X", "旧标题", "旧文字"},                                      // letter case counts
        {"w_none", "旧标题", "旧文字"},    {"w_y", "", "y"},  // a null title reads as empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        r.app.v_title = "旧标题";
        r.app.v_help = "旧文字";
        vemo9::f_open_title(r.s, c.key);
        EXPECT_EQ(r.app.v_title, c.title);
        EXPECT_EQ(r.app.v_help, c.help);
    }
    // The other library reaches it by name.
    r.app.v_help = "";
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(r.s, "w_y");
    EXPECT_EQ(r.app.v_help, "y");
    // A failing lookup leaves both as they were.
    r.app.sqlca.disconnect();
    r.app.v_title = "旧标题";
    vemo9::f_open_title(r.s, "w_x");
    EXPECT_EQ(r.app.v_title, "旧标题");
    r.d.at("w_login").click("p_4");
}

}  // namespace
