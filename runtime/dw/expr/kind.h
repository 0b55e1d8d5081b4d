#pragma once
// The static type of an expression, known when it is bound to a schema: text, number (Long or
// Decimal), date, datetime, time, bool, or Any when it can only be known from the values. A
// function parameter accepts a set of kinds (Date | DateTime).
#include <cstdint>
#include <string>

#include "runtime/base/value.h"

namespace rt::dw::expr {

enum class Kind : std::uint8_t {
    None = 0,
    Text = 1,
    Number = 2,
    Date = 4,
    DateTime = 8,
    Time = 16,
    Bool = 32,
    Any = 63,
};

constexpr Kind operator|(Kind a, Kind b) {
    return static_cast<Kind>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr Kind operator&(Kind a, Kind b) {
    return static_cast<Kind>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// True when a value of kind `k` may stand where `set` is accepted (Any fits everywhere).
constexpr bool fits(Kind k, Kind set) {
    return k == Kind::Any || (k & set) != Kind::None;
}

Kind kind_of(Type t);  // Long and Decimal -> Number, Null -> Any
inline Kind kind_of(const Value& v) {
    return kind_of(v.type());
}

// A typed null for results of a kind (Number -> a null Decimal, Any -> the untyped null).
Value null_of(Kind k);

// The kind in words, for error messages: "文本", "数值", "日期" ...
std::string kind_name(Kind k);

}  // namespace rt::dw::expr
