#include "runtime/dw/expr/context.h"

namespace rt::dw::expr {
namespace {
const Value untyped_null;
}

Value RowContext::computed(int, std::int64_t) const {
    return {};
}

const Value& RowContext::argument(int) const {
    return untyped_null;
}

bool RowContext::is_selected(std::int64_t) const {
    return false;
}

std::int64_t RowContext::page(std::int64_t) const {
    return 1;
}

std::string RowContext::describe(std::string_view) const {
    return "!";
}

std::pair<std::int64_t, std::int64_t> RowContext::rows(Range, std::int64_t) const {
    return {1, row_count()};
}

}  // namespace rt::dw::expr
