// The long-text pages of the overview editor: the summary copied into an empty bulletin
// content, and typing on a page that is at once in the row the form saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overview_fixture.h"

namespace {

using namespace overviewtest;
using rt::Value;
using vemo9_vuzo::w_single_input_cgkg;
using vemo9test::AppRun;

rt::dw::DataWindowActions page(AppRun& r, const char* dw) {
    return rt::dw::DataWindowActions(r.d.at("w_single_input_cgkg"), dw);
}

TEST(OverviewPages, TheBulletinPageTakesTheSummaryWhenItIsEmpty) {
    const Value null_text = Value::null(rt::Type::Text);
    struct Case {
        Value summary, bulletin;
        bool copied;
    };
    const std::vector<Case> cases = {
        {"简介", null_text, true}, {"简介", "", true},      {"简介", " ", false},
        {"", null_text, false},    {"", "", false},         {null_text, null_text, false},
        {null_text, "", false},    {null_text, " ", false},
    };
    AppRun r;
    start_with_records(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary.to_text() + "|" + c.bulletin.to_text());
        store(r, key_s, "item_13_1", c.summary);
        store(r, key_s, "item_13", c.bulletin);
        with_editor(r, key_s, [&](w_single_input_cgkg& w) {
            r.d.at("w_single_input_cgkg").select_tab("tab_1", 2);
            Value shown = w.dw_13.get_item(1, "item_13");
            EXPECT_EQ(shown, c.copied ? c.summary : c.bulletin);
            EXPECT_EQ(w.dw_1.get_item(1, "item_13"), shown);
            EXPECT_EQ(w.l_tag, 0);  // a copy alone is no change
        });
        // Closing without a save stores nothing.
        EXPECT_EQ(r.value("select item_13 is ? from vemo where item_4 = ?", {c.bulletin, key_s})
                      .as_long(),
                  1);
    }
}

TEST(OverviewPages, TypingOnAPageIsInTheRowAtOnce) {
    AppRun r;
    start_with_records(r);
    store(r, key_a, "item_13_1", "简介");
    with_editor(r, key_a, [&](w_single_input_cgkg& w) {
        auto editor = r.d.at("w_single_input_cgkg");
        editor.select_tab("tab_1", 2);
        EXPECT_EQ(w.dw_1.get_item(1, "item_13").to_text(), "简介");
        // Emptied and visited again: copied again.
        ASSERT_TRUE(page(r, "dw_13").type(1, "item_13", ""));
        EXPECT_EQ(w.dw_1.get_item(1, "item_13").to_text(), "");
        EXPECT_EQ(w.l_tag, 1);
        editor.select_tab("tab_1", 1);
        w.l_tag = 0;
        ASSERT_TRUE(page(r, "dw_13_1").type(1, "item_13_1", "新的简介"));
        EXPECT_EQ(w.dw_1.get_item(1, "item_13_1").to_text(), "新的简介");
        EXPECT_EQ(w.l_tag, 1);
        editor.select_tab("tab_1", 2);
        EXPECT_EQ(w.dw_13.get_item(1, "item_13").to_text(), "新的简介");
        // Enter on a page is the editor's new line: the focus stays, no picker or move.
        page(r, "dw_13").click(1, "item_13");
        page(r, "dw_13").enter();
        EXPECT_TRUE(w.dw_13.has_focus());
        EXPECT_EQ(w.dw_1.update(), 1);
    });
    EXPECT_EQ(
        r.value("select item_13 || '/' || item_13_1 from vemo where item_4 = ?", {key_a}).to_text(),
        "新的简介/新的简介");
}

TEST(OverviewPages, ARecordWithoutItsRowClosesTheEditorAtOnce) {
    AppRun r;
    start_with_records(r);
    r.sql("delete from vemo where item_4 = ?", {key_a});
    r.d.expect_box({"系统提示", "请先存储，再进入子表！"});
    vemo9_vuzo::str_parm parm{"成果概况", key_a, dqdm, form_a, "成果A", "0"};
    r.s.user_action(
        [&] { r.s.open_with_parm("w_single_input_cgkg", rt::ui::Parm::structure(parm)); });
    EXPECT_FALSE(r.s.is_valid("w_single_input_cgkg"));
    // A retrieve that fails (here: a form name that names no form) closes it as well.
    parm.s_item_4 = key_s;
    parm.s_datawindow = "d_vemo_cggk_nonesuch";
    r.s.user_action(
        [&] { r.s.open_with_parm("w_single_input_cgkg", rt::ui::Parm::structure(parm)); });
    EXPECT_FALSE(r.s.is_valid("w_single_input_cgkg"));
    for (const std::string& opened : r.d.opened())
        EXPECT_NE(opened, "w_single_input_cgkg");
}

}  // namespace
