#include "runtime/ui/window_registry.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace rt::ui {
namespace {

std::map<std::string, WindowFactory, std::less<>>& classes() {
    static std::map<std::string, WindowFactory, std::less<>> map;
    return map;
}

}  // namespace

bool register_window_class(std::string_view name, WindowFactory factory) {
    auto [it, fresh] = classes().emplace(std::string(name), std::move(factory));
    if (!fresh) {
        std::fprintf(stderr, "window class %.*s is defined twice\n", static_cast<int>(name.size()),
                     name.data());
        std::abort();
    }
    return true;
}

const WindowFactory* find_window_class(std::string_view name) {
    auto it = classes().find(name);
    return it == classes().end() ? nullptr : &it->second;
}

std::vector<std::string_view> window_classes() {
    std::vector<std::string_view> names;
    for (const auto& [name, factory] : classes())
        names.push_back(name);
    return names;
}

}  // namespace rt::ui
