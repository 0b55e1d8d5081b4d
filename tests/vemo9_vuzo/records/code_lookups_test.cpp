// The discipline, ministry and province lookups and the small shared functions, each called by
// name as the other library calls them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/base/decimal.h"
#include "runtime/base/value.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/function_registry.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::Decimal;
using rt::Value;
using vemo9test::AppRun;

template <class R>
R lookup(AppRun& r, const char* function, const Value& code) {
    return rt::ui::function<R(rt::ui::Session&, const Value&)>(function)(r.s, code);
}

TEST(CodeLookups, DisciplineMinistryAndProvince) {
    AppRun r;
    r.sql(
        "insert into xkfl (xxdm, xxmc) values ('990  ', '测试学科'), (' 991', '另一学科'), "
        "('992', null)");
    r.sql("insert into lsbw (bwdm, bwmc) values ('901', '测试部委'), ('902', null)");
    r.start();
    struct Discipline {
        Value code;
        Value result;
    };
    const Discipline disciplines[] = {
        {"110", "110-数学"},      // a shipped code
        {"990", "990-测试学科"},  // stored with trailing blanks
        {"991", "991-另一学科"},  // stored with a leading blank
        {"990 ", "990 -"},        // the argument is not trimmed
        {"992", "992-"},          // a null name
        {"999", "999-"},          // a code xkfl lacks
        {"", "-"},
        {Value(), Value::null(rt::Type::Text)},
    };
    for (const auto& c : disciplines) {
        SCOPED_TRACE(c.code.to_text());
        EXPECT_EQ(lookup<Value>(r, "findxkflmc", c.code), c.result);
    }
    struct Named {
        const char* function;
        Value code;
        const char* name;
    };
    const Named named[] = {
        {"findlsbwmc", "301", "外交部"},                                // a shipped code
        {"findlsbwmc", "901", "测试部委"}, {"findlsbwmc", "901 ", ""},  // compared exactly
        {"findlsbwmc", "902", ""},         {"findlsbwmc", "999", ""},
        {"findlsbwmc", Value(), ""},       {"findprovincename", "110", "北京市"},
        {"findprovincename", "11", ""},    {"findprovincename", "999", ""},
        {"findprovincename", Value(), ""},
    };
    for (const auto& c : named) {
        SCOPED_TRACE(std::string(c.function) + " " + c.code.to_text());
        EXPECT_EQ(lookup<std::string>(r, c.function, c.code), c.name);
    }
    // A failed lookup gives the empty name.
    r.app.sqlca.disconnect();
    EXPECT_EQ(lookup<Value>(r, "findxkflmc", "110"), Value("110-"));
    EXPECT_EQ(lookup<std::string>(r, "findprovincename", "110"), "");
    r.d.at("w_login").click("p_4");
}

TEST(SharedFunctions, DayOrMonthWithTwoDigits) {
    auto date_s = rt::ui::function<Value(const Value&)>("date_s");
    struct Case {
        Value in;
        Value out;
    };
    const Case cases[] = {
        {"7", "07"},  {"07", "07"}, {"0", "00"},
        {"10", "10"}, {"12", "12"}, {"012", "012"},
        {"", "00"},   {"x", "00"},  {Value(), Value::null(rt::Type::Text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.to_text());
        EXPECT_EQ(date_s(c.in), c.out);
    }
}

TEST(SharedFunctions, NullNumberAsZero) {
    auto f_rnullwith0 = rt::ui::function<std::int64_t(const Value&)>("f_rnullwith0");
    struct Case {
        Value in;
        std::int64_t out;
    };
    const Case cases[] = {
        {Value(), 0},
        {Value::null(rt::Type::Decimal), 0},
        {0, 0},
        {-3, -3},
        {Decimal::from_parts(1299, 2), 12},  // cut toward zero
        {Decimal::from_parts(-25, 1), -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.to_text());
        EXPECT_EQ(f_rnullwith0(c.in), c.out);
    }
}

TEST(SharedFunctions, SelectedRowsOfAGrid) {
    rt::dw::add_definition("d_test_rows", "columns: [{name: n, type: long}]");
    rt::dw::DataWindow grid("d_test_rows");
    for (int i = 0; i < 10; ++i)
        grid.insert_row(0);
    auto f_return_selected =
        rt::ui::function<int(rt::dw::DataWindow&, std::vector<long>&)>("f_return_selected");
    std::vector<long> rows = {7, 7, 7, 7};
    EXPECT_EQ(f_return_selected(grid, rows), 0);
    EXPECT_EQ(rows, (std::vector<long>{7, 7, 7, 7}));  // untouched
    for (long row : {9, 2, 5})
        grid.select_row(row, true);
    EXPECT_EQ(f_return_selected(grid, rows), 3);
    EXPECT_EQ(rows, (std::vector<long>{2, 5, 9, 7}));  // the rest keeps its values
    std::vector<long> fresh;
    EXPECT_EQ(f_return_selected(grid, fresh), 3);
    EXPECT_EQ(fresh, (std::vector<long>{2, 5, 9}));
}

}  // namespace
