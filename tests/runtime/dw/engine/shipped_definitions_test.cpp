// Every DataWindow definition compiled into the program reads, is defined once, and its select
// prepares against the shipped schema with the columns and types the definition declares.
#include <gtest/gtest.h>

#include "database.h"
#include "runtime/dw/definition_reader.h"
#include "runtime/dw/registry.h"
#include "runtime/dw/select_args.h"
#include "vemo9/shell/schema_script.h"

using namespace rt::dw;

namespace {

// Why a definition's column does not agree with the table column the select reads, if it
// does not: the same kind of value, the same char width, the same scale.
std::optional<std::string> mismatch(const ColumnDef& col, const rt::db::ColumnType& table) {
    using K = rt::db::Kind;
    const ColumnType& t = col.type;
    switch (table.kind) {
        case K::Char:
            if (t.kind == ColumnType::Kind::Char && t.width == table.width) return std::nullopt;
            return "char(" + std::to_string(table.width) + ") in the table";
        case K::LongVarchar:
            if (t.kind == ColumnType::Kind::LongText) return std::nullopt;
            return "long varchar in the table";
        case K::Integer:
            if (t.kind == ColumnType::Kind::Long) return std::nullopt;
            return "integer in the table";
        case K::Numeric:
            if (t.kind == ColumnType::Kind::Decimal && t.scale == table.scale &&
                t.precision == table.precision)
                return std::nullopt;
            return "numeric(" + std::to_string(table.precision) + "," +
                   std::to_string(table.scale) + ") in the table";
        case K::Date:
            if (t.kind == ColumnType::Kind::Date) return std::nullopt;
            return "date in the table";
        case K::DateTime:
            if (t.kind == ColumnType::Kind::DateTime) return std::nullopt;
            return "datetime in the table";
        case K::Other:
            return std::nullopt;  // an expression: the definition says what it is
    }
    return std::nullopt;
}

}  // namespace

TEST(ShippedDefinitions, EveryDefinitionReadsAndPreparesAgainstTheShippedSchema) {
    EXPECT_EQ(duplicate_definitions(), std::vector<std::string>{});
    dwtest::Database db("create table dw_placeholder (x integer);");  // a file SQLite accepts
    ASSERT_EQ(vemo9::run_schema(db.sqlca), 0) << db.sqlca.sqlerrtext();
    // A probe over a shipped table, so that the check is seen to work on an object.
    add_definition("d_shipped_probe", R"yaml(
select: SELECT unit_code, unit_name, unit_level FROM userid WHERE unit_code = :code
arguments: [{name: code}]
columns:
  - {name: unit_code, type: char(3), key: true}
  - {name: unit_name, type: char(150)}
  - {name: unit_level, type: char(1)}
update: {table: userid}
)yaml");
    int prepared = 0;
    for (const auto& name : definition_names()) {
        std::shared_ptr<const Definition> d;
        try {
            d = find_definition(name);
        } catch (const DefinitionError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        ASSERT_TRUE(d) << name;
        for (const auto& c : d->columns) {
            if (c.edit.kind == EditStyle::Kind::DropDownDW) {
                EXPECT_TRUE(find_definition(c.edit.child))
                    << name << "." << c.name << ": no object " << c.edit.child;
            }
        }
        if (d->external()) continue;
        std::string error;
        auto bound = bind_arguments(d->select, d->arguments,
                                    std::vector<std::size_t>(d->arguments.size(), 1), error);
        ASSERT_TRUE(bound) << name << ": " << error;
        auto st = db.sqlca.prepare(bound->sql);
        if (!st.valid()) {
            ADD_FAILURE() << name << ": " << db.sqlca.sqlerrtext() << "\n" << bound->sql;
            continue;
        }
        ++prepared;
        ASSERT_EQ(static_cast<std::size_t>(st.column_count()), d->columns.size())
            << name << ": the select gives another number of columns";
        for (std::size_t i = 0; i < d->columns.size(); ++i) {
            if (d->columns[i].computed) continue;
            if (auto why = mismatch(d->columns[i], st.column_type(static_cast<int>(i))))
                ADD_FAILURE() << name << "." << d->columns[i].name << " is "
                              << d->columns[i].type.describe() << ", " << *why;
        }
        if (!d->update.table.empty()) {
            auto table = db.sqlca.table(d->update.table);
            ASSERT_TRUE(table) << name << ": no table " << d->update.table;
            for (int c : d->update.columns) {
                const ColumnDef& col = d->columns[static_cast<std::size_t>(c)];
                std::string column = col.dbname.substr(col.dbname.rfind('.') + 1);
                EXPECT_TRUE(table->find(column))
                    << name << ": " << d->update.table << " has no column " << column;
            }
        }
    }
    EXPECT_GE(prepared, 1);
}
