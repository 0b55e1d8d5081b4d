#pragma once
// The names an expression may use, given by the object it is bound to: its columns (also by
// number, #1 being the first), its computed fields and its retrieval arguments, each with a
// kind. Names are matched without regard to letter case; where a name is used twice, a column
// is found before a computed field, a computed field before a retrieval argument, and within
// one of them the first added.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/dw/expr/kind.h"

namespace rt::dw::expr {

class Schema {
  public:
    enum class Source { Column, Computed, Argument };
    struct Entry {
        Source source;
        int index;  // 0-based within its source, as the row context is asked for it
        Kind kind;
        std::string name;
    };

    // Each returns the new entry's index.
    int add_column(std::string_view name, Kind kind);
    int add_computed(std::string_view name, Kind kind = Kind::Any);
    int add_argument(std::string_view name, Kind kind);

    const Entry* find(std::string_view name) const;  // nullptr when unknown
    const Entry* column(std::int64_t number) const;  // #number, 1-based; nullptr outside
    int column_count() const { return static_cast<int>(columns_.size()); }

  private:
    int add(Source source, std::vector<Entry>& list, std::string_view name, Kind kind);

    std::vector<Entry> columns_, computed_, arguments_;
    std::unordered_map<std::string, Entry> by_name_;  // lower-case name
};

}  // namespace rt::dw::expr
