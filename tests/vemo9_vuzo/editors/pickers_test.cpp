// Enter in the overview form moves on as Tab does, and entering a picker field opens the
// classification picker, whose code goes into the field's code column.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "overview_fixture.h"

namespace {

using namespace overviewtest;
using rt::Value;
using rt::ui::Icon;
using vemo9_vuzo::w_single_input_cgkg;
using vemo9test::AppRun;

rt::dw::DataWindowActions form(AppRun& r) {
    return rt::dw::DataWindowActions(r.d.at("w_single_input_cgkg"), "dw_1");
}

TEST(OverviewPickers, EnterWalksTheTabOrderThroughThePickers) {
    struct Case {
        const char* key;
        std::vector<std::string> walk;  // the current column after each Enter, up to item_201
    };
    const std::vector<Case> cases = {
        {key_a,
         {"item_128", "yy", "mm", "dd", "yy_s", "mm_s", "yy_e", "mm_e", "item_1", "item_125_1",
          "ztc1", "ztc2", "ztc3", "item_123", "item_16", "item_2", "item_201"}},
        {key_s,
         {"item_128", "yy", "mm", "dd", "yy_s", "mm_s", "yy_e", "mm_e", "item_1", "ztc1", "ztc2",
          "ztc3", "item_210", "item_2", "item_201"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AppRun r;
        start_with_records(r);
        with_editor(r, c.key, [&](w_single_input_cgkg& w) {
            form(r).click(1, "item_120");
            std::vector<std::string> walk;
            for (std::size_t i = 0; i < c.walk.size(); ++i) {
                form(r).enter();
                walk.push_back(w.dw_1.get_column_name());
            }
            EXPECT_EQ(walk, c.walk);
            // Into xkfl1: the discipline picker once, then on from item_12 (xkfl2 skipped).
            Pick seen;
            expect_picker(r, "110", &seen);
            form(r).enter();
            EXPECT_EQ(seen.fl1, "d_cdxx_xkfl1");
            EXPECT_EQ(seen.fl4, "d_cdxx_xkfl4");
            EXPECT_EQ(seen.label, "学科分类");
            EXPECT_EQ(w.dw_1.get_column_name(), "item_12");
            EXPECT_EQ(item(w.dw_1, "item_15"), "110");
            EXPECT_EQ(w.dw_1.display_text(1, "item_15"), "110 - 数学");
            // Into ztflh1: the library picker, and back at item_12, so again on the next Enter.
            for (const char* answer : {"TP3", "null"}) {
                expect_picker(r, answer, &seen);
                form(r).enter();
                EXPECT_EQ(seen.fl1, "d_cdxx_ztflh1");
                EXPECT_EQ(seen.label, "中图分类号");
                EXPECT_EQ(w.dw_1.get_column_name(), "item_12");
                EXPECT_EQ(item(w.dw_1, "item_12"), "TP3");
            }
            EXPECT_EQ(w.sle_retval.text(), "null");
        });
    }
}

TEST(OverviewPickers, AnswersWithoutACodeWriteNothing) {
    struct Case {
        const char* field;
        std::optional<std::string> answer;
        const char* code_column;
        const char* code_after;  // "<null>" when nothing was written
        const char* current;
        int l_tag;
    };
    const std::vector<Case> cases = {
        {"xkfl2", "999", "item_15_1", "999", "item_12", 1},
        {"xkfl1", "null", "item_15", "<null>", "item_12", 0},
        {"xkfl1", std::nullopt, "item_15", "<null>", "item_12", 0},
        {"xkfl2", "   ", "item_15_1", "<null>", "item_12", 0},
        {"ztflh2", "R1", "item_12_1", "R1", "item_12_1", 1},
        {"ztflh2", std::nullopt, "item_12_1", "<null>", "item_12_1", 0},
        {"ztflh1", "", "item_12", "<null>", "item_12", 0},
    };
    AppRun r;
    start_with_records(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.answer.value_or("(null)"));
        with_editor(r, key_s, [&](w_single_input_cgkg& w) {
            expect_picker(r, c.answer);
            form(r).click(1, c.field);
            EXPECT_EQ(item(w.dw_1, c.code_column), c.code_after);
            EXPECT_EQ(w.dw_1.get_column_name(), c.current);
            EXPECT_EQ(w.l_tag, c.l_tag);
            // Discipline codes without a row in xkfl show as stored.
            if (std::string(c.code_column) == "item_15_1") {
                EXPECT_EQ(w.dw_1.display_text(1, "item_15_1"),
                          std::string(c.code_after) == "<null>" ? "" : c.code_after);
            }
        });
    }
}

TEST(OverviewPickers, APickReplacesATypedCodeAndATooLongOneIsRefused) {
    AppRun r;
    start_with_records(r);
    with_editor(r, key_a, [&](w_single_input_cgkg& w) {
        form(r).type(1, "item_12", "O1");
        expect_picker(r, "TP391");
        form(r).tab();
        EXPECT_EQ(item(w.dw_1, "item_12"), "TP391");
        w.l_tag = 0;
        r.d.expect_box({"成果概况", "所选分类代码“12345678901”超出了该项所能接受的长度，未填入！",
                        Icon::Exclamation});
        expect_picker(r, "12345678901");
        form(r).click(1, "xkfl1");
        EXPECT_EQ(item(w.dw_1, "item_15"), "<null>");
        EXPECT_EQ(w.l_tag, 0);
    });
}

}  // namespace
