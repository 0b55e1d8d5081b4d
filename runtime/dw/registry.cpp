#include "runtime/dw/registry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "runtime/base/strings.h"
#include "runtime/dw/definition_reader.h"
#include "runtime/sys/resources.h"

namespace rt::dw {
namespace {

// Search order of the libraries, for resource names that carry their library folder.
int library_rank(std::string_view resource) {
    if (resource.rfind("vemo9/", 0) == 0) return 0;
    if (resource.rfind("vemo9_vuzo/", 0) == 0) return 1;
    return 2;
}

struct Entry {
    std::string source;
    std::string_view text;
    std::string owned;  // text of an added definition
    std::shared_ptr<const Definition> parsed;
};

struct Registry {
    std::mutex mutex;
    bool indexed = false;
    std::size_t resource_count = 0;
    std::map<std::string, Entry> entries;  // by lower-case name
    std::vector<std::string> order;
    std::vector<std::string> duplicates;

    void index() {
        auto found = rt::sys::resources("dataobjects");
        if (indexed && found.size() == resource_count) return;
        indexed = true;
        resource_count = found.size();
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return library_rank(a.name) < library_rank(b.name);
        });
        for (const auto& r : found) {
            std::string_view file = r.name;
            if (file.size() < 6 || file.substr(file.size() - 5) != ".yaml") continue;
            auto slash = file.rfind('/');
            std::string_view stem = file.substr(slash == std::string_view::npos ? 0 : slash + 1);
            stem.remove_suffix(5);
            std::string key = rt::lower(stem);
            auto [it, fresh] = entries.try_emplace(key);
            if (!fresh) {
                if (it->second.source != r.name && it->second.text.data() != r.data.data()) {
                    std::string d =
                        std::string(stem) + ": " + it->second.source + ", " + std::string(r.name);
                    if (std::find(duplicates.begin(), duplicates.end(), d) == duplicates.end())
                        duplicates.push_back(d);
                }
                continue;
            }
            it->second.source = std::string(r.name);
            it->second.text = r.data;
            order.push_back(std::string(stem));
        }
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string_view trimmed_name(std::string_view name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    return name;
}

}  // namespace

std::shared_ptr<const Definition> find_definition(std::string_view name) {
    name = trimmed_name(name);
    if (name.empty()) return nullptr;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.index();
    auto it = r.entries.find(rt::lower(name));
    if (it == r.entries.end()) return nullptr;
    Entry& e = it->second;
    if (!e.parsed) {
        std::string_view stem = e.source;
        auto slash = stem.rfind('/');
        if (slash != std::string_view::npos) stem.remove_prefix(slash + 1);
        if (stem.size() > 5 && stem.substr(stem.size() - 5) == ".yaml") stem.remove_suffix(5);
        e.parsed = std::make_shared<const Definition>(read_definition(e.text, stem, e.source));
    }
    return e.parsed;
}

std::vector<std::string> definition_names() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.index();
    return r.order;
}

std::vector<std::string> duplicate_definitions() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.index();
    return r.duplicates;
}

void add_definition(std::string_view name, std::string_view yaml) {
    name = trimmed_name(name);
    auto parsed = std::make_shared<const Definition>(
        read_definition(yaml, name, std::string(name) + " (added)"));
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.index();
    auto [it, fresh] = r.entries.try_emplace(rt::lower(name));
    if (fresh) r.order.push_back(std::string(name));
    it->second.source = std::string(name) + " (added)";
    it->second.owned = std::string(yaml);
    it->second.text = it->second.owned;
    it->second.parsed = std::move(parsed);
}

}  // namespace rt::dw
