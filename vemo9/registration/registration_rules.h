#pragma once
// The rules on the code and type of the own organisation that every change of the registration
// keeps, whether the registration form saves it or a registration package replaces it:
// - a management organisation ("1") has a code of three characters without blanks or full
//   stops; an achievement-completing unit ("2") the code ".";
// - no subordinate unit of the register has the own organisation's code;
// - once records are registered under the stored code, neither code nor type may change;
//   once any record exists, a management organisation stays one.
// The existence checks are EXISTS queries: a count of matching records, however many, answers.
#include <string>
#include <string_view>

#include "runtime/db/transaction.h"

namespace vemo9 {

inline constexpr const char* code_has_blank_or_stop_text = "管理机构自身代码不要含空格和.";
inline constexpr const char* code_of_a_unit_text = "管理机构自身代码不能与下属单位代码一致!";
inline constexpr const char* code_and_type_fixed_text =
    "数据库中已有该单位数据，故其代码与属性均不能修改!";
inline constexpr const char* type_fixed_text = "数据库中已有数据，故其属性不能修改!";

// The registration that table `userid` holds: its first row's code and type, both empty when
// there is no row (or the table cannot be read), a null type read as empty.
struct StoredRegistration {
    std::string code;
    std::string level;
};
StoredRegistration stored_registration(rt::db::Transaction& sqlca);

// The code holds a full stop or a blank.
bool has_blank_or_stop(std::string_view code);

// Some row of `userlist` has this code (its code compared without leading and trailing blanks).
bool code_in_userlist(rt::db::Transaction& sqlca, std::string_view code);

// Some record of `vemo` is registered under this organisation code (`item_dqdm`).
bool records_under(rt::db::Transaction& sqlca, std::string_view code);

// What the records already stored allow of a change from `stored` to `code` and `level`.
enum class RecordRule {
    allowed,
    code_and_type_fixed,  // records under the stored code, and the code or the type changes
    type_fixed,           // records exist, the stored type is "1" and the type changes
};
RecordRule record_rule(rt::db::Transaction& sqlca, const StoredRegistration& stored,
                       std::string_view code, std::string_view level);

// The message of a refusing rule (empty for allowed).
const char* record_rule_text(RecordRule rule);

}  // namespace vemo9
