#pragma once
// Files compiled into the program (table definitions, shipped rows, DataWindow definitions,
// templates, pictures). A library registers its files at load time under a group name; the
// order of registration within a group is kept.
#include <optional>
#include <string_view>
#include <vector>

namespace rt::sys {

struct Resource {
    std::string_view group;
    std::string_view name;  // path relative to the folder the file came from, with '/'
    std::string_view data;
};

void register_resource(std::string_view group, std::string_view name, std::string_view data);

// The resources of a group in registration order.
std::vector<Resource> resources(std::string_view group);

std::optional<std::string_view> find_resource(std::string_view group, std::string_view name);

}  // namespace rt::sys
