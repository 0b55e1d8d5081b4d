/*
 * Turns a parsed tree into an evaluable Expr. The Binder walks the tree depth first, resolves
 * names to schema indexes, checks kinds and argument counts, folds constant parts and records what
 * the expression reads. The first problem it meets is thrown as a Refusal from any depth and
 * becomes an Error value in bind(). The compile functions parse and then bind, and the condition
 * variants also require a truth value. The finished program is shared and immutable, so copies of
 * an Expr use the same tree.
 */
#include "runtime/dw/expr/expr.h"

#include <algorithm>

#include "runtime/base/strings.h"
#include "runtime/dw/expr/eval.h"

namespace rt::dw::expr {
namespace {

using detail::Ptr;

// Thrown by the Binder and caught in bind(), so that the recursive steps need not pass an Error
// back through each level.
struct Refusal {
    Error error;
};

// The context of values that depend on nothing: constant parts are evaluated once at bind.
class NoRows final : public RowContext {
  public:
    // Returns a reference, hence the null member. Folding is limited to parts without names, so no
    // column node should ask for it.
    const Value& column(int, std::int64_t) const override { return null_; }

  private:
    Value null_;
};

// Kinds combine as bits. An unknown kind is let through and settled at evaluation; Date and
// DateTime may meet each other, while Number against Text is refused.
bool comparable(Kind a, Kind b) {
    constexpr Kind dated = Kind::Date | Kind::DateTime;
    return a == Kind::Any || b == Kind::Any || a == b || (fits(a, dated) && fits(b, dated));
}

std::string_view op_text(Op op) {
    switch (op) {
        case Op::Neg:
            return "-";
        case Op::Not:
            return "not";
        case Op::And:
            return "and";
        case Op::Or:
            return "or";
        case Op::Add:
            return "+";
        case Op::Sub:
            return "-";
        case Op::Mul:
            return "*";
        case Op::Div:
            return "/";
        case Op::Like:
            return "like";
        default:
            // The comparison operators share one general word here, since they report a kind
            // mismatch with a message of their own.
            return "比较";
    }
}

// Serves one expression: call bind() on the root, then take_uses() once. After a refusal its
// counters are left as they were, so it must be discarded.
class Binder {
  public:
    explicit Binder(const Schema& schema) : schema_(schema) {}

    struct Bound {
        Ptr node;
        bool constant = false;  // depends on nothing: no names, no row state
    };

    Bound bind(const Tree& t) {
        // Bounds the recursion, since each nested operand comes back through bind(). A depth of
        // exactly max_depth still passes.
        if (++depth_ > max_depth) refuse(t, "表达式嵌套过深");
        Bound b = bind_node(t);
        --depth_;
        return b;
    }

