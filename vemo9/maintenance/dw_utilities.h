#pragma once
// Global functions for DataWindows that nothing calls, registered by name: the current row
// highlighted, and a select over the database's table or column catalogue given to a grid.
// The catalogue is spoken for the SQLite interface ("SQL", the first three characters of the
// transaction object's dbms upper-cased); any other interface, or no transaction object, gives
// -1 and leaves the grid's select as it was.
#include <string_view>

#include "runtime/dw/control/datawindow_control.h"

namespace vemo9 {

// Highlights the current row alone and gives the grid the focus; the current row.
long f_select_current_row(rt::dw::DataWindowControl& adw_datawindow);
// Distinct table names and (empty) comments, by name: the set_sql_select result.
int f_set_table_select(rt::dw::DataWindowControl& adw_datawindow);
// Column names and (empty) comments of the table `as_tablename`, by name; -1 for a name that
// is no table of the database.
int f_set_column_select(rt::dw::DataWindowControl& adw_datawindow, std::string_view as_tablename);

}  // namespace vemo9
