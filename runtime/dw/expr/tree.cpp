#include "runtime/dw/expr/tree.h"

#include "runtime/base/strings.h"
#include "runtime/dw/expr/quote.h"

namespace rt::dw::expr {
namespace {

bool is_comparison(Op op) {
    return op >= Op::Eq && op <= Op::Like;
}

// Binding strength, for parentheses: or < and < not < comparison < + - < * / < unary minus.
int level(const Tree& t) {
    switch (t.op()) {
        case Op::Or:
            return 1;
        case Op::And:
            return 2;
        case Op::Not:
            return 3;
        case Op::Add:
        case Op::Sub:
            return 5;
        case Op::Mul:
        case Op::Div:
            return 6;
        case Op::Neg:
            return 7;
        case Op::Literal: {
            const Value& v = t.node().value;
            bool negative = !v.is_null() && v.is_number() && v.as_decimal().is_negative();
            return negative ? 7 : 8;
        }
        default:
            return is_comparison(t.op()) ? 4 : 8;
    }
}

std::string_view symbol(Op op) {
    switch (op) {
        case Op::And:
            return " and ";
        case Op::Or:
            return " or ";
        case Op::Add:
            return " + ";
        case Op::Sub:
            return " - ";
        case Op::Mul:
            return " * ";
        case Op::Div:
            return " / ";
        case Op::Eq:
            return " = ";
        case Op::Ne:
            return " <> ";
        case Op::Lt:
            return " < ";
        case Op::Le:
            return " <= ";
        case Op::Gt:
            return " > ";
        case Op::Ge:
            return " >= ";
        case Op::Like:
            return " like ";
        default:
            return " ? ";
    }
}

// A null has no literal form: it is written as a call that yields a null of its type
// (number('') is null by the rule for non-numeric text).
std::string render_null(Type t) {
    const std::string null_text = "string(number(''))";
    switch (t) {
        case Type::Text:
            return null_text;
        case Type::Date:
            return "date(" + null_text + ")";
        case Type::DateTime:
            return "datetime(" + null_text + ")";
        case Type::Time:
            return "time(" + null_text + ")";
        case Type::Bool:
            return "(1 = 0)";
        default:
            return "number('')";
    }
}

std::string render_literal(const Value& v) {
    if (v.is_null()) return render_null(v.type());
    switch (v.type()) {
        case Type::Text:
            return quote(v.text());
        case Type::Date:
            return "date('" + v.to_text() + "')";
        case Type::DateTime:
            return "datetime('" + v.date().to_iso() + " " + v.time().to_string() + "')";
        case Type::Time:
            return "time('" + v.to_text() + "')";
        case Type::Bool:
            return v.boolean() ? "(1 = 1)" : "(1 = 0)";
        case Type::Decimal: {
            // A point keeps it a decimal: 12.0, not the long 12 (and 18 digits end in the point).
            const Decimal d = v.as_decimal();
            if (d.scale() > 0) return d.to_string();
            bool full = d.coefficient() > 99'999'999'999'999'999 ||
                        d.coefficient() < -99'999'999'999'999'999;
            return d.to_string() + (full ? "." : ".0");
        }
        default:
            return v.to_text();
    }
}

void render_to(const Tree& t, std::string& out);

void render_at(const Tree& t, int min_level, std::string& out) {
    if (level(t) < min_level) {
        out += '(';
        render_to(t, out);
        out += ')';
    } else {
        render_to(t, out);
    }
}

void render_to(const Tree& t, std::string& out) {
    const Node& n = t.node();
    switch (n.op) {
        case Op::Literal:
            out += render_literal(n.value);
            return;
        case Op::Name:
            out += n.name;
            return;
        case Op::ColumnNumber:
            out += '#' + std::to_string(n.number);
            return;
        case Op::Call:
            out += n.name;
            out += '(';
            for (std::size_t i = 0; i < n.args.size(); ++i) {
                if (i) out += ", ";
                render_to(n.args[i], out);
            }
            if (n.range.scope == Range::All) out += " for all";
            if (n.range.scope == Range::Page) out += " for page";
            if (n.range.scope == Range::Group) out += " for group " + std::to_string(n.range.group);
            out += ')';
            return;
        case Op::Neg: {
            out += '-';
            std::string operand;
            render_at(n.args[0], 7, operand);
            if (operand.starts_with('-')) out += ' ';
            out += operand;
            return;
        }
        case Op::Not:
            out += "not ";
            render_at(n.args[0], 3, out);
            return;
        case Op::And:
        case Op::Or: {
            int own = level(t);
            for (std::size_t i = 0; i < n.args.size(); ++i) {
                if (i) out += symbol(n.op);
                render_at(n.args[i], own + 1, out);
            }
            return;
        }
        default: {
            // Comparisons do not chain; + - * / associate to the left.
            int own = level(t);
            render_at(n.args[0], is_comparison(n.op) ? own + 1 : own, out);
            out += symbol(n.op);
            render_at(n.args[1], own + 1, out);
            return;
        }
    }
}

}  // namespace

bool operator==(const Tree& a, const Tree& b) {
    if (a.node_ == b.node_) return true;
    const Node &x = a.node(), &y = b.node();
    return x.op == y.op && x.value == y.value && lower(x.name) == lower(y.name) &&
           x.number == y.number && x.range == y.range && x.args == y.args;
}

Tree literal(Value value) {
    Node n;
    n.op = Op::Literal;
    n.value = std::move(value);
    return Tree(std::move(n));
}

Tree name(std::string name) {
    Node n;
    n.op = Op::Name;
    n.name = std::move(name);
    return Tree(std::move(n));
}

Tree column_number(std::int64_t number) {
    Node n;
    n.op = Op::ColumnNumber;
    n.number = number;
    return Tree(std::move(n));
}

Tree call(std::string function, std::vector<Tree> args, Range range) {
    Node n;
    n.op = Op::Call;
    n.name = std::move(function);
    n.args = std::move(args);
    n.range = range;
    return Tree(std::move(n));
}

Tree unary(Op op, Tree a) {
    Node n;
    n.op = op;
    n.args.push_back(std::move(a));
    return Tree(std::move(n));
}

Tree binary(Op op, Tree a, Tree b) {
    Node n;
    n.op = op;
    for (Tree* t : {&a, &b}) {
        if ((op == Op::And || op == Op::Or) && t->op() == op)
            n.args.insert(n.args.end(), t->args().begin(), t->args().end());
        else
            n.args.push_back(std::move(*t));
    }
    return Tree(std::move(n));
}

Tree and_(Tree a, Tree b) {
    return binary(Op::And, std::move(a), std::move(b));
}

Tree or_(Tree a, Tree b) {
    return binary(Op::Or, std::move(a), std::move(b));
}

Tree not_(Tree a) {
    return unary(Op::Not, std::move(a));
}

Tree eq(Tree a, Tree b) {
    return binary(Op::Eq, std::move(a), std::move(b));
}

std::string render(const Tree& tree) {
    std::string out;
    render_to(tree, out);
    return out;
}

}  // namespace rt::dw::expr
