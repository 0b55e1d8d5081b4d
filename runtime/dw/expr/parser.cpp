/*
 * Turns expression text into a tree, or sort text into a list of terms, by recursive descent with
 * one token of lookahead. Lexer cuts tokens on demand, and Parser has one method per level of
 * precedence, from or at the loosest, through and, not, comparisons, sums and products, to signs
 * and single operands. Any fault throws a Refusal with a character position, which the entry
 * points turn into an Error result. Names, argument counts and kinds are not checked here. Depth
 * is limited twice: for the recursion while parsing and for the finished tree.
 */
#include "runtime/dw/expr/parser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/base/strings.h"

namespace rt::dw::expr {
namespace {

// Keywords have no token of their own. They arrive as Ident, and the parser tells them apart by
// spelling where they matter.
enum class Tok {
    End,
    Number,
    String,
    Ident,
    ColumnNumber,
    LParen,
    RParen,
    Comma,
    Plus,
    Minus,
    Star,
    Slash,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
};

// Byte offsets serve to cut the token out of the source, while the character position is for
// messages; the two drift apart as soon as the text holds characters beyond ASCII.
struct Token {
    Tok kind = Tok::End;
    std::size_t begin = 0, end = 0;  // bytes of the source
    std::size_t position = 0;        // 1-based character
    Value value;                     // Number, String; ColumnNumber as a Long
};

// Thrown inside the parser only and turned into an Error at its entry points.
struct Refusal {
    Error error;
};

[[noreturn]] void refuse(std::size_t position, std::string reason) {
    throw Refusal{Error{position, std::move(reason)}};
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_ident_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool is_ident_char(char c) {
    return is_ident_start(c) || is_digit(c);
}
// UTF-8 bytes of the form 10xxxxxx continue a character and never start one.
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Reads the source through a view, so the text must outlive the lexer. at_ counts bytes and
// position_ counts characters; both move through step() alone, which keeps them in agreement.
class Lexer {
  public:
    explicit Lexer(std::string_view text) : text_(text) {}

    Token next() {
        while (at_ < text_.size() && is_space(text_[at_]))
            step();
        Token t;
        t.begin = at_;
        t.position = position_;
        // At the end of the text the token keeps its default kind End, and its end offset stays 0,
        // so its position is what callers may use.
        if (at_ == text_.size()) return t;
        char c = text_[at_];
        // A point starts a number only when a digit follows, as in ".5"; any other leading point
        // falls through to symbol() and is refused.
        if (is_digit(c) || (c == '.' && at_ + 1 < text_.size() && is_digit(text_[at_ + 1]))) {
            number(t);
        } else if (c == '\'' || c == '"') {
            string(t, c);
        } else if (is_ident_start(c)) {
            while (at_ < text_.size() && is_ident_char(text_[at_]))
                step();
            t.kind = Tok::Ident;
        } else if (c == '#') {
            column_number(t);
        } else {
            symbol(t, c);
        }
        t.end = at_;
        return t;
    }

    std::size_t position() const { return position_; }

  private:
    // Counts a character at its first byte only: "日期" takes six steps and moves position_ by two.
    void step() {
        if (!is_continuation(text_[at_])) ++position_;
        ++at_;
    }

    // Runs on to the end of the faulty word so that the message quotes all of it, starting from
    // the byte where the number began.
    std::string_view rest_of_word(std::size_t from) {
        while (at_ < text_.size() && (is_ident_char(text_[at_]) || text_[at_] == '.'))
            step();
        return text_.substr(from, at_ - from);
    }

    void number(Token& t) {
        std::size_t from = at_;
        bool point = false;
        // Takes at most one point. In "1.2.3" the loop stops at the second point, and the test
        // below refuses the whole word; "12abc" ends the same way.
        while (at_ < text_.size() && (is_digit(text_[at_]) || (text_[at_] == '.' && !point))) {
            point = point || text_[at_] == '.';
            step();
        }
        std::string_view digits = text_.substr(from, at_ - from);
        if (at_ < text_.size() && (is_ident_char(text_[at_]) || text_[at_] == '.'))
            refuse(t.position, "数字“" + std::string(rest_of_word(from)) + "”写法有误");
        t.kind = Tok::Number;
        auto d = Decimal::parse(digits);
        if (!d) refuse(t.position, "数字“" + std::string(digits) + "”超出 18 位有效数字的范围");
        // The spelling decides the type: "2" becomes a Long, "2.0" a Decimal.
        if (point)
            t.value = Value(*d);
        else
            t.value = Value(d->coefficient());
    }

    // Either quote may open a string, and the same one must close it. Inside, a doubled quote
    // stands for one: 'it''s' gives it's. The other quote is an ordinary character, and there are
    // no backslash escapes.
    void string(Token& t, char quote) {
        std::string s;
        step();
        while (true) {
            // A missing end is reported at the opening quote, since the end of the text would tell
            // the user little.
            if (at_ == text_.size())
                refuse(t.position, std::string("字符串缺少结束的引号 ") + quote);
            char c = text_[at_];
            step();
            if (c == quote) {
                // The quote just read closes the string unless a second one follows; then the
                // second is skipped and one quote is added to the text.
                if (at_ == text_.size() || text_[at_] != quote) break;
                step();
            }
            s += c;
        }
        t.kind = Tok::String;
        t.value = Value(std::move(s));
    }

    void column_number(Token& t) {
        step();
        std::size_t from = at_;
        while (at_ < text_.size() && is_digit(text_[at_]))
            step();
        std::string_view digits = text_.substr(from, at_ - from);
        // Refuses a bare "#" and a number that runs into a word, such as "#12a".
        if (digits.empty() || (at_ < text_.size() && is_ident_char(text_[at_])))
            refuse(t.position, "“#”后应为列号");
        auto n = Decimal::parse(digits);
        // Nine digits keep the number within a 32-bit int. Leading zeros count, so "#0000000001"
        // is refused too.
        if (!n || digits.size() > 9) refuse(t.position, "列号 #" + std::string(digits) + " 过大");
        t.kind = Tok::ColumnNumber;
        t.value = Value(n->coefficient());
    }

    void symbol(Token& t, char c) {
        // The character after c, or '\0' at the end of the text, which matches none of the second
        // characters tested below.
        char d = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
        auto take = [&](Tok k, int n) {
            for (int i = 0; i < n; ++i)
                step();
            t.kind = k;
        };
        switch (c) {
            case '(':
                return take(Tok::LParen, 1);
            case ')':
                return take(Tok::RParen, 1);
            case ',':
                return take(Tok::Comma, 1);
            case '+':
                return take(Tok::Plus, 1);
            case '-':
                return take(Tok::Minus, 1);
            case '*':
                return take(Tok::Star, 1);
            case '/':
                return take(Tok::Slash, 1);
            case '=':
                return take(Tok::Eq, 1);
            case '<':
                // The two-character operators must be tried before "<"; otherwise "<>" would split
                // into two tokens.
                if (d == '>') return take(Tok::Ne, 2);
                if (d == '=') return take(Tok::Le, 2);
                return take(Tok::Lt, 1);
            case '>':
                if (d == '=') return take(Tok::Ge, 2);
                return take(Tok::Gt, 1);
            case '!':
                // "!=" gets its own message naming the right spelling; a lone "!" goes on to the
                // general refusal.
                if (d == '=') refuse(t.position, "不等于应写作“<>”");
                break;
            default:
                break;
        }
        // Steps over the whole UTF-8 character, so that the message does not quote half of one.
        std::size_t from = at_;
        step();
        while (at_ < text_.size() && is_continuation(text_[at_]))
            step();
        refuse(t.position, "无法识别的字符“" + std::string(text_.substr(from, at_ - from)) + "”");
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t position_ = 1;
};

// A parsed branch and the depth of its tree.
struct Parsed {
    Tree tree;
    int depth;
};

// cur_ is the next token not yet consumed. The constructor reads the first one and can already
// throw a Refusal, so a Parser must be built inside guarded().
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text), lexer_(text) { advance(); }

    Tree whole() {
        // Position 0 stands for the expression as a whole, as real positions start at 1.
        if (cur_.kind == Tok::End) refuse(0, "表达式为空");
        Tree t = expression().tree;
        // Whatever is left after a complete expression is an error, such as the b in "a b".
        if (cur_.kind != Tok::End) unexpected();
        return t;
    }

    // Empty text gives an empty list. The comma between terms is optional, and one after the last
    // term is accepted.
    std::vector<SortTerm> sort_terms() {
        std::vector<SortTerm> terms;
        while (cur_.kind != Tok::End) {
            SortTerm term{expression().tree, false};
            // The direction is looked for only after a complete expression, so a column may itself
            // be called a or d: "a d" sorts by column a, descending. Without a direction the term
            // is ascending.
            if (cur_.kind == Tok::Ident && (word_is("a") || word_is("d"))) {
                term.descending = word_is("d");
                advance();
            }
            terms.push_back(std::move(term));
            if (cur_.kind == Tok::Comma) advance();
        }
        return terms;
    }

  private:
    // Counts the nesting of the recursive descent, so deep brackets cannot exhaust the stack.
    class Nesting {
      public:
        explicit Nesting(Parser& p) : p_(p) {
            // If this throws, the destructor does not run and the count stays raised. That does no
            // harm, because the Refusal ends the whole parse.
            if (++p_.nesting_ > max_depth) refuse(p_.cur_.position, "表达式嵌套过深");
        }
        ~Nesting() { --p_.nesting_; }

      private:
        Parser& p_;
    };

    // Replaces cur_, so a position or word still needed must be copied out beforehand.
    void advance() { cur_ = lexer_.next(); }

    std::string_view word() const { return text_.substr(cur_.begin, cur_.end - cur_.begin); }
    bool word_is(std::string_view w) const { return cur_.kind == Tok::Ident && lower(word()) == w; }
    // Only these four are reserved. Words such as for, all, page and group have meaning in certain
    // places and stay usable as names.
    bool is_keyword() const {
        return word_is("and") || word_is("or") || word_is("not") || word_is("like");
    }

    [[noreturn]] void unexpected() const {
        if (cur_.kind == Tok::End) refuse(cur_.position, "表达式不完整");
        if (cur_.kind == Tok::RParen) refuse(cur_.position, "多余的右括号“)”");
        std::string w(word().substr(0, 40));
        refuse(cur_.position, "此处不应出现“" + w + "”");
    }

    // Checks the depth of the tree apart from Nesting, because operator chains are built in loops:
    // "a + b + c" becomes (a + b) + c with depth 3, while nesting_ does not grow. Without this
    // check a long chain would produce a tree too deep for code that walks it recursively.
    Parsed node(Op op, std::size_t position, std::vector<Parsed> parts) {
        Node n;
        n.op = op;
        n.position = position;
        int depth = 0;
        for (auto& p : parts) {
            depth = std::max(depth, p.depth);
            n.args.push_back(std::move(p.tree));
        }
        if (depth + 1 > max_depth) refuse(position, "表达式嵌套过深");
        return {Tree(std::move(n)), depth + 1};
    }

    Parsed leaf(Node n) { return {Tree(std::move(n)), 1}; }

    // Entered again for each bracket and each argument, which is why the nesting is counted here.
    Parsed expression() {
        Nesting guard(*this);
        return logical(Op::Or);
    }

    // or / and chains become one node with all their operands.
    Parsed logical(Op op) {
        const char* word = op == Op::Or ? "or" : "and";
        Parsed first = op == Op::Or ? logical(Op::And) : negation();
        if (!word_is(word)) return first;
        // A chain is given the position of its first operator.
        std::size_t position = cur_.position;
        std::vector<Parsed> parts;
        parts.push_back(std::move(first));
        while (word_is(word)) {
            advance();
            parts.push_back(op == Op::Or ? logical(Op::And) : negation());
        }
        return node(op, position, std::move(parts));
    }

    // Sits above comparison, so "not a = b" means not (a = b). A run of nots recurses without
    // passing through expression(), hence its own guard.
    Parsed negation() {
        if (!word_is("not")) return comparison();
        Nesting guard(*this);
        std::size_t position = cur_.position;
        advance();
        std::vector<Parsed> parts;
        parts.push_back(negation());
        return node(Op::Not, position, std::move(parts));
    }

    // Looks at the current token without consuming it, so it also serves to detect a second
    // comparison.
    std::optional<Op> comparison_op() const {
        switch (cur_.kind) {
            case Tok::Eq:
                return Op::Eq;
            case Tok::Ne:
                return Op::Ne;
            case Tok::Lt:
                return Op::Lt;
            case Tok::Le:
                return Op::Le;
            case Tok::Gt:
                return Op::Gt;
            case Tok::Ge:
                return Op::Ge;
            default:
                return word_is("like") ? std::optional<Op>(Op::Like) : std::nullopt;
        }
    }

    Parsed comparison() {
        Parsed left = additive();
        std::size_t position = cur_.position;
        bool negated = false;
        // After an operand, not can only begin "not like"; the result is built as Not(Like(a, b)),
        // with both nodes placed at the word not.
        if (word_is("not")) {  // a not like b
            negated = true;
            advance();
            if (!word_is("like")) unexpected();
        }
        auto op = comparison_op();
        if (!op) return left;
        advance();
        std::vector<Parsed> parts;
        parts.push_back(std::move(left));
        parts.push_back(additive());
        Parsed result = node(*op, position, std::move(parts));
        // Comparisons do not chain: "a < b < c" is refused instead of comparing the result of a <
        // b with c.
        if (comparison_op() || word_is("not"))
            refuse(cur_.position, "比较不能连写，请用括号或 and 分开");
        if (!negated) return result;
        std::vector<Parsed> inner;
        inner.push_back(std::move(result));
        return node(Op::Not, position, std::move(inner));
    }

    // Each round makes the tree so far the left operand, so equal operators group from the left:
    // 10 - 3 - 2 is (10 - 3) - 2 = 5. multiplicative() works the same way one level tighter.
    Parsed additive() {
        Parsed left = multiplicative();
        while (cur_.kind == Tok::Plus || cur_.kind == Tok::Minus) {
            Op op = cur_.kind == Tok::Plus ? Op::Add : Op::Sub;
            std::size_t position = cur_.position;
            advance();
            std::vector<Parsed> parts;
            parts.push_back(std::move(left));
            parts.push_back(multiplicative());
            left = node(op, position, std::move(parts));
        }
        return left;
    }

    Parsed multiplicative() {
        Parsed left = signed_operand();
        while (cur_.kind == Tok::Star || cur_.kind == Tok::Slash) {
            Op op = cur_.kind == Tok::Star ? Op::Mul : Op::Div;
            std::size_t position = cur_.position;
            advance();
            std::vector<Parsed> parts;
            parts.push_back(std::move(left));
            parts.push_back(signed_operand());
            left = node(op, position, std::move(parts));
        }
        return left;
    }

    // A sign binds tighter than any binary operator: "-a * b" is (-a) * b. Runs of signs recurse
    // here, so they count towards the nesting.
    Parsed signed_operand() {
        if (cur_.kind != Tok::Minus && cur_.kind != Tok::Plus) return primary();
        Nesting guard(*this);
        bool minus = cur_.kind == Tok::Minus;
        std::size_t position = cur_.position;
        advance();
        Parsed operand = signed_operand();
        // A plus leaves no trace in the tree.
        if (!minus) return operand;
        // A minus before a number literal makes a negative literal.
        const Node& n = operand.tree.node();
        // Brackets leave no node, so "-(5)" also becomes the literal -5, and "--5" is folded
        // twice, back to 5. The literal then takes the position of the minus.
        if (n.op == Op::Literal && n.value.is_number()) {
            Node lit = n;
            lit.position = position;
            if (n.value.type() == Type::Long)
                lit.value = Value(-n.value.as_long());
            else
                lit.value = Value(-n.value.as_decimal());
            return leaf(std::move(lit));
        }
        std::vector<Parsed> parts;
        parts.push_back(std::move(operand));
        return node(Op::Neg, position, std::move(parts));
    }

    Parsed primary() {
        Node n;
        n.position = cur_.position;
        switch (cur_.kind) {
            case Tok::Number:
            case Tok::String:
                n.op = Op::Literal;
                n.value = cur_.value;
                advance();
                return leaf(std::move(n));
            case Tok::ColumnNumber:
                n.op = Op::ColumnNumber;
                n.number = cur_.value.as_long();
                advance();
                return leaf(std::move(n));
            case Tok::LParen: {
                std::size_t open = cur_.position;
                advance();
                Parsed inner = expression();
                close(open);
                // The brackets have done their work in shaping the tree; the inner branch keeps
                // its own position and depth.
                return inner;
            }
            case Tok::Ident:
                // Stops a keyword from being taken as a column name where an operand is missing,
                // as in "a and or b".
                if (is_keyword()) unexpected();
                n.name = std::string(word());
                advance();
                // The token after a name decides: "(" makes it a call, anything else a plain name.
                // Spaces in between make no difference.
                if (cur_.kind == Tok::LParen) return call(std::move(n));
                n.op = Op::Name;
                return leaf(std::move(n));
            default:
                unexpected();
        }
    }

    // When the text ends too early, the message points at the bracket left open, not at the end.
    void close(std::size_t open) {
        if (cur_.kind == Tok::RParen) return advance();
        if (cur_.kind == Tok::End)
            refuse(open, "第 " + std::to_string(open) + " 个字符处的“(”缺少对应的“)”");
        unexpected();
    }

    // Expects cur_ on the "(". A nested call counts twice towards the nesting, once here and once
    // in expression() for its argument, so f(f(x)) reaches 5.
    Parsed call(Node n) {
        Nesting guard(*this);
        n.op = Op::Call;
        std::size_t open = cur_.position;
        advance();
        int depth = 0;
        if (cur_.kind != Tok::RParen) {
            while (true) {
                Parsed arg = expression();
                depth = std::max(depth, arg.depth);
                n.args.push_back(std::move(arg.tree));
                if (cur_.kind != Tok::Comma) break;
                advance();
            }
            // A range may follow the last argument of any call; whether the function takes one is
            // not decided here.
            if (word_is("for")) n.range = range();
        }
        // Here a further operand without a comma, as in "f(a b)", gets a hint about separators.
        // The three kinds left out go to close(), which accepts the bracket or has a better
        // message; a comma can arrive here only after a range.
        if (cur_.kind != Tok::RParen && cur_.kind != Tok::End && cur_.kind != Tok::Comma) {
            std::string w(word().substr(0, 40));
            refuse(cur_.position, "此处不应出现“" + w + "”，参数之间应以“,”分隔");
        }
        close(open);
        if (depth + 1 > max_depth) refuse(n.position, "表达式嵌套过深");
        return {Tree(std::move(n)), depth + 1};
    }

    // Expects cur_ on the word for and leaves it on the token after the range.
    Range range() {
        advance();
        Range r;
        if (word_is("all")) {
            r.scope = Range::All;
        } else if (word_is("page")) {
            r.scope = Range::Page;
        } else if (word_is("group")) {
            advance();
            // The level must be written as a whole number from 1 to 99; "1.0" is a Decimal and is
            // refused.
            if (cur_.kind != Tok::Number || cur_.value.type() != Type::Long ||
                cur_.value.as_long() < 1 || cur_.value.as_long() > 99)
                refuse(cur_.position, "“for group”后应为分组级别 1、2……");
            r.scope = Range::Group;
            r.group = static_cast<int>(cur_.value.as_long());
        } else {
            refuse(cur_.position, "“for”后应为 all、group N 或 page");
        }
        advance();
        return r;
    }

    // Must be the same view the lexer reads, because word() cuts it with the token's byte offsets.
    std::string_view text_;
    Lexer lexer_;
    Token cur_;
    int nesting_ = 0;
};

// Catches Refusal and nothing else, so other exceptions, such as running out of memory, pass
// through to the caller.
template <class F>
auto guarded(F f) -> Result<decltype(f())> {
    try {
        return f();
    } catch (const Refusal& r) {
        return r.error;
    }
}

}  // namespace

// The Parser is made inside the lambda so that a fault in the very first token is caught as well.
Result<Tree> parse(std::string_view text) {
    return guarded([&] { return Parser(text).whole(); });
}

Result<std::vector<SortTerm>> parse_sort(std::string_view text) {
    return guarded([&] { return Parser(text).sort_terms(); });
}

}  // namespace rt::dw::expr
