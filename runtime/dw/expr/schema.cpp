#include "runtime/dw/expr/schema.h"

#include "runtime/base/strings.h"

namespace rt::dw::expr {

int Schema::add(Source source, std::vector<Entry>& list, std::string_view name, Kind kind) {
    int index = static_cast<int>(list.size());
    Entry e{source, index, kind, std::string(name)};
    list.push_back(e);
    auto [at, inserted] = by_name_.try_emplace(lower(name), e);
    if (!inserted && source < at->second.source) at->second = e;
    return index;
}

int Schema::add_column(std::string_view name, Kind kind) {
    return add(Source::Column, columns_, name, kind);
}

int Schema::add_computed(std::string_view name, Kind kind) {
    return add(Source::Computed, computed_, name, kind);
}

int Schema::add_argument(std::string_view name, Kind kind) {
    return add(Source::Argument, arguments_, name, kind);
}

const Schema::Entry* Schema::find(std::string_view name) const {
    auto at = by_name_.find(lower(name));
    return at == by_name_.end() ? nullptr : &at->second;
}

const Schema::Entry* Schema::column(std::int64_t number) const {
    if (number < 1 || number > column_count()) return nullptr;
    return &columns_[static_cast<std::size_t>(number - 1)];
}

}  // namespace rt::dw::expr
