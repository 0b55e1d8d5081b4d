#pragma once
// Helpers of the engine tests: definitions from YAML text, collected reports, and expressions
// given as functions of the row (the engine's logic is tested here, not the language's).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/datawindow.h"

namespace dwtest {

rt::dw::Definition define(std::string_view yaml);

using ExprFn = std::function<rt::Value(const rt::dw::RowScope&)>;
// Makes `text` compile to `fn`; a text in single quotes is that literal text; every other
// text is refused.
void expression(const std::string& text, ExprFn fn);
void clear_expressions();

// The value of column `name` in the row an expression is evaluated for.
rt::Value item(const rt::dw::RowScope& s, std::string_view name);

struct Reports {
    std::vector<rt::dw::Report> items;
    rt::dw::Reporter reporter() {
        return [this](const rt::dw::Report& r) { items.push_back(r); };
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& r : items)
            out.push_back(r.text);
        return out;
    }
};

}  // namespace dwtest
