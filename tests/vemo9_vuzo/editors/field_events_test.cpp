// The field events of the section form: the stored code strings as boxes after the read, the
// patent and software-copyright fields, and the IP form's change rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "section_fixture.h"

namespace {

using namespace sectiontest;
using overviewtest::key_a;
using overviewtest::key_s;
using overviewtest::store;
using rt::Value;
using vemo9_vuzo::w_single_input;
using vemo9test::AppRun;

std::string cell(w_single_input& w, const std::string& column) {
    Value v = w.dw_1.get_item_string(1, column);
    return v.is_null() ? "<null>" : v.text();
}

std::string var(w_single_input& w, const char* name) {
    Value v = w.var(name);
    return v.is_null() ? "<null>" : v.to_text();
}

std::string shown(w_single_input& w, const std::vector<const char*>& objects) {
    std::string flags;
    for (const char* o : objects)
        flags += w.dw_1.describe(std::string(o) + ".visible");
    return flags;
}

const std::vector<const char*> patent_fields = {"t_14", "item_51_2", "t_15",
                                                "t_16", "item_51_3", "t_17"};
const std::vector<const char*> software_fields = {
    "item_53_t", "item_53", "t_18", "item_52", "item_53_a", "item_52_a", "item_53_b", "item_52_b"};

// A new value entered into a column of row 1, as the edit hands it over when the field is left.
void enter(w_single_input& w, const char* column, const std::string& text) {
    ASSERT_EQ(w.dw_1.set_column(column), 1) << column;
    w.dw_1.set_text(text);
    w.dw_1.accept_text();
}

TEST(SectionFieldEvents, TheReadTurnsStoredCodesIntoBoxes) {
    struct Case {
        const char* key;
        std::string form;
        const char* column;
        Value stored;
        std::vector<std::pair<std::string, std::string>> expected;  // cell or var → value
    };
    const Value null = Value::null(rt::Type::Text);
    const std::vector<Case> cases = {
        {key_a,
         project_a,
         "item_126",
         Value("02;05;"),
         {{"ktly2", "1"},
          {"ktly5", "1"},
          {"ktly1", "02;05;"},
          {"dfjhbs", "部门基金"},
          {"$dfjh", "05"}}},
        {key_s,
         project_s,
         "item_126",
         Value("01;"),
         {{"ktly1", "1"}, {"ktly2", "01;"}, {"dfjhbs", " "}, {"$dfjh", ""}}},
        {key_a,
         project_a,
         "item_126",
         Value("19;"),
         {{"ktly19", "1"}, {"ktly9", "19;"}, {"dfjhbs", "其他"}, {"$dfjh", "19"}}},
        {key_a, project_a, "item_41_1", Value("0301"), {{"dfjhxs", "0301"}}},
        {key_a, project_a, "item_41_1", Value(""), {{"dfjhxs", ""}}},
        {key_a, project_a, "item_41_1", null, {{"dfjhxs", ""}}},
        {key_a,
         "  d_vemo_lxpjjl ",
         "item_126",
         Value("03;"),
         {{"ktly3", "1"}, {"$dfjh", "03"}, {"$l_tag", "0"}}},
        {key_a,
         property,
         "item_32_1",
         Value("2;"),
         {{"nouse2", "1"}, {"nouse1", "2;"}, {"$mitem_32_1", "2;"}}},
        {key_a, property, "tyyyfl", Value("3"), {{"nouse2_3", "1"}, {"$mtyyyfl", "3"}}},
        {key_a, property, "tyyyfl", Value("3;"), {{"nouse2_3", " "}, {"$mtyyyfl", "3;"}}},
        {key_a, property, "tyyyfl", Value(" 3"), {{"nouse2_3", " "}}},
        {key_a,
         property,
         "hzzhfs",
         Value("1;4;"),
         {{"hzzhfs1", "1"}, {"hzzhfs2", " "}, {"hzzhfs3", " "}, {"hzzhfs4", "1"}}},
        {key_a, property, "zytj", Value("9;"), {{"zytj4", "1"}, {"zytj3", " "}}},
        {key_a,
         property,
         "item_51",
         Value("1;3;"),
         {{"zscqxz1", "1"}, {"zscqxz2", "1"}, {"zscqxz3", " "}, {"$yitem_51", "1;3;"}}},
        {key_a, property, "item_51", Value("3;"), {{"zscqxz1", " "}, {"zscqxz2", "1"}}},
        // The older patent codes read as patents; the value as read is kept for the close.
        {key_a,
         property,
         "item_51",
         Value("2"),
         {{"item_51", "1;"}, {"zscqxz1", "1"}, {"$yitem_51", "2"}}},
        {key_a,
         property,
         "item_51",
         Value("4"),
         {{"item_51", "1;"}, {"zscqxz1", "1"}, {"$yitem_51", "4"}}},
        {key_a, property, "item_51", Value(""), {{"zscqxz1", " "}, {"$yitem_51", ""}}},
        {key_a,
         property,
         "item_51",
         null,
         {{"zscqxz1", " "}, {"$yitem_51", "<null>"}, {"$mitem_32_1", "<null>"}}},
        {key_a,
         first_unit_a,
         "item_62",
         Value("9"),
         {{"dwsx5", "1"}, {"dwsx1", "0"}, {"dwsx4", "0"}}},
        {key_s, first_unit_s, "item_62", Value("5"), {{"dwsx1", "0"}, {"dwsx5", "0"}}},
        {key_a, first_unit_a, "item_163", Value("0"), {{"kyzzqy2", "1"}, {"kyzzqy1", "0"}}},
        {key_a, first_unit_a, "item_163", Value("1"), {{"kyzzqy1", "1"}, {"kyzzqy2", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form + " " + c.column + "=" +
                     (c.stored.is_null() ? "<null>" : c.stored.text()));
        AppRun r;
        start(r);
        store(r, c.key, c.column, c.stored);
        with_section(r, {c.key, c.form, "某节"}, [&](w_single_input& w) {
            for (const auto& [name, value] : c.expected) {
                if (name[0] == '$')
                    EXPECT_EQ(var(w, name.c_str() + 1), value) << name;
                else
                    EXPECT_EQ(cell(w, name), value) << name;
            }
            EXPECT_EQ(w.l_tag, 0);
        });
    }
}

TEST(SectionFieldEvents, PatentAndSoftwareFieldsFollowTheirBoxes) {
    struct Case {
        Value stored;
        const char* patent;    // the six patent fields and the button after the read
        const char* software;  // the eight software-copyright objects
    };
    const std::vector<Case> cases = {
        {Value("3;"), "0000000", "11111111"},  // the form's expression alone would show patents
        {Value("1;"), "1111111", "00000000"},
        {Value("1;3;"), "1111111", "11111111"},
        {Value("9;"), "0000000", "00000000"},
        {Value("2"), "1111111", "00000000"},
        {Value::null(rt::Type::Text), "0000000", "00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.is_null() ? "<null>" : c.stored.text());
        AppRun r;
        start(r);
        store(r, key_a, "item_51", c.stored);
        with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
            EXPECT_EQ(shown(w, patent_fields) + (w.cb_zlqk.visible() ? "1" : "0"), c.patent);
            EXPECT_EQ(shown(w, software_fields), c.software);
            w.close();
        });
    }
    AppRun r;
    start(r);
    store(r, key_a, "item_51", Value("3;"));
    with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
        int opened = 0;
        r.d.expect_window("w_multi_input", [&](rt::ui::Window& m) {
            ++opened;
            // Opened last: the fields and the button are already shown.
            EXPECT_EQ(shown(w, patent_fields) + (w.cb_zlqk.visible() ? "1" : "0"), "1111111");
            // The patent list writes its summary into the section while the change runs.
            EXPECT_EQ(w.dw_1.set_item(1, "item_51_2", Value(3L)), 1);
            w.l_tag = 1;
            m.close();
        });
        form(r).tick(1, "zscqxz1");
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(cell(w, "zscqxz1"), "1");
        EXPECT_EQ(w.dw_1.get_item_number(1, "item_51_2").as_long(), 3);
        EXPECT_EQ(shown(w, patent_fields) + (w.cb_zlqk.visible() ? "1" : "0"), "1111111");
        EXPECT_EQ(shown(w, software_fields), "11111111");
        form(r).tick(1, "zscqxz2");
        EXPECT_EQ(shown(w, software_fields), "00000000");
        EXPECT_EQ(shown(w, patent_fields), "111111");
        form(r).tick(1, "zscqxz1");  // cleared: hidden, nothing opened
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(shown(w, patent_fields) + (w.cb_zlqk.visible() ? "1" : "0"), "0000000");
        EXPECT_EQ(w.dw_1.get_item_number(1, "item_51_2").as_long(), 3);
        w.close();
    });
}

