// Code strings of check-box groups: which stored codes tick which boxes, and the string that
// the ticked boxes give back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition_reader.h"
#include "vemo9_vuzo/editors/code_strings.h"

namespace {

using rt::Value;
using vemo9_vuzo::CodeBox;

constexpr CodeBox group[] = {{"b1", "01"}, {"b2", ""}, {"b3", "03"}, {"b10", "10"}};

std::unique_ptr<rt::dw::DataWindow> boxes() {
    auto dw = std::make_unique<rt::dw::DataWindow>(rt::dw::read_definition(R"yaml(
columns:
  - {name: b1, type: char(1)}
  - {name: b2, type: char(1)}
  - {name: b3, type: char(1)}
  - {name: b10, type: char(1)}
)yaml",
                                                                           "d_test_boxes", "test"));
    dw->insert_row(0);
    for (const CodeBox& b : group)
        dw->set_item(1, b.column, Value(" "));
    return dw;
}

std::string values(const rt::dw::DataWindow& dw) {
    std::string out;
    for (const CodeBox& b : group)
        out += dw.get_item(1, b.column).to_text();
    return out;
}

TEST(CodeStrings, StoredCodesTickTheirBoxesOnly) {
    struct Case {
        Value stored;
        const char* after;  // b1 b2 b3 b10
    };
    const std::vector<Case> cases = {
        {"01;", "1   "}, {"10;01;", "1  1"}, {"03", "    "},    {"103;", "  1 "},
        {"02;", "    "}, {"", "    "},       {Value(), "    "}, {"01;03;10;", "1 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.to_text());
        auto dw = boxes();
        vemo9_vuzo::tick_stored_codes(*dw, 1, c.stored, group);
        EXPECT_EQ(values(*dw), c.after);
    }
}

TEST(CodeStrings, TickedBoxesPackInGroupOrder) {
    auto dw = boxes();
    EXPECT_EQ(vemo9_vuzo::ticked_codes(*dw, 1, group), "");
    for (const auto& [column, value] :
         {std::pair{"b10", "1"}, std::pair{"b2", "1"}, std::pair{"b1", "1"}, std::pair{"b3", "0"}})
        dw->set_item(1, column, Value(value));
    EXPECT_EQ(vemo9_vuzo::ticked_codes(*dw, 1, group), "01;10;");
}

}  // namespace
