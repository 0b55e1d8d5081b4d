// The member layouts: each writer and its reader agree on the columns' names, order and types,
// and both match the table in the shipped schema.
#include <gtest/gtest.h>

#include "runtime/base/strings.h"
#include "runtime/dw/registry.h"
#include "tests/vemo9/export/package_db.h"
#include "vemo9/export/record_package.h"

using namespace vemo9::record_package;
using rt::dw::Definition;

namespace {

std::vector<std::string> names_of(const Definition& d) {
    std::vector<std::string> out;
    for (const auto& c : d.columns)
        out.push_back(rt::lower(c.name));
    return out;
}

}  // namespace

TEST(RecordPackageLayouts, WritersAndReadersAgreeAndMatchTheirTables) {
    struct Case {
        Member member;
        std::string table;
        std::size_t fields;
        bool table_order;  // the member keeps the table's order of columns
    };
    const Case cases[] = {
        {Member::Records, "vemo", 137, true},      {Member::CoUnits, "cgwcdw", 9, true},
        {Member::Persons, "cgwcr", 11, true},      {Member::Committee, "jdwyhmd", 12, true},
        {Member::Patents, "zlqk", 7, true},        {Member::Units, "unit", 26, true},
        {Member::Experts, "unitexpert", 7, false},
    };
    packagetest::PackageDb db;
    for (const Case& c : cases) {
        auto writer = rt::dw::find_definition(writer_layout(c.member));
        auto reader = rt::dw::find_definition(reader_layout(c.member));
        ASSERT_TRUE(writer && reader) << c.table;
        auto table = db.sqlca.table(c.table);
        ASSERT_TRUE(table);
        ASSERT_EQ(writer->columns.size(), c.fields) << c.table;
        EXPECT_TRUE(writer->arguments.empty());
        EXPECT_EQ(writer->select.find("WHERE"), std::string::npos) << c.table;
        for (std::size_t i = 0; i < c.fields; ++i) {
            const auto& w = writer->columns[i];
            const auto& r = reader->columns.at(i);
            EXPECT_EQ(rt::lower(w.name), rt::lower(r.name)) << c.table << " " << i;
            EXPECT_EQ(w.type, r.type) << w.name;
            const rt::db::Column* col = table->find(w.name);
            ASSERT_TRUE(col) << c.table << "." << w.name;
            if (c.table_order) {
                EXPECT_EQ(rt::lower(table->columns[i].name), rt::lower(w.name));
            }
            EXPECT_EQ(w.type, *rt::dw::ColumnType::parse(col->declared)) << w.name;
        }
        EXPECT_EQ(reader->update.table, c.member == Member::Units ? "unit_ready" : c.table);
    }
    // The experts member keeps item_186 before item_124_1, unlike its table.
    auto experts = rt::dw::find_definition("d_unitexpert_all");
    EXPECT_EQ(names_of(*experts),
              (std::vector<std::string>{"unitcode", "item_187", "item_180", "item_181", "item_182",
                                        "item_186", "item_124_1"}));
    // The units reader: the member's 26 columns, then the two the import fills itself.
    auto ready = rt::dw::find_definition("d_unit_ready");
    ASSERT_EQ(ready->columns.size(), 28u);
    EXPECT_EQ(ready->columns[26].name, "bz");
    EXPECT_EQ(ready->columns[27].name, "unitcodenew");
    auto staging = db.sqlca.table("unit_ready");
    for (std::size_t i = 0; i < 28; ++i)
        EXPECT_EQ(rt::lower(staging->columns[i].name), ready->columns[i].name);

    // The readers' update keys, which the import window's grids save by.
    struct KeyCase {
        std::string_view layout;
        std::vector<std::string> key;
    };
    const KeyCase keys[] = {{"d_i_vemo", {"item_4", "item_dqdm"}},
                            {"d_i_cgwcdw", {"item_4", "item_dqdm", "item_176"}},
                            {"d_i_cgwcr", {"item_4", "item_dqdm", "item_187"}},
                            {"d_i_jdwyhmd", {"item_4", "item_dqdm", "item_190"}},
                            {"d_i_zlqk", {"item_4", "item_dqdm", "item_no"}},
                            {"d_unit_ready", {"unitcode"}},
                            {"d_unitexpert_all", {"unitcode", "item_187"}}};
    for (const KeyCase& k : keys) {
        auto def = rt::dw::find_definition(k.layout);
        std::vector<std::string> got;
        for (int i : def->update.key)
            got.push_back(def->columns[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(got, k.key) << k.layout;
    }
}
