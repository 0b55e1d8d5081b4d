#pragma once
// The three maintenance actions that the items of the menu's "系统维护" drop-down run in the
// menu itself, on the run's connection, instead of opening a window of their own. Each change
// of the database is one transaction: a failure leaves everything as it was and is reported.
#include "runtime/ui/session.h"

namespace vemo9 {

// "建立单位库": after two questions, replaces the unit registry by one top-level unit per
// distinct name of a first completing unit in the records (null and empty names included), in
// the GBK order of the names, coded organisation prefix + serial 0001.. + "000". A unit takes
// its attributes from the newest record (highest `item_4`) of exactly its name; a name no
// record bears in full (null) leaves them empty. Every expert goes and no record keeps its
// unit. More than 9,999 names are refused before anything changes; an attribute too wide for
// its column of `unit` (whose telephone is narrower than the record's) refuses the rebuild,
// naming the unit and the column. Shows the wait note `w_wait` while it works.
void build_unit_registry(rt::ui::Session& session);

// "清理数据库日志": writes the database's log into the database and truncates it, then
// disconnects and connects again; a failure of either is reported.
void clean_database_log(rt::ui::Session& session);

// "删除空记录": deletes the records whose achievement name is null or empty, with the rows of
// their child tables (matched on both key columns).
void delete_records_without_name(rt::ui::Session& session);

}  // namespace vemo9
