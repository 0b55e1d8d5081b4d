#pragma once
// The three maintenance actions that the items of the menu's "系统维护" drop-down run in the
// menu itself, on the run's connection, instead of opening a window of their own.
#include "runtime/ui/session.h"

namespace vemo9 {

// "建立单位库": rebuilds the unit registry from the records' first completing units.
void build_unit_registry(rt::ui::Session& session);

// "清理数据库日志": disconnects, empties the database's log and connects again.
void clean_database_log(rt::ui::Session& session);

// "删除空记录": deletes the records without an achievement name, with their child rows.
void delete_records_without_name(rt::ui::Session& session);

}  // namespace vemo9
