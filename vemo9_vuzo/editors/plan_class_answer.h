#pragma once
// The answer of the plan class picker w_dfjhxx_choice: the class name, "/" and the class code
// in one text. Codes hold no "/", names may: the answer is split at its last "/".
#include <optional>
#include <string>
#include <string_view>

namespace vemo9_vuzo {

struct PlanClass {
    std::string name;  // shown in dfjhxs
    std::string code;  // stored in item_41_1
};

// The name and code of an answer; nullopt for an empty answer or a text without "/", which
// leave the row as it is.
std::optional<PlanClass> split_plan_class(std::string_view answer);

}  // namespace vemo9_vuzo
