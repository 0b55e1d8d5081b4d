// The save of a section on a real database, closing the editor with and without unsaved
// changes, and taking a saved section's caption off the record window's list of required
// sections not saved yet.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/ui/test_driver.h"
#include "runtime/ui/window_registry.h"
#include "section_fixture.h"
#include "vemo9_vuzo/editors/section_save.h"

namespace {

using namespace sectiontest;
using overviewtest::item;
using overviewtest::key_a;
using rt::Value;
using vemo9_vuzo::remove_saved_caption;
using vemo9_vuzo::w_single_input;
using vemo9_vuzo::without_caption;
using vemo9test::AppRun;

const std::string applied_list =
    "成果概况,成果立项、评价情况,知识产权、成果转移转化情况,第一完成单位情况,成果完成人员名单, ";

TEST(SectionSave, StoresTheSectionAndTakesItOffTheList) {
    struct Case {
        const char* name;
        std::string title;
        std::optional<std::string> list;
        std::optional<std::string> after;
    };
    const std::vector<Case> cases = {
        {"middle", first_unit_title, applied_list,
         "成果概况,成果立项、评价情况,知识产权、成果转移转化情况,成果完成人员名单, "},
        {"first", "成果概况", applied_list,
         "成果立项、评价情况,知识产权、成果转移转化情况,第一完成单位情况,成果完成人员名单, "},
        {"last, its trailing blank kept", "成果完成人员名单", applied_list,
         "成果概况,成果立项、评价情况,知识产权、成果转移转化情况,第一完成单位情况, "},
        {"absent", first_unit_title, std::string("成果概况, "), std::string("成果概况, ")},
        {"one blank", first_unit_title, std::string(" "), std::string(" ")},
        {"no record window", first_unit_title, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r);
        auto list = with_section(r, {key_a, first_unit_a, c.title, c.list}, [&](w_single_input& w) {
            // Changed by another statement after the open: the save leaves it alone.
            overviewtest::store(r, key_a, "item_60", Value("别处改的"));
            EXPECT_TRUE(form(r).type(1, "item_40", "010-9999"));
            EXPECT_EQ(w.l_tag, 1);
            r.d.expect_box(saved_box());
            r.d.at("w_single_input").click("cb_save");
            EXPECT_EQ(w.l_tag, 0);
            EXPECT_EQ(stored(r, key_a, "item_40"), "010-9999");
            if (c.list) {
                EXPECT_EQ(r.s.get("w_vuzo").var("modified_table").text(), *c.after);
            }
            // A second save finds the caption gone and stores again.
            EXPECT_TRUE(form(r).type(1, "item_40", "010-8888"));
            r.d.expect_box(saved_box());
            r.d.at("w_single_input").click("cb_save");
            EXPECT_EQ(w.dw_1.get_item_status(1, 0), rt::dw::RowStatus::NotModified);
        });
        EXPECT_EQ(list, c.after);
        EXPECT_EQ(stored(r, key_a, "item_40"), "010-8888");
        EXPECT_EQ(stored(r, key_a, "item_60"), "别处改的");
    }
}

TEST(SectionSave, ARequiredColumnLeftEmptyIsNotStored) {
    struct Case {
        const char* form;
        const char* column;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {first_unit_a, "item_9", "单位名称"},  // the shipped list
        {project_a, "item_127", "项目名称"},   // a list of the installation's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        AppRun r;
        r.sql(
            "insert into cgbtb (dwname, fddm, fdmc, xh) values ('d_vemo_lxpjjl', 'item_127', "
            "'项目名称', 1)");
        start(r);
        overviewtest::store(r, key_a, "item_127", Value("某项目"));
        auto list = with_section(r, {key_a, c.form, first_unit_title, applied_list},
                                 [&](w_single_input& w) {
                                     EXPECT_TRUE(form(r).type(1, c.column, ""));
                                     r.d.expect_box(required(c.caption));
                                     r.d.at("w_single_input").click("cb_save");
                                     EXPECT_TRUE(w.dw_1.has_focus());
                                     EXPECT_EQ(w.dw_1.get_column_name(), c.column);
                                     EXPECT_EQ(w.l_tag, 1);
                                     // The close asks, and No discards the change.
                                     r.d.expect_box(question(2));
                                     r.d.expect_box(required(c.caption));
                                     r.d.at("w_single_input").click("cb_close");
                                     EXPECT_TRUE(w.is_open());
                                     form(r).type(1, c.column, "有了");
                                     r.d.expect_box(question(2));
                                     r.d.at("w_single_input").click("cb_close");
                                 });
        EXPECT_EQ(list, applied_list);
        EXPECT_NE(stored(r, key_a, c.column), "<null>");
        EXPECT_NE(stored(r, key_a, c.column), "有了");
    }
}

TEST(SectionSave, AFailedUpdateKeepsTheChangeForARetry) {
    AppRun r;
    start(r);
    r.sql("create trigger refuse before update on vemo begin select raise(abort, '不许改'); end");
    const rt::ui::ExpectedBox refused{
        rt::dw::db_error_title, "保存数据失败（vemo 第 1 行）：不许改", rt::ui::Icon::StopSign};
    auto list = with_section(
        r, {key_a, first_unit_a, first_unit_title, applied_list}, [&](w_single_input& w) {
            EXPECT_TRUE(form(r).type(1, "item_40", "010-9999"));
            r.d.expect_box(refused);
            r.d.expect_box(failed_box());
            r.d.at("w_single_input").click("cb_save");
            EXPECT_EQ(w.l_tag, 1);
            EXPECT_EQ(item(w.dw_1, "item_40"), "010-9999");
            EXPECT_EQ(r.s.get("w_vuzo").var("modified_table").text(), applied_list);
            EXPECT_EQ(stored(r, key_a, "item_40"), "<null>");
            // The close's Yes runs the same save, which fails again: the editor stays.
            r.d.expect_box(question(1));
            r.d.expect_box(refused);
            r.d.expect_box(failed_box());
            r.d.at("w_single_input").click("cb_close");
            EXPECT_TRUE(w.is_open());
            r.sql("drop trigger refuse");
            r.d.expect_box(question(1));
            r.d.expect_box(saved_box());
            r.d.at("w_single_input").click("cb_close");
            EXPECT_FALSE(w.is_open());
        });
    EXPECT_EQ(list, "成果概况,成果立项、评价情况,知识产权、成果转移转化情况,成果完成人员名单, ");
    EXPECT_EQ(stored(r, key_a, "item_40"), "010-9999");
}

TEST(SectionClose, AsksOnlyAboutUnsavedChanges) {
    struct Case {
        const char* name;
        bool edit;                  // l_tag 1
        std::optional<int> answer;  // the question's answer; nullopt: not asked
        bool name_emptied;          // the required column emptied (in the form, or stored)
        bool closes;
        std::string stored_fax;
    };
    const std::vector<Case> cases = {
        {"unchanged, filled", false, std::nullopt, false, true, "<null>"},
        {"unchanged, required column empty", false, std::nullopt, true, false, "<null>"},
        {"changed, Yes, saved", true, 1, false, true, "010-9999"},
        {"changed, Yes, refused", true, 1, true, false, "<null>"},
        {"changed, No, filled", true, 2, false, true, "<null>"},
        {"changed, No, required column emptied", true, 2, true, false, "<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r);
        if (c.name_emptied && !c.edit) overviewtest::store(r, key_a, "item_9", Value::null());
        with_section(r, {key_a, first_unit_a}, [&](w_single_input& w) {
            if (c.edit) {
                EXPECT_TRUE(form(r).type(1, "item_40", "010-9999"));
                if (c.name_emptied) {
                    EXPECT_TRUE(form(r).type(1, "item_9", ""));
                }
            }
            if (c.answer) r.d.expect_box(question(*c.answer));
            if (c.name_emptied) r.d.expect_box(required("单位名称"));
            if (c.answer == 1 && !c.name_emptied) r.d.expect_box(saved_box());
            r.d.at("w_single_input").click("cb_close");
            EXPECT_EQ(w.is_open(), !c.closes);
            if (!c.closes) {
                EXPECT_TRUE(w.dw_1.has_focus());
                EXPECT_EQ(w.dw_1.get_column_name(), "item_9");
                EXPECT_EQ(w.l_tag, c.edit ? 1 : 0);
                // Put right, the editor closes.
                form(r).type(1, "item_9", "第一单位");
                r.d.expect_box(question(2));
                r.d.at("w_single_input").click("cb_close");
            }
        });
        EXPECT_EQ(stored(r, key_a, "item_40"), c.stored_fax);
    }
}

TEST(SectionSave, APendingEditItsRuleRefusesIsNotStored) {
    for (bool clicked : {true, false}) {
        SCOPED_TRACE(clicked ? "clicked" : "triggered without a focus change");
        AppRun r;
        start(r);
        with_section(r, {key_a, first_unit_a}, [&](w_single_input& w) {
            EXPECT_TRUE(form(r).type(1, "item_38", "12ab"));
            r.d.expect_box(
                {"第一完成单位情况", "邮政编码必须为6位数字！", rt::ui::Icon::Exclamation});
            // The click keeps the focus in the field and runs no save; a save run by a
            // script reports the failure after the rule's message.
            if (clicked) {
                r.d.at("w_single_input").click("cb_save");
            } else {
                r.d.expect_box(failed_box());
                w.cb_save.clicked.trigger();
            }
            EXPECT_EQ(w.dw_1.get_column_name(), "item_38");
            EXPECT_EQ(w.l_tag, 1);
            form(r).type(1, "item_38", "100083");
            r.d.expect_box(question(2));
            r.d.at("w_single_input").click("cb_close");
        });
        EXPECT_EQ(stored(r, key_a, "item_38"), "<null>");
    }
}

TEST(SectionSave, ARefusalShowsItsBoxAndGoesToItsColumn) {
    AppRun r;
    start(r);
    with_section(r, {key_a, first_unit_a}, [&](w_single_input& w) {
        r.d.at("w_single_input").focus("cb_help");
        r.d.expect_box({"错误", "传真不对", rt::ui::Icon::None});
        vemo9_vuzo::refuse_save(r.s, w.dw_1, {"错误", "传真不对", "item_40", rt::ui::Icon::None});
        EXPECT_TRUE(w.dw_1.has_focus());
        EXPECT_EQ(w.dw_1.get_column_name(), "item_40");
        // Without a column the focus goes back to the form, on the column it had.
        r.d.at("w_single_input").focus("cb_help");
        r.d.expect_box({"系统提示", "不能存"});
        vemo9_vuzo::refuse_save(r.s, w.dw_1, {"系统提示", "不能存", ""});
        EXPECT_TRUE(w.dw_1.has_focus());
        EXPECT_EQ(w.dw_1.get_column_name(), "item_40");
    });
}

TEST(SavedCaption, OnlyTheFirstOccurrenceWithItsCommaGoes) {
    struct Case {
        std::string list;
        const char* caption;
        std::string after;
    };
    const std::vector<Case> cases = {
        {applied_list, "成果概况",
         "成果立项、评价情况,知识产权、成果转移转化情况,第一完成单位情况,成果完成人员名单, "},
        {applied_list, "知识产权、成果转移转化情况",
         "成果概况,成果立项、评价情况,第一完成单位情况,成果完成人员名单, "},
        {applied_list, "成果完成人员名单",
         "成果概况,成果立项、评价情况,知识产权、成果转移转化情况,第一完成单位情况, "},
        {applied_list, "课题立项、评价情况", applied_list},
        {"成果立项、评价情况, ", "成果概况", "成果立项、评价情况, "},  // saved once already
        {"第一完成单位情况, ", "第一完成单位情况", " "},
        {" ", "成果概况", " "},
        {"甲,乙,甲, ", "甲", "乙,甲, "},
        {"成果概况补充,成果概况, ", "成果概况", "成果概况补充, "},
        // "丄" is 0x81 0x41 in GBK: its second byte is the letter A, which is no caption.
        {"丄,A, ", "A", "丄, "},
        {"成果概况,a情况,", "a情况", "成果概况,"},
        {"", "成果概况", ""},
        {"成果概况", "成果概况", "成果概况"},  // a caption without its comma stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + " - " + c.caption);
        EXPECT_EQ(without_caption(c.list, c.caption), c.after);
    }
}

class w_t_record_list : public rt::ui::Window {
  public:
    explicit w_t_record_list(rt::ui::Session& s) : Window(s) {
        expose("modified_table", modified_table);
    }
    std::string modified_table = applied_list;
};
RT_WINDOW(w_t_record_list);

class w_t_other_opener : public rt::ui::Window {
  public:
    using Window::Window;
};
RT_WINDOW(w_t_other_opener);

TEST(SavedCaption, TheRecordWindowsListIsReachedByName) {
    rt::ui::TestDriver d([](const std::string& m) { ADD_FAILURE() << m; });
    rt::ui::Session s(d);
    s.user_action([&] {
        s.open("w_t_record_list");
        s.open("w_t_other_opener");
    });
    remove_saved_caption(s.window("w_t_record_list"), "成果概况");
    EXPECT_EQ(s.find<w_t_record_list>("w_t_record_list")->modified_table,
              without_caption(applied_list, "成果概况"));
    // An opener without the list, and no opener at all: nothing to take the caption off.
    remove_saved_caption(s.window("w_t_other_opener"), "成果概况");
    remove_saved_caption(nullptr, "成果概况");
    d.finish();
}

}  // namespace
