#pragma once
// Expression trees, before they are bound to the columns of an object. A tree comes from the
// parser or is built by code; trees are immutable values that share their branches, so a user's
// filter can be combined with a condition of the program without pasting text:
//
//     auto user = expr::parse(filter_text);            // Result<Tree>
//     if (user) combined = expr::and_(*user, expr::eq(expr::name("item_sjdr"),
//     expr::literal("1")));
//
// A literal built from data is a value in the tree, so it can never change the tree's shape.
// render() writes a tree back as text that parses to the same tree (and quotes every text
// literal), for Describe and for messages.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/value.h"

namespace rt::dw::expr {

enum class Op {
    Literal,       // value
    Name,          // name: a column, computed field or retrieval argument
    ColumnNumber,  // number: #N, the Nth column of the object
    Call,          // name(args), for aggregates also `range`
    Neg,           // -a
    Not,           // not a
    And,           // a and b and ... (two or more operands)
    Or,            // a or b or ...
    Add,
    Sub,
    Mul,
    Div,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Like,
};

// The rows an aggregate (sum, count, max, min) runs over: `for all`, `for group N`, `for page`,
// or, without a `for`, what the evaluating object chooses (its band's range).
struct Range {
    enum Scope { Default, All, Group, Page } scope = Default;
    int group = 0;  // 1-based level for Group
    friend bool operator==(const Range&, const Range&) = default;
};

class Tree;

struct Node {
    Op op = Op::Literal;
    std::size_t position = 0;  // 1-based character in the text it was parsed from; 0 if built
    Value value;               // Literal
    std::string name;          // Name and Call, as written
    std::int64_t number = 0;   // ColumnNumber
    std::vector<Tree> args;    // operands and call arguments
    Range range;               // Call of an aggregate
};

class Tree {
  public:
    explicit Tree(Node node) : node_(std::make_shared<const Node>(std::move(node))) {}

    const Node& node() const { return *node_; }
    Op op() const { return node_->op; }
    const std::vector<Tree>& args() const { return node_->args; }

    // Same shape and values (literals compare with Value's ==; names case-insensitively).
    friend bool operator==(const Tree& a, const Tree& b);

  private:
    std::shared_ptr<const Node> node_;
};

// Builders. A literal may hold a text, number, date, datetime, time or bool, or a null of one.
Tree literal(Value value);
Tree name(std::string name);
Tree column_number(std::int64_t n);
Tree call(std::string function, std::vector<Tree> args, Range range = {});
Tree unary(Op op, Tree a);           // Neg or Not
Tree binary(Op op, Tree a, Tree b);  // And and Or flatten: and_(and_(a, b), c) has three operands
Tree and_(Tree a, Tree b);
Tree or_(Tree a, Tree b);
Tree not_(Tree a);
Tree eq(Tree a, Tree b);

// Text that parses back to an equal tree: "pos(item_3, '成果') > 0 and item_149 > 100".
std::string render(const Tree& tree);

}  // namespace rt::dw::expr
