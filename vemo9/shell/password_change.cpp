/*
 * Checks an entry against a stored password and replaces that password on request. The
 * StoredPassword passed in supplies the SQL and the comparison rules, so the same steps serve each
 * password. A change passes through the refusals in turn, and the write comes only after the last
 * of them.
 */
#include "vemo9/shell/password_change.h"

#include <string>

#include "runtime/base/strings.h"
#include "runtime/base/value.h"

namespace vemo9 {

namespace {

constexpr const char* title = "提示信息";

}  // namespace

bool password_matches(rt::db::Transaction& sqlca, const StoredPassword& which,
                      std::string_view entry) {
    return password_matches(sqlca, which, entry, which.legacy);
}

bool password_matches(rt::db::Transaction& sqlca, const StoredPassword& which,
                      std::string_view entry, rt::password::Legacy legacy) {
    // Stays null when the read finds no row, several rows or fails.
    rt::Value stored;
    sqlca.select_into(which.read, {}, stored);
    // An empty stored value would let anybody in: the set-up always stores a password.
    if (stored.is_null() || rt::trim(stored.to_text()).empty()) return false;
    return rt::password::verify(entry, stored, legacy);
}

bool change_password(rt::ui::Session& session, rt::db::Transaction& sqlca,
                     const StoredPassword& which, std::string_view old_entry,
                     std::string_view new_entry, std::string_view confirmation) {
    auto refuse = [&](const char* text) {
        session.message_box(title, text);
        return false;
    };
    if (rt::trim(old_entry).empty()) return refuse("您必须输入原口令！");
    // Uses the dialog's own rule for plain values, which may be looser than the gate's.
    if (!password_matches(sqlca, which, old_entry, which.legacy_when_changed))
        return refuse("对不起！原口令错，您不能更改口令！");
    const std::string new_password = rt::trim(new_entry);
    // Only two blank entries are refused here; one blank entry fails the comparison below, so
    // new_password is not empty when it is hashed.
    if (new_password.empty() && rt::trim(confirmation).empty()) return refuse("新口令不能为空！");
    if (new_password != rt::trim(confirmation)) return refuse("两次输入的新口令不一致！");

    if (sqlca.execute(which.write, {rt::password::hash(new_password)}) != 0 ||
        sqlca.sqlnrows() == 0) {
        // An update that ran but touched no row leaves no error text to show, hence the fixed
        // reason.
        std::string reason = sqlca.sqlcode() != 0 ? sqlca.sqlerrtext() : "没有保存口令的记录";
        session.message_box(title, "口令未能更改：" + reason, rt::ui::Icon::StopSign);
        return false;
    }
    session.message_box(title, "您已经成功地更改了口令");
    return true;
}

}  // namespace vemo9