TEST(SectionFieldEvents, AMissingPatentFieldStopsTheRuleWithAScriptError) {
    AppRun r;
    start(r);
    store(r, key_a, "item_51", Value("3;"));
    with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
        ASSERT_EQ(w.dw_1.destroy_object("t_17"), 1);
        r.d.expect_script_error("t_17");
        form(r).tick(1, "zscqxz1");
        EXPECT_EQ(shown(w, {"t_14", "item_51_2", "t_15", "t_16", "item_51_3"}), "11111");
        EXPECT_FALSE(w.cb_zlqk.visible());
        EXPECT_EQ(cell(w, "zscqxz1"), "1");
        EXPECT_EQ(w.l_tag, 1);
        w.close();
    });
}

TEST(SectionFieldEvents, ApplicationStatusClearsWhatItLeavesOut) {
    const std::vector<std::string> figures = {"item_45",  "item_150", "item_151_1", "item_152_1",
                                              "item_153", "item_154", "item_162",   "hzzhsr",
                                              "jirgzj",   "zwzhxyzsr"};
    struct Case {
        std::string status;
        int figures_cleared;  // the first n figures become null
        bool nonuse_cleared;
        bool stop_cleared;
    };
    const std::vector<Case> cases = {
        {"1", 0, true, false},  {"4", 0, true, false}, {"5", 0, true, false},
        {"3", 10, false, true}, {"2", 7, true, false}, {"", 0, false, false},
        {"8", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("status " + c.status);
        AppRun r;
        start(r);
        with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
            for (const auto& f : figures)
                w.dw_1.set_item(1, f, Value(5L));
            for (const char* b : {"nouse1", "nouse3", "nouse2_2", "nouse2_4"})
                w.dw_1.set_item(1, b, Value("1"));
            w.dw_1.set_item(1, "item_160", Value("31"));
            w.dw_1.set_item(1, "tyyyfl2", Value("22"));
            enter(w, "item_32", c.status);
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(w.dw_1.get_item_number(1, figures[i]).is_null(), i < c.figures_cleared)
                    << figures[i];
            EXPECT_EQ(cell(w, "nouse1") + cell(w, "nouse3") + cell(w, "item_160"),
                      c.nonuse_cleared ? "00" : "1131");
            EXPECT_EQ(cell(w, "nouse2_2") + cell(w, "nouse2_4") + cell(w, "tyyyfl2"),
                      c.stop_cleared ? "00" : "1122");
            w.close();
        });
    }
    // From "3" to "2": the figures "3" emptied stay empty.
    AppRun r;
    start(r);
    with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
        w.dw_1.set_item(1, "hzzhsr", Value(5L));
        enter(w, "item_32", "3");
        enter(w, "item_32", "2");
        EXPECT_TRUE(w.dw_1.get_item_number(1, "hzzhsr").is_null());
        w.close();
    });
}

