#pragma once
// How the engine evaluates the expressions of a definition (filter, find, validation rules and
// messages, computed fields, attribute expressions): each text is compiled once against the
// DataWindow and evaluated for one row at a time. The expression language supplies the
// compiler; the engine never parses an expression itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/base/value.h"
#include "runtime/dw/row.h"

namespace rt::dw {

class DataWindow;

// The row an expression is evaluated for, and the pending edit text that gettext() answers
// (nullopt outside validation: gettext() then gives the current item's text).
struct RowScope {
    const DataWindow* dw = nullptr;
    Buffer buffer = Buffer::Primary;
    long row = 0;  // 1-based within the buffer
    const std::optional<std::string>* edit_text = nullptr;
};

class CompiledExpression {
  public:
    virtual ~CompiledExpression() = default;
    virtual Value evaluate(const RowScope& scope) const = 0;
};

// Compiles `text` against `dw`; on refusal returns nullptr and puts the reason into `error`.
using ExpressionCompiler = std::function<std::unique_ptr<CompiledExpression>(
    const DataWindow& dw, std::string_view text, std::string& error)>;

// The compiler in use (the expression language's); tests may put another in its place.
void set_expression_compiler(ExpressionCompiler compiler);
std::unique_ptr<CompiledExpression> compile_expression(const DataWindow& dw, std::string_view text,
                                                       std::string& error);

// True for a true Bool and for a non-zero number; false for null and everything else.
bool is_true(const Value& v);

}  // namespace rt::dw
