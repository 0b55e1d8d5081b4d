#pragma once
// The registry of global functions by name, filled when a library loads, so that one library
// calls the other's global functions by name, as it opens its windows. A function is
// registered with its signature; a caller names the function and states the signature it
// expects, and a mismatch is a script error, not undefined behaviour.
//
//   // in the library that defines it
//   std::string findxxmc(rt::ui::Session&, std::string_view list, std::string_view code);
//   RT_FUNCTION(findxxmc);
//   // in a caller of the other library
//   auto findxxmc = rt::ui::function<std::string(rt::ui::Session&, std::string_view,
//                                                std::string_view)>("findxxmc");
//   std::string name = findxxmc(session(), "unit_level", "1");
#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/base/script_error.h"

namespace rt::ui {

// Registers `fn` (a std::function) under `name`; a second function of the same name is a build
// fault and stops the program with a message.
bool register_function(std::string_view name, std::any fn);
// The registered function object, or nullptr.
const std::any* find_function(std::string_view name);

// The function of that name with signature Sig; throws ScriptError when there is none or its
// signature differs.
template <class Sig>
std::function<Sig> function(std::string_view name) {
    const std::any* fn = find_function(name);
    if (!fn) throw ScriptError("找不到全局函数 " + std::string(name));
    if (const auto* typed = std::any_cast<std::function<Sig>>(fn)) return *typed;
    throw ScriptError("全局函数 " + std::string(name) + " 的参数与调用不符");
}

}  // namespace rt::ui

// Registers global function `fn` under its own name with its own signature.
#define RT_FUNCTION(fn)                                                 \
    [[maybe_unused]] static const bool rt_ui_function_registered_##fn = \
        ::rt::ui::register_function(#fn, std::any(std::function(fn)))
