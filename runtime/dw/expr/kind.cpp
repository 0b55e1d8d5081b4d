/*
 * Translates between the types of values and the kinds used when expressions are bound, and puts
 * kinds into words for messages. The mapping loses detail one way: Long and Decimal both become
 * Number, and Number comes back as a null Decimal.
 */
#include "runtime/dw/expr/kind.h"

namespace rt::dw::expr {

Kind kind_of(Type t) {
    switch (t) {
        case Type::Text:
            return Kind::Text;
        case Type::Long:
        case Type::Decimal:
            return Kind::Number;
        case Type::Date:
            return Kind::Date;
        case Type::DateTime:
            return Kind::DateTime;
        case Type::Time:
            return Kind::Time;
        case Type::Bool:
            return Kind::Bool;
        case Type::Null:
            // An untyped null says nothing about its kind, so it becomes Any, which fits every
            // parameter.
            break;
    }
    return Kind::Any;
}

Value null_of(Kind k) {
    switch (k) {
        case Kind::Text:
            return Value::null(Type::Text);
        case Kind::Number:
            return Value::null(Type::Decimal);
        case Kind::Date:
            return Value::null(Type::Date);
        case Kind::DateTime:
            return Value::null(Type::DateTime);
        case Kind::Time:
            return Value::null(Type::Time);
        case Kind::Bool:
            return Value::null(Type::Bool);
        // Any, None and sets of several kinds, such as Date | DateTime, have no single type and
        // give the untyped null.
        default:
            return Value();
    }
}

std::string kind_name(Kind k) {
    std::string out;
    const std::pair<Kind, const char*> names[] = {
        {Kind::Text, "文本"},         {Kind::Number, "数值"}, {Kind::Date, "日期"},
        {Kind::DateTime, "日期时间"}, {Kind::Time, "时间"},   {Kind::Bool, "逻辑值"},
    };
    // Any contains every bit, so it must be caught before the loop, which would list all six
    // names. A smaller set is joined with "或": Date | DateTime gives "日期或日期时间". None gives an
    // empty text.
    if (k == Kind::Any) return "任意值";
    for (auto [kind, name] : names) {
        if ((k & kind) == Kind::None) continue;
        if (!out.empty()) out += "或";
        out += name;
    }
    return out;
}

}  // namespace rt::dw::expr
