/*
 * Evaluates a bound expression tree for one row at a time. A parent calls eval() on its operands
 * with scratch Values of its own and works with the reference it gets back, which may point into
 * that scratch, at a literal or at a cell. Truth nodes implement test() and wrap its answer for
 * eval(); value nodes implement eval() and inherit test(), and the conditional node implements
 * both. Overflow and division by zero end as null. The node classes are local to this unit, so
 * trees are built through the factory functions at the end.
 */
#include "runtime/dw/expr/eval.h"

#include "runtime/dw/expr/like.h"

namespace rt::dw::expr::detail {

std::optional<int> compare_values(const Value& a, const Value& b) {
    try {
        return compare(a, b);
    } catch (const DecimalError&) {
        // The Long operand is taken as the one that did not fit a Decimal, and its sign alone
        // decides the order.
        const Value& big = a.type() == Type::Long ? a : b;
        int sign = big.as_long() < 0 ? -1 : 1;
        // The sign is turned round when the big value is on the right: a = 5.5 against b =
        // -2000000000000000000 gives sign -1 and returns 1, so a is the greater.
        return &big == &a ? sign : -sign;
    }
}

namespace {

// Boolean nodes answer test(); eval() wraps the answer in a Value.
class Truth : public Node {
  public:
    Truth() : Node(Kind::Bool) {}
    const Value& eval(const Env& env, Value& out) const override {
        out = Value(test(env));
        return out;
    }
};

class Constant final : public Node {
  public:
    Constant(Value v, Kind kind) : Node(kind), v_(std::move(v)) {}
    // Leaves the scratch untouched, so a caller must read the returned reference and never its own
    // out.
    const Value& eval(const Env&, Value&) const override { return v_; }

  private:
    Value v_;
};

class ColumnRef final : public Node {
  public:
    ColumnRef(int index, Kind kind) : Node(kind), index_(index) {}
    const Value& eval(const Env& env, Value&) const override {
        // Hands on the context's own reference, so the cell must stay in place while a parent goes
        // on to evaluate its other operands.
        return env.ctx.column(index_, env.row);
    }

  private:
    int index_;
};

class ComputedRef final : public Node {
  public:
    ComputedRef(int index, Kind kind) : Node(kind), index_(index) {}
    const Value& eval(const Env& env, Value& out) const override {
        out = env.ctx.computed(index_, env.row);
        return out;
    }

  private:
    int index_;
};

class ArgumentRef final : public Node {
  public:
    ArgumentRef(int index, Kind kind) : Node(kind), index_(index) {}
    const Value& eval(const Env& env, Value&) const override { return env.ctx.argument(index_); }

  private:
    int index_;
};

class Negate final : public Node {
  public:
    explicit Negate(Ptr a) : Node(Kind::Number), a_(std::move(a)) {}
    const Value& eval(const Env& env, Value& out) const override {
        Value s;
        const Value& v = a_->eval(env, s);
        // INT64_MIN has no positive counterpart in 64 bits, so negating it would overflow; it
        // gives null like any operand that is not a number.
        if (v.is_null() || !v.is_number() || (v.type() == Type::Long && v.as_long() == INT64_MIN))
            out = null_of(Kind::Number);
        else if (v.type() == Type::Long)
            out = Value(-v.as_long());
        else
            out = Value(-v.as_decimal());
        return out;
    }

  private:
    Ptr a_;
};

class Not final : public Truth {
  public:
    explicit Not(Ptr a) : a_(std::move(a)) {}
    bool test(const Env& env) const override { return !a_->test(env); }

  private:
    Ptr a_;
};

class Logic final : public Truth {
  public:
    Logic(bool is_and, std::vector<Ptr> operands) : and_(is_and), operands_(std::move(operands)) {}
    // and_ is both the answer that lets the loop go on and the result when no operand breaks it.
    // An "and" stops at the first false and returns false; an "or" stops at the first true and
    // returns true. Later operands are then not evaluated.
    bool test(const Env& env) const override {
        for (const auto& p : operands_)
            if (p->test(env) != and_) return !and_;
        return and_;
    }

