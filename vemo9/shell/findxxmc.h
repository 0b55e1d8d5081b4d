#pragma once
// Code-to-name lookups over the general code lists of table `zdxx`: one code (`findxxmc`) or a
// multi-choice value, whose codes are each followed by ";" (`findname`). The Word export of the
// registration form and the column save-as of the query outputs write the names in place of
// the stored codes. Both are registered by name, so the other library calls them as
//   rt::ui::function<std::string(rt::ui::Session&, std::string_view, const rt::Value&)>(
//       "findxxmc")(session(), "item_33", code);
// The list key is a record column's name ("item_33"), with "_l" appended for the list that
// soft-science and basic-theory records use ("item_21_l"). Stored keys and codes are compared
// with their leading and trailing blanks removed; the arguments as passed. Neither function
// shows anything: a failed lookup gives "".
#include <string>
#include <string_view>

#include "runtime/base/value.h"
#include "runtime/ui/session.h"

namespace vemo9 {

// The name of code `xxdm` in list `zddm`, as stored (not trimmed); "" when the list has no
// such code, the name is null, `xxdm` is null or the lookup fails.
std::string findxxmc(rt::ui::Session& session, std::string_view zddm, const rt::Value& xxdm);

// The names of the codes of list `field_name` that the multi-choice value `item_value` holds,
// in the list's order, blanks trimmed, joined by "、". The value is split at ";" and each part
// is taken as one code with its blanks trimmed, so "11;" holds the code 11 and not the code 1;
// the order and repetitions of the codes in the value do not matter. "" when the value is null
// or holds no code of the list, or the lookup fails. Codes whose name is null or blank add
// nothing.
std::string findname(rt::ui::Session& session, std::string_view field_name,
                     const rt::Value& item_value);

}  // namespace vemo9
