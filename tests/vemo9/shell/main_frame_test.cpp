// The main frame's menu rules, in its open event and each time it becomes active again: by
// whether a registration row exists and by gs_usertype ("1" full menu; any other value or
// null the reduced one); items the rules leave unchanged keep their last state.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ui/menu.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::ui::Window;
using vemo9test::AppRun;

// The items the rules touch, and what each column of the rules does to them: S shown, H
// hidden, U unchanged.
const std::vector<std::string> rule_items = {"m_glrz", "m_5",         "m_导出用户注册信息",
                                             "m_vuzo", "m_vuzo_unit", "m_sjdr",
                                             "m_sjdc", "m_cx",        "m_bbtj",
                                             "m_xtwh", "m_9",         "m_4",
                                             "m_8",    "m_-3",        "m_-1",
                                             "m_help", "m_exit"};
const std::string no_row = "SHHHUHHHHHUUUUUSS";
const std::string full = "SSSSSSSSSSSSSSSSS";
const std::string reduced = "SHHSHSSSHSHHHHHSS";

using Visibility = std::map<std::string, bool>;

// Every item of the frame's menu: visible, and for a top-level item its toolbar entry too.
Visibility visibility(AppRun& r) {
    Visibility out;
    auto& menu = *r.s.get("w_main").menu();
    auto walk = [&](auto& self, const rt::ui::MenuItem& parent) -> void {
        for (const auto& item : parent.items()) {
            out[item->name()] = item->visible();
            if (&parent == &menu) {
                EXPECT_EQ(item->toolbar_visible(), item->visible()) << item->name();
            }
            self(self, *item);
        }
    };
    walk(walk, menu);
    return out;
}

// What the rules of `column` make of the menu `before`.
Visibility after_rules(Visibility before, const std::string& column) {
    for (std::size_t i = 0; i < rule_items.size(); ++i)
        if (column[i] != 'U') before.at(rule_items[i]) = column[i] == 'S';
    return before;
}

// The menu as created: everything visible except the help-text editor's item.
Visibility as_created(AppRun& r) {
    Visibility v = visibility(r);
    for (auto& [name, visible] : v)
        visible = name != "m_";
    return v;
}

// Opens a response window from the menu whose handler runs `meanwhile`, so the frame
// becomes active again when it closes. `pending`: nothing was registered when it opened.
void while_a_window_is_open(AppRun& r, std::function<void()> meanwhile, bool pending = false) {
    r.d.expect_window("w_glrz", [&r, meanwhile, pending](Window&) {
        meanwhile();
        r.exit_registration(pending);
    });
    r.d.menu("m_6");
}

TEST(MainFrame, MenuByRegistrationAndType) {
    struct Case {
        const char* what;
        std::optional<std::optional<std::string>> registration;  // nullopt: no row
        const std::string& column;
    };
    const Case cases[] = {
        {"management organisation", std::optional<std::string>("1"), full},
        {"completing unit", std::optional<std::string>("2"), reduced},
        {"another type", std::optional<std::string>("7"), reduced},
        {"row without type", std::optional<std::string>(), reduced},
        {"no registration row", std::nullopt, no_row},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        if (c.registration) r.register_as(*c.registration);
        if (!c.registration || !*c.registration)  // gs_usertype stays null
            r.d.expect_window("w_glrz", [&](Window&) {
                // The rules ran before the registration window opened.
                EXPECT_EQ(visibility(r), after_rules(as_created(r), c.column));
                r.exit_registration(!c.registration);
            });
        r.start_and_log_in();
        ASSERT_TRUE(r.s.is_valid("w_main"));
        Visibility expected = after_rules(as_created(r), c.column);
        EXPECT_EQ(visibility(r), expected);

        // Re-applied after any response window opened from the menu closes.
        while_a_window_is_open(
            r, [] {}, !c.registration);
        EXPECT_EQ(visibility(r), expected);
    }
}

TEST(MainFrame, ARegistrationSavedMeanwhileShowsItsMenu) {
    AppRun r;
    r.d.expect_window("w_glrz", [&](Window& w) {
        EXPECT_EQ(w.parm().text(), "2");
        r.register_as("1");  // what the registration window's save does
        r.app.gs_usertype = "1";
        r.exit_registration(true);
    });
    r.start_and_log_in();
    EXPECT_EQ(visibility(r), after_rules(as_created(r), full));
}

TEST(MainFrame, RowDeletedWhileOpenHidesAllButRegistrationHelpAndExit) {
    AppRun r;
    r.register_as("2");
    r.start_and_log_in();
    Visibility before = visibility(r);
    ASSERT_EQ(before, after_rules(as_created(r), reduced));
    while_a_window_is_open(r, [&] { r.unregister(); });
    // The unchanged items keep the reduced menu's state inside their hidden drop-downs.
    Visibility now = visibility(r);
    EXPECT_EQ(now, after_rules(before, no_row));
    EXPECT_FALSE(now.at("m_vuzo_unit"));
    EXPECT_FALSE(now.at("m_9"));
    EXPECT_TRUE(now.at("m_6"));
}

TEST(MainFrame, AFailedCountCountsAsRegistered) {
    AppRun r;
    r.register_as("2");
    r.start_and_log_in();
    while_a_window_is_open(r, [&] { r.sql("drop table userid"); });
    EXPECT_EQ(visibility(r), after_rules(as_created(r), reduced));
}

}  // namespace
