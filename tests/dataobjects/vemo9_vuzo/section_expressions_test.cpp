// The protect, background and visibility expressions of the section forms, on rows whose
// values a script sets: the form follows each change at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "section_forms_fixture.h"

namespace {

using rt::Value;
using rt::dw::DataWindow;
using sectiontest::SectionForms;

constexpr long grey = 192 * 65536 + 192 * 256 + 192;
constexpr long normal = 553648127;

Value text_or_null(const char* v) {  // nullptr: null
    return v ? Value(v) : Value::null(rt::Type::Text);
}

bool visible(const DataWindow& dw, const std::string& object) {
    int i = dw.definition().object_index(object);
    EXPECT_GE(i, 0) << object;
    return i >= 0 && dw.object_visible(i, 1);
}

bool protect(const DataWindow& dw, const std::string& column) {
    return dw.column_protected(dw.column_index(column), 1);
}

// The background of a column's or a text's object.
long background(const DataWindow& dw, const std::string& object) {
    const auto& d = dw.definition();
    return dw.attribute(d.objects[static_cast<std::size_t>(d.object_index(object))].background, 1)
        .as_long();
}

TEST(SectionExpressions, ApplicationStatusAndTransferModeCloseTheFiguresAndReasons) {
    SectionForms f;
    DataWindow& dw = f.open("d_vemo_zscqcgyy");
    const std::vector<std::string> group_a = {"zwzhxyzsr", "item_151_1", "item_152_1", "item_153",
                                              "item_154"};
    const std::vector<std::string> group_b = {"hzzhsr", "jirgzj"};
    const std::vector<std::string> group_c = {"item_45", "item_150", "item_162"};
    // Each group is closed under status "3" and under the two methods that open the others.
    struct Group {
        const std::vector<std::string>* columns;
        std::set<std::string> closing_methods;
    } groups[] = {{&group_a, {"7", "1"}}, {&group_b, {"6", "1"}}, {&group_c, {"6", "7"}}};
    const char* statuses[] = {nullptr, "1", "2", "3", "4", "5"};
    const char* methods[] = {nullptr, "1", "6", "7", "9"};
    for (const char* status : statuses) {
        for (const char* method : methods) {
            SCOPED_TRACE(std::string("item_32=") + (status ? status : "null") +
                         " item_161=" + (method ? method : "null"));
            ASSERT_EQ(dw.set_item(1, "item_32", text_or_null(status)), 1);
            ASSERT_EQ(dw.set_item(1, "item_161", text_or_null(method)), 1);
            std::string s = status ? status : "", m = method ? method : "";
            for (const auto& g : groups) {
                bool closed = s == "3" || g.closing_methods.count(m) > 0;
                for (const auto& c : *g.columns) {
                    EXPECT_EQ(protect(dw, c), closed) << c;
                    EXPECT_EQ(background(dw, c), closed ? grey : normal) << c;
                }
            }
            bool not_applied_closed = std::set<std::string>{"1", "2", "4", "5"}.count(s) > 0;
            bool stopped_closed = std::set<std::string>{"1", "3", "4", "5"}.count(s) > 0;
            EXPECT_EQ(protect(dw, "item_160"), not_applied_closed);
            EXPECT_EQ(background(dw, "item_160"), not_applied_closed ? grey : normal);
            EXPECT_EQ(protect(dw, "tyyyfl2"), stopped_closed);
            EXPECT_EQ(background(dw, "tyyyfl2"), stopped_closed ? grey : normal);
            for (const char* c : {"hzzhfs1", "hzzhfs2", "hzzhfs3", "hzzhfs4"})
                EXPECT_EQ(protect(dw, c), m != "7") << c;
        }
    }
}

TEST(SectionExpressions, TheEnterpriseBoxOpensTheOwnershipAndConvertedEnterprise) {
    SectionForms f;
    for (const char* form : {"d_vemo_dywcdw", "d_vemo_dywcdw_jcll"}) {
        bool applied = std::string(form) == "d_vemo_dywcdw";
        DataWindow& dw = f.open(form);
        for (const char* dwsx3 : {"1", "0", " "}) {
            SCOPED_TRACE(std::string(form) + " dwsx3=" + dwsx3);
            ASSERT_EQ(dw.set_item(1, "dwsx3", Value(dwsx3)), 1);
            bool open = std::string(dwsx3) == "1";
            EXPECT_EQ(protect(dw, "item_41_3"), !open);
            EXPECT_EQ(background(dw, "item_41_3"), open ? normal : grey);
            for (const char* c : {"kyzzqy1", "kyzzqy2"}) {
                EXPECT_EQ(protect(dw, c), applied && !open) << c;
                if (applied) {
                    EXPECT_EQ(background(dw, c), open ? normal : grey) << c;
                }
            }
            const auto& label =
                dw.definition()
                    .objects[static_cast<std::size_t>(dw.definition().object_index("t_4"))];
            if (applied) {
                EXPECT_EQ(background(dw, "t_4"), open ? normal : grey);
            } else {
                EXPECT_FALSE(label.background.is_expression());
            }
        }
        // The explanation of "其他" and of the planned transfer mode 9.
        for (const char* v : {"1", "0"}) {
            dw.set_item(1, "dwsx5", Value(v));
            EXPECT_EQ(visible(dw, "dwsx_qt_sm"), std::string(v) == "1") << form;
        }
        if (applied) {
            for (const char* v : {"9", "1"}) {
                dw.set_item(1, "ncqzhfs", Value(v));
                EXPECT_EQ(visible(dw, "ncqzhfs_qt"), std::string(v) == "9");
            }
        }
    }
}

TEST(SectionExpressions, PatentAndSoftwareObjectsFollowTheKindsOfProperty) {
    SectionForms f;
    DataWindow& dw = f.open("d_vemo_zscqcgyy");
    const std::vector<std::string> patent = {"t_14", "item_51_2", "t_15",
                                             "t_16", "item_51_3", "t_17"};
    const std::vector<std::string> software = {"item_53_t", "item_53",   "t_18",      "item_52",
                                               "item_53_a", "item_52_a", "item_53_b", "item_52_b"};
    // Only these objects carry an expression that the field rules replace by name.
    std::set<std::string> with_expression;
    for (const auto& o : dw.definition().objects)
        if (o.visible.is_expression()) with_expression.insert(o.name);
    std::set<std::string> named(patent.begin(), patent.end());
    named.insert(software.begin(), software.end());
    EXPECT_EQ(with_expression, named);
    struct Case {
        const char* item_51;
        bool patent;
        bool software;
    } cases[] = {
        {"1;", true, true},  {"1", true, false},   {"3", false, true}, {"3;", true, true},
        {"9", false, false}, {" 9 ", false, true}, {"", false, false}, {nullptr, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("item_51='") + (c.item_51 ? c.item_51 : "null") + "'");
        ASSERT_EQ(dw.set_item(1, "item_51", text_or_null(c.item_51)), 1);
        for (const auto& o : patent)
            EXPECT_EQ(visible(dw, o), c.patent) << o;
        for (const auto& o : software)
            EXPECT_EQ(visible(dw, o), c.software) << o;
    }
}

TEST(SectionExpressions, ProjectFormsShowTheExplanationsAndTheSecondLevelClass) {
    SectionForms f;
    for (const char* form : {"d_vemo_lxpjjl", "d_vemo_pjjl_jcll"}) {
        DataWindow& dw = f.open(form);
        struct Case {
            const char* ticked;  // the one box holding "1"
            const char* dfjhxs;
            bool shown;
        } cases[] = {
            {"ktly2", "A01", true}, {"ktly19", "A01", true}, {"ktly10", "A01", true},
            {"ktly2", "", false},   {"ktly1", "A01", false}, {nullptr, "A01", false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form) + " " + (c.ticked ? c.ticked : "none") + " dfjhxs='" +
                         c.dfjhxs + "'");
            for (const char* k : {"ktly1", "ktly2", "ktly3", "ktly5", "ktly6", "ktly7", "ktly8",
                                  "ktly9", "ktly10", "ktly19"})
                dw.set_item(1, k, Value(c.ticked && std::string(k) == c.ticked ? "1" : "0"));
            dw.set_item(1, "dfjhxs", Value(c.dfjhxs));
            for (const char* o : {"t_14", "dfjhbs", "dfjhxs", "p_1"})
                EXPECT_EQ(visible(dw, o), c.shown) << o;
            EXPECT_EQ(visible(dw, "ktly_qt_sm"), c.ticked && std::string(c.ticked) == "ktly19");
        }
        for (const char* plan : {"99", "01", " "}) {
            dw.set_item(1, "gjkjjh", Value(plan));
            EXPECT_EQ(visible(dw, "gjkjjh_qt_sm"), std::string(plan) == "99") << form << plan;
        }
        // The national-plan box is closed to the user, not to scripts.
        EXPECT_TRUE(protect(dw, "ktly1"));
        EXPECT_EQ(dw.set_item(1, "ktly1", Value("1")), 1);
        EXPECT_EQ(dw.get_item(1, "ktly1"), Value("1"));
    }
}

TEST(SectionExpressions, ScriptsStillWriteProtectedColumns) {
    SectionForms f;
    DataWindow& dw = f.open("d_vemo_zscqcgyy");
    dw.set_item(1, "item_32", Value("3"));
    struct Case {
        const char* column;
        Value value;
        const char* stored;
    } cases[] = {{"item_51_2", Value(3), "3"},
                 {"nouse1", Value("1"), "1"},
                 {"item_153", Value(12), "12.00"},
                 {"tyyyfl2", Value("12"), "12"},
                 {"hzzhfs1", Value("1"), "1"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(protect(dw, c.column)) << c.column;
        EXPECT_EQ(dw.set_item(1, c.column, c.value), 1) << c.column;
        EXPECT_EQ(dw.get_item(1, c.column).to_text(), c.stored) << c.column;
    }
}

}  // namespace
