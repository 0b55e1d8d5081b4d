/*
 * Decides from the database whether a new code and type of the own organisation may be stored.
 * stored_registration supplies the present pair, record_rule compares it with the wanted one, and
 * record_rule_text turns the result into a message. Nothing here writes, so callers must ask
 * before they update userid, while the table still holds the old pair.
 */
#include "vemo9/registration/registration_rules.h"

#include <optional>

#include "runtime/base/value.h"

namespace vemo9 {

namespace {

bool exists(rt::db::Transaction& sqlca, std::string_view query, const rt::db::Params& params) {
    std::int64_t found = 0;
    sqlca.select_into(query, params, found);
    return found != 0;
}

}  // namespace

StoredRegistration stored_registration(rt::db::Transaction& sqlca) {
    std::optional<std::string> code, level;
    sqlca.select_into("SELECT unit_code, unit_level FROM userid LIMIT 1", {}, code, level);
    return {code.value_or(""), level.value_or("")};
}

bool has_blank_or_stop(std::string_view code) {
    return code.find_first_of(". ") != std::string_view::npos;
}

bool code_in_userlist(rt::db::Transaction& sqlca, std::string_view code) {
    return exists(sqlca, "SELECT EXISTS (SELECT 1 FROM userlist WHERE trim(unit_code) = ?)",
                  {std::string(code)});
}

bool records_under(rt::db::Transaction& sqlca, std::string_view code) {
    return exists(sqlca, "SELECT EXISTS (SELECT 1 FROM vemo WHERE item_dqdm = ?)",
                  {std::string(code)});
}

// The stricter rule comes first. With "A01" and "1" stored, a change to "A02" gives
// code_and_type_fixed if records lie under "A01"; a change to type "2" gives type_fixed if records
// exist only under other codes. An unchanged pair is allowed without a query.
RecordRule record_rule(rt::db::Transaction& sqlca, const StoredRegistration& stored,
                       std::string_view code, std::string_view level) {
    bool code_changes = code != stored.code;
    bool level_changes = level != stored.level;
    if ((code_changes || level_changes) && records_under(sqlca, stored.code))
        return RecordRule::code_and_type_fixed;
    if (stored.level == "1" && level_changes &&
        exists(sqlca, "SELECT EXISTS (SELECT 1 FROM vemo)", {}))
        return RecordRule::type_fixed;
    return RecordRule::allowed;
}

const char* record_rule_text(RecordRule rule) {
    switch (rule) {
        case RecordRule::code_and_type_fixed:
            return code_and_type_fixed_text;
        case RecordRule::type_fixed:
            return type_fixed_text;
        case RecordRule::allowed:
            break;
    }
    return "";
}

}  // namespace vemo9