  private:
    bool and_;
    std::vector<Ptr> operands_;
};

// Shared by the arithmetic node and by sum(), so both treat overflow alike. Two Longs are tried in
// 64-bit integers first; other numbers go through Decimal, and what is left can only be a text
// join or null.
Value calculate(Op op, const Value& a, const Value& b, Kind kind) {
    if (a.is_null() || b.is_null()) return null_of(kind);
    if (a.is_number() && b.is_number()) {
        try {
            // Division skips the integer path, so 7 / 2 gives 3.5 and not 3.
            if (a.type() == Type::Long && b.type() == Type::Long && op != Op::Div) {
                std::int64_t x = a.as_long(), y = b.as_long(), r = 0;
                bool overflow = op == Op::Add   ? __builtin_add_overflow(x, y, &r)
                                : op == Op::Sub ? __builtin_sub_overflow(x, y, &r)
                                                : __builtin_mul_overflow(x, y, &r);
                // An overflowed r is dropped and the operation is retried in Decimal, where a
                // DecimalError turns into null.
                if (!overflow) return Value(r);
            }
            Decimal x = a.as_decimal(), y = b.as_decimal();
            switch (op) {
                case Op::Add:
                    return Value(x + y);
                case Op::Sub:
                    return Value(x - y);
                case Op::Mul:
                    return Value(x * y);
                default:
                    if (y.is_zero()) return null_of(kind);
                    return Value(x / y);
            }
        } catch (const DecimalError&) {
            return null_of(kind);
        }
    }
    // At least one operand is not a number here. With a text on either side both are joined as
    // text, so '12' + 3 gives "123"; a bool on either side gives null.
    bool joinable = a.type() != Type::Bool && b.type() != Type::Bool;
    if (op == Op::Add && joinable && (a.type() == Type::Text || b.type() == Type::Text))
        return Value(a.to_text() + b.to_text());
    return null_of(kind);
}

class Arithmetic final : public Node {
  public:
    Arithmetic(Op op, Ptr a, Ptr b, Kind kind)
        : Node(kind), op_(op), a_(std::move(a)), b_(std::move(b)) {}
    const Value& eval(const Env& env, Value& out) const override {
        // Each operand has its own scratch, because the reference to the first result may point
        // into sa while the second is evaluated.
        Value sa, sb;
        const Value& a = a_->eval(env, sa);
        const Value& b = b_->eval(env, sb);
        out = calculate(op_, a, b, kind);
        return out;
    }

  private:
    Op op_;
    Ptr a_, b_;
};

class Comparison final : public Truth {
  public:
    Comparison(Op op, Ptr a, Ptr b) : op_(op), a_(std::move(a)), b_(std::move(b)) {}
    bool test(const Env& env) const override {
        Value sa, sb;
        const Value& a = a_->eval(env, sa);
        // A null on the left settles the answer before the right side is evaluated. This holds for
        // <> too: null <> 1 is false.
        if (a.is_null()) return false;
        const Value& b = b_->eval(env, sb);
        if (b.is_null()) return false;
        bool texts = a.type() == Type::Text && b.type() == Type::Text;
        if (op_ == Op::Like) return texts && like(a.text(), b.text());
        // Equality of texts needs no ordering, so it compares the strings directly. For 'a' <> 'b'
        // the strings differ (false) and the operator is not Eq (false), and false == false gives
        // true.
        if (texts && (op_ == Op::Eq || op_ == Op::Ne))
            return (a.text() == b.text()) == (op_ == Op::Eq);
        auto c = compare_values(a, b);
        // Values without an order between them fail each operator, <> included.
        if (!c) return false;
        switch (op_) {
            case Op::Eq:
                return *c == 0;
            case Op::Ne:
                return *c != 0;
            case Op::Lt:
                return *c < 0;
            case Op::Le:
                return *c <= 0;
            case Op::Gt:
                return *c > 0;
            default:
                return *c >= 0;
        }
    }

  private:
    Op op_;
    Ptr a_, b_;
};

class IfElse final : public Node {
  public:
    IfElse(Ptr cond, Ptr a, Ptr b, Kind kind)
        : Node(kind), cond_(std::move(cond)), a_(std::move(a)), b_(std::move(b)) {}
    // The chosen branch writes straight into the caller's out, so no extra copy is made, and the
    // other branch is not evaluated. A null condition tests false and selects b_.
    const Value& eval(const Env& env, Value& out) const override {
        return (cond_->test(env) ? a_ : b_)->eval(env, out);
    }
    bool test(const Env& env) const override { return (cond_->test(env) ? a_ : b_)->test(env); }

  private:
    Ptr cond_, a_, b_;
};

class Call final : public Node {
  public:
    Call(const Function& f, std::vector<Ptr> args)
        : Node(f.result), f_(f), args_(std::move(args)) {}

    const Value& eval(const Env& env, Value& out) const override {
        // Calls with up to four arguments keep their scratch on the stack, which spares two heap
        // allocations for each row evaluated.
        constexpr std::size_t inline_args = 4;
        if (args_.size() <= inline_args) {
            Value scratch[inline_args];
            const Value* values[inline_args];
            return run(env, out, scratch, values);
        }
        std::vector<Value> scratch(args_.size());
        std::vector<const Value*> values(args_.size());
        return run(env, out, scratch.data(), values.data());
    }

  private:
    // The last listed kind stands for all further arguments: with two kinds listed, argument index
    // 3 is held to the kind at index 1. The binder applies the same rule, so change both together.
    Kind param(std::size_t i) const {
        if (f_.params.empty()) return Kind::Any;
        return f_.params[std::min(i, f_.params.size() - 1)];
    }

