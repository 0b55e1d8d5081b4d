/*
 * Keeps a process-wide list of data items under group and name, guarded by a mutex and searched
 * from the front in order of registration.
 */
#include "runtime/sys/resources.h"

#include <mutex>

namespace rt::sys {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<Resource> items;
};

Registry& registry() {
    // Built at the first call, so registering during static initialisation finds it ready.
    static Registry r;
    return r;
}

}  // namespace

void register_resource(std::string_view group, std::string_view name, std::string_view data) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.items.push_back({group, name, data});
}

std::vector<Resource> resources(std::string_view group) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<Resource> out;
    for (const auto& item : r.items)
        if (item.group == group) out.push_back(item);
    return out;
}

std::optional<std::string_view> find_resource(std::string_view group, std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Registration does not reject duplicates; the earliest one is found here, while resources()
    // returns them all.
    for (const auto& item : r.items)
        if (item.group == group && item.name == name) return item.data;
    return std::nullopt;
}

}  // namespace rt::sys