    Uses take_uses() {
        // Names are recorded at each mention, so reads of columns 3, 1, 3 become 1, 3.
        for (auto* list : {&uses_.columns, &uses_.computed, &uses_.arguments}) {
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
        // Empties uses_, so it can be taken only once and only after binding is complete.
        return std::move(uses_);
    }

  private:
    [[noreturn]] static void refuse(const Tree& at, std::string reason) {
        throw Refusal{Error{at.node().position, std::move(reason)}};
    }

    // Checks the static kind of a bound operand and reports at the operand's own position, not at
    // its operator's.
    static void expect(const Tree& at, Kind got, Kind want, std::string_view what) {
        if (!fits(got, want))
            refuse(at, std::string(what) + "应为" + kind_name(want) + "，现为" + kind_name(got));
    }

    // A node whose operands are all constant and which depends on nothing else is evaluated now.
    static Bound fold(Ptr node, bool constant) {
        if (!constant) return {std::move(node), false};
        NoRows none;
        Value out;
        // The result may refer to out or to a value inside node, both of which end with this
        // function, so it is copied into v first.
        Value v = node->eval(Env{none, 0}, out);
        // The node's static kind is kept instead of the value's: 1 / 0 folds to a null that still
        // counts as Number in the checks further up.
        Kind kind = node->kind;
        return {detail::constant(std::move(v), kind), true};
    }

    Bound bind_node(const Tree& t) {
        const Node& n = t.node();
        switch (n.op) {
            case Op::Literal:
                return {detail::constant(n.value, kind_of(n.value)), true};
            case Op::Name:
                return bind_name(t);
            case Op::ColumnNumber: {
                const Schema::Entry* e = schema_.column(n.number);
                if (!e)
                    refuse(t, "列号 #" + std::to_string(n.number) + " 超出范围（共 " +
                                  std::to_string(schema_.column_count()) + " 列）");
                // Recorded as a schema index, like a column reached by name, so `#3` and the name
                // of the third column merge into one entry.
                uses_.columns.push_back(e->index);
                return {detail::column_ref(e->index, e->kind), false};
            }
            case Op::Call:
                return bind_call(t);
            case Op::Neg: {
                Bound a = bind(n.args[0]);
                expect(n.args[0], a.node->kind, Kind::Number, "负号的操作数");
                return fold(detail::negate(std::move(a.node)), a.constant);
            }
            case Op::Not: {
                Bound a = bind(n.args[0]);
                expect(n.args[0], a.node->kind, Kind::Bool, "not 的操作数");
                return fold(detail::logic_not(std::move(a.node)), a.constant);
            }
            case Op::And:
            case Op::Or: {
                std::vector<Ptr> operands;
                bool constant = true;
                for (const Tree& arg : n.args) {
                    Bound a = bind(arg);
                    expect(arg, a.node->kind, Kind::Bool,
                           "“" + std::string(op_text(n.op)) + "”的操作数");
                    // The whole folds only when each operand is constant. In `1 = 0 and x > 1` the
                    // first operand becomes a constant, but the "and" stays and x is still
                    // recorded as read.
                    constant = constant && a.constant;
                    operands.push_back(std::move(a.node));
                }
                return fold(detail::logic(n.op, std::move(operands)), constant);
            }
            default:
                return bind_binary(t);
        }
    }

    Bound bind_name(const Tree& t) {
        const std::string& name = t.node().name;
        const Schema::Entry* e = schema_.find(name);
        if (!e) {
            // A function name used without brackets gets a hint to add them instead of the message
            // for an unknown column.
            if (functions().find(name) || is_special_form(lower(name)))
                refuse(t, "“" + name + "”是函数，应写作 " + name + "()");
            refuse(t, "未知的列“" + name + "”");
        }
        switch (e->source) {
            case Schema::Source::Column:
                uses_.columns.push_back(e->index);
                return {detail::column_ref(e->index, e->kind), false};
            case Schema::Source::Computed:
                uses_.computed.push_back(e->index);
                return {detail::computed_ref(e->index, e->kind), false};
            case Schema::Source::Argument:
                uses_.arguments.push_back(e->index);
                return {detail::argument_ref(e->index, e->kind), false};
        }
        // Reached only for a source outside the three cases; refuse() does not return, so no path
        // leaves without a value.
        refuse(t, "未知的列“" + name + "”");
    }

    Bound bind_binary(const Tree& t) {
        const Node& n = t.node();
        // The left side is bound first, so when both sides are faulty the refusal names the left
        // one.
        Bound a = bind(n.args[0]);
        Bound b = bind(n.args[1]);
        Kind ka = a.node->kind, kb = b.node->kind;
        bool constant = a.constant && b.constant;
        std::string what = "“" + std::string(op_text(n.op)) + "”的操作数";
        switch (n.op) {
            case Op::Add: {
                if (ka == Kind::Bool || kb == Kind::Bool) refuse(t, "逻辑值不能相加");
                // Any means that the evaluation decides between adding and joining. Two Numbers
                // give Number and a Text on either side gives Text; two known kinds with neither,
                // such as Date + Number, are refused.
                Kind kind = Kind::Any;
                if (ka == Kind::Number && kb == Kind::Number)
                    kind = Kind::Number;
                else if (ka == Kind::Text || kb == Kind::Text)
                    kind = Kind::Text;
                else if (ka != Kind::Any && kb != Kind::Any)
                    refuse(t, kind_name(ka) + "与" + kind_name(kb) + "不能相加");
                return fold(detail::arithmetic(n.op, std::move(a.node), std::move(b.node), kind),
                            constant);
            }
            case Op::Sub:
            case Op::Mul:
            case Op::Div:
                expect(n.args[0], ka, Kind::Number, what);
                expect(n.args[1], kb, Kind::Number, what);
                // The result is Number whatever the operands' static kinds, because calculate()
                // gives a number or null for these operators.
                return fold(
                    detail::arithmetic(n.op, std::move(a.node), std::move(b.node), Kind::Number),
                    constant);
            case Op::Like:
                expect(n.args[0], ka, Kind::Text, what);
                expect(n.args[1], kb, Kind::Text, what);
                break;
            default:
                if (!comparable(ka, kb))
                    refuse(t, "类型不匹配：" + kind_name(ka) + "不能与" + kind_name(kb) + "比较");
        }
        return fold(detail::comparison(n.op, std::move(a.node), std::move(b.node)), constant);
    }

    // Both limits are inclusive. The message shows one number when they are equal and a range
    // otherwise, so limits 1 and 3 read "1 到 3".
    void check_arity(const Tree& t, int min, int max) {
        int got = static_cast<int>(t.args().size());
        if (got >= min && got <= max) return;
        std::string want =
            min == max ? std::to_string(min) : std::to_string(min) + " 到 " + std::to_string(max);
        refuse(t, "函数 " + t.node().name + " 需要 " + want + " 个参数，现有 " +
                      std::to_string(got) + " 个");
    }

    Bound bind_call(const Tree& t) {
        const Node& n = t.node();
        std::string key = lower(n.name);
        bool is_aggregate = key == "sum" || key == "count" || key == "max" || key == "min";
        // Checked before the function is looked up, so an unknown function with a range gets this
        // refusal first.
        if (n.range.scope != Range::Default && !is_aggregate)
            refuse(t, "只有 sum、count、max、min 可以带“for”");
        // if and the aggregates are handled ahead of the function table, because they need nodes
        // that control which operands or rows are evaluated.
        if (key == "if") return bind_if(t);
        if (is_aggregate) return bind_aggregate(t, key);
        const Function* f = functions().find(n.name);
        if (!f) refuse(t, "未知的函数“" + n.name + "”");
        check_arity(t, f->min_args, f->max_args);
        std::vector<Ptr> args;
        // A function with Depends bits is not folded, even when it has no arguments or only
        // constant ones, as its result can change between evaluations.
        bool constant = f->depends == 0;
        for (std::size_t i = 0; i < n.args.size(); ++i) {
            const Tree& arg = n.args[i];
            Bound a = bind(arg);
            // Further arguments reuse the last listed kind, matching the check the call node
            // repeats on the actual values.
            Kind want =
                f->params.empty() ? Kind::Any : f->params[std::min(i, f->params.size() - 1)];
            expect(arg, a.node->kind, want,
                   "函数 " + f->name + " 的第 " + std::to_string(i + 1) + " 个参数");
            // Looks at the tree and not at the bound node, so only a literal written directly as
            // the argument is checked here; an expression that folds to a constant is not.
            if (f->check_literal && arg.op() == Op::Literal)
                if (auto reason = f->check_literal(arg.node().value)) refuse(arg, *reason);
            constant = constant && a.constant;
            args.push_back(std::move(a.node));
        }
        // Reported to the owner through Uses, so that it can tell when the expression needs
        // evaluating again.
        uses_.depends |= f->depends;
        return fold(detail::function_call(*f, std::move(args)), constant);
    }

    Bound bind_if(const Tree& t) {
        check_arity(t, 3, 3);
        const auto& args = t.args();
        Bound c = bind(args[0]);
        expect(args[0], c.node->kind, Kind::Bool, "if 的条件");
        // Both branches are bound even if the condition is constant. An error in the branch not
        // taken is therefore still refused, and its names still appear in the uses.
        Bound a = bind(args[1]);
        Bound b = bind(args[2]);
        // Branches of different kinds leave the result open, so if(c, 1, 'a') has kind Any and
        // operators above it check the value at evaluation.
        Kind kind = a.node->kind == b.node->kind ? a.node->kind : Kind::Any;
        if (c.constant) {  // if(1 = 1, x, y) is x
            NoRows none;
            // The chosen branch replaces the whole node and brings its own kind and constant flag,
            // so a constant branch can be folded further by its parent.
            return c.node->test(Env{none, 0}) ? std::move(a) : std::move(b);
        }
        return {detail::if_else(std::move(c.node), std::move(a.node), std::move(b.node), kind),
                false};
    }

    Bound bind_aggregate(const Tree& t, const std::string& key) {
        check_arity(t, 1, 1);
        if (in_aggregate_) refuse(t, "汇总函数不能嵌套");
        // Set only while the argument is bound: sum(a) + sum(b) passes, but sum(max(a)) meets the
        // flag and is refused.
        in_aggregate_ = true;
        Bound a = bind(t.args()[0]);
        in_aggregate_ = false;
        // max and min keep the kind of their argument; sum and count replace it with Number below.
        Kind kind = a.node->kind;
        detail::Aggregate what = detail::Aggregate::Max;
        if (key == "sum") {
            expect(t.args()[0], kind, Kind::Number, "sum 的参数");
            what = detail::Aggregate::Sum;
            kind = Kind::Number;
        } else if (key == "count") {
            what = detail::Aggregate::Count;
            kind = Kind::Number;
        } else if (key == "min") {
            what = detail::Aggregate::Min;
        }
        uses_.aggregate = true;
        // Never marked constant, not even for count(1), because the result depends on how many
        // rows the range holds.
        return {detail::aggregate(what, std::move(a.node), t.node().range, kind), false};
    }

    // Needed only during binding: the nodes take an entry's index and kind and keep no pointer to
    // it.
    const Schema& schema_;
    Uses uses_;
    int depth_ = 0;
    bool in_aggregate_ = false;
};

}  // namespace

Value Expr::eval(const RowContext& ctx, std::int64_t row) const {
    Value out;
    const Value& v = p_->root->eval(Env{ctx, row}, out);
    // Returning out lets the local value be moved; a reference to a literal or a cell has to be
    // copied, because the caller receives a Value of its own.
    if (&v == &out) return out;
    return v;
}

bool Expr::test(const RowContext& ctx, std::int64_t row) const {
    return p_->root->test(Env{ctx, row});
}

Kind Expr::kind() const {
    return p_->root->kind;
}

const Uses& Expr::uses() const {
    return p_->uses;
}

const Tree& Expr::tree() const {
    return p_->tree;
}

// Only a Refusal is turned into an Error; other exceptions, such as a failed allocation, pass
// through. The program keeps a copy of the tree, so the caller's tree need not outlive the Expr.
Result<Expr> bind(const Tree& tree, const Schema& schema) {
    try {
        Binder binder(schema);
        auto program = std::make_shared<detail::Program>(
            detail::Program{binder.bind(tree).node, Uses{}, tree});
        // Filled in after the walk, since uses grow until the last node is bound.
        program->uses = binder.take_uses();
        return Expr(std::move(program));
    } catch (const Refusal& r) {
        return r.error;
    }
}

Result<Expr> compile(std::string_view text, const Schema& schema) {
    auto tree = parse(text);
    if (!tree) return tree.error();
    return bind(*tree, schema);
}

Result<Expr> bind_condition(const Tree& tree, const Schema& schema) {
    auto e = bind(tree, schema);
    // An expression already refused is returned with its own error. Position 0 is used here
    // because the fault lies in the whole result, so the message shows the reason alone.
    if (e && !fits(e->kind(), Kind::Bool))
        return Error{0, "表达式的结果应为逻辑值（条件），现为" + kind_name(e->kind())};
    return e;
}

Result<Expr> compile_condition(std::string_view text, const Schema& schema) {
    auto tree = parse(text);
    if (!tree) return tree.error();
    return bind_condition(*tree, schema);
}

}  // namespace rt::dw::expr
