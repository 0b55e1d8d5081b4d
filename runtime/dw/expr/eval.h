#pragma once
// The bound form of an expression: a tree of evaluation nodes with names resolved to indexes
// and functions to their entries. Internal to the expression library.
#include <memory>
#include <vector>

#include "runtime/dw/expr/expr.h"

namespace rt::dw::expr::detail {

// A truth value: only a non-null true bool is true.
inline bool truth(const Value& v) {
    return v.type() == Type::Bool && !v.is_null() && v.boolean();
}

// rt::compare, except that a Long beyond the 18 digits of a Decimal, compared with a Decimal,
// is ordered by its sign (it lies beyond every Decimal) instead of failing.
std::optional<int> compare_values(const Value& a, const Value& b);

class Node {
  public:
    explicit Node(Kind kind) : kind(kind) {}
    virtual ~Node() = default;

    // The value at env's row. The result is either `out` or a value that outlives the call
    // (a literal, a cell of the row context); nothing is copied on the way.
    virtual const Value& eval(const Env& env, Value& out) const = 0;
    virtual bool test(const Env& env) const {
        Value out;
        return truth(eval(env, out));
    }

    const Kind kind;
};

using Ptr = std::unique_ptr<const Node>;

Ptr constant(Value v, Kind kind);
Ptr column_ref(int index, Kind kind);
Ptr computed_ref(int index, Kind kind);
Ptr argument_ref(int index, Kind kind);
Ptr negate(Ptr a);
Ptr logic_not(Ptr a);
Ptr logic(Op op, std::vector<Ptr> operands);  // And, Or
Ptr arithmetic(Op op, Ptr a, Ptr b, Kind kind);
Ptr comparison(Op op, Ptr a, Ptr b);  // Eq ... Like
Ptr if_else(Ptr cond, Ptr a, Ptr b, Kind kind);
Ptr function_call(const Function& f, std::vector<Ptr> args);
enum class Aggregate { Sum, Count, Max, Min };
Ptr aggregate(Aggregate what, Ptr arg, Range range, Kind kind);

struct Program {
    Ptr root;
    Uses uses;
    Tree tree;
};

}  // namespace rt::dw::expr::detail
