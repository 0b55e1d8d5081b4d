// Not built yet: each action shows the note window that says so, under its own caption.
#include "vemo9/shell/maintenance_actions.h"

namespace vemo9 {

void build_unit_registry(rt::ui::Session& session) {
    session.open_with_parm("w_not_built", "建立单位库");
}

void clean_database_log(rt::ui::Session& session) {
    session.open_with_parm("w_not_built", "清理数据库日志");
}

void delete_records_without_name(rt::ui::Session& session) {
    session.open_with_parm("w_not_built", "删除空记录");
}

}  // namespace vemo9
