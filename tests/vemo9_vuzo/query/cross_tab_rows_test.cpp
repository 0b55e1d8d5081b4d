// The shipped catalogue of the cross-tabulation: its lists exist, its fields and numeric
// items name columns that the run reads, and the groups' composite codes have their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/dw/registry.h"
#include "tests/support/app_fixture.h"

namespace {

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t to; (to = text.find(at, from)) != std::string::npos; from = to + 1)
        out.push_back(text.substr(from, to - from));
    out.push_back(text.substr(from));
    return out;
}

// The rows of a select of text columns, each row's values joined by "|" (a single value
// through group_concat, as the fixture answers single values).
std::vector<std::vector<std::string>> rows(vemo9test::AppRun& r, const std::string& columns,
                                           const std::string& rest) {
    const std::string all =
        r.value("SELECT group_concat(" + columns + ", char(10)) FROM " + rest).to_text();
    std::vector<std::vector<std::string>> out;
    for (const auto& line : split(all, '\n'))
        out.push_back(split(line, '|'));
    return out;
}

bool has_column(const char* object, const std::string& column) {
    auto def = rt::dw::find_definition(object);
    if (!def) return false;
    for (const auto& c : def->columns)
        if (c.name == column) return true;
    return false;
}

TEST(CrossTabRows, TheCatalogueNamesWhatTheRunReads) {
    vemo9test::AppRun r;
    const std::vector<std::string> persons = {"item_180", "item_181", "item_182",
                                              "item_183", "item_184", "item_187"};
    const std::vector<std::string> groups = {"item_62", "item_126", "item_126_n", "gjkjjh"};
    auto fields = rows(r, "zddm || '|' || dwname", "zbmc");
    ASSERT_FALSE(fields.empty());
    for (const auto& f : fields) {
        std::string code = rt::trim(f[0]);
        if (code.ends_with("_l")) code.resize(code.size() - 2);
        SCOPED_TRACE(code);
        EXPECT_TRUE(rt::dw::find_definition(f[1])) << f[1];
        const char* grid = std::find(persons.begin(), persons.end(), code) != persons.end()
                               ? "d_vemo_cgwcr"
                               : "d_vemo_all_new";
        if (code.starts_with("sl")) {
            auto items = rows(r, "xxdm", "tjzdxx WHERE zddm = '" + code + "'");
            EXPECT_FALSE(items.empty());
            for (const auto& item : items)
                EXPECT_TRUE(has_column(grid, item[0]));
        } else if (std::find(groups.begin(), groups.end(), code) == groups.end()) {
            EXPECT_TRUE(has_column(grid, code));
        }
    }
    // The composite codes of the groups stand in their lists.
    auto codes = [&](const std::string& rest) {
        std::vector<std::string> out;
        for (const auto& row : rows(r, "xxdm", rest))
            out.push_back(row[0]);
        return out;
    };
    auto missing = [&](const std::string& list, const std::vector<std::string>& wanted) {
        auto have = codes("tjzdxx WHERE zddm = '" + list + "'");
        std::string out;
        for (const auto& w : wanted)
            if (std::find(have.begin(), have.end(), w) == have.end()) out += w + " ";
        return out;
    };
    std::vector<std::string> enterprise = {"300", "000"};
    for (const auto& c : codes("zdxx WHERE zddm = 'item_41_3'"))
        enterprise.push_back("3" + c);
    EXPECT_EQ(missing("item_62", enterprise), "");
    std::vector<std::string> plans;
    for (const auto& c : codes("zdxx WHERE zddm = 'gjkjjh'"))
        plans.push_back("01" + c);
    EXPECT_EQ(missing("item_126_n", plans), "");
    EXPECT_EQ(missing("item_126", {"011", "016", "017"}), "");
    EXPECT_EQ(missing("item_182", {"1", "2", "3", "4", "5", "6"}), "");
    EXPECT_EQ(missing("item_183", {"1a", "1b", "1c"}), "");
    // The field gjkjjh counts the plans of its second pass, "01" + the plan's code.
    auto plan_list = codes("ktly_gjjh_new WHERE zddm = 'gjkjjh'");
    EXPECT_EQ(plan_list.size(), plans.size());
    EXPECT_EQ(r.value("SELECT count(*) FROM ktly_gjjh WHERE zddm = 'item_41_1'").as_long(), 0);
}

}  // namespace
