#pragma once
// The system's two passwords and their change: the management login password
// (`vemoadm`.`adm_pwd`) and the system administrator password (`inipw`.`pw`), each the one row
// of its table. Both are stored as salted hashes (rt::password); a plain value that an older
// database still holds is compared as plain text and becomes a hash at its next change.
#include <string_view>

#include "runtime/base/password.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/session.h"

namespace vemo9 {

// Where a password is stored and how an old plain value of it compares.
struct StoredPassword {
    std::string_view read;   // the select of the one row, without a condition
    std::string_view write;  // the update of every row to ?1, without a condition
    // A plain value compared as stored, or trimmed as well: by the password's gate (the login,
    // the initialisation) and by its change dialog, as the old password.
    rt::password::Legacy legacy;
    rt::password::Legacy legacy_when_changed;
};

// The management login password. The login compares a plain value as stored; its change
// dialog trims it, so that a plain value with blanks at its ends, which opens no login, can
// still be replaced.
inline constexpr StoredPassword management_password{
    "SELECT vemoadm.adm_pwd FROM vemoadm", "UPDATE vemoadm SET adm_pwd = ?",
    rt::password::Legacy::exact, rt::password::Legacy::trimmed};

// The system administrator password (the initialisation, the backup and restore gates); a
// plain value compares trimmed.
inline constexpr StoredPassword system_password{"SELECT pw FROM inipw", "UPDATE inipw SET pw = ?",
                                                rt::password::Legacy::trimmed,
                                                rt::password::Legacy::trimmed};

// Does `entry` (trimmed) match the stored password, a plain value compared as `legacy` says
// (the gate's rule unless given)? No row, several rows, a failed read, a null value or an empty
// one (blanks only) matches nothing.
bool password_matches(rt::db::Transaction& sqlca, const StoredPassword& which,
                      std::string_view entry);
bool password_matches(rt::db::Transaction& sqlca, const StoredPassword& which,
                      std::string_view entry, rt::password::Legacy legacy);

// The change that the two change dialogs run on their confirm button. Every entry is taken
// without the blanks at its ends: the old password must be given and match, the new one must
// be given and equal its confirmation; each refusal shows its box (title "提示信息") and changes
// nothing. Then the new password is stored as a hash in every row and "您已经成功地更改了口令"
// is shown; a write that fails (or finds no row) is reported and stores nothing. True when the
// new password was stored.
bool change_password(rt::ui::Session& session, rt::db::Transaction& sqlca,
                     const StoredPassword& which, std::string_view old_entry,
                     std::string_view new_entry, std::string_view confirmation);

}  // namespace vemo9