TEST(SectionFieldEvents, DetailedReasonTicksItsGroupInItsOwnMember) {
    const std::vector<std::string> codes = {"11", "21", "31", "51", "41", "12", "22", "32",
                                            "52", "42", "13", "23", "33", "53", "43", "14",
                                            "24", "34", "54", "15", "25", "35", "55"};
    AppRun r;
    start(r);
    with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
        auto boxes = [&](const char* prefix) {
            std::string s;
            for (int i = 1; i <= 5; ++i)
                s += cell(w, prefix + std::to_string(i));
            return s;
        };
        for (int member = 0; member < 2; ++member) {
            const char* column = member == 0 ? "item_160" : "tyyyfl2";
            const char* own = member == 0 ? "nouse" : "nouse2_";
            const char* other = member == 0 ? "nouse2_" : "nouse";
            w.dw_1.set_item(1, "item_32", Value(member == 0 ? "3" : "2"));
            for (int i = 1; i <= 5; ++i)
                w.dw_1.set_item(1, other + std::to_string(i), Value("x"));
            for (const auto& code : codes) {
                SCOPED_TRACE(std::string(column) + " " + code);
                enter(w, column, code);
                std::string expected = "00000";
                expected[code[0] - '1'] = '1';
                EXPECT_EQ(boxes(own), expected);
                EXPECT_EQ(boxes(other), "xxxxx");
            }
            enter(w, column, "6");
            EXPECT_EQ(boxes(own), "00001");
            enter(w, column, "");
            EXPECT_EQ(boxes(own), "00001");
            enter(w, column, " ");
            EXPECT_EQ(boxes(own), "00000");
            EXPECT_EQ(cell(w, column), " ");
        }
        w.close();
    });
}

