/*
 * Holds one process-wide map from name to function object, which registration fills and lookup
 * reads.
 */
#include "runtime/ui/function_registry.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace rt::ui {
namespace {

std::map<std::string, std::any, std::less<>>& functions() {
    // Built on first use, so registrations from static initialisers work in whatever order they
    // run.
    static std::map<std::string, std::any, std::less<>> map;
    return map;
}

}  // namespace

bool register_function(std::string_view name, std::any fn) {
    auto [it, fresh] = functions().emplace(std::string(name), std::move(fn));
    if (!fresh) {
        // The name is printed by length, as a string_view need not end in a null.
        std::fprintf(stderr, "global function %.*s is defined twice\n",
                     static_cast<int>(name.size()), name.data());
        std::abort();
    }
    return true;
}

const std::any* find_function(std::string_view name) {
    auto it = functions().find(name);
    return it == functions().end() ? nullptr : &it->second;
}

}  // namespace rt::ui
