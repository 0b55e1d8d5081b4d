// The code-to-name lookups over `zdxx`: one code, and the codes of a multi-choice value.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/base/value.h"
#include "runtime/ui/function_registry.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::Value;
using vemo9test::AppRun;

// Through the registry, as the other library calls them.
std::string findxxmc(AppRun& r, std::string_view list, const Value& code) {
    return rt::ui::function<std::string(rt::ui::Session&, std::string_view, const Value&)>(
        "findxxmc")(r.s, list, code);
}
std::string findname(AppRun& r, std::string_view list, const Value& value) {
    return rt::ui::function<std::string(rt::ui::Session&, std::string_view, const Value&)>(
        "findname")(r.s, list, value);
}

// A list stored out of code order, with a code stored with a trailing blank, a name with a
// trailing blank and a name that is null; a second list whose key has trailing blanks.
void store_lists(AppRun& r) {
    const char* rows[][3] = {
        {"t_a", "2", "丙"},    {"t_a", "1 ", "甲"},  {"t_a", "11", "乙 "},
        {"t_a", "3", nullptr}, {"t_b  ", "5", "戊"},
    };
    for (const auto& row : rows)
        r.sql("insert into zdxx (zddm, xxdm, xxmc) values (?, ?, ?)",
              {row[0], row[1], row[2] ? Value(row[2]) : Value()});
}

TEST(CodeNames, OneCode) {
    AppRun r;
    store_lists(r);
    r.start();
    struct Case {
        const char* list;
        Value code;
        const char* name;
    };
    const Case cases[] = {
        {"t_a", "1", "甲"},               // the stored code's blank is trimmed
        {"t_a", " 1", ""},                // the argument is not
        {"t_a", "11", "乙 "},             // the name as stored
        {"t_a", "3", ""},                 // a null name
        {"t_a", Value(), ""},             // a null code
        {"t_a", "", ""},                  //
        {"t_a", "9", ""},                 // a code the list lacks
        {"t_none", "1", ""},              // a list zdxx lacks
        {"t_b", "5", "戊"},               // the stored key's blanks are trimmed
        {"t_b  ", "5", ""},               // the argument's are not
        {"unit_level", "1", "管理机构"},  // a shipped list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + "/" + c.code.to_text());
        EXPECT_EQ(findxxmc(r, c.list, c.code), c.name);
    }
    r.d.at("w_login").click("p_4");
}

TEST(CodeNames, CodesOfAMultiChoiceValue) {
    AppRun r;
    store_lists(r);
    r.start();
    struct Case {
        Value value;
        const char* names;
    };
    const Case cases[] = {
        {"1;2;", "丙、甲"},   // in the list's order, not the codes'
        {"2;1;", "丙、甲"},   // the value's order does not matter
        {"11;", "乙"},        // whole codes: 1 is not in 11
        {"1;11;", "甲、乙"},  // both, each by its whole code
        {"1;11;2;", "丙、甲、乙"},
        {"1;1;", "甲"},  // a code counts once
        {" 2 ;", "丙"},  // blanks around a code
        {"2", "丙"},     // the last code without its ";"
        {"3;", ""},      // a null name adds nothing ...
        {"3;2;", "丙"},  // ... and loses nothing after it
        {"2;3;", "丙"},  // ... nor before it
        {"9;", ""},
        {";;", ""},
        {"", ""},
        {Value(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.is_null() ? "null" : c.value.text());
        EXPECT_EQ(findname(r, "t_a", c.value), c.names);
    }
    EXPECT_EQ(findname(r, "t_none", "1;"), "");
    EXPECT_EQ(findname(r, "t_b", "5;"), "戊");
    r.d.at("w_login").click("p_4");
}

TEST(CodeNames, AFailedLookupGivesNoName) {
    AppRun r;
    store_lists(r);
    r.start();
    r.app.sqlca.disconnect();
    EXPECT_EQ(findxxmc(r, "t_a", "2"), "");
    EXPECT_EQ(findname(r, "t_a", "2;"), "");
    r.d.at("w_login").click("p_4");
}

}  // namespace
