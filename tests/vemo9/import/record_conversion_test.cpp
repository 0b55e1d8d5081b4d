// The conversion of a loaded record at the store: the codes of an earlier release, the owning
// unit and the patent summary, case by case; every test reads the values as loaded.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "vemo9/import/record_conversion.h"

namespace {

using vemo9::OwnerRule;
using vemo9::PatentFacts;
using vemo9::RecordCodes;

rt::Value v(const char* text) {
    return rt::Value(text);
}

std::string shown(const RecordCodes& r) {
    std::string s;
    for (const rt::Value* x : {&r.item_124_1, &r.item_161, &r.hzzhfs, &r.item_140, &r.gjkjjh,
                               &r.item_33, &r.outcomebelong, &r.patent_type, &r.item_51_1})
        s += (x->is_null() ? std::string("<null>") : "'" + x->text() + "'") + " ";
    return s;
}

const std::unordered_map<std::string, std::string> units = {{"77'0005000", "3450003000"},
                                                            {"7770006000", "3450004000"}};
const OwnerRule mapped{.registry_had_units = true, .package_to_local = &units};
const OwnerRule moved{.ifchange = true, .luser_code = "345"};

TEST(RecordConversion, EachRuleOnTheValuesAsLoaded) {
    struct Case {
        const char* name;
        RecordCodes in;
        RecordCodes want;
        PatentFacts patents = {};
        OwnerRule owner = {};
    };
    const Case cases[] = {
        {"high tech 02", {.item_124_1 = v("02")}, {.item_124_1 = v("01")}},
        {"high tech 04", {.item_124_1 = v("04")}, {.item_124_1 = v("12")}},
        {"high tech 02;", {.item_124_1 = v("02;")}, {.item_124_1 = v("02;")}},
        {"high tech 04 blank", {.item_124_1 = v("04 ")}, {.item_124_1 = v("04 ")}},
        {"way 1;3;", {.item_161 = v("1;3;")}, {.item_161 = v("1")}},
        {"ways 3;4;5;", {.item_161 = v("3;4;5;")}, {.item_161 = v("7"), .hzzhfs = v("3;2;1;")}},
        {"way 2;", {.item_161 = v("2;")}, {.item_161 = v(""), .hzzhfs = v("")}},
        {"way 9;", {.item_161 = v("9;")}, {.item_161 = v(""), .hzzhfs = v("")}},
        {"way 9; in blanks", {.item_161 = v(" 9; ")}, {.item_161 = v(""), .hzzhfs = v("")}},
        {"ways 2;9;", {.item_161 = v("2;9;")}, {.item_161 = v("2;9;"), .hzzhfs = v("")}},
        {"current way 7", {.item_161 = v("7")}, {.item_161 = v("7"), .hzzhfs = v("")}},
        {"no way", {}, {}},
        {"way 4; with co-operative ways",
         {.item_161 = v("4;"), .hzzhfs = v("2;")},
         {.item_161 = v("7"), .hzzhfs = v("2;")}},
        {"plan 1",
         {.item_140 = v("1"), .gjkjjh = v("99")},
         {.item_140 = v("1"), .gjkjjh = v("04")}},
        {"plan 7",
         {.item_140 = v("7"), .gjkjjh = v("99")},
         {.item_140 = v("7"), .gjkjjh = v("05")}},
        {"plan 6", {.item_140 = v("6")}, {.item_140 = v("6"), .gjkjjh = v("06")}},
        {"plan 3",
         {.item_140 = v("3"), .gjkjjh = v("99")},
         {.item_140 = v("3"), .gjkjjh = v("99")}},
        {"transfer 1", {.item_33 = v("1")}, {.item_33 = v("4")}},
        {"transfer 1;", {.item_33 = v("1;")}, {.item_33 = v("1;")}},
        {"patents 2 and 3, empty types",
         {.patent_type = v("")},
         {.patent_type = v("2;3;"), .item_51_1 = v("1")},
         {.any = true, .type_2 = true, .type_3 = true}},
        {"patents 2 and 3, null types",
         {},
         {.patent_type = v("2;3;"), .item_51_1 = v("1")},
         {.any = true, .type_2 = true, .type_3 = true}},
        {"patents 1 and 3",
         {},
         {.patent_type = v("1;3;"), .item_51_1 = v("1")},
         {.any = true, .type_1 = true, .type_3 = true}},
        {"types already set",
         {.patent_type = v("1;")},
         {.patent_type = v("1;"), .item_51_1 = v("1")},
         {.any = true, .type_2 = true, .type_3 = true}},
        {"status accepted and granted",
         {},
         {.item_51_1 = v("3")},
         {.any = true, .accepted = true, .granted = true}},
        {"status accepted", {}, {.item_51_1 = v("2")}, {.any = true, .accepted = true}},
        {"status neither", {.item_51_1 = v(" ")}, {.item_51_1 = v("1")}, {.any = true}},
        {"status already set",
         {.item_51_1 = v("2")},
         {.item_51_1 = v("2")},
         {.any = true, .granted = true}},
        {"no patent rows",
         {.patent_type = v(""), .item_51_1 = v("")},
         {.patent_type = v(""), .item_51_1 = v("")}},
        {"owner with a quote mapped",
         {.outcomebelong = v("77'0005000")},
         {.outcomebelong = v("3450003000")},
         {},
         mapped},
        {"owner not in the package",
         {.outcomebelong = v("7770009000")},
         {.outcomebelong = v("7770009000")},
         {},
         mapped},
        {"owner moved under the own code",
         {.outcomebelong = v("7770005010")},
         {.outcomebelong = v("3450005010")},
         {},
         moved},
        {"short owner moved",
         {.outcomebelong = v("77701")},
         {.outcomebelong = v("34501")},
         {},
         moved},
        {"empty owner moved", {.outcomebelong = v("")}, {.outcomebelong = v("345")}, {}, moved},
        {"null owner stays", {}, {}, {}, moved},
        {"owner kept without change of code",
         {.outcomebelong = v("7770005010")},
         {.outcomebelong = v("7770005010")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordCodes r = c.in;
        vemo9::convert_record(r, c.patents, c.owner);
        EXPECT_EQ(shown(r), shown(c.want));
    }
}

}  // namespace
