#include "runtime/dw/expression_port.h"

namespace rt::dw {
namespace {

ExpressionCompiler& installed() {
    static ExpressionCompiler compiler;
    return compiler;
}

}  // namespace

void set_expression_compiler(ExpressionCompiler compiler) {
    installed() = std::move(compiler);
}

std::unique_ptr<CompiledExpression> compile_expression(const DataWindow& dw, std::string_view text,
                                                       std::string& error) {
    if (!installed()) {
        error = "表达式语言尚未提供";
        return nullptr;
    }
    return installed()(dw, text, error);
}

bool is_true(const Value& v) {
    if (v.is_null()) return false;
    if (v.type() == Type::Bool) return v.boolean();
    if (v.type() == Type::Long) return v.as_long() != 0;
    if (v.type() == Type::Decimal) return !v.as_decimal().is_zero();
    return false;
}

}  // namespace rt::dw
