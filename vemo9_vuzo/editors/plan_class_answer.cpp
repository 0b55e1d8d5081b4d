#include "vemo9_vuzo/editors/plan_class_answer.h"

namespace vemo9_vuzo {

std::optional<PlanClass> split_plan_class(std::string_view answer) {
    // "/" is one byte that no multi-byte character contains, so the cut never splits one.
    const std::size_t slash = answer.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return PlanClass{std::string(answer.substr(0, slash)), std::string(answer.substr(slash + 1))};
}

}  // namespace vemo9_vuzo
