/*
 * Spells a column's type the way a definition would, for use in messages.
 */
#include "runtime/dw/exchange/column.h"

namespace rt::dw::exchange {

std::string describe(const Column& c) {
    switch (c.kind) {
        case Kind::Text:
            // A width of 0 means unbounded, hence the different type name.
            return c.width ? "char(" + std::to_string(c.width) + ")" : "long varchar";
        case Kind::Long:
            return "long";
        case Kind::Decimal:
            return "decimal(" + std::to_string(c.precision) + "," + std::to_string(c.scale) + ")";
        case Kind::Date:
            return "date";
        case Kind::DateTime:
            return "datetime";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace rt::dw::exchange
