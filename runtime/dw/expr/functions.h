#pragma once
// The function library of expressions, by name (matched without regard to letter case). The
// built-in functions are registered when the registry is first used; code that needs another
// function adds it once, before expressions using it are compiled:
//
//     expr::functions().add({.name = "lenw", .min_args = 1, .max_args = 1,
//                            .params = {Kind::Text}, .result = Kind::Number,
//                            .fn = [](Args a, const Env&) { return Value(rt::lenw(a[0]->text()));
//                            }});
//
// `if` and the aggregates sum, count, max and min are part of the language, not of the registry.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/expr/context.h"
#include "runtime/dw/expr/kind.h"

namespace rt::dw::expr {

// Where and at which row an expression is being evaluated.
struct Env {
    const RowContext& ctx;
    std::int64_t row;
};

using Args = std::span<const Value* const>;
using Fn = Value (*)(Args args, const Env& env);

// What a result depends on besides the arguments. A function that depends on nothing is
// evaluated once at bind time when its arguments are literals.
enum Depends : unsigned {
    OnRow = 1,          // the row evaluated (getrow)
    OnEditText = 2,     // gettext
    OnPage = 4,         // page, pagecount
    OnSelection = 8,    // isselected
    OnCurrentRow = 16,  // currentrow
    OnRowCount = 32,    // rowcount
    OnDescribe = 64,    // describe
    OnClock = 128,      // today
};

struct Function {
    std::string name;  // as shown in messages: "isNumber"
    int min_args = 0, max_args = 0;
    // The kinds each parameter accepts; the last entry stands for any further parameters, and
    // no entries means any kind. An argument of another kind is refused when the expression is
    // bound, or, when its kind shows only at evaluation, makes the result null.
    std::vector<Kind> params;
    Kind result = Kind::Any;
    Fn fn = nullptr;
    // When true, a null argument makes a null result and fn is not called; fn then sees only
    // non-null arguments of the accepted kinds.
    bool null_gives_null = true;
    unsigned depends = 0;
    // Checks a literal argument when the expression is bound; a text is a refusal reason
    // ("“2005.13.1”不是有效的日期").
    std::optional<std::string> (*check_literal)(const Value& literal) = nullptr;
};

class Registry {
  public:
    // False when the name is already taken or is part of the language (if, sum, count, max, min).
    bool add(Function f);
    const Function* find(std::string_view name) const;  // stays valid for the program's life

  private:
    std::unordered_map<std::string, Function> by_name_;  // lower-case name
};

// The one registry, holding the built-in functions.
Registry& functions();

// The language's own names, which the registry refuses.
bool is_special_form(std::string_view lower_name);

}  // namespace rt::dw::expr
