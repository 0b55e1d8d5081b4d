#pragma once
// The DataWindow expression language: filter and find conditions, sort keys, computed fields,
// validation rules and their messages, attribute expressions (visible, protect, colours).
// Text is parsed once into a tree, bound to an object's names once, and evaluated many times
// against a row context:
//
//     expr::Schema names;                          // from the object's definition
//     names.add_column("item_3", expr::Kind::Text);
//     auto filter = expr::compile_condition("POS(item_3,\"成果\")>0 And item_149>100", names);
//     if (!filter) return -1;                      // filter.error().message() says where and why
//     for (row ...) if (filter->test(context, row)) ...
//
// Grammar (keywords and names in any letter case; blanks, tabs and line breaks anywhere
// between tokens):
//
//     expression := or
//     or         := and { "or" and }
//     and        := not { "and" not }
//     not        := "not" not | comparison
//     comparison := sum [ ("=" | "<>" | "<" | "<=" | ">" | ">=" | ["not"] "like") sum ]
//     sum        := product { ("+" | "-") product }
//     product    := unary { ("*" | "/") unary }
//     unary      := ("-" | "+") unary | primary
//     primary    := number | text | "#" digits | name | call | "(" expression ")"
//     call       := name "(" [ expression { "," expression } [ range ] ] ")"
//     range      := "for" ( "all" | "page" | "group" digits )
//     number     := digits [ "." digits ] | "." digits          (at most 18 digits)
//     text       := "'" { char | "''" } "'" | '"' { char | '""' } '"'
//
// A name is a column, a computed field or a retrieval argument of the object; `#3` is its third
// column. Comparisons do not chain (`a < b < c` is refused). `for` is taken by the aggregates
// sum, count, max and min only.
//
// Values and nulls:
// - Numbers are exact: Long while both operands of + - * are Long, Decimal otherwise; `/` always
//   gives a Decimal. An overflow or a division by zero gives null, as in SQL.
// - `+` adds numbers and joins texts; a number or a date joined to a text takes its default
//   text ('第 ' + page() + ' 页' gives "第 2 页").
// - An operator or function given a null gives null (trim(null), pos(null, 'a'), null + 'a'),
//   except isnull(), isnumber() and the truth-valued operators below, which never yield null.
//   number() and integer() of non-numeric text are null; gettext() of an empty edit is null.
// - A comparison with null is false, not null, so `not (x = 1)` is true when x is null. Texts
//   compare exactly (no blank trimming), `<` and `>` by GBK order; Long and Decimal compare by
//   value; `like` is ASCII case-insensitive with `%` and `_` and no escape.
// - Where a truth value is needed (and, or, not, if, filters, rules) a null counts as false, so
//   `and`/`or` never yield null and `isnull(x) or x > 0` is true for a null x.
// - if(c, a, b) takes b when c is false or null; only the branch taken is evaluated.
// - sum() of no values is 0, count() counts the non-null values, max() and min() of no values
//   are null.
//
// Refusals (unbalanced brackets, an unknown name or function, a wrong number or kind of
// arguments, a malformed literal, operands whose kinds cannot meet such as 'a' - 1) come back
// as an Error with position and reason; nothing here throws into the caller, and evaluation
// does not throw unless the row context does.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/expr/context.h"
#include "runtime/dw/expr/error.h"
#include "runtime/dw/expr/functions.h"
#include "runtime/dw/expr/kind.h"
#include "runtime/dw/expr/parser.h"
#include "runtime/dw/expr/quote.h"
#include "runtime/dw/expr/schema.h"
#include "runtime/dw/expr/tree.h"

namespace rt::dw::expr {

// What an expression reads, so that its owner knows when to evaluate it again: the columns,
// computed fields and retrieval arguments (schema indexes, ascending), the Depends bits of
// the functions it calls, and whether it holds an aggregate (which reads other rows).
struct Uses {
    std::vector<int> columns, computed, arguments;
    unsigned depends = 0;
    bool aggregate = false;
};

namespace detail {
struct Program;
}

class Expr {
  public:
    Value eval(const RowContext& ctx, std::int64_t row) const;
    // True only when the result is a true bool: the test of filters, finds and rules.
    bool test(const RowContext& ctx, std::int64_t row) const;

    Kind kind() const;  // the static kind of the result
    const Uses& uses() const;
    const Tree& tree() const;  // the tree it was bound from, to combine or render

  private:
    friend Result<Expr> bind(const Tree& tree, const Schema& schema);
    explicit Expr(std::shared_ptr<const detail::Program> p) : p_(std::move(p)) {}
    std::shared_ptr<const detail::Program> p_;
};

Result<Expr> bind(const Tree& tree, const Schema& schema);
Result<Expr> compile(std::string_view text, const Schema& schema);

// For filters, finds and validation rules: the result must be a truth value.
Result<Expr> bind_condition(const Tree& tree, const Schema& schema);
Result<Expr> compile_condition(std::string_view text, const Schema& schema);

}  // namespace rt::dw::expr
