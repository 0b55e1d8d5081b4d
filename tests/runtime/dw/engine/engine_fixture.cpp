#include "engine_fixture.h"

#include <map>

#include "runtime/dw/definition_reader.h"

namespace dwtest {
namespace {

std::map<std::string, ExprFn>& table() {
    static std::map<std::string, ExprFn> t;
    return t;
}

class FnExpression : public rt::dw::CompiledExpression {
  public:
    explicit FnExpression(ExprFn fn) : fn_(std::move(fn)) {}
    rt::Value evaluate(const rt::dw::RowScope& s) const override { return fn_(s); }

  private:
    ExprFn fn_;
};

}  // namespace

rt::dw::Definition define(std::string_view yaml) {
    return rt::dw::read_definition(yaml, "d_test", "d_test.yaml");
}

void expression(const std::string& text, ExprFn fn) {
    table()[text] = std::move(fn);
    rt::dw::set_expression_compiler(
        [](const rt::dw::DataWindow&, std::string_view t,
           std::string& error) -> std::unique_ptr<rt::dw::CompiledExpression> {
            if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') {
                std::string text(t.substr(1, t.size() - 2));  // a literal text
                return std::make_unique<FnExpression>(
                    [text](const rt::dw::RowScope&) { return rt::Value(text); });
            }
            auto it = table().find(std::string(t));
            if (it == table().end()) {
                error = "unknown test expression";
                return nullptr;
            }
            return std::make_unique<FnExpression>(it->second);
        });
}

void clear_expressions() {
    table().clear();
}

rt::Value item(const rt::dw::RowScope& s, std::string_view name) {
    return s.dw->column_value(s.buffer, s.row, s.dw->column_index(name));
}

}  // namespace dwtest
