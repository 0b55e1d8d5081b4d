#pragma once
// The value of a cell, variable or SQL parameter. Null is a state of every type: a null text
// is still a text. A Value made with no type is an untyped null, which takes the type of
// whatever it is written into.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/base/datetime.h"
#include "runtime/base/decimal.h"

namespace rt {

enum class Type { Null, Text, Long, Decimal, Date, Time, DateTime, Bool };

std::string_view type_name(Type t);

// A Value read as a type it does not hold.
class ValueError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class Value {
  public:
    Value() = default;  // untyped null
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(int n) : data_(std::int64_t{n}) {}
    Value(std::int64_t n) : data_(n) {}
    Value(Decimal d) : data_(d) {}
    Value(Date d) : data_(d) {}
    Value(Time t) : data_(t) {}
    Value(DateTime dt) : data_(dt) {}
    explicit Value(bool b) : data_(b) {}
    template <class T>
    Value(std::optional<T> v) {  // nullopt -> null of T's type
        if (v)
            *this = Value(*v);
        else
            *this = null(Value(T{}).type());
    }

    static Value null(Type t = Type::Null);

    Type type() const { return static_cast<Type>(data_.index()); }
    bool is_null() const { return null_ || type() == Type::Null; }
    bool is_number() const { return type() == Type::Long || type() == Type::Decimal; }

    // Typed reads. A null of the right type reads as the type's empty value ("" or 0); reading a
    // value of another type throws ValueError.
    const std::string& text() const;
    std::int64_t as_long() const;  // Long, or a whole Decimal
    Decimal as_decimal() const;    // Long or Decimal
    Date date() const;             // Date, or the date of a DateTime
    Time time() const;
    DateTime datetime() const;  // DateTime, or a Date at midnight
    bool boolean() const;

    // Makes this the (not null) text `s`, reusing the storage of a text it holds already: for
    // readers that fill the same values row after row.
    void assign_text(std::string_view s);

    // Default text rendering: null -> "", Decimal keeps its scale, dates "yyyy-mm-dd",
    // datetimes "yyyy-mm-dd hh:mm:ss", booleans "true"/"false".
    std::string to_text() const;

    // The same type and null state and an equal value (Decimal compares numerically).
    friend bool operator==(const Value& a, const Value& b);

  private:
    std::variant<std::monostate, std::string, std::int64_t, Decimal, Date, Time, DateTime, bool>
        data_;
    bool null_ = false;
};

// Comparison as scripts and expressions compare: nullopt when either side is null or the two
// cannot be compared; texts by GBK order; Long and Decimal numerically; a Date with a DateTime
// by its date and time at midnight.
std::optional<int> compare(const Value& a, const Value& b);

std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace rt
