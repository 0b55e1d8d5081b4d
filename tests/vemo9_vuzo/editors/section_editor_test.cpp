// The section editor as the record window opens it: its five forms, help, a record without a
// stored row, the patent button and the Enter key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "section_fixture.h"

namespace {

using namespace sectiontest;
using overviewtest::item;
using overviewtest::key_a;
using overviewtest::key_s;
using rt::ui::Window;
using vemo9_vuzo::w_single_input;
using vemo9test::AppRun;

TEST(SectionEditor, OpensEachFormOfItsSection) {
    struct Case {
        const char* key;
        std::string form;  // as the opener passes it
        const char* bare;
        const char* help_key;
    };
    const std::vector<Case> cases = {
        {key_a, project_a, project_a, "w_vuzo_lxpj"},
        {key_s, project_s, project_s, "w_vuzo_rj_lxpj"},
        {key_a, property, property, "w_vuzo_zscq"},
        {key_a, first_unit_a, first_unit_a, "w_vuzo_dywcdw_yy"},
        {key_s, first_unit_s, first_unit_s, "w_vuzo_dywcdw_rj"},
        // Blanks around the name: the bare form, its help, its required fields, its prefill.
        {key_a, "  d_vemo_dywcdw ", first_unit_a, "w_vuzo_dywcdw_yy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        AppRun r;
        start(r);
        const std::string help =
            r.value("select help from window_h_t where windowname = ?", {std::string(c.help_key)})
                .to_text();
        ASSERT_FALSE(help.empty());
        with_section(r, {c.key, c.form, "某节"}, [&](w_single_input& w) {
            EXPECT_EQ(w.title(), "某节");
            EXPECT_FALSE(w.closable_by_user());
            EXPECT_EQ(w.sle_2.text(), std::string(c.key) == key_a ? "成果A" : "成果S");
            EXPECT_TRUE(w.sle_2.display_only());
            EXPECT_EQ(w.dw_1.data_object(), c.bare);
            EXPECT_EQ(w.lstr_parm.s_datawindow, c.bare);
            EXPECT_EQ(w.dw_1.row_count(), 1);
            EXPECT_FALSE(w.cb_zlqk.visible());
            EXPECT_FALSE(w.cb_print.visible());
            EXPECT_FALSE(w.cb_print.enabled());
            EXPECT_TRUE(w.dw_1.has_focus());
            EXPECT_EQ(w.var("l_tag").as_long(), 0);
            EXPECT_TRUE(w.var("yitem_51").is_null());
            r.d.expect_window("w_help", [&](Window& h) {
                EXPECT_EQ(h.parm().text(), help);
                h.close();
            });
            r.d.at("w_single_input").click("cb_help");
            // A form of no section has no help text; the window still shows one, empty.
            w.lstr_parm.s_datawindow = "d_other";
            r.d.expect_window("w_help", [&](Window& h) {
                EXPECT_EQ(h.parm().text(), "");
                h.close();
            });
            r.d.at("w_single_input").click("cb_help");
            w.lstr_parm.s_datawindow = c.bare;
        });
    }
}

TEST(SectionEditor, ClosesWhenTheRecordCannotBeRead) {
    struct Case {
        const char* name;
        const char* key;
        bool table_gone;
        rt::ui::ExpectedBox box;
    };
    const std::vector<Case> cases = {
        {"no stored row", "2010000099", false, {"系统提示", "请先存储，再进入子表！"}},
        {"database error",
         key_a,
         true,
         {rt::dw::db_error_title, "读取数据失败：no such table: vemo", rt::ui::Icon::StopSign}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r);
        if (c.table_gone) r.sql("alter table vemo rename to vemo_away");
        r.d.expect_box(c.box);
        vemo9_vuzo::str_parm parm{first_unit_title, c.key,  overviewtest::dqdm,
                                  first_unit_a,     "成果", "0"};
        r.s.user_action(
            [&] { r.s.open_with_parm("w_single_input", rt::ui::Parm::structure(parm)); });
        EXPECT_EQ(r.s.window("w_single_input"), nullptr);
    }
}

TEST(SectionEditor, PatentButtonOpensThePatentListOfTheRecord) {
    AppRun r;
    start(r);
    with_section(r, {key_a, property, "知识产权、成果转移转化情况"}, [&](w_single_input& w) {
        w.cb_zlqk.visible(true);  // as the field rules show it for a declared patent
        r.d.expect_window("w_multi_input", [&](Window& m) {
            const auto& p = m.parm().get<vemo9_vuzo::str_parm>();
            EXPECT_EQ(p.s_title, "专利详细情况");
            EXPECT_EQ(p.s_item_4, key_a);
            EXPECT_EQ(p.s_item_dqdm, overviewtest::dqdm);
            EXPECT_EQ(p.s_datawindow, "d_vemo_zlqk");
            EXPECT_EQ(p.s_item_3, "成果A");
            EXPECT_EQ(p.s_sjdc, "");
            // What the patent editor writes back after storing the record's patents.
            rt::ui::Window& editor = r.s.get("w_single_input");
            auto& dw = editor.control<rt::dw::DataWindowControl>("dw_1");
            dw.set_item(1, "item_51_1", rt::Value("3"));
            dw.set_item(1, "patent_type", rt::Value("1;3;"));
            editor.set_var("l_tag", rt::Value(1L));
            m.close();
        });
        r.d.at("w_single_input").click("cb_zlqk");
        EXPECT_EQ(item(w.dw_1, "item_51_1"), "3");
        EXPECT_EQ(item(w.dw_1, "patent_type"), "1;3;");
        EXPECT_EQ(w.l_tag, 1);
        r.d.expect_box(question(2));
        r.d.at("w_single_input").click("cb_close");
    });
    EXPECT_EQ(stored(r, key_a, "item_51_1"), "<null>");
}

TEST(SectionEditor, EnterWalksTheFormsTabOrder) {
    for (const char* f : {first_unit_a, first_unit_s, project_a}) {
        SCOPED_TRACE(f);
        AppRun r;
        start(r);
        const char* key = std::string(f) == first_unit_s ? key_s : key_a;
        with_section(r, {key, f}, [&](w_single_input& w) {
            std::vector<std::string> tabs;
            for (int c : w.dw_1.column_tab_order())
                tabs.push_back(w.dw_1.column(c).name);
            ASSERT_GT(tabs.size(), 2u);
            form(r).click(1, tabs.front());
            // Each Enter moves on in tab order, past the fields hidden or protected, to the last.
            std::vector<std::string> walk{w.dw_1.get_column_name()};
            for (std::size_t i = 1; i < tabs.size(); ++i) {
                form(r).enter();
                if (w.dw_1.get_column_name() == walk.back()) break;
                walk.push_back(w.dw_1.get_column_name());
            }
            auto at = [&](const std::string& name) {
                return std::find(tabs.begin(), tabs.end(), name) - tabs.begin();
            };
            for (std::size_t i = 1; i < walk.size(); ++i)
                EXPECT_LT(at(walk[i - 1]), at(walk[i])) << walk[i];
            EXPECT_EQ(walk.back(), tabs.back());
            EXPECT_GT(walk.size(), tabs.size() / 2);
            bool name_reached = std::find(walk.begin(), walk.end(), "item_9") != walk.end();
            EXPECT_EQ(name_reached, std::string(f) == first_unit_a);
            EXPECT_EQ(w.l_tag, 0);
        });
    }
}

}  // namespace
