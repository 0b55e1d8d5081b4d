// Menus of a main frame: items named by any text, separators, an item created invisible,
// visibility and toolbar visibility set by name, microhelp in the status line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/ui/menu.h"
#include "runtime/ui/window_registry.h"
#include "tests/runtime/ui/ui_fixture.h"

using namespace rt::ui;
using testing::ElementsAre;

namespace {

// The items are added by the member initializers, so m_glrz must stay declared before the items
// added to it. Scripts and the driver find an item by its name text, which may differ from the
// member: m_sep is found as "m_-3".
class m_t_main : public Menu {
  public:
    explicit m_t_main(Window& w) : Menu(w, "m_t_main") {}
    MenuItem& m_glrz = add({.name = "m_glrz",
                            .caption = "用户管理",
                            .microhelp = "用户管理",
                            .toolbar_text = "用户注册"});
    MenuItem& m_6 = m_glrz.add({.name = "m_6", .caption = "用户注册"});
    // The caption "-" is what makes this item a separator.
    MenuItem& m_sep = m_glrz.add({.name = "m_-3", .caption = "-"});
    MenuItem& m_export = m_glrz.add({.name = "m_导出用户注册信息", .caption = "导出用户注册信息"});
    MenuItem& m_hidden = m_glrz.add({.name = "m_", .caption = "设置帮助信息", .visible = false});
    MenuItem& m_exit = add({.name = "m_exit",
                            .caption = "退出",
                            .microhelp = "退出",
                            .toolbar_text = "退出",
                            .toolbar_picture = "Exit!"});
};

class w_t_frame : public uitest::LoggingWindow {
  public:
    explicit w_t_frame(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Main);
        title("国家澄录系统（v9.0）");
        // Runs at opening too, when ib_full is still false, so both items start out hidden.
        activate = [this] {
            menu()->item("m_导出用户注册信息").visible(ib_full);
            menu()->item("m_-3").visible(ib_full);
        };
        m_main.m_export.clicked = [this] { note("export"); };
        m_main.m_exit.clicked = [this] { close(); };
    }
    m_t_main m_main{*this};
    bool ib_full = false;
};
RT_WINDOW(w_t_frame);

using MenuTest = uitest::UiTest;

TEST_F(MenuTest, ItemsAreShownAndHiddenByName) {
    s.open("w_t_frame");
    auto& w = *s.find<w_t_frame>("w_t_frame");
    EXPECT_FALSE(w.m_main.m_export.visible());
    EXPECT_FALSE(w.m_main.m_sep.visible());
    EXPECT_TRUE(w.m_main.m_sep.separator());
    EXPECT_FALSE(w.m_main.m_hidden.visible());  // created invisible
    // The driver refuses an item the user could not see by throwing, not by adding to the
    // collected failures.
    EXPECT_THROW(d.menu("m_导出用户注册信息"), DriverError);
    EXPECT_THROW(d.menu("m_"), DriverError);

    w.ib_full = true;
    // Changing ib_full does nothing by itself; the activate script has to run again to apply it.
    w.activate.trigger();
    d.menu("m_导出用户注册信息");
    EXPECT_THAT(log(), ElementsAre("export"));

    w.m_main.m_glrz.visible(false);  // hiding an item hides the items below it
    // Nothing was set on m_6 itself: shown() also takes the item above it into account.
    EXPECT_FALSE(w.m_main.m_6.shown());
    EXPECT_THROW(d.menu("m_6"), DriverError);
    EXPECT_THROW(w.m_main.item("m_nothing"), rt::ScriptError);
}

TEST_F(MenuTest, ToolbarAndMicrohelp) {
    s.open("w_t_frame");
    auto& w = *s.find<w_t_frame>("w_t_frame");
    w.status_text("就绪");  // the script's microhelp rests under the highlighted item's
    d.highlight("m_glrz");
    EXPECT_EQ(w.status_text(), "用户管理");
    // Goes underneath while m_glrz is highlighted and comes to light at unhighlight(), in place of
    // the earlier text.
    w.status_text("正在统计");
    EXPECT_EQ(w.status_text(), "用户管理");
    d.unhighlight();
    EXPECT_EQ(w.status_text(), "正在统计");
    w.m_main.m_exit.toolbar_visible(false);
    EXPECT_THROW(d.toolbar("m_exit"), DriverError);
    w.m_main.m_exit.toolbar_visible(true);
    // The toolbar button runs the item's clicked script, which closes the frame.
    d.toolbar("m_exit");
    EXPECT_FALSE(s.is_valid("w_t_frame"));
}

}  // namespace
