// Reading a stored record into the overview form: check boxes ticked from the code columns,
// the secrecy level, the embodiment, the date parts and the keyword fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overview_fixture.h"

namespace {

using namespace overviewtest;
using rt::Value;
using vemo9_vuzo::w_single_input_cgkg;
using vemo9test::AppRun;

// The boxes of `stem` holding "1".
std::string ticked(const rt::dw::DataWindow& dw, const char* stem) {
    std::string out;
    for (int c = 0; c < dw.column_count(); ++c) {
        const std::string& name = dw.column(c).name;
        if (name.rfind(stem, 0) == 0 && dw.get_item(1, name).to_text() == "1")
            out += (out.empty() ? "" : " ") + name;
    }
    return out;
}

TEST(OverviewReading, StoredColumnsBecomeTheFormsFields) {
    struct Case {
        const char* what;
        const char* key;
        const char* column;
        Value stored;
        const char* field;     // the form column looked at
        const char* expected;  // its value after reading ("<null>" for null)
    };
    const Value null_text = Value::null(rt::Type::Text);
    const std::vector<Case> cases = {
        {"one industry", key_a, "item_125", "07;", "hydm", "hydm7"},
        {"two industries", key_s, "item_125", "07;20;", "hydm", "hydm7 hydm20"},
        {"an industry without a box", key_a, "item_125", "06;", "hydm", ""},
        {"another one", key_a, "item_125", "11;", "hydm", ""},
        {"high-tech fields on A", key_a, "item_124_1", "02;05;", "gxjsdm", "gxjsdm5"},
        {"high-tech fields not read on S", key_s, "item_124_1", "05;", "gxjsdm", ""},
        {"goals on S", key_s, "item_200", "13;01;", "shjjmb", "shjjmb1 shjjmb13"},
        {"goals not read on A", key_a, "item_200", "01;", "shjjmb", ""},
        {"no secrecy level gets 1", key_a, "item_1", null_text, "item_1", "1"},
        {"an empty one stays", key_s, "item_1", "", "item_1", ""},
        {"an old embodiment keeps its first code", key_a, "item_123", "2;", "item_123", "2"},
        {"other stays", key_a, "item_123", "9", "item_123", "9"},
        {"start year", key_a, "item_8", "2004.05   至2006.11", "yy_s", "2004"},
        {"start month", key_s, "item_8", "2004.05   至2006.11", "mm_s", "05"},
        {"end year", key_a, "item_8", "2004.05   至2006.11", "yy_e", "2006"},
        {"end month", key_s, "item_8", "2004.05   至2006.11", "mm_e", "11"},
        {"year", key_a, "item_121", rt::Date{2010, 5, 7}, "yy", "2010"},
        {"month", key_s, "item_121", rt::Date{2010, 5, 7}, "mm", "5"},
        {"day", key_a, "item_121", rt::Date{2010, 5, 7}, "dd", "7"},
        {"no date", key_a, "item_121", Value(), "yy", "<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        start_with_records(r);
        store(r, c.key, c.column, c.stored);
        with_editor(r, c.key, [&](w_single_input_cgkg& w) {
            const std::string field = c.field;
            bool group = field == "hydm" || field == "gxjsdm" || field == "shjjmb";
            std::string got = group ? ticked(w.dw_1, c.field) : item(w.dw_1, c.field);
            EXPECT_EQ(got, c.expected);
            EXPECT_EQ(w.l_tag, 0);
        });
        EXPECT_EQ(r.value("select " + std::string(c.column) + " is ? from vemo where item_4 = ?",
                          {c.stored, std::string(c.key)})
                      .as_long(),
                  1);
    }
}

TEST(OverviewReading, OtherEmbodimentShowsItsExplanation) {
    AppRun r;
    start_with_records(r);
    store(r, key_a, "item_123", "9");
    with_editor(r, key_a, [&](w_single_input_cgkg& w) {
        int field = w.dw_1.definition().object_index("cgtxxs_qt_sm_yy");
        EXPECT_TRUE(w.dw_1.object_visible(field, 1));
        rt::dw::DataWindowActions form(r.d.at("w_single_input_cgkg"), "dw_1");
        form.choose(1, "item_123",
                    r.value("select xxmc from zdxx where zddm = 'item_123' and "
                            "xxdm = '1'")
                        .to_text());
        EXPECT_FALSE(w.dw_1.object_visible(field, 1));
    });
}

}  // namespace
