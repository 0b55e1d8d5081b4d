/*
 * Maps column types onto the coarser kinds of the expression language and registers a definition's
 * columns, computed fields and arguments under them, each list in definition order.
 */
#include "runtime/dw/definition_schema.h"

namespace rt::dw {

expr::Kind kind_of(const ColumnType& t) {
    switch (t.kind) {
        case ColumnType::Kind::Char:
        case ColumnType::Kind::LongText:
            return expr::Kind::Text;
        case ColumnType::Kind::Long:
        case ColumnType::Kind::Decimal:
        case ColumnType::Kind::Number:
            return expr::Kind::Number;
        case ColumnType::Kind::Date:
            return expr::Kind::Date;
        case ColumnType::Kind::DateTime:
            return expr::Kind::DateTime;
        case ColumnType::Kind::Time:
            return expr::Kind::Time;
    }
    // Reached only by a kind value that no case above names.
    return expr::Kind::Any;
}

expr::Schema schema_of(const Definition& d) {
    expr::Schema s;
    for (const auto& c : d.columns)
        s.add_column(c.name, kind_of(c.type));
    // The type of a computed field is optional; without one the field is bound as Any.
    for (const auto& c : d.computes)
        s.add_computed(c.name, c.type ? kind_of(*c.type) : expr::Kind::Any);
    for (const auto& a : d.arguments)
        s.add_argument(a.name, kind_of(a.type));
    return s;
}

}  // namespace rt::dw