    // Evaluates the arguments left to right and stops at the first refused one, giving null
    // without calling the function. The pointers in values may lead into scratch, so both arrays
    // must last until the function returns.
    const Value& run(const Env& env, Value& out, Value* scratch, const Value** values) const {
        for (std::size_t i = 0; i < args_.size(); ++i) {
            const Value& v = args_[i]->eval(env, scratch[i]);
            values[i] = &v;
            // A function that takes nulls itself receives them with no kind check; a non-null
            // value must fit its parameter.
            bool refused = v.is_null() ? f_.null_gives_null : !fits(kind_of(v), param(i));
            if (refused) {
                out = null_of(kind);
                return out;
            }
        }
        try {
            out = f_.fn(Args(values, args_.size()), env);
        } catch (const DecimalError&) {
            out = null_of(kind);
        } catch (const ValueError&) {
            out = null_of(kind);
        }
        return out;
    }

    // Held by reference, so the function's entry must outlive the node.
    const Function& f_;
    std::vector<Ptr> args_;
};

class AggregateNode final : public Node {
  public:
    AggregateNode(Aggregate what, Ptr arg, Range range, Kind kind)
        : Node(kind), what_(what), arg_(std::move(arg)), range_(range) {}

    const Value& eval(const Env& env, Value& out) const override {
        // Both bounds are inclusive. When first > last the loop does not run, which leaves 0 for
        // sum and count and null for max and min.
        auto [first, last] = env.ctx.rows(range_, env.row);
        Value result = what_ == Aggregate::Sum || what_ == Aggregate::Count ? Value(std::int64_t{0})
                                                                            : null_of(kind);
        for (std::int64_t r = first; r <= last; ++r) {
            Value s;
            // The argument is evaluated at row r, not at the row the aggregate itself is evaluated
            // for.
            const Value& v = arg_->eval(Env{env.ctx, r}, s);
            if (v.is_null()) continue;
            switch (what_) {
                case Aggregate::Count:
                    result = Value(result.as_long() + 1);
                    break;
                case Aggregate::Sum:
                    // This break leaves only the switch, so a value that is not a number is
                    // skipped and the sum goes on.
                    if (!v.is_number()) break;
                    result = calculate(Op::Add, result, v, Kind::Number);
                    // calculate() returns null for a null operand, so the sum could not recover
                    // and the remaining rows are not read.
                    if (result.is_null()) {  // overflow
                        out = std::move(result);
                        return out;
                    }
                    break;
                default: {
                    // A null result means no value has been taken yet; the 0 only avoids comparing
                    // with null. For max over 3, null, 7, 5 the result goes 3, 7 and stays 7. Ties
                    // and values that cannot be compared keep the earlier one.
                    auto c = result.is_null() ? std::optional<int>(0) : compare_values(v, result);
                    bool better =
                        result.is_null() || (c && (what_ == Aggregate::Max ? *c > 0 : *c < 0));
                    // Copied, because v may refer to s, which ends with this iteration.
                    if (better) result = v;
                }
            }
        }
        out = std::move(result);
        return out;
    }

  private:
    Aggregate what_;
    Ptr arg_;
    Range range_;
};

}  // namespace

Ptr constant(Value v, Kind kind) {
    return std::make_unique<Constant>(std::move(v), kind);
}
Ptr column_ref(int index, Kind kind) {
    return std::make_unique<ColumnRef>(index, kind);
}
Ptr computed_ref(int index, Kind kind) {
    return std::make_unique<ComputedRef>(index, kind);
}
Ptr argument_ref(int index, Kind kind) {
    return std::make_unique<ArgumentRef>(index, kind);
}
Ptr negate(Ptr a) {
    return std::make_unique<Negate>(std::move(a));
}
Ptr logic_not(Ptr a) {
    return std::make_unique<Not>(std::move(a));
}
// Only And is told apart; another operator passed here would act as Or.
Ptr logic(Op op, std::vector<Ptr> operands) {
    return std::make_unique<Logic>(op == Op::And, std::move(operands));
}
Ptr arithmetic(Op op, Ptr a, Ptr b, Kind kind) {
    return std::make_unique<Arithmetic>(op, std::move(a), std::move(b), kind);
}
Ptr comparison(Op op, Ptr a, Ptr b) {
    return std::make_unique<Comparison>(op, std::move(a), std::move(b));
}
Ptr if_else(Ptr cond, Ptr a, Ptr b, Kind kind) {
    return std::make_unique<IfElse>(std::move(cond), std::move(a), std::move(b), kind);
}
Ptr function_call(const Function& f, std::vector<Ptr> args) {
    return std::make_unique<Call>(f, std::move(args));
}
Ptr aggregate(Aggregate what, Ptr arg, Range range, Kind kind) {
    return std::make_unique<AggregateNode>(what, std::move(arg), range, kind);
}

}  // namespace rt::dw::expr::detail
