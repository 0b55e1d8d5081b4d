// The keywords of a record through the overview form: the stored text split into the five
// fields when the row is read, and joined again when a field is edited.
#include <gtest/gtest.h>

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

std::string fields(const rt::dw::DataWindow& dw) {
    std::string out = item(dw, "ztc1");
    for (const char* f : {"ztc2", "ztc3", "ztc4", "ztc5"})
        out += "|" + item(dw, f);
    return out;
}

TEST(OverviewKeywords, StoredTextSplitsIntoTheFieldsAndJoinsAgain) {
    struct Case {
        Value stored;
        const char* shown;  // ztc1|...|ztc5
        const char* typed;  // into ztc1
        const char* after;  // item_14 after the edit
    };
    const std::vector<Case> cases = {
        {"a;b;c", "a|b|c|<null>|<null>", "k", "k;b;c"},
        {";x", "|x|<null>|<null>|<null>", "k", "k;x"},
        {"a;;b", "a||b|<null>|<null>", "k", "k;b"},
        {"a;b;c;d;e", "a|b|c|d|e", "k", "k;b;c;d;e"},
        {"a;b;c;d;e;", "a|b|c|d|e", "k", "k;b;c;d;e"},
        {"a;b;c;d;e;f", "a|b|c|d|e;f", "k", "k;b;c;d;e;f"},
        {"a;", "a|<null>|<null>|<null>|<null>", "k", "k"},
        {"  ", "  |<null>|<null>|<null>|<null>", "k", "k"},
        {"", "<null>|<null>|<null>|<null>|<null>", "k", "k"},
        {Value(), "<null>|<null>|<null>|<null>|<null>", "k", "k"},
        {"a;b", "a|b|<null>|<null>|<null>", "", "b"},
        {"a;b", "a|b|<null>|<null>|<null>", "   ", "b"},
        {"a;b", "a|b|<null>|<null>|<null>", " k ", " k ;b"},
    };
    AppRun r;
    start_with_records(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.is_null() ? "null"
                                        : "'" + c.stored.to_text() + "' typed '" + c.typed + "'");
        store(r, key_a, "item_14", c.stored);
        with_editor(r, key_a, [&](w_single_input_cgkg& w) {
            EXPECT_EQ(fields(w.dw_1), c.shown);
            EXPECT_EQ(w.l_tag, 0);
            form(r).type(1, "ztc1", c.typed);
            form(r).tab();
            EXPECT_EQ(item(w.dw_1, "item_14"), c.after);
            EXPECT_EQ(w.l_tag, 1);
        });
    }
}

TEST(OverviewKeywords, BlankFieldsAreSkippedAndBlanksKept) {
    struct Case {
        std::vector<const char*> typed;  // ztc1 to ztc5, in this order
        const char* after;
    };
    const std::vector<Case> cases = {
        {{"a", "", "b", " ", "c"}, "a;b;c"},     {{"", "x", "", "", ""}, "x"},
        {{"   ", "", "", "", ""}, "   "},        {{"   ", "x", "", "", ""}, "x"},
        {{" a ", "b c", "", "", ""}, " a ;b c"},
    };
    AppRun r;
    start_with_records(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        with_editor(r, key_s, [&](w_single_input_cgkg& w) {
            const char* names[] = {"ztc1", "ztc2", "ztc3", "ztc4", "ztc5"};
            // Each field typed over its current text; a field typed empty that was null
            // changes nothing.
            for (int i = 0; i < 5; ++i) {
                form(r).type(1, names[i], std::string(c.typed[i]) + "#");
                form(r).type(1, names[i], c.typed[i]);
                form(r).tab();
            }
            EXPECT_EQ(item(w.dw_1, "item_14"), c.after);
        });
    }
}

TEST(OverviewKeywords, AJoinBeyondTwoHundredBytesIsRefused) {
    // 98 Chinese characters (196 bytes), ";" and three letters: 200 bytes; one more is 201.
    std::string first;
    for (int i = 0; i < 98; ++i)
        first += "词";
    for (const auto& [second, taken] : {std::pair{"abc", true}, std::pair{"abcd", false}}) {
        SCOPED_TRACE(second);
        AppRun r;
        start_with_records(r);
        store(r, key_a, "item_14", first + ";x");
        with_editor(r, key_a, [&](w_single_input_cgkg& w) {
            if (!taken)
                r.d.expect_box(
                    {"成果概况", "关键词总长度不能超过200字节，请重新修改！", Icon::Exclamation});
            form(r).type(1, "ztc2", second);
            form(r).tab();
            EXPECT_EQ(item(w.dw_1, "item_14"), taken ? first + ";" + second : first + ";x");
            EXPECT_EQ(item(w.dw_1, "ztc2"), taken ? second : "x");
            if (taken) {
                EXPECT_EQ(w.dw_1.update(), 1);
            } else {
                EXPECT_EQ(w.dw_1.get_column_name(), "ztc2");
                EXPECT_EQ(w.dw_1.get_text(), second);  // the typed text stays in the field
                w.dw_1.discard_edit();
            }
        });
        EXPECT_EQ(r.value("select item_14 from vemo where item_4 = ?", {key_a}).to_text(),
                  taken ? first + ";" + second : first + ";x");
    }
}

}  // namespace