TEST(SectionFieldEvents, LeavingTransferModeSevenUnticksTheCooperationBoxes) {
    AppRun r;
    start(r);
    with_section(r, {key_a, property, "某节"}, [&](w_single_input& w) {
        auto boxes = [&] {
            return cell(w, "hzzhfs1") + cell(w, "hzzhfs2") + cell(w, "hzzhfs3") +
                   cell(w, "hzzhfs4");
        };
        auto tick_all = [&] {
            for (const char* b : {"hzzhfs1", "hzzhfs2", "hzzhfs3", "hzzhfs4"})
                w.dw_1.set_item(1, b, Value("1"));
        };
        tick_all();
        enter(w, "item_161", "7");
        EXPECT_EQ(boxes(), "1111");
        enter(w, "item_161", "1");
        EXPECT_EQ(boxes(), "0000");
        tick_all();
        enter(w, "item_161", "2");
        EXPECT_EQ(boxes(), "0000");
        tick_all();
        enter(w, "item_161", "");
        EXPECT_EQ(boxes(), "0000");
        w.close();
    });
}

TEST(SectionFieldEvents, AnyKeystrokeMarksTheSectionChanged) {
    struct Case {
        const char* key;
        const char* form;
        const char* column;
    };
    const std::vector<Case> cases = {
        {key_a, project_a, "item_127"},
        {key_a, property, "item_52"},
        {key_a, first_unit_a, "item_37"},
        {key_s, first_unit_s, "item_37"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        AppRun r;
        start(r);
        store(r, c.key, "item_126", Value("05;"));
        with_section(r, {c.key, c.form, "某节"}, [&](w_single_input& w) {
            ASSERT_EQ(w.dw_1.set_column(c.column), 1);
            w.dw_1.edit_changed("x");
            EXPECT_EQ(w.l_tag, 1);
            // A change in a first-unit form leaves the pending source alone; in a project
            // form it is forgotten.
            w.dfjh = "05";
            w.dw_1.accept_text();
            EXPECT_EQ(w.dfjh, std::string(c.form) == project_a ? "" : "05");
            w.close();
        });
    }
}

}  // namespace
